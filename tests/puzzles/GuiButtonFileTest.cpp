// The puzzles' GUI button file: which children become buttons, what a
// broken file logs, and a name given twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "Engine/rovovoz/GUIButton.h"
#include "Levels/Puzzles/GuiButtonFile.h"
#include "Platform/Strings.h"
#include "puzzles/PuzzleHarness.h"

using namespace puzzletest;

namespace {

// Each test writes XML into the harness data folder. It loads the file into one CGuiButtonFile
// that knows three names in a fixed order, while the log is captured.
class GuiButtonFile : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CPuzzleHarness::SetUpSuite(); }
  static void TearDownTestSuite() { CPuzzleHarness::TearDownSuite(); }

  // Writes the text as Data/Level/<name> and reads it with the three coin
  // buttons known.
  bool Read(const std::string& name, const std::string& xml) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Load reads it.
    std::ofstream(CPuzzleHarness::DataDir() / "Level" / name) << xml;
    return buttons.Load(L"Data\\Level\\" + Platform::Utf8ToWide(name), CPuzzleHarness::Core());
  }
  // Builds one character per known name, in order: '1' if a button was made, '0' if not. "001"
  // means only BChange.
  std::string Present() const {
    std::string present;
    for (size_t i = 0; i < buttons.Count(); ++i) present += buttons.Get(i) ? '1' : '0';
    return present;
  }

  // The order here fixes indices 0, 1 and 2, which Present and Get rely on.
  CGuiButtonFile buttons{{L"BRotateLeft", L"BRotateRight", L"BChange"}};
  testsupport::LogCapture log;
};

// These attributes make a sound, clickable 40 x 40 button, shared by most cases.
const char kButton[] = "X=\"10\" Y=\"10\" Width=\"40\" Height=\"40\" Fill=\"0xFF406040\"";

}  // namespace

TEST_F(GuiButtonFile, KnownNamesInAnyCaseMakeButtonsAndTheRestIsSkipped) {
  struct SCase {
    const char* what;
    std::string xml;
    bool read;
    const char* present;
  };
  const std::string b = kButton;
  // Names match in any case, in both the attribute name and its value, and under any tag. The root
  // must be GUI in any case. Only direct children of the root are read.
  const SCase cases[] = {
      {"root and names in other cases, any tags",
       "<gui><Button name=\"brotateleft\" " + b + "/><Knopka NAME=\"BROTATERIGHT\" " + b + "/><x Name=\"bChange\" " +
           b + "/></gui>",
       true, "111"},
      {"unknown names and nameless children skipped",
       "<GUI><Button Name=\"BReset\" " + b + "/><Button " + b + "/><Button Name=\"\"/><Button Name=\"BChange\" " + b +
           "/>text<!-- c --></GUI>",
       true, "001"},
      {"an empty GUI", "<GUI/>", true, "000"},
      {"another root", "<Form><Button Name=\"BChange\" " + b + "/></Form>", false, "000"},
      {"buttons below a child are not read", "<GUI><Group><Button Name=\"BChange\" " + b + "/></Group></GUI>", true,
       "000"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    EXPECT_EQ(Read("Gui_case.xml", c.xml), c.read);
    EXPECT_EQ(Present(), c.present);
    // The "Load <path>" error is expected exactly when Read returns false.
    EXPECT_EQ(log.Contains(zuzorev::ELogLevel::Error, L"Load Data\\Level\\Gui_case.xml"), !c.read);
  }
}

// Loading a missing file must also drop the buttons of the earlier good read.
TEST_F(GuiButtonFile, AMissingFileLeavesNoButtonsAndIsLogged) {
  ASSERT_TRUE(Read("Gui_full.xml", std::string("<GUI><B Name=\"BChange\" ") + kButton + "/></GUI>"));
  EXPECT_EQ(Present(), "001");
  EXPECT_FALSE(buttons.Load(L"Data\\Level\\No_such_GUI.xml", CPuzzleHarness::Core()));
  EXPECT_EQ(Present(), "000") << "the old buttons are gone";
  const auto errors = log.Texts(zuzorev::ELogLevel::Error);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back(), L"Load Data\\Level\\No_such_GUI.xml");
  // The last log record carries the source file it was written from.
  EXPECT_EQ(log.Records().back().file, L"Source/Levels/Puzzles/GuiButtonFile");
}

// A button whose picture fails to load is still counted present, as "010" shows.
TEST_F(GuiButtonFile, AButtonThatDoesNotLoadIsLoggedAndKept) {
  ASSERT_TRUE(Read("Gui_bad.xml", "<GUI><B Name=\"BRotateRight\" Image=\"Data\\Textures\\no_such.png\"/></GUI>"));
  EXPECT_EQ(Present(), "010");
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Error, L"Load Button BRotateRight from Data\\Level\\Gui_bad.xml"));
}

TEST_F(GuiButtonFile, ANameGivenTwiceKeepsTheLaterButtonOnly) {
  // Both children name BChange in different cases. The later one must win, with exactly one
  // warning.
  ASSERT_TRUE(Read("Gui_twice.xml",
                   "<GUI><B Name=\"BChange\" X=\"0\" Y=\"0\" Width=\"40\" Height=\"40\"/>"
                   "<B Name=\"bchange\" X=\"200\" Y=\"0\" Width=\"40\" Height=\"40\"/></GUI>"));
  ASSERT_NE(buttons.Get(2), nullptr);
  // Only the later button has X 200, so this position tells which of the two was kept.
  EXPECT_FLOAT_EQ(buttons.Get(2)->GetPosition3D().x, 220.0f - 512.0f);
  const auto warnings = log.Texts(zuzorev::ELogLevel::Warning);
  EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                          [](const std::wstring& w) { return w.find(L"given twice") != std::wstring::npos; }),
            1);
  // Read again: the buttons of the first read are deleted once, not twice.
  ASSERT_TRUE(Read("Gui_twice.xml", "<GUI/>"));
  EXPECT_EQ(Present(), "000");
  // Get with an index past the three known names returns null.
  EXPECT_EQ(buttons.Get(3), nullptr) << "no button past the known names";
}

TEST_F(GuiButtonFile, ASpoiltButtonFileNamesTheFileAndTheValueAndTheRestLoads) {
  struct SCase {
    const char* what;
    std::string xml;
    bool read;
    const char* present;
    zuzorev::ELogLevel level;
    const wchar_t* line;
  };
  using zuzorev::ELogLevel;
  const std::string b = kButton;
  // BRotateLeft and BRotateRight stay sound in every case; only BChange varies.
  const std::string left = "<B Name=\"BRotateLeft\" " + b + "/>", right = "<B Name=\"BRotateRight\" " + b + "/>";
  const auto change = [](const char* size) {
    return std::string("<B Name=\"BChange\" X=\"10\" Y=\"10\" ") + size + " Fill=\"0xFF406040\"/>";
  };
  // A cut file fails as a whole and leaves no buttons. In the other cases every sound button loads
  // and a warning names the file and the bad value.
  const SCase cases[] = {
      {"cut", "<GUI>" + left + "<B Name=\"BCh", false, "000", ELogLevel::Error, L"Load Data\\Level\\Gui_spoilt.xml"},
      {"a button missing", "<GUI>" + left + right + "</GUI>", true, "110", ELogLevel::Warning,
       L"Button BChange is missing from Data\\Level\\Gui_spoilt.xml."},
      {"Width no number", "<GUI>" + left + right + change("Width=\"wide\" Height=\"40\"") + "</GUI>", true, "111",
       ELogLevel::Warning,
       L"Button BChange in Data\\Level\\Gui_spoilt.xml: Width=\"wide\" is no size above 0; the button cannot be "
       L"clicked."},
      {"Width negative", "<GUI>" + left + right + change("Width=\"-1\" Height=\"40\"") + "</GUI>", true, "111",
       ELogLevel::Warning, L"Width=\"-1\" is no size above 0"},
      {"Height out of range", "<GUI>" + left + right + change("Width=\"40\" Height=\"1e39\"") + "</GUI>", true,
       "111", ELogLevel::Warning, L"Height=\"1e39\" is no size above 0"},
      {"Height left out, no picture", "<GUI>" + left + right + change("Width=\"40\"") + "</GUI>", true, "111",
       ELogLevel::Warning,
       L"Button BChange in Data\\Level\\Gui_spoilt.xml has no Height and no picture to take it from; the button "
       L"cannot be clicked."},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    EXPECT_EQ(Read("Gui_spoilt.xml", c.xml), c.read);
    EXPECT_EQ(Present(), c.present);
    bool named = false;
    // A case passes if any captured line at its level contains the expected text.
    for (const std::wstring& text : log.Texts(c.level)) named = named || text.find(c.line) != std::wstring::npos;
    EXPECT_TRUE(named) << Platform::WideToUtf8(c.line);
    // The buttons that are sound still take a click.
    if (c.read) { EXPECT_TRUE(buttons.Get(0)->IsPointOver(buttons.Get(0)->GetPosition3D())); }
  }
}

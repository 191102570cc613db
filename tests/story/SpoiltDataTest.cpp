// Spoilt copies of the sample game played by the real game, headless: one
// file of a copy of Game/ spoilt (a text replaced or taken out), the room
// that reads it opened by its developer word from the hall (and a close-up
// of it opened through its zone), and the play ended a little later. The
// log names the file or the object in a warning or error line, the play
// ends by itself, and the player's profile still reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Engine/rovovoz/GameCore.h"
#include "Engine/zuzorev/EventQueue.h"
#include "Engine/zuzorev/WindowSystem.h"
#include "Game.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Platform/Paths.h"
#include "Platform/Strings.h"
#include "PlayerFile.h"
#include "PlayerFileName.h"
#include "PlayerRecord.h"
#include "StoryDriver.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

struct SSpoilt {
  const char* name;       // the row's test name
  const char* file;       // under Game/
  const char* from;       // the text spoilt (every occurrence)
  const char* to;         // what it becomes ("" takes it out)
  const char* word;       // the developer word that opens the room reading it
  const wchar_t* scene;   // the room's scene file
  const wchar_t* closeUp; // the room's close-up zone opened after (null: none)
  const char* expected;   // in a warning or error line of log.html
};

const SSpoilt kRows[] = {
    {"RailGridRootRenamed", "Data/Animation/a_b12_mg4_GridInfo.xml", "GridInfo", "Grid", "rails",
     L"Back_12_MG4.xml", nullptr, "Grid file a_b12_mg4_GridInfo.xml: the root element is <Grid>, not <GridInfo>"},
    {"RailGridCellNoNumber", "Data/Animation/a_b12_mg4_GridInfo.xml",
     "<GridInfo Size=\"17\">\n  <Cell isSuitableForConstruction=\"0\"/>",
     "<GridInfo Size=\"17\">\n  <Cell isSuitableForConstruction=\"abc\"/>", "rails", L"Back_12_MG4.xml", nullptr,
     "Grid file a_b12_mg4_GridInfo.xml: cell 0"},
    {"CoinButtonWidthNoNumber", "Data/Level/Back_19_MG_06_GUI.xml", "Width=\"96\" Height=\"60\"",
     "Width=\"abc\" Height=\"60\"", "coins", L"Back_19_MG2.xml", nullptr, "Width=\"abc\" is no size above 0"},
    {"CoinButtonTakenOut", "Data/Level/Back_19_MG_06_GUI.xml",
     "  <Button Name=\"BChange\" X=\"464\" Y=\"590\" Width=\"96\" Height=\"50\" Fill=\"0xFF806040\" "
     "FillOver=\"0xFFA07850\"\n          Text=\"Exchange\" FontHeight=\"16\" Color=\"0xFFF0E0C0\"/>\n",
     "", "coins", L"Back_19_MG2.xml", nullptr, "Button BChange is missing from"},
    {"WinchCradleTakenOut", "Data/Level/Back_21.xml", "<Object NameModel=\"S_MebelKamnya\"/>", "", "winch",
     L"Back_21.xml", nullptr, "Scene Back_21.xml: no object S_MebelKamnya"},
    {"ElevatorPointerTakenOut", "Data/Level/Back_31.xml", "<Object NameModel=\"A_strelkaLifta\"/>", "", "elevator",
     L"Back_31.xml", nullptr, "Scene Back_31.xml: no object A_strelkaLifta"},
    {"PlateTakenOut", "Data/Level/Back_8.xml", "<Object NameModel=\"O_TarelkaRotate2_01\"/>", "", "plates",
     L"Back_8.xml", nullptr, "Scene Back_8.xml: no object O_TarelkaRotate2_01"},
    {"CandleTakenOut", "Data/Level/Back_53_Hog.xml", "<Object NameModel=\"SF_H53Svecha\"/>", "", "candle",
     L"Back_53_Hog.xml", nullptr, "Scene Back_53_Hog.xml: no object SF_H53Svecha"},
    {"ShelfBookTakenOut", "Data/Regions/Back_7_reg_2.xml",
     "<Object NameModel=\"S_Kniga_02\" TriangleModel=\"TM_Kniga02\"/>", "", "study", L"Back_7.xml", L"B7R2",
     "Close-up Back_7_reg_2.xml: no object S_Kniga_02"},
    {"DigitLockWheelTakenOut", "Data/Regions/Back_18_reg_2.xml", "<Object NameModel=\"A_cufru_03\"/>", "", "study",
     L"Back_7.xml", L"B18R2", "Close-up Back_18_reg_2.xml: no object A_cufru_03"},
    {"FusePathTakenOut", "Data/Models/Back_5.zorp", "o P_fitil\n", "", "fuse", L"Back_5.xml", nullptr,
     "Spline mover A_ogonFitil_move: no path P_fitil in"},
    {"FusePathPointNotFinite", "Data/Models/Back_5.zorp", "v -225 12 175", "v nan 12 175", "fuse", L"Back_5.xml",
     nullptr, "the coordinate nan is not a finite number"},
};

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

using storytest::Episod;

CBaseLevel* CurrentLevel(const wchar_t* scene) {
  CBaseEpisod* episod = Episod();
  CBaseBack* back = episod ? episod->GetCurrentScene() : nullptr;
  return back && storytest::EndsWith(back->GetBackName(), scene) ? dynamic_cast<CBaseLevel*>(back) : nullptr;
}

// The warning and error lines of log.html, as the game wrote them (the
// page escapes the characters HTML gives a meaning to).
std::vector<std::string> WarningLines(const std::string& log) {
  std::vector<std::string> lines;
  for (const char* level : {"warning", "error"})
    for (std::string line : storytest::LogLinesOf(log, level)) {
      for (const auto& [escaped, plain] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
        for (size_t at = line.find(escaped); at != std::string::npos; at = line.find(escaped, at + 1))
          line.replace(at, std::string(escaped).size(), plain);
      lines.push_back(line);
    }
  return lines;
}

// Rows are shown by their names in failures.
void PrintTo(const SSpoilt& row, std::ostream* out) { *out << row.name; }

class SpoiltSampleData : public ::testing::TestWithParam<SSpoilt> {
 protected:
  // One copy of the sample for every row; each row spoils one file of it
  // and puts it back.
  static void SetUpTestSuite() {
    sCopy = new testsupport::TempDir();
    fs::copy(testsupport::GameDir(), sCopy->Path() / "Game", fs::copy_options::recursive);
  }
  static void TearDownTestSuite() {
    delete sCopy;
    sCopy = nullptr;
  }
  void TearDown() override {
    fs::copy_file(testsupport::GameDir() / GetParam().file, Game() / GetParam().file,
                  fs::copy_options::overwrite_existing);
  }
  static fs::path Game() { return sCopy->Path() / "Game"; }

  static testsupport::TempDir* sCopy;
};

testsupport::TempDir* SpoiltSampleData::sCopy = nullptr;

TEST_P(SpoiltSampleData, TheLogNamesWhatIsSpoiltAndThePlayEndsWithTheProfileReadable) {
  const SSpoilt& row = GetParam();
  const fs::path file = Game() / row.file;
  std::string text = ReadText(file);
  const std::string from = row.from, to = row.to;
  ASSERT_NE(text.find(from), std::string::npos) << row.file << " holds " << from;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;

  storytest::StoryDriver driver;
  driver.SetInstallFolder(Game());
  enum class EStep { Hall, Room, CloseUp, Done };
  EStep step = EStep::Hall;
  int wait = 0;
  size_t quitAt = 0;
  storytest::gExtraProbe = [&] {
    CBaseEpisod* episod = Episod();
    if (!episod || episod->GetState() != 1 || step == EStep::Done) return;
    CBaseLevel* room = CurrentLevel(row.scene);
    switch (step) {
      case EStep::Hall:
        if (!episod->GetCurrentScene() || ++wait < 20) return;
        episod->RunAction(L"a_open_back_" + Platform::Utf8ToWide(row.word), 0, nullptr, -1);
        step = EStep::Room;
        wait = 0;
        return;
      case EStep::Room:
        // The room's start and its script have run a while.
        if (!room || ++wait < 40) return;
        if (row.closeUp) {
          room->DoAction(std::wstring(L"mc_region_") + row.closeUp, 0, nullptr, -1);
          step = EStep::CloseUp;
          wait = 0;
          return;
        }
        break;
      case EStep::CloseUp:
        // Its start has run once it shows; a puzzle the spoiling left
        // nothing to do may close itself again at once.
        if (!wait && !(room && room->GetOpenRegion())) return;
        if (++wait < 20) return;
        break;
      case EStep::Done: return;
    }
    step = EStep::Done;
    quitAt = driver.Turns().size();
    gGameCore->GetWindow()->GetEvents().Push(zuzorev::SInputEvent::Of(zuzorev::EInputEvent::Quit));
  };
  std::string reason;
  const bool played = driver.Play(testsupport::FixturesDir() / "story" / "story-hall-room.replay", reason);
  storytest::gExtraProbe = nullptr;
  ASSERT_TRUE(played) << reason;

  EXPECT_EQ(step, EStep::Done) << "the room " << row.word << " opened, and its close-up if any, before the replay's end";
  if (step == EStep::Done) {
    EXPECT_LE(driver.Turns().size(), quitAt + 5) << "the game ended soon after it was asked to";
  }
  const std::vector<std::string> lines = WarningLines(driver.ReadLog("log.html"));
  std::string all;
  for (const std::string& line : lines) all += "\n  " + line;
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [&](const std::string& line) { return line.find(row.expected) != std::string::npos; }))
      << "a warning or error line holds: " << row.expected << "; the lines:" << all;
  PlayerRecord player;
  EXPECT_EQ(ReadProfileFile(driver.User().Path() / "Users" / Platform::ToPath(PlayerFileName(L"Mira")), player),
            EPlayerFileRead::Read);
  EXPECT_EQ(player.mName, L"Mira");
}

INSTANTIATE_TEST_SUITE_P(Rows, SpoiltSampleData, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<SSpoilt>& info) { return std::string(info.param.name); });

}  // namespace

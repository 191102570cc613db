// The item tables: items of every kind with their models and texts, the
// reported cases, and broken files.
#include "LogicDataTestSupport.h"

namespace {

using logicdata::Errors;
using logicdata::Keys;
using logicdata::LogicCore;
using testsupport::LogCapture;
using testsupport::TempDir;

// Looks the name up, records a test failure when it is absent, and then returns a function-local
// static value-initialised record instead of dereferencing end(), so the caller's later field
// checks still run and fail on empty or zero fields rather than crashing.
template <class Map>
const typename Map::mapped_type& At(const Map& map, const std::wstring& name) {
  static const typename Map::mapped_type missing{};
  const auto found = map.find(name);
  EXPECT_NE(found, map.end()) << testing::PrintToString(name);
  return found == map.end() ? missing : found->second;
}

// One load of Predmets.xml fills the find, push, free and replace tables at once; every bad entry
// is logged and skipped, and the load as a whole still returns 1.
TEST(ItemTables, ItemsOfEveryKindGetTheirModelsAndTexts) {
  LogicCore core;
  // Model loading goes through the core, so without a working core every item would log a missing
  // model and the later mesh checks would mean nothing.
  ASSERT_TRUE(core.Ok());
  CLogic logic;
  LogCapture log;
  EXPECT_EQ(logic.LoadPredmets(L"Data\\Logic\\Predmets.xml"), 1);

  // Wrong, Gone, Lost and Star are not keys: an item whose model cannot be found or whose kind is
  // unknown is logged and left out, while a failing piece or a zero count still keeps the item.
  EXPECT_EQ(Keys(logic.m_FindPredmets), (std::vector<std::wstring>{L"Broken", L"Key", L"Map", L"NoModels", L"Zero"}));
  const SFindPredmetInfo& key = At(logic.m_FindPredmets, L"Key");
  EXPECT_FALSE(key.Mesh.Empty());
  // With a repeated name the first entry stays, and the later one's count of 9 is dropped without
  // an error line.
  EXPECT_EQ(key.Count, 3);  // the later Key (count 9) did not replace it
  EXPECT_TRUE(key.Pieces.empty());
  EXPECT_EQ(key.TextPanel, L"Brass key");
  // Three models: the whole item and two pieces; count is not used.
  const SFindPredmetInfo& map = At(logic.m_FindPredmets, L"Map");
  EXPECT_FALSE(map.Mesh.Empty());
  EXPECT_EQ(map.Pieces.size(), 2u);
  EXPECT_EQ(map.Count, 0);
  EXPECT_EQ(map.TextPanel, L"Torn map");
  // Broken lists two pieces, but K_Broken_02 fails to load (see the expected log), so only the
  // piece that loaded is kept and the item itself stays.
  EXPECT_EQ(At(logic.m_FindPredmets, L"Broken").Pieces.size(), 1u);
  // A count of zero logs "Invalid count object" but keeps the item, with its count still 0.
  EXPECT_EQ(At(logic.m_FindPredmets, L"Zero").Count, 0);
  // Stored without a model, and with nothing of the items before it.
  const SFindPredmetInfo& none = At(logic.m_FindPredmets, L"NoModels");
  // The model file exists but holds no object, so the engine and the item loader each log a line
  // and the record stays, with an empty mesh.
  EXPECT_TRUE(none.Mesh.Empty());
  EXPECT_EQ(none.Count, 0);
  EXPECT_TRUE(none.Pieces.empty());
  EXPECT_TRUE(none.TextPanel.empty());

  EXPECT_EQ(Keys(logic.m_PushPredmets), (std::vector<std::wstring>{L"Coin", L"Note", L"Wick"}));
  // This is the push entry: it carries the texts and a count of 2, and the free table's Wick below
  // has none of them.
  const SPredmetInfo& wick = At(logic.m_PushPredmets, L"Wick");
  EXPECT_FALSE(wick.Mesh.Empty());
  EXPECT_EQ(wick.TextPanel, L"Wick");
  EXPECT_EQ(wick.TextLevelHint, L"Put the wick in the lantern");
  EXPECT_EQ(wick.KeyTextTips, L"tip_wick");
  EXPECT_EQ(wick.Count, 2);
  // A model name of one letter loads nothing; nothing of Wick carries over.
  const SPredmetInfo& note = At(logic.m_PushPredmets, L"Note");
  EXPECT_TRUE(note.Mesh.Empty());
  EXPECT_TRUE(note.TextPanel.empty() && note.TextLevelHint.empty() && note.KeyTextTips.empty());
  EXPECT_EQ(note.Count, 0);
  // Coin's count reads as 0, the value a missing count or one that is not a number gets.
  EXPECT_EQ(At(logic.m_PushPredmets, L"Coin").Count, 0);

  // The same name under two kinds lives in two tables.
  EXPECT_EQ(Keys(logic.m_FreePredmets), (std::vector<std::wstring>{L"Wick"}));
  const SPredmetInfo& loose = At(logic.m_FreePredmets, L"Wick");
  EXPECT_FALSE(loose.Mesh.Empty());
  // The free-kind entry keeps only its model, so a count or text from the push entry of the same
  // name does not leak into it.
  EXPECT_EQ(loose.Count, 0);
  EXPECT_TRUE(loose.TextPanel.empty());

  EXPECT_EQ(Keys(logic.m_ReplacePredmets), (std::vector<std::wstring>{L"Wick"}));
  // A replace entry maps its name to the listed names in file order; the unknown child tag drop
  // inside it is logged and ignored.
  EXPECT_EQ(At(logic.m_ReplacePredmets, L"Wick"), (std::vector<std::wstring>{L"Wick", L"Note"}));

  // Only the push table is searched, the key must match exactly, and the result is the level hint,
  // not the panel text; "wick" and the find item Key both give an empty string.
  EXPECT_EQ(logic.FindItemText(L"Wick"), L"Put the wick in the lantern");
  EXPECT_EQ(logic.FindItemText(L"wick"), L"");
  EXPECT_EQ(logic.FindItemText(L"Key"), L"");
  // The panel and the item window take the panel item's record by its exact name.
  EXPECT_EQ(logic.StdPredmetMapFind(L"Wick"), &At(logic.m_PushPredmets, L"Wick"));
  EXPECT_EQ(logic.StdPredmetMapFind(L"wick"), nullptr);
  EXPECT_EQ(logic.StdPredmetMapFind(L"Key"), nullptr);

  // The lines appear in the order the file is read, and the engine's own model line comes before
  // the item loader's line for the same file.
  const std::vector<std::wstring> expected = {
      L"No load model for find predmet Broken kusok = K_Broken_02",
      L"No load model for find predmet Wrong",
      L"Invalid count object for predmet Zero",
      L"Bad model file I_None.zorm: no object in the model file",  // the engine's line
      L"No models in file I_None.zorm for find predmet NoModels. File Data\\Logic\\Predmets.xml",
      L"No find model file I_Nowhere.zorm.",
      L"No load model for push predmet Gone",
      L"Invalid number Count=\"many\" in teg push file Data\\Logic\\Predmets.xml",
      L"No find model file I_Nowhere.zorm.",
      L"No load model for push predmet Lost",
      L"Unknown teg drop in teg replace file Data\\Logic\\Predmets.xml",
      L"Unknown predmet kind bonus (Star) file Data\\Logic\\Predmets.xml",
      L"No find attribute Name for predmet find. File Data\\Logic\\Predmets.xml",
  };
  EXPECT_EQ(Errors(log), expected);
}

TEST(ItemTables, HiddenObjectItemsGetTheirTexts) {
  LogicCore core;
  CLogic logic;
  LogCapture log;
  // The path is spelled in a different letter case from the file on disk, and the load still
  // succeeds.
  EXPECT_EQ(logic.LoadHogPredmets(L"data\\logic\\HOG_PREDMETS.xml"), 1);
  // Each hog item maps its Name to its NameText; Spoon is kept with an empty text, while Plate,
  // which lacks one of the two attributes, is dropped with an error line.
  EXPECT_EQ(logic.m_HogPredmetTexts,
            (std::map<std::wstring, std::wstring>{{L"Bell", L"Bell"}, {L"Cup", L"Cup"}, {L"Spoon", L""}}));
  const std::vector<std::wstring> expected = {
      L"Unknown teg Item in teg Predmets file data\\logic\\HOG_PREDMETS.xml",
      L"No find attribute Name or NameText for hog predmet Plate. File data\\logic\\HOG_PREDMETS.xml",
  };
  EXPECT_EQ(Errors(log), expected);
}

// One broken-file case: the bytes to write (or no file at all), the loader's expected return
// value, and the exact error lines expected in order.
struct SBadFile {
  const char* name;
  const char* bytes;  // null: no file
  int result;
  std::vector<std::wstring> errors;
};

// Each case runs against its own temporary install, with every table seeded with an Old entry
// first, so the empty tables afterwards show that the loader clears them even when it fails.
TEST(ItemTables, BrokenFilesAreReportedAndLeaveTheTablesEmpty) {
  // The lower-case names differ from the sample data's spelling; what matters is that each matches
  // the path the cases write into the temporary folder.
  const std::wstring items = L"Data\\Logic\\predmets.xml";
  const std::wstring hog = L"Data\\Logic\\hog_predmets.xml";
  const SBadFile itemCases[] = {
      {"missing", nullptr, 0, {L"Load file xml Data\\Logic\\predmets.xml info predmet."}},
      {"empty",
       "  ",
       0,
       {L"XML file Data\\Logic\\predmets.xml not parsed: Error document empty. (line 0, column 0)",
        L"Load file xml Data\\Logic\\predmets.xml info predmet."}},
      {"truncated",
       "<Panel><Predmets><push Name=\"A\" Mo",
       0,
       {L"XML file Data\\Logic\\predmets.xml not parsed: Error reading Attributes. (line 1, column 33)",
        L"Load file xml Data\\Logic\\predmets.xml info predmet."}},
      {"no list", "<Panel/>", 1, {L"No find teg Panel/Predmets in file Data\\Logic\\predmets.xml"}},
  };
  // An unreadable file returns 0 and logs the reader's line followed by the loader's; a readable
  // file without the Panel/Predmets list returns 1 with a single line.
  for (const SBadFile& c : itemCases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (c.bytes) dir.Write("Data/Logic/predmets.xml", c.bytes);
    // The core is rooted at the temporary folder, so the loader sees only the bytes written for
    // this case.
    LogicCore core(dir.Path());
    CLogic logic;
    logic.m_PushPredmets[L"Old"];
    logic.m_FindPredmets[L"Old"];
    logic.m_FreePredmets[L"Old"];
    logic.m_ReplacePredmets[L"Old"];
    LogCapture log;
    EXPECT_EQ(logic.LoadPredmets(items), c.result);
    EXPECT_TRUE(logic.m_PushPredmets.empty() && logic.m_FindPredmets.empty() && logic.m_FreePredmets.empty() &&
                logic.m_ReplacePredmets.empty());
    EXPECT_EQ(Errors(log), c.errors);
  }
  // The hog table follows the same rules: a missing, empty or cut file returns 0, and a readable
  // file with a different root returns 1 and logs only that the root is missing.
  const SBadFile hogCases[] = {
      {"missing", nullptr, 0, {L"Load file xml Data\\Logic\\hog_predmets.xml info hog predmet."}},
      {"empty",
       "",
       0,
       {L"XML file Data\\Logic\\hog_predmets.xml not parsed: Error document empty. (line 0, column 0)",
        L"Load file xml Data\\Logic\\hog_predmets.xml info hog predmet."}},
      {"truncated",
       "<Predmets DefKeyValue=\"k\"><Predmet Name=\"Cup\" NameText=\"n",
       0,
       {L"XML file Data\\Logic\\hog_predmets.xml not parsed: Error parsing Element. (line 1, column 47)",
        L"Load file xml Data\\Logic\\hog_predmets.xml info hog predmet."}},
      {"other root", "<Panel/>", 1, {L"No find teg Predmets in file Data\\Logic\\hog_predmets.xml"}},
  };
  for (const SBadFile& c : hogCases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (c.bytes) dir.Write("Data/Logic/hog_predmets.xml", c.bytes);
    LogicCore core(dir.Path());
    CLogic logic;
    // A non-empty text is seeded so that the empty check below proves the table was cleared, not
    // merely left untouched.
    logic.m_HogPredmetTexts[L"Old"] = L"old";
    LogCapture log;
    EXPECT_EQ(logic.LoadHogPredmets(hog), c.result);
    EXPECT_TRUE(logic.m_HogPredmetTexts.empty());
    EXPECT_EQ(Errors(log), c.errors);
  }
}

}  // namespace

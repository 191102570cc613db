// The lists of scenes, close-ups, mini-games and cut-scenes over a headless
// engine: what each list file makes, names and ticks, and what broken list
// files log. The scenes are copies of the sample game's entrance hall.
#include <memory>

#include "Engine/rovovoz/GUIForm.h"
#include "Engine/rovovoz/VideoObject3D.h"
#include "Engine/zorfile/FileSystem.h"
#include "Levels/BaseLevel.h"
#include "LoadProgress.h"
#include "LogicTestSupport.h"
#include "Regions/BaseRegion.h"
#include "support/CoreSupport.h"

namespace logictest {
namespace {

using zuzorev::ELogLevel;

// A minimal close-up frame holding a single close button; it is written as
// Data/Regions/FormRegion.xml, the form LoadRegions reads for the close-up frame.
const char* const kForm =
    "<Form Name=\"FormRegion\"><Button Name=\"B_Close\" X=\"852\" Y=\"94\" Width=\"48\" Height=\"48\"/></Form>";

// Every test gets a headless core whose install folder is a fresh temporary directory, holding
// copies of the sample entrance-hall scene files, while models and textures are still read from
// the sample game's folders.
class ListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mCore = testsupport::MakeGameCore(zuzorev::EDeviceKind::Headless);
    zorfile::CFileSystem* fs = mCore->GetFileSystem();
    fs->SetInstallFolder(mInstall.Path());
    // InsertPath returns a negative value on failure; the models and textures are not copied, so
    // scene loading depends on these two paths.
    ASSERT_GE(fs->InsertPath((testsupport::GameDir() / "Data" / "Models").wstring(), zorfile::kKindModels), 0);
    ASSERT_GE(fs->InsertPath((testsupport::GameDir() / "Data" / "Textures").wstring(), zorfile::kKindTextures), 0);
    ASSERT_TRUE(testsupport::StartWindowAndRender(*mCore, L"test"));
    // The list loaders and the objects they make reach the core through the global pointer, so it
    // must be set before any of them run.
    gGameCore = mCore.get();
    for (const char* file : {"Back_1.xml", "Back_1_anim.xml", "Back_1_form.xml", "Back_1_path.xml"})
      mInstall.Write(std::string("Data/Level/") + file,
                     testsupport::ReadFile(testsupport::GameDir() / "Data" / "Level" / file));
    // The close-up named in the region list reads its description from the scene file's content,
    // copied under the close-up's own name.
    mInstall.Write("Data/Regions/Back_1_reg_4.xml",
                   testsupport::ReadFile(testsupport::GameDir() / "Data" / "Level" / "Back_1.xml"));
    mInstall.Write("Data/Regions/FormRegion.xml", kForm);
  }
  // The logic lists are released while the core that made their objects still exists; the globals
  // are cleared before the core goes so no later test sees a dangling pointer.
  void TearDown() override {
    mLogic.Release();
    delete gLoadProgress;
    gLoadProgress = nullptr;
    gGameCore = nullptr;
    mCore.reset();
  }
  void Write(const std::string& file, const std::string& text) { mInstall.Write(file, text); }
  // Gives -1 when no progress object exists; a before-and-after difference stays valid as long as
  // the progress object does not appear or vanish between the two calls.
  int Ticks() const { return gLoadProgress ? gLoadProgress->GetTickCount() : -1; }

  testsupport::TempDir mInstall;
  std::unique_ptr<rovovoz::CGameCore> mCore;
  testsupport::LogCapture mLog;
  CLogic mLogic;
};

TEST_F(ListsTest, EachListMakesItsObjectsNamedAsListedWithATickForEachSceneCloseUpAndMiniGame) {
  // Tag and attribute names match in any letter case; the Level with no Xml and the Other tag are
  // skipped, leaving two scenes named exactly as listed, back_1.xml and Back_1.xml.
  Write("Data/Level/Levels.xml",
        "<LEVELS><level XML=\"back_1.xml\"/><Level/><Other Xml=\"Back_1.xml\"/><Level Xml=\"Back_1.xml\"/></LEVELS>");
  Write("Data/Regions/Regions.xml", "<Regions><Region Xml=\"Back_1_reg_4.xml\"/></Regions>");
  // The Game entry without a Name is skipped, so two frames are made, in file order.
  Write("Data/MiniGame/MiniGames.xml", "<MiniGame><Game Name=\"DoorLock\"/><Game/><Game Name=\"Chest\"/></MiniGame>");
  // Every frame loads the button form of its buttons type.
  Write("Data/MiniGame/MGButtons_v_01.xml",
        testsupport::ReadFile(testsupport::GameDir() / "Data" / "MiniGame" / "MGButtons_v_01.xml"));
  // The repeated Intro keeps its first file, and the entries missing a Name or a File are dropped,
  // leaving Intro and rolik_10_loop.
  Write("Data/Roliki/Roliki.xml",
        "<Roliki><Rolik Name=\"Intro\" File=\"Intro.xml\"/><Rolik Name=\"Intro\" File=\"Other.xml\"/>"
        "<Rolik Name=\"NoFile\"/><Rolik File=\"NoName.xml\"/><Rolik Name=\"rolik_10_loop\" File=\"End.xml\"/></Roliki>");
  // The final cut-scene reads its end-text window as it is made.
  Write("Data/Interface/FinalRolik.xml", "<Form Name=\"FinalRolik\"/>");
  // Ticks are counted only when gLoadProgress exists, so it is created and loaded before the lists
  // are read.
  gLoadProgress = new LoadProgress();
  ASSERT_EQ(gLoadProgress->Load(mCore.get()), 1);

  // A scene ticks once as it reads its file and once more as it joins the list.
  int before = Ticks();
  ASSERT_EQ(mLogic.LoadLevels(), 1);
  // Two scenes at two ticks each.
  EXPECT_EQ(Ticks() - before, 2 * 2);
  ASSERT_EQ(gLevels.size(), 2u);
  EXPECT_EQ(gLevels[0]->GetName(), L"back_1.xml");
  EXPECT_EQ(gLevels[1]->GetName(), L"Back_1.xml");

  before = Ticks();
  ASSERT_EQ(mLogic.LoadRegions(), 1);
  // The single close-up adds two ticks.
  EXPECT_EQ(Ticks() - before, 2);
  ASSERT_NE(gRegionForm, nullptr);
  ASSERT_EQ(gRegions.size(), 1u);
  // The close-up lookup ignores letter case.
  EXPECT_EQ(mLogic.FindRegion(L"BACK_1_REG_4.XML"), gRegions[0]);
  EXPECT_EQ(mLogic.FindRegion(L"Back_1_reg_5.xml"), nullptr);

  before = Ticks();
  ASSERT_EQ(mLogic.LoadMiniGames(), 1);
  // Two frames add two ticks, one for each.
  EXPECT_EQ(Ticks() - before, 2);
  ASSERT_EQ(gMiniGames.size(), 2u);
  // Each frame carries its name, so the story finds it.
  EXPECT_EQ(mLogic.FindMiniGame(L"doorlock"), gMiniGames[0]);
  EXPECT_EQ(mLogic.FindMiniGame(L"Chest"), gMiniGames[1]);
  EXPECT_EQ(mLogic.FindMiniGame(L"Drawer"), nullptr);
  // StartMiniGame finds the frame by the same case-insensitive lookup, returns 1, and makes that
  // frame the current one.
  EXPECT_EQ(mLogic.StartMiniGame(L"CHEST"), 1);
  EXPECT_EQ(mLogic.GetTempMiniGame(), gMiniGames[1]);

  before = Ticks();
  ASSERT_EQ(mLogic.LoadRoliki(), 1);
  // Making the cut-scenes adds no ticks.
  EXPECT_EQ(Ticks(), before);
  ASSERT_EQ(gRoliki.size(), 2u);
  EXPECT_EQ(gRoliki[L"Intro"]->GetFile(), L"Intro.xml");
  EXPECT_EQ(gRoliki[L"Intro"]->GetName(), L"Intro");
  // A cut-scene's description is not read when the list is loaded, only later through LoadFile.
  EXPECT_FALSE(gRoliki[L"Intro"]->IsLoaded());

  EXPECT_TRUE(mLog.Texts(ELogLevel::Error).empty());
}

// Each case breaks a single file in an otherwise valid install; the loader must return 0, log its
// own line from its own source line, and leave every global list empty.
TEST_F(ListsTest, BrokenListFilesFailWithTheirErrorLineAndNothingIsKept) {
  struct SCase {
    const char* what;
    const char* file;  // written when text is not null
    const char* text;
    // Pointer to the CLogic loader the case calls; all four loaders take no arguments and return
    // int.
    int (CLogic::*load)();
    const wchar_t* error;
    bool namedAsNotParsed;  // the XML reader's line naming the file
  };
  const SCase cases[] = {
      {"levels missing", "Data/Level/Levels.xml", nullptr, &CLogic::LoadLevels, L"No load file for info levels.", false},
      {"levels empty", "Data/Level/Levels.xml", "", &CLogic::LoadLevels, L"No load file for info levels.", true},
      {"levels cut", "Data/Level/Levels.xml", "<Levels><Level Xml=\"Back_1.xml\"", &CLogic::LoadLevels,
       L"No load file for info levels.", true},
      {"levels root", "Data/Level/Levels.xml", "<Scenes/>", &CLogic::LoadLevels, L"No find teg levels.", false},
      {"scene missing", "Data/Level/Levels.xml", "<Levels><Level Xml=\"Back_1.xml\"/><Level Xml=\"Back_99.xml\"/></Levels>",
       &CLogic::LoadLevels, L"Load level Back_99.xml", false},
      {"scene absurd name", "Data/Level/Levels.xml", "<Levels><Level Xml=\"..\\..\\..\\..\\x\"/></Levels>",
       &CLogic::LoadLevels, L"Load level ..\\..\\..\\..\\x", false},
      {"regions missing", "Data/Regions/Regions.xml", nullptr, &CLogic::LoadRegions, L"No load file for info regions.",
       false},
      {"regions cut", "Data/Regions/Regions.xml", "<Regions><Reg", &CLogic::LoadRegions,
       L"No load file for info regions.", true},
      {"regions root", "Data/Regions/Regions.xml", "<Levels/>", &CLogic::LoadRegions, L"No find teg Regions.", false},
      {"close-up missing", "Data/Regions/Regions.xml", "<Regions><Region Xml=\"Nowhere.xml\"/></Regions>",
       &CLogic::LoadRegions, L"Load region Nowhere.xml", false},
      {"frame missing", "Data/Regions/FormRegion.xml", nullptr, &CLogic::LoadRegions, L"Load form for regions", false},
      {"frame cut", "Data/Regions/FormRegion.xml", "<Form><Butt", &CLogic::LoadRegions, L"Load form for regions", true},
      {"mini-games missing", "Data/MiniGame/MiniGames.xml", nullptr, &CLogic::LoadMiniGames,
       L"No load file for info mini games.", false},
      {"mini-games empty", "Data/MiniGame/MiniGames.xml", "", &CLogic::LoadMiniGames,
       L"No load file for info mini games.", true},
      {"mini-games root", "Data/MiniGame/MiniGames.xml", "<MiniGames/>", &CLogic::LoadMiniGames,
       L"No find teg MiniGame.", false},
      {"roliki missing", "Data/Roliki/Roliki.xml", nullptr, &CLogic::LoadRoliki, L"No load file for info roliki.",
       false},
      {"roliki cut", "Data/Roliki/Roliki.xml", "<Roliki><Rolik Name=\"A\" Fi", &CLogic::LoadRoliki,
       L"No load file for info roliki.", true},
      {"roliki root", "Data/Roliki/Roliki.xml", "<Rolik/>", &CLogic::LoadRoliki, L"No find teg Roliki.", false},
  };
  // The install folder is replaced for every case on the same core: the scene files are copied
  // from the fixture's install, an empty region list and a valid frame are written so that
  // LoadRegions reaches the frame, and only then is the case's file written or removed.
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir install;
    mCore->GetFileSystem()->SetInstallFolder(install.Path());
    for (const char* file : {"Back_1.xml", "Back_1_anim.xml", "Back_1_form.xml", "Back_1_path.xml"})
      install.Write(std::string("Data/Level/") + file, testsupport::ReadFile(mInstall.Path() / "Data/Level" / file));
    install.Write("Data/Regions/Regions.xml", "<Regions/>");
    install.Write("Data/Regions/FormRegion.xml", kForm);
    if (c.text)
      install.Write(c.file, c.text);
    else
      std::filesystem::remove(install.Path() / c.file);
    // Only the lines logged by this case's load are checked.
    mLog.Clear();
    EXPECT_EQ((mLogic.*c.load)(), 0);
    EXPECT_TRUE(mLog.Contains(ELogLevel::Error, c.error));
    // The line is the one that wrote the message (the list's loader), not
    // the shared helper's: its source holds the message's start.
    const std::wstring start(c.error, 10);
    for (const zuzorev::SLogRecord& record : mLog.Records()) {
      if (record.text != c.error) continue;
      EXPECT_NE(testsupport::SourceLineOf(record).find(std::string(start.begin(), start.end())), std::string::npos)
          << testsupport::SourceLineOf(record);
    }
    // The XML reader's "not parsed" line naming the file appears only when the file exists but
    // cannot be parsed; when the file is missing or has the wrong root, that line is absent.
    bool named = false;
    const std::string base = std::filesystem::path(c.file).filename().string();
    for (const std::wstring& line : mLog.Texts(ELogLevel::Error))
      if (line.find(L"not parsed") != std::wstring::npos && line.find(std::wstring(base.begin(), base.end())) != std::wstring::npos)
        named = true;
    EXPECT_EQ(named, c.namedAsNotParsed);
    // A scene read before the failing one stays; the failing one is gone.
    EXPECT_EQ(gLevels.size(), std::string(c.what) == "scene missing" ? 1u : 0u);
    EXPECT_TRUE(gRegions.empty());
    EXPECT_TRUE(gMiniGames.empty());
    EXPECT_TRUE(gRoliki.empty());
    // Release empties the global lists, so the next case starts from nothing.
    mLogic.Release();
  }
}

// Each lookup maps a data name to the name of the class that the factories would create for it.
TEST(LogicFactories, ClassesByDataNameFollowTheTablesIgnoringCaseAndFallBackToTheBase) {
  struct SCase {
    std::wstring (*lookup)(const std::wstring&);
    const wchar_t* name;
    const wchar_t* className;
  };
  const SCase cases[] = {
      {&BackClassName, L"Back_1.xml", L"CLevel_1"},
      {&BackClassName, L"back_1.xml", L"CLevel_1"},
      {&BackClassName, L"BACK_1.XML", L"CLevel_1"},
      {&BackClassName, L"Back_1", L"CBaseLevel"},
      {&BackClassName, L"Back_51_MG4.xml", L"CLevel_51_MG4"},
      {&BackClassName, L"Back_4_MG3.xml", L"CLevel_04_MG_01"},
      {&BackClassName, L"Back_19_MG2.xml", L"CLevel_19_MG_06"},
      {&BackClassName, L"Back_8_dialog.xml", L"CDialog_8"},
      {&BackClassName, L"Back_2.xml", L"CBaseLevel"},
      {&RegionClassName, L"Back_1_reg_4.xml", L"CRegion_1_4"},
      {&RegionClassName, L"BACK_31_REG_1.XML", L"CRegion_31_1"},
      {&RegionClassName, L"Back_1_reg_5.xml", L"CBaseRegion"},
      {&RolikClassName, L"rolik_10_loop", L"CRolikFinal"},
      {&RolikClassName, L"Rolik_10_loop", L"CBaseRolik"},
      {&RolikClassName, L"rolik_10_loop ", L"CBaseRolik"},
  };
  // Scene and close-up names match their table whatever the letter case, but the extension and the
  // exact spelling still count: Back_1 without .xml, an unlisted Back_2.xml, and a name with a
  // trailing space all fall back to the base class, and the final cut-scene matches only the exact
  // lower-case rolik_10_loop.
  for (const SCase& c : cases) EXPECT_EQ(c.lookup(c.name), c.className) << FakeEpisod::Narrow(c.name);

  // Until their classes come, the named classes play as their base.
  std::unique_ptr<CBaseLevel> scene(CreateBack(L"Back_1.xml"));
  std::unique_ptr<CBaseRegion> region(CreateRegion(L"Back_1_reg_4.xml"));
  std::unique_ptr<CBaseMiniGame> game(CreateMiniGame(L"DoorLock"));
  std::unique_ptr<CBaseRolik> rolik(CreateRolik(L"Intro", L"Intro.xml"));
  // Each factory returns an object even for a mapped name; the mini-game and the cut-scene keep
  // the name and file they were given.
  EXPECT_NE(scene, nullptr);
  EXPECT_NE(region, nullptr);
  EXPECT_EQ(game->GetName(), L"DoorLock");
  EXPECT_EQ(rolik->GetName(), L"Intro");
  EXPECT_EQ(rolik->GetFile(), L"Intro.xml");
}

}  // namespace
}  // namespace logictest

namespace logictest {
namespace {

// The sample game's own lists: everything loads without an error line, and
// the first cut-scene's description makes its clip.
TEST(SampleGameLists, EveryListOfTheSampleGameLoadsWithoutAnError) {
  auto core = testsupport::MakeGameCore(zuzorev::EDeviceKind::Headless);
  zorfile::CFileSystem* fs = core->GetFileSystem();
  // The sample game's own folder is the install folder here, so the test reads the shipped data
  // files.
  fs->SetInstallFolder(testsupport::GameDir());
  testsupport::AddGameDataPaths(*fs);
  // The cut-scene clips are found through the videos path, added on top of the standard game data
  // paths.
  ASSERT_GE(fs->InsertPath(L"Data\\Roliki", zorfile::kKindVideos), 0);
  ASSERT_TRUE(testsupport::StartWindowAndRender(*core, L"test"));
  gGameCore = core.get();
  testsupport::LogCapture log;
  {
    CLogic logic;
    ASSERT_EQ(logic.LoadSteps(L"Data\\Logic\\Steps.xml"), 1);
    ASSERT_EQ(logic.LoadLevels(), 1);
    ASSERT_EQ(logic.LoadRegions(), 1);
    ASSERT_EQ(logic.LoadMiniGames(), 1);
    ASSERT_EQ(logic.LoadRoliki(), 1);
    EXPECT_GE(logic.GetStepCount(), 4);
    EXPECT_FALSE(gLevels.empty());
    // Every cut-scene step must name a listed cut-scene, and every mini-game step must name a
    // frame that FindMiniGame resolves.
    for (int i = 0; i < logic.GetStepCount(); ++i) {
      const SLogicStep* step = logic.GetStep(i);
      if (step->Type == kStepRolik) {
        EXPECT_EQ(gRoliki.count(step->Name), 1u) << i;
      }
      if (step->Type == kStepMiniGame) {
        EXPECT_NE(logic.FindMiniGame(step->Name), nullptr) << i;
      }
    }
    CBaseRolik* intro = gRoliki[L"Intro"];
    ASSERT_NE(intro, nullptr);
    // LoadFile reads the description and makes its clip; the clip has only just been made, so
    // playback is not over.
    EXPECT_EQ(intro->LoadFile(3), 1);
    EXPECT_NE(intro->GetVideo(), nullptr);
    EXPECT_FALSE(intro->IsEndPlay());
  }
  EXPECT_TRUE(log.Texts(ELogLevel::Error).empty());
  gGameCore = nullptr;
}

}  // namespace
}  // namespace logictest

namespace logictest {
namespace {

// Cut-scene descriptions, good and bad: what loads, what the clip is made
// of, and when the cut-scene counts as played.
TEST(RolikDescription, BadDescriptionsEndTheCutSceneAtOnceAndOddNumbersKeepTheClipOnScreen) {
  // Each case rewrites Desc.xml in one temporary install that holds a copy of the sample Intro.ogv
  // clip, and then builds a new cut-scene that reads it.
  auto core = testsupport::MakeGameCore(zuzorev::EDeviceKind::Headless);
  testsupport::TempDir install;
  zorfile::CFileSystem* fs = core->GetFileSystem();
  fs->SetInstallFolder(install.Path());
  install.Write("Data/Roliki/Intro.ogv", testsupport::ReadFile(testsupport::GameDir() / "Data/Roliki/Intro.ogv"));
  ASSERT_GE(fs->InsertPath(L"Data\\Roliki", zorfile::kKindVideos), 0);
  struct SCase {
    const char* what;
    const char* text;  // null: no file
    int32_t loaded;
    int clipHeight;  // 0: no clip
  };
  // A missing, empty, cut or wrongly rooted description loads nothing; tag and attribute names
  // match in any letter case, and a size that is missing, not a number or out of range still gives
  // a 1024 by 512 clip.
  const SCase cases[] = {
      {"missing", nullptr, 0, 0},
      {"empty", "", 0, 0},
      {"cut", "<Rolik><Video Name=\"A\" File=\"Intro.o", 0, 0},
      {"other root", "<Video Name=\"A\" File=\"Intro.ogv\"/>", 0, 0},
      {"wide", "<rolik><VIDEO name=\"A\" file=\"intro.OGV\" Width=\"1024\" Height=\"576\"/></rolik>", 1, 576},
      {"no size", "<Rolik><Video Name=\"A\" File=\"Intro.ogv\"/></Rolik>", 1, 512},
      {"words for numbers", "<Rolik><Video Name=\"A\" File=\"Intro.ogv\" Width=\"wide\" Height=\"tall\"/></Rolik>", 1, 512},
      {"absurd size", "<Rolik><Video Name=\"A\" File=\"Intro.ogv\" Width=\"1\" Height=\"1e30\"/></Rolik>", 1, 512},
      // A clip that cannot be made fails the load: its caller logs the
      // failure once and never reports the cut-scene as loaded.
      {"no video file", "<Rolik><Video Name=\"A\" File=\"Nowhere.ogv\"/><Unknown/></Rolik>", 0, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.text)
      install.Write("Data/Roliki/Desc.xml", c.text);
    else
      std::filesystem::remove(install.Path() / "Data/Roliki/Desc.xml");
    // The cut-scene is created directly, named A, with Desc.xml as its description file.
    CBaseRolik rolik(core.get(), L"A", L"Desc.xml");
    EXPECT_EQ(rolik.LoadFile(3), c.loaded);
    EXPECT_EQ(rolik.IsLoaded(), c.loaded != 0);
    // A clip exists exactly when the case expects a height; its width is 1024 in every case that
    // has one.
    ASSERT_EQ(rolik.GetVideo() != nullptr, c.clipHeight != 0);
    if (rolik.GetVideo()) {
      EXPECT_EQ(rolik.GetVideo()->GetClipWidth(), 1024);
      EXPECT_EQ(rolik.GetVideo()->GetClipHeight(), c.clipHeight);
    }
    // After half a second of update, a cut-scene with no clip already counts as played, while one
    // with a clip is still on screen.
    rolik.Start();
    rolik.Update(0.5f, nullptr);
    EXPECT_EQ(rolik.IsEndPlay(), c.clipHeight == 0);
  }
}

}  // namespace
}  // namespace logictest

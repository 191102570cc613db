/*
 * Drives the Game object through Init, Start and Release over a headless engine on the sample
 * game, and checks what Start loads and what Release writes back. SetUp creates the global
 * gLoadProgress and installs a factory, so the game's logic is a RecordingLogic whose Calls() list
 * holds one "name@tick" entry per load call. TicksAt reads a tick back out of that list. The tests
 * cover the load order, the tick gaps between files, a failing load, which player profile is
 * chosen, and the volumes kept in the Ini file's Game section.
 */
#include <gtest/gtest.h>

#include "AppConfig.h"
#include "AppPaths.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/GameSoundSystem.h"
#include "Engine/zorfile/FileSystem.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Engine/zuzorev/WindowSystem.h"
#include "Game.h"
#include "GameState.h"
#include "Ini.h"
#include "LoadProgress.h"
#include "Platform/AtomicFile.h"
#include "PlayerList.h"
#include "PlayerRecord.h"
#include "ShellTestSupport.h"

namespace {

using namespace shelltest;

CLogic* MakeRecordingLogic() { return new RecordingLogic(); }

// The game object over a headless engine on the sample game, with the
// loading screen up and a recording story logic.
class GameLoadTest : public SampleCoreTest {
 protected:
  void SetUp() override {
    SampleCoreTest::SetUp();
    // A fatal failure in the base SetUp leaves no core to load against, so stop before building
    // the progress object.
    if (HasFatalFailure()) return;
    gLoadProgress = new LoadProgress();
    // The progress object must exist before Init, since the first test expects Init to add a tick
    // to it.
    ASSERT_EQ(gLoadProgress->Load(mCore.get()), 1);
    Game::SetLogicFactoryForTests(&MakeRecordingLogic);
  }
  void TearDown() override {
    // The game is released first, while its factory and gLoadProgress are still set. Then both are
    // cleared, so the next test starts from null.
    mGame.Release();
    Game::SetLogicFactoryForTests(nullptr);
    delete gLoadProgress;
    gLoadProgress = nullptr;
    SampleCoreTest::TearDown();
    ResetShellGlobals();
  }
  void AddProfile(const char* name) {
    // copy_file with default options fails when the target already exists, so each name can be
    // added once per user folder. The per-case loop below wipes the folder first.
    std::filesystem::create_directories(mSample.User().Path() / "Users");
    std::filesystem::copy_file(testsupport::FixturesDir() / "profiles" / (std::string(name) + ".dat"),
                               mSample.User().Path() / "Users" / (std::string(name) + ".dat"));
  }
  // Returns the tick of the first entry that starts with call plus "@", or -1 if the call never
  // happened; for example, "LoadLevels@7" gives 7. Because "@" is part of the prefix, a name
  // cannot match a longer name that starts with it.
  static int TicksAt(const std::string& call) {
    for (const std::string& c : Calls())
      if (c.rfind(call + "@", 0) == 0) return std::stoi(c.substr(call.size() + 1));
    return -1;
  }

  Game mGame;
};

TEST_F(GameLoadTest, DataLoadsInItsOrderWithATickAfterEachFile) {
  ASSERT_EQ(mGame.Init(mCore.get()), 1);
  EXPECT_EQ(gLoadProgress->GetTickCount(), 1);
  EXPECT_EQ(gGameState, kStateLoading);
  ASSERT_EQ(mGame.Start(), 1);

  std::vector<std::string> order;
  for (const std::string& c : Calls()) order.push_back(c.substr(0, c.find('@')));
  EXPECT_EQ(order, (std::vector<std::string>{"LoadSteps", "LoadLevels", "LoadRegions", "LoadMiniGames", "LoadRoliki",
                                             "LoadPredmets", "LoadHogPredmets", "LoadDialogs", "LoadSadanies"}));
  // Before the steps: the tick of Init, the sound list's progress ticks, and
  // one tick each after the sounds and the particles.
  EXPECT_GE(TicksAt("LoadSteps"), 1 + 1 + 2);
  // LoadSadanies is left out of the chain because forms and the interface load between it and the
  // dialogs.
  const char* chain[] = {"LoadSteps", "LoadLevels", "LoadRegions", "LoadMiniGames",
                         "LoadRoliki", "LoadPredmets", "LoadHogPredmets", "LoadDialogs"};
  for (int i = 0; i + 1 < 8; ++i) EXPECT_EQ(TicksAt(chain[i + 1]) - TicksAt(chain[i]), 1) << chain[i];
  // No tick after the dialogs; 26 forms, then the interface's own tick.
  EXPECT_EQ(TicksAt("LoadSadanies") - TicksAt("LoadDialogs"), 27);
  // The tasks' tick, then the timings are saved and one more tick follows.
  EXPECT_EQ(gLoadProgress->GetTickCount(), TicksAt("LoadSadanies") + 2);
  // The saved timings take 4 bytes per tick, up to and including the tasks' tick. With
  // LoadSadanies at tick 40, the file holds 41 entries (164 bytes) and the final count is 42.
  std::string bytes;
  ASSERT_TRUE(Platform::ReadWholeFile(mSample.User().Path() / "progressInfo", bytes));
  EXPECT_EQ(bytes.size(), 4u * static_cast<size_t>(TicksAt("LoadSadanies") + 1));
  // Start reaches 100 percent but does not leave the loading state.
  EXPECT_EQ(gGameState, kStateLoading);
  EXPECT_FLOAT_EQ(gLoadProgress->GetProgress(), 100.0f);
}

TEST_F(GameLoadTest, AFailingFileStopsTheLoadWithItsMessage) {
  // RecordingLogic makes the named call fail. Start must then return 0, log its error, and stop
  // before the next file, so LoadMiniGames is never recorded and no timing file is written.
  RecordingLogic::sFailing = "LoadRegions";
  ASSERT_EQ(mGame.Init(mCore.get()), 1);
  testsupport::LogCapture log;
  EXPECT_EQ(mGame.Start(), 0);
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Error, L"load regions !!!"));
  EXPECT_EQ(TicksAt("LoadMiniGames"), -1);
  EXPECT_FALSE(std::filesystem::exists(mSample.User().Path() / "progressInfo"));
}

TEST_F(GameLoadTest, ThePlayerNamedInTheSettingsOrTheFirstOneIsChosen) {
  struct Case {
    const char* name;
    std::vector<const char*> profiles;
    const wchar_t* playerName;  // null: no Game section
    const wchar_t* chosen;
  };
  // No profiles gives an empty name. A missing key or an unknown name falls back to Ann, the first
  // profile. A name matches its profile in any case, so "mia" picks Mia.
  const Case cases[] = {
      {"no profiles", {}, L"Ann", L""},
      {"no Game section", {"Ann", "Mia"}, nullptr, L"Ann"},
      {"the named player", {"Ann", "Mia"}, L"mia", L"Mia"},
      {"a name without profile", {"Ann"}, L"Bob", L"Ann"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(mSample.User().Path());
    std::filesystem::create_directories(mSample.User().Path());
    for (const char* p : c.profiles) AddProfile(p);
    std::wstring path;
    Ini::GetPath(path);
    if (c.playerName) Ini::SetString(path, L"Game", L"PlayerName", c.playerName);
    ASSERT_EQ(mGame.Init(mCore.get()), 1) << c.name;
    ASSERT_EQ(mGame.Start(), 1) << c.name;
    EXPECT_EQ(gCurrentPlayer.mName, c.chosen) << c.name;
    // With no profiles the written name is not checked here; the next test expects it to be
    // written empty.
    if (!c.profiles.empty()) {
      std::wstring written;
      Ini::GetString(path, L"Game", L"PlayerName", written, L"?");
      EXPECT_EQ(written, c.chosen) << c.name;
    }
    // Does TearDown's work by hand, so the next Init gets a freshly loaded progress object.
    mGame.Release();
    delete gLoadProgress;
    gLoadProgress = new LoadProgress();
    gLoadProgress->Load(mCore.get());
  }
}

TEST_F(GameLoadTest, VolumesComeFromTheSettingsAndGoBackAtRelease) {
  std::wstring path;
  Ini::GetPath(path);
  Ini::SetString(path, L"Game", L"SoundVolume", L"0.5");
  ASSERT_EQ(mGame.Init(mCore.get()), 1);
  ASSERT_EQ(mGame.Start(), 1);
  EXPECT_FLOAT_EQ(gSoundVolume, 0.5f);
  EXPECT_FLOAT_EQ(gMusicVolume, 1.0f);
  // Release writes the current global, not the value read at Start, with six decimals: 0.25
  // becomes "0.250000".
  gEffectVolume = 0.25f;
  mGame.Release();
  std::wstring text;
  Ini::GetString(path, L"Game", L"EffectVolume", text, L"");
  EXPECT_EQ(text, L"0.250000");
  Ini::GetString(path, L"Game", L"SoundVolume", text, L"");
  EXPECT_EQ(text, L"0.500000");
  Ini::GetString(path, L"Game", L"PlayerName", text, L"?");
  EXPECT_EQ(text, L"") << "no player: written empty";
  EXPECT_EQ(gPlayerList, nullptr);
  EXPECT_EQ(gLogic, nullptr);
}

// Each sound type takes its own key's volume at start, and each volume goes
// back under its own key at the end: three different values, so a swap or
// a misspelt key shows.
TEST_F(GameLoadTest, EachVolumeKeepsItsOwnKeyAndSoundType) {
  std::wstring path;
  Ini::GetPath(path);
  Ini::SetString(path, L"Game", L"SoundVolume", L"0.5");
  // The music key is spelt MusikVolume, both when read and when written.
  Ini::SetString(path, L"Game", L"MusikVolume", L"0.75");
  Ini::SetString(path, L"Game", L"EffectVolume", L"0.25");
  ASSERT_EQ(mGame.Init(mCore.get()), 1);
  ASSERT_EQ(mGame.Start(), 1);
  EXPECT_FLOAT_EQ(gSoundVolume, 0.5f);
  EXPECT_FLOAT_EQ(gMusicVolume, 0.75f);
  EXPECT_FLOAT_EQ(gEffectVolume, 0.25f);
  ASSERT_NE(gSoundSystem, nullptr);
  EXPECT_FLOAT_EQ(gSoundSystem->GetTypeVolume(rovovoz::kSoundTypeSound), 0.5f);
  EXPECT_FLOAT_EQ(gSoundSystem->GetTypeVolume(rovovoz::kSoundTypeMusic), 0.75f);
  EXPECT_FLOAT_EQ(gSoundSystem->GetTypeVolume(rovovoz::kSoundTypeEffect), 0.25f);
  EXPECT_FLOAT_EQ(gSoundSystem->GetTypeVolume(rovovoz::kSoundTypeOther), 1.0f);

  // These three values differ from the ones read and from each other, so a value written from
  // Start or under the wrong key fails.
  gSoundVolume = 0.125f;
  gMusicVolume = 0.375f;
  gEffectVolume = 0.625f;
  mGame.Release();
  const std::pair<const wchar_t*, const wchar_t*> written[] = {
      {L"SoundVolume", L"0.125000"}, {L"MusikVolume", L"0.375000"}, {L"EffectVolume", L"0.625000"}};
  for (const auto& [key, value] : written) {
    std::wstring text;
    Ini::GetString(path, L"Game", key, text, L"");
    EXPECT_EQ(text, value) << key;
  }
}

}  // namespace

/*
 * Tests the start preparation, PrepareProgram, run from a working folder the test chooses, with
 * the per-user root redirected into a temporary folder. Each test writes a config into a temporary
 * install folder, moves the working directory there, calls PrepareProgram, then checks the globals
 * it sets (install path, user data path, save folder) and the files it leaves in the per-user
 * folder. SetUp and TearDown put back the working directory, the user root and the shell globals,
 * and close the debug log, so no test sees another's state. A SingleInstance held by the test
 * stands for a game that is already running.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "AppConfig.h"
#include "AppPaths.h"
#include "Engine/zorlog/Log.h"
#include "GameApp.h"
#include "GameAppEntry.h"
#include "Platform/Paths.h"
#include "ShellTestSupport.h"
#include "SingleInstance.h"

namespace {

using testsupport::TempDir;

// Runs the entry's preparation from a start folder of the test's choice,
// with the per-user root in a temporary folder.
class EntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved because every test changes the working directory, and PrepareProgram can change it
    // too.
    mOldCwd = std::filesystem::current_path();
    Platform::SetUserDataRootForTests(mUserRoot.Path());
  }
  void TearDown() override {
    // The log is closed first, so the next test's PrepareProgram opens its log again under its own
    // temporary root.
    zuzorev::CloseDebugSystem();
    std::filesystem::current_path(mOldCwd);
    Platform::SetUserDataRootForTests({});
    gInstallPath.clear();
    gUserDataPath.clear();
    shelltest::ResetShellGlobals();
  }
  static std::filesystem::path Canonical(const std::wstring& path) {
    // Both sides of each comparison go through weakly_canonical, so differently spelled paths to
    // the same folder compare equal.
    return std::filesystem::weakly_canonical(Platform::ToPath(path));
  }

  std::filesystem::path mOldCwd;
  TempDir mUserRoot;
};

TEST_F(EntryTest, ConfigInTheStartFolderMakesItTheInstallFolderAndNamesTheSaveFolder) {
  TempDir install;
  install.Write("DataLoc/config.xml", "<Config><SaveDir Value=\"My Saves\"/></Config>");
  std::filesystem::current_path(install.Path());
  PrepareProgram();

  EXPECT_EQ(Canonical(gInstallPath), std::filesystem::weakly_canonical(install.Path()));
  EXPECT_EQ(gAppStarting, 1);
  EXPECT_EQ(gWindowTitleFallback, L"LanternHallTale");
  // The SaveDir value "My Saves" becomes a folder under the maker folder in the per-user root, and
  // PrepareProgram creates it.
  const auto user = mUserRoot.Path() / "Kestov Entertainment" / "My Saves";
  EXPECT_EQ(Canonical(gUserDataPath), std::filesystem::weakly_canonical(user));
  EXPECT_TRUE(std::filesystem::is_directory(user));
  const std::string log = testsupport::ReadFile(user / "log.html");
  EXPECT_NE(log.find("WinMain. Beg."), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(user / "soundlog.html"));
  EXPECT_TRUE(std::filesystem::exists(user / "videolog.html"));
}

TEST_F(EntryTest, WithoutConfigTheProgramsFolderIsTheInstallFolder) {
  TempDir elsewhere;
  std::filesystem::current_path(elsewhere.Path());
  PrepareProgram();

  EXPECT_EQ(Canonical(gInstallPath), std::filesystem::weakly_canonical(Platform::GetExecutableFolder()));
  // With no config found in the start folder, the working directory is moved to the program's own
  // folder.
  EXPECT_EQ(std::filesystem::weakly_canonical(std::filesystem::current_path()),
            std::filesystem::weakly_canonical(Platform::GetExecutableFolder()));
  EXPECT_TRUE(gAppConfig.mSaveDir.empty());
  EXPECT_EQ(Canonical(gUserDataPath), std::filesystem::weakly_canonical(mUserRoot.Path() / "Kestov Entertainment"))
      << "no SaveDir: the maker folder itself";
}

TEST_F(EntryTest, ASecondStartLeavesTheRunningGamesLogsAlone) {
  TempDir install;
  install.Write("DataLoc/config.xml", "<Config/>");
  const auto user = mUserRoot.Path() / "Kestov Entertainment";
  std::filesystem::create_directories(user);
  const std::string running = "the running game's log";
  {
    std::ofstream(user / "log.html") << running;
  }
  // The held lock marks a running game on this folder, so PrepareProgram must neither rewrite
  // log.html nor open the sound log.
  SingleInstance first;
  ASSERT_TRUE(first.Acquire(user));
  std::filesystem::current_path(install.Path());
  PrepareProgram();
  EXPECT_EQ(testsupport::ReadFile(user / "log.html"), running);
  EXPECT_FALSE(std::filesystem::exists(user / "soundlog.html"));
}

// A kill while the settings or the progress were written leaves the write's
// temporary file in the per-user folder; the next start takes it away, and
// nothing else of the folder. A second start leaves them to the running game.
TEST_F(EntryTest, AStartRemovesTheTemporariesOfItsOwnWritesOnly) {
  TempDir install;
  install.Write("DataLoc/config.xml", "<Config/>");
  std::filesystem::current_path(install.Path());
  const auto user = mUserRoot.Path() / "Kestov Entertainment";
  std::filesystem::create_directories(user);
  // The leftovers are a known write's file name plus ".tmp-" and six characters; each of the
  // others differs from that in its base name, suffix length, prefix or an extra extension, and
  // must survive.
  const std::vector<std::string> leftovers = {"game.ini.tmp-Ab12Cd", "progressInfo.tmp-000000"};
  const std::vector<std::string> others = {"game.ini",           "notes.txt.tmp-Ab12Cd", "game.ini.tmp-Ab12C",
                                           "xgame.ini.tmp-Ab12Cd", "game.ini.tmp-Ab12Cd.bak"};
  // The files are rewritten in each pass, so the first start (second pass) still finds every
  // leftover to remove.
  for (bool second : {true, false}) {
    SCOPED_TRACE(second ? "second start" : "first start");
    for (const auto& name : leftovers) std::ofstream(user / name) << "half";
    for (const auto& name : others) std::ofstream(user / name) << "keep";
    {
      SingleInstance running;
      if (second) { ASSERT_TRUE(running.Acquire(user)); }
      PrepareProgram();
      // Closed inside the block, before the lock is released, so the next pass opens a fresh log.
      zuzorev::CloseDebugSystem();
    }
    for (const auto& name : leftovers) EXPECT_EQ(std::filesystem::exists(user / name), second) << name;
    for (const auto& name : others) EXPECT_EQ(testsupport::ReadFile(user / name), "keep") << name;
  }
}

// A configuration that cannot be read stops the start, and the log that
// opens afterwards names the file and, for a file that does not parse, why.
TEST_F(EntryTest, ABrokenConfigIsNamedInTheLogWithItsReason) {
  const struct {
    const char* name;
    const char* config;
    bool ok;
    // For the invalid cases, the line naming the config must appear whatever the reason line says.
    const char* reasonLine;  // the start of the line that says why (null: none)
  } cases[] = {
      {"valid", "<Config/>", true, nullptr},
      {"not XML", "<Config><SaveDir", false, "XML file DataLoc\\config.xml not parsed: "},
      {"empty", "", false, nullptr},
      {"another root", "<Settings/>", false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir install;
    install.Write("DataLoc/config.xml", c.config);
    std::filesystem::current_path(install.Path());
    EXPECT_EQ(PrepareProgram(), c.ok);
    zuzorev::CloseDebugSystem();
    const std::string log = testsupport::ReadFile(mUserRoot.Path() / "Kestov Entertainment" / "log.html");
    const size_t named = log.find("Config file DataLoc\\config.xml not read: the game cannot start.");
    EXPECT_EQ(named != std::string::npos, !c.ok) << log;
    if (c.reasonLine) {
      const size_t reason = log.find(c.reasonLine);
      EXPECT_NE(reason, std::string::npos) << log;
      EXPECT_LT(reason, named) << "the reason comes first";
      // Lines reported before the log file existed are kept and written first, so both come before
      // the log's opening line.
      EXPECT_LT(named, log.find("WinMain. Beg.")) << "lines kept before the log opened come first";
    }
  }
}

}  // namespace

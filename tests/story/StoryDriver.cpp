/*
 * Runs the real game app once per Play over a replay file and takes a snapshot of the story after
 * every turn. The frame pacer's sleep is replaced by a gate, which the turn hook opens only after
 * it has recorded the STurn, fed the whole-play checks and called gExtraProbe; so every turn's
 * probe runs before the next frame begins. After the run, Play tears the app down and resets the
 * shell globals and the app config, so that a later Play on the same driver starts fresh over the
 * same user folder. The free helpers read and filter the user folder's HTML logs, write and read
 * player profiles, and follow the hall's lessons.
 */
#include "StoryDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "AppConfig.h"
#include "AppPaths.h"
#include "Engine/zorfile/FileSystem.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/zorlog/Log.h"
#include "Engine/zorsound/Log.h"
#include "Engine/zorvideo/Log.h"
#include "Engine/zuzorev/Timer.h"
#include "Engine/zuzorev/WindowSystem.h"
#include "FramePacer.h"
#include "Game.h"
#include "GameApp.h"
#include "GameState.h"
#include "Ini.h"
#include "InputReplay.h"
#include "Platform/Strings.h"
#include "Engine/rovovoz/GUILabel.h"
#include "Interface/DialogPlayer.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Levels/BaseLevel.h"
#include "Levels/Scenes/Level_1.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Platform/Paths.h"
#include "support/TestSupport.h"
#include "PlayerFile.h"
#include "PlayerFileName.h"
#include "PlayerRecord.h"
#include "SaveInfo/EpisodTasks.h"
#include "Regions/BaseRegion.h"
#include "StoryRoads.h"

namespace storytest {
namespace {

// The display mode of a play: by default a window of the virtual screen's
// own size, so the replay's window points are the virtual screen's points.
// The rest of game.ini (the remembered player) stays as the last play left
// it.
void UseDisplay(const std::wstring& path, int width, int height, bool fullScreen) {
  // Only these four keys of the Video section are written, and Wide is always set to 0.
  Ini::SetInt(path, L"Video", L"FullScreen", fullScreen ? 1 : 0);
  Ini::SetInt(path, L"Video", L"Width", width);
  Ini::SetInt(path, L"Video", L"Height", height);
  Ini::SetInt(path, L"Video", L"Wide", 0);
}

// With no gLogic, only the game state is filled in.
STurn LookAtTurn() {
  STurn turn;
  turn.state = gGameState;
  if (!gLogic) return turn;
  // The step name is left empty when GetStep finds no step for the current step index.
  if (const SLogicStep* step = gLogic->GetStep(gLogic->GetTempStep())) turn.step = step->NameStep;
  turn.rolik = gLogic->GetTempRolik() != nullptr;
  if (CBaseEpisod* episod = gLogic->GetEpisod()) {
    if (CBaseBack* scene = episod->GetCurrentScene()) {
      turn.scene = scene->GetBackName();
      // Only a CBaseLevel scene can report an open close-up; other kinds of scene leave region
      // empty.
      if (auto* level = dynamic_cast<CBaseLevel*>(scene))
        if (CBaseRegion* region = level->GetOpenRegion()) turn.region = region->GetBackName();
    }
  }
  if (gGamePanel) turn.cursorItem = gGamePanel->GetCursorName();
  // Only tasks whose mValue equals 3 count, from both the object lists and the complex lists, each
  // named "list_task".
  for (const auto& [list, tasks] : gCurrentPlayer.mEpisodInfo.mBackObjects)
    for (const SObjectTaskInfo& task : tasks)
      if (task.mValue == 3) turn.found.push_back(list + L"_" + task.mName);
  for (const auto& [list, tasks] : gCurrentPlayer.mEpisodInfo.mBackComplex)
    for (const SComplexTaskInfo& task : tasks)
      if (task.mValue == 3) turn.found.push_back(list + L"_" + task.mName);
  for (const SPlayerItem& item : gCurrentPlayer.mItems) turn.items.push_back(item.mName);
  // The subtitle is read only while the panel is in dialog mode.
  if (gGamePanel && gGamePanel->GetPanelMode() == CGamePanel::kModeDialog)
    if (const CDialogPlayer* dialog = gGamePanel->GetDialogPlayer()) turn.dialog = dialog->GetCurrentText();
  if (gGamePanel)
    for (const SHogListRow& row : gGamePanel->GetHogRows())
      if (row.Label) turn.hogRows.push_back(row.Label->GetText());
  // Shelf pieces with no pending mark and a nonzero mValue count as found. Their text is looked up
  // under the name HogPieceObjectName gives, and a piece with no text entry is skipped.
  SComplexTaskInfo* shelf = nullptr;
  if (gCurrentPlayer.mEpisodInfo.FindComplexTask(L"hog", L"Shelf", shelf) && shelf)
    for (const SComplexPiece& piece : shelf->mPieces) {
      // Found: taken off the list after it had a place on it.
      if (piece.mPending != 0 || piece.mValue == 0) continue;
      const auto text = gLogic->m_HogPredmetTexts.find(HogPieceObjectName(L"Shelf", static_cast<int>(piece.mId)));
      if (text != gLogic->m_HogPredmetTexts.end()) turn.hogFound.push_back(text->second);
    }
  return turn;
}
}  // namespace

// The SDL video driver a play on `device` needs; the previous one comes
// back when the play ends.
class VideoDriverFor {
 public:
  // Only a GL device changes the variable: to "x11" when DISPLAY is set and non-empty, otherwise
  // to "offscreen". The headless device leaves it as it is.
  explicit VideoDriverFor(zuzorev::EDeviceKind device) {
    if (const char* was = std::getenv("SDL_VIDEODRIVER")) mWas = was;
    const char* display = std::getenv("DISPLAY");
    const bool x11 = display && *display;
    if (device == zuzorev::EDeviceKind::GL) ::setenv("SDL_VIDEODRIVER", x11 ? "x11" : "offscreen", 1);
  }
  // A variable that was unset and one that was set to an empty string are both restored as unset.
  ~VideoDriverFor() {
    if (mWas.empty())
      ::unsetenv("SDL_VIDEODRIVER");
    else
      ::setenv("SDL_VIDEODRIVER", mWas.c_str(), 1);
  }

 private:
  std::string mWas;
};

StoryDriver::StoryDriver(zuzorev::EDeviceKind device) : mDevice(device), mInstall(testsupport::GameDir()) {}
StoryDriver::~StoryDriver() = default;

// mTurns is cleared first, so Turns() always holds the last play only. Whole-play checks exist
// only when the replay matches a story road.
bool StoryDriver::Play(const std::filesystem::path& replay, std::string& reason) {
  mTurns.clear();
  const SStoryRoad* road = FindStoryRoad(replay);
  mWholePlay = road ? std::make_unique<CWholePlay>(*road, replay) : nullptr;
  zuzorev::SetDeviceKind(mDevice);
  VideoDriverFor videoDriver(mDevice);
  // The display keys must be in the user's ini before Init reads game.ini.
  UseDisplay(mSample.User().IniPath(), mWidth, mHeight, mFullScreen);
  zuzorev::InitDebugSystem(gUserDataPath, L"log.html");
  zorsound::InitDebugSystemSound(L"soundlog.html");
  zorvideo::InitDebugSystemVideo(L"videolog.html");
  ::setenv(InputReplay::kReplayVariable, replay.string().c_str(), 1);
  gAppStarting = 1;
  gInstallPath = Platform::FromPath(mInstall);
  // The replay runs on its own fixed frame time: the pacer hands out the
  // next frame as soon as the turn before has ended, instead of a display
  // period later.
  CTickGate gate;
  // Every frame now waits until the turn hook releases the gate, so the replay never outruns the
  // probes.
  gFramePacer.SetSleepForTests([&gate](int64_t) { gate.Wait(); });
  gGameApp = new GameApp();
  bool started = false;
  // Each startup step runs only if the one before succeeded. A failure records the reason and
  // skips Run, but the cleanup below still runs.
  if (!gGameApp->Init(L"game.ini")) {
    reason = "the application did not start";
  } else if (!InputReplay::AttachFromEnvironment(gGameApp->GetCore()->GetWindow()->GetEvents())) {
    reason = "the replay " + replay.string() + " was not attached";
  } else if (!gGameApp->InitGame()) {
    reason = "the game did not load";
  } else {
    gAppStarting = 0;
    started = true;
    // The gate is released last, so the next frame cannot begin while the snapshot, the checks or
    // the probe are still running.
    GameApp::SetTurnHookForTests([this, &gate] {
      mTurns.push_back(LookAtTurn());
      if (mWholePlay) mWholePlay->Look(mTurns);
      if (gExtraProbe) gExtraProbe();
      gate.Release();
    });
    GameApp::SetFrameHookForTests([this](zuzorev::CRenderSystem& render) {
      if (gFrameProbe) gFrameProbe(render, mTurns.size());
    });
    gGameApp->Run();
    // Both hooks capture this driver and the local gate, so they are cleared before Play returns.
    GameApp::SetTurnHookForTests(nullptr);
    GameApp::SetFrameHookForTests(nullptr);
    if (mWholePlay) mWholePlay->ExpectHeld(mTurns);
  }
  ::unsetenv(InputReplay::kReplayVariable);
  gate.Open();  // the game stops its pacer on the way out
  gGameApp->ReleaseGame();
  delete gGameApp;
  gGameApp = nullptr;
  gFramePacer.Stop();
  gFramePacer.SetSleepForTests(nullptr);
  zuzorev::CTimer::UseManualClock(false);
  zuzorev::CloseDebugSystem();
  zuzorev::SetDeviceKind(zuzorev::EDeviceKind::Headless);
  // The next play starts from the program's start values again, on the
  // same sample game and user folder.
  shelltest::ResetShellGlobals();
  // The app config is reloaded from the sample game through a local file system; the previous one
  // is put back before the local one is destroyed.
  mSample.User().Use();
  gInstallPath = Platform::FromPath(testsupport::GameDir());
  zorfile::CFileSystem fileSystem;
  fileSystem.SetInstallFolder(testsupport::GameDir());
  zorfile::CFileSystem* previous = zorfile::GetFileSystem();
  zorfile::SetFileSystem(&fileSystem);
  gAppConfig.LoadFromXml(L"DataLoc\\config.xml");
  zorfile::SetFileSystem(previous);
  // The result is true whenever the game started, even if whole-play checks failed; those failures
  // are reported through ExpectHeld.
  return started;
}

// A log that is missing reads as an empty string.
std::string StoryDriver::ReadLog(const std::string& name) const {
  std::ifstream in(mSample.User().Path() / name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each match is the text from just after the div's opening tag up to the next closing tag, or to
// the end of the log if there is none; for example, <div class="error">x</div> gives "x". The text
// is not unescaped. The search resumes after the opening tag, so every div is visited once.
std::vector<std::string> LogLinesOf(const std::string& log, const std::string& level) {
  std::vector<std::string> lines;
  const std::string open = "<div class=\"" + level + "\">";
  for (size_t at = log.find(open); at != std::string::npos; at = log.find(open, at)) {
    at += open.size();
    const size_t end = log.find("</div>", at);
    lines.push_back(log.substr(at, end == std::string::npos ? std::string::npos : end - at));
  }
  return lines;
}

// Any error line containing "Update game." is dropped, and each remaining line is prefixed with
// its log's name.
std::vector<std::string> ErrorLines(const StoryDriver& driver) {
  std::vector<std::string> errors;
  for (const char* log : {"log.html", "soundlog.html", "videolog.html"})
    for (const std::string& line : LogLinesOf(driver.ReadLog(log), "error"))
      if (line.find("Update game.") == std::string::npos) errors.push_back(std::string(log) + ": " + line);
  return errors;
}

// Warning lines containing "o audio device" are dropped.
std::vector<std::string> WarningLines(const StoryDriver& driver) {
  std::vector<std::string> warnings;
  for (const char* log : {"log.html", "soundlog.html", "videolog.html"})
    for (const std::string& line : LogLinesOf(driver.ReadLog(log), "warning"))
      if (line.find("o audio device") == std::string::npos) warnings.push_back(std::string(log) + ": " + line);
  return warnings;
}

// A suffix longer than the text never matches; for example, "Data\Level\Back_1.xml" ends with
// "back_1.xml".
bool EndsWith(const std::wstring& text, const std::wstring& end) {
  return text.size() >= end.size() && Platform::EqualsNoCase(text.substr(text.size() - end.size()), end);
}

std::filesystem::path ProfilePath(const StoryDriver& driver, const std::wstring& name) {
  return driver.User().Path() / "Users" / Platform::ToPath(PlayerFileName(name));
}

// On a failed read this adds a non-fatal failure and still returns the record, so the calling test
// continues with whatever was read.
PlayerRecord ReadProfile(const StoryDriver& driver, const std::wstring& name) {
  PlayerRecord record;
  EXPECT_EQ(ReadProfileFile(ProfilePath(driver, name), record), EPlayerFileRead::Read)
      << "the profile of " << Platform::WideToUtf8(name) << " reads back";
  return record;
}

// An error creating the Users folder is ignored here and shows up as a failed write. The ini names
// the player only after the profile has been written.
bool SeedFinishedPlayer(const StoryDriver& driver, const std::wstring& name, uint32_t winState, bool expert) {
  PlayerRecord player;
  player.mName = name;
  // As the difficulty box sets them.
  player.mDifficulty = expert ? 2 : 1;
  player.mTutorialHints = expert ? 0 : 1;
  player.mGameFinished = 1;
  player.mWinState = winState;
  std::error_code error;
  std::filesystem::create_directories(driver.User().Path() / "Users", error);
  if (!WriteProfileFile(ProfilePath(driver, player.mName), player)) return false;
  Ini::SetString(driver.User().IniPath(), L"Game", L"PlayerName", player.mName);
  return true;
}

void ExpectNoErrorLogged(const StoryDriver& driver, const std::string& what) {
  const std::string text = JoinLines(ErrorLines(driver));
  EXPECT_TRUE(text.empty()) << what << " logged errors:" << text;
}

void ExpectNothingWrongLogged(const StoryDriver& driver, const std::string& what) {
  ExpectNoErrorLogged(driver, what);
  const std::string text = JoinLines(WarningLines(driver));
  EXPECT_TRUE(text.empty()) << what << " logged warnings:" << text;
}

// Gives "" when the current scene is not a CLevel_1 or no lesson is waiting. "shown" requires the
// hint menu to be showing that same lesson.
std::string HallLessonNow() {
  auto* hall = Current<CLevel_1>();
  if (!hall || hall->GetWaitingLesson().empty()) return "";
  const std::wstring lesson = hall->GetWaitingLesson();
  const bool shown = gHintMenu && gHintMenu->IsShown() && gHintMenu->GetCurrentName() == lesson;
  return Platform::WideToUtf8(lesson) + (shown ? " shown" : " waiting unseen");
}

// Only lines whose first word is "o" or "g" count, and their second word is taken; for example, "o
// P_fitil" gives "P_fitil". A file that cannot be opened gives an empty list.
std::vector<std::string> ModelMeshNames(const std::string& modelFile) {
  std::ifstream file(testsupport::GameDir() / "Data" / "Models" / modelFile);
  std::vector<std::string> names;
  for (std::string line; std::getline(file, line);) {
    std::istringstream in(line);
    std::string kind, name;
    if (in >> kind >> name && (kind == "o" || kind == "g")) names.push_back(name);
  }
  return names;
}

// While a lesson shows, its box is stored under the name with the six characters of " shown" cut
// off. The trail grows only on a change: after "", then "HintPosilka shown", then "", it reads
// "HintPosilka shown, closed".
void SLessonTrail::Look() {
  const std::string now = HallLessonNow();
  if (gHintMenu && gHintMenu->IsShown() && now.size() > 6 && now.substr(now.size() - 6) == " shown") {
    SScreenBox box;
    gHintMenu->GetBoxRect(box.left, box.top, box.right, box.bottom);
    boxes[now.substr(0, now.size() - 6)] = box;
  }
  if (now == last) return;
  trail += (trail.empty() ? "" : ", ") + (now.empty() ? std::string("closed") : now);
  last = now;
}

}  // namespace storytest

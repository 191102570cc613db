// The sample story replayed by the real game (tests/fixtures/story/
// story.replay, from the first click to the main menu), as fast as the
// machine goes: the frame pacer hands out the next frame as soon as a turn
// ends (a gate, not a spinning thread, so the pacer costs no CPU of its own).
//   1. on the headless device: frames per second of the whole play;
//   2. on the GL device at 1024 x 768 (SDL's offscreen driver, Mesa's
//      llvmpipe without a GPU): CPU time per frame in each scene of the
//      story, the heaviest first: of the whole process (llvmpipe's threads
//      included) and of the main thread alone;
//   3. on the GL device, the main menu at rest: the logo clicked away, the
//      mouse left in a corner, then CPU per frame while nothing is touched,
//      and how many of those frames were drawn (a frame equal to the one on
//      the screen is not drawn again).
// Figures only; nothing here fails on time. LP_NUM_THREADS sets llvmpipe's
// threads (0, what the GL device makes it when it is not set: it
// rasterises on the main thread).
//
//   bench_StoryReplayBench [headless|gl|menu]     (all without an argument)
//   bench_StoryReplayBench start                 (CPU from start to the main
//                                                  menu, the logo clicked away)
//   bench_StoryReplayBench stills                (the main menu at rest, command
//                                                  by command: how often each
//                                                  changed, its box, and what the
//                                                  still picture stands for;
//                                                  LHT_DROP=a-b,c: the frame's
//                                                  cost without those commands)
//   bench_StoryReplayBench draws [place] [turn] [each | upto N,N,...]
//       a frame of a place (the hall's 150th by default) and the one before
//       it shown by turns, with the light rays in one pass and pass by pass;
//       with "each", what each draw of the frame costs (noisy where the
//       machine is shared: a draw's cost is the difference of two figures);
//       with "upto 11,14,42", what the two frames cost cut after their
//       first 11, 14 and 42 commands, and whole
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "AppConfig.h"
#include "AppPaths.h"
#include "BenchTiming.h"
#include "FrameDrawCosts.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/zorfile/FileSystem.h"
#include "Engine/zuzorev/Device.h"
#include "Engine/zuzorev/DeviceSkipUnchanged.h"
#include "Engine/zuzorev/EventScriptFile.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Engine/zuzorev/Timer.h"
#include "Engine/zuzorev/WindowSystem.h"
#include "FramePacer.h"
#include "GameApp.h"
#include "GameGlobals.h"
#include "GameState.h"
#include "Ini.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Platform/Paths.h"
#include "Platform/Strings.h"

namespace {

const std::filesystem::path kGame = LHT_GAME_DIR;
const std::filesystem::path kReplay = kGame.parent_path() / "tests" / "fixtures" / "story" / "story.replay";

// The main menu at rest: the logo's two slides clicked away (as the story
// replay does), the mouse parked in a corner away from every button, then
// nothing until the quit. Frames from kRestFrom on are the rest measured.
constexpr int kRestFrom = 200;
constexpr int kRestTo = 480;
const char* const kMenuAtRest =
    "lht-input 1\n"
    "frame-time 0.05\n"
    "seed 7\n"
    "4 move 520 390\n5 down 0 520 390\n6 up 0 520 390\n"
    "16 move 530 400\n17 down 0 530 400\n18 up 0 530 400\n"
    "30 move 2 2\n"
    "500 quit\n";

// Where the story is in a turn: the scene, the cut-scene or the menus.
std::string Place() {
  if (gGameState != kStateInGame || !gLogic) return "menus";
  if (CBaseEpisod* episod = gLogic->GetEpisod())
    if (CBaseBack* scene = episod->GetCurrentScene()) return Platform::WideToUtf8(scene->GetBackName());
  if (gLogic->GetTempRolik()) return "cut-scene";
  return "story";
}

struct SPlace {
  int frames = 0;
  double cpu = 0, mainCpu = 0;
};

struct SPlay {
  bool ok = false;
  int frames = 0;
  double wall = 0, cpu = 0;
  std::map<std::string, SPlace> places;
  SPlace rest;  // frames kRestFrom .. kRestTo
  long long addedRuns = 0;  // runs of added draws drawn in one pass
  // From the start (before the game is made) to the first turn of the main
  // menu: process CPU, wall time and turns; the CPU of Init and InitGame.
  double menuCpu = -1, menuWall = 0, initCpu = 0;
  int menuTurns = 0;
  long long restShown = 0, restSkipped = 0;
};

// Called after each turn with the place and how many turns it has had.
using FTurn = std::function<void(const std::string& place, int placeTurns, zuzorev::CSkipUnchangedDevice* skip)>;

// Plays a replay's text on a fresh player.
SPlay Play(zuzorev::EDeviceKind device, const std::filesystem::path& user, const std::string& replay,
           const FTurn& onTurn = nullptr) {
  SPlay play;
  ResetGameGlobals();
  zuzorev::SetDeviceKind(device);
  Platform::SetUserDataRootForTests(user);
  std::filesystem::create_directories(user / "story");
  gUserDataPath = Platform::FromPath(user / "story");
  gIniFileName = L"game.ini";
  gInstallPath = Platform::FromPath(kGame);
  {
    zorfile::CFileSystem fileSystem;
    fileSystem.SetInstallFolder(kGame);
    zorfile::CFileSystem* previous = zorfile::GetFileSystem();
    zorfile::SetFileSystem(&fileSystem);
    gAppConfig.LoadFromXml(L"DataLoc\\config.xml");
    zorfile::SetFileSystem(previous);
  }
  // A fresh player each play, in a window of the virtual screen's size.
  std::filesystem::remove_all(user / "story" / "Users");
  std::filesystem::remove(user / "story" / "game.ini");
  const std::wstring ini = Platform::FromPath(user / "story" / "game.ini");
  Ini::SetInt(ini, L"Video", L"FullScreen", 0);
  Ini::SetInt(ini, L"Video", L"Width", 1024);
  Ini::SetInt(ini, L"Video", L"Height", 768);

  std::wstring error;
  auto script = zuzorev::ParseEventScript(replay, error);
  if (!script) {
    std::fprintf(stderr, "replay: %s\n", Platform::WideToUtf8(error).c_str());
    return play;
  }
  CTickGate gate;
  gFramePacer.SetSleepForTests([&gate](int64_t) { gate.Wait(); });
  gAppStarting = 1;
  const double startCpu = bench::ProcessCpuSeconds(), startWall = bench::WallSeconds();
  gGameApp = new GameApp();
  if (gGameApp->Init(L"game.ini")) {
    gGameApp->GetCore()->GetWindow()->GetEvents().SetScript(std::move(script));
    if (gGameApp->InitGame()) {
      gAppStarting = 0;
      auto* skip = dynamic_cast<zuzorev::CSkipUnchangedDevice*>(gGameApp->GetCore()->GetRender()->GetDevice());
      double lastCpu = bench::ProcessCpuSeconds(), lastMain = bench::ThreadCpuSeconds();
      play.initCpu = lastCpu - startCpu;
      const double wall0 = bench::WallSeconds(), cpu0 = lastCpu;
      long long shown0 = 0, skipped0 = 0;
      GameApp::SetTurnHookForTests([&] {
        const double cpu = bench::ProcessCpuSeconds(), main = bench::ThreadCpuSeconds();
        if (play.menuCpu < 0 && gGameState == kStateMainMenu) {
          play.menuCpu = cpu - startCpu;
          play.menuWall = bench::WallSeconds() - startWall;
          play.menuTurns = play.frames + 1;
        }
        const std::string name = Place();
        SPlace& place = play.places[name];
        ++place.frames;
        place.cpu += cpu - lastCpu;
        place.mainCpu += main - lastMain;
        if (play.frames >= kRestFrom && play.frames < kRestTo) {
          ++play.rest.frames;
          play.rest.cpu += cpu - lastCpu;
          play.rest.mainCpu += main - lastMain;
        }
        lastCpu = cpu;
        lastMain = main;
        ++play.frames;
        if (skip && play.frames == kRestFrom) shown0 = skip->Shown(), skipped0 = skip->Skipped();
        if (skip && play.frames == kRestTo) {
          play.restShown = skip->Shown() - shown0;
          play.restSkipped = skip->Skipped() - skipped0;
        }
        if (onTurn) {
          onTurn(name, place.frames, skip);
          lastCpu = bench::ProcessCpuSeconds();
          lastMain = bench::ThreadCpuSeconds();
        }
        gate.Release();
      });
      gGameApp->Run();
      GameApp::SetTurnHookForTests(nullptr);
      if (skip) play.addedRuns = skip->AddedRuns();
      play.wall = bench::WallSeconds() - wall0;
      play.cpu = bench::ProcessCpuSeconds() - cpu0;
      play.ok = gGameState == kStateExit;
    }
    gGameApp->ReleaseGame();
  }
  gate.Open();  // the game stops its pacer on the way out
  delete gGameApp;
  gGameApp = nullptr;
  gFramePacer.Stop();
  gFramePacer.SetSleepForTests(nullptr);
  zuzorev::CTimer::UseManualClock(false);
  ResetGameGlobals();
  return play;
}

double PerFrame(double seconds, int frames) { return seconds * 1000.0 / std::max(frames, 1); }

}  // namespace

int main(int argc, char** argv) {
  const std::string only = argc > 1 ? argv[1] : "";
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // A user folder of this process's own: a bench run alongside another
  // would otherwise clear the other's folder under it.
  const std::filesystem::path user =
      std::filesystem::temp_directory_path() / ("lht_story_bench_" + std::to_string(getpid()));
  std::string story;
  {
    std::ifstream in(kReplay, std::ios::binary);
    story.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (story.empty()) {
    std::fprintf(stderr, "replay %s cannot be read\n", kReplay.c_str());
    return 1;
  }
  // The GL device picks llvmpipe's threads unless they are given: the
  // figure printed is the one in effect after the play.
  auto threads = [] {
    const char* t = std::getenv("LP_NUM_THREADS");
    return t ? t : "unset";
  };
  int result = 0;
  if (only.empty() || only == "headless") {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const SPlay play = Play(zuzorev::EDeviceKind::Headless, user, story);
    if (!play.ok) result = 1;
    std::printf("headless: %d frames in %.2f s wall (%.2f s CPU): %.0f frames per second%s\n", play.frames,
                play.wall, play.cpu, play.frames / std::max(play.wall, 1e-9),
                play.ok ? "" : " (the replay did not reach its end)");
  }
  if (only.empty() || only == "gl") {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const SPlay play = Play(zuzorev::EDeviceKind::GL, user, story);
    if (!play.ok) result = 1;
    std::vector<std::pair<std::string, SPlace>> places(play.places.begin(), play.places.end());
    std::sort(places.begin(), places.end(), [](const auto& a, const auto& b) {
      return a.second.cpu / std::max(a.second.frames, 1) > b.second.cpu / std::max(b.second.frames, 1);
    });
    std::printf("GL 1024x768 (LP_NUM_THREADS %s): %d frames in %.2f s wall%s (%lld runs of added draws in one "
                "pass); CPU per frame by place, heaviest first:\n",
                threads(), play.frames, play.wall, play.ok ? "" : " (the replay did not reach its end)",
                play.addedRuns);
    std::printf("  %-28s %6s  %12s  %12s\n", "", "frames", "process ms", "main ms");
    for (const auto& [name, place] : places)
      std::printf("  %-28s %6d  %12.3f  %12.3f\n", name.c_str(), place.frames, PerFrame(place.cpu, place.frames),
                  PerFrame(place.mainCpu, place.frames));
  }
  if (only.empty() || only == "menu") {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const SPlay play = Play(zuzorev::EDeviceKind::GL, user, kMenuAtRest);
    if (!play.ok) result = 1;
    std::printf("GL 1024x768 (LP_NUM_THREADS %s): the main menu at rest, frames %d-%d%s: %.3f ms process CPU, "
                "%.3f ms main thread per frame; %lld frames drawn, %lld left as they were\n",
                threads(), kRestFrom, kRestTo, play.ok ? "" : " (the replay did not reach its end)",
                PerFrame(play.rest.cpu, play.rest.frames), PerFrame(play.rest.mainCpu, play.rest.frames),
                play.restShown, play.restSkipped);
  }
  if (only == "start") {
    // The main menu as a player reaches it: the logo's two slides clicked
    // away as soon as they show (frames 5 and 17 of kMenuAtRest), so what is
    // left is the cost of starting, not of watching the slides. Run it as
    // the first play of a process: fonts and shaders are made once a run.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const SPlay play = Play(zuzorev::EDeviceKind::GL, user, kMenuAtRest);
    if (!play.ok || play.menuCpu < 0) result = 1;
    std::printf("GL 1024x768 (LP_NUM_THREADS %s): start to the main menu, the logo's slides clicked away: %.3f s "
                "process CPU (%.3f s of it making the window, the device and the loading screen), %.3f s wall, "
                "%d turns%s\n",
                threads(), play.menuCpu, play.initCpu, play.menuWall, play.menuTurns,
                play.ok ? "" : " (the replay did not reach its end)");
  }
  if (only == "stills") {
    // The main menu at rest, command by command: in how many of the rest's
    // frames each command differed from the frame before, and its box;
    // with LHT_DROP=a-b,c,... what the frame costs drawn whole and without
    // those commands.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::vector<zuzorev::SFrame> frames;
    Play(zuzorev::EDeviceKind::GL, user, kMenuAtRest, [&](const std::string&, int, zuzorev::CSkipUnchangedDevice* skip) {
      if (!skip) return;
      frames.push_back(skip->ShownFrame());
      if (frames.size() != static_cast<size_t>(kRestTo) + 1) return;
      const zuzorev::SFrame& last = frames.back();
      std::printf("the main menu at rest, frames %d-%d: %zu commands; pictures kept %lld, frames drawn from one %lld; "
                  "the picture stands for",
                  kRestFrom, kRestTo, last.commands.size(), skip->Layer().Keeps(), skip->Layer().Uses());
      for (size_t i : skip->Layer().KeptAt()) std::printf(" %zu", i);
      std::printf("\n");
      zuzorev::SViewport vp{0, 0, last.width, last.height};
      for (size_t i = 0; i < last.commands.size(); ++i) {
        int changed = 0;
        for (int f = kRestFrom + 1; f <= kRestTo; ++f)
          if (!bench::SameDraw(frames[f], frames[f - 1], i)) ++changed;
        const zuzorev::SFrameCommand& c = last.commands[i];
        if (c.clear) {
          vp = c.viewport;
          std::printf("  %3zu clear changed %d\n", i, changed);
          continue;
        }
        int box[4];
        bench::DrawBox(last, c, vp, box);
        std::printf("  %3zu changed %3d tex %u/%u box %d,%d-%d,%d px %d blend %s depth %d alpha %.2f verts %d\n", i,
                    changed, c.state.texture0, c.state.texture1, box[0], box[1], box[2], box[3],
                    std::max(0, box[2] - box[0]) * std::max(0, box[3] - box[1]), bench::BlendName(c.state.blend),
                    c.state.depthTest ? 1 : 0, c.state.colorMul[3], c.vertexCount);
      }
      const char* drop = std::getenv("LHT_DROP");
      if (!drop) return;
      std::vector<bool> out(last.commands.size(), false);
      for (const char* p = drop; *p;) {
        char* end = nullptr;
        const unsigned long a = std::strtoul(p, &end, 10);
        unsigned long b = a;
        if (*end == '-') b = std::strtoul(end + 1, &end, 10);
        for (unsigned long k = a; k <= b && k < out.size(); ++k) out[k] = true;
        p = *end ? end + 1 : end;
      }
      for (int r = 0; r < 5; ++r)
        for (bool some : {false, true}) {
          const double ms = bench::Measure(120, [&] {
                              for (size_t i = 0; i < last.commands.size(); ++i)
                                if (!some || !out[i]) last.Send(i, skip->Drawing());
                              skip->Drawing().Present();
                            }).cpuMs;
          std::printf("  %s: %.3f ms process CPU a frame\n", some ? "without" : "whole  ", ms);
        }
      skip->RedrawNext();
    });
  }
  if (only == "draws") {
    // A frame of the hall some turns after it came, draw by draw.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::string place = argc > 2 ? argv[2] : "Data\\Level\\Back_1.xml";
    const int at = argc > 3 ? std::max(1, std::atoi(argv[3])) : 150;
    bool done = false;
    zuzorev::SFrame before;
    Play(zuzorev::EDeviceKind::GL, user, story, [&](const std::string& name, int turns, zuzorev::CSkipUnchangedDevice* skip) {
      if (done || !skip || name != place) return;
      if (turns == at - 1) before = skip->ShownFrame();
      if (turns != at) return;
      done = true;
      std::printf("GL 1024x768 (LP_NUM_THREADS %s): %s, turn %d there, what each draw costs:\n", threads(),
                  place.c_str(), at);
      const zuzorev::SFrame frame = skip->ShownFrame();
      bench::PrintAddedRunCosts(before, frame, *skip, 60, 5);
      if (argc > 4 && std::string(argv[4]) == "each") bench::PrintDrawCosts(frame, before, skip->Drawing(), 40);
      if (argc > 5 && std::string(argv[4]) == "upto") {
        std::vector<size_t> cuts;
        for (const char* p = argv[5]; *p;) {
          char* end = nullptr;
          cuts.push_back(std::strtoul(p, &end, 10));
          p = *end ? end + 1 : end;
        }
        bench::PrintCostsUpTo(before, frame, *skip, cuts, 40, 5);
      }
      skip->RedrawNext();
    });
    if (!done) std::fprintf(stderr, "%s never had %d turns\n", place.c_str(), at), result = 1;
  }
  std::filesystem::remove_all(user);
  return result;
}

// What a frame of the log pile's box physics costs: the log scene with all
// forty records (eighteen logs stacked three rows high on a floor between
// walls in the yard, outside the pile; twenty-two obstacles), a 0.05 s
// frame (ten fixed steps) with no cursor, on the headless device. The figure to watch is the CPU time per
// frame; it should stay well within a millisecond.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Engine/rovovoz/GameCore.h"
#include "Engine/zorfile/FileSystem.h"
#include "Engine/zorlog/Log.h"
#include "Engine/zuzorev/Device.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Engine/zuzorev/WindowSystem.h"
#include "Game.h"
#include "Levels/Puzzles/Level_17_MG_05.h"
#include "Logic/LogicFactories.h"

namespace {

namespace fs = std::filesystem;

// Builds a throwaway install in the temp folder (a level XML listing forty objects, plus a render
// model file and a trigger model file made of flat quads), then loads the log scene from it and
// times UpdateLevel on a headless core. MakeInstall must run before Core, which points the file
// system at that folder, and the scene is created only after both. The core is made once per
// process and reused by later runs. A run skips with an error unless the scene casts to
// CLevel_17_MG_05 and all forty records find their trigger.
struct SBox {
  std::string model, trigger;
  float x0, z0, x1, z1;
};

// Writes four corners at height 0 and two triangles using 1-based vertex indices that start at
// base, then moves base past them. For example, base 1 gives faces 1 2 3 and 1 3 4, and base
// becomes 5.
void Quad(std::ostringstream& obj, const std::string& name, const SBox& b, int& base) {
  obj << "o " << name << "\n";
  obj << "v " << b.x0 << " 0 " << b.z0 << "\nv " << b.x1 << " 0 " << b.z0 << "\n";
  obj << "v " << b.x1 << " 0 " << b.z1 << "\nv " << b.x0 << " 0 " << b.z1 << "\n";
  obj << "f " << base << " " << base + 1 << " " << base + 2 << "\nf " << base << " " << base + 2 << " " << base + 3
      << "\n";
  base += 4;
}

fs::path MakeInstall() {
  const fs::path root = fs::temp_directory_path() / "lht-bench-logs";
  fs::remove_all(root);
  fs::create_directories(root / "Data" / "Level");
  fs::create_directories(root / "Data" / "Models");
  std::vector<SBox> boxes;
  const char* sizes[] = {"Small", "Medium", "Big"};
  for (int i = 0; i < 18; ++i) {
    // Rows of six: i / 6 picks the size name, the width and the row depth. For i = 7 this gives
    // width 70, centre x 135 and z −190, so the box spans x 100..170 and z −190..−151 and is named
    // S_Medium_02.
    const float w = 60.0f + 10.0f * static_cast<float>(i / 6);
    const float x = 60.0f + 75.0f * static_cast<float>(i % 6);
    const float z = -230.0f + 40.0f * static_cast<float>(i / 6);
    char n[8];
    std::snprintf(n, sizeof n, "%.2d", i % 6 + 1);
    boxes.push_back({std::string("S_") + sizes[i / 6] + "_" + n, std::string("TS_") + sizes[i / 6] + "_" + n,
                     x - w / 2, z, x + w / 2, z + 39.0f});
  }
  boxes.push_back({"", "T_01", 0, -260, 487, -230});
  boxes.push_back({"", "T_02", -20, -260, 0, 380});
  boxes.push_back({"", "T_03", 487, -260, 507, 380});
  // Nineteen 20 × 20 trigger-only boxes, T_04 to T_22, 24 apart. The last one, n = 22, starts at x
  // −48.
  for (int n = 4; n <= 22; ++n) {
    const float x = -480.0f + 24.0f * static_cast<float>(n - 4);
    char name[8];
    std::snprintf(name, sizeof name, "T_%.2d", n);
    boxes.push_back({"", name, x, -260, x + 20, -240});
  }
  std::ostringstream models, triggers, level;
  level << "<Level FileRender=\"Logs.zorm\" FileTriangle=\"Logs_tr.zorm\"><RenderObject>\n";
  // Each file keeps its own vertex counter, because its faces index only the vertices in that
  // file.
  int mb = 1, tb = 1;
  for (const SBox& b : boxes) {
    level << "<Object";
    // Only the eighteen log boxes get a NameModel and a render quad; every box gets a trigger
    // quad.
    if (!b.model.empty()) {
      level << " NameModel=\"" << b.model << "\"";
      Quad(models, b.model, b, mb);
    }
    level << " TriangleModel=\"" << b.trigger << "\"/>\n";
    Quad(triggers, b.trigger, b, tb);
  }
  level << "</RenderObject></Level>\n";
  std::ofstream(root / "Data" / "Level" / "Back_17_MG5.xml") << level.str();
  std::ofstream(root / "Data" / "Models" / "Logs.zorm") << models.str();
  std::ofstream(root / "Data" / "Models" / "Logs_tr.zorm") << triggers.str();
  return root;
}

rovovoz::CGameCore* Core(const fs::path& install) {
  // Runs once per process. The dummy SDL drivers must be set before the window initialises, and
  // any failed init aborts because no benchmark can run without a device.
  static std::unique_ptr<rovovoz::CGameCore> core = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    zuzorev::InitDebugSystem(L"/dev", L"null");
    zuzorev::SetDeviceKind(zuzorev::EDeviceKind::Headless);
    auto made = std::make_unique<rovovoz::CGameCore>();
    int full = 0;
    if (made->GetWindow()->Init(L"bench", L"bench", 101, 1024, 768, full, nullptr, nullptr) < 0) std::abort();
    zuzorev::SDevInitParams params;
    if (made->GetRender()->Init(made->GetWindow(), params) < 0) std::abort();
    return made;
  }();
  // Runs on every call, so each run reads its own freshly made install and sets gGameCore to this
  // core.
  zorfile::CFileSystem* files = core->GetFileSystem();
  files->SetInstallFolder(install);
  files->InsertPath(L"Data\\Models", zorfile::kKindModels);
  gGameCore = core.get();
  return core.get();
}

void LogPhysicsFrame(benchmark::State& state) {
  const fs::path install = MakeInstall();
  Core(install);
  std::unique_ptr<CBaseLevel> scene(CreateBack(L"Back_17_MG5.xml"));
  auto* logs = dynamic_cast<CLevel_17_MG_05*>(scene.get());
  if (!logs) {
    state.SkipWithError("no log scene");
    return;
  }
  logs->InitBack(L"Data\\Level\\Back_17_MG5.xml");
  logs->SetName(L"Back_17_MG5.xml");
  logs->Load(3);
  logs->OnAction(L"a_back_start", 0);
  int located = 0;
  // A record counts as found when its trigger pointer is not null.
  for (const SLogBox& r : logs->GetRecords()) located += r.trigger != nullptr;
  if (located != 40) state.SkipWithError("not every record was found");
  // Each iteration is one 0.05 s update with no cursor; DoNotOptimize keeps the record data
  // observed.
  for (auto _ : state) {
    logs->UpdateLevel(0.05f, nullptr);
    benchmark::DoNotOptimize(logs->GetRecords().data());
  }
  state.counters["records"] = located;
  state.counters["contacts"] = static_cast<double>(logs->Physics().GetKnownContacts().size());
  // The scene is released before its install folder is deleted.
  scene.reset();
  fs::remove_all(install);
}

BENCHMARK(LogPhysicsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

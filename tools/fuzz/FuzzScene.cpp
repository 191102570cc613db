// Any bytes as a scene's main file, and as the _anim, _form and _path
// companions of the sample game's first scene; both scenes are created and
// loaded for play on the headless device, as the game does at start, and
// started for a visit with every path object moving.
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Levels/BaseBack.h"
#include "Platform/Random.h"
#include "support/BaseBackProbe.h"

namespace {

// A scene started for a visit that moves every path object it read, then
// winds everything up.
class CFuzzBack : public CBaseBack {
 public:
  void MoveAll() {
    // The path objects' names through the tests' door: the scene lists
    // them to nobody else.
    std::vector<std::wstring> names;
    for (const SPathObject& path : SBaseBackProbe::PathObjects(*this)) names.push_back(path.mName);
    for (size_t i = 0; i < names.size(); ++i) StartPathObject(names[i], L"", static_cast<int>(i % 2));
    for (int frame = 0; frame < 3; ++frame) UpdatePathObjects(0.25f);
    FinishPending();
  }
};

void Play(const std::wstring& file) {
  CFuzzBack back;
  if (back.InitBack(file) && back.Load(0)) {
    back.StartBack(1);
    back.MoveAll();
  }
  back.Release(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::SetUp();
  fuzzsupport::SampleCore();
  static const std::wstring sample = [] {
    std::string bytes;
    const std::filesystem::path main = std::filesystem::path(LHT_GAME_DIR) / "Data" / "Level" / "Back_1.xml";
    FILE* f = std::fopen(main.c_str(), "rb");
    if (!f) std::abort();
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
    std::fclose(f);
    return fuzzsupport::WriteInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "scene.xml");
  }();
  Platform::SeedRandom(7);
  for (const char* companion : {"scene_anim.xml", "scene_form.xml", "scene_path.xml"})
    fuzzsupport::WriteInput(data, size, companion);
  Play(sample);
  Play(fuzzsupport::WriteInput(data, size, "main.xml"));
  return 0;
}

#pragma once
// Helpers of the scene-class suites: a scene class with objects put in by
// the test (no scene file), an object that remembers where it was drawn and
// how often it was updated, small data files written into the harness's
// folder, and a panel that records where a hint beam was sent.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/rovovoz/BaseGeometryObject.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "puzzles/PuzzleHarness.h"
#include "support/BaseBackProbe.h"
#include "support/TestSupport.h"

namespace scenestest {

// The harness's frame time.
constexpr float kDt = puzzletest::CPuzzleHarness::kDt;

// Remembers its position at each draw and counts its updates.
class CDrawnObject : public rovovoz::CBaseGeometryObject {
 public:
  explicit CDrawnObject(const zormath::Vec3f& at = {}) { SetPosition3D(at); }
  int32_t Render() override {
    drawnAt.push_back(GetPosition3D());
    return 0;
  }
  int32_t Update(float, rovovoz::CMouseCursor*) override {
    ++updates;
    return 0;
  }
  std::vector<zormath::Vec3f> drawnAt;
  int updates = 0;
};

// A scene class of the game with its objects put in by the test; the
// scene owns them. Records the actions its hook is asked for.
template <class T>
class CBuilt : public T {
 public:
  template <class O>
  O* Add(const std::wstring& name, O* object) {
    SObjectEntry entry;
    entry.mModelName = name;
    entry.mTriggerName = name;
    entry.mObject = object;
    std::vector<SObjectEntry>& entries = SBaseBackProbe::Entries(*this);
    entries.push_back(entry);
    SBaseBackProbe::ModelIndex(*this)[name] = static_cast<int>(entries.size()) - 1;
    return object;
  }
  CDrawnObject* AddAt(const std::wstring& name, float x, float y, float z) {
    return Add(name, new CDrawnObject(zormath::Vec3f(x, y, z)));
  }
  SObjectEntry& Entry(const std::wstring& name) { return this->GetEntry(this->GetObjectIndex(name)); }
  // The scene's own draw of one of its entries.
  void Draw(const std::wstring& name) { this->RenderObject(Entry(name)); }
  int32_t OnAction(const std::wstring& name, int mode) override {
    asked.push_back(name);
    return T::OnAction(name, mode);
  }
  const zormath::Mat4f& World() const { return this->GetViewMatrix(); }
  size_t AlphaFadeCount() const { return SBaseBackProbe::AlphaFades(*this).size(); }
  const std::wstring& CurrentHint() const { return this->GetHintKey(); }
  std::vector<std::wstring> asked;
};

// Runs the scene's per-frame step count times with the harness's frame time.
template <class T>
void Frames(T& scene, int count, float dt = puzzletest::CPuzzleHarness::kDt) {
  for (int i = 0; i < count; ++i) scene.UpdateLevel(dt, nullptr);
}

// A text file in the harness's data folder (path relative to "Data").
inline void WriteData(const std::string& relative, const std::string& text) {
  const std::filesystem::path path = puzzletest::CPuzzleHarness::DataDir() / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// A key-frame export of one node going in a straight line from a to b over
// one second (11 samples).
std::string LineExport(const std::string& node, const zormath::Vec3f& a, const zormath::Vec3f& b);

// Where the hint beam was sent.
class CHintPanel : public CGamePanel {
 public:
  CHintPanel() : CGamePanel(nullptr, nullptr) {}
  void ShowHintAt(float x, float y, float z, rovovoz::CBaseGeometryObject*, int slot) override {
    beams.push_back({zormath::Vec3f(x, y, z), slot});
  }
  struct SBeam {
    zormath::Vec3f at;
    int slot;
  };
  std::vector<SBeam> beams;
};

// The first seed whose first draw from the game's random source is the
// largest value, 32767.
uint32_t SeedDrawingTheLargest();

}  // namespace scenestest

namespace scenestest {

// The sample game's scene rooms (scene files, models, paths, key-frame
// exports, effects and their emitters) copied into the harness's folder,
// the emitters loaded.
void CopySceneRooms();
// The rooms' file stems.
extern const char* const kSceneRooms[11];
// One room's scene files and models copied into the harness's folder.
void CopyRoom(const std::string& name);

template <class T>
bool Is(CBaseLevel* scene) {
  return dynamic_cast<T*>(scene) != nullptr;
}

// A room's scene loaded by the harness (with flags 3, as the chapter loads
// it), checked to be its class with every object its class looks up, then
// attached and started ("a_back_start"). Null, with a failure, when the
// scene does not load.
CBaseLevel* StartRoom(puzzletest::CPuzzleHarness& h, const char* name, bool (*isClass)(CBaseLevel*),
                      const std::vector<const wchar_t*>& objects);
// No line logged at the error level since the capture began.
void ExpectNoError(const testsupport::LogCapture& log);

}  // namespace scenestest

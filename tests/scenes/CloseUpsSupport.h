#pragma once
// The puzzle close-ups through their per-frame step: a close-up made by its
// file name from shapes written into the harness's folder, the story
// actions it fires recorded, and mouse events fed to the engine's input
// before each frame.
#include <memory>
#include <string>
#include <vector>

#include "PlayerRecord.h"
#include "Regions/BaseRegion.h"
#include "support/BaseBackProbe.h"
#include "puzzles/PuzzleHarness.h"

namespace scenestest {

// Records the story actions the close-up fires instead of running them.
template <class T>
class CWatched : public T {
 public:
  int32_t DoAction(const std::wstring& name, int, SLogicAction*, int) override {
    fired.push_back(name);
    return 1;
  }
  // The close-up as if fully opened (its objects drawn at full alpha).
  void SetOpen() { SBaseBackProbe::TransitionValue(*this) = 1.0f; }
  int Fired(const std::wstring& name) const {
    int n = 0;
    for (const std::wstring& f : fired) n += f == name ? 1 : 0;
    return n;
  }
  std::vector<std::wstring> fired;
};

class CCloseUpRig {
 public:
  // Writes the shapes as the close-up's file, makes the close-up, loads it
  // and runs "a_back_start".
  template <class T>
  CWatched<T>* Open(const std::wstring& file, const std::vector<puzzletest::SShape>& shapes) {
    mHarness.Load(file, shapes);
    auto* region = new CWatched<T>();
    mRegion.reset(region);
    Prepare(L"Data\\Level\\" + file, file);
    return region;
  }
  // The same for the sample game's close-up of that file (its file, models
  // and textures copied into the harness's folder).
  template <class T>
  CWatched<T>* OpenSample(const std::wstring& file) {
    CopySampleCloseUp(file);
    auto* region = new CWatched<T>();
    mRegion.reset(region);
    Prepare(L"Data\\Regions\\" + file, file);
    return region;
  }
  CBaseRegion& Region() { return *mRegion; }
  rovovoz::CMouseCursor& Cursor() { return mHarness.Cursor(); }

  // One frame without a button; the pointer stays where it was.
  void Frame(float dt = puzzletest::CPuzzleHarness::kDt);
  void Frames(int count, float dt = puzzletest::CPuzzleHarness::kDt);
  // The pointer moved over the scene point (x, z), then a frame.
  void Hover(float x, float z, float dt = puzzletest::CPuzzleHarness::kDt);
  // A press over the point in one frame and its release in the next, as a
  // player's click comes: two frames.
  void Click(float x, float z, float dt = puzzletest::CPuzzleHarness::kDt);
  // The pointer moved over the point and the left button pressed, then a frame.
  void Press(float x, float z, float dt = puzzletest::CPuzzleHarness::kDt);
  // The left button released where the pointer is, then a frame.
  void Release(float dt = puzzletest::CPuzzleHarness::kDt);

 private:
  void Prepare(const std::wstring& path, const std::wstring& file);
  static void CopySampleCloseUp(const std::wstring& file);
  void Feed(const std::vector<zuzorev::SInputEvent>& events);

  puzzletest::CPuzzleHarness mHarness;
  std::unique_ptr<CBaseRegion> mRegion;
  struct SWindowPoint {
    int x = 0, y = 0;
  } mPressedAt;  // where the button went down
};

// A quad model (and a trigger of the same name) over x0..x1, z0..z1.
inline puzzletest::SShape Model(const std::wstring& name, float x0, float z0, float x1, float z1) {
  return {name, L"", x0, z0, x1, z1};
}
inline puzzletest::SShape Zone(const std::wstring& name, float x0, float z0, float x1, float z1) {
  return {L"", name, x0, z0, x1, z1};
}

// Sets a task of the player's chapter, as the chapter's script would.
inline void SetTask(const wchar_t* group, const wchar_t* name, uint32_t value) {
  gCurrentPlayer.mEpisodInfo.AddObjectTask(group, name, value);
}

}  // namespace scenestest

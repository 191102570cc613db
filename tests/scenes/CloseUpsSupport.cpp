/*
 * Drives one close-up region for the tests, frame by frame. Open or OpenSample first writes or
 * copies the data, then Prepare loads the region and starts it. Each input step works in two
 * stages. First Feed pushes window events, begins a window frame, updates the engine input and
 * then the cursor. Then the step calls the region's UpdateRegionLogic with that cursor. Press
 * stores its window point in mPressedAt so that the following Release lifts the button at the same
 * spot.
 */
#include "scenes/CloseUpsSupport.h"

#include <filesystem>

#include "Engine/rovovoz/GameCore.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Engine/zuzorev/InputSystem.h"
#include "Engine/zuzorev/WindowSystem.h"
#include "Platform/Strings.h"
#include "support/TestSupport.h"

using puzzletest::CPuzzleHarness;

namespace scenestest {

namespace {
// Maps a scene point to a window pixel with the scene origin at (512, 384) and z pointing up. For
// example, scene (100, 40) becomes window (612, 344); the float is truncated toward zero.
int WindowX(float x) { return static_cast<int>(x + 512.0f); }
int WindowY(float z) { return static_cast<int>(384.0f - z); }
}  // namespace

void CCloseUpRig::Prepare(const std::wstring& path, const std::wstring& file) {
  mRegion->InitBack(path);
  mRegion->SetName(file);
  mRegion->Load(3);
  // Runs only after Load, so the start action finds the loaded objects and triggers.
  mRegion->OnAction(L"a_back_start", 0);
}

void CCloseUpRig::CopySampleCloseUp(const std::wstring& file) {
  namespace fs = std::filesystem;
  const fs::path game = testsupport::GameDir() / "Data";
  const fs::path data = CPuzzleHarness::DataDir();
  const auto over = fs::copy_options::overwrite_existing;
  // Takes the part of the name before the first dot, so "Back_8_reg_2.xml" gives "Back_8_reg_2". A
  // name without a dot is used whole.
  const std::string stem = Platform::WideToUtf8(file.substr(0, file.find(L'.')));
  fs::create_directories(data / "Regions");
  fs::copy_file(game / "Regions" / (stem + ".xml"), data / "Regions" / (stem + ".xml"), over);
  for (const std::string& model : {stem + ".zorm", stem + "_tr.zorm", stem + ".mtl"})
    fs::copy_file(game / "Models" / model, data / "Models" / model, over);
  fs::copy_file(game / "Textures" / "digits_strip.png", data / "Textures" / "digits_strip.png", over);
  CPuzzleHarness::Core()->GetRender()->Models().Clear();
}

void CCloseUpRig::Feed(const std::vector<zuzorev::SInputEvent>& events) {
  zuzorev::CWindowSystem* window = CPuzzleHarness::Core()->GetWindow();
  // The events are queued before BeginFrame so that this frame's input update sees them.
  for (const zuzorev::SInputEvent& e : events) window->GetEvents().Push(e);
  window->BeginFrame();
  CPuzzleHarness::Core()->GetInput()->Update();
  // Comes after the input update so the cursor reads this frame's pointer.
  Cursor().UpdatePosition();
}

void CCloseUpRig::Frame(float dt) {
  Feed({});
  mRegion->UpdateRegionLogic(dt, &Cursor());
}

void CCloseUpRig::Frames(int count, float dt) {
  for (int i = 0; i < count; ++i) Frame(dt);
}

void CCloseUpRig::Hover(float x, float z, float dt) {
  Feed({zuzorev::SInputEvent::MouseMove(WindowX(x), WindowY(z))});
  mRegion->UpdateRegionLogic(dt, &Cursor());
}

void CCloseUpRig::Press(float x, float z, float dt) {
  // Kept for Release, which lifts the button here even if the pointer has moved since.
  mPressedAt = {WindowX(x), WindowY(z)};
  Feed({zuzorev::SInputEvent::MouseMove(mPressedAt.x, mPressedAt.y),
        zuzorev::SInputEvent::MouseDown(0, mPressedAt.x, mPressedAt.y)});
  mRegion->UpdateRegionLogic(dt, &Cursor());
}

void CCloseUpRig::Release(float dt) {
  Feed({zuzorev::SInputEvent::MouseUp(0, mPressedAt.x, mPressedAt.y)});
  mRegion->UpdateRegionLogic(dt, &Cursor());
}

void CCloseUpRig::Click(float x, float z, float dt) {
  Press(x, z, dt);
  Release(dt);
}

}  // namespace scenestest

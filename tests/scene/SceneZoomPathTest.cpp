// The camera zoom (speed, clamps, the modes it serves) and path objects
// (loading with its messages, restarts, queued starts, ends).
#include <gtest/gtest.h>

#include "Engine/rovovoz/StaticObject3D.h"
#include "scene/SceneRunSupport.h"
#include "scene/SceneTestSupport.h"

namespace {

using namespace scenetest;

// Builds a scene from the data file, names it "Hall", loads it with 3 and starts it with 0. The
// EXPECT_EQ checks report a failed init or load but do not stop the test, so the caller still gets
// the object.
std::unique_ptr<CRunBack> LoadStarted(const std::wstring& file) {
  auto back = std::make_unique<CRunBack>();
  EXPECT_EQ(back->InitBack(file), 1);
  back->SetName(L"Hall");
  EXPECT_EQ(back->Load(3), 1);
  back->StartBack(0);
  return back;
}

// Each test gets its own SceneCore, log capture and FreshPlayer. They are built in that order
// before the test body and destroyed in reverse after it.
class SceneZoom : public ::testing::Test {
 protected:
  SceneCore core;
  testsupport::LogCapture log;
  FreshPlayer player;
};

// Frames of dt until the zoom state leaves `state`.
int FramesIn(CRunBack& back, int state, float dt) {
  int frames = 0;
  // Every frame passes 1 as UpdateZoom's second argument. The 1000-frame cap stops a zoom that
  // never leaves the state from hanging the test; in that case the count comes back as 1000.
  while (back.GetZoom().mState == state && frames < 1000) {
    back.UpdateZoom(dt, 1);
    ++frames;
  }
  return frames;
}

TEST_F(SceneZoom, SpeedScaleAndDurations) {
  // A scale of 0 is expected to zoom to 2, like an explicit 2. Scale 1 reaches state 2 in 5 frames
  // (0.25 s), while 2 and 4 take 10 frames (0.5 s).
  struct Case {
    float scale;
    float expectedScale;
    int inFrames;  // at 0.05 s with speed 1
  } cases[] = {{0.0f, 2.0f, 10}, {2.0f, 2.0f, 10}, {1.0f, 1.0f, 5}, {4.0f, 4.0f, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    auto back = LoadStarted(L"Level\\Zones.xml");
    ASSERT_TRUE(back->StartZoom(0.0f, 0.0f, 0.0f, c.scale, 0.0f, 1.0f, 1));
    // The second StartZoom must be refused while the first is in state 1. EndZoom only succeeds
    // once the zoom has reached state 2.
    EXPECT_FALSE(back->StartZoom(10.0f, 0.0f, 0.0f, 2.0f, 2.0f, 1.0f, 1)) << "one zoom at a time";
    EXPECT_FALSE(back->EndZoom()) << "not before it is zoomed in";
    // The states run 1 (going in), 2 (held), 3 (going back) and 0 (idle), so counting the frames
    // spent in state 1 measures the zoom-in.
    EXPECT_EQ(FramesIn(*back, 1, 0.05f), c.inFrames);
    EXPECT_EQ(back->GetZoom().mState, 2);
    EXPECT_FLOAT_EQ(back->GetViewMatrix()(0, 0), c.expectedScale);
    ASSERT_TRUE(back->EndZoom());
    if (c.scale == 2.0f) {
      // Only the scale-2 case times the way back: 20 frames, or 1 s, against its 10-frame zoom-in.
      EXPECT_EQ(FramesIn(*back, 3, 0.05f), 20) << "the way back takes twice as long";
    }
    // For the other scales this runs the way back without counting it. After the scale-2 count it
    // finds state 0 at once and returns 0.
    FramesIn(*back, 3, 0.05f);
    EXPECT_EQ(back->GetZoom().mState, 0);
    EXPECT_FLOAT_EQ(back->GetViewMatrix()(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(back->GetViewMatrix()(3, 0), 0.0f);
  }
}

TEST_F(SceneZoom, CentreClampedAndRestGoesToOverlay) {
  auto back = LoadStarted(L"Level\\Zones.xml");
  // The centre x 900 is clamped to 512 and z -400 to -284 before the zoom starts.
  ASSERT_TRUE(back->StartZoom(900.0f, 0.0f, -400.0f, 2.0f, 2.0f, 1.0f, 1));
  EXPECT_FLOAT_EQ(back->GetZoom().mToX, 512.0f);
  EXPECT_FLOAT_EQ(back->GetZoom().mToZ, -284.0f);
  FramesIn(*back, 1, 0.05f);
  // At scale 2 the target splits in two. mX 256 moves the view by -2 x 256 = -512, and the rest
  // goes to mOffsetX as (512 - 256) x 2 = 512. On z, mZ -135 gives the view's 270, and (-284 +
  // 135) x 2 = -298 is left in mOffsetZ.
  EXPECT_FLOAT_EQ(back->GetZoom().mX, 256.0f);
  EXPECT_FLOAT_EQ(back->GetZoom().mOffsetX, 512.0f);
  EXPECT_FLOAT_EQ(back->GetZoom().mZ, -135.0f);
  EXPECT_FLOAT_EQ(back->GetZoom().mOffsetZ, (-284.0f + 135.0f) * 2.0f);
  EXPECT_FLOAT_EQ(back->GetViewMatrix()(3, 0), -512.0f);
  EXPECT_FLOAT_EQ(back->GetViewMatrix()(3, 2), 270.0f);
  // Every object follows through the one matrix.
  EXPECT_FLOAT_EQ(back->GetEntry(1).mObject->GetWorldMatrix3D()(0, 0), 2.0f);
  // ZoomToObject is refused while this scene is zoomed. A second, idle scene refuses an unknown
  // name and accepts T_Box.
  EXPECT_FALSE(back->ZoomToObject(L"S_Box", 2.0f, 2.0f, 1.0f, 1)) << "a zoom is under way";
  auto other = LoadStarted(L"Level\\Zones.xml");
  EXPECT_FALSE(other->ZoomToObject(L"Nothing", 2.0f, 2.0f, 1.0f, 1));
  EXPECT_TRUE(other->ZoomToObject(L"T_Box", 2.0f, 2.0f, 1.0f, 1));
}

TEST_F(SceneZoom, ZoomModePoppedCameraViewNot) {
  auto back = LoadStarted(L"Level\\Zones.xml");
  // Queuing the request pushes mode 2. Twenty frames of 0.05 s are twice the 10-frame zoom-in, so
  // the mode is popped, after_zoom is run and busy is cleared within the loop.
  back->QueueZoomRequest({L"start", L"", 0.0f, 0.0f, 0.0f, 2.0f, 2.0f, 1.0f, L"after_zoom"});
  EXPECT_EQ(back->mModes, (std::vector<int32_t>{2}));
  for (int i = 0; i < 20; ++i) back->UpdateZoom(0.05f, 0);
  EXPECT_TRUE(back->mModes.empty()) << "popped as soon as the zoom-in ends";
  EXPECT_EQ(back->hooks, (std::vector<std::wstring>{L"after_zoom"}));
  EXPECT_EQ(back->mBusy, 0);

  ASSERT_TRUE(back->EndZoom());
  FramesIn(*back, 3, 0.05f);
  // Mode 8 is pushed by hand and sets busy. The zoom started after it must leave that mode alone.
  back->PushMode(8, 0);
  EXPECT_EQ(back->mBusy, 1);
  ASSERT_TRUE(back->StartZoom(0.0f, 0.0f, 0.0f, 2.0f, 2.0f, 1.0f, 1));
  back->StartCountdown();
  // Twenty countdown steps of 0.05 s make one second. The zoom-in takes the first half of it, so
  // the hold has run 0.5 s when this loop ends.
  for (int i = 0; i < 20; ++i) back->UpdateCountdown(0.05f);
  EXPECT_EQ(back->GetZoom().mState, 2);
  EXPECT_EQ(back->mModes, (std::vector<int32_t>{8})) << "the camera view is not popped by the zoom";
  // The hold began half a second ago; 5 s in all.
  for (int i = 0; i < 40; ++i) back->UpdateCountdown(0.1f);
  EXPECT_EQ(back->GetZoom().mState, 2) << "still held";
  // After the 40 steps the hold stands at 4.5 s. Within these 2 s the hold ends after 0.5 s, and
  // the one-second way back finishes in the 1.5 s left, popping mode 8.
  for (int i = 0; i < 20; ++i) back->UpdateCountdown(0.1f);
  EXPECT_EQ(back->GetZoom().mState, 0);
  EXPECT_TRUE(back->mModes.empty()) << "the hold ended and popped the camera view";
  EXPECT_EQ(back->mBusy, 0);
}

class ScenePaths : public ::testing::Test {
 protected:
  // Although back is set in the constructor's list, it is declared last. So the path file loads
  // only after core, log and player exist, and the load's errors land in this log.
  ScenePaths() : back(LoadStarted(L"Level\\Paths.xml")) {}
  float X(int index) { return back->GetEntry(index).mObject->GetPosition3D().x; }

  SceneCore core;
  testsupport::LogCapture log;
  FreshPlayer player;
  std::unique_ptr<CRunBack> back;
};

TEST_F(ScenePaths, LoadKeepsGoodObjectsAndNamesTheBadOnes) {
  std::vector<std::wstring> names;
  // Only Move and Loop are kept; Bad and Ghost each leave an error line naming them.
  for (const SPathObject& path : back->mPathObjects) names.push_back(path.mName);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Move", L"Loop"}));
  // For an object that appears twice, the values of its first line are kept, which is why
  // mEndVisible is 0.
  ASSERT_EQ(back->mPathObjects[0].mItems.size(), 2u) << "duplicates and missing objects skipped";
  EXPECT_EQ(back->mPathObjects[0].mItems[0].mEndVisible, 0) << "the first line of an object wins";
  EXPECT_EQ(back->mPathObjects[0].mItems[1].mEndSmooth, 7);
  EXPECT_EQ(back->mPathObjects[0].mItems[1].mStartVisible, -1);
  const auto errors = log.Texts(zuzorev::ELogLevel::Error);
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Error, L"LoadPathObjects: Load path Bad"));
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Error, L"LoadPathObjects: No find group path Nowhere for pathobject Ghost"));
  // An unknown name returns 0 and logs an error. Stopping Move while it is not running also
  // returns 0.
  EXPECT_EQ(back->StartPathObject(L"Empty", L"", 0), 0);
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Error, L"StartPathObject: No find path object Empty"));
  EXPECT_EQ(back->StopPathObject(L"Move", 1), 0) << "not moving";
}

TEST_F(ScenePaths, MissingFileOrRootGivesNoPathsAndNoMessage) {
  // Clearing first keeps the fixture's load errors out of the final check.
  log.Clear();
  // Both loads return 1 and empty a list that held Move and Loop. So a load clears the old path
  // objects, and neither a missing file nor a file without PathObject entries logs an error.
  EXPECT_EQ(back->LoadPathObjects(L"Level\\Nothing_path.xml"), 1);
  EXPECT_TRUE(back->mPathObjects.empty());
  EXPECT_EQ(back->LoadPathObjects(L"Level\\Zones.xml"), 1) << "a Level root with no PathObject";
  EXPECT_TRUE(back->mPathObjects.empty());
  EXPECT_TRUE(log.Texts(zuzorev::ELogLevel::Error).empty());
}

TEST_F(ScenePaths, RestartRunsTheOldEndActionAndSettingsApplyAtTheEnds) {
  const float start = X(0);
  // An unsaved position leaves the caller's values alone.
  constexpr float kUnsaved = -12345.0f;
  // kUnsaved lets the test see that GetSavedObjectPosition leaves x untouched when nothing is
  // saved.
  float x = kUnsaved, y = 0, z = 0;
  back->GetEntry(0).mActive = 0;
  // mActive is set to 0 first, so the 1 afterwards can only come from the item's StartVisible.
  ASSERT_EQ(back->StartPathObject(L"Move", L"first_end", 0), 1);
  EXPECT_EQ(back->GetEntry(0).mActive, 1) << "StartVisible";
  back->UpdatePathObjects(0.5f);
  EXPECT_TRUE(back->hooks.empty());
  // Restarting Move while it runs calls first_end at once and replaces the run, so mRunningPaths
  // still holds one entry.
  ASSERT_EQ(back->StartPathObject(L"Move", L"second_end", 0), 1);
  EXPECT_EQ(back->hooks, (std::vector<std::wstring>{L"first_end"}));
  EXPECT_EQ(back->mRunningPaths.size(), 1u);
  back->GetSavedObjectPosition(0, x, y, z);
  EXPECT_EQ(x, kUnsaved) << "never at the start";
  // Another 1.2 s finishes the restarted move. second_end is called, the run is removed,
  // EndVisible sets mActive to 0 and the end position is saved.
  for (int i = 0; i < 12; ++i) back->UpdatePathObjects(0.1f);
  EXPECT_EQ(back->hooks, (std::vector<std::wstring>{L"first_end", L"second_end"}));
  EXPECT_TRUE(back->mRunningPaths.empty());
  EXPECT_EQ(back->GetEntry(0).mActive, 0) << "EndVisible";
  ASSERT_TRUE(back->GetSavedObjectPosition(0, x, y, z));
  EXPECT_FLOAT_EQ(x, X(0));
  EXPECT_NE(X(0), start);
}

TEST_F(ScenePaths, QueuedStartsRunOneAfterTheOther) {
  // With the last argument 1, each start pushes mode 7. Only the first move runs; the second waits
  // for the first's mode to be popped.
  back->StartPathObject(L"Move", L"end1", 1);
  back->StartPathObject(L"Move", L"end2", 1);
  EXPECT_EQ(back->mModes, (std::vector<int32_t>{7, 7}));
  EXPECT_EQ(back->mRunningPaths.size(), 1u) << "the second waits for its mode";
  EXPECT_EQ(back->StopPathObject(L"Move", 1), 0) << "a queued move cannot be stopped by name";
  // Eleven steps of 0.1 s finish the first move and pop its mode 7. The second move then finishes
  // after another 1.1 s, leaving no modes and mBusy and mNoPick at 0.
  for (int i = 0; i < 11; ++i) back->UpdatePathObjects(0.1f);
  EXPECT_EQ(back->hooks, (std::vector<std::wstring>{L"end1"}));
  EXPECT_EQ(back->mModes, (std::vector<int32_t>{7}));
  for (int i = 0; i < 11; ++i) back->UpdatePathObjects(0.1f);
  EXPECT_EQ(back->hooks, (std::vector<std::wstring>{L"end1", L"end2"}));
  EXPECT_TRUE(back->mModes.empty());
  EXPECT_EQ(back->mBusy, 0);
  EXPECT_EQ(back->mNoPick, 0);
}

TEST_F(ScenePaths, EndlessGroupsAreNotSentToTheirEnd) {
  back->StartPathObject(L"Loop", L"loop_end", 0);
  // Sending Loop's group to its end leaves it running, and loop_end is not called.
  back->PathObjectToEnd(1);
  EXPECT_EQ(back->mRunningPaths.size(), 1u);
  EXPECT_TRUE(back->hooks.empty());
  back->StartPathObject(L"Move", L"move_end", 0);
  // PathObjectToEnd(0) leaves the unqueued Move running. Only PathObjectToEnd(1) ends it and calls
  // move_end.
  back->PathObjectToEnd(0);
  EXPECT_EQ(back->mRunningPaths.size(), 2u) << "0 ends only a queued move under mode 7";
  back->PathObjectToEnd(1);
  EXPECT_EQ(back->hooks, (std::vector<std::wstring>{L"move_end"}));
  // StopPathObject returns 1 for the running Loop and removes it without calling loop_end.
  EXPECT_EQ(back->StopPathObject(L"Loop", 0), 1);
  EXPECT_EQ(back->hooks.size(), 1u) << "stopped without its end action";

  // A drain still starts a queued move and then brings it to its end.
  back->StartPathObject(L"Move", L"queued_end", 1);
  // FinishPending starts the move queued under mode 7 and runs it to its end. This calls
  // queued_end, pops the mode and clears busy.
  back->FinishPending();
  EXPECT_EQ(back->hooks.back(), L"queued_end");
  EXPECT_TRUE(back->mModes.empty());
  EXPECT_EQ(back->mBusy, 0);
}

}  // namespace

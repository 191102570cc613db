/*
 * Checks the animation-set loader and the per-model clip player against the sample lantern set.
 * The AnimationSets fixture holds a test core, a log capture and a temporary directory.
 * AnimatedModels also loads the lantern set in its constructor, so its tests can play clips by
 * name. Sets load through the core's manager; clips are then loaded or played on a
 * CModelAnimation3D built over that core. Time moves only through Update, and results are read
 * back from state, clip time and the draw records the core keeps after Render.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/rovovoz/ModelAnimation3D.h"
#include "animation/AnimationTestSupport.h"
#include "support/TestSupport.h"

namespace {

using rovovoz::CModelAnimation3D;
using rovovoz::kAnimFinished;
using rovovoz::kAnimIdle;
using rovovoz::kAnimPlaying;
using zuzorev::ELogLevel;

// Written with backslashes and mixed case; the second load in the first test uses forward slashes
// and other case and still counts as the same file.
const wchar_t* const kLanternSet = L"Data\\Animation\\LanternAnim.xml";

// Runs whole 0.125 s ticks, rounding up: 0.875 gives 7 ticks and 1.0 gives 8. Sums of 0.125 are
// exact in float, so the count never drifts by one.
void Advance(CModelAnimation3D& model, float seconds) {
  for (float t = 0; t < seconds; t += 0.125f) model.Update(0.125f, nullptr);
}

class AnimationSets : public ::testing::Test {
 protected:
  // Gives the manager (Anims), the handle models are built on (Get), the renderer and the last
  // draw record per mesh.
  animtest::AnimCore core;
  testsupport::LogCapture log;
  testsupport::TempDir dir;
};

TEST_F(AnimationSets, SampleSetGivesNamedClipsOverMeshes) {
  // A successful load returns 1; the set holds two clips.
  ASSERT_EQ(core.Anims().LoadAnimSet(kLanternSet), 1);
  // The reload returns 1 but adds nothing, so the clip count stays 2.
  EXPECT_EQ(core.Anims().LoadAnimSet(L"data/animation/LANTERNANIM.xml"), 1);  // read once
  EXPECT_EQ(core.Anims().GetClipCount(), 2u);
  const rovovoz::SAnimClip* sway = core.Anims().FindClip(L"lantern_sway");
  ASSERT_NE(sway, nullptr);
  EXPECT_EQ(sway->model, L"Back_1.zorm");
  EXPECT_FLOAT_EQ(sway->length, 2.0f);
  ASSERT_EQ(sway->tracks.size(), 2u);
  EXPECT_EQ(sway->tracks[1].mesh, L"S_LanternGlow");
  // Clip lookup is case-sensitive, unlike the set path.
  EXPECT_EQ(core.Anims().FindClip(L"Lantern_Sway"), nullptr);  // names are exact
  // A clean load writes no log record at all.
  EXPECT_TRUE(log.Records().empty());
}

// Keys at t=1 and t=3, with a's scale left at its default, which the cases expect to be 1.
TEST_F(AnimationSets, TracksInterpolateAndHoldTheirEnds) {
  rovovoz::SAnimTrack track;
  rovovoz::SAnimKey a, b;
  a.time = 1;
  a.offset = zormath::Vec3f(0, 0, 0);
  a.alpha = 0;
  b.time = 3;
  b.offset = zormath::Vec3f(10, -4, 2);
  b.angleY = 1;
  b.scale = 3;
  b.alpha = 1;
  track.keys = {a, b};
  struct Case {
    float t;
    float x, angle, scale, alpha;
  };
  // Before the first key the track holds a, and after the last it holds b. In between the blend is
  // linear: t=2 is half-way, so x=5 and scale 1+0.5*2=2; t=2.5 is three quarters, so x=7.5 and
  // scale 2.5.
  for (const Case c : {Case{0, 0, 0, 1, 0}, Case{1, 0, 0, 1, 0}, Case{2, 5, 0.5f, 2, 0.5f}, Case{2.5f, 7.5f, 0.75f, 2.5f, 0.75f},
                       Case{3, 10, 1, 3, 1}, Case{9, 10, 1, 3, 1}}) {
    SCOPED_TRACE(c.t);
    rovovoz::SAnimKey k = track.At(c.t);
    EXPECT_FLOAT_EQ(k.offset.x, c.x);
    EXPECT_FLOAT_EQ(k.angleY, c.angle);
    EXPECT_FLOAT_EQ(k.scale, c.scale);
    EXPECT_FLOAT_EQ(k.alpha, c.alpha);
  }
}

TEST_F(AnimationSets, BrokenSetsAndClipsAreRefusedWithAReason) {
  struct Case {
    const char* name;
    const char* bytes;  // null: no file
    int32_t result;
    size_t clips;
  };
  // Every broken set returns kFail with no clips. In the last set, the clip with out-of-order keys
  // or the one with a NaN time and huge offset is dropped, yet the set returns 1 with one clip
  // kept.
  const Case cases[] = {
      {"Missing.xml", nullptr, zuzorev::kFail, 0},
      {"Garbage.xml", "<AnimSet><Clip Name=", zuzorev::kFail, 0},
      {"WrongRoot.xml", "<Anims><Clip Name=\"a\" Model=\"m\"><Mesh Name=\"x\"/></Clip></Anims>", zuzorev::kFail, 0},
      {"NoModel.xml", "<AnimSet><Clip Name=\"a\"><Mesh Name=\"x\"/></Clip></AnimSet>", zuzorev::kFail, 0},
      {"NoMesh.xml", "<AnimSet><Clip Name=\"a\" Model=\"m\"/></AnimSet>", zuzorev::kFail, 0},
      {"Backwards.xml",
       "<AnimSet><Clip Name=\"a\" Model=\"m\"><Mesh Name=\"x\"><Key Time=\"2\"/><Key Time=\"1\"/></Mesh></Clip>"
       "<Clip Name=\"b\" Model=\"m\"><Mesh Name=\"x\"><Key Time=\"nan\" X=\"1e30\"/></Mesh></Clip></AnimSet>",
       1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh manager per case keeps clip counts from one case out of the next.
    rovovoz::CAnimModelManager manager;
    log.Clear();
    // A null byte string builds the path without writing a file, giving the missing-file case.
    const auto path = c.bytes ? dir.Write(c.name, c.bytes) : dir.Path() / c.name;
    EXPECT_EQ(manager.LoadAnimSet(path.wstring()), c.result);
    EXPECT_EQ(manager.GetClipCount(), c.clips);
    // Each case, even the partly loaded one, must leave a log record giving the reason.
    EXPECT_FALSE(log.Records().empty());
  }
}

class AnimatedModels : public AnimationSets {
 protected:
  // The load result is not checked here; the first AnimationSets test asserts it.
  AnimatedModels() { core.Anims().LoadAnimSet(kLanternSet); }
};

TEST_F(AnimatedModels, OneShotClipPlaysAndReportsFinished) {
  CModelAnimation3D lantern(core.Get());
  // Loading a clip does not start it: the model stays idle.
  ASSERT_EQ(lantern.LoadAnimation(L"lantern_flare", 3, 0), 1);
  EXPECT_EQ(lantern.IsState(), kAnimIdle);
  ASSERT_EQ(lantern.Play(L"lantern_flare", 1, 0, 0.0f, 0, 0), 1);
  // The empty name only clears the queue and still returns 1; the flare keeps playing.
  ASSERT_EQ(lantern.Play(L"", 0, 0, 0.0f, 0, 0), 1);
  EXPECT_EQ(lantern.IsState(), kAnimPlaying);
  // The flare lasts 1 s: after 7 ticks (0.875 s) it still plays, and the 8th tick reaches its end.
  Advance(lantern, 0.875f);
  EXPECT_EQ(lantern.IsState(), kAnimPlaying);
  Advance(lantern, 0.125f);
  EXPECT_EQ(lantern.IsState(), kAnimFinished);
  // Time clamps at the clip length instead of running on or wrapping.
  EXPECT_FLOAT_EQ(lantern.GetTime(), 1.0f);  // holds its last pose
  Advance(lantern, 1.0f);
  EXPECT_EQ(lantern.IsState(), kAnimFinished);

  // Played again from its start.
  lantern.Play(L"lantern_flare", 1, 0, 0.0f, 0, 0);
  EXPECT_EQ(lantern.IsState(), kAnimPlaying);
  EXPECT_FLOAT_EQ(lantern.GetTime(), 0.0f);
  // Stop returns to idle, and later updates do not restart anything.
  lantern.Stop(0);
  EXPECT_EQ(lantern.IsState(), kAnimIdle);
  Advance(lantern, 2.0f);
  EXPECT_EQ(lantern.IsState(), kAnimIdle);
}

TEST_F(AnimatedModels, LoopsNeverFinishAndQueuedClipsFollow) {
  CModelAnimation3D lantern(core.Get());
  // Not loaded before: the play call loads it.
  ASSERT_EQ(lantern.PlayLoop(L"lantern_sway", 1, 0, 0.0f, 0, 0), 1);
  // Sway lasts 2 s, so 10.5 s is five loops plus 0.5, and time wraps to 0.5.
  Advance(lantern, 10.5f);
  EXPECT_EQ(lantern.IsState(), kAnimPlaying);
  EXPECT_FLOAT_EQ(lantern.GetTime(), 0.5f);

  // A one-shot with a loop queued behind it.
  lantern.Play(L"lantern_flare", 1, 0, 0.0f, 0, 0);
  // A first argument of 0 queues the clip behind the current one instead of replacing it.
  lantern.PlayLoop(L"lantern_sway", 0, 0, 0.0f, 0, 0);
  // The flare ends at 1.0; the queued sway then takes the remaining 0.25 s.
  Advance(lantern, 1.25f);
  EXPECT_EQ(lantern.GetCurrentName(), L"lantern_sway");
  EXPECT_FLOAT_EQ(lantern.GetTime(), 0.25f);
  EXPECT_EQ(lantern.IsState(), kAnimPlaying);

  // The empty name empties the queue: the one-shot stops at its end.
  lantern.Play(L"lantern_flare", 1, 0, 0.0f, 0, 0);
  lantern.PlayLoop(L"lantern_sway", 0, 0, 0.0f, 0, 0);
  lantern.Play(L"", 0, 0, 0.0f, 0, 0);
  // With nothing queued, the flare stops at 1.0 and stays finished for the rest of the 2 s.
  Advance(lantern, 2.0f);
  EXPECT_EQ(lantern.GetCurrentName(), L"lantern_flare");
  EXPECT_EQ(lantern.IsState(), kAnimFinished);

  // Queued while nothing plays: it starts at once.
  lantern.Play(L"lantern_sway", 0, 0, 0.0f, 0, 0);
  EXPECT_EQ(lantern.GetCurrentName(), L"lantern_sway");
  EXPECT_EQ(lantern.IsState(), kAnimPlaying);
}

TEST_F(AnimatedModels, UnknownClipsFailAndChangeNothing) {
  CModelAnimation3D lantern(core.Get());
  EXPECT_EQ(lantern.LoadAnimation(L"no_such_clip", 3, 0), zuzorev::kFail);
  // An unknown name fails with a warning naming the clip.
  EXPECT_TRUE(log.Contains(ELogLevel::Warning, L"Animation no_such_clip is in no animation set loaded"));
  lantern.PlayLoop(L"lantern_sway", 1, 0, 0.0f, 0, 0);
  // A failed play leaves the running loop as it was.
  EXPECT_EQ(lantern.Play(L"no_such_clip", 1, 0, 0.0f, 0, 0), zuzorev::kFail);
  EXPECT_EQ(lantern.GetCurrentName(), L"lantern_sway");
  EXPECT_EQ(lantern.IsState(), kAnimPlaying);

  // A clip over a mesh the model file lacks.
  dir.Write("Bad.xml", R"(<AnimSet><Clip Name="ghost" Model="Back_1.zorm"><Mesh Name="S_Ghost"/></Clip></AnimSet>)");
  // The set itself loads; the missing mesh is caught only when a model loads the clip.
  ASSERT_EQ(core.Anims().LoadAnimSet((dir.Path() / "Bad.xml").wstring()), 1);
  EXPECT_EQ(lantern.LoadAnimation(L"ghost", 3, 0), zuzorev::kFail);

  // With no core every call fails, the state stays idle and Render draws nothing (returns 0).
  CModelAnimation3D coreless(nullptr);
  EXPECT_EQ(coreless.LoadAnimation(L"lantern_sway", 3, 0), zuzorev::kFail);
  EXPECT_EQ(coreless.Play(L"lantern_sway", 1, 0, 0.0f, 0, 0), zuzorev::kFail);
  EXPECT_EQ(coreless.IsState(), kAnimIdle);
  EXPECT_EQ(coreless.Render(), 0);
}

TEST_F(AnimatedModels, MeshesArePosedByTheirTracksAroundTheModel) {
  CModelAnimation3D lantern(core.Get());
  // The model stands at x=100; the translation sits in row 3 of each world matrix.
  lantern.SetPosition3D(100, 0, 0);
  lantern.PlayLoop(L"lantern_sway", 1, 0, 0.0f, 0, 0);
  // Half a second into sway turns the body 0.06 about Y, so row 0 holds cos and sin of that angle.
  Advance(lantern, 0.5f);
  lantern.Render();
  const zuzorev::SDrawRecord* body = core.LastDrawOf(L"S_Lantern");
  const zuzorev::SDrawRecord* glow = core.LastDrawOf(L"S_LanternGlow");
  ASSERT_NE(body, nullptr);
  ASSERT_NE(glow, nullptr);
  // The first mesh turns about the model's point ...
  EXPECT_NEAR(body->world(0, 0), std::cos(0.06f), 1e-6);
  EXPECT_NEAR(body->world(0, 2), std::sin(0.06f), 1e-6);
  EXPECT_FLOAT_EQ(body->world(3, 0), 100.0f);
  // ... the glow keeps its place above it (5 nearer, 10 up in the file)
  // and breathes: scale 1.05 and alpha 0.8 half-way to its peak.
  EXPECT_NEAR(glow->world(3, 0), 100.0f, 1e-3);
  EXPECT_NEAR(glow->world(3, 1), 5.0f, 1e-3);
  EXPECT_NEAR(glow->world(3, 2), 10.0f, 1e-3);
  // Uniform scale 1.05 shows on the diagonal, since this pose has no turn for the glow.
  EXPECT_NEAR(glow->world(0, 0), 1.05f, 1e-6);
  const float glowAlpha = glow->color[3];
  EXPECT_GT(glowAlpha, 0.0f);

  // The model's alpha and the clip's alpha both multiply.
  lantern.SetAlpha(L"lantern_sway", 0.5f);
  EXPECT_FLOAT_EQ(lantern.GetAlpha(L"lantern_sway"), 0.5f);
  lantern.SetAlpha(0.5f);
  lantern.Render();
  // Clip alpha 0.5 times model alpha 0.5 gives a quarter of the earlier glow alpha.
  EXPECT_FLOAT_EQ(core.LastDrawOf(L"S_LanternGlow")->color[3], glowAlpha * 0.25f);
  // Alpha on a clip the model has not loaded is ignored, and reading it gives 1.
  lantern.SetAlpha(L"lantern_flare", 0.1f);  // not loaded: nothing changes
  EXPECT_FLOAT_EQ(lantern.GetAlpha(L"lantern_flare"), 1.0f);

  const size_t before = core.Render().GetFrameDraws().size();
  lantern.SetVisible(0);
  lantern.Render();
  // A hidden model adds no draw records to the frame.
  EXPECT_EQ(core.Render().GetFrameDraws().size(), before);
}

TEST_F(AnimatedModels, BlendMovesSharedMeshesAndFadesTheRest) {
  // This clip keys only the glow, so the body is absent from it.
  dir.Write("Glow.xml", R"(<AnimSet><Clip Name="glow_only" Model="Back_1.zorm" Length="1">
      <Mesh Name="S_LanternGlow"><Key Time="0" Alpha="1"/></Mesh></Clip></AnimSet>)");
  ASSERT_EQ(core.Anims().LoadAnimSet((dir.Path() / "Glow.xml").wstring()), 1);
  CModelAnimation3D lantern(core.Get());
  lantern.PlayLoop(L"lantern_sway", 1, 0, 0.0f, 0, 0);
  Advance(lantern, 0.5f);  // turned 0.06
  lantern.Render();
  const float opaque = core.LastDrawOf(L"S_Lantern")->color[3];
  lantern.PlayBlend(L"lantern_flare", 1, 0, 0.5f, 0, 0);
  // Clears the queue, so the flare stops at its end instead of being followed by anything.
  lantern.Play(L"", 0, 0, 0.0f, 0, 0);
  // A quarter second into the 0.5 s blend is half-way: the body's angle of 0.06 mixes half toward
  // the flare's 0, giving 0.03.
  lantern.Update(0.25f, nullptr);
  lantern.Render();
  // Half-way: the body is half-way back from its sway to the flare's rest,
  // drawn once and whole.
  EXPECT_NEAR(core.LastDrawOf(L"S_Lantern")->world(0, 2), std::sin(0.03f), 1e-6);
  // The body is in both clips, so it is drawn once with its alpha unchanged, not faded between two
  // copies.
  EXPECT_FLOAT_EQ(core.LastDrawOf(L"S_Lantern")->color[3], opaque);
  lantern.Update(0.25f, nullptr);
  lantern.Render();
  // At 0.5 s the blend is complete and the flare's pose alone remains.
  EXPECT_NEAR(core.LastDrawOf(L"S_Lantern")->world(0, 2), 0.0f, 1e-6);
  // The flare has run 0.5 s of its 1 s length, so another 0.5 s finishes it.
  Advance(lantern, 0.5f);
  EXPECT_EQ(lantern.IsState(), kAnimFinished);

  // A mesh the new clip lacks fades out with the blend.
  lantern.PlayBlend(L"glow_only", 1, 0, 0.5f, 0, 0);
  // Begin clears the frame's records, so LastDrawOf sees only this frame's draws.
  core.Render().Begin();
  lantern.Render();
  const float full = core.LastDrawOf(L"S_Lantern")->color[3];
  lantern.Update(0.25f, nullptr);
  core.Render().Begin();
  lantern.Render();
  ASSERT_NE(core.LastDrawOf(L"S_Lantern"), nullptr);
  // Half-way through the blend, the body, which glow_only lacks, is drawn at half its alpha.
  EXPECT_FLOAT_EQ(core.LastDrawOf(L"S_Lantern")->color[3], full * 0.5f);
  lantern.Update(0.25f, nullptr);
  core.Render().Begin();
  lantern.Render();
  // Once the blend ends, the body is not drawn at all.
  EXPECT_EQ(core.LastDrawOf(L"S_Lantern"), nullptr);
}

}  // namespace

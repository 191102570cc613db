// Glows on entries, alpha fades from commands, the shades and the bursts
// of the overlay particles, on their time lines.
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/rovovoz/ParticleSystem.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "scene/SceneTestSupport.h"

namespace {

using scenetest::CTestBack;

using enum scenetest::EDrawEntry;

constexpr float kDt = 0.05f;

// Each test gets a freshly loaded Draw.xml scene in back. Members are built in declaration order,
// so core exists before back is assigned in the constructor body, and back is destroyed before
// core.
class SceneEffects : public ::testing::Test {
 protected:
  SceneEffects() { back = scenetest::LoadScene(L"Level\\Draw.xml"); }
  // at() throws std::out_of_range on an empty effect list, so this is only called once an effect
  // has been added and not yet removed.
  const SObjectEffect& Effect() { return back->mObjectEffects.at(0); }
  // Reads the alpha of the object behind an entry index, as the renderer would see it.
  float AlphaOf(int index) { return back->GetEntry(index).mObject->GetAlpha(); }

  scenetest::SceneCore core;
  std::unique_ptr<CTestBack> back;
};

TEST_F(SceneEffects, GlowRisesPulsesAndFalls) {
  // Adding the effect marks the glow entry at once: fade state and effect flag become 1 before any
  // update runs.
  back->AddObjectEffect(kGreyA, kGlow);
  EXPECT_EQ(back->GetEntry(kGlow).mFadeState, 1);
  EXPECT_EQ(back->GetEntry(kGlow).mEffectFlag, 1);
  back->UpdateObjectEffects(kDt);
  EXPECT_EQ(Effect().mState, 0);
  EXPECT_EQ(back->GetEntry(kGlow).mActive, 0) << "an idle glow hides its target";

  // Asked for every frame: rises in a third of a second.
  float time = 0.0f, lastAlpha = -1.0f;
  int frames = 0;
  // Calling RemoveObjectEffect before each update is the per-frame request that keeps the glow
  // going. The 100-frame cap turns a stuck state machine into a failure instead of a hang. Rising
  // alpha is compared only from the second frame, because the first frame only leaves the idle
  // state.
  while (Effect().mState != 2 && frames < 100) {
    back->RemoveObjectEffect(kGreyA);
    back->UpdateObjectEffects(kDt);
    time += kDt;
    ++frames;
    if (Effect().mState == 1 && frames > 1) {
      EXPECT_GT(Effect().mAlpha, lastAlpha);
      lastAlpha = Effect().mAlpha;
    }
  }
  EXPECT_EQ(Effect().mState, 2);
  // At 0.05 s a frame, a third of a second is about 6.7 frames, so the expected total is about
  // 0.383 s, and anything from 0.333 to 0.433 s is accepted.
  EXPECT_NEAR(time, 1.0f / 3.0f + kDt, kDt + 1e-4f) << "one frame to start, then a third of a second";
  EXPECT_EQ(back->GetEntry(kGlow).mActive, 1);
  EXPECT_FLOAT_EQ(Effect().mAlpha, 1.0f);

  // Lit: the pulse peaks once a second and sinks to nothing between.
  std::vector<float> peaks;
  float lowest = 1.0f;
  // 80 frames make 4 s in the lit state. At one peak a second that gives at least three peaks, and
  // so at least two gaps to measure.
  for (int i = 0; i < 80; ++i) {
    back->RemoveObjectEffect(kGreyA);
    back->UpdateObjectEffects(kDt);
    time += kDt;
    ASSERT_EQ(Effect().mState, 2);
    // Exact equality: a peak counts only when a frame lands on a pulse of exactly 1.0.
    if (Effect().mPulse == 1.0f) peaks.push_back(time);
    lowest = std::min(lowest, Effect().mPulse);
  }
  ASSERT_GE(peaks.size(), 3u);
  for (size_t i = 1; i < peaks.size(); ++i) EXPECT_NEAR(peaks[i] - peaks[i - 1], 1.0f, kDt + 1e-4f);
  EXPECT_LT(lowest, 0.01f);

  // No more requests: falls in a third of a second and goes idle, hidden.
  frames = 0;
  while (Effect().mState != 0 && frames < 100) {
    back->UpdateObjectEffects(kDt);
    ++frames;
  }
  // 1/3 s over 0.05 s frames is 6.7, so the fall has to take 7 or 8 frames: 0.35 or 0.40 s, inside
  // 0.333 to 0.433 s.
  EXPECT_LE(frames * kDt, 1.0f / 3.0f + 2 * kDt);
  EXPECT_GE(frames * kDt, 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Effect().mAlpha, 0.0f);
  // One more update after the idle state is reached, because the target is hidden by the update
  // that sees the effect idle.
  back->UpdateObjectEffects(kDt);
  EXPECT_EQ(back->GetEntry(kGlow).mActive, 0);
}

TEST_F(SceneEffects, EndingGlowShowsThreeRedPulses) {
  back->AddObjectEffect(kGreyA, kGlow);
  // Ten requested frames make 0.5 s, more than the one-third-second rise, so the glow is lit
  // before it is ended.
  for (int i = 0; i < 10; ++i) {
    back->RemoveObjectEffect(kGreyA);
    back->UpdateObjectEffects(kDt);
  }
  ASSERT_EQ(Effect().mState, 2);
  back->EndObjectEffect(kGreyA);
  EXPECT_EQ(Effect().mPulseCount, 3);
  int redFrames = 0, lastRed = 0, decrements = 0, count = 3;
  // 100 frames cover 5 s. Each drop in mPulseCount is counted, and each frame's captured draws are
  // searched for a pure red colour (red above zero, green and blue exactly zero).
  for (int frame = 1; frame <= 100; ++frame) {
    back->RemoveObjectEffect(kGreyA);
    back->UpdateObjectEffects(kDt);
    if (Effect().mPulseCount < count) {
      ++decrements;
      count = Effect().mPulseCount;
    }
    // Draws are collected only between Begin and End, so each frame is judged on its own draws.
    core.Render().Begin();
    back->RenderObjects(0);
    bool red = false;
    for (const auto& draw : core.Render().GetFrameDraws())
      if (draw.color[0] > 0.0f && draw.color[1] == 0.0f && draw.color[2] == 0.0f) red = true;
    core.Render().End();
    if (red) {
      ++redFrames;
      lastRed = frame;
    }
  }
  EXPECT_EQ(decrements, 3);
  EXPECT_EQ(Effect().mPulseCount, 0);
  EXPECT_GT(redFrames, 20);
  // Three pulses at one a second give a last red frame no later than 3.1 s, which is frame 62.
  EXPECT_LE(lastRed * kDt, 3.0f + 2 * kDt) << "the red pulses end after three periods";
}

TEST_F(SceneEffects, ResetEndsAnEffect) {
  back->AddObjectEffect(kGreyA, kGlow);
  // Reset while still idle removes the effect at once and clears the target's active flag and
  // effect flag.
  back->ResetObjectEffect(kGreyA);
  EXPECT_TRUE(back->mObjectEffects.empty()) << "an idle effect goes at once";
  EXPECT_EQ(back->GetEntry(kGlow).mActive, 0);
  EXPECT_EQ(back->GetEntry(kGlow).mEffectFlag, 0);

  // The target is made visible first, so the checks after the ending prove that the ending hides
  // it again.
  back->GetEntry(kGlow).mActive = 1;
  back->AddObjectEffect(kGreyA, kGlow);
  for (int i = 0; i < 10; ++i) {
    back->RemoveObjectEffect(kGreyA);
    back->UpdateObjectEffects(kDt);
  }
  // A lit effect is not removed by a reset. It moves to the ending state -2, and a later Add does
  // not restart it.
  back->ResetObjectEffect(kGreyA);
  EXPECT_EQ(Effect().mState, -2);
  back->AddObjectEffect(kGreyA, kGlow);
  EXPECT_EQ(Effect().mState, -2) << "an ending effect is left to end";
  // The loop stops as soon as the effect list empties, with at most 10 frames (0.5 s) allowed for
  // the ending.
  for (int i = 0; i < 10 && !back->mObjectEffects.empty(); ++i) {
    back->RemoveObjectEffect(kGreyA);  // requests no longer count
    back->UpdateObjectEffects(kDt);
  }
  EXPECT_TRUE(back->mObjectEffects.empty());
  const SObjectEntry& glow = back->GetEntry(kGlow);
  EXPECT_EQ(glow.mActive, 0);
  EXPECT_EQ(glow.mFadeState, 0);
  EXPECT_EQ(glow.mEffectFlag, 0);

  // Keys and targets outside the entries make no effect.
  back->AddObjectEffect(kGreyA, -1);
  back->AddObjectEffect(kGreyA, 99);
  back->AddObjectEffect(-5, kGlow);
  EXPECT_TRUE(back->mObjectEffects.empty());
  back->UpdateObjectEffects(kDt);
}

TEST_F(SceneEffects, AlphaCommands) {
  struct Case {
    // Command text, expected direction (0 fades in from alpha 0, 1 fades out from alpha 1, -1 is
    // rejected) and expected length in seconds. For example "alpha-_2" fades out over 2 s, while
    // "alpha2+_0" and "alpha-_x" both take 1 s, and "ALPHA-" shows that the keyword is matched
    // case by case.
    const wchar_t* command;
    int direction;  // -1 none
    float seconds;
  } cases[] = {
      {L"alpha-_2", 1, 2.0f},    {L"alpha1-", 1, 0.7f},   {L"alpha2-", 1, 1.0f},     {L"alpha2+_0", 0, 1.0f},
      {L"alpha+", 0, 1.0f},      {L"alpha1+_0.5", 0, 0.5f}, {L"alpha1-_1_2", 1, 0.7f}, {L"alpha-_x", 1, 1.0f},
      {L"beta-", -1, 0.0f},      {L"", -1, 0.0f},          {L"ALPHA-", -1, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Platform::WideToUtf8(c.command));
    // Each case restarts from InitObjects, with GreyB shown so that a fade-out has something to
    // hide.
    back->InitObjects();
    back->GetEntry(kGreyB).mActive = 1;
    back->ApplyAlphaCommand(kGreyB, c.command);
    if (c.direction < 0) {
      EXPECT_TRUE(back->mAlphaFades.empty());
      EXPECT_FLOAT_EQ(AlphaOf(kGreyB), 1.0f);
      continue;
    }
    ASSERT_EQ(back->mAlphaFades.size(), 1u);
    // The command sets the starting alpha at once, before any update: 0 for a fade-in, 1 for a
    // fade-out.
    EXPECT_FLOAT_EQ(AlphaOf(kGreyB), c.direction == 0 ? 0.0f : 1.0f);
    float time = 0.0f;
    bool checkedMiddle = false;
    while (!back->mAlphaFades.empty() && time < 5.0f) {
      back->UpdateAlphaFades(kDt, 1.0f);
      time += kDt;
      if (!checkedMiddle && time >= c.seconds / 2 && !back->mAlphaFades.empty()) {
        // The midpoint tolerance is one frame's share of the fade plus 0.01. For a 2 s fade that
        // is 0.025 + 0.01 = 0.035 around 0.5.
        EXPECT_NEAR(AlphaOf(kGreyB), 0.5f, kDt / c.seconds + 0.01f);
        checkedMiddle = true;
      }
    }
    EXPECT_NEAR(time, c.seconds, kDt + 1e-4f);
    EXPECT_FLOAT_EQ(AlphaOf(kGreyB), 1.0f) << "ends at full alpha, ready for the next showing";
    // Both directions finish at alpha 1. A fade-out instead leaves the entry inactive.
    EXPECT_EQ(back->GetEntry(kGreyB).mActive, c.direction == 1 ? 0 : 1) << "a faded-out entry is hidden";
  }
}

TEST_F(SceneEffects, AlphaCommandReplacesOrDropsTheRunningFade) {
  back->ApplyAlphaCommand(kGreyB, L"alpha-_2");
  back->UpdateAlphaFades(0.5f, 1.0f);
  // A new command on the same entry replaces the running fade, leaving one fade whose direction is
  // in (0).
  back->ApplyAlphaCommand(kGreyB, L"alpha+");
  ASSERT_EQ(back->mAlphaFades.size(), 1u);
  EXPECT_EQ(back->mAlphaFades[0].mDirection, 0);
  back->ApplyAlphaCommand(kGreyB, L"bogus");
  EXPECT_TRUE(back->mAlphaFades.empty()) << "the old fade goes before the keyword is read";
  // Entry indices outside the scene, 99 and -1, add no fade.
  back->ApplyAlphaCommand(99, L"alpha-");
  back->ApplyAlphaCommand(-1, L"alpha-");
  EXPECT_TRUE(back->mAlphaFades.empty());

  back->ApplyAlphaCommand(kGreyB, L"alpha-_2");
  back->ApplyAlphaCommand(kGreyA, L"alpha+_2");
  back->UpdateAlphaFades(0.5f, 1.0f);
  // Resetting stops fades on both entries halfway through and puts both alphas back to 1.
  back->ResetAlphaFades();
  EXPECT_TRUE(back->mAlphaFades.empty());
  EXPECT_FLOAT_EQ(AlphaOf(kGreyA), 1.0f);
  EXPECT_FLOAT_EQ(AlphaOf(kGreyB), 1.0f);
}

TEST_F(SceneEffects, ShadesFadeAndTheSecondPopsItsModeOnce) {
  // The ball entry's object serves as the shade object for both shades.
  rovovoz::CBaseGeometryObject* shade = back->GetEntry(kBall).mObject;
  back->mShade2.mObject = shade;
  back->FadeInShade2();
  // 20 frames make 1 s, enough to finish the fade-in. Finishing it counts one pop.
  for (int i = 0; i < 20; ++i) back->UpdateShade2(kDt);
  EXPECT_EQ(back->mShade2.mState, 2);
  EXPECT_FLOAT_EQ(shade->GetAlpha(), 1.0f);
  EXPECT_EQ(back->pops, 1);
  back->FadeOutShade2();
  back->UpdateShade2(kDt);
  // One 0.05 s frame takes alpha from 1 to 0.8, a step of 0.2, so the whole fade-out lasts 0.25 s.
  EXPECT_NEAR(shade->GetAlpha(), 0.8f, 1e-5f);
  for (int i = 0; i < 20; ++i) back->UpdateShade2(kDt);
  EXPECT_EQ(back->mShade2.mState, 0);
  EXPECT_FLOAT_EQ(shade->GetAlpha(), 0.0f);
  // Finishing the fade-out of the second shade counts a second pop.
  EXPECT_EQ(back->pops, 2);

  back->mShade.mObject = shade;
  back->FadeInShade(0.6f);
  for (int i = 0; i < 20; ++i) back->UpdateShade(kDt);
  EXPECT_EQ(back->mShade.mState, 2);
  EXPECT_FLOAT_EQ(shade->GetAlpha(), 0.6f);
  back->FadeOutShade(0.5f);  // held for half a second, then a quarter second out
  // 10 frames make 0.5 s: the hold is still running, alpha stays at 0.6 and the state is -1.
  for (int i = 0; i < 10; ++i) back->UpdateShade(kDt);
  EXPECT_NEAR(shade->GetAlpha(), 0.6f, 1e-4f);
  EXPECT_EQ(back->mShade.mState, -1);
  // Six more frames make 0.3 s, enough for the quarter-second fade-out plus one frame of slack.
  for (int i = 0; i < 6; ++i) back->UpdateShade(kDt);
  EXPECT_EQ(back->mShade.mState, 0);
  EXPECT_FLOAT_EQ(shade->GetAlpha(), 0.0f);
  EXPECT_EQ(back->pops, 2) << "only the second shade is a mode";
}

TEST_F(SceneEffects, OverlayBurstsAndParticles) {
  rovovoz::CParticleSystem overlay(core.Get());
  back->mOverlay = &overlay;
  // Of the three calls, only kBox makes an emitter: kOnly has no model and 99 is outside the
  // entries.
  back->CreateOverlayParticles(kBox);
  back->CreateOverlayParticles(kOnly);  // no model
  back->CreateOverlayParticles(99);
  EXPECT_EQ(overlay.GetEmiterCount(), 1);

  // For each seed the random source is seeded first, so the burst timing can be repeated. One
  // burst is bound to kBox with its own emitter, and updates run until that emitter starts
  // emitting, capped at 10 s.
  for (uint32_t seed : {1u, 7u, 12345u}) {
    SCOPED_TRACE(seed);
    Platform::SeedRandom(seed);
    const int32_t emiter = overlay.AddEmiter(rovovoz::CBaseParamInitEmiter(), 0.0f);
    back->mOverlayBursts.clear();
    back->mOverlayBursts.push_back({kBox, 0, 0, 0.0f, emiter});
    float time = 0.0f;
    while (overlay.GetEmiterState(emiter) != rovovoz::kEmiterEmitting && time < 10.0f) {
      back->UpdateOverlayObject(kDt);
      time += kDt;
    }
    EXPECT_GE(time, 2.0f);
    EXPECT_LE(time, 5.0f + 2 * kDt) << "a single sparkle first bursts after 2 to 5 s";
    // A stop with no delay removes the burst and its emitter in the same call.
    back->StopObjectOverlay(kBox, 0.0f);
    EXPECT_TRUE(back->mOverlayBursts.empty());
    EXPECT_EQ(overlay.GetEmiterState(emiter), -1) << "stopped and removed at once";
  }
  // overlay is a local that dies at the end of the test body, before the fixture's back is
  // destroyed, so the pointer to it is cleared first.
  back->mOverlay = nullptr;
}

TEST_F(SceneEffects, FindItemsTakeAnAlpha) {
  auto scene = scenetest::LoadScene(L"Level\\Scene_1.xml");
  // Find items for a second scene, as kind, group and object name. "Nope" names no entry.
  scene->mFindItems = {{L"simple", L"find", L"Box"}, {L"object", L"", L"S_GreyA"}, {L"simple", L"find", L"Nope"},
                       {L"complex", L"hog", L"Vase"}};
  scene->SetFindItemsAlpha(0.25f);
  // Entries 1 and 6 take the given alpha, and entry 0 keeps 1.
  EXPECT_FLOAT_EQ(scene->GetEntry(1).mObject->GetAlpha(), 0.25f);
  EXPECT_FLOAT_EQ(scene->GetEntry(6).mObject->GetAlpha(), 0.25f);
  EXPECT_FLOAT_EQ(scene->GetEntry(0).mObject->GetAlpha(), 1.0f);
}

}  // namespace

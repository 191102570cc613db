// Per-object operations by name, the region forms handed to the owner, the
// scene's task counters, named actions, queries and sounds.
#include <gtest/gtest.h>

#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/rovovoz/TriangleObject3D.h"
#include "MiniGame/BaseMiniGame.h"
#include "scene/SceneTestSupport.h"

namespace {

using scenetest::CTestBack;

using enum scenetest::EDrawEntry;

// Members are built in declaration order, so core and player already exist when the constructor
// body loads the scene. The scene is destroyed first because back is declared last.
class SceneObjects : public ::testing::Test {
 protected:
  SceneObjects() { back = scenetest::LoadScene(L"Level\\Draw.xml", L"Hall"); }
  scenetest::SceneCore core;
  scenetest::FreshPlayer player;
  std::unique_ptr<CTestBack> back;
};

TEST_F(SceneObjects, ShowObjectRecordsAndHandsOnItsCommand) {
  // Each case has an object name, the visible value and the command passed to ShowObject. entry is
  // the draw entry expected to change, or -1 when the name matches none. findItem and fade say
  // whether a find-item record or an alpha fade should follow.
  struct Case {
    const wchar_t* name;
    int visible;
    const wchar_t* command;
    int entry;
    bool findItem, fade;
  } cases[] = {
      {L"S_GreyA", 0, L"", kGreyA, false, false},
      {L"S_GreyA", 1, L"CAMERA", kGreyA, true, false},
      {L"T_Box", 1, L"alpha-", kBox, false, true},
      {L"Nothing", 0, L"camera", -1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Platform::WideToUtf8(c.name) + " " + Platform::WideToUtf8(c.command));
    // Each case starts from an empty player record, so the saved-state checks below see only what
    // this case recorded.
    gCurrentPlayer = PlayerRecord();
    back->mFindItems.clear();
    back->mAlphaFades.clear();
    // The final 0 asks for no reload, so the object keeps its current position.
    back->ShowObject(c.name, c.visible, c.command, 0);
    // Of these rows, only the known object with "CAMERA" yields a find-item record. "camera" on an
    // unknown name yields none.
    EXPECT_EQ(back->mFindItems.size(), c.findItem ? 1u : 0u);
    if (c.findItem) {
      EXPECT_EQ(back->mFindItems[0], (SFindItem{L"object", L"", c.name}));
    }
    EXPECT_EQ(back->mAlphaFades.size(), c.fade ? 1u : 0u);
    if (c.entry < 0) {
      EXPECT_FALSE(back->HasBackSaveState());
      continue;
    }
    // For example, the first row passes visible 0 with no fade and expects mActive 0. The T_Box
    // row passes 1 and starts a fade, and expects 1.
    EXPECT_EQ(back->GetEntry(c.entry).mActive, c.visible == 1 || c.fade ? 1 : 0);
    int saved = -1;
    // The trigger name T_Box is recorded under the same entry index kBox as its model name.
    EXPECT_TRUE(back->GetSavedObjectVisible(c.entry, saved)) << "recorded also when a command follows";
    EXPECT_EQ(saved, c.visible);
  }

  // Reload puts a moved object back where its model file places it.
  rovovoz::CBaseGeometryObject* grey = back->GetEntry(kGreyA).mObject;
  // The position is read before the move, so it can be compared after the reload with the reload
  // flag set to 1.
  const zormath::Vec3f home = grey->GetPosition3D();
  grey->SetPosition3D(0, 0, 0);
  back->ShowObject(L"S_GreyA", 1, L"", 1);
  EXPECT_EQ(grey->GetPosition3D(), home);
}

// The setter pairs expect opposite name kinds. SetObjectActive matches only model names, while
// SetObjectParamC and SetObjectClickable match only trigger names.
TEST_F(SceneObjects, SettersFindTheirEntriesByTheirOwnMap) {
  back->SetObjectActive(L"T_Box", 0);
  EXPECT_EQ(back->GetEntry(kBox).mActive, 1) << "model names only";
  back->SetObjectActive(L"S_Box", 0);
  EXPECT_EQ(back->GetEntry(kBox).mActive, 0);
  back->SetObjectParamC(L"S_Box", 0);
  EXPECT_EQ(back->GetEntry(kBox).mClickable, 1) << "trigger names only";
  back->SetObjectParamC(L"T_Box", 2);
  EXPECT_EQ(back->GetEntry(kBox).mClickable, 2);
  // With mClickable now 2, the two name maps give different answers for the same entry.
  EXPECT_TRUE(back->IsObjectParamCSet(L"T_Box")) << "by the trigger map: at least 1";
  EXPECT_FALSE(back->IsObjectParamCSet(L"S_Box")) << "by the model map: exactly 1";
  // The model name matches nothing here, so no record is made. The later trigger-name call both
  // sets the flag and records it.
  back->SetObjectClickable(L"S_Box", 0);
  EXPECT_FALSE(back->HasObjectSaveState(kBox));
  back->SetObjectClickable(L"T_Box", 0);
  EXPECT_EQ(back->GetEntry(kBox).mClickable, 0);
  EXPECT_TRUE(back->HasObjectSaveState(kBox));

  // SetObjectRotating changes the entry without recording. SetObjectRotating3 records the value
  // under the Enabled field, and IsObjectRotating2 reports it.
  back->SetObjectRotating(L"S_GreyA", 0);
  EXPECT_FALSE(back->IsObjectRotating(L"S_GreyA"));
  EXPECT_FALSE(back->HasObjectSaveState(kGreyA)) << "not recorded";
  back->SetObjectRotating3(L"S_GreyA", 1);
  EXPECT_TRUE(back->IsObjectRotating2(L"S_GreyA"));
  int enabled = -1;
  EXPECT_TRUE(back->GetSavedObjectEnabled(kGreyA, enabled));
  EXPECT_EQ(enabled, 1);
  // The active check accepts a trigger name and answers false for a name with no entry.
  EXPECT_TRUE(back->IsObjectActive(L"T_Grey"));
  EXPECT_FALSE(back->IsObjectActive(L"Nothing"));

  // ParamA lands in mEffectFlag and ParamB in mDepthTest.
  back->SetObjectParamA(L"S_Ball", 1);
  back->SetObjectParamB(L"S_Ball", 1);
  EXPECT_EQ(back->GetEntry(kBall).mEffectFlag, 1);
  EXPECT_EQ(back->GetEntry(kBall).mDepthTest, 1);
  // SetObjectModelRender2D switches only the model object's flag, leaves the entry's mRender2D at
  // 1 and records nothing.
  back->SetObjectModelRender2D(L"S_Ball", 0);
  EXPECT_EQ(back->GetEntry(kBall).mObject->GetRender2D(), 0);
  EXPECT_EQ(back->GetEntry(kBall).mRender2D, 1) << "only the object switches";
  EXPECT_FALSE(back->HasObjectSaveState(kBall));
}

TEST_F(SceneObjects, NumberedGroups) {
  // Hiding the group members first lets the show call below reveal only the ones it reaches.
  for (int i : {kG1, kG3, kG5, kG1200}) back->GetEntry(i).mActive = 0;
  // With the lower bound 3, G1 stays hidden below the range and G1200 stays hidden above it.
  back->ShowObjectGroup(L"G", 1, L"", 0, 3, 0);  // 3 up to 1000
  EXPECT_EQ(back->GetEntry(kG1).mActive, 0);
  EXPECT_EQ(back->GetEntry(kG3).mActive, 1);
  EXPECT_EQ(back->GetEntry(kG5).mActive, 1);
  EXPECT_EQ(back->GetEntry(kG1200).mActive, 0);
  std::vector<int32_t> indices;
  back->MergeItemList(L"G", -4, 1, indices);  // 1 up to 1000
  EXPECT_EQ(indices, (std::vector<int32_t>{kG1, kG3, kG5}));
  indices.clear();
  // The pair 2, 4 keeps only G3 of the group. The pair -4, 1 above took G1, G3 and G5 but not
  // G1200.
  back->MergeItemList(L"G", 2, 4, indices);
  EXPECT_EQ(indices, std::vector<int32_t>{kG3});
}

TEST_F(SceneObjects, RegionFormsGoToTheOwner) {
  // This owner records every forwarded call with its arguments and returns fixed results, so the
  // test can check what the region hands on.
  struct COwner : CTestBack {
    int32_t DoActionInRegion(const std::wstring& region, const std::wstring& name, int mode, SLogicAction*,
                             int mask) override {
      calls.push_back(region + L"|" + name + L"|" + std::to_wstring(mode) + L"|" + std::to_wstring(mask));
      return 7;
    }
    void ShowObjectInRegion(const std::wstring& region, const std::wstring& name, int visible,
                            const std::wstring& command, int reload) override {
      calls.push_back(region + L"|" + name + L"|" + std::to_wstring(visible) + L"|" + command + L"|" +
                      std::to_wstring(reload));
    }
    bool IsObjectActiveInRegion(const std::wstring& region, const std::wstring& name) override {
      calls.push_back(region + L"|" + name);
      return true;
    }
    std::vector<std::wstring> calls;
  } owner;
  // With no owner set, the region forms answer 0 or false. ShowObjectInRegion leaves nothing to
  // observe.
  CTestBack region;
  EXPECT_EQ(region.DoActionInRegion(L"R", L"a", 1, nullptr, -1), 0);
  EXPECT_FALSE(region.IsObjectActiveInRegion(L"R", L"S_Box"));
  region.ShowObjectInRegion(L"R", L"S_Box", 1, L"camera", 0);
  EXPECT_EQ(region.RunActionByNameInRegion(L"R", L"a", 0, nullptr, -1), 0);
  // Once the region has an owner, each region form passes its arguments on unchanged, in call
  // order. RunActionByNameInRegion is not called again, so only three calls are expected.
  region.SetOwner(&owner);
  EXPECT_EQ(region.DoActionInRegion(L"R", L"a", 1, nullptr, -1), 7);
  EXPECT_TRUE(region.IsObjectActiveInRegion(L"R", L"S_Box"));
  region.ShowObjectInRegion(L"R", L"S_Box", 1, L"camera", 0);
  const std::vector<std::wstring> calls = {L"R|a|1|-1", L"R|S_Box", L"R|S_Box|1|camera|0"};
  EXPECT_EQ(owner.calls, calls);
}

TEST_F(SceneObjects, TaskCountersActionsAndQueries) {
  // This is a reference into the global player record, so the scene's decrements show up here
  // directly.
  SEpisodInfo& progress = gCurrentPlayer.mEpisodInfo;
  progress.mBackTasks[L"Hall"].mCount = 3;
  progress.mBackTasks[L"Hall"].mCount2 = 3;
  progress.mBackTasks[L"Hall"].mCounters[L"Close"] = 2;
  progress.mBackTasks[L"Hall"].mCounters2[L"Close"] = 2;
  back->DecrementNamedCount(L"");
  back->DecrementBackCount2();
  EXPECT_EQ(progress.mBackTasks[L"Hall"].mCount, 2) << "an empty name counts the scene";
  EXPECT_EQ(progress.mBackTasks[L"Hall"].mCount2, 2);
  // The region is named "Close" and owned by the Hall scene. Its decrements land in the owner's
  // "Close" counters, not in the scene totals.
  CTestBack region;
  region.SetName(L"Close");
  region.SetOwner(back.get());
  region.DecrementBackCount();
  region.DecrementNamedCount2(L"");
  EXPECT_EQ(progress.mBackTasks[L"Hall"].mCounters[L"Close"], 1) << "a region counts in its owner";
  EXPECT_EQ(progress.mBackTasks[L"Hall"].mCounters2[L"Close"], 1);

  EXPECT_EQ(back->HasAction(L"a_back_start"), 1) << "the scene class finds it";
  EXPECT_EQ(back->HasAction(L"a_back_beg"), 0);
  // This is a default base scene with no name, no modes and no actions, used to check the defaults
  // of the queries.
  CBaseBack plain;
  EXPECT_EQ(plain.HasAction(L"a_back_start"), 0) << "the base scene has no actions";

  EXPECT_TRUE(plain.IsIdle());
  EXPECT_TRUE(plain.IsInputEnabled());
  EXPECT_FALSE(plain.GetFrontMode());
  EXPECT_TRUE(plain.IsRecordListEmpty());
  EXPECT_EQ(plain.GetBackName(), L"");
  // With these two modes the scene reports front mode and is not idle, but input stays enabled.
  back->mModes = {6, 1};
  EXPECT_TRUE(back->GetFrontMode());
  EXPECT_FALSE(back->IsIdle());
  EXPECT_TRUE(back->IsInputEnabled());
}

TEST_F(SceneObjects, SoundSequencesPlayRandomVariants) {
  // A fixed seed makes the random first wait and the variant choice repeat from run to run.
  Platform::SeedRandom(3);
  back->AddSoundSequence(L"Drip", 3, 2.0f, 2.0f);
  back->AddSoundSequence(L"Drip", 9, 0.1f, 0.1f);  // the first stays
  back->AddSoundSequence(L"Hush", 0, 1.0f, 1.0f);  // no variant: plays nothing
  std::vector<float> times;
  float time = 0.0f;
  // 400 steps of 0.05 cover 20 seconds. With a gap of about 2.05 seconds that leaves room for at
  // least the 8 plays asserted below.
  for (int i = 0; i < 400; ++i) {
    const size_t before = back->sounds.size();
    back->UpdateSoundSequence(0.05f);
    time += 0.05f;
    if (back->sounds.size() > before) times.push_back(time);
  }
  ASSERT_GE(times.size(), 8u);
  EXPECT_LE(times[0], 2.0f + 0.1f) << "the first wait is a random part of the pause";
  // 2.05 is the 2.0 pause plus one 0.05 step, checked within about one step.
  for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 2.05f, 0.051f);
  // Every one of the three numbered Drip variants was played, and no Hush sound appears.
  std::set<std::wstring> variants(back->sounds.begin(), back->sounds.end());
  EXPECT_EQ(variants, (std::set<std::wstring>{L"Drip_01", L"Drip_02", L"Drip_03"}));

  CBaseMiniGame game(nullptr);
  // With the mini-game attached and a mode set, the scene reports input as disabled.
  back->mMiniGame = &game;
  back->mModes = {1};
  EXPECT_FALSE(back->IsInputEnabled()) << "an open mini-game owns the input";
  // The modes are cleared before QuietBack, so only the mini-game is left to close.
  back->mModes.clear();
  back->QuietBack();
  // QuietBack stops effects and then resumes the ambient sounds and the music, in this order.
  EXPECT_EQ(back->soundCalls, (std::vector<std::wstring>{L"StopAllEffects", L"ResumeAmbientSounds", L"ResumeMusic"}));
  EXPECT_EQ(back->mMiniGame, nullptr);
  EXPECT_TRUE(game.IsFinished()) << "the scene ends its running mini-game";
  EXPECT_EQ(game.GetState(), CBaseMiniGame::kStateClosing);
}

}  // namespace

// The scene's saved state in the player's record: every recorder, reader
// and clearer by index and by name, for a scene and for a region under its
// owner, and the state applied again to a scene loaded anew.
#include <gtest/gtest.h>

#include "Engine/rovovoz/TriangleObject3D.h"
#include "scene/SceneTestSupport.h"

namespace {

using scenetest::CTestBack;

using enum scenetest::EDrawEntry;

// Every test loads Draw.xml as scene "Hall". owner is a spare scene named "Owner", attached only
// when a test files state as a region.
class SceneSaveState : public ::testing::Test {
 protected:
  SceneSaveState() {
    back = scenetest::LoadScene(L"Level\\Draw.xml", L"Hall");
    owner.SetName(L"Owner");
  }
  // The record set the scene's state is filed in, or null.
  const SBaseSaveInfo* Filed(bool region) {
    // A scene files under its own name in mOwn. A region files in its owner's entry under the
    // section named after itself, here "Hall" inside "Owner".
    const auto found = gCurrentPlayer.mBackSaves.find(region ? L"Owner" : L"Hall");
    if (found == gCurrentPlayer.mBackSaves.end()) return nullptr;
    if (!region) return &found->second.mOwn;
    const auto section = found->second.mRegions.find(L"Hall");
    return section == found->second.mRegions.end() ? nullptr : &section->second;
  }

  scenetest::SceneCore core;
  scenetest::FreshPlayer player;
  std::unique_ptr<CTestBack> back;
  CTestBack owner;
};

// Each row holds the six recorder, reader and clearer members of one integer field, as member
// pointers. in is the value saved and out the value read back. For example, Visible 5 reads 1,
// State 17 reads 1 but State 15 reads 15, and Int keeps -42.
TEST_F(SceneSaveState, EveryIntFieldRecordedReadAndCleared) {
  struct Field {
    const char* what;
    bool (CBaseBack::*save)(int, int);
    bool (CBaseBack::*saveByName)(const std::wstring&, int);
    bool (CBaseBack::*get)(int, int&);
    bool (CBaseBack::*getByName)(const std::wstring&, int&);
    void (CBaseBack::*clear)(int);
    void (CBaseBack::*clearByName)(const std::wstring&);
    int in, out;
  } fields[] = {
#define FIELD(name, in, out)                                                                                    \
  {#name " " #in,                                                                                               \
   &CBaseBack::SaveObject##name,                                                                                \
   &CBaseBack::SaveObject##name##ByName,                                                                        \
   &CBaseBack::GetSavedObject##name,                                                                            \
   &CBaseBack::GetSavedObject##name##ByName,                                                                    \
   &CBaseBack::ClearSavedObject##name,                                                                          \
   &CBaseBack::ClearSavedObject##name##ByName,                                                                  \
   in,                                                                                                          \
   out}
      FIELD(Visible, 5, 1),     FIELD(Visible, 0, 0),  FIELD(State, 17, 1),      FIELD(State, 15, 15),
      FIELD(Clickable, 3, 1),   FIELD(Enabled, 0, 0),  FIELD(Render2D, 1, 1),    FIELD(TopLayer, 7, 1),
      FIELD(ClickThrough, 1, 1), FIELD(Int, -42, -42),
#undef FIELD
  };
  // Each field runs twice: once as a plain scene and once as a region filed under owner.
  for (bool region : {false, true}) {
    back->SetOwner(region ? &owner : nullptr);
    for (const auto& f : fields) {
      SCOPED_TRACE(std::string(f.what) + (region ? " in a region" : " in a scene"));
      // A fresh player record per field and form makes the "nothing recorded yet" checks hold.
      gCurrentPlayer = PlayerRecord();
      int value = -7;
      EXPECT_FALSE((back.get()->*f.get)(kBox, value)) << "nothing recorded yet";
      EXPECT_EQ(value, -7) << "a failed read leaves the value";
      EXPECT_EQ(Filed(region), nullptr) << "readers create no saved state";

      // Recorded by the trigger name, read by index and by the model name.
      EXPECT_TRUE((back.get()->*f.saveByName)(L"T_Box", f.in));
      // The record exists, is the only one, and sits where Filed expects it for this form.
      ASSERT_NE(Filed(region), nullptr);
      ASSERT_EQ(Filed(region)->Records().size(), 1u);
      EXPECT_EQ(Filed(region)->Records()[0].mName, L"S_Box") << "records take the model name";
      EXPECT_TRUE((back.get()->*f.get)(kBox, value));
      EXPECT_EQ(value, f.out);
      value = -7;
      EXPECT_TRUE((back.get()->*f.getByName)(L"S_Box", value));
      EXPECT_EQ(value, f.out);
      EXPECT_TRUE(back->HasObjectSaveState(kBox));
      EXPECT_TRUE(back->HasObjectSaveStateByName(L"T_Box"));

      // Cleared by name: the record had only this field, so it goes.
      (back.get()->*f.clearByName)(L"S_Box");
      // Clearing the only field removes the whole record, so no save state remains for kBox.
      EXPECT_FALSE(back->HasObjectSaveState(kBox));
      // The same round trip by index: save, clear, and the read fails again.
      EXPECT_TRUE((back.get()->*f.save)(kBox, f.in));
      (back.get()->*f.clear)(kBox);
      EXPECT_FALSE((back.get()->*f.get)(kBox, value));
      EXPECT_FALSE(back->HasObjectSaveStateByName(L"S_Box"));

      // The failed save by an unknown name added no record. The earlier clears left the record set
      // in place but empty.
      EXPECT_FALSE((back.get()->*f.saveByName)(L"Nothing", f.in)) << "an unknown name records nothing";
      EXPECT_TRUE(Filed(region)->Records().empty());
    }
  }
}

TEST_F(SceneSaveState, FloatPositionRecordAndWholeState) {
  float f = 0.0f;
  EXPECT_TRUE(back->SaveObjectFloatByName(L"S_Box", 2.5f));
  EXPECT_TRUE(back->GetSavedObjectFloat(kBox, f));
  EXPECT_FLOAT_EQ(f, 2.5f);
  // A record saved under the model name can be cleared through the trigger name of the same entry.
  back->ClearSavedObjectFloatByName(L"T_Box");
  EXPECT_FALSE(back->GetSavedObjectFloatByName(L"S_Box", f));

  // The position of the object, else of the trigger model, else the origin.
  float x = 0, y = 0, z = 0;
  // S_Ball has a model object, so its saved position is the object's, not the trigger's.
  back->GetEntry(kBall).mObject->SetPosition3D(1, 2, 3);
  EXPECT_TRUE(back->SaveObjectPositionByName(L"S_Ball"));
  EXPECT_TRUE(back->GetSavedObjectPosition(kBall, x, y, z));
  EXPECT_EQ(zormath::Vec3f(x, y, z), zormath::Vec3f(1, 2, 3));
  // Entry kOnly has only a trigger model, so its position is taken from the trigger and filed
  // under the trigger name.
  back->GetEntry(kOnly).mTrigger->SetPosition3D(4, 5, 6);
  EXPECT_TRUE(back->SaveObjectPosition(kOnly));
  EXPECT_TRUE(back->GetSavedObjectPositionByName(L"T_Only", x, y, z));
  EXPECT_EQ(zormath::Vec3f(x, y, z), zormath::Vec3f(4, 5, 6));
  EXPECT_EQ(Filed(false)->Records().back().mName, L"T_Only") << "no model name: the trigger name";
  EXPECT_TRUE(back->SaveObjectPositionAtByName(L"S_Box", 7, 8, 9));
  EXPECT_TRUE(back->GetSavedObjectPositionByName(L"T_Box", x, y, z));
  EXPECT_EQ(zormath::Vec3f(x, y, z), zormath::Vec3f(7, 8, 9));
  back->ClearSavedObjectPosition(kBox);
  EXPECT_FALSE(back->GetSavedObjectPosition(kBox, x, y, z));
  {
    // The inner block destroys this second scene before the whole-record checks run.
    auto bare = scenetest::LoadScene(L"Level\\Scene_1.xml", L"Bare");
    EXPECT_TRUE(bare->SaveObjectPosition(4)) << "S_Missing has neither object nor trigger";
    EXPECT_TRUE(bare->GetSavedObjectPosition(4, x, y, z));
    EXPECT_EQ(zormath::Vec3f(x, y, z), zormath::Vec3f(0, 0, 0));
  }

  // Whole records and the scene's whole state.
  SObjectSaveInfo record;
  // The record names no entry of the scene, yet it is saved and read back whole.
  record.mName = L"Gone";
  record.SetInt(9);
  EXPECT_TRUE(back->SaveObjectRecord(record));
  SObjectSaveInfo copy;
  copy.mName = L"Gone";
  EXPECT_TRUE(back->GetSavedObjectRecord(copy));
  EXPECT_EQ(copy, record);
  back->RemoveSavedObjectByName(L"S_Ball");
  EXPECT_FALSE(back->HasObjectSaveState(kBall));
  EXPECT_TRUE(back->HasBackSaveState());
  // Clearing the whole state also drops the "Gone" record, so the later read fails.
  back->ClearBackSaveState();
  EXPECT_FALSE(back->HasBackSaveState());
  EXPECT_FALSE(back->GetSavedObjectRecord(copy));
}

TEST_F(SceneSaveState, ARegionFilesUnderItsOwner) {
  back->SetOwner(&owner);
  EXPECT_FALSE(back->HasBackSaveState());
  // GetSaveInfo creates the owner's state and the region's section within it. Nothing is filed
  // under "Hall".
  back->GetSaveInfo();
  EXPECT_TRUE(gCurrentPlayer.HasBackSave(L"Owner")) << "the owner's state is made";
  EXPECT_TRUE(back->HasBackSaveState()) << "with the region's section";
  EXPECT_FALSE(gCurrentPlayer.HasBackSave(L"Hall"));

  // The same index is recorded as a region (visible 0) and then as a scene (visible 1). The two
  // values stay apart.
  EXPECT_TRUE(back->SaveObjectVisible(kBox, 0));
  back->SetOwner(nullptr);
  EXPECT_TRUE(back->SaveObjectVisible(kBox, 1));
  int region = -1, scene = -1;
  back->GetSavedObjectVisible(kBox, scene);
  back->SetOwner(&owner);
  back->GetSavedObjectVisible(kBox, region);
  EXPECT_EQ(scene, 1);
  EXPECT_EQ(region, 0) << "the same object in the owner scene is another record";

  back->ClearBackSaveState();
  EXPECT_FALSE(back->HasBackSaveState());
  EXPECT_TRUE(gCurrentPlayer.HasBackSave(L"Owner")) << "only the region's section goes";
  // The scene is still a region here, yet the reset erases the "Hall" entry and leaves the owner's
  // entry.
  back->ResetSaveState(0);
  EXPECT_FALSE(gCurrentPlayer.HasBackSave(L"Hall")) << "a reset erases what is filed under the own name";
  EXPECT_TRUE(gCurrentPlayer.HasBackSave(L"Owner"));
}

TEST_F(SceneSaveState, AppliedToASceneLoadedAgain) {
  // Play changes the scene; the operations that change an object record it.
  back->ShowObject(L"S_GreyA", 0, L"", 0);
  back->SetObjectRotating2(L"S_GreyB", 0);
  back->SetObjectRender2D(L"S_Box", 0);
  back->SetObjectTopLayer(L"T_Ball", 1);
  back->SetObjectClickable(L"T_Box", 0);
  back->SaveObjectState(kBox, 3);
  back->SaveObjectClickThrough(kBox, 1);
  back->SaveObjectPositionAt(kBall, 10, 20, 30);
  back->SaveObjectPositionAt(kOnly, 40, 50, 60);
  back->SaveObjectTopLayer(kG1, 0);
  back->SaveObjectClickThrough(kG1, 0);
  back->SaveObjectInt(kG3, 5);
  back->SaveObjectFloat(kG3, 5.0f);
  SObjectSaveInfo stale;
  stale.mName = L"Gone";
  stale.SetFlag1(0);
  back->SaveObjectRecord(stale);
  // Destroying the scene leaves its records in the global player record for the reload to find.
  back.reset();

  auto again = scenetest::LoadScene(L"Level\\Draw.xml", L"Hall");
  const zormath::Vec3f ballTrigger = again->GetEntry(kBall).mTrigger->GetPosition3D();
  // A fade state of 3 is set before applying, so the saved top-layer 0 on G1 can be seen not to
  // lower it.
  again->GetEntry(kG1).mFadeState = 3;
  // A copy of G3 is taken before applying, to show its saved integer and float change nothing.
  const SObjectEntry before = again->GetEntry(kG3);
  // The state is applied twice, and the second round must give the same entries as the first.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    again->ApplySaveInfo();
    EXPECT_EQ(again->GetEntry(kGreyA).mActive, 0);
    EXPECT_EQ(again->GetEntry(kGreyB).mUpdating, 0);
    EXPECT_EQ(again->GetEntry(kBox).mRender2D, 0);
    EXPECT_EQ(again->GetEntry(kBox).mObject->GetRender2D(), 0);
    EXPECT_EQ(again->GetEntry(kBox).mState, 3);
    EXPECT_EQ(again->GetEntry(kBox).mClickable, 0);
    EXPECT_EQ(again->GetEntry(kBox).mClickThrough, 1);
    // The top-layer 1 set through T_Ball shows up as fade state 2 on the Ball entry.
    EXPECT_EQ(again->GetEntry(kBall).mFadeState, 2);
    EXPECT_EQ(again->GetEntry(kBall).mObject->GetPosition3D(), zormath::Vec3f(10, 20, 30));
    EXPECT_EQ(again->GetEntry(kBall).mTrigger->GetPosition3D(), ballTrigger)
        << "matched by the model name: the trigger model stays";
    EXPECT_EQ(again->GetEntry(kOnly).mTrigger->GetPosition3D(), zormath::Vec3f(40, 50, 60))
        << "matched by the trigger name: the trigger model moves";
    EXPECT_EQ(again->GetEntry(kG1).mFadeState, 3) << "a saved 0 lowers nothing";
    EXPECT_EQ(again->GetEntry(kG1).mClickThrough, 0);
    EXPECT_EQ(again->GetEntry(kG3).mActive, before.mActive) << "the integer and float are not applied";
    EXPECT_EQ(again->GetEntry(kG3).mState, before.mState);
    EXPECT_EQ(again->GetEntry(kGlow).mActive, 1) << "an entry without a record is left alone";
  }
  SObjectSaveInfo kept;
  kept.mName = L"Gone";
  // Applying the state keeps records that match no entry.
  EXPECT_TRUE(again->GetSavedObjectRecord(kept)) << "a record of no entry stays";

  // A scene with no saved state gets an empty one and keeps its entries.
  auto fresh = scenetest::LoadScene(L"Level\\Draw.xml", L"Fresh");
  // Applying with no saved state creates an empty state under the scene's name and changes no
  // entry.
  fresh->ApplySaveInfo();
  EXPECT_TRUE(gCurrentPlayer.HasBackSave(L"Fresh"));
  EXPECT_EQ(fresh->GetEntry(kGreyA).mActive, 1);
}

}  // namespace

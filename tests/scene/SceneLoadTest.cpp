// Scene files: the main file's entries, name maps and Info groups with the
// loader's error lines, the companions read once, the form taking over
// entries, release, the developer word commands.
#include <gtest/gtest.h>

#include "Engine/rovovoz/GUIForm.h"
#include "Engine/rovovoz/ParticleSystem.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/rovovoz/TriangleObject3D.h"
#include "scene/SceneTestSupport.h"

namespace {

using scenetest::CTestBack;
using scenetest::SceneCore;
using zuzorev::ELogLevel;

// Exercises scene loading through CTestBack: InitBack reads the main file into entries, a
// model-name map, a separate trigger-name map and Info zone groups, logging each bad line; Load
// and UnLoad then bring in the companion object, form and path files, whose read counters show how
// often each is read. Further tests cover broken main files, form children taking over entries,
// Release, the developer word commands, and the SplitString and SplitPath helpers. Each test gets
// its own scene core, log capture and fresh player, and tests that inspect the log use only lines
// made after the capture began.
class SceneLoad : public ::testing::Test {
 protected:
  SceneCore core;
  testsupport::LogCapture log;
  scenetest::FreshPlayer player;
};

TEST_F(SceneLoad, MainFileGivesEntriesNameMapsAndGroups) {
  // InitBack returns 1 on success and 0 on failure, as the broken-file cases show.
  CTestBack back;
  ASSERT_EQ(back.InitBack(L"Level\\Scene_1.xml"), 1);
  EXPECT_EQ(back.GetBackName(), L"Level\\Scene_1.xml");
  EXPECT_EQ(back.GetFileRender(), L"Scene.zorm");
  EXPECT_EQ(back.GetFileTriangle(), L"Scene_tr.zorm");
  EXPECT_TRUE(back.HasSoundManagers());

  // object and triggerModel say whether the entry should hold a model and a trigger model after
  // loading.
  struct Entry {
    const wchar_t* model;
    const wchar_t* trigger;
    bool object, triggerModel;
  } expected[] = {
      {L"S_Back", L"", true, false},   {L"S_Box", L"T_Box", true, true},
      {L"", L"T_Only", false, true},   {L"S_Box", L"T_Other", true, true},
      {L"S_Missing", L"", false, false}, {L"S_Ball", L"T_Missing", true, false},
      {L"S_GreyA", L"T_Grey", true, true},
  };
  // Scene_1.xml has lines without model or trigger names; they are skipped without using an index,
  // leaving 7 entries.
  ASSERT_EQ(back.GetEntryCount(), 7) << "lines without names take no index";
  for (int i = 0; i < 7; ++i) {
    const SObjectEntry& e = back.GetEntry(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(e.mModelName, expected[i].model);
    EXPECT_EQ(e.mTriggerName, expected[i].trigger);
    EXPECT_EQ(e.mObject != nullptr, expected[i].object);
    EXPECT_EQ(e.mTrigger != nullptr, expected[i].triggerModel);
    // mRender2D is 1 exactly for entries whose static model loaded, so S_Missing and the
    // trigger-only entry keep 0.
    EXPECT_EQ(e.mRender2D, expected[i].object ? 1 : 0) << "set when the static model loads";
    EXPECT_EQ(e.mActive, 1);
    EXPECT_EQ(e.mFollowZoom, 1);
    EXPECT_EQ(e.mMakeModel, 1);
    EXPECT_EQ(e.mFromObjectFile, 1);
    EXPECT_EQ(e.mClickable, 0);
  }
  // The first line of a name wins; the two maps are separate and exact.
  EXPECT_EQ(back.GetObjectIndex(L"S_Box"), 1);
  // S_Box appears at entries 1 and 3; the model map gives 1, the first line, while T_Other finds
  // entry 3 in the trigger map.
  EXPECT_EQ(back.GetObjectIndex2(L"T_Other"), 3);
  // The trigger-only name is absent from the model map but present in the trigger map.
  EXPECT_EQ(back.GetObjectIndex(L"T_Only"), -1);
  EXPECT_EQ(back.GetObjectIndex2(L"T_Only"), 2);
  EXPECT_EQ(back.GetObject(L"T_Only"), nullptr) << "trigger names give no object";
  EXPECT_EQ(back.GetObjectIndex(L"s_box"), -1) << "names differ by case";
  EXPECT_EQ(back.GetObject(L"S_Missing"), nullptr);
  EXPECT_EQ(back.GetObjectAs<rovovoz::CStaticObject3D>(L"S_Missing"), nullptr);
  // GetObjectAs returns the entry's object cast to the requested type, or null for an entry
  // without one.
  EXPECT_EQ(back.GetObjectAs<rovovoz::CStaticObject3D>(L"S_Box"), back.GetEntry(1).mObject);

  // Info: bad items dropped, a bad second index forgotten, any tag a group.
  const auto& zones = back.GetZones();
  // Two groups, find and extra, come from the Info block; any tag name starts a group.
  ASSERT_EQ(zones.size(), 2u);
  ASSERT_EQ(zones.at(L"find").size(), 2u);
  EXPECT_EQ(zones.at(L"find")[0].mName, L"Box");
  EXPECT_EQ(zones.at(L"find")[0].ind, 1);
  // A valid second index is kept: Box has ind 1 and ind_sel 5.
  EXPECT_EQ(zones.at(L"find")[0].ind_sel, 5);
  EXPECT_EQ(zones.at(L"find")[1].mName, L"Only");
  // Only has an invalid second index, which is dropped to -1 while the item itself stays.
  EXPECT_EQ(zones.at(L"find")[1].ind_sel, -1);
  EXPECT_EQ(zones.at(L"extra")[0].ind, 0);
  const auto& complex = back.GetComplexZones();
  ASSERT_EQ(complex.size(), 1u);
  // Broken has no pieces and is dropped, so only Vase remains in the hog group.
  ASSERT_EQ(complex.at(L"hog").size(), 1u) << "a complex item without pieces is dropped";
  const SZoneComplex& vase = complex.at(L"hog")[0];
  EXPECT_EQ(vase.mName, L"Vase");
  ASSERT_EQ(vase.mPieces.size(), 2u);
  EXPECT_EQ(vase.mPieces[0].num, 1);
  EXPECT_EQ(vase.mPieces[0].ind_sel, -1);
  EXPECT_EQ(vase.mPieces[1].num, 5);
  // The second piece's index is 5; the invalid ind_sel is forgotten and set to -1.
  EXPECT_EQ(vase.mPieces[1].ind, 5);
  EXPECT_EQ(vase.mPieces[1].ind_sel, -1);
  EXPECT_TRUE(vase.mActivePieces.empty());

  // The exact order of errors: the Info block's lines first, then the model and trigger lines.
  const std::vector<std::wstring> errors = {
      L"Invalid attr <ind> = 7 prefix = find object = Far file xml Level\\Scene_1.xml",
      L"Empty name object. teg = find",
      L"No find attr <ind> prefix = hog object = Vase",
      L"No find attr <num> prefix = hog object = Vase",
      L"Invalid attr <ind> = -1 prefix = hog object = Vase file xml Level\\Scene_1.xml",
      L"No find attr <ind> prefix = hog object = Broken",
      L"Invalid name model.",
      L"Invalid triangle model name. T_Missing in Scene_tr.zorm",
  };
  EXPECT_EQ(log.Texts(ELogLevel::Error), errors);
  // Every error the scene load logs is attributed to the same source name.
  for (const auto& record : log.Records()) {
    if (record.level == ELogLevel::Error) {
      EXPECT_EQ(record.file, L"Source/Levels/BaseBackLoad");
    }
  }
}

TEST_F(SceneLoad, BrokenMainFilesFailWithTheirMessages) {
  struct Case {
    const wchar_t* file;
    int result;
    std::vector<std::wstring> errors;
  } cases[] = {
      {L"Level\\Missing.xml", 0, {L"No find xml file Level\\Missing.xml.", L"Load object for back"}},
      // Found but not parsed: named as such, with the parser's reason, never as missing.
      {L"Level\\Broken.xml",
       0,
       {L"XML file Level\\Broken.xml not parsed: Error reading Attributes. (line 3, column 1)",
        L"Load object for back"}},
      {L"Level\\NoLevel.xml", 0, {L"No find teg <Level> file xml Level\\NoLevel.xml", L"Load object for back"}},
      {L"Level\\NoRender.xml", 0, {L"No find attribute FileRender", L"Load object for back"}},
      {L"Level\\NoTriangle.xml", 0, {L"No find attribute FileTriangle", L"Load object for back"}},
      {L"Level\\NoRenderObject.xml", 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Platform::WideToUtf8(c.file));
    log.Clear();
    CTestBack back;
    // NoRenderObject.xml still returns 1, but with no entries and no Info groups.
    EXPECT_EQ(back.InitBack(c.file), c.result);
    EXPECT_EQ(log.Texts(ELogLevel::Error), c.errors);
    // Sound managers exist only for a scene that loaded, including NoRenderObject.xml.
    EXPECT_EQ(back.HasSoundManagers(), c.result == 1) << "no sound managers for a scene that failed";
    EXPECT_EQ(back.GetEntryCount(), 0);
    EXPECT_TRUE(back.GetZones().empty()) << "without RenderObject the Info block is not read";
  }
}

TEST_F(SceneLoad, CompanionsAreReadOnceAndModelsLoadEveryTime) {
  CTestBack back;
  ASSERT_EQ(back.InitBack(L"Level\\Scene_1.xml"), 1);
  // Two Load and UnLoad rounds, then another Load, test that companion files are read only once.
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(back.Load(3), 1);
    EXPECT_EQ(back.UnLoad(3), 1);
  }
  ASSERT_EQ(back.Load(1), 1);
  // Each counter stays at 1 across three loads, while the model is reloaded each time.
  EXPECT_EQ(back.objectFileReads, 1);
  EXPECT_EQ(back.formFileReads, 1);
  EXPECT_EQ(back.pathFileReads, 1);
  auto* box = dynamic_cast<rovovoz::CStaticObject3D*>(back.GetEntry(1).mObject);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->IsLoaded()) << "the last Load brought the model back";
  // S_Ball gets a particle system from the object file in place of its static model.
  EXPECT_NE(back.GetObjectAs<rovovoz::CParticleSystem>(L"S_Ball"), nullptr) << "the object file's object";

  // A scene without companions loads without a word; so does one whose
  // main file is read by its first Load.
  log.Clear();
  CTestBack plain;
  // A scene with no companion files must load with no error lines.
  plain.SetName(L"Plain");
  ASSERT_EQ(plain.InitBack(L"Level\\Pick.xml"), 1);
  EXPECT_EQ(plain.Load(3), 1);
  EXPECT_EQ(plain.formFileReads, 0) << "a missing form file is not read";
  // The path file is still read once although no form file is read.
  EXPECT_EQ(plain.pathFileReads, 1);
  EXPECT_TRUE(log.Texts(ELogLevel::Error).empty());
}

TEST_F(SceneLoad, FormChildrenTakeOverEntriesAndStayTheForms) {
  {
    auto back = scenetest::LoadScene(L"Level\\Scene_1.xml");
    rovovoz::CGUIForm* form = back->GetForm();
    ASSERT_NE(form, nullptr);
    // Entry 6 is S_GreyA, whose model name matches a form child.
    const SObjectEntry& grey = back->GetEntry(6);
    EXPECT_EQ(grey.mObject, form->GetChild(L"BGrey")) << "taken over by its model name";
    // mShared marks an object owned by the form, so the scene neither deletes it nor makes a model
    // for it.
    EXPECT_EQ(grey.mShared, 1) << "the form's own model list does not take it back";
    EXPECT_EQ(grey.mMakeModel, 0);
    EXPECT_EQ(grey.mFollowZoom, 0);
    // Entry 2 has only a trigger name, T_Only, and is taken over through that.
    const SObjectEntry& only = back->GetEntry(2);
    EXPECT_EQ(only.mObject, form->GetChild(L"BOnly")) << "taken over by its trigger name";
    EXPECT_EQ(only.mShared, 1);
    const SObjectEntry& background = back->GetEntry(0);
    // The background stays with the scene (mShared 0), though mMakeModel and mFollowZoom are
    // cleared.
    EXPECT_EQ(background.mShared, 0) << "a model the form draws itself stays the scene's";
    EXPECT_EQ(background.mMakeModel, 0);
    EXPECT_EQ(background.mFollowZoom, 0);
    EXPECT_NE(background.mObject, nullptr);

    // Releasing twice is harmless, and the form's children are not the
    // scene's to delete (the sanitizer build checks the deletes).
    EXPECT_EQ(back->Release(0), 0);
    EXPECT_EQ(back->Release(0), 0);
    EXPECT_EQ(back->GetEntryCount(), 0);
    EXPECT_EQ(back->GetObjectIndex(L"S_Box"), -1);
    EXPECT_EQ(back->GetObjectIndex2(L"T_Box"), -1);
    // The form and its children outlive the scene's release, so the child is still reachable.
    EXPECT_EQ(form->GetChild(L"BGrey")->GetName(), L"BGrey") << "the form still has its child";
  }
  // Any error logged, including during release, must come from the scene loader.
  for (const auto& record : log.Records()) {
    if (record.level == ELogLevel::Error) {
      EXPECT_EQ(record.file, L"Source/Levels/BaseBackLoad") << "the form loads cleanly";
    }
  }
}

TEST_F(SceneLoad, WordCommandsHideFindAndForm) {
  auto back = scenetest::LoadScene(L"Level\\Scene_1.xml");
  // The global mode is saved first so the test holds for either starting value; HIDE toggles it
  // and hide toggles it back, showing case is ignored.
  const int hide = gHideMode;
  EXPECT_EQ(back->HandleWordCommand({L"HIDE"}), 1);
  EXPECT_EQ(gHideMode, hide ? 0 : 1);
  EXPECT_EQ(back->HandleWordCommand({L"hide"}), 1);
  EXPECT_EQ(gHideMode, hide);
  // Find with a word sets mDebugFind and is handled.
  EXPECT_EQ(back->HandleWordCommand({L"Find", L"x"}), 1);
  EXPECT_EQ(back->mDebugFind, 1);
  // An unknown command and an empty list both return 0.
  EXPECT_EQ(back->HandleWordCommand({L"win"}), 0);
  EXPECT_EQ(back->HandleWordCommand({}), 0);

  // "form" makes a new form from the file; the entries follow its children.
  EXPECT_EQ(back->HandleWordCommand({L"form"}), 0);
  rovovoz::CGUIForm* after = back->GetForm();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(back->GetEntry(6).mObject, after->GetChild(L"BGrey"));
  EXPECT_EQ(back->GetEntry(2).mObject, after->GetChild(L"BOnly"));
  // The form file is read a second time, once at load and once for the command.
  EXPECT_EQ(back->formFileReads, 2);
}

TEST(SceneStrings, SplitStringAndSplitPath) {
  struct Case {
    const wchar_t* text;
    const wchar_t* delimiters;
    std::vector<std::wstring> words;
  } cases[] = {
      {L"", L",", {}},
      {L",a,,b", L",", {L"a", L"b"}},
      {L"a,", L",", {L"a", L""}},
      {L"a b ", L" ", {L"a", L"b", L""}},
      {L"alpha-_2", L"_", {L"alpha-", L"2"}},
  };
  for (const auto& c : cases) {
    // The vector is filled first to show SplitString replaces its contents rather than appending.
    std::vector<std::wstring> words = {L"stale"};
    SplitString(c.text, c.delimiters, words);
    EXPECT_EQ(words, c.words) << Platform::WideToUtf8(c.text);
  }
  // Drive and directory start as "x" to show SplitPath sets them to empty for a bare file name.
  std::wstring drive = L"x", directory = L"x", name, extension;
  SplitPath(L"Back_1.xml", &drive, &directory, &name, &extension);
  EXPECT_EQ(drive, L"");
  EXPECT_EQ(directory, L"");
  EXPECT_EQ(name, L"Back_1");
  EXPECT_EQ(extension, L".xml");
  // Null outputs are allowed; the directory keeps its trailing backslash.
  SplitPath(L"Data\\Level\\Back_1.xml", nullptr, &directory, &name, nullptr);
  EXPECT_EQ(directory, L"Data\\Level\\");
}

}  // namespace

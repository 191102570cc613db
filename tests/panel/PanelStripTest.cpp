// The inventory strip: adding, removing and scrolling items, the 51st item,
// the click chain that puts an item on the cursor and back, and scene
// objects carried on the cursor.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "Levels/BaseLevel.h"
#include "Regions/BaseRegion.h"
#include "panel/PanelTestSupport.h"
#include "support/BaseBackProbe.h"

namespace {

using paneltest::PanelFixture;

// A close-up that draws one held object itself (as a puzzle draws its marks
// at the pointer).
class CMarkRegion : public CBaseRegion {
 public:
  // Answers yes only for the name held in drawsItself and ignores the position; the held-object
  // test changes that name case by case so the scene either claims the drawing or leaves it to the
  // panel.
  bool QueryMark(const std::wstring& name, const zormath::Vec3f&) override { return name == drawsItself; }
  std::wstring drawsItself;
};

class CMarkLevel : public CBaseLevel {
 public:
  // The region pointer is put into the level's region table as given, under the name Desk, so the
  // region must outlive the level's use.
  explicit CMarkLevel(CBaseRegion* region) {
    region->SetName(L"Desk");
    SBaseLevelProbe::Regions(*this)[L"Desk"] = region;
  }
};

// A chapter whose current scene and state the test sets.
class SceneEpisod : public paneltest::TestEpisod {
 public:
  // Writes the chapter's members directly so a case can choose the scene and state without running
  // the chapter; the cases use states 1, 3 and 6.
  void SetScene(CBaseBack* scene, int32_t value) {
    mCurrentScene = scene;
    mState = value;
  }
};

class PanelStrip : public PanelFixture {
 protected:
  // Adds Item_1 to Item_count from "start". Names already in the strip are left as they are, so a
  // later call with a larger count adds only the new names.
  void AddItems(int count) {
    for (int i = 1; i <= count; ++i) panel->AddSimpleObject(L"Item_" + std::to_wstring(i), L"start");
  }
};

TEST_F(PanelStrip, ItemsTakeSlotsStepByStepAndTheEighthScrollsTheStrip) {
  AddItems(7);
  EXPECT_EQ(panel->GetFirstVisibleItem(), 0);
  // Slots stand 79 apart from x -236, all at z -341, so slot i lies at -236 + 79 i and the seventh
  // at 238.
  for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(ItemPlace(i).x, -236.0f + 79.0f * i) << i;
  EXPECT_FLOAT_EQ(ItemPlace(0).z, -341.0f);

  AddItems(8);  // names 1..7 are there already: only Item_8 is new
  ASSERT_EQ(panel->GetItemCount(), 8);
  // Eight items scroll by one, so Item_8 takes the seventh slot and item 0 moves one step left of
  // the first slot, to -315.
  EXPECT_EQ(panel->GetFirstVisibleItem(), 1);
  EXPECT_FLOAT_EQ(ItemPlace(7).x, -236.0f + 6 * 79.0f);
  EXPECT_FLOAT_EQ(ItemPlace(0).x, -236.0f - 79.0f);

  // One frame lets the arrow buttons take their enable state from the new scroll position.
  Run(0.04f);
  rovovoz::CGUIBaseObject* left = panel->GetChild(L"BLeft");
  rovovoz::CGUIBaseObject* right = panel->GetChild(L"BRight");
  ASSERT_TRUE(left && right);
  EXPECT_EQ(left->GetEnable(), 1);
  EXPECT_EQ(right->GetEnable(), 0);
}

// The arrows by the items and the first one shown: the left one only when
// the strip has been scrolled past its first item, the right one only
// while items lie past the seventh place.
TEST_F(PanelStrip, TheArrowsAreOnOnlyWhereTheStripCanScroll) {
  // Each row is the item count, the first shown item, and the expected left and right arrow
  // states. For example, 9 items from 1 fill slots up to item 7, leaving item 8 past them, so
  // right is on; from 2 the last item fits and right is off.
  const struct {
    int items, first;
    int left, right;
  } cases[] = {
      {0, 0, 0, 0}, {1, 0, 0, 0}, {7, 0, 0, 0}, {8, 0, 0, 1}, {8, 1, 1, 0},
      {9, 0, 0, 1}, {9, 1, 1, 1}, {9, 2, 1, 0},
  };
  rovovoz::CGUIBaseObject* left = panel->GetChild(L"BLeft");
  rovovoz::CGUIBaseObject* right = panel->GetChild(L"BRight");
  ASSERT_TRUE(left && right);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.items << " items from " << c.first);
    // Rows keep counts that never drop, so each call only tops the strip up to the row's count.
    AddItems(c.items);  // the strip only grows from case to case
    ASSERT_EQ(panel->GetItemCount(), c.items);
    panel->SetFirstVisibleItem(c.first);
    Run(0.04f);
    ASSERT_EQ(panel->GetFirstVisibleItem(), c.first);
    EXPECT_EQ(left->GetEnable(), c.left);
    EXPECT_EQ(right->GetEnable(), c.right);
  }
}

TEST_F(PanelStrip, TheFiftyFirstItemAndUnknownNamesAreRefusedWithTheirErrors) {
  testsupport::LogCapture log;
  // Fifty is the strip's limit, so the next add is refused and logged.
  AddItems(50);
  ASSERT_EQ(panel->GetItemCount(), 50);
  panel->AddSimpleObject(L"Item_51", L"start");
  EXPECT_EQ(panel->GetItemCount(), 50);
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Error, L"Too many items"));
  panel->DeleteSimpleObject(L"Item_50");
  // Half a second lets the deleted item finish sinking; the count only drops once the sinking
  // ends, between 0.2 and 0.4 s as the delete test shows.
  Run(0.5f);
  ASSERT_EQ(panel->GetItemCount(), 49);
  // A name with no item record is refused with its own error, even with room in the strip.
  panel->AddSimpleObject(L"NoSuchThing", L"start");
  EXPECT_EQ(panel->GetItemCount(), 49);
  EXPECT_TRUE(log.Contains(zuzorev::ELogLevel::Error, L"AddSimpleObject. No find predmet for logic NoSuchThing"));
}

TEST_F(PanelStrip, ANameAlreadyInTheStripChangesNothingAlsoWhileItFliesOrGoes) {
  // Coming from the item window, the first add leaves the item flying in. A repeat add keeps that
  // state, and after a delete a repeat add does not bring the sinking item back.
  panel->AddSimpleObject(L"Key", L"p_menu");
  ASSERT_EQ(panel->GetItem(0).state, SPanelItem::kFlyingIn);
  panel->AddSimpleObject(L"Key", L"start");
  EXPECT_EQ(panel->GetItemCount(), 1);
  EXPECT_EQ(panel->GetItem(0).state, SPanelItem::kFlyingIn);
  panel->DeleteSimpleObject(L"Key");
  panel->AddSimpleObject(L"Key", L"start");
  EXPECT_EQ(panel->GetItemCount(), 1);
  EXPECT_EQ(panel->GetItem(0).state, SPanelItem::kRemoving);
}

TEST_F(PanelStrip, AnItemFromTheItemWindowFliesFromItsPlaceAndLandsAfterOneSecondWithItsSound) {
  panel->AddSimpleObject(L"Wick", L"p_menu");
  const SPanelItem& item = panel->GetItem(0);
  const zormath::Vec3f from = panel->GetPredmetMenu()->GetPredmetPosition();
  EXPECT_FLOAT_EQ(item.current.x, from.x);
  EXPECT_FLOAT_EQ(item.current.z, from.z);
  // Clears the record of played sounds, so the checks below see only sounds made after this point.
  core.Quiet();
  // Three quarter-second updates are 0.75 s, still short of the one-second flight, so there is no
  // landing sound yet; the fourth lands the item in the first slot.
  for (int i = 0; i < 3; ++i) panel->HandleInventoryMouse(0.25f, nullptr);
  EXPECT_EQ(item.state, SPanelItem::kFlyingIn);
  EXPECT_FALSE(core.Played(L"Popadanie_obekta_na_igrovuyu_panel"));
  panel->HandleInventoryMouse(0.25f, nullptr);
  EXPECT_EQ(item.state, SPanelItem::kInStrip);
  EXPECT_TRUE(core.Played(L"Popadanie_obekta_na_igrovuyu_panel"));
  EXPECT_FLOAT_EQ(item.current.x, -236.0f);
  EXPECT_FLOAT_EQ(item.current.z, -341.0f);
}

TEST_F(PanelStrip, DeletedItemsSinkAndTheirSlotsCloseUp) {
  // Nine items show from index 2 onward. Deleting Item_3 also removes its name from the player
  // record; its slot stays counted while it sinks, and once it goes the later items close up.
  AddItems(9);
  gCurrentPlayer.AddName(L"Item_3", 0);
  panel->DeleteSimpleObject(L"Item_3");
  EXPECT_FALSE(gCurrentPlayer.HasName(L"Item_3"));
  EXPECT_EQ(panel->GetItem(2).state, SPanelItem::kRemoving);
  Run(0.2f);
  EXPECT_EQ(panel->GetItemCount(), 9);
  Run(0.2f);
  ASSERT_EQ(panel->GetItemCount(), 8);
  // With eight items the first shown becomes 1, so index 2 stands in the second slot, at -236 +
  // 79.
  EXPECT_EQ(panel->GetItem(2).name, L"Item_4");
  EXPECT_EQ(panel->GetFirstVisibleItem(), 1);
  EXPECT_FLOAT_EQ(ItemPlace(2).x, -236.0f + 79.0f);
}

TEST_F(PanelStrip, TheScrollButtonsMoveSevenAtATimeAndScrollToItemBringsAnItemIntoView) {
  AddItems(20);
  // Twenty items show the last seven, from 13 = 20 - 7.
  EXPECT_EQ(panel->GetFirstVisibleItem(), 13);
  // Item_2 is index 1; it becomes the first shown and its place is returned at the first slot.
  // Item_20 (index 19) can only bring the strip to 13, and an unknown name returns x 0.
  const zormath::Vec3f place = panel->ScrollToItem(L"Item_2", 1);
  EXPECT_EQ(panel->GetFirstVisibleItem(), 1);
  EXPECT_FLOAT_EQ(place.x, -236.0f);
  panel->ScrollToItem(L"Item_20", 1);
  EXPECT_EQ(panel->GetFirstVisibleItem(), 13);
  EXPECT_FLOAT_EQ(panel->ScrollToItem(L"Missing", 1).x, 0.0f);

  panel->SetFirstVisibleItem(0);
  rovovoz::CGUIBaseObject* right = panel->GetChild(L"BRight");
  ASSERT_NE(right, nullptr);
  // BRight spans x 338..362 and z -366..-316 of the interface space.
  ClickAt(350.0f, -330.0f);
  // From 0, the first click moves to 7; the second would reach 14 but is held at 13.
  ClickAt(350.0f, -330.0f);
  EXPECT_EQ(panel->GetFirstVisibleItem(), 13) << "the second step stops at count - 7";
}

TEST_F(PanelStrip, AScrollOutsideTheStripStopsAtItsEndsAndTheMouseStillFindsItsItems) {
  AddItems(10);
  struct Case {
    int asked, first;
  } cases[] = {{-5, 0}, {100, 3}, {3, 3}, {4, 3}, {2, 2}};
  for (const Case& c : cases) {
    panel->SetFirstVisibleItem(c.asked);
    EXPECT_EQ(panel->GetFirstVisibleItem(), c.first) << c.asked;
    EXPECT_FLOAT_EQ(ItemPlace(c.first).x, -236.0f) << "the first visible item stands in the first slot";
  }
  // Scrolled "past the end", the last slot holds the last item, and a
  // click there takes it (no record beyond the count is looked at).
  panel->SetFirstVisibleItem(60);
  // The seventh slot's x, -236 + 474 = 238, holds index 3 + 6, Item_10.
  ClickAt(-236.0f + 6 * 79.0f, -341.0f);
  EXPECT_EQ(panel->GetCursorName(), L"Item_10");
  // Slot records outside the fifty answer an empty record.
  EXPECT_TRUE(panel->GetItem(-1).name.empty());
  EXPECT_TRUE(panel->GetItem(CGamePanel::kMaxItems).name.empty());
}

TEST_F(PanelStrip, AClickOnAnItemRunsTheChainThenTheItemIsHeldAndAClickOnItsSlotPutsItBack) {
  panel->AddSimpleObject(L"Key", L"start");
  panel->AddSimpleObject(L"Wick", L"start");
  Run(0.1f);
  core.Quiet();
  // Ten units off the slot's point still lands on Wick. The chain runs its two actions in order,
  // the click on the item and then putting it on the cursor, and then the item counts as held.
  ClickAt(ItemPlace(1).x + 10.0f, ItemPlace(1).z - 10.0f);
  ASSERT_EQ(episod.actions, (std::vector<std::wstring>{L"gpanel_mc_i_Wick", L"gpanel_in_cursor_Wick"}));
  EXPECT_EQ(panel->GetCursorName(), L"Wick");
  EXPECT_TRUE(panel->HasCursorObject());
  EXPECT_EQ(panel->GetItem(1).state, SPanelItem::kHeld);
  EXPECT_TRUE(core.Played(L"Vzyatie_obekta_s_igrovoi_paneli"));

  panel->SetCursorIcon(0.0f, core.Cursor());
  panel->UpdateCursorObject();  // drawn at the pointer, where the flight back starts
  // A click on the held item's own slot empties the cursor, reports the release to the chapter and
  // starts the flight back, which lands within 1.1 s.
  ClickAt(ItemPlace(1).x, ItemPlace(1).z);
  EXPECT_TRUE(panel->IsCursorEmpty());
  EXPECT_EQ(episod.released, std::vector<std::wstring>{L"Wick"});
  EXPECT_EQ(panel->GetItem(1).state, SPanelItem::kFlyingIn);
  Run(1.1f);
  EXPECT_EQ(panel->GetItem(1).state, SPanelItem::kInStrip);
}

TEST_F(PanelStrip, TheHeldObjectIsDrawnBesideThePointerUnlessTheSceneDrawsItItself) {
  // After 1.1 s Wick stands in its slot, so taking it to the cursor starts from the strip.
  panel->AddSimpleObject(L"Wick", L"start");
  Run(1.1f);
  CMarkRegion desk;
  CMarkLevel level(&desk);
  SceneEpisod chapter;
  panel->SetBack(&chapter);
  core.MoveTo(100.0f, 50.0f);
  panel->SetCursorIcon(0.0f, core.Cursor());
  panel->TakeToCursor(L"Wick", nullptr);
  rovovoz::CStaticObject3D* model = panel->GetItem(0).model.get();
  zuzorev::CRenderSystem& render = *core.Get()->GetRender();
  const struct {
    int32_t state;
    CBaseBack* scene;
    const wchar_t* sceneDraws;
    bool panelDraws;
  } cases[] = {
      {1, &level, L"", true},      {1, &level, L"Wick", false}, {3, &level, L"Wick", false},
      {6, &level, L"Wick", true},  // the pause menu: the scene is not asked
      {1, nullptr, L"Wick", true},
  };
  for (const auto& c : cases) {
    chapter.SetScene(c.scene, c.state);
    desk.drawsItself = c.sceneDraws;
    // The model is reset to the origin before each case, so a model left at y 0 shows the panel
    // did not place it.
    model->SetPosition3D(0.0f, 0.0f, 0.0f);
    render.Begin();
    panel->UpdateCursorObject();
    EXPECT_EQ(!render.GetFrameDraws().empty(), c.panelDraws) << c.state << " " << c.sceneDraws;
    render.End();
    const zormath::Vec3f at = model->GetPosition3D();
    // With the pointer at (100, 50) the panel places the model 47 right and 30 down, at (147, 20),
    // at height 249.
    EXPECT_FLOAT_EQ(at.y, c.panelDraws ? 249.0f : 0.0f);
    if (c.panelDraws) {
      EXPECT_FLOAT_EQ(at.x, 147.0f);
      EXPECT_FLOAT_EQ(at.z, 20.0f);
    }
  }
  // The local chapter goes out of scope at the end of the test, so the fixture's chapter is put
  // back first.
  panel->SetBack(&episod);
}

TEST_F(PanelStrip, ARefusedStepOfTheChainLeavesTheItemInTheStrip) {
  panel->AddSimpleObject(L"Key", L"start");
  Run(0.1f);
  // Refusing the first action stops the chain before the second runs; refusing the second comes
  // after both ran. Either way the cursor stays empty and the item stays in the strip.
  const struct {
    const wchar_t* refused;
    std::vector<std::wstring> ran;
  } cases[] = {
      {L"gpanel_mc_i_Key", {L"gpanel_mc_i_Key"}},
      {L"gpanel_in_cursor_Key", {L"gpanel_mc_i_Key", L"gpanel_in_cursor_Key"}},
  };
  for (const auto& c : cases) {
    episod.actions.clear();
    episod.refused = {c.refused};
    ClickAt(ItemPlace(0).x, ItemPlace(0).z);
    EXPECT_EQ(episod.actions, c.ran);
    EXPECT_TRUE(panel->IsCursorEmpty());
    EXPECT_EQ(panel->GetItem(0).state, SPanelItem::kInStrip);
  }
}

TEST_F(PanelStrip, ARightClickSendsAHeldItemBackWithItsSound) {
  panel->AddSimpleObject(L"Key", L"start");
  Run(0.1f);
  ClickAt(ItemPlace(0).x, ItemPlace(0).z);
  ASSERT_EQ(panel->GetCursorName(), L"Key");
  core.Quiet();
  // The third argument 1 is the right button; a right click anywhere sends the held item flying
  // back with the drop sound.
  ClickAt(0.0f, 100.0f, 1);
  EXPECT_TRUE(panel->IsCursorEmpty());
  EXPECT_EQ(panel->GetItem(0).state, SPanelItem::kFlyingIn);
  EXPECT_TRUE(core.Played(L"Sbrasyvanie_obekta_na_igrovuyu_panel"));
}

TEST_F(PanelStrip, DeletingTheHeldItemClearsTheCursorWithoutAFlight) {
  panel->AddSimpleObject(L"Key", L"start");
  panel->TakeToCursor(L"Key", nullptr);
  ASSERT_EQ(panel->GetItem(0).state, SPanelItem::kHeld);
  // Deleting a held item empties the cursor without a return flight and sinks the item in place.
  panel->DeleteSimpleObject(L"Key");
  EXPECT_TRUE(panel->IsCursorEmpty());
  EXPECT_FALSE(panel->IsReturnFlightRunning());
  EXPECT_EQ(panel->GetItem(0).state, SPanelItem::kRemoving);
}

TEST_F(PanelStrip, AHeldSceneObjectGoesBackOnARightClickOrAClickWhereItWasTaken) {
  rovovoz::CStaticObject3D wick(core.Get());
  // A scene object taken from the sample scene, with a model loaded; LoadModel answers above 0 on
  // success.
  ASSERT_GT(wick.LoadModel(L"Back_1.zorm", L"S_Wick", 11), 0);
  const zormath::Vec3f home = wick.GetPosition3D();
  struct Case {
    const char* what;
    float x, z;
    int button;
    bool returned;
  };
  const Case cases[] = {
      {"right click anywhere", 0.0f, 100.0f, 1, true},
      {"left click at its place", home.x + 10.0f, home.z, 0, true},
      {"left click with the drawn object at its place", home.x - 47.0f, home.z + 30.0f, 0, true},
      {"left click elsewhere", home.x + 200.0f, home.z, 0, false},
  };
  for (const Case& c : cases) {
    episod.actions.clear();
    episod.requests.clear();
    panel->TakeToCursor(L"Wick", &wick);
    Run(0.02f);  // the taking click is used up
    ASSERT_EQ(panel->GetCursorName(), L"Wick") << c.what;
    // Each case moves the object far from home first, so the return flight has a distance to cover
    // and the final position check means something.
    wick.SetPosition3D(home.x + 300.0f, 0.0f, home.z + 200.0f);
    ClickAt(c.x, c.z, c.button);
    EXPECT_EQ(panel->IsCursorEmpty(), c.returned) << c.what;
    if (!c.returned) {
      // A click elsewhere keeps the object held, so it is dropped here to give the next case an
      // empty cursor.
      panel->DropCursorObject(2);
      continue;
    }
    // A return runs a_return_sfind_ plus the name and sends the request sfind: plus the name; the
    // flight brings the object home within 0.4 s.
    EXPECT_EQ(episod.actions, std::vector<std::wstring>{L"a_return_sfind_Wick"}) << c.what;
    EXPECT_EQ(episod.requests, std::vector<std::wstring>{L"sfind:Wick"}) << c.what;
    EXPECT_TRUE(panel->IsReturnFlightRunning()) << c.what;
    Run(0.4f);
    EXPECT_FALSE(panel->IsReturnFlightRunning()) << c.what;
    EXPECT_NEAR(wick.GetPosition3D().x, home.x, 0.01f) << c.what;
    EXPECT_NEAR(wick.GetPosition3D().z, home.z, 0.01f) << c.what;
  }
}

TEST_F(PanelStrip, OutsideAdventureScenesTheStripIgnoresTheMouseAndTheScrollButtonsAreOff) {
  AddItems(10);
  panel->SetFirstVisibleItem(0);
  // In both the hog and minigame modes a click on an item runs no chain and takes nothing, and
  // both arrows stay off even with ten items.
  for (const wchar_t* mode : {L"hog", L"minigame"}) {
    panel->SetPanelMode(mode);
    ClickAt(ItemPlace(1).x, ItemPlace(1).z);
    EXPECT_TRUE(panel->IsCursorEmpty()) << mode;
    EXPECT_TRUE(episod.actions.empty()) << mode;
    EXPECT_EQ(panel->GetChild(L"BLeft")->GetEnable(), 0) << mode;
    EXPECT_EQ(panel->GetChild(L"BRight")->GetEnable(), 0) << mode;
  }
}

TEST_F(PanelStrip, RestoreShowsTheLastSevenOfTheSavedItems) {
  const struct {
    int saved;
    int first;
  } cases[] = {{9, 2}, {5, 0}};
  // Restoring shows the last seven, so the first shown is saved - 7, or 0 when fewer than seven (9
  // gives 2, 5 gives 0). Items stand in the strip at once, at -236 + 79 (i - first).
  for (const auto& c : cases) {
    gCurrentPlayer.mItems.clear();
    for (int i = 1; i <= c.saved; ++i) gCurrentPlayer.AddName(L"Item_" + std::to_wstring(i), 0);
    panel->RestoreFromPlayer();
    EXPECT_EQ(panel->GetItemCount(), c.saved);
    EXPECT_EQ(panel->GetFirstVisibleItem(), c.first);
    for (int i = 0; i < c.saved; ++i) {
      EXPECT_EQ(panel->GetItem(i).state, SPanelItem::kInStrip);
      EXPECT_FLOAT_EQ(panel->GetItem(i).current.x, -236.0f + 79.0f * (i - c.first));
    }
  }
}

TEST_F(PanelStrip, CursorKindsByZoneName) {
  const struct {
    const wchar_t* name;
    int kind;
    const wchar_t* icon;
  } cases[] = {{L"Shesterni", 1, L"cur_shesternya"}, {L"PUSH", 2, L"cur_vzat"}, {L"click", 3, L"cur_click"},
               {L"glaz", 4, L"cur_glaz"},           {L"lupa", 5, L"cur_lupa"},  {L"other", 0, nullptr}};
  core.Cursor()->Load(L"Data\\Cursors\\Cursors.xml");
  // The icon is reset to cur_def before each case, so a name with no kind (0) must leave it there
  // rather than inherit the last case's icon.
  for (const auto& c : cases) {
    core.Cursor()->SetCursor(L"cur_def", 0);
    panel->SetCursorModeByName(c.name);
    EXPECT_EQ(panel->GetCursorKind(), c.kind) << c.name;
    panel->SetCursorIcon(0.0f, core.Cursor());
    EXPECT_EQ(core.Cursor()->GetCursorName(), c.icon ? c.icon : L"cur_def") << c.name;
  }
}


// The sample's items each fit the strip's slot, so neighbours never run into
// each other: the model files' vertices (text "v x y z" lines) span less
// than the slots' spacing.
TEST(PanelStripArt, EveryItemPictureFitsItsSlot) {
  const std::filesystem::path game = testsupport::GameDir() / "Data";
  std::ifstream table(game / "Logic" / "predmets.xml");
  ASSERT_TRUE(table.good());
  const std::string text((std::istreambuf_iterator<char>(table)), std::istreambuf_iterator<char>());
  const std::regex modelAttr("Model=\"([^\"]+)\"");
  int checked = 0;
  // Takes every Model attribute in the item table and checks that model file's vertex x values fit
  // within one slot step.
  for (std::sregex_iterator it(text.begin(), text.end(), modelAttr), end; it != end; ++it) {
    const std::string model = (*it)[1];
    SCOPED_TRACE(model);
    std::ifstream file(game / "Models" / model);
    ASSERT_TRUE(file.good());
    float left = 1e9f, right = -1e9f;
    for (std::string line; std::getline(file, line);) {
      std::istringstream in(line);
      std::string tag;
      float x = 0.0f;
      // Only lines that read as a word and then a number, with the word v, count; any other line
      // is skipped.
      if (in >> tag >> x && tag == "v") {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    // A file with no vertex lines keeps left at 1e9 above right and fails here.
    ASSERT_LT(left, right);
    EXPECT_LT(right - left, CGamePanel::kStep);
    ++checked;
  }
  // Makes sure the pattern found at least one model, so an empty match cannot pass.
  EXPECT_GT(checked, 0);
}

}  // namespace

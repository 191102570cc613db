// The diary: the spread it opens on, its arrows and page turns, the map
// button by place, its opening and closing, and the ways it closes while
// the map lies over the book.
#include "Engine/rovovoz/ModelAnimation3D.h"
#include "Interface/Dnevnik.h"
#include "Interface/HintMenu.h"
#include "Interface/Map.h"
#include "menus/MenuTestSupport.h"

namespace {

// Fixture that loads the diary into gDnevnik and the map into gMap over MenuFixture's core. Each
// test sets the player's record (notes, place, tip flags) before it opens the diary on the test
// chapter.
class Dnevnik : public menutest::MenuFixture {
 protected:
  Dnevnik()
      : diary(gDnevnik, core.Get(), L"Data\\Interface\\Dnevnik.xml"),
        map(gMap, core.Get(), L"Data\\Interface\\Map.xml") {
    // Tips stay off unless a test turns them on through MapTipDue. "Back_1_reg_4" is a place where
    // the map button works (disabled 0 in the map-button cases).
    gCurrentPlayer.mTutorialHints = 0;
    gCurrentPlayer.mLocationName = L"Back_1_reg_4";
  }
  // Cycles four names, so the fourth note repeats the first. For count 5 that gives hall, desk,
  // gallery, hall, hall. notePage is stored as given, and Open rewrites it.
  void Notes(int count, uint32_t notePage) {
    const wchar_t* names[] = {L"note_hall", L"note_desk", L"note_gallery", L"note_hall"};
    gCurrentPlayer.mNotePages.clear();
    for (int i = 0; i < count; ++i) gCurrentPlayer.mNotePages.push_back(names[i % 4]);
    gCurrentPlayer.mNotePage = notePage;
  }
  // Tips on, one note, and the map's tip not shown yet; `hints` shows the
  // tips (the test puts gHintMenu back to null).
  void MapTipDue(CHintMenu& hints) {
    ASSERT_TRUE(hints.Load(L"Data\\Interface\\HintMenu.xml"));
    gHintMenu = &hints;
    gCurrentPlayer.mTutorialHints = 1;
    gCurrentPlayer.mHintKartaShown = 0;
    Notes(1, 1);
  }
  // Opens and runs the opening to its end.
  void OpenFully() {
    // UpdateShowAnimation returns 0 while the opening runs and 1 once it is done. The cap of 100
    // steps of 0.05 s (5 s) is well past the 1.125 s the timing test measures.
    diary->Open(&chapter);
    int result = 0;
    for (int i = 0; i < 100 && result == 0; ++i) result = diary->UpdateShowAnimation(0.05f);
    ASSERT_EQ(result, 1);
  }
  // A click on a widget of a form laid out where its file puts it.
  void ClickOn(rovovoz::CGUIBaseObject* widget) {
    ASSERT_NE(widget, nullptr);
    zuzorev::SRect box;
    widget->GetBoxRect(box);
    // Turns the widget's screen box (pixels, y down, 1024 x 768) into cursor space centred on the
    // screen with z up. For example, a box centred at (612, 284) moves the cursor to (100, 100).
    core.MoveTo((box.left + box.right) / 2.0f - 512.0f, 384.0f - (box.top + box.bottom) / 2.0f);
    core.Click(0);
    // The click counts as a press only for the Update that follows this frame.
    core.NextFrame();
  }
  std::wstring Text(const wchar_t* name) { return diary->GetChild(name)->GetText(); }
  int Enabled(const wchar_t* name) { return diary->GetChild(name)->GetEnable(); }

  menutest::Loaded<CDnevnik> diary;
  menutest::Loaded<CMap> map;
  paneltest::TestEpisod chapter;
};

TEST_F(Dnevnik, OpensOnTheSpreadWithTheNewestNote) {
  struct SCase {
    const char* name;
    int notes;
    uint32_t notePage;
    int page;
    bool left, right;
    const wchar_t *leftNumber, *rightNumber;
    int leftArrow, rightArrow;
  };
  // page is the 1-based left page of the spread Open shows. For 3 notes with notePage 3 it shows
  // 3|4, with the left arrow on and the right off. A notePage past the notes (40 of 4) gives the
  // last spread, and notePage 0 gives the first.
  const SCase cases[] = {
      {"no notes", 0, 0, 1, false, false, L"1", L"2", 0, 0},
      {"one note", 1, 1, 1, true, false, L"1", L"2", 0, 0},
      {"the third note just added", 3, 3, 3, true, false, L"3", L"4", 1, 0},
      {"the fourth note just added", 4, 4, 3, true, true, L"3", L"4", 1, 0},
      {"a page far past the notes", 4, 40, 3, true, true, L"3", L"4", 1, 0},
      {"the first spread of four", 4, 0, 1, true, true, L"1", L"2", 0, 1},
  };
  // A negative result means the diary form failed to load.
  ASSERT_GE(diary.Result(), 0);
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    Notes(c.notes, c.notePage);
    diary->Open(&chapter);
    EXPECT_EQ(diary->GetPage(), c.page);
    EXPECT_EQ(diary->GetLeftForm() != nullptr, c.left);
    EXPECT_EQ(diary->GetRightForm() != nullptr, c.right);
    EXPECT_EQ(Text(L"LPageLeft"), c.leftNumber);
    EXPECT_EQ(Text(L"LPageRight"), c.rightNumber);
    EXPECT_EQ(Enabled(L"BLeft"), c.leftArrow);
    EXPECT_EQ(Enabled(L"BRight"), c.rightArrow);
    // Open leaves mNotePage as the 0-based index of the left page: 2 for spread 3|4.
    EXPECT_EQ(gCurrentPlayer.mNotePage, static_cast<uint32_t>(c.page - 1));
  }
}

// A note name with no page leaves that side's form null. With two real notes, the right page
// stands 425 to the right of the left page.
TEST_F(Dnevnik, TheRightPageStandsBesideTheLeftAndAMissingNoteLeavesItsSideEmpty) {
  gCurrentPlayer.mNotePages = {L"note_hall", L"no_such_note"};
  gCurrentPlayer.mNotePage = 0;
  diary->Open(&chapter);
  ASSERT_NE(diary->GetLeftForm(), nullptr);
  EXPECT_EQ(diary->GetRightForm(), nullptr);
  Notes(2, 0);
  diary->Open(&chapter);
  ASSERT_NE(diary->GetRightForm(), nullptr);
  EXPECT_FLOAT_EQ(diary->GetRightForm()->GetPosition3D().x - diary->GetLeftForm()->GetPosition3D().x, 425.0f);
}

TEST_F(Dnevnik, TheMapTipLeavesTheMapTabInSightAndItsArrowPointsAtIt) {
  CHintMenu hints(core.Get());
  MapTipDue(hints);
  OpenFully();
  gHintMenu = nullptr;
  ASSERT_TRUE(hints.IsShown()) << "the map's tip came with the open book";
  ASSERT_NE(hints.GetArrowAnim(), nullptr);
  zuzorev::SRect tab;
  diary->GetChild(L"BKarta")->GetBoxRect(tab);
  float left = 0, top = 0, right = 0, bottom = 0;
  hints.GetBoxRect(left, top, right, bottom);
  // The boxes are disjoint when any one of the four separations holds.
  EXPECT_TRUE(left >= tab.right || right <= tab.left || top >= tab.bottom || bottom <= tab.top)
      << "the tip's box does not cover the tab";
  // The arrow points down the screen and hangs from its point: the tab
  // stands under that point, its top close below the arrow's lowest reach
  // (the arrow's mesh hangs 18 under the point, and bobs and swells over a
  // few more).
  const zormath::Vec3f at = hints.GetArrowAnim()->GetPosition3D();
  // Converts the arrow's centred position back to screen pixels: x + 512 and 384 - z.
  const float x = at.x + 512.0f, y = 384.0f - at.z;
  EXPECT_LT(hints.GetArrowDir().z, -0.99f) << "the arrow points down the screen";
  EXPECT_GE(x, tab.left);
  EXPECT_LE(x, tab.right);
  // The tab's top must lie more than 18 but less than 60 pixels below the arrow's point.
  EXPECT_GT(tab.top, y + 18.0f) << "the tab stands below the arrow";
  EXPECT_LT(tab.top, y + 60.0f) << "the tab stands close below the arrow";
}

// The map's tip comes with the book's first opening only: read away and
// the book closed, the openings after it show none.
TEST_F(Dnevnik, TheMapTipComesWithTheFirstOpeningOnly) {
  CHintMenu hints(core.Get());
  MapTipDue(hints);
  for (int opening = 1; opening <= 3; ++opening) {
    SCOPED_TRACE(opening);
    OpenFully();
    // The tip shows only on the first opening, while mHintKartaShown stays 1 after every opening.
    EXPECT_EQ(hints.IsShown() != 0, opening == 1);
    EXPECT_EQ(gCurrentPlayer.mHintKartaShown, 1u) << "the record keeps that it came";
    // Puts the tip away so that the book's closing runs as in a plain close.
    hints.CloseHint(1, 0.0f);
    // The request takes effect in the next Update, which begins the closing that
    // UpdateShowAnimation then runs to a non-zero end.
    diary->RequestClose();
    diary->Update(0.05f, nullptr);
    int result = 0;
    for (int i = 0; i < 100 && result == 0; ++i) result = diary->UpdateShowAnimation(0.05f);
    EXPECT_NE(result, 0) << "closed";
  }
  gHintMenu = nullptr;
}

TEST_F(Dnevnik, OpeningAndClosingTakeASecondEach) {
  Notes(1, 1);
  diary->Open(&chapter);
  EXPECT_EQ(diary->GetState(), CDnevnik::kOpening);
  float t = 0.0f;
  int result = 0;
  while (result == 0 && t < 5.0f) {
    result = diary->UpdateShowAnimation(0.125f);
    t += 0.125f;
    // Exact float compares hold because 0.125 adds up exactly. BFon fades in over the first half
    // second: 0.5 at 0.25 s and 1.0 at 0.5 s.
    if (t == 0.25f) { EXPECT_FLOAT_EQ(diary->GetChild(L"BFon")->GetAlpha(), 0.5f); }
    if (t == 0.5f) { EXPECT_FLOAT_EQ(diary->GetChild(L"BFon")->GetAlpha(), 1.0f); }
  }
  // The phase must pass 1.0 before the book counts as open.
  EXPECT_EQ(result, 1);
  // At t = 1.0 the phase only equals 1.0, so the ninth step, at 1.125 s, is the one that ends the
  // opening.
  EXPECT_EQ(t, 1.125f);
  EXPECT_EQ(diary->GetState(), CDnevnik::kShown);

  diary->RequestClose();
  // Update returns 1 on the frame a closing begins.
  EXPECT_EQ(diary->Update(0.1f, core.Cursor()), 1);
  EXPECT_EQ(diary->GetState(), CDnevnik::kClosing);
  // 0.55 s into the closing the background has faded out. Another 0.5 s (1.05 s in all) ends it
  // with the phase back at 0.
  diary->UpdateShowAnimation(0.55f);
  EXPECT_FLOAT_EQ(diary->GetChild(L"BFon")->GetAlpha(), 0.0f);
  EXPECT_EQ(diary->UpdateShowAnimation(0.5f), 1);
  EXPECT_FLOAT_EQ(diary->GetPhase(), 0.0f);
}

TEST_F(Dnevnik, TheArrowsTurnTwoPagesAfterAQuickFade) {
  Notes(4, 0);
  OpenFully();
  ClickOn(diary->GetChild(L"BRight"));
  // The first Update only starts the fade and returns 0 with the page unchanged. Ten more updates
  // of 0.01 s each complete the turn.
  EXPECT_EQ(diary->Update(0.01f, core.Cursor()), 0);
  EXPECT_EQ(diary->GetPage(), 1);
  core.NextFrame();
  for (int i = 0; i < 10; ++i) diary->Update(0.01f, core.Cursor());
  EXPECT_EQ(diary->GetPage(), 3);
  EXPECT_EQ(Text(L"LPageLeft"), L"3");
  EXPECT_EQ(gCurrentPlayer.mNotePage, 2u);
  // Four notes fill spreads 1|2 and 3|4, so no spread lies past page 3.
  EXPECT_EQ(Enabled(L"BRight"), 0);
  // A disabled arrow turns nothing.
  ClickOn(diary->GetChild(L"BRight"));
  for (int i = 0; i < 10; ++i) diary->Update(0.01f, core.Cursor());
  EXPECT_EQ(diary->GetPage(), 3);
  ClickOn(diary->GetChild(L"BLeft"));
  for (int i = 0; i < 10; ++i) diary->Update(0.01f, core.Cursor());
  EXPECT_EQ(diary->GetPage(), 1);
}

TEST_F(Dnevnik, TheMapButtonIsOnlyThereOutsideTheFirstPlaces) {
  struct SCase {
    const wchar_t* place;
    int disabled;
  };
  // Places are compared as whole names. "Back_1_reg_4" and "Back_22" begin like disabled places
  // yet keep the map, while an empty or unknown place disables it.
  for (const SCase& c : {SCase{L"Back_1", 1}, SCase{L"Back_2", 1}, SCase{L"Back_3", 1}, SCase{L"", 1},
                         SCase{L"X", 1}, SCase{L"Back_1_reg_4", 0}, SCase{L"Back_22", 0}}) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.place, c.place + wcslen(c.place))));
    gCurrentPlayer.mLocationName = c.place;
    Notes(1, 1);
    OpenFully();
    EXPECT_EQ(gMapDisabled, c.disabled);
    ClickOn(diary->GetChild(L"BKarta"));
    diary->Update(0.01f, core.Cursor());
    EXPECT_EQ(diary->IsMapShown(), 1 - c.disabled);
    // Every opening records that the diary's tip was due, whatever the place.
    EXPECT_EQ(gCurrentPlayer.mHintDnevnikShown, 1u);
    // Clears this case's click so that it cannot reach the next case.
    core.NextFrame();
  }
}

TEST_F(Dnevnik, TheMapsDiaryButtonGoesBackToThePagesAndItsCloseButtonClosesBoth) {
  Notes(1, 1);
  OpenFully();
  ClickOn(diary->GetChild(L"BKarta"));
  diary->Update(0.01f, core.Cursor());
  ASSERT_EQ(diary->IsMapShown(), 1);
  core.NextFrame();
  for (int i = 0; i < 20; ++i) diary->Update(0.05f, core.Cursor());
  ClickOn(map->GetChild(L"BDnevnik"));
  // The map's diary button keeps the book open (Update returns 0). The map then takes about half a
  // second (within 0.06) to slide away.
  EXPECT_EQ(diary->Update(0.01f, core.Cursor()), 0);
  core.NextFrame();
  int frames = 0;
  while (diary->IsMapShown() && frames < 100) {
    diary->Update(0.05f, core.Cursor());
    ++frames;
  }
  EXPECT_EQ(diary->IsMapShown(), 0);
  EXPECT_NEAR(frames * 0.05f, 0.5f, 0.06f);
  EXPECT_EQ(diary->GetState(), CDnevnik::kShown);

  ClickOn(diary->GetChild(L"BKarta"));
  diary->Update(0.01f, core.Cursor());
  core.NextFrame();
  for (int i = 0; i < 20; ++i) diary->Update(0.05f, core.Cursor());
  ClickOn(map->GetChild(L"BClose"));
  // The map's close button closes the book as well: Update returns 1 and the state turns to
  // closing.
  EXPECT_EQ(diary->Update(0.01f, core.Cursor()), 1);
  EXPECT_EQ(diary->GetState(), CDnevnik::kClosing);
}

TEST_F(Dnevnik, ThePanelsCloseRequestWinsEvenOverTheMap) {
  Notes(1, 1);
  OpenFully();
  ClickOn(diary->GetChild(L"BKarta"));
  diary->Update(0.01f, core.Cursor());
  ASSERT_EQ(diary->IsMapShown(), 1);
  // A close request made while the map is shown still closes the book on the next Update.
  diary->RequestClose();
  EXPECT_EQ(diary->Update(0.01f, core.Cursor()), 1);
  EXPECT_EQ(diary->GetState(), CDnevnik::kClosing);
}

TEST_F(Dnevnik, AClosingAfterTheMapsTravelTellsTheChapterSo) {
  Notes(1, 1);
  OpenFully();
  diary->RequestClose();
  diary->Update(0.01f, core.Cursor());
  int result = 0;
  // Show runs the closing. A plain close ends with 1 and runs no chapter action.
  for (int i = 0; i < 100 && result == 0; ++i) result = diary->Show(0.05f);
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(chapter.actions.empty());

  // Travel chosen on the map: the closing ends with 3 and the chapter has
  // run the travel action.
  gCurrentPlayer.mMapLocations = {L"Back_1", L"Back_2"};
  OpenFully();
  ClickOn(diary->GetChild(L"BKarta"));
  diary->Update(0.01f, core.Cursor());
  ASSERT_EQ(diary->IsMapShown(), 1);
  core.NextFrame();
  for (int i = 0; i < 10; ++i) diary->Update(0.05f, core.Cursor());
  // Cursor (160, 60) is screen point (672, 324).
  core.MoveTo(160.0f, 60.0f);  // the gallery on the map
  core.Click(0);
  core.NextFrame();
  // Picking a place closes the book at once. That closing ends with 3, after the chapter has run
  // the travel action.
  EXPECT_EQ(diary->Update(0.01f, core.Cursor()), 1);
  result = 0;
  for (int i = 0; i < 100 && result == 0; ++i) result = diary->Show(0.05f);
  EXPECT_EQ(result, 3);
  EXPECT_EQ(chapter.actions, std::vector<std::wstring>{L"a_open_back_gallery"});
}

}  // namespace

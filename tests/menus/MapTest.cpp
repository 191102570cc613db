// The location map: its places as Map.xml lists them (at most 100), their
// flags from the player's progress, the current place, the way to the
// nearest task for the hints, and opening and closing.
#include <sstream>

#include "Interface/Map.h"
#include "menus/MenuTestSupport.h"

namespace {

class Map : public menutest::MenuFixture {
 protected:
  Map() : map(mapGlobal, core.Get(), L"Data\\Interface\\Map.xml") {}
  // Declared ahead of map on purpose: members start in declaration order, so this nullptr comes
  // first and Loaded then writes the loaded TaskMap into it; declared after map, the default would
  // wipe that pointer.
  menutest::TaskMap* mapGlobal = nullptr;
  menutest::Loaded<menutest::TaskMap> map;
  // The episode handed to Open; the click test reads the actions it was asked to run from its
  // actions list.
  paneltest::TestEpisod chapter;
};

// The places come in file order: the hall (Back_1), its close-up, the gallery (Back_2), the bonus
// chapter's lamp room and the story's lamp room, both named Back_4; the flag tables below use this
// order.
TEST_F(Map, TheSamplePlacesAreReadWithTheirNamesAndNeighbours) {
  // Result() is what Load returned; every check after it reads the list Load built.
  ASSERT_EQ(map.Result(), 1);
  const auto& places = map->GetLocations();
  ASSERT_EQ(places.size(), 5u);
  EXPECT_EQ(places[0].Text, L"Entrance hall");
  EXPECT_EQ(places[0].LevelFile, L"Data\\Level\\Back_1.xml");
  EXPECT_EQ(places[0].InMap, 1);
  EXPECT_EQ(places[1].InMap, 2);
  // Places on the map with pictures have them; the close-up has none.
  EXPECT_TRUE(map->HasPicture(0));
  // Place 1 is the close-up, whose ParentBack names the hall.
  EXPECT_FALSE(map->HasPicture(1));
  EXPECT_TRUE(map->HasPicture(2));
  EXPECT_TRUE(map->HasPicture(3));
  EXPECT_TRUE(map->HasPicture(4));
  // The hall has two neighbours, and the second one is reached through the door arrow.
  ASSERT_EQ(places[0].Sosed.size(), 2u);
  EXPECT_EQ(places[0].Sosed[1].Portal, L"S_ArrowDoor") << "a way out is named by its arrow";
  EXPECT_EQ(places[1].ParentBack, L"Back_1");
  // The bonus chapter's lamp room (its picture from the bonus file), then
  // the story's with its way down.
  EXPECT_EQ(places[3].Name, L"Back_4");
  // Bonus 1 marks the bonus chapter's lamp room, which lists no neighbours.
  EXPECT_EQ(places[3].Bonus, 1);
  EXPECT_TRUE(places[3].Sosed.empty());
  EXPECT_EQ(places[4].Bonus, 0);
  EXPECT_EQ(places[4].AtionBackOpen, L"lamproom");
}

// 103 levels go in: only P0 to P99 are kept, and one warning is logged for the whole overflow, not
// one per dropped place.
TEST_F(Map, MoreThanAHundredPlacesKeepTheFirstHundredWithAWarning) {
  std::ostringstream xml;
  xml << "<Form Name=\"Map\">";
  for (int i = 0; i < 103; ++i) xml << "<Level Name=\"P" << i << "\"><InMap Value=\"0\"/></Level>";
  xml << "</Form>";
  testsupport::Element form(xml.str());
  // The capture must exist before LoadProperty so that it sees the warning.
  testsupport::LogCapture log;
  CMap big(core.Get(), nullptr);
  big.LoadProperty(form.Get(), 0, 3);
  ASSERT_EQ(big.GetLocations().size(), 100u);
  EXPECT_EQ(big.GetLocations().back().Name, L"P99");
  EXPECT_EQ(log.Texts(zuzorev::ELogLevel::Warning).size(), 1u);
}

TEST_F(Map, FlagsFollowTheProgressAndTheGameMode) {
  struct SCase {
    const char* name;
    uint32_t mode;
    std::vector<std::wstring> visited;
    std::wstring current;
    std::set<std::wstring> tasks;
    std::vector<int> shown, isVisited, isCurrent, hasTask;
  };
  // Each flag list has one entry per place in file order. Mode 1 hides only the bonus lamp room
  // (shown 1,1,1,0,1), and mode 2 shows only that room. Being in Back_4 marks both places named
  // Back_4 as visited and current, even the one that is hidden. A task in the visited close-up
  // also lights its hall; unvisited, it lights nothing.
  const SCase cases[] = {
      {"nothing yet", 1, {}, L"", {}, {1, 1, 1, 0, 1}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
      {"in the hall", 1, {L"Back_1"}, L"Back_1", {}, {1, 1, 1, 0, 1}, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0},
       {0, 0, 0, 0, 0}},
      {"a task at the desk lights the hall", 1, {L"Back_1", L"Back_1_reg_4"}, L"Back_1", {L"Back_1_reg_4"},
       {1, 1, 1, 0, 1}, {1, 1, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 1, 0, 0, 0}},
      {"an unvisited place passes nothing on", 1, {L"Back_1"}, L"Back_1", {L"Back_1_reg_4"},
       {1, 1, 1, 0, 1}, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
      {"up in the lamp room", 1, {L"Back_1", L"Back_2", L"Back_4"}, L"Back_4", {}, {1, 1, 1, 0, 1},
       {1, 0, 1, 1, 1}, {0, 0, 0, 1, 1}, {0, 0, 0, 0, 0}},
      {"the bonus chapter hides the story's places", 2, {}, L"", {}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 0},
       {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
      {"the bonus chapter's own lamp room", 2, {L"Back_4"}, L"Back_4", {}, {0, 0, 0, 1, 0}, {0, 0, 0, 1, 1},
       {0, 0, 0, 1, 1}, {0, 0, 0, 0, 0}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // These player globals are read by Open, so each case sets them before opening.
    gCurrentPlayer.mGameMode = c.mode;
    gCurrentPlayer.mMapLocations = c.visited;
    gCurrentPlayer.mLocationName = c.current;
    map->tasks = c.tasks;
    // One map serves every case, so Open must recompute every flag rather than add to the last
    // case's flags.
    map->Open(&chapter);
    const auto& places = map->GetLocations();
    ASSERT_EQ(places.size(), c.shown.size());
    for (size_t i = 0; i < places.size(); ++i) {
      EXPECT_EQ(places[i].Shown, c.shown[i]) << i;
      EXPECT_EQ(places[i].Visited, c.isVisited[i]) << i;
      EXPECT_EQ(places[i].Current, c.isCurrent[i]) << i;
      EXPECT_EQ(places[i].HasTask, c.hasTask[i]) << i;
    }
  }
  // The value is 1, not 7, after seven opens.
  EXPECT_EQ(gCurrentPlayer.mHintKartaShown, 1u);
}

TEST_F(Map, TheCurrentPlaceFollowsTheSceneStarted) {
  // Folder and extension are stripped to match a place's Name, so "Data\\Level\\Back_2.xml" gives
  // Back_2. Back_9 matches no place and leaves the previous value.
  map->SetCurrentLocation(L"Data\\Level\\Back_2.xml");
  EXPECT_EQ(gCurrentPlayer.mLocationName, L"Back_2");
  map->SetCurrentLocation(L"Data\\Level\\Back_9.xml");
  EXPECT_EQ(gCurrentPlayer.mLocationName, L"Back_2") << "a scene not on the map changes nothing";
}

// The result is the portal out of the given scene on the way to the nearest visited place with a
// task, for example Back_1 to a task in Back_4: the path goes through Back_2, so the first step is
// S_ArrowDoor. It is empty when no visited place has a task or the scene is not on the map.
TEST_F(Map, TheHintLeadsThroughThePortalTowardsTheNearestTask) {
  struct SCase {
    const char* name;
    std::vector<std::wstring> visited;
    std::set<std::wstring> tasks;
    const wchar_t* scene;
    const wchar_t* portal;
  };
  const SCase cases[] = {
      {"a task next door", {L"Back_1", L"Back_2"}, {L"Back_2"}, L"Back_1.xml", L"S_ArrowDoor"},
      {"the task of a close-up", {L"Back_1", L"Back_1_reg_4", L"Back_2"}, {L"Back_1_reg_4"}, L"Back_2.xml",
       L"S_ArrowBack"},
      {"a task two rooms away", {L"Back_1", L"Back_2", L"Back_4"}, {L"Back_4"}, L"Back_1.xml", L"S_ArrowDoor"},
      {"up to the lamp room", {L"Back_1", L"Back_2", L"Back_4"}, {L"Back_4"}, L"Back_2.xml", L"S_ArrowUp"},
      {"down from the lamp room", {L"Back_1", L"Back_2", L"Back_4"}, {L"Back_1"}, L"Back_4.xml", L"S_ArrowDown"},
      {"not visited", {L"Back_1"}, {L"Back_2"}, L"Back_1.xml", L""},
      {"no task", {L"Back_1", L"Back_2"}, {}, L"Back_1.xml", L""},
      {"a scene not on the map", {L"Back_1", L"Back_2"}, {L"Back_2"}, L"Back_7.xml", L""},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    gCurrentPlayer.mMapLocations = c.visited;
    map->tasks = c.tasks;
    // Open recomputes the visited places and the tasks before each search.
    map->Open(&chapter);
    EXPECT_EQ(map->FindHintPortal(c.scene), c.portal);
  }
}

TEST_F(Map, OpeningTakesAQuarterSecondAndClosingHalfASecond) {
  // A null episode is enough here because nothing gets clicked.
  map->Open(nullptr);
  EXPECT_EQ(map->GetState(), 1);
  int frames = 0;
  // Counts the 0.05 s updates until state 0 (standing open); the cap of 100 makes a stuck
  // animation fail instead of hang.
  while (map->GetState() != 0 && frames < 100) {
    map->UpdateShowAnimation(0.05f);
    ++frames;
  }
  EXPECT_EQ(frames, 6);
  EXPECT_EQ(map->RunPendingAction(), 0) << "nothing chosen, nothing run";
}

TEST_F(Map, AClickOnAVisitedPlaceTravelsAndOnTheCurrentOneOnlyCloses) {
  struct SCase {
    const char* name;
    std::vector<std::wstring> visited;
    std::wstring current;
    std::wstring travel;  // AtionBackOpen of the gallery
    int closes;
    std::wstring pending;
  };
  // Only a visited place that is not the current one travels. Its AtionBackOpen "gallery" becomes
  // the pending "a_open_back_gallery". The current place closes the map with nothing pending, and
  // an unvisited place or a one-letter action does neither.
  const SCase cases[] = {
      {"to the gallery", {L"Back_1", L"Back_2"}, L"Back_1", L"gallery", 1, L"a_open_back_gallery"},
      {"the place the player stands in", {L"Back_1", L"Back_2"}, L"Back_2", L"gallery", 1, L""},
      {"a place not yet open", {L"Back_1"}, L"Back_1", L"gallery", 0, L""},
      {"a one-letter action is no travel", {L"Back_1", L"Back_2"}, L"Back_1", L"g", 0, L""},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    gCurrentPlayer.mGameMode = 1;
    gCurrentPlayer.mMapLocations = c.visited;
    gCurrentPlayer.mLocationName = c.current;
    // Rewritten in each case because the map, and this place, persist across the loop.
    map->Locations()[2].AtionBackOpen = c.travel;
    map->Open(&chapter);
    // Ten 0.05 s frames finish the opening, so the click lands on a standing map.
    for (int i = 0; i < 10; ++i) map->UpdateShowAnimation(0.05f);
    ASSERT_EQ(map->GetState(), 0);
    // The cursor uses the centred, y-up coordinates that the play-menu tests convert to.
    core.MoveTo(160.0f, 60.0f);  // the gallery's picture
    core.Click(0);
    // The click only counts once a frame has passed.
    core.NextFrame();
    EXPECT_EQ(map->Update(0.02f, core.Cursor()), c.closes);
    EXPECT_EQ(map->GetPendingAction(), c.pending);
    map->Render();
    // Cleared so that only this case's run is compared.
    chapter.actions.clear();
    // Returns 1 only when a pending action was handed to the episode.
    EXPECT_EQ(map->RunPendingAction(), c.pending.empty() ? 0 : 1);
    EXPECT_EQ(chapter.actions, c.pending.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.pending});
    // Lets the click's frame pass before the next case.
    core.NextFrame();
  }
}

TEST_F(Map, HoveringAPlaceShowsItsNameAfterAFifthOfASecond) {
  gCurrentPlayer.mMapLocations = {L"Back_1", L"Back_2"};
  map->Open(&chapter);
  for (int i = 0; i < 10; ++i) map->UpdateShowAnimation(0.05f);
  core.MoveTo(160.0f, 60.0f);
  core.Quiet();
  // A tenth of a second in, Hover is still below zero: the name is waiting.
  map->Update(0.1f, core.Cursor());
  EXPECT_LT(map->GetLocations()[2].Hover, 0.0f);
  map->Update(0.1f, core.Cursor());
  // At 0.2 s Hover reaches 0 and the pop-up sound has played.
  EXPECT_NEAR(map->GetLocations()[2].Hover, 0.0f, 1e-5);
  EXPECT_TRUE(core.Played(L"Poyavlenie_vyplyvayuschego_hinta"));
  map->Update(0.5f, core.Cursor());
  // Half a second more brings Hover to 1.01.
  EXPECT_FLOAT_EQ(map->GetLocations()[2].Hover, 1.01f);
  core.MoveTo(-400.0f, -300.0f);
  map->Update(0.1f, core.Cursor());
  // With the cursor off the place, one 0.1 s update drops 1.01 to 0.01.
  EXPECT_NEAR(map->GetLocations()[2].Hover, 0.01f, 1e-5);
}

}  // namespace

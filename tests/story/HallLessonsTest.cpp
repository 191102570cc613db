// The entrance hall's first lesson in the running sample game, headless: a
// new player with tutorial hints on goes back to the hall, where the
// developer's word "lessons" starts it; while it waits the door and the
// other things of the hall refuse their clicks' actions, and the desk's
// click goes through and closes it. In the lamp room the word "diary"
// starts the diary's lesson once per player; opening the diary ends it and
// the morphing item's lesson follows, closed by catching the item.
#include <gtest/gtest.h>

#include <string>

#include "Levels/Scenes/Level_1.h"
#include "Levels/Scenes/Level_4.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Platform/Strings.h"
#include "PlayerRecord.h"
#include "StoryDriver.h"
#include "support/TestSupport.h"

namespace {

using storytest::Episod;

CLevel_1* Hall() {
  CBaseEpisod* episod = Episod();
  return episod ? dynamic_cast<CLevel_1*>(episod->GetCurrentScene()) : nullptr;
}

}  // namespace

TEST(HallLessons, WhileTheFirstLessonWaitsOnlyTheDesksClickGoesThrough) {
  enum { kToLibrary, kInHall, kAsked, kChecked } stage = kToLibrary;
  int wait = 0;
  std::string seen;
  storytest::gExtraProbe = [&] {
    CBaseEpisod* episod = Episod();
    if (!episod || episod->GetState() != 1) return;
    if (stage == kToLibrary) {
      CBaseBack* scene = episod->GetCurrentScene();
      if (!scene || !storytest::EndsWith(scene->GetBackName(), L"Back_2.xml") || ++wait < 20) return;
      episod->RunAction(L"a_go_hall", 0, nullptr, -1);
      stage = kInHall;
      return;
    }
    CLevel_1* hall = Hall();
    if (stage == kInHall) {
      // Once the hall's own start timer has run out, the word is typed.
      if (!hall || hall->GetStartTimer() < 10.0f) return;
      episod->RunAction(L"a_open_back_lessons", 0, nullptr, -1);
      stage = kAsked;
      return;
    }
    if (stage != kAsked) return;
    if (!hall || hall->GetWaitingLesson() != L"HintPosilka") return;
    seen += gCurrentPlayer.mTutorialHints ? "hints on;" : "hints off;";
    for (const wchar_t* refused : {L"mc_portal_Back_2", L"mc_click_Cupboard", L"mc_T_Key"})
      seen += episod->RunAction(refused, 0, nullptr, -1) == 0 ? " refused" : " let through";
    seen += hall == Hall() ? "; still in the hall" : "; left the hall";
    seen += hall->GetWaitingLesson() == L"HintPosilka" ? ", still waiting;" : ", closed;";
    seen += episod->RunAction(L"mc_region_B1R4", 0, nullptr, -1) != 0 ? " the desk goes through" : " the desk refused";
    seen += hall->GetWaitingLesson().empty() ? ", the lesson closed" : ", still waiting";
    stage = kChecked;
  };
  storytest::StoryDriver driver;
  std::string reason;
  const bool played = driver.Play(testsupport::FixturesDir() / "story" / "story-puzzle-rooms.replay", reason);
  storytest::gExtraProbe = nullptr;
  ASSERT_TRUE(played) << reason;
  EXPECT_EQ(seen,
            "hints on; refused refused refused; still in the hall, still waiting; the desk goes through, the lesson closed");
  storytest::ExpectNoErrorLogged(driver);
}

TEST(HallLessons, TheLampRoomsDiaryLessonComesOncePerPlayerAndLeadsToTheMorph) {
  enum { kToLibrary, kInLampRoom, kAsked, kMorph, kAgain, kChecked } stage = kToLibrary;
  int wait = 0;
  std::string seen;
  storytest::gExtraProbe = [&] {
    CBaseEpisod* episod = Episod();
    if (!episod || episod->GetState() != 1) return;
    CBaseBack* scene = episod->GetCurrentScene();
    auto* lampRoom = dynamic_cast<CLevel_4*>(scene);
    switch (stage) {
      case kToLibrary:
        if (!scene || !storytest::EndsWith(scene->GetBackName(), L"Back_2.xml") || ++wait < 20) return;
        episod->RunAction(L"a_go_lamproom", 0, nullptr, -1);
        stage = kInLampRoom;
        wait = 0;
        return;
      case kInLampRoom:
        if (!lampRoom || ++wait < 60) return;
        episod->RunAction(L"a_open_back_diary", 0, nullptr, -1);
        seen += "diary: " + Platform::WideToUtf8(lampRoom->GetWaitingLesson());
        seen += episod->RunAction(L"mc_portal_Back_2", 0, nullptr, -1) == 0 ? ", the hatch refused" : ", the hatch went";
        // The panel's diary button ends the diary's lesson.
        episod->RunAction(L"a_end_HintDnevnik", 0, nullptr, -1);
        seen += lampRoom->GetWaitingLesson().empty() ? ", closed by the diary" : ", still waiting";
        stage = kAsked;
        wait = 0;
        return;
      case kAsked:
        if (!lampRoom || lampRoom->GetWaitingLesson().empty()) {
          if (++wait > 300) stage = kChecked;
          return;
        }
        seen += "; then: " + Platform::WideToUtf8(lampRoom->GetWaitingLesson());
        seen += episod->RunAction(L"mc_portal_Back_2", 0, nullptr, -1) == 0 ? ", the hatch refused" : ", the hatch went";
        seen += episod->RunAction(L"del_morph_B4", 0, nullptr, -1) != 0 ? ", the morph caught" : ", the morph refused";
        seen += lampRoom->GetWaitingLesson().empty() ? " and closed" : " and still waiting";
        stage = kAgain;
        return;
      case kAgain:
        episod->RunAction(L"a_open_back_diary", 0, nullptr, -1);
        seen += "; diary again: " + std::string(lampRoom && lampRoom->GetWaitingLesson().empty() ? "nothing" : "shown");
        stage = kChecked;
        return;
      default:
        return;
    }
  };
  storytest::StoryDriver driver;
  std::string reason;
  const bool played = driver.Play(testsupport::FixturesDir() / "story" / "story-puzzle-rooms.replay", reason);
  storytest::gExtraProbe = nullptr;
  ASSERT_TRUE(played) << reason;
  EXPECT_EQ(seen,
            "diary: HintDnevnik, the hatch refused, closed by the diary; then: HintMorph, the hatch refused, the morph "
            "caught and closed; diary again: nothing");
  storytest::ExpectNoErrorLogged(driver);
}

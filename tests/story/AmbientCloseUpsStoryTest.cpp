// The sample game's ambient close-ups, played by the real game, headless:
// each room opened by its developer word from the library, each close-up
// opened through its room's region zone as its class, run for three
// seconds and closed again, with nothing logged as an error.
#include <gtest/gtest.h>

#include <string>

#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Platform/Strings.h"
#include "Regions/CloseUps/Region_11_3.h"
#include "Regions/CloseUps/Region_18_3.h"
#include "Regions/CloseUps/Region_18_4.h"
#include "Regions/CloseUps/Region_21_2.h"
#include "Regions/CloseUps/Region_23_1.h"
#include "Regions/CloseUps/Region_25_2.h"
#include "Regions/CloseUps/Region_29_3.h"
#include "Regions/CloseUps/Region_31_1.h"
#include "Regions/CloseUps/Region_8_1.h"
#include "Regions/CloseUps/Region_8_5.h"
#include "StoryDriver.h"
#include "support/TestSupport.h"

namespace {

// The level now showing, or null when there is no logic, no episod, or the current scene is not a
// level.
CBaseLevel* CurrentLevel() {
  CBaseEpisod* episod = gLogic ? gLogic->GetEpisod() : nullptr;
  return episod ? dynamic_cast<CBaseLevel*>(episod->GetCurrentScene()) : nullptr;
}

// The close-up open in the current level; null when none is open or there is no level.
CBaseRegion* OpenRegion() {
  CBaseLevel* level = CurrentLevel();
  return level ? level->GetOpenRegion() : nullptr;
}

// The open close-up as class T; null both when none is open and when the one open is of another
// class, so a row's isClass tests the class.
template <class T>
T* Open() {
  return dynamic_cast<T*>(OpenRegion());
}

using storytest::Always;

// One close-up to play: `word` follows "a_open_back_" to open its room, `room` is what the level's
// back name ends with, `zone` follows "mc_region_" to open the close-up, and `file` is what the
// open close-up's back name ends with.
struct SCloseUp {
  const char* word;   // opens the room
  const wchar_t* room;
  const wchar_t* zone;
  const wchar_t* file;
  bool (*isClass)();
  // What the close-up has set going after three seconds.
  bool (*going)();
};

// Played top to bottom; rows sharing a room ("plates", "train18") open it once, since the second
// row finds the player already there. Each `going` dereferences Open<T>() unchecked, and it is
// only called after its row's isClass has held.
const SCloseUp kCloseUps[] = {
    {"plates", L"Back_8.xml", L"B8R1", L"Back_8_reg_1.xml", [] { return Open<CRegion_8_1>() != nullptr; }, Always},
    {"plates", L"Back_8.xml", L"B8R5", L"Back_8_reg_5.xml", [] { return Open<CRegion_8_5>() != nullptr; }, Always},
    {"train18", L"Back_18.xml", L"B18R3", L"Back_18_reg_3.xml", [] { return Open<CRegion_18_3>() != nullptr; },
     [] { return Open<CRegion_18_3>()->GetTransitionValue() > 0.97f; }},
    {"train18", L"Back_18.xml", L"B18R4", L"Back_18_reg_4.xml", [] { return Open<CRegion_18_4>() != nullptr; },
     Always},
    {"winch", L"Back_21.xml", L"B21R2", L"Back_21_reg_2.xml", [] { return Open<CRegion_21_2>() != nullptr; }, Always},
    {"storm", L"Back_23.xml", L"B23R1", L"Back_23_reg_1.xml", [] { return Open<CRegion_23_1>() != nullptr; },
     [] { return Open<CRegion_23_1>()->GetDelay() >= 1.0f; }},  // a fish has swum
    {"elevator", L"Back_31.xml", L"B31R1", L"Back_31_reg_1.xml", [] { return Open<CRegion_31_1>() != nullptr; },
     Always},
    {"bird", L"Back_11.xml", L"B11R3", L"Back_11_reg_3.xml", [] { return Open<CRegion_11_3>() != nullptr; },
     [] { return Open<CRegion_11_3>()->GetSitDelay() >= 1.2f; }},  // it has shifted on its perch
    {"canal", L"Back_25.xml", L"B25R2", L"Back_25_reg_2.xml", [] { return Open<CRegion_25_2>() != nullptr; },
     [] { return Open<CRegion_25_2>()->GetProgress() > 0.05f; }},
    {"well", L"Back_29.xml", L"B29R3", L"Back_29_reg_3.xml", [] { return Open<CRegion_29_3>() != nullptr; },
     [] { return Open<CRegion_29_3>()->IsMoving() || Open<CRegion_29_3>()->IsGoingUp(); }},
};

}  // namespace

TEST(AmbientCloseUpsStory, EachCloseUpOpensThroughItsZoneAsItsClassAndRuns) {
  std::vector<std::string> seen;
  size_t next = 0;
  int wait = 0;
  // Each close-up walks kRoom, kZone, kRunning, kClosing and back to kRoom for the next row;
  // `wait` counts turns within one step and is reset on each move.
  enum { kRoom, kZone, kRunning, kClosing } step = kRoom;
  // Called once a turn while the replay plays; it acts only while the episod's state is 1, and
  // stops once every row is done.
  storytest::gExtraProbe = [&] {
    CBaseEpisod* episod = gLogic ? gLogic->GetEpisod() : nullptr;
    if (!episod || episod->GetState() != 1 || next >= std::size(kCloseUps)) return;
    const SCloseUp& c = kCloseUps[next];
    CBaseLevel* level = CurrentLevel();
    const bool inRoom = level && storytest::EndsWith(level->GetBackName(), c.room);
    switch (step) {
      case kRoom:
        // From the library at first, then from one room to the next.
        if (next == 0 && !(level && storytest::EndsWith(level->GetBackName(), L"Back_2.xml"))) return;
        // Twenty turns pass before acting, so the room has settled; `wait` only counts once the
        // guard above has let the turn through.
        if (++wait < 20) return;
        // For "plates" the action is L"a_open_back_plates"; none is sent when the row's room is
        // already open.
        if (!inRoom) episod->RunAction(L"a_open_back_" + Platform::Utf8ToWide(c.word), 0, nullptr, -1);
        step = kZone;
        wait = 0;
        break;
      case kZone:
        // The zone action waits for the right room, an idle level and twenty more turns.
        if (!inRoom || !level->IsIdle() || ++wait < 20) return;
        episod->RunAction(std::wstring(L"mc_region_") + c.zone, 0, nullptr, -1);
        step = kRunning;
        wait = 0;
        break;
      case kRunning:
        // Sixty turns (three seconds) are counted only while the close-up open is of the row's
        // class and file; one that never opens leaves `seen` short, and the final comparison
        // fails.
        if (!(c.isClass() && storytest::EndsWith(OpenRegion()->GetBackName(), c.file)) || ++wait < 60) return;
        // A close-up that is not going is recorded with a suffix, so the comparison below names
        // it.
        seen.push_back(Platform::WideToUtf8(c.file) + (c.going() ? "" : " (not going)"));
        level->CloseRegion(0);
        step = kClosing;
        wait = 0;
        break;
      case kClosing:
        // Ten turns after the close-up is gone before the next row begins.
        if (OpenRegion() || ++wait < 10) return;
        ++next;
        step = kRoom;
        wait = 0;
        break;
    }
  };
  storytest::StoryDriver driver;
  std::string reason;
  const bool played = driver.Play(testsupport::FixturesDir() / "story" / "story-puzzle-rooms.replay", reason);
  // Cleared before the assert, which returns early: the probe holds references to this test's
  // locals.
  storytest::gExtraProbe = nullptr;
  ASSERT_TRUE(played) << reason;
  std::vector<std::string> files;
  // Expected: every row's file in table order, with no suffix.
  for (const SCloseUp& c : kCloseUps) files.push_back(Platform::WideToUtf8(c.file));
  EXPECT_EQ(seen, files) << "each close-up opened through its zone and set going";
  storytest::ExpectNoErrorLogged(driver);
}

// The sample game's scene rooms off the road, played by the real game,
// headless: each opened by its developer word in turn from the library,
// made as its scene class, run for a while and left by the next word,
// with nothing logged as an error.
#include <gtest/gtest.h>

#include <string>

#include "Levels/Scenes/Back_24_Hog.h"
#include "Levels/Scenes/Back_53_Hog.h"
#include "Levels/Scenes/Back_5_Hog.h"
#include "Levels/Scenes/Dialog_8.h"
#include "Levels/Scenes/Level_12.h"
#include "Levels/Scenes/Level_16.h"
#include "Levels/Scenes/Level_17.h"
#include "Levels/Scenes/Level_18.h"
#include "Levels/Scenes/Level_19.h"
#include "Levels/Scenes/Level_21.h"
#include "Levels/Scenes/Level_23.h"
#include "Levels/Scenes/Level_27.h"
#include "Levels/Scenes/Level_31.h"
#include "Levels/Scenes/Level_41.h"
#include "Levels/Scenes/Level_5.h"
#include "Levels/Scenes/Level_8.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Platform/Strings.h"
#include "Regions/CloseUps/Region_1_4.h"
#include "StoryDriver.h"
#include "support/TestSupport.h"

namespace {

using storytest::Episod;

// True only when there is a chapter, its current scene casts to T, and the scene's file name ends
// with `file` (ignoring case). Both must match, though a base class such as CBaseLevel also
// accepts its subclasses.
template <class T>
bool Is(const wchar_t* file) {
  CBaseEpisod* episod = Episod();
  CBaseBack* scene = episod ? episod->GetCurrentScene() : nullptr;
  return scene && dynamic_cast<T*>(scene) && storytest::EndsWith(scene->GetBackName(), file);
}

using storytest::Current;

// One room: its developer word, a check that it is open as its own scene class, and a check made
// once it has run a while.
struct SRoom {
  const char* word;
  bool (*open)();
  // What the room's script has set going three seconds after the start.
  bool (*going)();
};

using storytest::Always;

// The order matters: the probe opens the rooms one after another, and the test expects them in
// this same order. The typewriter row also needs a CRegion_1_4 close-up open in the hall.
const SRoom kRooms[] = {
    {"plates", [] { return Is<CLevel_8>(L"Back_8.xml"); }, Always},
    {"cupboard", [] { return Is<CLevel_12>(L"Back_12.xml"); }, Always},
    {"train16", [] { return Is<CLevel_16>(L"Back_16.xml"); },
     [] { return Current<CLevel_16>()->IsWaiting() == 0; }},
    {"train17", [] { return Is<CLevel_17>(L"Back_17.xml"); }, Always},
    {"train18", [] { return Is<CLevel_18>(L"Back_18.xml"); }, [] { return Current<CLevel_18>()->IsMoving() != 0; }},
    {"train19", [] { return Is<CLevel_19>(L"Back_19.xml"); }, Always},
    {"winch", [] { return Is<CLevel_21>(L"Back_21.xml"); }, [] { return CLevel_21::GetWinch().progress > 0.0f; }},
    {"storm", [] { return Is<CLevel_23>(L"Back_23.xml"); }, Always},
    {"flare", [] { return Is<CLevel_27>(L"Back_27.xml"); }, Always},
    {"elevator", [] { return Is<CLevel_31>(L"Back_31.xml"); },
     [] { return CLevel_31::GetElevator().door > 0.0f && CLevel_31::GetElevator().pressure > 0.0f; }},
    {"walker", [] { return Is<CLevel_41>(L"Back_41.xml"); }, [] { return Current<CLevel_41>()->IsRunning() != 0; }},
    {"hall", [] { return Is<CBaseLevel>(L"Back_1.xml"); }, Always},
    {"typewriter", [] { return Is<CBaseLevel>(L"Back_1.xml") && dynamic_cast<CRegion_1_4*>(Current<CBaseLevel>()->GetOpenRegion()); },
     [] { return CRegion_1_4::GetPrinting().printing != 0 && CRegion_1_4::GetPrinting().previousKey >= 0; }},
    {"pillow", [] { return Is<CBack_24_Hog>(L"Back_24_Hog.xml"); }, Always},
    {"candle", [] { return Is<CBack_53_Hog>(L"Back_53_Hog.xml"); }, [] { return Current<CBack_53_Hog>()->IsLit(); }},
    {"sofa", [] { return Is<CBack_5_Hog>(L"Back_5_Hog.xml"); }, Always},
    {"dialog", [] { return Is<CDialog_8>(L"Back_8_dialog.xml"); }, [] { return Current<CDialog_8>()->IsTalking(); }},
    {"fuse", [] { return Is<CLevel_5>(L"Back_5.xml"); }, [] { return Current<CLevel_5>()->IsBurning(); }},
};

}  // namespace

TEST(SceneRoomWords, EachSceneRoomOpensByItsWordAsItsClass) {
  std::vector<std::string> seen;
  size_t next = 0;
  int wait = 0;
  bool asked = false;
  // A small state machine run after each turn: wait, ask for the next room by its word, then wait
  // while that room stays open before recording it.
  storytest::gExtraProbe = [&] {
    CBaseEpisod* episod = Episod();
    // Does nothing until a chapter exists in state 1, and stops once every room has been recorded.
    if (!episod || episod->GetState() != 1 || next >= std::size(kRooms)) return;
    if (!asked) {
      // From the library at first, then from each room in turn.
      if (next == 0 && !storytest::EndsWith(episod->GetCurrentScene() ? episod->GetCurrentScene()->GetBackName()
                                                                      : L"",
                                            L"Back_2.xml"))
        return;
      // Twenty counted turns pass before each request; for the first room they count only once the
      // library scene is current.
      if (++wait < 20) return;
      // For example, "winch" runs the action "a_open_back_winch".
      episod->RunAction(L"a_open_back_" + Platform::Utf8ToWide(kRooms[next].word), 0, nullptr, -1);
      asked = true;
      wait = 0;
    } else if (kRooms[next].open() && ++wait >= 70) {
      // A room whose going check fails is recorded as, for example, "train18 (not going)", so the
      // comparison below names it.
      seen.push_back(std::string(kRooms[next].word) + (kRooms[next].going() ? "" : " (not going)"));
      ++next;
      asked = false;
      wait = 0;
    }
  };
  storytest::StoryDriver driver;
  std::string reason;
  const bool played = driver.Play(testsupport::FixturesDir() / "story" / "story-puzzle-rooms.replay", reason);
  // The probe captures this test's locals by reference, so the global must be cleared before they
  // go out of scope.
  storytest::gExtraProbe = nullptr;
  ASSERT_TRUE(played) << reason;
  std::vector<std::string> words;
  for (const SRoom& room : kRooms) words.push_back(room.word);
  // Fails when a room did not open, was not going, or the replay ended before every room was
  // reached.
  EXPECT_EQ(seen, words) << "each room opened and its script set it going";
  storytest::ExpectNoErrorLogged(driver);
}

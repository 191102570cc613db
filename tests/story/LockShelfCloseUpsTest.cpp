// The study's four puzzle close-ups played by the real game, headless: the
// study opened by its developer word from the library, each close-up opened
// through its zone's action and solved with clicks fed to the game's
// window, the story closing it through the action the puzzle fires, with
// nothing logged as an error.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/rovovoz/GameCore.h"
#include "Engine/zuzorev/EventQueue.h"
#include "Engine/zuzorev/WindowSystem.h"
#include "Game.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Regions/CloseUps/Region_18_2.h"
#include "Regions/CloseUps/Region_19_3.h"
#include "Regions/CloseUps/Region_7_2.h"
#include "Regions/CloseUps/Region_8_2.h"
#include "StoryDriver.h"
#include "support/TestSupport.h"

namespace {

using storytest::Episod;

CBaseLevel* Study() {
  CBaseEpisod* episod = Episod();
  CBaseBack* scene = episod ? episod->GetCurrentScene() : nullptr;
  return scene && storytest::EndsWith(scene->GetBackName(), L"Back_7.xml") ? dynamic_cast<CBaseLevel*>(scene)
                                                                          : nullptr;
}

struct SPoint {
  float x, z;  // in the close-up's own coordinates
};

struct SLockCloseUp {
  const wchar_t* zone;
  bool (*isOpen)(CBaseRegion*);
  std::vector<SPoint> clicks;
};

template <class T>
bool Is(CBaseRegion* region) {
  return dynamic_cast<T*>(region) != nullptr;
}

// Wheel i's down and up zones in the sample locks.
SPoint Down3(int i) { return {-110.0f + 110.0f * i, -95.0f}; }
SPoint Up3(int i) { return {-110.0f + 110.0f * i, 95.0f}; }
SPoint Down4(int i) { return {-165.0f + 110.0f * i, -95.0f}; }
SPoint Up4(int i) { return {-165.0f + 110.0f * i, 95.0f}; }
std::vector<SPoint> Repeat(SPoint p, int n) { return std::vector<SPoint>(static_cast<size_t>(n), p); }
std::vector<SPoint> Join(std::initializer_list<std::vector<SPoint>> parts) {
  std::vector<SPoint> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}
// Book i and flower i, place i of the sample close-ups.
SPoint Book(int i, float height) { return {-220.0f + 110.0f * i, -120.0f + height / 2.0f}; }
SPoint Flower(int i) { return {-240.0f + 160.0f * i, 170.0f}; }
SPoint Place(int i) { return {-240.0f + 160.0f * i, -110.0f}; }

const SLockCloseUp kLockCloseUps[] = {
    // Books 2 and 4 start exchanged: one swap puts the shelf in order.
    {L"B7R2", &Is<CRegion_7_2>, {Book(1, 140), Book(3, 180)}},
    // Rose to place 3, lotus to 1, tulip to 4, daisy to 2.
    {L"B8R2", &Is<CRegion_8_2>,
     {Flower(0), Place(2), Flower(1), Place(0), Flower(2), Place(3), Flower(3), Place(1)}},
    // 6 6 6 to 4 0 8.
    {L"B18R2", &Is<CRegion_18_2>, Join({Repeat(Down3(0), 2), Repeat(Up3(1), 4), Repeat(Up3(2), 2)})},
    // 5 5 5 5 to 4 0 8 2.
    {L"B19R3", &Is<CRegion_19_3>,
     Join({Repeat(Down4(0), 1), Repeat(Down4(1), 5), Repeat(Up4(2), 3), Repeat(Down4(3), 3)})},
};

// A press and release at a close-up point, as the window hands them over
// (the close-up stands 50 up the screen from the middle).
void ClickAt(SPoint p) {
  const int wx = static_cast<int>(p.x + 512.0f), wy = static_cast<int>(384.0f - (p.z + 50.0f));
  zuzorev::CEventQueue& events = gGameCore->GetWindow()->GetEvents();
  events.Push(zuzorev::SInputEvent::MouseMove(wx, wy));
  events.Push(zuzorev::SInputEvent::MouseDown(0, wx, wy));
  events.Push(zuzorev::SInputEvent::MouseUp(0, wx, wy));
}

}  // namespace

TEST(LockShelfCloseUps, EachPuzzleCloseUpIsSolvedByClicksAndClosedByItsAction) {
  enum class EStep { Library, Study, Opening, Clicking, Closing, Done };
  EStep step = EStep::Library;
  size_t next = 0, click = 0;
  int wait = 0;
  std::vector<std::wstring> solved;
  storytest::gExtraProbe = [&] {
    CBaseEpisod* episod = Episod();
    if (!episod || episod->GetState() != 1 || step == EStep::Done) return;
    CBaseLevel* study = Study();
    CBaseRegion* open = study ? study->GetOpenRegion() : nullptr;
    switch (step) {
      case EStep::Library:
        // The replay waits in the library a long while.
        if (!episod->GetCurrentScene() || !storytest::EndsWith(episod->GetCurrentScene()->GetBackName(), L"Back_2.xml") ||
            ++wait < 20)
          return;
        episod->RunAction(L"a_open_back_study", 0, nullptr, -1);
        step = EStep::Study;
        wait = 0;
        break;
      case EStep::Study:
        if (!study || ++wait < 30) return;
        study->DoAction(std::wstring(L"mc_region_") + kLockCloseUps[next].zone, 0, nullptr, -1);
        step = EStep::Opening;
        wait = 0;
        break;
      case EStep::Opening:
        // Open, and the script has started the puzzle half a second later.
        if (!open || !kLockCloseUps[next].isOpen(open) || open->GetTransitionState() != CBaseRegion::kOpen ||
            ++wait < 60)
          return;
        step = EStep::Clicking;
        click = 0;
        wait = 0;
        break;
      case EStep::Clicking:
        if (++wait < 12) return;
        wait = 0;
        if (click < kLockCloseUps[next].clicks.size()) {
          ClickAt(kLockCloseUps[next].clicks[click++]);
          return;
        }
        step = EStep::Closing;
        break;
      case EStep::Closing:
        if (open) {
          if (++wait > 400) step = EStep::Done;  // never closed: reported below
          return;
        }
        solved.push_back(kLockCloseUps[next].zone);
        wait = 0;
        step = ++next < std::size(kLockCloseUps) ? EStep::Study : EStep::Done;
        break;
      case EStep::Done: break;
    }
  };
  storytest::StoryDriver driver;
  std::string reason;
  const bool played = driver.Play(testsupport::FixturesDir() / "story" / "story-puzzle-rooms.replay", reason);
  storytest::gExtraProbe = nullptr;
  ASSERT_TRUE(played) << reason;
  const std::vector<std::wstring> all = {L"B7R2", L"B8R2", L"B18R2", L"B19R3"};
  EXPECT_EQ(solved, all) << "each close-up solved and closed by its action";
  EXPECT_TRUE(CRegion_18_2::IsSolved());
  EXPECT_TRUE(CRegion_19_3::IsSolved());
  EXPECT_TRUE(CRegion_7_2::IsSolved());
  storytest::ExpectNoErrorLogged(driver);
}

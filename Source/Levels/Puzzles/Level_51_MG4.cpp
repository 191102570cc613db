/*
 * Runs the exchange puzzle of twelve figurines, each moved by a straight tween that Step advances
 * every frame and that carries its object, highlight and pick shape together. UpdatePuzzle takes
 * clicks only while nothing moves, so a lift, an exchange and a set-down each end before the next
 * begins. Choose records the picked pair, UpdatePuzzle starts their exchange once both lifts end,
 * and it sets them down once the exchange ends. The solved test compares each position exactly
 * with its home, which SetDown's snap makes reachable. The skip is a three-phase flight driven
 * from UpdateEveryFrame.
 */
#include "Levels/Puzzles/Level_51_MG4.h"

#include <cmath>

#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/rovovoz/TriangleObject3D.h"

namespace {

constexpr const wchar_t* kHighlightName = L"A_podsvetka_%.2d";
constexpr const wchar_t* kWinSound = L"51_Vse_figurki_rasstavleny_pravilno";
constexpr const wchar_t* kLiftSound = L"51_Pripodnimaem_figurku";
constexpr const wchar_t* kSecondSound = L"51_Klikaem_po_vtoroi_figurke";
constexpr const wchar_t* kSetDownSound = L"51_Stavim_figurku";

}  // namespace

// A permutation of 1 to 12 in which no figurine starts on its own place: figurine 1 (k = 0) starts
// on the home of figurine 5, and figurine 3 on the home of figurine 1.
const int CLevel_51_MG4::kStartOn[kFigurines] = {5, 11, 1, 6, 3, 8, 4, 9, 2, 12, 7, 10};

CLevel_51_MG4::CLevel_51_MG4(const SPuzzleRules& rules) : CPuzzleLevel(rules) {}

void CLevel_51_MG4::OnBackStart() {
  // Pieces are looked up only while missing, and a home is read only when its trigger is first
  // found, so a later start keeps the homes even though the triggers have been moved since.
  for (int k = 0; k < kFigurines; ++k) {
    SFigurine& f = mFigurines[k];
    if (!f.object) f.object = FindPiece(PieceName(L"S_figurka_%.2d", k + 1));
    if (!f.highlight) f.highlight = FindPiece(PieceName(kHighlightName, k + 1));
    if (!f.trigger) {
      f.trigger = FindTrigger(PieceName(L"Figurka%d_T", k + 1));
      if (f.trigger) f.home = f.trigger->GetPosition3D();
    }
  }
  mFirst = mSecond = -1;
  mPair[0] = mPair[1] = -1;
  mSecondChosen = 0;
  mAnyMoving = 0;
  mSkipRunning = 0;
  mSkipPhase = kFlyHome;
  mHomeCount = 0;
  // This runs after the first loop because figurine k is put on the home of a figurine that may
  // come later in the array.
  for (int k = 0; k < kFigurines; ++k) {
    SFigurine& f = mFigurines[k];
    f.moving = 0;
    f.t = 0.0f;
    f.speed = 1.0f;
    const int on = kStartOn[k] - 1;
    // A figurine or a place without its pick shape is left where it stands.
    if (InPlay(k) && InPlay(on)) PlaceAll(k, mFigurines[on].home);
  }
}

void CLevel_51_MG4::OnSkip() {
  if (IsDone()) return;
  StopRunning();
  mFirst = mSecond = -1;
  mPair[0] = mPair[1] = -1;
  mSecondChosen = 0;
  // Every figurine in play is lifted from wherever it stands, so StepSkip's first phase waits for
  // these lifts to end before the flights home begin.
  for (int k = 0; k < kFigurines; ++k) {
    if (!InPlay(k)) continue;
    Lift(k);
    ShowHighlight(k, 1, L"alpha+_0.3", 1);
  }
  mSkipPhase = kFlyHome;
  mSkipRunning = 1;
}

void CLevel_51_MG4::UpdateEveryFrame(float dt, rovovoz::CMouseCursor*) {
  // The skip's flight goes on after it has stopped the puzzle.
  if (mSkipRunning) StepSkip(dt);
}

void CLevel_51_MG4::UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) {
  if (!cursor) return;
  // Clicks are read only between moves, so a click never interrupts a lift, an exchange or a
  // set-down.
  if (!mAnyMoving) Choose(cursor);
  mAnyMoving = StepAll(dt) ? 1 : 0;
  // A figurine out of play counts as home; the test is exact equality, made reachable by Step
  // landing exactly on its target and by SetDown's snap.
  mHomeCount = 0;
  for (int k = 0; k < kFigurines; ++k)
    if (!InPlay(k) || PositionOf(k) == mFigurines[k].home) ++mHomeCount;
  if (mAnyMoving) return;
  // Reached only when nothing moves, so the last set-down has landed; Win and its sound run only
  // once, while StopRunning runs on every such frame.
  if (mHomeCount == kFigurines) {
    if (!IsDone()) {
      Win();
      PlaySound(kWinSound);
    }
    StopRunning();
    return;
  }
  // An exchange has just ended: both figurines are set down and their highlights fade out.
  if (mPair[0] >= 0) {
    for (int k : mPair) {
      SetDown(k);
      ShowHighlight(k, 0, L"alpha-_0.25", 0);
    }
    mPair[0] = mPair[1] = -1;
  }
  // Nothing moves, so the second figurine's lift has ended and both positions are lifted ones:
  // each figurine flies to the other's and stays lifted until the block above sets it down.
  if (mSecondChosen && mFirst >= 0 && mSecond >= 0) {
    const zormath::Vec3f first = PositionOf(mFirst), second = PositionOf(mSecond);
    MoveTo(mFirst, second, kExchangeSpeed);
    MoveTo(mSecond, first, kExchangeSpeed);
    mPair[0] = mFirst;
    mPair[1] = mSecond;
    mSecondChosen = 0;
    mFirst = mSecond = -1;
  }
}

int CLevel_51_MG4::Hit(rovovoz::CMouseCursor* cursor, int k) const {
  const SFigurine& f = mFigurines[k];
  return !f.moving && IsUnderCursor(f.trigger, cursor) ? 1 : 0;
}

void CLevel_51_MG4::Choose(rovovoz::CMouseCursor* cursor) {
  for (int k = 0; k < kFigurines; ++k) {
    // Hovering sets the click cursor even without a click; without a click the scan goes on, so
    // the first hovered figurine that sees a click takes it.
    if (!Hit(cursor, k)) continue;
    cursor->SetCursor(L"cur_click", 0);
    if (!IsButton(0, 4)) continue;
    if (mFirst < 0) {
      mFirst = k;
      Lift(k);
      ShowHighlight(k, 1, L"", 1);
      PlaySound(kLiftSound);
    } else if (k != mFirst) {
      // A second, different figurine completes the pair; mSecondChosen makes UpdatePuzzle start
      // the exchange once this lift ends.
      mSecond = k;
      Lift(k);
      ShowHighlight(k, 1, L"", 1);
      mSecondChosen = 1;
      PlaySound(kSecondSound);
    } else {
      // A click on the lifted figurine itself sets it down again.
      SetDown(k);
      mFirst = -1;
      ShowHighlight(k, 0, L"alpha-_0.5", 0);
      PlaySound(kSetDownSound);
    }
    return;
  }
  // The right button sets the lifted one down (not once a pair is chosen).
  if (mFirst >= 0 && !mSecondChosen && IsButton(1, 4)) {
    SetDown(mFirst);
    ShowHighlight(mFirst, 0, L"alpha-_0.5", 0);
    mFirst = -1;
    PlaySound(kSetDownSound);
  }
}

zormath::Vec3f CLevel_51_MG4::PositionOf(int k) const {
  const SFigurine& f = mFigurines[k];
  if (f.object) return f.object->GetPosition3D();
  return f.trigger ? f.trigger->GetPosition3D() : f.home;
}

// The move starts from where the figurine stands now; t runs from 0 to 1 at speed per second.
void CLevel_51_MG4::MoveTo(int k, const zormath::Vec3f& point, float speed) {
  SFigurine& f = mFigurines[k];
  f.target = point;
  f.start = PositionOf(k);
  f.moving = 1;
  f.t = 0.0f;
  f.speed = speed;
}

bool CLevel_51_MG4::Step(int k, float dt) {
  SFigurine& f = mFigurines[k];
  if (!f.moving) return false;
  // Once t reaches 1 the figurine lands exactly on the target instead of an interpolated point,
  // and its speed goes back to 1.
  f.t += dt * f.speed;
  if (f.t < 1.0f) {
    PlaceAll(k, f.start + (f.target - f.start) * f.t);
    return true;
  }
  f.t = 0.0f;
  f.moving = 0;
  PlaceAll(k, f.target);
  f.speed = 1.0f;
  return false;
}

void CLevel_51_MG4::PlaceAll(int k, const zormath::Vec3f& at) {
  SFigurine& f = mFigurines[k];
  if (f.object) f.object->SetPosition3D(at);
  if (f.trigger) f.trigger->SetPosition3D(at);
  if (f.highlight) f.highlight->SetPosition3D(at);
}

void CLevel_51_MG4::Lift(int k) { MoveTo(k, PositionOf(k) + zormath::Vec3f(0.0f, 0.0f, kLift), kLiftSpeed); }

void CLevel_51_MG4::SetDown(int k) {
  const SFigurine& f = mFigurines[k];
  zormath::Vec3f to = PositionOf(k) - zormath::Vec3f(0.0f, 0.0f, kLift);
  // Up by 5 and down by 5 need not land on the same float: a figurine set
  // down on its own place lands exactly there, or it would never count.
  if (std::fabs(to.x - f.home.x) <= kHomeSnap && std::fabs(to.y - f.home.y) <= kHomeSnap &&
      std::fabs(to.z - f.home.z) <= kHomeSnap)
    to = f.home;
  MoveTo(k, to, kLiftSpeed);
}

// Every figurine is stepped even after one is found moving, so all advance in the same frame.
bool CLevel_51_MG4::StepAll(float dt) {
  bool moving = false;
  for (int k = 0; k < kFigurines; ++k)
    if (Step(k, dt)) moving = true;
  return moving;
}

void CLevel_51_MG4::ShowHighlight(int k, int active, const wchar_t* fade, int flag) {
  ShowObject(PieceName(kHighlightName, k + 1), active, fade, flag);
  // Showing may put the highlight back where the scene file has it: it
  // stays with its figurine.
  if (SFigurine& f = mFigurines[k]; f.highlight) f.highlight->SetPosition3D(PositionOf(k));
}

// Each phase starts only after all moves of the one before end: figurines fly to kLift above their
// homes in 1 s, then SetDown lowers each with the snap onto its home, and the next idle frame ends
// the skip and wins; kFinish follows kSetDown.
void CLevel_51_MG4::StepSkip(float dt) {
  if (StepAll(dt)) return;
  switch (mSkipPhase) {
    case kFlyHome:
      for (int k = 0; k < kFigurines; ++k)
        if (InPlay(k)) MoveTo(k, mFigurines[k].home + zormath::Vec3f(0.0f, 0.0f, kLift), kExchangeSpeed);
      mSkipPhase = kSetDown;
      break;
    case kSetDown:
      for (int k = 0; k < kFigurines; ++k)
        if (InPlay(k)) SetDown(k);
      mSkipPhase = kFinish;
      break;
    default:
      mSkipRunning = 0;
      Win();
      break;
  }
}

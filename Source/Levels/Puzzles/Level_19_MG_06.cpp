/*
 * Runs the coin table: each coin owns a slot index, and its slot lies on a circle turned by
 * mAngle. The turn buttons animate mAngle by a twelfth of a turn, and the change button swaps the
 * slots of the coins at the two front points. Coins follow their slots through a spring stepped in
 * fixed 0.01 s steps. The puzzle is won when each coin rests at its home, its own index's slot at
 * angle 0. After the win, coins start spinning one at a time until all spin and mFinished is set.
 */
#include "Levels/Puzzles/Level_19_MG_06.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Engine/rovovoz/GUIButton.h"
#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/zormath/Pi.h"
#include "Levels/ObjectEntry.h"
#include "Objects/SimpleFrameAnim.h"

namespace {

constexpr const wchar_t* kGuiFile = L"Data\\Level\\Back_19_MG_06_GUI.xml";
constexpr const wchar_t* kDrawEntry = L"moneta_01";
constexpr const wchar_t* kBothCoins = L"a_test_del_push_Both_Coins";
constexpr const wchar_t* kPress = L"Najimaem_na_knopku";
using zormath::kPi;
// A twelfth of a full turn: 30 degrees.
constexpr float kTwelfth = kPi / 6.0f;
constexpr float kRadius = 192.0f;
constexpr float kCentreZ = 53.0f;
constexpr float kStep = 0.01f;
constexpr float kNear = 1.0f;
// The two coins that are placed late, and the pairs scrambled at set-up.
constexpr int kLateA = 5, kLateB = 9;
// Pairs whose slots are swapped on every start.
constexpr int kScramble[][2] = {{0, 4}, {2, 10}, {3, 11}, {6, 8}};

// Distance in the x-z plane, with y ignored.
bool Near(const zormath::Vec3f& a, const zormath::Vec3f& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz) < kNear;
}

}  // namespace

// At angle 0, slot 6 lands on the left point and slot 4 on the right, as traced in SlotPosition.
const zormath::Vec3f CLevel_19_MG_06::kLeftPoint{-96.0f, 0.0f, -113.27f};
const zormath::Vec3f CLevel_19_MG_06::kRightPoint{96.0f, 0.0f, -113.27f};

CLevel_19_MG_06::CLevel_19_MG_06(const SPuzzleRules& rules)
    : CPuzzleLevel(rules),
      mButtons({L"BRotateLeft", L"BRotateRight", L"BChange"}) {}

CLevel_19_MG_06::~CLevel_19_MG_06() = default;

// For k = 0 and angle 0, a = π/2 − π/6 = π/3, giving (96, 0, 53 + 192·0.866 ≈ 219.3). For k = 6, a
// = −2π/3, giving (−96, 0, −113.27), which is kLeftPoint. Raising the angle lowers a for every
// slot.
zormath::Vec3f CLevel_19_MG_06::SlotPosition(int k, float angle) {
  const float a = kPi / 2.0f - angle - static_cast<float>(k + 1) * kTwelfth;
  return {kRadius * std::cos(a), 0.0f, kCentreZ + kRadius * std::sin(a)};
}

// Buttons and spin animations are loaded once per load, before the base level's load.
int32_t CLevel_19_MG_06::LoadBack(CBaseEpisod* episod, CBaseBack* owner) {
  mButtons.Load(kGuiFile, GetCore());
  for (int i = 0; i < kCoins; ++i) {
    SCoin& coin = mCoins[i];
    coin.spin = std::make_unique<CSimpleFrameAnim>(GetCore());
    coin.spin->LoadAnimationXml(PieceName(L"Data\\Animation\\a_b19mg6_coin_%i.xml", i + 1));
    coin.spin->SetFactorSpeed(3.0f);
  }
  return CBaseLevel::LoadBack(episod, owner);
}

// The order matters: slots must be computed before homes are set and before Exchange, which reads
// mSlots. The saved swap is applied before the fixed scramble.
void CLevel_19_MG_06::OnBackStart() {
  mTurn = mFrom = mAngle = mTo = 0.0f;
  mTableBusy = 0;
  SetObjectParamA(kDrawEntry, 1);
  mFurniture = FindPiece(L"S_Mebel");
  for (int i = 0; i < kCoins; ++i) {
    SCoin& coin = mCoins[i];
    coin.model = FindPiece(PieceName(L"moneta_%.2d", i + 1));
    if (coin.model) {
      coin.model->SetRender2D(0);
      coin.position = coin.model->GetPosition3D();
    }
    coin.glow = 1.0f;
    coin.mode = kAtRest;
    coin.slot = i;
    coin.drive = coin.speed = zormath::Vec3f(0.0f, 0.0f, 0.0f);
  }
  // A late coin stays hidden, with glow 0, unless its shown marker was saved.
  for (int late : {kLateA, kLateB}) {
    int shown = 0;
    GetSavedObjectIntByName(PieceName(L"moneta_%.2d", late + 1), shown);
    if (shown) continue;
    mCoins[late].mode = kHidden;
    mCoins[late].glow = 0.0f;
  }
  mSpinTimer = 0.0f;
  mFinished = mExchanged = 0;
  RunPuzzleAction(kBothCoins);
  ComputeSlots();
  // Home is each coin's own slot at angle 0, so each coin's home is fixed here.
  for (int i = 0; i < kCoins; ++i) mCoins[i].position = mCoins[i].home = mSlots[i];
  int swapped = 0;
  GetSavedObjectIntByName(kDrawEntry, swapped);
  if (swapped) {
    Exchange(kLateA, kLateB);
    mExchanged = 1;
  }
  for (const auto& pair : kScramble) Exchange(pair[0], pair[1]);
  for (SCoin& coin : mCoins)
    if (coin.spin) coin.spin->Stop(0);
}

void CLevel_19_MG_06::OnStart() { RunPuzzleAction(L"a_del_mc_lupa_MG19T1"); }

// Turns the table back to angle 0 with the usual animation and gives every coin its own slot. The
// springs then carry the coins home, and AllHome leads to the win.
void CLevel_19_MG_06::OnSkip() {
  mTableBusy = 1;
  mFrom = mAngle;
  mTo = 0.0f;
  mTurn = 0.001f;
  for (int i = 0; i < kCoins; ++i) mCoins[i].slot = i;
}

// The saved marker makes OnBackStart keep this coin shown on later starts.
void CLevel_19_MG_06::ShowCoin(int i, const wchar_t* marker) {
  if (mCoins[i].mode == kHidden) mCoins[i].mode = kAtRest;
  RunPuzzleAction(kBothCoins);
  SaveObjectIntByName(marker, 1);
}

void CLevel_19_MG_06::OnPuzzleAction(const std::wstring& name) {
  if (name == L"a_show_b19mg6_coin_6") {
    ShowCoin(kLateA, L"moneta_06");
  } else if (name == L"a_show_b19mg6_coin_10") {
    ShowCoin(kLateB, L"moneta_10");
  } else if (name == L"a_show_b19mg6_coin_change_pos" && !mExchanged) {
    Exchange(kLateA, kLateB);
    mExchanged = 1;
    SaveObjectIntByName(kDrawEntry, 1);
  }
}

void CLevel_19_MG_06::ComputeSlots() {
  for (int k = 0; k < kCoins; ++k) mSlots[k] = SlotPosition(k, mAngle);
}

// Swaps the slots and jumps both coins to their new places, with no travel.
void CLevel_19_MG_06::Exchange(int a, int b) {
  if (a == b || a < 0 || b < 0 || a >= kCoins || b >= kCoins) return;
  std::swap(mCoins[a].slot, mCoins[b].slot);
  for (int i : {a, b})
    if (mCoins[i].slot >= 0) mCoins[i].position = mSlots[mCoins[i].slot];
}

// Ignored while the table turns. UpdateEveryFrame finishes the turn in 0.25 s.
void CLevel_19_MG_06::Turn(float delta) {
  if (mTableBusy) return;
  mFrom = mAngle;
  mTableBusy = 1;
  mTo = mAngle + delta;
  mTurn = 0.001f;
  PlaySound(kPress);
}

// Finds the first coin near each front point and swaps their slots. The opposite z drives push the
// two apart while the springs pull them across. Travelling mode draws them over the rest.
void CLevel_19_MG_06::ExchangeAtFront() {
  if (mTableBusy) return;
  int left = -1, right = -1;
  for (int i = 0; i < kCoins; ++i) {
    if (left < 0 && Near(mCoins[i].position, kLeftPoint)) left = i;
    if (right < 0 && Near(mCoins[i].position, kRightPoint)) right = i;
  }
  if (left < 0 || right < 0 || left == right) return;
  std::swap(mCoins[left].slot, mCoins[right].slot);
  mCoins[left].drive = zormath::Vec3f(0.0f, 0.0f, 5500000.0f);
  mCoins[right].drive = zormath::Vec3f(0.0f, 0.0f, -5500000.0f);
  mCoins[left].mode = mCoins[right].mode = kTravelling;
  PlaySound(kPress);
}

// One fixed step of a coin: its glow, its spin, and the spring that pulls
// it to its slot. The spring reads the coin's own position (where it is
// drawn), so coins settle in frames that are not drawn too.
void CLevel_19_MG_06::StepCoin(SCoin& coin) {
  // The glow changes by 0.01 per step, so a full fade takes 100 steps, one second of steps.
  coin.glow = std::clamp(coin.glow + (coin.mode == kHidden ? -kStep : kStep), 0.0f, 1.0f);
  if (coin.spin) coin.spin->Update(kStep, nullptr);
  if (coin.slot < 0 || coin.slot >= kCoins) return;
  const zormath::Vec3f& slot = mSlots[coin.slot];
  float* drive[] = {&coin.drive.x, &coin.drive.z};
  float* speed[] = {&coin.speed.x, &coin.speed.z};
  float* position[] = {&coin.position.x, &coin.position.z};
  const float d[] = {slot.x - coin.position.x, slot.z - coin.position.z};
  // Per axis: drive gains 6000·d, then speed and position follow, and both decay by 0.79. With d =
  // 10 and no motion, drive = 60000, speed = 3 and position moves 0.03.
  for (int a = 0; a < 2; ++a) {
    *drive[a] = *drive[a] + 600000.0f * kStep * d[a];
    *speed[a] = *speed[a] + 0.5f * *drive[a] * kStep * kStep;
    *position[a] = *position[a] + kStep * *speed[a];
    *drive[a] *= 0.79f;
    *speed[a] *= 0.79f;
  }
  // Travelling ends within kNear of the slot, and the coin is then drawn with the others.
  if (coin.mode == kTravelling && Near(coin.position, slot)) coin.mode = kAtRest;
}

void CLevel_19_MG_06::UpdateButtons(float dt, rovovoz::CMouseCursor* cursor) {
  for (size_t b = 0; b < mButtons.Count(); ++b) {
    rovovoz::CGUIButton* button = mButtons.Get(b);
    if (!button) continue;
    button->Update(dt, cursor);
    if ((button->GetEvent() & 0x01) && cursor) cursor->SetCursor(L"cur_click", 0);
  }
}

// Both x and z must lie within kNear of home for every coin.
bool CLevel_19_MG_06::AllHome() const {
  for (const SCoin& coin : mCoins)
    if (coin.slot < 0 || std::fabs(coin.position.x - coin.home.x) >= kNear ||
        std::fabs(coin.position.z - coin.home.z) >= kNear)
      return false;
  return true;
}

// Every 0.2 s, the first coin whose spin is stopped starts looping. When none is left, mFinished
// is set, which stops the spins and the button reading.
void CLevel_19_MG_06::StartSpins(float dt) {
  mSpinTimer += 5.0f * dt;
  if (mSpinTimer < 1.0f) return;
  mSpinTimer = 0.0f;
  for (SCoin& coin : mCoins) {
    if (!coin.spin || coin.spin->GetPlayMode() != 0) continue;
    coin.mode = kSpinning;
    coin.spin->PlayLoop();
    return;
  }
  mFinished = 1;
}

void CLevel_19_MG_06::UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) {
  // Records whether the buttons were updated this frame, for UpdateEveryFrame.
  mButtonsRead = !IsDone() && !mFinished;
  if (mButtonsRead) UpdateButtons(dt, cursor);
}

void CLevel_19_MG_06::UpdateEveryFrame(float dt, rovovoz::CMouseCursor*) {
  // The buttons are read only in the frame they were updated in: a click
  // seen before the win must not act again in a later frame.
  const bool buttons = std::exchange(mButtonsRead, false);
  // Slots are recomputed before the coins step, so during a turn the springs chase the moving
  // slots.
  ComputeSlots();
  // The turn runs from 0.001 to 1 at 4 per second, interpolating the angle linearly, then lands
  // exactly on mTo.
  if (mTurn > 0.0f) {
    mTurn += 4.0f * dt;
    if (mTurn >= 1.0f) {
      mTableBusy = 0;
      mAngle = mTo;
      mTurn = 0.0f;
    } else {
      mAngle = (1.0f - mTurn) * mFrom + mTurn * mTo;
    }
  }
  // Fixed steps: a 0.035 s frame runs 3 steps and carries 0.005 s over to the next frame.
  mStepStore += dt;
  while (mStepStore >= kStep) {
    mStepStore -= kStep;
    for (SCoin& coin : mCoins) StepCoin(coin);
  }
  // Clicks are ignored while the table turns.
  if (buttons && !mTableBusy) {
    const auto clicked = [&](size_t b) { return mButtons.Get(b) && (mButtons.Get(b)->GetEvent() & 0x10); };
    if (clicked(kRotateLeft)) Turn(-kTwelfth);
    if (clicked(kRotateRight)) Turn(kTwelfth);
    if (clicked(kChange)) ExchangeAtFront();
  }
  if (!IsDone() && AllHome()) Win();
  if (IsDone() && !mFinished) StartSpins(dt);
}

bool CLevel_19_MG_06::DrawsEntry(const SObjectEntry& entry) const { return entry.mModelName == kDrawEntry; }

void CLevel_19_MG_06::DrawCoin(SCoin& coin) {
  // A spinning coin is drawn through its animation object, placed at the coin's position.
  rovovoz::CBaseGeometryObject* drawn = coin.mode == kSpinning ? coin.spin.get() : coin.model;
  if (!drawn) return;
  drawn->SetAlpha(coin.glow);
  drawn->SetPosition3D(coin.position);
  drawn->Render();
}

// Travelling coins are drawn over the rest. The furniture and buttons are drawn over all coins.
void CLevel_19_MG_06::DrawPuzzle(SObjectEntry&) {
  for (SCoin& coin : mCoins)
    if (coin.mode != kTravelling) DrawCoin(coin);
  for (SCoin& coin : mCoins)
    if (coin.mode == kTravelling) DrawCoin(coin);
  if (mFurniture) mFurniture->Render();
  for (size_t b = 0; b < mButtons.Count(); ++b)
    if (rovovoz::CGUIButton* button = mButtons.Get(b)) button->Render();
}

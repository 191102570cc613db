/*
 * Plays an eight-key piano: UpdatePuzzle feeds each key the cursor, and a click on an idle key
 * starts its down-and-up motion, plays its note and appends its id to mPlayed, which keeps at most
 * five ids. UpdateEveryFrame compares mPlayed with kTune. On a match, it starts the replay and the
 * light fade and calls Win. The replay then pops mPlayed oldest first and presses each key
 * silently, every 0.5 s. OnSkip loads the tune into mPlayed and takes the same path.
 */
#include "Levels/Puzzles/Level_13_MG_11.h"

#include <algorithm>

#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Levels/ObjectEntry.h"

namespace {

constexpr const wchar_t* kBackName = L"S_Back";
constexpr int kFirstNumber = 3;     // key 0's objects carry the number 3
constexpr float kPressRate = 5.0f;  // a key goes down in 0.2 s
constexpr float kReplayRate = 2.0f;  // one replayed key every 0.5 s

}  // namespace

// Key ids in playing order. Key 2, for example, uses the objects numbered 5.
const int CLevel_13_MG_11::kTune[kTuneLength] = {2, 3, 0, 4, 1};
// Keys 7 to 4 are drawn first, then keys 0 to 3.
const int CLevel_13_MG_11::kDrawOrder[kKeys] = {7, 6, 5, 4, 0, 1, 2, 3};

CLevel_13_MG_11::CLevel_13_MG_11(const SPuzzleRules& rules) : CPuzzleLevel(rules) {
  for (int id = 0; id < kKeys; ++id) mKeys[id].id = id;
}

void CLevel_13_MG_11::OnBackStart() {
  SetObjectParamA(kBackName, 1);
  mBack = FindPiece(kBackName);
  for (SKey& key : mKeys) {
    const int n = key.id + kFirstNumber;
    key.up = FindModel(PieceName(L"A_Klavisha%i_01", n));
    key.down = FindModel(PieceName(L"A_Klavisha%i_02", n));
    key.lightUp = FindModel(PieceName(L"S_ZasvetKlavisha%i_01", n));
    key.lightDown = FindModel(PieceName(L"S_ZasvetKlavisha%i_02", n));
    key.trigger = FindTrigger(PieceName(L"T_Klavisha%i_01", n));
    key.press = 0.0f;
    key.pressing = 0;
  }
  mReplay = 0.0f;
  mPlayed.clear();
  mFade = 0.0f;
}

void CLevel_13_MG_11::OnSkip() {
  if (IsDone()) return;
  mPlayed.assign(std::begin(kTune), std::end(kTune));
  StartReplay();
  Win();
}

// A key still moving ignores presses, so that click neither sounds nor is recorded. A silent press
// is not recorded either, which keeps the replay from refilling mPlayed.
void CLevel_13_MG_11::Press(SKey& key, bool withSound) {
  if (key.press > 0.0f) return;
  key.press = 0.001f;
  key.pressing = 1;
  if (!withSound) return;
  PlaySound(PieceName(L"Piano_%.2d", key.id + kFirstNumber));
  mPlayed.push_back(key.id);
  // Drops the oldest id, so the deque always holds the latest five presses.
  if (mPlayed.size() > kTuneLength) mPlayed.pop_front();
}

void CLevel_13_MG_11::UpdateKey(SKey& key, float dt, rovovoz::CMouseCursor* cursor) {
  if (IsUnderCursor(key.trigger, cursor)) {
    cursor->SetCursor(L"cur_click", 0);
    if (!IsDone() && IsButton(0, 4)) Press(key, true);
  }
  // The press value rises from 0.001 to 1 at 5 per second, then falls back to 0 at the same rate:
  // 0.4 s in all.
  if (key.press > 0.0f) {
    if (key.pressing) {
      key.press += kPressRate * dt;
      if (key.press >= 1.0f) {
        key.press = 1.0f;
        key.pressing = 0;
      }
    } else {
      key.press = std::max(key.press - kPressRate * dt, 0.0f);
    }
  }
  key.shimmer.Update(dt);
}

// True only when the last five presses match kTune in exact order.
bool CLevel_13_MG_11::IsTunePlayed() const {
  return mPlayed.size() == kTuneLength && std::equal(mPlayed.begin(), mPlayed.end(), std::begin(kTune));
}

// Starts the fade with the replay. A second call while the replay runs changes nothing.
void CLevel_13_MG_11::StartReplay() {
  if (mReplay > 0.0f) return;
  mReplay = 0.001f;
  mFade = 0.001f;
}

// Every 0.5 s, the oldest recorded key is pressed without sound. Five keys take about 2.5 s. The
// replay stops once mPlayed is empty.
void CLevel_13_MG_11::StepReplay(float dt) {
  if (mReplay <= 0.0f) return;
  mReplay += kReplayRate * dt;
  if (mReplay < 1.0f) return;
  if (!mPlayed.empty()) {
    const int id = mPlayed.front();
    mPlayed.pop_front();
    if (id >= 0 && id < kKeys) Press(mKeys[id], false);
  }
  mReplay = mPlayed.empty() ? 0.0f : 0.001f;
}

void CLevel_13_MG_11::UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) {
  for (SKey& key : mKeys) UpdateKey(key, dt, cursor);
}

void CLevel_13_MG_11::UpdateEveryFrame(float dt, rovovoz::CMouseCursor*) {
  if (!IsDone() && IsTunePlayed()) {
    StartReplay();
    Win();
  }
  StepReplay(dt);
  // The light fades in over one second of dt.
  if (mFade > 0.0f) mFade = std::min(mFade + dt, 1.0f);
}

bool CLevel_13_MG_11::DrawsEntry(const SObjectEntry& entry) const {
  return IsRunning() && entry.mModelName == kBackName;
}

void CLevel_13_MG_11::DrawKey(SKey& key, float fade) {
  // A key missing any of its four models is not drawn.
  if (!key.up || !key.down || !key.lightUp || !key.lightDown) return;
  key.down->SetAlpha(key.press);
  key.up->SetAlpha(1.0f - key.press);
  key.down->Render();
  key.up->Render();
  const float shimmer = key.shimmer.GetValue();
  // Both lights are scaled by mFade, which stays 0 until the replay starts, so no light shows
  // before that.
  key.lightUp->RenderAsOverlay(key.press * fade * shimmer);
  key.lightDown->RenderAsOverlay((1.0f - key.press) * fade * shimmer);
}

void CLevel_13_MG_11::DrawPuzzle(SObjectEntry&) {
  if (mBack) mBack->Render();
  for (int id : kDrawOrder) DrawKey(mKeys[id], mFade);
}

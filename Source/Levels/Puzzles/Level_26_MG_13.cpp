/*
 * Runs a painting puzzle. mCells is a 5 × 5 grid with one row per part, where 0 marks the colour
 * the part was last painted and 1 marks the rest. Each frame UpdatePuzzle first answers a pending
 * reset request, then handles taking, dipping and putting back the brush, and moves the selected
 * brush with the pointer while the system cursor is hidden. ClickLeft paints each part that a
 * coloured brush lies over and wins when every part holds its own colour.
 */
#include "Levels/Puzzles/Level_26_MG_13.h"

#include <algorithm>

#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/rovovoz/TriangleObject3D.h"
#include "Levels/ObjectEntry.h"

namespace {

// Index 0 is the clean brush; brush k from 1 to 5 paints colour k - 1 of kColourWords.
constexpr const wchar_t* kBrushModels[CLevel_26_MG_13::kBrushes] = {
    L"SF_B26Kist", L"S_RedKist", L"S_VioletKist", L"S_YellowKist", L"S_GreenKist", L"S_OrangeKist"};
constexpr const wchar_t* kBrushTriggers[CLevel_26_MG_13::kBrushes] = {
    L"TSF_B26Kist", L"TPK_B26Kist_05", L"TPK_B26Kist_01", L"TPK_B26Kist_03", L"TPK_B26Kist_02", L"TPK_B26Kist_04"};
// Part e is solved in colour e, so the parts and the colours must stay in matching order.
constexpr const wchar_t* kPartTriggers[CLevel_26_MG_13::kParts] = {
    L"TPK_B26RedKist", L"TPK_B26VioletKist", L"TPK_B26YellowKist", L"TPK_B26GreenKist", L"TPK_B26OrangeKist"};
constexpr const wchar_t* kPartWords[CLevel_26_MG_13::kParts] = {L"Aplle", L"Frower", L"Clock", L"Shtora", L"Boat"};
constexpr const wchar_t* kColourWords[CLevel_26_MG_13::kParts] = {L"Red", L"Violet", L"Yellow", L"Green",
                                                                   L"Orange"};
// DrawsEntry claims only this entry, and DrawPuzzle draws the selected brush there.
constexpr const wchar_t* kDrawEntry = L"S_RedKist";
constexpr const wchar_t* kPutBack = L"Brosaem_kist";

}  // namespace

CLevel_26_MG_13::CLevel_26_MG_13(const SPuzzleRules& rules) : CPuzzleLevel(rules) {
  std::fill(std::begin(mCells), std::end(mCells), uint8_t{1});
  // For example, i = 7 is part 7 / 5 = 1 in colour 7 % 5 = 2, the same row-by-row index that
  // HasColour reads.
  for (int i = 0; i < kCells; ++i) mActions[i] = PaintAction(i / kParts, i % kParts);
}

std::wstring CLevel_26_MG_13::PaintAction(int part, int colour) {
  // Out-of-range indices take the nearest end: part 9 builds the name of part 4.
  return std::wstring(L"a_b26_mg_13_") + kPartWords[std::clamp(part, 0, kParts - 1)] + L"_" +
         kColourWords[std::clamp(colour, 0, kParts - 1)];
}

bool CLevel_26_MG_13::IsSolved() const {
  for (int e = 0; e < kParts; ++e)
    if (!HasColour(e, e)) return false;
  return true;
}

void CLevel_26_MG_13::OnBackStart() {
  for (int k = 1; k < kBrushes; ++k) SetObjectParamA(kBrushModels[k], 1);
  for (int k = 0; k < kBrushes; ++k) {
    mBrushModels[k] = FindPiece(kBrushModels[k]);
    if (k > 0 && mBrushModels[k]) mBrushModels[k]->SetVisible(0);
    mBrushTriggers[k] = FindTrigger(kBrushTriggers[k]);
  }
  for (int e = 0; e < kParts; ++e) mPartTriggers[e] = FindTrigger(kPartTriggers[e]);
  ClearSelection();
  mHolding = 0;
  // The request makes the first update reset the picture and send every brush home, if the puzzle
  // is running.
  mResetRequest = 1;
  mPlaying = 1;
  // BrushesHome parks the hidden coloured brushes at this point.
  mHome = mBrushModels[0] ? mBrushModels[0]->GetPosition3D() : zormath::Vec3f();
}

void CLevel_26_MG_13::BrushesHome() {
  if (mBrushModels[0]) {
    if (mBrushTriggers[0]) mBrushModels[0]->SetPosition3D(mBrushTriggers[0]->GetPosition3D());
    mBrushModels[0]->SetVisible(1);
  }
  for (int k = 1; k < kBrushes; ++k) {
    if (!mBrushModels[k]) continue;
    mBrushModels[k]->SetVisible(0);
    mBrushModels[k]->SetPosition3D(mHome);
  }
}

void CLevel_26_MG_13::HideAllBrushes() {
  for (rovovoz::CBaseGeometryObject* model : mBrushModels)
    if (model) model->SetVisible(0);
}

void CLevel_26_MG_13::ResetPicture() {
  std::fill(std::begin(mCells), std::end(mCells), uint8_t{1});
  BrushesHome();
  ClearSelection();
  mPlaying = 1;
}

void CLevel_26_MG_13::ShowCursor() {
  // The cursor is shown again only if this puzzle hid it.
  if (mCursor && mCursorHidden) mCursor->SetVisible(1);
  mCursorHidden = false;
}

void CLevel_26_MG_13::LetGo() {
  if (mHolding || SelectedBrush() >= 0) {
    BrushesHome();
    ClearSelection();
    mHolding = 0;
  }
  ShowCursor();
}

void CLevel_26_MG_13::PutBrushBack() {
  BrushesHome();
  ClearSelection();
  mHolding = 0;
  PlaySound(kPutBack);
}

void CLevel_26_MG_13::OnSkip() {
  mHolding = 0;
  mResetRequest = 0;
  ResetPicture();
  // ResetPicture set mPlaying to 1; clearing it here keeps a skipped picture from being won.
  mPlaying = 0;
  // Skipped is over: no clicks until the script starts the puzzle again.
  StopRunning();
  LetGo();
}

void CLevel_26_MG_13::OnPuzzleAction(const std::wstring& name) {
  if (name == L"a_disable_mg_26") {
    StopRunning();
    LetGo();
  } else if (name == L"a_reset_mini_game") {
    mResetRequest = 1;
  }
}

int32_t CLevel_26_MG_13::UnLoad(uint32_t flags) {
  LetGo();
  return CPuzzleLevel::UnLoad(flags);
}

void CLevel_26_MG_13::AnswerResetRequest() {
  // Only an enabled puzzle clears its picture, a disabled one drops the
  // request.
  if (!mResetRequest) return;
  mHolding = 0;
  mResetRequest = 0;
  if (!IsRunning()) return;
  ResetPicture();
  // A new picture can be won again.
  ResetWin();
}

// A frame that took no input still answers the request.
void CLevel_26_MG_13::UpdateEveryFrame(float, rovovoz::CMouseCursor*) { AnswerResetRequest(); }

void CLevel_26_MG_13::PaintPicture(int part) {
  if (part < 0 || part >= kParts || !mPartTriggers[part]) return;
  for (int k = 1; k < kBrushes; ++k) {
    // Every coloured brush is tested, visible or not, by whether its model's position lies inside
    // the part's trigger.
    if (!mBrushModels[k] || !mPartTriggers[part]->PickOrthoPointY(mBrushModels[k]->GetPosition3D())) continue;
    const int colour = k - 1;
    RunPuzzleAction(mActions[part * kParts + colour]);
    // A part holds one colour at a time. For example, brush 3 over part 1 runs action 1 * 5 + 2 =
    // 7 and leaves only cell 7 at 0 in that row.
    std::fill(mCells + part * kParts, mCells + part * kParts + kParts, uint8_t{1});
    mCells[part * kParts + colour] = 0;
    PlaySound(L"Krasim_kartinu");
  }
}

void CLevel_26_MG_13::ClickLeft(rovovoz::CMouseCursor* cursor, bool overRest) {
  if (!mHolding) {
    if (overRest) {
      mHolding = 1;
      Select(0);
      PlaySound(L"Berem_kist");
    }
  } else if (overRest) {
    // The brush goes back to its rest, with its sound once.
    PutBrushBack();
  } else {
    for (int k = 1; k < kBrushes; ++k) {
      // Clicking a pot swaps the held brush for that colour: every model is hidden and only the
      // new one is shown.
      if (!mBrushTriggers[k] || !IsUnderCursor(mBrushTriggers[k], cursor)) continue;
      ClearSelection();
      HideAllBrushes();
      Select(k);
      if (mBrushModels[k]) mBrushModels[k]->SetVisible(1);
      PlaySound(L"Namazyvaem_kist_v_krasku");
      break;
    }
  }
  // Painting runs after every left click, whichever branch ran.
  for (int e = 0; e < kParts; ++e) PaintPicture(e);
  // mPlaying lets Win run only once; StopRunning and LetGo then end input and send the brushes
  // home.
  if (IsSolved() && mPlaying) {
    Win();
    mPlaying = 0;
    StopRunning();
    LetGo();
  }
}

void CLevel_26_MG_13::UpdatePuzzle(float, rovovoz::CMouseCursor* cursor) {
  // The request is answered before the frame's input.
  AnswerResetRequest();
  if (!cursor) {
    LetGo();
    return;
  }
  mCursor = cursor;
  // The right button puts the brush back whether or not one is held.
  if (IsButton(1, 4)) PutBrushBack();
  const bool overRest = IsUnderCursor(mBrushTriggers[0], cursor);
  // The grab cursor shows only when no brush is held and the pointer is over the rest.
  if (!mHolding && overRest) cursor->SetCursor(L"cur_vzat", 0);
  if (IsButton(0, 4)) ClickLeft(cursor, overRest);
  if (!IsRunning()) return;  // ended by this click
  const int selected = SelectedBrush();
  if (selected < 0) {
    ShowCursor();
  } else if (mBrushModels[selected]) {
    mBrushModels[selected]->SetPosition3D(cursor->GetPosition3D(1));
    cursor->SetVisible(0);
    mCursorHidden = true;
  }
}

bool CLevel_26_MG_13::DrawsEntry(const SObjectEntry& entry) const { return entry.mModelName == kDrawEntry; }

void CLevel_26_MG_13::DrawPuzzle(SObjectEntry&) {
  const int selected = SelectedBrush();
  if (selected >= 0 && mBrushModels[selected]) mBrushModels[selected]->Render();
}

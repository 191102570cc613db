/*
 * Runs a spot-the-difference game over two pictures. LoadBack makes four frame animations (a tick
 * for each picture and two crosses) and finds each difference's trigger on both sides, the
 * progress mark positions, the two picture fields and the arrow. OnBackStart restores the found
 * marks, the found count and the running flag from the saved record. Each frame UpdatePuzzle moves
 * the arrow, turns a click into ticks or crosses and advances the animations; SettleTicks then
 * marks a hit once its tick has played, and Blink takes found marks to their settled state.
 */
#include "Levels/Puzzles/Level_25_MG_12.h"

#include <array>
#include <cmath>
#include <cwchar>

#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/rovovoz/TriangleObject3D.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zormath/Pi.h"
#include "Interface/GamePanel.h"
#include "Levels/ObjectEntry.h"

namespace {

constexpr const wchar_t* kFramesFile = L"Gal_krest.ZORM";
constexpr const wchar_t* kArrow = L"S_Strelochka";
constexpr const wchar_t* kRunningKey = L"S_Back_25_MG12";
// The found count is read and written under this one key, so that it goes
// on from where it was when the player comes back.
constexpr const wchar_t* kFoundKey = L"S_KartinaL";
// A found mark's alpha follows sin(t / 0.8 * pi): it peaks at t = 0.4 s and would be back at zero
// at 0.8 s, and Blink settles it on the way down.
constexpr float kBlinkTime = 0.8f;
using zormath::kPi;

}  // namespace

// ---- SFrameAnim ----------------------------------------------------------

SFrameAnim::SFrameAnim() {
  // Every slot is registered with the holder here, before Load puts a model into it.
  for (rovovoz::CStaticObject3D*& slot : frames) holder.Add(slot);
}

SFrameAnim::~SFrameAnim() { holder.ReleaseAll(); }

bool SFrameAnim::Load(rovovoz::CGameCore* core, int frameCount, const std::wstring& frameName,
                      const std::wstring& file) {
  // Clamped to 0..kMaxFrames: a request for 40 frames loads 32, and a negative one loads none.
  count = frameCount < 0 ? 0 : (frameCount > kMaxFrames ? kMaxFrames : frameCount);
  name = frameName;
  for (int i = 1; i <= count; ++i) {
    wchar_t number[16];
    // The suffix is two-digit and one-based: i = 1 gives "_01" and i = 12 gives "_12".
    std::swprintf(number, std::size(number), L"_%.2d", i);
    const std::wstring mesh = name + number;  // a name of any length, whole
    auto* model = new rovovoz::CStaticObject3D(core);
    // A missing frame ends the load: the frames loaded so far stay in their slots, count keeps its
    // clamped value and LoadAll is not reached.
    if (!model->LoadModel(file, mesh, 8, 0)) {
      delete model;
      zuzorev::LogInfo(L"FramesAnim fail load model %s", mesh.c_str());
      return false;
    }
    model->AddPositionY3D(250.0f);
    // A model left in this slot by an earlier Load is deleted before it is replaced.
    delete frames[i - 1];
    frames[i - 1] = model;
  }
  holder.LoadAll(3);
  return true;
}

// Each play restarts at frame 0 at the given point. With a cursor object, the game panel takes
// cursorName until Update drops it.
void SFrameAnim::Play(const zormath::Vec3f& at) {
  playing = 1;
  frame = 0;
  position = at;
  timeInFrame = 0.0f;
  if (cursorObject && gGamePanel) gGamePanel->TakeToCursor(cursorName, nullptr);
}

void SFrameAnim::Update(float dt) {
  if (!playing) return;
  // The frame index climbs from 0 to count - 1, and the animation stops on the update after that
  // last frame has been shown. At most one frame is advanced per update and leftover time is
  // dropped, so at dt = 1/60 s a 32-frame run lasts about 31 updates. A count of 0 stops on the
  // first update.
  if (frame >= count - 1) {
    playing = 0;
    if (cursorObject && gGamePanel) gGamePanel->DropCursorObject(0);
    return;
  }
  timeInFrame += dt;
  if (timeInFrame > frameTime) {
    timeInFrame = 0.0f;
    ++frame;
  }
}

rovovoz::CStaticObject3D* SFrameAnim::Frame(int index) const {
  return index >= 0 && index < kMaxFrames ? frames[index] : nullptr;
}

void SFrameAnim::Draw() {
  rovovoz::CStaticObject3D* model = playing ? Frame(frame) : nullptr;
  if (!model) return;
  // The position is set on every draw because DrawMark moves the last tick frame to the flying
  // point.
  model->SetPosition3D(position);
  model->Render();
}

// ---- the puzzle ----------------------------------------------------------

CLevel_25_MG_12::CLevel_25_MG_12(const SPuzzleRules& rules) : CPuzzleLevel(rules) {}

CLevel_25_MG_12::~CLevel_25_MG_12() = default;

const std::wstring& CLevel_25_MG_12::SelName(int side, int k) {
  // Made once: the drawing asks for them for every entry of every frame.
  static const auto names = [] {
    std::array<std::array<std::wstring, kDifferences>, 2> table;
    // Entry n is built by passing n + 1 to PieceName, so index 0 uses the number 1.
    for (int n = 0; n < kDifferences; ++n) {
      table[kLeft][n] = PieceName(L"S_Sel_L_%.2d", n + 1);
      table[kRight][n] = PieceName(L"S_Sel_R_%.2d", n + 1);
    }
    return table;
  }();
  return names[side][k];
}

std::wstring CLevel_25_MG_12::ProgressName(int side, int k) {
  return PieceName(side == kLeft ? L"S_ProgL_%.2d" : L"S_ProgR_%.2d", k + 1);
}

int32_t CLevel_25_MG_12::LoadBack(CBaseEpisod* episod, CBaseBack* owner) {
  static const struct {
    const wchar_t* frames;
    const wchar_t* cursorObject;
  } kAnimRows[kAnims] = {{L"galka", L"GALKA"}, {L"galka", L"GALKA"}, {L"krestik", L"KREST"}, {L"krestik", L"KREST"}};
  for (int a = 0; a < kAnims; ++a) {
    mAnims[a] = std::make_unique<SFrameAnim>();
    mAnims[a]->cursorObject = 1;
    mAnims[a]->cursorName = kAnimRows[a].cursorObject;
    // Load's result is not checked, so a partly loaded animation still exists and HasAllAnims
    // counts it.
    mAnims[a]->Load(GetCore(), SFrameAnim::kMaxFrames, kAnimRows[a].frames, kFramesFile);
  }
  // Blink flies the last tick frame to a progress mark and DrawMark renders it there; the pointer
  // is null if that frame did not load.
  mLastTick[kLeft] = mAnims[kTickLeft]->Frame(SFrameAnim::kMaxFrames - 1);
  mLastTick[kRight] = mAnims[kTickRight]->Frame(SFrameAnim::kMaxFrames - 1);
  for (int k = 0; k < kDifferences; ++k) {
    for (int side : {kLeft, kRight}) {
      SDiffMark& mark = mMarks[side][k];
      // Difference k uses trigger number k + 1 on each side. A missing trigger leaves the mark at
      // the origin, and HitTest skips it.
      mark.trigger = FindTrigger(PieceName(side == kLeft ? L"T_L%.2d" : L"T_R%.2d", k + 1));
      mark.position = mark.trigger ? mark.trigger->GetPosition3D() : zormath::Vec3f(0.0f, 0.0f, 0.0f);
      mark.state = 0;
      mark.timer = 0.0f;
      rovovoz::CBaseGeometryObject* progress = FindPiece(ProgressName(side, k));
      mProgress[side][k] = progress ? progress->GetPosition3D() : zormath::Vec3f(0.0f, 0.0f, 0.0f);
    }
  }
  mFields[kLeft] = FindTrigger(L"T_poleL");
  mFields[kRight] = FindTrigger(L"T_poleR");
  mArrow = FindPiece(kArrow);
  return CBaseLevel::LoadBack(episod, owner);
}

void CLevel_25_MG_12::OnBackStart() {
  mSelection[kLeft] = mSelection[kRight] = -1;
  for (int k = 0; k < kDifferences; ++k) {
    int state = 0;
    // The state is read only under the left name, because Blink saves the settled 2 there.
    // SettleTicks saves 1 under both names, so a mark read as 1 was left blinking and blinks
    // again.
    GetSavedObjectIntByName(SelName(kLeft, k), state);
    for (int side : {kLeft, kRight}) {
      SDiffMark& mark = mMarks[side][k];
      mark.state = state;
      // A mark left blinking blinks again from its start.
      mark.timer = 0.0f;
      mark.blink = 0.0f;
      SetObjectParamA(SelName(side, k), 1);
      if (state) SetObjectActive(SelName(side, k), 1);
    }
  }
  SetObjectParamA(kArrow, 1);
  int running = 0;
  GetSavedObjectIntByName(kRunningKey, running);
  // OnStart saves 1 and the win action saves 0, so a finished puzzle stays stopped when the player
  // comes back.
  if (running)
    StartRunning();
  else
    StopRunning();
  mFoundCount = 0;
  GetSavedObjectIntByName(kFoundKey, mFoundCount);
  // The progress marks of finds already counted are hidden, at most kDifferences of them: a saved
  // count of 3 hides marks 0..2 on each side.
  for (int k = 0; k < mFoundCount && k < kDifferences; ++k)
    for (int side : {kLeft, kRight}) SetObjectActive(ProgressName(side, k), 0);
  mTime = 0.0f;
  mOverField = 0;
}

// The saved flag lets OnBackStart restart the puzzle after the player leaves it half done.
void CLevel_25_MG_12::OnStart() { SaveObjectIntByName(kRunningKey, 1); }

void CLevel_25_MG_12::ShowEntry(const std::wstring& name, int active, const wchar_t* fade) {
  SetObjectActive(name, active);
  if (fade) ApplyAlphaCommand(GetObjectIndex(name), fade);
}

void CLevel_25_MG_12::OnPuzzleAction(const std::wstring& name) {
  if (name == L"a_MG12_win") {
    StopRunning();
    ShowEntry(kArrow, 0, nullptr);
    SaveObjectIntByName(kRunningKey, 0);
  } else if (name == L"a_game_endMG12") {
    for (int k = 0; k < kDifferences; ++k)
      for (int side : {kLeft, kRight}) {
        // State 1 hands each mark to Blink, which blinks it and settles it as if it had been
        // clicked.
        mMarks[side][k].state = 1;
        ShowEntry(SelName(side, k), 1, nullptr);
        ShowEntry(ProgressName(side, k), 0, nullptr);
      }
  }
}

// Answers the cursor object names that the animations give the game panel. The tick name draws
// both ticks; the cross name draws only the cross on the clicked picture, because DrawPuzzle draws
// the other cross with the arrow.
bool CLevel_25_MG_12::QueryMark(const std::wstring& name, const zormath::Vec3f& point) {
  if (name == L"GALKA") {
    if (mAnims[kTickLeft]) mAnims[kTickLeft]->Draw();
    if (mAnims[kTickRight]) mAnims[kTickRight]->Draw();
    return true;
  }
  if (name == L"KREST") {
    if (mAnims[kCrossHere]) mAnims[kCrossHere]->Draw();
    return true;
  }
  return CPuzzleLevel::QueryMark(name, point);
}

// TakeClick plays all four animations, so it waits until each one has been made.
bool CLevel_25_MG_12::HasAllAnims() const {
  for (const auto& anim : mAnims)
    if (!anim) return false;
  return true;
}

int CLevel_25_MG_12::HitTest(const zormath::Vec3f& point) {
  // The right field is tested first. The first field that holds the point decides the result, and
  // its side is kept for the cross offset.
  for (int side : {kRight, kLeft}) {
    if (!mFields[side] || !mFields[side]->PickOrthoPointY(point)) continue;
    mClickSide = side;
    for (int k = 0; k < kDifferences; ++k) {
      const SDiffMark& mark = mMarks[side][k];
      if (!mark.trigger || !mark.trigger->PickOrthoPointY(point)) continue;
      if (mark.state != 0) return kMiss;
      // For example, a click on the left trigger of difference 2 selects 2 on both sides and
      // returns kHit. A click in a field on no trigger, or on a difference already found, returns
      // kMiss. A click outside both fields returns kOffFields and leaves mClickSide unchanged.
      mSelection[kLeft] = mSelection[kRight] = k;
      return kHit;
    }
    return kMiss;
  }
  return kOffFields;
}

void CLevel_25_MG_12::MoveArrow(const zormath::Vec3f& point) {
  if (!mArrow || !mFields[kLeft] || !mFields[kRight]) return;
  const bool left = mFields[kLeft]->PickOrthoPointY(point) != 0;
  const bool right = mFields[kRight]->PickOrthoPointY(point) != 0;
  mOverField = left || right ? 1 : 0;
  // With the pointer over the left picture at x, the arrow goes to x + 507; over the right picture
  // it goes to x - 507. It keeps its own y, and off both fields it stays where it was.
  const float y = mArrow->GetPosition3D().y;
  if (left)
    mArrow->SetPosition3D(point.x + kPictureGap, y, point.z);
  else if (right)
    mArrow->SetPosition3D(point.x - kPictureGap, y, point.z);
  // The arrow fades in when the pointer enters a field while it is hidden, and fades out only if
  // this code showed it, so each crossing runs one fade.
  if (mOverField && !IsObjectActive(kArrow)) {
    ShowEntry(kArrow, 1, L"alpha+_0.4");
    mArrowShown = 1;
  } else if (!mOverField && mArrowShown) {
    ShowEntry(kArrow, 0, L"alpha-_0.4");
    mArrowShown = 0;
  }
}

void CLevel_25_MG_12::TakeClick(zormath::Vec3f point) {
  if (!HasAllAnims() || !IsButton(0, 1)) return;
  // The hit test runs 10 above the pointer on z, and the crosses sit 12 below that: a pointer at z
  // = 100 is tested at 110 and its crosses are drawn at 98.
  point.z += 10.0f;
  const int hit = HitTest(point);
  if (hit == kMiss) {
    // The second cross goes 507 toward the other picture, using the side HitTest recorded.
    const float across = mClickSide == kLeft ? kPictureGap : -kPictureGap;
    mAnims[kCrossHere]->Play(zormath::Vec3f(point.x, point.y, point.z - 12.0f));
    mAnims[kCrossThere]->Play(zormath::Vec3f(point.x + across, point.y, point.z - 12.0f));
    PlaySound(L"Click_no");
  } else if (hit == kHit) {
    // Ticks play at the triggers' own positions on both sides, not at the click point; an
    // off-field click does nothing.
    mAnims[kTickLeft]->Play(mMarks[kLeft][mSelection[kLeft]].position);
    mAnims[kTickRight]->Play(mMarks[kRight][mSelection[kRight]].position);
    PlaySound(L"Click_yes");
  }
}

void CLevel_25_MG_12::SettleTicks() {
  // Settling waits for the left tick to end. Both ticks start together with the same frame count
  // and frame time. Before any hit both selections are -1, and the loop skips them.
  if (!mAnims[kTickLeft] || mAnims[kTickLeft]->playing) return;
  for (int side : {kLeft, kRight}) {
    const int k = mSelection[side];
    if (k < 0 || k >= kDifferences) continue;
    SDiffMark& mark = mMarks[side][k];
    mark.state = 1;
    mark.timer = 0.0f;
    // The flying tick starts at the difference itself, and the right one starts at full size.
    mFly[side] = mark.position;
    if (side == kRight) mRightFlyScale = zormath::Vec3f(1.0f, 1.0f, 1.0f);
    ShowEntry(SelName(side, k), 1, nullptr);
    // The value 1 is saved under both names; Blink later saves the settled 2 under the left name
    // only.
    SaveObjectIntByName(SelName(side, k), 1);
    mSelection[side] = -1;
    if (side != kLeft) continue;
    bool all = true;
    // Both sides are set together, so checking the left marks is enough: Win runs once no left
    // mark is in state 0.
    for (const SDiffMark& m : mMarks[kLeft]) all = all && m.state != 0;
    if (all) Win();
  }
}

void CLevel_25_MG_12::Blink(float dt) {
  for (int k = 0; k < kDifferences; ++k) {
    for (int side : {kRight, kLeft}) {
      SDiffMark& mark = mMarks[side][k];
      if (mark.state != 1) continue;
      mark.timer += dt;
      const float t = mark.timer;
      // For example, blink is 1 at t = 0.4 and about 0.71 at t = 0.6.
      mark.blink = std::sin(t / kBlinkTime * kPi);
      // The place the tick flies to: the progress mark of this find (none
      // once the count has run past the marks).
      const bool hasTarget = mFoundCount >= 0 && mFoundCount < kDifferences;
      // The weight t applies to the point already moved, so the tick closes in faster as the timer
      // grows: at t = 0.5 it covers half the remaining way in that frame. The target is the
      // progress mark for the count before this find, which is the mark that fades when the find
      // settles.
      if (hasTarget) mFly[side] = mFly[side] * (1.0f - t) + mProgress[side][mFoundCount] * t;
      if (side == kRight) mRightFlyScale = mRightFlyScale * (1.0f - t) + zormath::Vec3f(0.5f, 0.5f, 0.5f) * t;
      // A mark settles once t is past 0.4 s and blink is below 0.3, which first holds near t =
      // 0.72 s.
      if (!(t / kBlinkTime > 0.5f && mark.blink < 0.3f)) continue;
      mark.state = 2;
      // Only the right side records the find, so each difference is counted once.
      if (side != kRight) continue;
      SaveObjectIntByName(SelName(kLeft, k), 2);
      ++mFoundCount;
      SaveObjectIntByName(kFoundKey, mFoundCount);
      // For example, the first find raises the count to 1 and fades progress mark 0 on both sides;
      // a count past kDifferences fades nothing.
      if (mFoundCount >= 1 && mFoundCount <= kDifferences) {
        ShowEntry(ProgressName(kRight, mFoundCount - 1), 0, L"alpha-_0.4");
        ShowEntry(ProgressName(kLeft, mFoundCount - 1), 0, L"alpha-_0.4");
      }
    }
  }
}

void CLevel_25_MG_12::UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) {
  mTime += dt;
  if (cursor) {
    const zormath::Vec3f point = cursor->GetPosition3D(1);
    MoveArrow(point);
    if (!IsDone()) TakeClick(point);
  }
  for (auto& anim : mAnims)
    if (anim) anim->Update(dt);
  // SettleTicks runs after the animation update, so a tick that ends this frame also settles this
  // frame.
  SettleTicks();
  Blink(dt);
}

bool CLevel_25_MG_12::DrawsEntry(const SObjectEntry& entry) const {
  if (entry.mModelName == kArrow) return true;
  for (int k = 0; k < kDifferences; ++k)
    if (entry.mModelName == SelName(kLeft, k) || entry.mModelName == SelName(kRight, k)) return true;
  return false;
}

void CLevel_25_MG_12::DrawMark(SObjectEntry& entry, int side, int k) {
  auto* object = entry.mObject;
  if (!object) return;
  const SDiffMark& mark = mMarks[side][k];
  if (mark.state == 1) {
    object->SetAlpha(mark.blink);
    if (rovovoz::CStaticObject3D* tick = mLastTick[side]) {
      tick->SetPosition3D(mFly[side]);
      if (side == kRight) tick->SetScale(mRightFlyScale);
      tick->Render();
      // The same model is the final frame of the right tick animation, so its scale goes back to 1
      // after this draw.
      if (side == kRight) tick->SetScale(1.0f, 1.0f, 1.0f);
    }
  } else if (mark.state == 2) {
    // Settled marks stay at 0.4 alpha; an unfound mark keeps whatever alpha it had.
    object->SetAlpha(0.4f);
  }
  object->SetRender2D(0);
  if (auto* model = dynamic_cast<rovovoz::CStaticObject3D*>(object)) model->RenderAsOverlay(0.3f);
  object->Render();
}

void CLevel_25_MG_12::DrawPuzzle(SObjectEntry& entry) {
  // The far cross is drawn together with the arrow because both sit on the other picture; the
  // scene's own entry is drawn after them.
  if (entry.mModelName == kArrow) {
    if (mArrow) {
      if (mAnims[kCrossThere]) mAnims[kCrossThere]->Draw();
      mArrow->Render();
    }
    DrawSceneEntry(entry);
    return;
  }
  for (int k = 0; k < kDifferences; ++k)
    for (int side : {kLeft, kRight})
      if (entry.mModelName == SelName(side, k)) return DrawMark(entry, side, k);
}

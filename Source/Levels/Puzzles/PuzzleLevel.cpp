/*
 * Carries the shared puzzle protocol. OnAction routes action names to the back-start, start, skip
 * and class hooks, and UpdateLevel gates the class's frame on the running flag, core and cursor.
 * Win guards the end with the done flag. Sounds and actions also report to one observer shared by
 * every puzzle, for tests.
 */
#include "Levels/Puzzles/PuzzleLevel.h"

#include <cwchar>

#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/GameSoundSystem.h"
#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/rovovoz/TriangleObject3D.h"
#include "Engine/zuzorev/InputSystem.h"
#include "Platform/Strings.h"

namespace {

// A function-local static gives one observer for all puzzles, empty until a test sets one.
CPuzzleLevel::Observer& TheObserver() {
  static CPuzzleLevel::Observer observer;
  return observer;
}

}  // namespace

CPuzzleLevel::CPuzzleLevel(const SPuzzleRules& rules) : mRules(rules) {}

void CPuzzleLevel::SetObserverForTests(Observer observer) { TheObserver() = std::move(observer); }

int32_t CPuzzleLevel::OnAction(const std::wstring& name, int mode) {
  // Mode 1 is answered with 1 without acting.
  if (mode == 1) return 1;
  if (IsRuleAction(name, L"a_back_start")) {
    mDone = 0;
    mSelected = -1;
    // Without a start action the puzzle runs at once. With one, it stops, unless the rules keep
    // the running flag as it was.
    if (!mRules.startAction)
      mRunning = 1;
    else if (!mRules.backStartKeepsRunning)
      mRunning = 0;
    OnBackStart();
  } else if (IsRuleAction(name, mRules.startAction)) {
    mRunning = 1;
    OnStart();
  } else if (IsRuleAction(name, mRules.skipAction)) {
    // An end-at-once skip acts only while not done, and then wins. Any other skip kind reaches
    // OnSkip every time and wins only if the class does.
    if (mRules.skip != ESkipKind::EndAtOnce) {
      OnSkip();
    } else if (!mDone) {
      OnSkip();
      Win();
    }
  } else {
    OnPuzzleAction(name);
  }
  return 1;
}

void CPuzzleLevel::UpdateLevel(float dt, rovovoz::CMouseCursor* cursor) {
  if (mRunning && GetCore() && (cursor || mRules.framesWithoutCursor)) UpdatePuzzle(dt, cursor);
  UpdateEveryFrame(dt, cursor);
  CBaseLevel::UpdateLevel(dt, cursor);
}

void CPuzzleLevel::RenderObject(SObjectEntry& entry) {
  if (DrawsEntry(entry))
    DrawPuzzle(entry);
  else
    DrawSceneEntry(entry);
}

void CPuzzleLevel::DrawSceneEntry(SObjectEntry& entry) { CBaseLevel::RenderObject(entry); }

int32_t CPuzzleLevel::UpdateFromEpisode(float dt, rovovoz::CMouseCursor* cursor) {
  UpdateFadeIn(dt, cursor);
  return 0;
}

void CPuzzleLevel::PlayThroughFadeIn(float dt, rovovoz::CMouseCursor* cursor) {
  UpdateLevel(dt, cursor);
  UpdateObjects(dt);
}

// Done is set before the end action runs, so a Win reached again from inside that action returns
// at once. soundAfterEnd moves the sound after the action.
void CPuzzleLevel::Win() {
  if (mDone) return;
  mDone = 1;
  const bool sound = mRules.successSound != nullptr;
  if (sound && !mRules.soundAfterEnd) PlaySound(mRules.successSound);
  RunPuzzleAction(mRules.endAction);
  if (sound && mRules.soundAfterEnd) PlaySound(mRules.successSound);
}

// Without a core, nothing is reported or played.
void CPuzzleLevel::PlaySound(const std::wstring& name) {
  rovovoz::CGameCore* core = GetCore();
  if (!core) return;
  Notify(L"sound", name);
  if (rovovoz::CGameSoundSystem* sound = core->GetSound()) sound->Play(name, 0.0f, 1);
}

// The action is reported and run even without a core.
void CPuzzleLevel::RunPuzzleAction(const std::wstring& name) {
  Notify(L"action", name);
  DoAction(name, 0, nullptr, -1);
}

bool CPuzzleLevel::IsButton(int button, int mode) const {
  zuzorev::CInputSystem* input = GetInput();
  return input && input->IsButton(button, mode);
}

zuzorev::CInputSystem* CPuzzleLevel::GetInput() const { return GetCore() ? GetCore()->GetInput() : nullptr; }

zuzorev::CRenderSystem* CPuzzleLevel::GetRender() const { return GetCore() ? GetCore()->GetRender() : nullptr; }

rovovoz::CBaseGeometryObject* CPuzzleLevel::FindPiece(const std::wstring& name) const { return FindNeededObject(name); }

rovovoz::CStaticObject3D* CPuzzleLevel::FindModel(const std::wstring& name) const {
  // Gives null for an object that is not a CStaticObject3D.
  return dynamic_cast<rovovoz::CStaticObject3D*>(FindPiece(name));
}

rovovoz::CTriangleObject3D* CPuzzleLevel::FindTrigger(const std::wstring& name) const {
  return FindNeededTrigger(name);
}

bool CPuzzleLevel::IsUnderCursor(rovovoz::CTriangleObject3D* trigger, rovovoz::CMouseCursor* cursor) {
  return trigger && cursor && trigger->PickOrthoPointY(cursor->GetPosition3D(1)) != 0;
}

std::wstring CPuzzleLevel::PieceName(const wchar_t* pattern, int number) {
  wchar_t buffer[64];
  // The buffer holds up to 63 wide characters; for example, K_B_%.2d with 3 gives K_B_03.
  std::swprintf(buffer, 64, pattern, number);
  return buffer;
}

bool CPuzzleLevel::IsRuleAction(const std::wstring& name, const wchar_t* action) const {
  if (!action) return false;
  // A null action never matches, so an unset rule action is ignored.
  return mRules.actionsAnyCase ? Platform::EqualsNoCase(name, action) : name == action;
}

void CPuzzleLevel::Notify(const wchar_t* kind, const std::wstring& name) const {
  if (TheObserver()) TheObserver()(kind, name);
}

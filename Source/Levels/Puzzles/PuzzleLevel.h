#pragma once
// The base of every puzzle scene: the protocol all puzzles share, carried
// once. "a_back_start" sets the puzzle up, the start action lets it take
// input, the skip hands it to the class (or ends it at once), a win plays
// the success sound and runs the end action exactly once; a frame takes
// input only while running, with a cursor and with an engine core, then
// the class's every-frame step runs whatever the state, and the frame
// always ends in the playable scene's own frame. While the chapter fades
// in over the scene the class's fade-in hook decides what moves and whether
// a click reaches the puzzle. A class fills in the hooks with its board,
// its rules and its drawing; the protocol steps themselves are final.
#include <functional>
#include <string>

#include "Levels/BaseLevel.h"
#include "Levels/Puzzles/PuzzleRules.h"

namespace rovovoz {
class CTriangleObject3D;
class CStaticObject3D;
}  // namespace rovovoz
namespace zuzorev {
class CInputSystem;
class CRenderSystem;
}  // namespace zuzorev

class CPuzzleLevel : public CBaseLevel {
 public:
  explicit CPuzzleLevel(const SPuzzleRules& rules);

  int32_t OnAction(const std::wstring& name, int mode) final;
  void UpdateLevel(float dt, rovovoz::CMouseCursor* cursor) final;
  void RenderObject(SObjectEntry& entry) final;
  // The chapter's fade-in frame: the class's fade-in hook runs and the
  // answer is 0.
  int32_t UpdateFromEpisode(float dt, rovovoz::CMouseCursor* cursor) final;
  const wchar_t* GetKindWord() const override { return L"Puzzle"; }

  const SPuzzleRules& GetRules() const { return mRules; }
  bool IsRunning() const { return mRunning != 0; }
  bool IsDone() const { return mDone != 0; }
  int GetSelected() const { return mSelected; }

  // Tests watch what puzzles play and run: kind "sound" or "action".
  using Observer = std::function<void(const std::wstring& kind, const std::wstring& name)>;
  static void SetObserverForTests(Observer observer);

 protected:
  // "a_back_start": the flags are cleared (running set for a class without
  // a start action, kept as it was for a class whose rules say so) before
  // this runs.
  virtual void OnBackStart() {}
  // The start action, after the running flag is set.
  virtual void OnStart() {}
  // The skip. A class that ends at once hears it just before the win, and
  // only while not yet done; the others hear every skip.
  virtual void OnSkip() {}
  // Any other action name (mode 0).
  virtual void OnPuzzleAction(const std::wstring& name) { (void)name; }
  // The puzzle's frame: while running with a core, with a cursor unless
  // the class moves in frames without one.
  virtual void UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) {
    (void)dt, (void)cursor;
  }
  // Every frame after the puzzle's frame, whatever the state: what keeps
  // moving before the start and after the win.
  virtual void UpdateEveryFrame(float dt, rovovoz::CMouseCursor* cursor) { (void)dt, (void)cursor; }
  // What moves while the chapter fades in over the puzzle: the scene's
  // objects, as on any scene, and no click reaches the puzzle. A class that
  // plays on through the fade-in calls PlayThroughFadeIn; one with a step
  // of its own adds it.
  virtual void UpdateFadeIn(float dt, rovovoz::CMouseCursor* cursor) {
    (void)cursor;
    UpdateObjects(dt);
  }
  // The puzzle's whole frame with the chapter's pointer (its clicks are
  // taken as in any frame), then the scene's objects.
  void PlayThroughFadeIn(float dt, rovovoz::CMouseCursor* cursor);
  // The entry the class draws itself, and its drawing.
  virtual bool DrawsEntry(const SObjectEntry& entry) const {
    (void)entry;
    return false;
  }
  virtual void DrawPuzzle(SObjectEntry& entry) { (void)entry; }
  // The scene's own drawing of an entry, for a class that draws something
  // of its own under an entry and then lets the scene draw it.
  void DrawSceneEntry(SObjectEntry& entry);

  // The win: done once, the success sound and the end action.
  void Win();
  // The puzzle's own state, for what a class does beside the protocol.
  // Running: the frame reaches the puzzle. A class starts it on a story
  // action of its own or from a saved start, and stops it when it ends
  // itself or is turned off.
  void StartRunning() { mRunning = 1; }
  void StopRunning() { mRunning = 0; }
  // Done without a win: a puzzle shown solved again when the player comes
  // back to it (no sound, no end action).
  void RestoreSolved() { mDone = 1; }
  // Not done any more: the next win plays its sound and runs the end
  // action again (a new picture, a puzzle set up afresh).
  void ResetWin() { mDone = 0; }
  // The piece the player holds or has picked, -1 none.
  void Select(int piece) { mSelected = piece; }
  void ClearSelection() { mSelected = -1; }
  // Plays a sound by name when there is an engine core.
  void PlaySound(const std::wstring& name);
  // Runs an action of the scene (query, effect, end).
  void RunPuzzleAction(const std::wstring& name);
  // The button edge of the core's input (mode 1 went down, 4 came up).
  bool IsButton(int button, int mode) const;
  // The scene's core's input and render systems; null without a core.
  zuzorev::CInputSystem* GetInput() const;
  zuzorev::CRenderSystem* GetRender() const;
  // The scene's object of that name; a missing one is logged and null
  // (CBaseBack::FindNeededObject).
  rovovoz::CBaseGeometryObject* FindPiece(const std::wstring& name) const;
  rovovoz::CStaticObject3D* FindModel(const std::wstring& name) const;
  // The trigger model of that trigger name; a missing one is logged and null.
  rovovoz::CTriangleObject3D* FindTrigger(const std::wstring& name) const;
  // The trigger lies under the cursor (false for a null one).
  static bool IsUnderCursor(rovovoz::CTriangleObject3D* trigger, rovovoz::CMouseCursor* cursor);
  // A printf name with one number ("K_%.2d").
  static std::wstring PieceName(const wchar_t* pattern, int number);

 private:
  void Notify(const wchar_t* kind, const std::wstring& name) const;
  // The name is the rules' action (never a null one).
  bool IsRuleAction(const std::wstring& name, const wchar_t* action) const;

  const SPuzzleRules& mRules;
  int32_t mRunning = 0;
  int32_t mDone = 0;
  int32_t mSelected = -1;
};

#pragma once
// A picture of five parts painted with a brush: the player takes the clean
// brush from its rest, dips it into one of five paint pots and clicks a
// part to paint it in that colour (any number of times). Solved when every
// part carries its own colour. Switched on and off by the scene's script,
// which may also ask for a fresh picture. While a brush hangs on the
// pointer the system cursor is hidden; whenever the puzzle stops taking
// input the brush goes home and the cursor shows again.
#include <string>

#include "Engine/zormath/Math.h"
#include "Levels/Puzzles/PuzzleLevel.h"

class CLevel_26_MG_13 : public CPuzzleLevel {
 public:
  static constexpr int kBrushes = 6;  // 0 the clean brush, 1..5 red, violet, yellow, green, orange
  static constexpr int kParts = 5;    // apple, flower, clock, curtain, boat
  static constexpr int kCells = kParts * kParts;

  explicit CLevel_26_MG_13(const SPuzzleRules& rules);

  int32_t UnLoad(uint32_t flags) override;

  // The paint action of part e in colour j (0 red .. 4 orange).
  static std::wstring PaintAction(int part, int colour);
  // Part e has colour j.
  bool HasColour(int part, int colour) const { return mCells[part * kParts + colour] == 0; }
  // The brush on the cursor, -1 for none (the puzzle's selection).
  int SelectedBrush() const { return GetSelected(); }
  bool IsHolding() const { return mHolding != 0; }
  bool IsSolved() const;
  void PaintPicture(int part);

 protected:
  void OnBackStart() override;
  void OnSkip() override;
  void OnPuzzleAction(const std::wstring& name) override;
  void UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) override;
  void UpdateEveryFrame(float dt, rovovoz::CMouseCursor* cursor) override;
  bool DrawsEntry(const SObjectEntry& entry) const override;
  void DrawPuzzle(SObjectEntry& entry) override;

 private:
  void BrushesHome();
  void HideAllBrushes();
  void ResetPicture();
  // A request is answered on the frame after it, enabled or not.
  void AnswerResetRequest();
  void PutBrushBack();
  void ClickLeft(rovovoz::CMouseCursor* cursor, bool overRest);
  // The brush goes home and the system cursor shows: the puzzle takes no
  // more input for now.
  void LetGo();
  void ShowCursor();

  rovovoz::CBaseGeometryObject* mBrushModels[kBrushes] = {};
  rovovoz::CTriangleObject3D* mBrushTriggers[kBrushes] = {};
  uint8_t mResetRequest = 0;
  rovovoz::CTriangleObject3D* mPartTriggers[kParts] = {};
  uint8_t mCells[kCells];
  std::wstring mActions[kCells];
  uint8_t mHolding = 0;
  uint8_t mPlaying = 0;  // not yet solved: the end action may still run
  zormath::Vec3f mHome;
  rovovoz::CMouseCursor* mCursor = nullptr;  // the pointer last handed over
  bool mCursorHidden = false;
};

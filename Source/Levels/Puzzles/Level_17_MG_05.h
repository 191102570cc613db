#pragma once
// Eighteen logs of three sizes in a side view of a yard: the player picks
// one up, carries it and lets it go where it fits; the logs fall and stack
// under a small box physics against the yard's fixed obstacles. Solved
// when all eighteen rest inside the wood-pile area and none is carried.
#include <vector>

#include "Levels/Puzzles/LogPhysics.h"
#include "Levels/Puzzles/PuzzleLevel.h"

class CLevel_17_MG_05 : public CPuzzleLevel {
 public:
  static constexpr int kLogs = 18;
  static constexpr int kObstacles = 22;

  explicit CLevel_17_MG_05(const SPuzzleRules& rules);

  const std::vector<SLogBox>& GetRecords() const { return mRecords; }
  // Puts a record at a place (its box follows).
  void PlaceRecord(int index, float x, float z);
  CLogPhysics& Physics() { return mPhysics; }
  bool IsHolding() const { return mHeld != 0; }
  static bool InDropArea(const SLogBox& box);
  static bool InWinArea(const SLogBox& box);

 protected:
  void OnBackStart() override;
  void OnSkip() override;
  void UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) override;
  bool DrawsEntry(const SObjectEntry& entry) const override;
  void DrawPuzzle(SObjectEntry& entry) override;

 private:
  void InputStep(SLogBox& log, float dt, rovovoz::CMouseCursor* cursor);
  void TakeLog(SLogBox& log, rovovoz::CMouseCursor* cursor);
  void DrawRecord(SLogBox& log);

  std::vector<SLogBox> mRecords;
  CLogPhysics mPhysics;
  int32_t mHeld = 0;
  float mGrabX = 0.0f;
  float mGrabZ = 0.0f;
};

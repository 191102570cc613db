#pragma once
// The book shelf: five books put back in the order the scene file shows
// them by swapping two at a time. The shelf can be played before the story
// allows it to be finished; until then every click says so.
#include <array>

#include "Regions/BaseRegion.h"

namespace rovovoz {
class CTriangleObject3D;
}

class CRegion_7_2 : public CBaseRegion {
 public:
  static constexpr int kBooks = 5;
  struct SBook {
    rovovoz::CBaseGeometryObject* mObject = nullptr;  // borrowed; null when the scene lacks the book
    rovovoz::CTriangleObject3D* mZone = nullptr;
    int mHovered = 0;
    float mGlow = 0.0f;
    float mProgress = 0.0f;  // 0 idle
    zormath::Vec3f mStart, mCurrent, mTarget, mHome;
  };

  int32_t OnAction(const std::wstring& name, int mode) override;
  void UpdateRegionLogic(float dt, rovovoz::CMouseCursor* cursor) override;
  void RenderObject(SObjectEntry& entry) override;

  const SBook& GetBook(int i) const { return mBooks[static_cast<size_t>(i)]; }
  // The book standing at place i from the left (-1: no book there).
  int GetOrder(int i) const { return mOrder[static_cast<size_t>(i)]; }
  static bool IsEnabled() { return sEnabled; }
  static bool IsSolved() { return sSolved; }
  static int GetSelected() { return sSelected; }
  // Back to the state before the first visit (the suites start each case
  // from there).
  static void ResetClassState();

 private:
  void FirstSetUp();
  void SwapBookPositions(int a, int b);
  void StartBookSwap(int a, int b);
  void SortOrder();
  bool NoBookMoving() const;
  bool AllHome() const;

  std::array<SBook, kBooks> mBooks{};
  std::array<int, kBooks> mOrder{};
  int mOrderCount = 0;
  // Every book was found at the last start (else never solved).
  bool mComplete = false;
  // Shared by every visit for the whole game, never saved.
  static bool sEnabled;
  static bool sSolved;
  static bool sSetUp;
  static bool sCompletable;
  static int sSelected;
};

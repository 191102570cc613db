#pragma once
// Three skulls on four places joined in a ring by four curved paths. A
// click sends a skull along a path to a free neighbouring place: forward on
// the path its place owns, else backward on the path that ends at its
// place. Solved when silver, gold and copper stand on the first three
// places. The skulls are ordinary scene objects, drawn by the scene.
#include <memory>

#include "Engine/zormath/Math.h"
#include "Levels/Puzzles/PuzzleLevel.h"

class CPathMover;

class CLevel_20_MG_09 : public CPuzzleLevel {
 public:
  static constexpr int kPlaces = 4;
  static constexpr int kSkulls = 3;  // ids 1 silver, 2 gold, 3 copper; 0 none
  static constexpr float kSegmentTime = 0.03f;
  // Per place: whose own path is its second path, its forward and backward
  // neighbours, and the skull it holds at the start.
  static const int kSecondOf[kPlaces];
  static const int kForward[kPlaces];
  static const int kBackward[kPlaces];
  static const int kStartSkull[kPlaces];

  struct SPlace {
    std::unique_ptr<CPathMover> own;
    bool ownLoaded = false;
    CPathMover* second = nullptr;  // the own path of place kSecondOf
    zormath::Vec3f position{0.0f, 0.0f, 0.0f};
    int movingSecond = 0;
    int movingOwn = 0;
    rovovoz::CTriangleObject3D* trigger = nullptr;
    int skull = 0;
  };

  explicit CLevel_20_MG_09(const SPuzzleRules& rules);
  ~CLevel_20_MG_09() override;

  int32_t LoadBack(CBaseEpisod* episod, CBaseBack* owner) override;

  const SPlace& GetPlace(int p) const { return mPlaces[p]; }
  rovovoz::CBaseGeometryObject* GetSkull(int id) const { return id >= 1 && id <= kSkulls ? mSkulls[id - 1] : nullptr; }
  int GetTravelling() const { return mTravelling; }
  // No skull travels (the scene's own IsIdle is about its mode queue).
  bool AreSkullsIdle() const { return mIdle != 0; }

 protected:
  void OnBackStart() override;
  void UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) override;

 private:
  bool SecondLoaded(int p) const { return mPlaces[kSecondOf[p]].ownLoaded; }
  void Press(int p);
  void Arrive(int place, int skull);
  void PlaceSkull(int skull, const CPathMover& path);

  SPlace mPlaces[kPlaces];
  rovovoz::CBaseGeometryObject* mSkulls[kSkulls] = {};
  int mIdle = 1;
  int mTravelling = 0;
};

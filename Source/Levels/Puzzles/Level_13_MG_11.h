#pragma once
// Eight piano keys: a click plays the key's note and the key goes down and
// comes back up; solved when the last five keys played form the tune.
// After the win the keys shimmer in a soft light that fades in, and the
// last five keys go down once more, one every half second, without sound.
#include <deque>

#include "Levels/Puzzles/PuzzleLevel.h"
#include "Objects/RandomPulse.h"

class CLevel_13_MG_11 : public CPuzzleLevel {
 public:
  static constexpr int kKeys = 8;
  static constexpr int kTuneLength = 5;
  static const int kTune[kTuneLength];
  static const int kDrawOrder[kKeys];

  struct SKey {
    int id = 0;
    rovovoz::CTriangleObject3D* trigger = nullptr;
    rovovoz::CStaticObject3D* up = nullptr;
    rovovoz::CStaticObject3D* down = nullptr;
    rovovoz::CStaticObject3D* lightUp = nullptr;
    rovovoz::CStaticObject3D* lightDown = nullptr;
    float press = 0.0f;  // 0 up .. 1 fully down
    int pressing = 0;    // 1 while the press value rises
    RandomPulse shimmer;
  };

  explicit CLevel_13_MG_11(const SPuzzleRules& rules);

  const SKey& GetKey(int id) const { return mKeys[id]; }
  const std::deque<int>& GetPlayed() const { return mPlayed; }
  float GetReplayTimer() const { return mReplay; }
  float GetLightFade() const { return mFade; }

 protected:
  void OnBackStart() override;
  void OnSkip() override;
  // The keys take clicks and move only while running with a cursor.
  void UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) override;
  // The win test, the replay and the light fade go on in every frame.
  void UpdateEveryFrame(float dt, rovovoz::CMouseCursor* cursor) override;
  bool DrawsEntry(const SObjectEntry& entry) const override;
  void DrawPuzzle(SObjectEntry& entry) override;

 private:
  void Press(SKey& key, bool withSound);
  void UpdateKey(SKey& key, float dt, rovovoz::CMouseCursor* cursor);
  bool IsTunePlayed() const;
  void StartReplay();
  void StepReplay(float dt);
  static void DrawKey(SKey& key, float fade);

  SKey mKeys[kKeys];
  rovovoz::CBaseGeometryObject* mBack = nullptr;
  float mReplay = 0.0f;
  std::deque<int> mPlayed;  // the last keys played, oldest first
  float mFade = 0.0f;
};

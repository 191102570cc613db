#pragma once
// A scene inside a moving train. Now and then the carriage sways for a few
// seconds: the whole scene follows the animated position of a camera
// object, scaled by a factor that rises over 2 s, holds for 3 s and falls
// over 2 s, while the landscape behind the windows is held where it was.
// The engine's steam sound starts as each sway begins. Between two sways
// the train runs smoothly for 7 to 21 s.
#include <string>
#include <vector>

#include "Levels/BaseLevel.h"

class CMaxAnim;

class CTrainRideLevel : public CBaseLevel {
 public:
  // How the ride timer's first value is drawn at construction.
  enum class EFirstPause { Scaled, Plain };
  static constexpr const wchar_t* kSteamSound = L"AS_Parovoz_3";

  explicit CTrainRideLevel(EFirstPause first);

  int32_t OnAction(const std::wstring& name, int mode) override;
  void UpdateLevel(float dt, rovovoz::CMouseCursor* cursor) override;
  int32_t UpdateFromEpisode(float dt, rovovoz::CMouseCursor* cursor) override;
  // One step of the sway at the ride timer's value.
  virtual void UpdateTrainRide(float dt);

  // The sway factor at ride time t: rising from -2 to 0, 1 until 3,
  // falling until 5, else 0.
  static float SwayFactor(float t);
  float GetRideTimer() const { return mRideTimer; }
  void SetRideTimer(float t) { mRideTimer = t; }
  const zormath::Mat4f& GetWorldMatrix() const { return GetViewMatrix(); }
  CMaxAnim* GetCamera() const { return mCamera; }

 protected:
  // Objects of the scene taken at the start of each visit.
  virtual void TakeRideObjects() = 0;
  // Another action of the scene's script (after the start's).
  virtual void OnRideAction(const std::wstring& name) { (void)name; }
  // Whether the timer runs and the scene sways (the train has not stopped).
  virtual bool IsRiding() const { return true; }
  // The camera object; a scene without one does not sway.
  void TakeCamera(const wchar_t* name);
  // A landscape object held still while the scene sways; its place now is kept.
  rovovoz::CBaseGeometryObject* HoldStill(const wchar_t* name);
  // The carriage's sleepers "A_tychi_01" .. "A_tychi_06".
  void TakeSleepers();
  // For the scenes that draw the camera object under their steam: drawn
  // before the entry "S_kusokPar".
  void RenderCameraUnderSteam(SObjectEntry& entry);

 private:
  struct SHeld {
    rovovoz::CBaseGeometryObject* object = nullptr;
    float x = 0.0f;
    float z = 0.0f;
  };
  void Advance(float dt);
  // Plays the steam unless it is already sounding.
  void StartSteam();

  CMaxAnim* mCamera = nullptr;
  std::vector<SHeld> mHeld;
  std::vector<rovovoz::CBaseGeometryObject*> mSleepers;
  float mRideTimer = 0.0f;
};

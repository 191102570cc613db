#include "Levels/Scenes/Level_16.h"

#include "Levels/Scenes/SceneHelpers.h"

namespace {
constexpr float kFirstSway = -2.1f;  // the first sway begins 0.1 s after the move
}  // namespace

void CLevel_16::TakeRideObjects() {
  TakeCamera(L"A_B16Camera");
  HoldStill(L"S_kusokNebo");
  HoldStill(L"A_zemlyaZaOknom");
}

void CLevel_16::OnRideAction(const std::wstring& name) {
  if (!mWaiting || !scenes::IsAction(name, L"a_back_move")) return;
  mWaiting = 0;
  SetRideTimer(kFirstSway);
}

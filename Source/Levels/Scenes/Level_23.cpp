/*
 * Drives a storm effect along one of three loaded paths. The scene start acts only if the storm
 * has finished: it then rewinds every path, draws one at random and starts it forward. Each update
 * moves the storm with the current path. At the path's end it stops the storm, shows the drift
 * pictures and rewinds the path. Once the storm reports its work ended, a fresh path is drawn and
 * started, and if the drift effect exists the storm restarts.
 */
#include "Levels/Scenes/Level_23.h"

#include "Engine/RerivuzoZurodo/ParticleEffect.h"
#include "Engine/zorlog/LogHere.h"
#include "Levels/Scenes/SceneHelpers.h"
#include "MiniGame/PathMover.h"

namespace {
constexpr const wchar_t* kPathFile = L"Back_23.ZORP";
const wchar_t* const kPathNames[CLevel_23::kPaths] = {L"P_metel_01", L"P_metel_02", L"P_metel_03"};
const wchar_t* const kDriftPictures[] = {L"A_SnegTyanut_03", L"A_SnegTyanut_05"};
}  // namespace

CLevel_23::CLevel_23() {
  for (auto& path : mPaths) path = std::make_unique<CPathMover>();
}

CLevel_23::~CLevel_23() = default;

int32_t CLevel_23::LoadBack(CBaseEpisod* episod, CBaseBack* owner) {
  rovovoz::CGameCore* core = GetCore();
  for (int i = 0; i < kPaths; ++i) {
    // A path that does not load keeps the storm where it stands.
    if (!core || !mPaths[static_cast<size_t>(i)]->Load(kPathFile, kPathNames[i], core))
      zuzorev::LogError(L"Load %s from %s", kPathNames[i], kPathFile);
  }
  return CBaseLevel::LoadBack(episod, owner);
}

int32_t CLevel_23::OnAction(const std::wstring& name, int mode) {
  if (mode == 1) return 1;
  if (!scenes::IsAction(name, L"a_back_start")) return 1;
  mStorm = GetObjectAs<RerivuzoZurodo::CParticleEffect>(L"metel_effect");
  mDrift = GetObjectAs<RerivuzoZurodo::CParticleEffect>(L"sneg_snosit_effect");
  mSnow = GetObjectAs<RerivuzoZurodo::CParticleEffect>(L"sneg_effect");
  // A start while the storm still blows leaves the current path alone.
  if (mStorm && mStorm->IsEffectWorkEnd()) {
    for (auto& path : mPaths) path->MoveToStart();
    mPathIndex = scenes::DrawIndex(kPaths);
    if (mDrift) mStorm->Start(1);
    Current().StartForward(kSegmentTime);
  }
  return 1;
}

void CLevel_23::UpdateLevel(float dt, rovovoz::CMouseCursor* cursor) {
  CPathMover& path = Current();
  path.Update(dt);
  if (path.GetState() == CPathMover::kForward && mStorm) {
    zormath::Vec3f at;
    mStorm->SetPosition3D(path.GetPosition(at));
  }
  if (path.GetState() == CPathMover::kAtEnd) {
    if (mStorm) mStorm->Stop(3);
    for (const wchar_t* picture : kDriftPictures) ShowObject(picture, 1, L"alpha1+", 0);
    ShowObject(L"sneg_snosit_effect", 1, L"alpha-_1.5", 0);
    path.MoveToStart();
  }
  // This is checked every frame, so once the stopped storm dies down a new run begins and the
  // storm keeps looping while the scene updates.
  if (mStorm && mStorm->IsEffectWorkEnd()) {
    mPathIndex = scenes::DrawIndex(kPaths);
    Current().StartForward(kSegmentTime);
    if (mDrift) {
      mStorm->Start(1);
      for (const wchar_t* picture : kDriftPictures) ShowObject(picture, 1, L"alpha-_6.5", 0);
      ShowObject(L"sneg_snosit_effect", 1, L"alpha1+", 0);
    }
  }
  CBaseLevel::UpdateLevel(dt, cursor);
}

#include "Levels/Scenes/SceneHelpers.h"

#include "Engine/rovovoz/StaticObject3D.h"
#include "Interface/HintMenu.h"
#include "Levels/BaseBack.h"
#include "Objects/MaxAnim.h"
#include "Platform/Random.h"
#include "PlayerRecord.h"

namespace scenes {

int DrawIndex(int count) {
  if (count <= 0) return 0;
  const int index = static_cast<int>(static_cast<double>(Platform::Random()) / 32767.0 * count);
  return index >= count ? count - 1 : index;
}

void RenderCropped(rovovoz::CBaseGeometryObject* object) {
  if (!object) return;
  if (auto* model = dynamic_cast<rovovoz::CStaticObject3D*>(object))
    model->RenderTruncateTexture();
  else if (auto* anim = dynamic_cast<CMaxAnim*>(object))
    anim->RenderTruncateTexture();
  else
    object->Render();
}

zormath::Vec3f CarriedPosition(rovovoz::CBaseGeometryObject* object) {
  if (auto* anim = dynamic_cast<CMaxAnim*>(object)) {
    if (anim->GetTarget()) return anim->GetTarget()->GetPosition3D();
    if (anim->GetModel()) return anim->GetModel()->GetPosition3D();
  }
  return object ? object->GetPosition3D() : zormath::Vec3f();
}

bool ShowTutorialHint(CHintMenu* menu, const std::wstring& name, const SHintPlace* places, std::size_t count) {
  if (gCurrentPlayer.mTutorialHints == 0) return false;
  if (!menu) return true;
  for (std::size_t i = 0; i < count; ++i) {
    if (name != places[i].name) continue;
    if (!menu->SelectHint(name)) break;
    const float at[3] = {places[i].at.x, places[i].at.y, places[i].at.z};
    menu->Show(at, 1, 1, 0, 0.0f, 2.0f, places[i].hAlign, places[i].vAlign);
    break;
  }
  return true;
}

bool HintWaits(const CBaseBack& scene, const std::wstring& current, const wchar_t* hint) {
  return scene.IsHintMode() && current == hint;
}

EStep GuardStep(CBaseBack& scene, const std::wstring& current, const std::wstring& name, const STutorialStep& step) {
  if (!HintWaits(scene, current, step.hint)) return EStep::kNotWaiting;
  // A click on the step's item runs its whole road, which ends with the
  // kind's own name ("mm_simple", "mc_simple"): refusing that would stop
  // the very click the step waits for. Any other item's road is refused at
  // its first name, the trigger's, before it gets there.
  const bool own = scene.MatchObjectActionName(name, step.kind, step.group, step.item, step.trigger) ||
                   scene.MatchObjectActionName(name, step.kind, L"", L"", L"");
  if (!own) return EStep::kRefused;
  if (!IsAction(name, step.closer)) return EStep::kAllowed;
  scene.OnHintClosed(step.hint);
  return EStep::kClosed;
}

}  // namespace scenes

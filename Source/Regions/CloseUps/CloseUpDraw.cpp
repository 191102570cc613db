#include "Regions/CloseUps/CloseUpDraw.h"

#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Objects/MaxAnim.h"

namespace closeups {

void RenderMask(rovovoz::CBaseGeometryObject* object) {
  if (auto* model = dynamic_cast<rovovoz::CStaticObject3D*>(object))
    model->RenderTruncateTexture();
  else if (auto* anim = dynamic_cast<CMaxAnim*>(object))
    anim->RenderTruncateTexture();
  else if (object)
    object->Render();
}

CDepthTest::CDepthTest(rovovoz::CGameCore* core) : mRender(core ? core->GetRender() : nullptr) {
  if (mRender) mRender->SetZEnable(1);
}

CDepthTest::~CDepthTest() {
  if (mRender) mRender->SetZEnable(0);
}

}  // namespace closeups

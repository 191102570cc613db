/*
 * Switches the renderer's depth test on when a CDepthTest is built and off again when it is
 * destroyed.
 */
#include "Regions/CloseUps/CloseUpDraw.h"

#include "Engine/rovovoz/GameCore.h"
#include "Engine/zuzorev/RenderSystem.h"

namespace closeups {

CDepthTest::CDepthTest(rovovoz::CGameCore* core) : mRender(core ? core->GetRender() : nullptr) {
  if (mRender) mRender->SetZEnable(1);
}

CDepthTest::~CDepthTest() {
  if (mRender) mRender->SetZEnable(0);
}

}  // namespace closeups

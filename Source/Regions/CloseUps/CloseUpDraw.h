#pragma once
// Small pieces the close-up classes share: an object drawn when it is
// there, and the depth test switched on around a group that a close-up
// draws itself. A mask cropped to its scale is scenes::RenderCropped.
#include "Engine/rovovoz/BaseGeometryObject.h"

namespace rovovoz {
class CGameCore;
}
namespace zuzorev {
class CRenderSystem;
}

namespace closeups {

inline void RenderIf(rovovoz::CBaseGeometryObject* object) {
  if (object) object->Render();
}

// The depth test on for its lifetime. Without a core there is no renderer:
// IsDrawing answers false and the group is left undrawn.
class CDepthTest {
 public:
  explicit CDepthTest(rovovoz::CGameCore* core);
  ~CDepthTest();
  CDepthTest(const CDepthTest&) = delete;
  CDepthTest& operator=(const CDepthTest&) = delete;
  bool IsDrawing() const { return mRender != nullptr; }

 private:
  zuzorev::CRenderSystem* mRender = nullptr;
};

}  // namespace closeups

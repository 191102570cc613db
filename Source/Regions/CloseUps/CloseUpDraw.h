#pragma once
// Small pieces the close-up classes share: the draw of a mask with its
// texture cropped to its scale, and the depth test switched on around a
// group that a close-up draws itself.
#include "Engine/rovovoz/BaseGeometryObject.h"

namespace rovovoz {
class CGameCore;
}
namespace zuzorev {
class CRenderSystem;
}

namespace closeups {

// A static model or an animated model drawn with its texture cropped to its
// scaled extent; any other object drawn as it is; null draws nothing.
void RenderMask(rovovoz::CBaseGeometryObject* object);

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

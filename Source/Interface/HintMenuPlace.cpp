// Where the hint box and its arrow stand: next to the pointed-at point on
// the side the caller asks for, or on the side towards the screen's centre
// with room for the box.
#include <algorithm>
#include <cmath>

#include "Engine/rovovoz/GUIMessageBox.h"
#include "Engine/rovovoz/ModelAnimation3D.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/zormath/Pi.h"
#include "Interface/HintMenu.h"

namespace {

using zormath::kPi;
// Half of the placement area, whose origin is its centre; z grows upward, as a point at z 0 or
// below gets its box placed towards larger z.
constexpr float kHalfWidth = 512.0f;
constexpr float kHalfHeight = 384.0f;

// The unit vector from the box towards the point for an alignment pair.
zormath::Vec3f AlignVector(int hAlign, int vAlign) {
  // hAlign 0 gives -1, 2 gives +1; vAlign 0 gives +1, 8 gives -1; other values give 0. The pair
  // (0, 0) gives about (-0.707, 0, 0.707), so subtracting it times the distance puts the box right
  // of and below the point.
  const float dx = hAlign == 0 ? -1.0f : (hAlign == 2 ? 1.0f : 0.0f);
  const float dz = vAlign == 0 ? 1.0f : (vAlign == 8 ? -1.0f : 0.0f);
  return zormath::Vec3f(dx, 0.0f, dz).Normalized();
}

// The arrow's turn for an alignment pair (none for the centred pair).
float ArrowAngle(int hAlign, int vAlign) {
  // Rows follow hAlign 0 to 2, columns vAlign 0, 4 and any other value; the centre entry is the
  // centred pair's zero turn.
  static const float kAngles[3][3] = {
      {-3.0f * kPi / 4.0f, -kPi / 2.0f, -kPi / 4.0f},
      {-kPi, 0.0f, 0.0f},
      {3.0f * kPi / 4.0f, kPi / 2.0f, kPi / 4.0f},
  };
  const int h = std::clamp(hAlign, 0, 2);
  const int v = vAlign == 0 ? 0 : (vAlign == 4 ? 1 : 2);
  return kAngles[h][v];
}

void MoveBox(rovovoz::CGUIMessageBox& box, const zormath::Vec3f& p) {
  // Only x and z change; the box keeps its depth.
  box.SetPosition3D(p.x, box.GetPosition3D().y, p.z);
}

}  // namespace

// Callers check HasArrow first, since the lead arrow is used without a test. The box stands
// mArrowWidth from the point against mArrowDir's way, and the base mArrowDelta from it the same
// way.
void CHintMenu::PlaceArrow(const zormath::Vec3f& point, float angle) {
  rovovoz::CBaseGeometryObject* const arrows[] = {mArrowModel.get(), mArrowAnim.get()};
  for (rovovoz::CBaseGeometryObject* arrow : arrows) {
    if (!arrow) continue;
    arrow->SetPosition3D(point);
    arrow->SetAngleAxisY(angle);
  }
  // The still arrow leads when there are both.
  const rovovoz::CBaseGeometryObject* lead = arrows[0] ? arrows[0] : arrows[1];
  mArrowDir = (lead->GetDirection3D() * -1.0f).Normalized();
  mArrowBase = point - mArrowDir * mArrowDelta;
  if (mArrowAnim) mArrowAnim->PlayLoop(mArrowAnimName, 1, 0, 0.0f, 0, 0);
  MoveBox(*mBox, point - mArrowDir * mArrowWidth);
  mArrowPlaced = 1;
}

// 0 only without a box; every other path shows the box and returns 1. The flags are cleared first,
// so a path that places no arrow leaves mArrowPlaced at 0.
int CHintMenu::StepHint(SHintInfo& info) {
  if (!mBox) return 0;
  mArrowPhase = 0.0f;
  mShown = 0;
  mArrowPlaced = 0;
  zormath::Vec3f p = info.Position;
  const bool arrow = info.UseArrow && HasArrow();
  if (!info.AutoPlace) {
    // The caller's alignment is kept: a non-centred arrow is placed unturned, and a centred arrow
    // or a zero distance puts the box on the point.
    if (arrow && !(info.HAlign == 1 && info.VAlign == 4)) {
      PlaceArrow(p, 0.0f);
    } else if (arrow || info.Distance == 0.0f) {
      MoveBox(*mBox, p);
    } else {
      MoveBox(*mBox, p - AlignVector(info.HAlign, info.VAlign) * info.Distance);
    }
    mBox->VisibleBox(info.HAlign, info.VAlign);
    mShown = 1;
    return 1;
  }

  // Centred here only so its size can be measured.
  MoveBox(*mBox, p);
  mBox->VisibleBox(1, 4);
  zuzorev::SRect rect;
  mBox->GetBoxRect(rect);
  const float w = static_cast<float>(rect.right - rect.left);
  const float h = static_cast<float>(rect.bottom - rect.top);
  p.x = std::clamp(p.x, -kHalfWidth, kHalfWidth);
  p.z = std::clamp(p.z, -kHalfHeight, kHalfHeight);
  if (!arrow && info.Distance == 0.0f) {
    // Example: w 300 and p.x 450 give hw 150 and x clamped to 362, keeping the whole box on
    // screen.
    const float hw = std::min(w * 0.5f, kHalfWidth), hh = std::min(h * 0.5f, kHalfHeight);
    MoveBox(*mBox, zormath::Vec3f(std::clamp(p.x, -kHalfWidth + hw, kHalfWidth - hw), 0.0f,
                                  std::clamp(p.z, -kHalfHeight + hh, kHalfHeight - hh)));
    mBox->VisibleBox(1, 4);
    mShown = 1;
    return 1;
  }
  const float d = arrow ? mArrowWidth : info.Distance;
  int hAlign = 0, vAlign = 0;
  bool sideways = false;
  // The box goes towards the centre vertically; when the distance plus its height do not fit
  // before that edge, it goes sideways instead.
  if (p.z <= 0.0f) {
    vAlign = 8;
    sideways = d + h > kHalfHeight - p.z;
  } else {
    vAlign = 0;
    sideways = d + h > p.z + kHalfHeight;
  }
  if (sideways) {
    vAlign = 4;
    hAlign = p.x > 0.0f ? 2 : 0;
  } else if (p.x > 0.0f) {
    // Example: p (400, 0, 300), d 50, w 200, h 100 gives vAlign 0, since 150 fits in 684, and
    // hAlign 2, since 250 fits in 912; the box stands about 35 left of and below the point.
    hAlign = d + w > p.x + kHalfWidth ? 1 : 2;
  } else {
    hAlign = d + w > kHalfWidth - p.x ? 1 : 0;
  }
  // The chosen alignment is written back into the hint.
  info.HAlign = hAlign;
  info.VAlign = vAlign;
  if (arrow && !(hAlign == 1 && vAlign == 4))
    PlaceArrow(p, ArrowAngle(hAlign, vAlign));
  else
    MoveBox(*mBox, p - AlignVector(hAlign, vAlign) * d);
  mBox->VisibleBox(hAlign, vAlign);
  mShown = 1;
  return 1;
}

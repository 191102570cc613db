#include "Engine/zuzorev/StillLayer.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace zuzorev {

namespace {

// Commands of a frame that may join the picture: from its first clear
// (the back buffer holds nothing known before it) up to the next clear or
// the first draw that tests depth (the depth a draw leaves is not in the
// picture).
size_t StillEnd(const SFrame& frame) {
  if (frame.commands.empty() || !frame.commands[0].clear) return 0;
  size_t i = 1;
  while (i < frame.commands.size() && !frame.commands[i].clear && !frame.commands[i].state.depthTest) ++i;
  return i;
}

}  // namespace

CStillLayer::SBox CStillLayer::BoxOf(const SFrame& frame, size_t i, const SViewport& vp) {
  constexpr SBox kEverywhere{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};
  const SFrameCommand& c = frame.commands[i];
  if (c.clear || c.vertexCount <= 0) return kEverywhere;
  const zormath::Mat4f& m = c.state.worldViewProj;
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (int k = 0; k < c.vertexCount; ++k) {
    const SVertex& v = frame.vertices[c.firstVertex + static_cast<size_t>(k)];
    const float w = v.x * m(0, 3) + v.y * m(1, 3) + v.z * m(2, 3) + m(3, 3);
    if (!(w > 1e-6f)) return kEverywhere;
    const float x = (v.x * m(0, 0) + v.y * m(1, 0) + v.z * m(2, 0) + m(3, 0)) / w;
    const float y = (v.x * m(0, 1) + v.y * m(1, 1) + v.z * m(2, 1) + m(3, 1)) / w;
    if (!std::isfinite(x) || !std::isfinite(y)) return kEverywhere;
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  // A triangle covers the pixels whose centres lie in it: those of the box
  // [x0, x1] shifted by half a pixel. A twentieth of a pixel more each way
  // holds the rasteriser's snapping of the corners. Past the viewport's
  // edges nothing is drawn; clamped, the box stays in ints.
  constexpr float kSnap = 0.05f;
  auto px = [&](float ndc) { return vp.x + (std::clamp(ndc, -2.0f, 2.0f) * 0.5f + 0.5f) * vp.width; };
  auto py = [&](float ndc) { return vp.y + (0.5f - std::clamp(ndc, -2.0f, 2.0f) * 0.5f) * vp.height; };
  auto first = [&](float edge) { return static_cast<int>(std::ceil(edge - 0.5f - kSnap)); };
  auto past = [&](float edge) { return static_cast<int>(std::floor(edge - 0.5f + kSnap)) + 1; };
  const SBox box{first(px(x0)), first(py(y1)), past(px(x1)), past(py(y0))};
  // A box without a pixel in the viewport (off the screen, or a draw seen
  // edge on) is not worth telling apart: it is taken as everywhere.
  return box.Area(vp) > 0 ? box : kEverywhere;
}

std::vector<size_t> CStillLayer::Plan(const SFrame& frame, const SFrame& last) {
  const size_t end = StillEnd(frame);
  // Each command takes the age of the same command in the last frame; a
  // draw that comes or goes (a flash of lightning) moves those after it
  // without making them new.
  std::vector<int> ages(frame.commands.size(), 0);
  std::vector<char> restless(frame.commands.size(), 0);
  size_t j = 0;
  for (size_t i = 0; i < end; ++i) {
    size_t from = SIZE_MAX;
    for (size_t k = j; k < std::min(last.commands.size(), j + kLookAhead); ++k)
      if (frame.SameDraw(i, last, k)) {
        from = k;
        break;
      }
    const SFrameCommand& c = frame.commands[i];
    for (uint32_t t : mChanged)
      if (!c.clear && (c.state.texture0 == t || c.state.texture1 == t)) from = SIZE_MAX;
    const int lastAge = from < mAges.size() ? mAges[from] : 0;
    // A draw that changes after standing still is restless until it stands
    // still a good while.
    const bool wasRestless = i < mRestless.size() && mRestless[i];
    if (from == SIZE_MAX) {
      restless[i] = wasRestless || (i < mAges.size() && mAges[i] >= kStillFrames);
      continue;
    }
    ages[i] = lastAge + 1;
    restless[i] = from < mRestless.size() && mRestless[from] && ages[i] < kCalmFrames;
    j = from + 1;
  }
  mAges = std::move(ages);
  mRestless.assign(restless.begin(), restless.end());
  mChanged.clear();

  // Still draws in order, each joining when no draw left out before it
  // reaches its pixels.
  std::vector<size_t> at;
  if (end == 0 || mAges[0] < kStillFrames) return at;
  const SViewport& vp = frame.commands[0].viewport;
  std::vector<SBox> moving;
  int draws = 0;
  long long area = 0;
  const long long viewportArea = static_cast<long long>(vp.width) * vp.height;
  at.push_back(0);
  for (size_t i = 1; i < end; ++i) {
    const SBox box = BoxOf(frame, i, vp);
    const long long boxArea = box.Area(vp);
    const bool apart = std::none_of(moving.begin(), moving.end(), [&](const SBox& b) { return b.Meets(box); });
    // A small restless draw (a window lighting up now and then) is left
    // out: each time it changed the picture would be made anew.
    const bool small = boxArea < viewportArea / kSmallPart;
    if (mAges[i] >= kStillFrames && apart && !(small && mRestless[i])) {
      at.push_back(i);
      area += boxArea;
      ++draws;
    } else {
      moving.push_back(box);
    }
  }
  if (draws < kMinDraws) return {};
  // The picture kept serves unless this one holds a good deal more.
  std::vector<size_t> kept;
  if (area < mKeptArea + viewportArea / kSmallPart && KeptServes(frame, kept)) return {};
  mPlannedArea = area;
  return at;
}

bool CStillLayer::KeptServes(const SFrame& frame, std::vector<size_t>& at) const {
  at.clear();
  const size_t end = StillEnd(frame);
  if (mKeptAt.empty() || end == 0) return false;
  const SViewport& vp = frame.commands[0].viewport;
  std::vector<SBox> moving;
  size_t i = 0;
  for (size_t k = 0; k < mKeptAt.size(); ++k) {
    // The kept command's place in this frame; those passed on the way are
    // drawn over the picture and must not reach its draws' pixels.
    while (i < end && !mKept.SameDraw(mKeptAt[k], frame, i)) moving.push_back(BoxOf(frame, i++, vp));
    if (i == end) return false;
    const SBox& box = mKeptBoxes[k];
    if (std::any_of(moving.begin(), moving.end(), [&](const SBox& b) { return b.Meets(box); })) return false;
    at.push_back(i++);
  }
  return at[0] == 0;
}

bool CStillLayer::Use(const SFrame& frame, IDevice& device) {
  if (mKeptAt.empty()) return false;
  if (!KeptServes(frame, mUsedAt) || !device.DrawLayer(mKept.commands[0].viewport)) {
    Drop(device);
    return false;
  }
  ++mUses;
  return true;
}

void CStillLayer::Keep(const SFrame& frame, const std::vector<size_t>& at, IDevice& device) {
  if (at.empty() || at.back() >= frame.commands.size() || !device.KeepLayer()) {
    Drop(device);
    return;
  }
  mKept = frame;
  mKeptAt = at;
  mKeptArea = mPlannedArea;
  mKeptBoxes.clear();
  for (size_t i : at) mKeptBoxes.push_back(BoxOf(frame, i, frame.commands[0].viewport));
  ++mKeeps;
}

void CStillLayer::TextureChanged(uint32_t texture, IDevice& device) {
  if (texture == 0) return;
  if (std::find(mChanged.begin(), mChanged.end(), texture) == mChanged.end()) mChanged.push_back(texture);
  for (size_t i : mKeptAt) {
    const SFrameCommand& c = mKept.commands[i];
    if (!c.clear && (c.state.texture0 == texture || c.state.texture1 == texture)) {
      Drop(device);
      return;
    }
  }
}

void CStillLayer::Drop(IDevice& device) {
  if (!mKeptAt.empty()) device.DropLayer();
  mKept.Clear();
  mKeptAt.clear();
  mKeptBoxes.clear();
  mUsedAt.clear();
  mKeptArea = 0;
}

}  // namespace zuzorev

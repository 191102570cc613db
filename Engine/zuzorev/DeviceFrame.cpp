/*
 * SFrame records one frame's clears and draws as commands. Each draw's vertices and indices are
 * copied into two shared arrays and located by offsets. The frame can be replayed to a device one
 * command at a time, or with runs of alike additive draws sent through DrawAdded. Frames can also
 * be compared whole, by position, or draw against draw, with vertex data compared byte for byte.
 */
#include "Engine/zuzorev/DeviceFrame.h"

#include <algorithm>
#include <cstring>

namespace zuzorev {

void SFrame::AddClear(uint32_t color, const SViewport& viewport) {
  SFrameCommand c;
  c.clear = true;
  c.color = color;
  c.viewport = viewport;
  commands.push_back(c);
}

// Draws without vertices are dropped. Null indices or a count of 0 or less are recorded as 0, so
// Send passes null. With 10 vertices stored, a 4-vertex draw gets firstVertex 10 and fills 10..13.
void SFrame::AddDraw(int primitive, const SVertex* v, int vertexCount, const uint32_t* i, int indexCount,
                     const SDrawState& state, const SGeometryKey& geometry) {
  if (!v || vertexCount <= 0) return;
  SFrameCommand c;
  c.primitive = primitive;
  c.vertexCount = vertexCount;
  c.indexCount = i && indexCount > 0 ? indexCount : 0;
  c.firstVertex = vertices.size();
  c.firstIndex = indices.size();
  c.state = state;
  c.geometry = geometry;
  vertices.insert(vertices.end(), v, v + vertexCount);
  if (c.indexCount > 0) indices.insert(indices.end(), i, i + c.indexCount);
  commands.push_back(c);
}

void SFrame::Send(size_t i, IDevice& device) const {
  const SFrameCommand& c = commands[i];
  if (c.clear) {
    device.Clear(c.color, c.viewport);
    return;
  }
  device.Draw(c.primitive, vertices.data() + c.firstVertex, c.vertexCount,
              c.indexCount > 0 ? indices.data() + c.firstIndex : nullptr, c.indexCount, c.state, c.geometry);
}

// Compares the commands at the same position in both frames. Vertex and index data are read at
// this command's offsets in both arrays. Past the end of either frame the answer is false, which
// ends CommonStart.
bool SFrame::SameCommand(size_t i, const SFrame& other) const {
  if (i >= commands.size() || i >= other.commands.size()) return false;
  const SFrameCommand& c = commands[i];
  if (!(c == other.commands[i])) return false;
  if (c.clear) return true;
  return std::memcmp(vertices.data() + c.firstVertex, other.vertices.data() + c.firstVertex,
                     static_cast<size_t>(c.vertexCount) * sizeof(SVertex)) == 0 &&
         std::equal(indices.begin() + static_cast<std::ptrdiff_t>(c.firstIndex),
                    indices.begin() + static_cast<std::ptrdiff_t>(c.firstIndex + c.indexCount),
                    other.indices.begin() + static_cast<std::ptrdiff_t>(c.firstIndex));
}

// Compares command i here with command j there, whatever their positions. The other's offsets are
// overwritten before ==, so a draw stored elsewhere in the arrays can still match; its data is
// then read at its own offsets.
bool SFrame::SameDraw(size_t i, const SFrame& other, size_t j) const {
  if (i >= commands.size() || j >= other.commands.size()) return false;
  const SFrameCommand& c = commands[i];
  SFrameCommand o = other.commands[j];
  o.firstVertex = c.firstVertex;
  o.firstIndex = c.firstIndex;
  if (!(c == o)) return false;
  if (c.clear) return true;
  const SFrameCommand& oc = other.commands[j];
  return std::memcmp(vertices.data() + c.firstVertex, other.vertices.data() + oc.firstVertex,
                     static_cast<size_t>(c.vertexCount) * sizeof(SVertex)) == 0 &&
         std::equal(indices.begin() + static_cast<std::ptrdiff_t>(c.firstIndex),
                    indices.begin() + static_cast<std::ptrdiff_t>(c.firstIndex + c.indexCount),
                    other.indices.begin() + static_cast<std::ptrdiff_t>(oc.firstIndex));
}

// Returns commands.size() when no draw from `from` on uses the texture on either stage, and always
// for texture 0.
size_t SFrame::FirstDrawing(uint32_t texture, size_t from) const {
  for (size_t i = from; i < commands.size(); ++i) {
    const SFrameCommand& c = commands[i];
    if (!c.clear && texture != 0 && (c.state.texture0 == texture || c.state.texture1 == texture)) return i;
  }
  return commands.size();
}

namespace {

// Two draw states alike but for the second stage. Only the first draw of a
// run may go without one.
bool AlikeButSecondStage(SDrawState a, const SDrawState& b) {
  // The copy takes b's second-stage fields, so the full comparison that follows sees only the
  // rest.
  a.tex1Transform = b.tex1Transform;
  a.tex1Matrix = b.tex1Matrix;
  a.tex1Source = b.tex1Source;
  a.texture1 = b.texture1;
  a.secondTex = b.secondTex;
  return a == b;
}

// Longer runs are not made by anything the game draws.
constexpr size_t kMaxAddedRun = 4;

}  // namespace

// Returns how many commands from i form one run: at most kMaxAddedRun, and never past end. 1 means
// the command goes alone. For i 5 and end 20, the run is at most commands 5..8. Each later command
// must match the first's primitive, counts, geometry key, vertex bytes and indices, have a second
// stage, and differ only there.
size_t SFrame::AddedRun(size_t i, size_t end) const {
  end = std::min({end, commands.size(), i + kMaxAddedRun});
  // A start at or past end still counts as a run of 1.
  if (i >= end) return 1;
  const SFrameCommand& first = commands[i];
  // Added, and not over itself through depth: each pass must see what lies
  // under the whole run.
  if (first.clear || first.state.blend != EBlend::Add || (first.state.depthTest && first.state.depthWrite))
    return 1;
  size_t n = 1;
  for (; i + n < end; ++n) {
    const SFrameCommand& c = commands[i + n];
    if (c.clear || c.primitive != first.primitive || c.vertexCount != first.vertexCount ||
        c.indexCount != first.indexCount || !(c.geometry == first.geometry) ||
        !AlikeButSecondStage(c.state, first.state) || c.state.secondTex == ESecondTex::None)
      break;
    if (std::memcmp(vertices.data() + c.firstVertex, vertices.data() + first.firstVertex,
                    static_cast<size_t>(c.vertexCount) * sizeof(SVertex)) != 0 ||
        !std::equal(indices.begin() + static_cast<std::ptrdiff_t>(c.firstIndex),
                    indices.begin() + static_cast<std::ptrdiff_t>(c.firstIndex + c.indexCount),
                    indices.begin() + static_cast<std::ptrdiff_t>(first.firstIndex)))
      break;
  }
  return n;
}

// AddedRun has checked that every command in the run has the first's vertices, indices and key, so
// those of the first are sent for all.
void SFrame::SendRun(size_t i, size_t count, IDevice& device) const {
  if (count <= 1) {
    Send(i, device);
    return;
  }
  const SFrameCommand& c = commands[i];
  std::vector<SDrawState> states;
  states.reserve(count);
  for (size_t k = 0; k < count; ++k) states.push_back(commands[i + k].state);
  device.DrawAdded(c.primitive, vertices.data() + c.firstVertex, c.vertexCount,
                   c.indexCount > 0 ? indices.data() + c.firstIndex : nullptr, c.indexCount, states.data(),
                   static_cast<int>(count), c.geometry);
}

// The number of leading commands the two frames share.
size_t SFrame::CommonStart(const SFrame& other) const {
  size_t n = 0;
  while (SameCommand(n, other)) ++n;
  return n;
}

// Vertices are compared as bytes, so two float values that compare equal but differ in bits count
// as different.
bool SFrame::operator==(const SFrame& other) const {
  return width == other.width && height == other.height && commands == other.commands &&
         vertices.size() == other.vertices.size() && indices == other.indices &&
         (vertices.empty() || std::memcmp(vertices.data(), other.vertices.data(), vertices.size() * sizeof(SVertex)) == 0);
}

}  // namespace zuzorev

#pragma once
// What each draw of one frame costs: the frame is sent to the drawing
// device whole, then once without each of its draws in turn; the CPU per
// frame that goes away with a draw is its cost (llvmpipe's threads
// included). A profile of a scene by its draws, for finding what to cut.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "BenchTiming.h"
#include "Engine/zuzorev/DeviceFrame.h"
#include "Engine/zuzorev/DeviceSkipUnchanged.h"

namespace bench {

// The pixels of the viewport a draw's vertices cover (its bounding box),
// and that box's size.
inline void DrawBox(const zuzorev::SFrame& frame, const zuzorev::SFrameCommand& c, const zuzorev::SViewport& vp,
                    int box[4]) {
  const zormath::Mat4f& m = c.state.worldViewProj;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (int i = 0; i < c.vertexCount; ++i) {
    const zuzorev::SVertex& v = frame.vertices[c.firstVertex + static_cast<size_t>(i)];
    const float w = v.x * m(0, 3) + v.y * m(1, 3) + v.z * m(2, 3) + m(3, 3);
    if (!(w > 1e-6f)) continue;
    const float x = (v.x * m(0, 0) + v.y * m(1, 0) + v.z * m(2, 0) + m(3, 0)) / w;
    const float y = (v.x * m(0, 1) + v.y * m(1, 1) + v.z * m(2, 1) + m(3, 1)) / w;
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  auto px = [&](float cx) { return static_cast<int>(std::lround((std::clamp(cx, -1.0f, 1.0f) * 0.5f + 0.5f) * vp.width)); };
  auto py = [&](float cy) { return static_cast<int>(std::lround((0.5f - std::clamp(cy, -1.0f, 1.0f) * 0.5f) * vp.height)); };
  box[0] = px(x0), box[1] = py(y1), box[2] = px(x1), box[3] = py(y0);
}

inline bool SameDraw(const zuzorev::SFrame& a, const zuzorev::SFrame& b, size_t i) {
  if (i >= a.commands.size() || i >= b.commands.size()) return false;
  const zuzorev::SFrameCommand &x = a.commands[i], &y = b.commands[i];
  if (!(x.state == y.state) || x.vertexCount != y.vertexCount || x.indexCount != y.indexCount) return false;
  for (int k = 0; k < x.vertexCount; ++k)
    if (std::memcmp(&a.vertices[x.firstVertex + k], &b.vertices[y.firstVertex + k], sizeof(zuzorev::SVertex)) != 0)
      return false;
  return true;
}

inline const char* BlendName(zuzorev::EBlend b) {
  return b == zuzorev::EBlend::None ? "none" : b == zuzorev::EBlend::Alpha ? "alpha" : "add";
}

// Prints a table of the frame's commands with what each costs; `frames`
// frames per run (seven runs, the median).
// `before`: the frame shown before it; a draw the same there is marked
// still ("s").
inline void PrintDrawCosts(const zuzorev::SFrame& frame, const zuzorev::SFrame& before, zuzorev::IDevice& device,
                           int frames) {
  const size_t n = frame.commands.size();
  auto send = [&](size_t skip) {
    for (size_t i = 0; i < n; ++i)
      if (i != skip) frame.Send(i, device);
    device.Present();
  };
  const STiming whole = Measure(frames, [&] { send(n); });
  std::printf("  the frame whole: %zu commands, %.3f ms process CPU, %.3f ms wall a frame\n", n, whole.cpuMs,
              whole.wallMs);
  std::printf("  %4s %1s %6s %5s %5s %-20s %6s %5s %4s %5s %9s\n", "#", "", "verts", "tex0", "tex1", "box", "pixels",
              "blend", "dep", "alpha", "cost ms");
  zuzorev::SViewport vp{0, 0, frame.width, frame.height};
  for (size_t i = 0; i < n; ++i) {
    const zuzorev::SFrameCommand& c = frame.commands[i];
    if (c.clear) {
      vp = c.viewport;
      std::printf("  %4zu clear\n", i);
      continue;
    }
    const STiming without = Measure(frames, [&] { send(i); });
    int box[4];
    DrawBox(frame, c, vp, box);
    char boxText[32];
    std::snprintf(boxText, sizeof(boxText), "%d,%d-%d,%d", box[0], box[1], box[2], box[3]);
    std::printf("  %4zu %1s %6d %5u %5u %-20s %6d %5s %4d %5.2f %9.3f\n", i, SameDraw(frame, before, i) ? "s" : "", c.vertexCount, c.state.texture0,
                c.state.texture1, boxText, std::max(0, box[2] - box[0]) * std::max(0, box[3] - box[1]),
                BlendName(c.state.blend), c.state.depthTest ? 1 : 0, c.state.colorMul[3],
                whole.cpuMs - without.cpuMs);
  }
}

// Two frames shown by turns through the game's device (its still layer and
// its one-pass runs at work, as in the game: what the two share stays
// still), CPU per frame: with the runs of added draws in one pass and
// drawn one by one, by turns `rounds` times, the median of each.
inline void PrintAddedRunCosts(const zuzorev::SFrame& a, const zuzorev::SFrame& b,
                               zuzorev::CSkipUnchangedDevice& device, int frames, int rounds) {
  int turn = 0;
  auto show = [&] {
    const zuzorev::SFrame& f = (turn++ % 2) ? b : a;
    for (size_t i = 0; i < f.commands.size(); ++i) f.Send(i, device);
    device.RedrawNext();
    device.Present();
  };
  std::vector<double> onePass, byPass;
  for (int r = 0; r < rounds; ++r) {
    device.SetAddedRuns(true);
    onePass.push_back(Measure(frames, show).cpuMs);
    device.SetAddedRuns(false);
    byPass.push_back(Measure(frames, show).cpuMs);
  }
  device.SetAddedRuns(true);
  std::sort(onePass.begin(), onePass.end());
  std::sort(byPass.begin(), byPass.end());
  std::printf("  two frames by turns as the game shows them: %.3f ms process CPU a frame with added runs in one "
              "pass, %.3f ms drawn pass by pass (median of %d rounds)\n",
              onePass[onePass.size() / 2], byPass[byPass.size() / 2], rounds);
}

// Two frames shown by turns through the game's device (as
// PrintAddedRunCosts shows them), cut to their first `cut` commands for
// each of `cuts`, then whole: what the frame costs up to each cut, so what
// lies between two cuts costs the difference (`rounds` times by turns, the
// median).
inline void PrintCostsUpTo(const zuzorev::SFrame& a, const zuzorev::SFrame& b, zuzorev::CSkipUnchangedDevice& device,
                           std::vector<size_t> cuts, int frames, int rounds) {
  cuts.push_back(std::max(a.commands.size(), b.commands.size()));
  std::vector<std::vector<double>> cpu(cuts.size());
  for (int r = 0; r < rounds; ++r)
    for (size_t c = 0; c < cuts.size(); ++c) {
      int turn = 0;
      const double ms = Measure(frames, [&] {
                          const zuzorev::SFrame& f = (turn++ % 2) ? b : a;
                          for (size_t i = 0; i < std::min(cuts[c], f.commands.size()); ++i) f.Send(i, device);
                          device.RedrawNext();
                          device.Present();
                        }).cpuMs;
      cpu[c].push_back(ms);
    }
  for (size_t c = 0; c < cuts.size(); ++c) {
    std::sort(cpu[c].begin(), cpu[c].end());
    std::printf("  the first %3zu commands: %.3f ms process CPU a frame (median of %d rounds)\n", cuts[c],
                cpu[c][cpu[c].size() / 2], rounds);
  }
}

}  // namespace bench

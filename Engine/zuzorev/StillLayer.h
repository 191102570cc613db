#pragma once
// The still bottom of the frames. The clears and draws that begin a frame
// and have stayed the same (texture, transform, colour, blend, order and
// vertices) for a few frames are drawn once more and the back buffer as they
// leave it is kept by the device as one picture; from then on that picture,
// drawn in one draw texel for pixel, stands for them, until one of them
// changes or a texture they draw changes its texels. A fade over a still
// scene is one more still draw. What follows the still bottom is drawn as
// it comes. On a software rasteriser a scene of many pictures then costs
// about what one full-screen picture costs.
//
// A still draw above draws that change joins the bottom too when it covers
// none of their pixels (their boxes apart): two draws that share no pixel
// give the same pixels in either order, so the picture drawn first and the
// changing draws over it give the frame drawn in its own order. A title
// whose windows light up and go dark keeps its trees and fountain in the
// picture that way.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Engine/zuzorev/DeviceFrame.h"

namespace zuzorev {

class CStillLayer {
 public:
  // Frames a draw stays the same before it is kept.
  static constexpr int kStillFrames = 4;
  // Draws a picture needs to be worth it (one draw costs about what
  // drawing the picture costs).
  static constexpr int kMinDraws = 2;
  // A draw that changed after standing still joins only after this many
  // frames still when it covers less than this part of the viewport.
  static constexpr int kCalmFrames = 600;
  static constexpr int kSmallPart = 64;
  // How far on a command is looked for in the last frame when draws came
  // or went before it.
  static constexpr size_t kLookAhead = 16;

  // Before a frame is sent to be shown: counts how long each of its
  // commands has stayed as in `last` (the frame shown before) and answers
  // which commands (ascending, the first clear among them) are to be drawn
  // first and kept as the picture; none when none or the picture kept
  // serves.
  std::vector<size_t> Plan(const SFrame& frame, const SFrame& last);
  // At the start of sending a frame: when the kept picture stands for
  // commands of the frame (UsedAt()), draws it and answers true. A picture
  // whose draws changed is let go.
  bool Use(const SFrame& frame, IDevice& device);
  // After the commands `at` of the frame, and no others, reached the back
  // buffer: keeps it as the picture of those commands.
  void Keep(const SFrame& frame, const std::vector<size_t>& at, IDevice& device);
  // A texture's texels changed (or it went): a picture that draws it is let
  // go, and draws of it are not still any more.
  void TextureChanged(uint32_t texture, IDevice& device);
  void Drop(IDevice& device);

  // How many commands the kept picture stands for (0: none kept), and
  // which of a frame's.
  size_t KeptCount() const { return mKeptAt.size(); }
  const std::vector<size_t>& KeptAt() const { return mKeptAt; }
  // The frame's commands the picture stood for in the last Use.
  const std::vector<size_t>& UsedAt() const { return mUsedAt; }
  // How many pictures were kept, and how many frames drew one.
  long long Keeps() const { return mKeeps; }
  long long Uses() const { return mUses; }

  // The pixels a draw may touch: [x0, x1) x [y0, y1) in the back buffer,
  // those whose centres its vertices' box holds; a clear, a draw with a
  // vertex behind the eye and one whose box holds no pixel of the viewport
  // are taken to touch every pixel.
  struct SBox {
    int x0, y0, x1, y1;
    bool Meets(const SBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    // Its pixels in the viewport.
    long long Area(const SViewport& vp) const {
      const long long w = std::min(x1, vp.x + vp.width) - std::max(x0, vp.x);
      const long long h = std::min(y1, vp.y + vp.height) - std::max(y0, vp.y);
      return w > 0 && h > 0 ? w * h : 0;
    }
  };
  static SBox BoxOf(const SFrame& frame, size_t i, const SViewport& viewport);

 private:
  // The kept picture stands for the frame's commands KeptAt(): each is as
  // it was kept, and no other command before it reaches its pixels.
  // `at`: where its commands are in the frame.
  bool KeptServes(const SFrame& frame, std::vector<size_t>& at) const;

  SFrame mKept;  // the frame the picture was kept of
  std::vector<size_t> mKeptAt;  // its commands the picture stands for
  std::vector<SBox> mKeptBoxes;
  std::vector<size_t> mUsedAt;
  long long mKeptArea = 0;  // the pixels the kept draws' boxes hold, summed
  long long mPlannedArea = 0;  // the same of the last plan
  std::vector<int> mAges;  // frames each command stayed the same
  std::vector<bool> mRestless;  // commands that changed after standing still
  std::vector<uint32_t> mChanged;  // textures whose texels changed since the last plan
  long long mKeeps = 0;
  long long mUses = 0;
};

}  // namespace zuzorev

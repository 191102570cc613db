// The sample's pointers as a player meets them at game size, over the
// things they pass over: each must keep its shape over the light things
// (the key's gold, the shelf's paper) and the dark ones (the desk, the
// hall's walls), and the take pointer must read as a hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "support/Shots.h"
#include "support/TestSupport.h"

namespace {

using testsupport::SampleCursors;
using testsupport::SSampleCursor;
using testsupport::SSamplePicture;

int Luminance(uint32_t argb) {
  return static_cast<int>((299 * ((argb >> 16) & 255) + 587 * ((argb >> 8) & 255) + 114 * (argb & 255)) / 1000);
}

int Alpha(const SSamplePicture& p, int x, int y) {
  if (x < 0 || y < 0 || x >= p.width || y >= p.height) return 0;
  return static_cast<int>(p.texels[static_cast<size_t>(y * p.width + x)] >> 24);
}

uint32_t Texel(const SSamplePicture& p, int x, int y) { return p.texels[static_cast<size_t>(y * p.width + x)]; }

// A ground the pointers pass over: the colour most of a sample picture's
// opaque texels have.
struct SGround {
  const char* what;
  uint32_t colour = 0;
};

uint32_t CommonColour(const std::string& picture) {
  const SSamplePicture p = testsupport::ReadSamplePicture(picture);
  std::map<uint32_t, int> counts;
  for (uint32_t texel : p.texels)
    if ((texel >> 24) == 255) ++counts[texel];
  uint32_t best = 0;
  int most = -1;
  for (const auto& [texel, count] : counts)
    if (count > most) {
      most = count;
      best = texel;
    }
  return best;
}

const std::vector<SGround>& Grounds() {
  static const std::vector<SGround> grounds = {
      {"the key's gold", CommonColour("hall_key.png")},
      {"the shelf's paper (the quill)", CommonColour("library_shelf02.png")},
      {"the desk's brown", CommonColour("hall_desk.png")},
      {"the hall's wall", CommonColour("hall_back.png")},
  };
  return grounds;
}

// Luminance apart from a ground that a player's eye tells at a glance.
constexpr int kStandsOut = 60;
// How far (in pixels, either way) from a pixel of its edge a pointer may
// first stand out: at a sharp corner (a cog's tooth, a finger's tip) the
// one-pixel ink edge lies that far, diagonally, from the fill inside it.
constexpr int kEdgeReach = 2;

// The pixels of a pointer's edge (opaque, a side neighbour clear) that lie
// farther than kEdgeReach from any of its opaque pixels standing out from
// the ground: there its shape is lost.
int LostEdgePixels(const SSamplePicture& p, uint32_t ground) {
  int lost = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      if (Alpha(p, x, y) != 255) continue;
      if (Alpha(p, x + 1, y) && Alpha(p, x - 1, y) && Alpha(p, x, y + 1) && Alpha(p, x, y - 1)) continue;
      bool shows = false;
      for (int dy = -kEdgeReach; dy <= kEdgeReach && !shows; ++dy)
        for (int dx = -kEdgeReach; dx <= kEdgeReach && !shows; ++dx)
          shows = Alpha(p, x + dx, y + dy) == 255 &&
                  std::abs(Luminance(Texel(p, x + dx, y + dy)) - Luminance(ground)) >= kStandsOut;
      if (!shows) ++lost;
    }
  return lost;
}

// The pointers side by side at game size (a row a ground), and four times
// as big, for a person to look at (LHT_SHOTS).
void SaveSetShots() {
  constexpr int kCell = 40;
  const auto& cursors = SampleCursors();
  const auto& grounds = Grounds();
  const int width = kCell * static_cast<int>(cursors.size()), height = kCell * static_cast<int>(grounds.size());
  std::vector<uint32_t> sheet(static_cast<size_t>(width * height));
  for (int row = 0; row < static_cast<int>(grounds.size()); ++row)
    for (int col = 0; col < static_cast<int>(cursors.size()); ++col)
      for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
          const SSamplePicture& p = cursors[static_cast<size_t>(col)].picture;
          const uint32_t under = grounds[static_cast<size_t>(row)].colour;
          const int px = x - 4, py = y - 4;
          uint32_t out = under;
          if (px >= 0 && py >= 0 && px < p.width && py < p.height) {
            const uint32_t over = Texel(p, px, py);
            const uint32_t a = over >> 24;
            out = 0xFF000000u;
            for (int shift : {16, 8, 0})
              out |= ((((over >> shift) & 255) * a + ((under >> shift) & 255) * (255 - a)) / 255) << shift;
          }
          sheet[static_cast<size_t>((row * kCell + y) * width + col * kCell + x)] = out;
        }
  testsupport::SaveShot("pointers-at-game-size", sheet, width, height);
  testsupport::SaveShot("pointers-magnified", sheet, width, height, 4);
}

TEST(SamplePointers, EachKeepsItsShapeOverTheSamplesLightAndDarkThings) {
  ASSERT_EQ(SampleCursors().size(), 6u) << "the arrow, the cog, the hand that takes, the hand that points, the eye "
                                           "and the magnifier";
  for (const SGround& ground : Grounds()) ASSERT_NE(ground.colour, 0u) << ground.what;
  for (const SSampleCursor& cursor : SampleCursors()) {
    ASSERT_EQ(cursor.picture.width, 32) << cursor.name;
    ASSERT_EQ(cursor.picture.height, 32) << cursor.name;
    for (const SGround& ground : Grounds())
      EXPECT_EQ(LostEdgePixels(cursor.picture, ground.colour), 0)
          << cursor.name << " over " << ground.what << ": pixels of its edge farther than " << kEdgeReach
          << " from any part of it that stands out";
  }
  SaveSetShots();
}

// An open hand, not a card: a row through its upper part crosses four
// fingers, each a run of light pixels with ink or a gap between them.
TEST(SamplePointers, TheTakeHandsFingersStandApart) {
  const SSampleCursor* hand = nullptr;
  for (const SSampleCursor& cursor : SampleCursors())
    if (cursor.name == "cur_vzat") hand = &cursor;
  ASSERT_NE(hand, nullptr);
  const SSamplePicture& p = hand->picture;
  int most = 0;
  for (int y = 0; y < p.height / 2; ++y) {
    int runs = 0;
    bool inRun = false;
    for (int x = 0; x < p.width; ++x) {
      const bool light = Alpha(p, x, y) == 255 && Luminance(Texel(p, x, y)) >= 160;
      if (light && !inRun) ++runs;
      inRun = light;
    }
    most = std::max(most, runs);
  }
  EXPECT_GE(most, 4) << "the most fingers a row of the hand's upper half crosses";
}

}  // namespace

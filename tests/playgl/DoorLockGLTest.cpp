// The last door's lock on the GL device, read back in pixels: a new player
// reaches the lock through the hall and the library (played headless:
// nothing to look at), comes back to it and solves it with the mouse. A
// flying piece is drawn over the resting ones, a piece at home shows its
// gold mark, and once the picture is whole the chapter goes on to its end
// texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "Engine/rovovoz/TextManager.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Game.h"
#include "Interface/GamePanel.h"
#include "Levels/Puzzles/Level_04_MG_01.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "PlayGLSupport.h"
#include "support/TestSupport.h"

namespace {

using playgl::SRect;

using playgl::kHeight;
using playgl::kWidth;
constexpr int kCell = 96;     // a piece on the screen
constexpr int kTexels = 48;   // a piece in the picture
constexpr int kPictureSide = 5 * kTexels;

using playgl::GLReplay;

CLevel_04_MG_01* TheLock() {
  CBaseEpisod* episod = gLogic ? gLogic->GetEpisod() : nullptr;
  return episod ? dynamic_cast<CLevel_04_MG_01*>(episod->GetCurrentScene()) : nullptr;
}

// The window rectangle of a piece whose middle is at the scene point.
SRect PieceRect(const zormath::Vec3f& at) {
  const playgl::SPoint middle = playgl::WindowPoint(at.x, at.z);
  return {middle.x - kCell / 2, middle.y - kCell / 2, kCell, kCell};
}

SRect Intersect(SRect a, SRect b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// How far the window's pixels of `part` lie, on average per channel, from
// the picture of `piece` drawn over the rectangle `drawn`.
double DistanceToPiece(const std::vector<uint32_t>& frame, SRect part, SRect drawn, int piece,
                       const std::vector<uint32_t>& picture) {
  const int column = piece % 5, row = piece / 5;
  double sum = 0;
  int count = 0;
  for (int y = part.y; y < part.y + part.height; ++y)
    for (int x = part.x; x < part.x + part.width; ++x) {
      const int u = std::clamp((x - drawn.x) * kTexels / kCell, 0, kTexels - 1);
      const int v = std::clamp((y - drawn.y) * kTexels / kCell, 0, kTexels - 1);
      const uint32_t want = picture[static_cast<size_t>((row * kTexels + v) * kPictureSide + column * kTexels + u)];
      const uint32_t got = frame[static_cast<size_t>(y * kWidth + x)];
      for (int shift : {0, 8, 16}) sum += std::abs(Channel(want, shift) - Channel(got, shift));
      ++count;
    }
  return count ? sum / (3.0 * count) : 1e9;
}

// The share of the pixels from `from` to `to` pixels inside a cell's edge
// that pass a colour test.
template <typename Pass>
double RingShare(const std::vector<uint32_t>& frame, SRect cell, int from, int to, Pass pass) {
  int hits = 0, count = 0;
  for (int y = cell.y + from; y < cell.y + cell.height - from; ++y)
    for (int x = cell.x + from; x < cell.x + cell.width - from; ++x) {
      const int inX = std::min(x - cell.x, cell.x + cell.width - 1 - x);
      const int inY = std::min(y - cell.y, cell.y + cell.height - 1 - y);
      if (std::min(inX, inY) > to) continue;
      const uint32_t p = frame[static_cast<size_t>(y * kWidth + x)];
      if (pass(Channel(p, 16), Channel(p, 8), Channel(p, 0))) ++hits;
      ++count;
    }
  return count ? static_cast<double>(hits) / count : 0.0;
}

// The share of the ring 3 to 7 pixels inside a cell's edge that is gold
// (the home mark's frame).
double GoldShare(const std::vector<uint32_t>& frame, SRect cell) {
  return RingShare(frame, cell, 3, 7, [](int r, int g, int b) { return r > 170 && g > 120 && b < 130 && r > b + 80; });
}

// The share of the ring 1 to 3 pixels inside a cell's edge that is the
// flight mark's pale blue or white.
double FlightShare(const std::vector<uint32_t>& frame, SRect cell) {
  return RingShare(frame, cell, 1, 3, [](int, int g, int b) { return b > 200 && g > 200; });
}

// A frame of the lock with what the lock held when it was drawn.
struct SLook {
  std::vector<uint32_t> frame;
  int piece = -1;     // the piece looked at
  int under = -1;     // the resting piece under a flying one
  zormath::Vec3f at;  // where the piece was
  zormath::Vec3f underAt;
};

class DoorLockPlay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sDriver = std::make_unique<storytest::StoryDriver>(zuzorev::EDeviceKind::Headless);
    std::string reason;
    if (!sDriver->Play(GLReplay("door-reach.replay"), reason)) {
      sReason = "the way to the lock: " + reason;
      return;
    }
    sDriver->SetDevice(zuzorev::EDeviceKind::GL);
    const size_t scrambled = playgl::StepFrame(GLReplay("door-solve.replay"), "the scrambled lock is looked at") + 5;
    storytest::gFrameProbe = [scrambled](zuzorev::CRenderSystem& render, size_t turn) {
      CLevel_04_MG_01* lock = TheLock();
      if (!lock) return;
      if (turn == scrambled) {
        Keep(render, sScrambled, -1);
        if (rovovoz::CGUIBaseObject* line = gGamePanel ? gGamePanel->GetChild(L"LTipsMiniGame") : nullptr)
          sTips = line->GetText();
        if (gTextManager) sRules = gTextManager->GetText(L"k_game_panel", L"t_tips_minigame");
      }
      if (sFlight.frame.empty()) LookForFlight(render, *lock);
      if (sHome.frame.empty()) LookForHome(render, *lock);
      LookForStillFlight(render, *lock);
      // A second after the last exchange, with the last two pieces landed.
      if (lock->IsDone() && ++sDoneTurns == 20) Keep(render, sSolved, -1);
    };
    const bool played = sDriver->Play(GLReplay("door-solve.replay"), reason);
    storytest::gFrameProbe = nullptr;
    if (!played) sReason = "the lock: " + reason;
    for (const auto& [name, look] : {std::pair{"scrambled", &sScrambled}, {"flight", &sFlight}, {"home", &sHome},
                                     {"solved", &sSolved}, {"still-flying", &sStill}, {"landed", &sLanded}})
      if (!look->frame.empty()) playgl::SaveShot("door-" + std::string(name), look->frame, kWidth, kHeight);
  }
  static void TearDownTestSuite() { sDriver.reset(); }
  void SetUp() override { ASSERT_TRUE(sReason.empty()) << sReason; }

  static void Keep(zuzorev::CRenderSystem& render, SLook& look, int piece) {
    render.ReadPixels(0, 0, kWidth, kHeight, look.frame);
    look.piece = piece;
  }
  // A piece flying half over a resting one, its glow gone.
  static void LookForFlight(zuzorev::CRenderSystem& render, const CLevel_04_MG_01& lock) {
    for (int i = 0; i < CLevel_04_MG_01::kPieces; ++i) {
      const auto& flying = lock.GetPiece(i);
      if (flying.state != CLevel_04_MG_01::kFlying || flying.glow > 0.0f) continue;
      for (int j = 0; j < CLevel_04_MG_01::kPieces; ++j) {
        const auto& resting = lock.GetPiece(j);
        if (resting.state == CLevel_04_MG_01::kFlying) continue;
        const float dx = std::fabs(flying.position.x - resting.position.x);
        const float dz = std::fabs(flying.position.z - resting.position.z);
        if (dx > 40.0f || dz > 40.0f || dx + dz < 24.0f) continue;
        Keep(render, sFlight, i);
        sFlight.under = j;
        sFlight.at = flying.position;
        sFlight.underAt = resting.position;
        return;
      }
    }
  }
  // A piece still in flight that lies within a pixel of its cell (it looks
  // settled), then the same piece once it has landed.
  static void LookForStillFlight(zuzorev::CRenderSystem& render, const CLevel_04_MG_01& lock) {
    if (sStill.frame.empty()) {
      for (int i = 0; i < CLevel_04_MG_01::kPieces; ++i) {
        const auto& piece = lock.GetPiece(i);
        if (piece.state != CLevel_04_MG_01::kFlying) continue;
        const zormath::Vec3f& cell = lock.GetCellPosition(piece.row * 5 + piece.column);
        if (std::fabs(piece.position.x - cell.x) > 1.0f || std::fabs(piece.position.z - cell.z) > 1.0f) continue;
        Keep(render, sStill, i);
        sStill.at = cell;
        return;
      }
    } else if (sLanded.frame.empty() && lock.GetPiece(sStill.piece).state != CLevel_04_MG_01::kFlying) {
      // Once no piece flies next to it (a flying neighbour's mark reaches
      // over the cell's edge).
      for (int i = 0; i < CLevel_04_MG_01::kPieces; ++i) {
        const auto& other = lock.GetPiece(i);
        if (other.state == CLevel_04_MG_01::kFlying && std::fabs(other.position.x - sStill.at.x) < 110.0f &&
            std::fabs(other.position.z - sStill.at.z) < 110.0f)
          return;
      }
      Keep(render, sLanded, sStill.piece);
      sLanded.at = sStill.at;
    }
  }
  // A piece at home with its mark fully lit, not under the pointer.
  static void LookForHome(zuzorev::CRenderSystem& render, const CLevel_04_MG_01& lock) {
    for (int i = 0; i < CLevel_04_MG_01::kPieces; ++i) {
      const auto& piece = lock.GetPiece(i);
      if (piece.state != CLevel_04_MG_01::kHome || piece.glow < 1.0f) continue;
      Keep(render, sHome, i);
      sHome.at = piece.position;
      return;
    }
  }

  static std::unique_ptr<storytest::StoryDriver> sDriver;
  static std::string sReason;
  static SLook sScrambled, sFlight, sHome, sSolved, sStill, sLanded;
  static int sDoneTurns;
  static std::wstring sTips, sRules;
};

std::unique_ptr<storytest::StoryDriver> DoorLockPlay::sDriver;
std::string DoorLockPlay::sReason;
SLook DoorLockPlay::sScrambled, DoorLockPlay::sFlight, DoorLockPlay::sHome, DoorLockPlay::sSolved,
    DoorLockPlay::sStill, DoorLockPlay::sLanded;
int DoorLockPlay::sDoneTurns = 0;
std::wstring DoorLockPlay::sTips, DoorLockPlay::sRules;

}  // namespace

TEST_F(DoorLockPlay, AFlyingPieceIsDrawnOverTheRestingOnes) {
  ASSERT_FALSE(sFlight.frame.empty()) << "a piece flew over another";
  const std::vector<uint32_t> picture = playgl::PicturePart("mosaic_picture.png", {0, 0, 1, 1});
  ASSERT_EQ(picture.size(), static_cast<size_t>(kPictureSide * kPictureSide));
  const SRect flying = PieceRect(sFlight.at), resting = PieceRect(sFlight.underAt);
  // Where both lie, away from the edges the grooves and the fine motion
  // blur.
  SRect both = Intersect(flying, resting);
  both = {both.x + 4, both.y + 4, both.width - 8, both.height - 8};
  ASSERT_GT(both.width * both.height, 200) << "the two pieces overlap";
  const double toFlying = DistanceToPiece(sFlight.frame, both, flying, sFlight.piece, picture);
  const double toResting = DistanceToPiece(sFlight.frame, both, resting, sFlight.under, picture);
  EXPECT_LT(toFlying * 2, toResting) << "piece " << sFlight.piece + 1 << " is seen where it overlaps piece "
                                     << sFlight.under + 1 << " (distances " << toFlying << ", " << toResting << ")";
}

TEST_F(DoorLockPlay, APieceThatLooksSettledIsFramedInBlueUntilItLands) {
  ASSERT_FALSE(sStill.frame.empty()) << "a flying piece came within a pixel of its cell";
  ASSERT_FALSE(sLanded.frame.empty()) << "and landed";
  const SRect cell = PieceRect(sStill.at);
  EXPECT_GT(FlightShare(sStill.frame, cell), 0.6) << "piece " << sStill.piece + 1 << " still in flight";
  EXPECT_LT(FlightShare(sLanded.frame, cell), 0.1) << "piece " << sLanded.piece + 1 << " landed";
  EXPECT_LT(FlightShare(sScrambled.frame, cell), 0.1) << "the same cell before anything flew";
}

TEST_F(DoorLockPlay, ThePanelSaysHowTheLockIsPlayed) {
  ASSERT_FALSE(sRules.empty()) << "the lock's rules are among the panel's texts";
  EXPECT_EQ(sTips, sRules) << "the panel's mini-game line, on coming back to the lock";
}

TEST_F(DoorLockPlay, APieceAtHomeShowsItsMark) {
  ASSERT_FALSE(sHome.frame.empty()) << "a piece came home";
  ASSERT_FALSE(sScrambled.frame.empty()) << "the scrambled lock was drawn";
  const SRect cell = PieceRect(sHome.at);
  EXPECT_GT(GoldShare(sHome.frame, cell), 0.8) << "piece " << sHome.piece + 1 << " at home is framed in gold";
  EXPECT_LT(GoldShare(sScrambled.frame, cell), 0.3) << "the same cell before, with a stranger in it, is not";
}

TEST_F(DoorLockPlay, TheSolvedLockOpensTheDoorAndTheStoryGoesOn) {
  ASSERT_FALSE(sSolved.frame.empty()) << "the lock was solved by the mouse";
  const std::vector<storytest::STurn>& turns = sDriver->Turns();
  const auto lock = std::find_if(turns.begin(), turns.end(),
                                 [](const storytest::STurn& t) { return storytest::InScene(t, L"Back_4_MG3.xml"); });
  ASSERT_NE(lock, turns.end()) << "the play came back to the lock";
  const auto final = std::find_if(lock, turns.end(),
                                  [](const storytest::STurn& t) { return t.step == L"Final" && t.rolik; });
  EXPECT_NE(final, turns.end()) << "the door opened and the chapter ended in its end texts";
}

// The log pile, the chopping block, the painting and the rower played by
// the running game on the GL device: a new player walks into the library,
// and with cheats on goes up to the lamp room and opens each room from there
// as a developer does (F1, the word, Enter, F1 again), played with the mouse
// (the pile and the block to a few real moves and then the skip, the
// painting and the rower to their ends), and handed back to the lamp room. The painting comes before the rower: its
// picture is the rower's pose. A frame of each room is kept (LHT_SHOTS).
// Then the pointer rests on everything a player can click in the lamp room,
// goes down its hatch to the library, rests on everything there, goes
// through its door back to the hall (lit and unlocked) and rests on
// everything there: something is drawn at the pointer over each thing, the
// portal arrow over each way out, and nothing stays behind once it left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AppConfig.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/zuzorev/EventQueue.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Engine/zuzorev/WindowSystem.h"
#include "Game.h"
#include "Levels/Puzzles/Level_17_MG_05.h"
#include "Levels/Puzzles/Level_22_MG_06.h"
#include "Levels/Puzzles/Level_24_MG_16.h"
#include "Levels/Puzzles/Level_26_MG_13.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "PlayGLSupport.h"
#include "Platform/Strings.h"
#include "PointerWalk.h"
#include "support/TestSupport.h"

namespace {

using playgl::kHeight;
using playgl::kWidth;
// SDL scancodes of the keys the developer's command line takes.
constexpr int kKeyF1 = 58, kKeyEnter = 40;

using playgl::Current;
using playgl::Episod;
using playgl::InScene;
using playgl::Running;

void Push(zuzorev::SInputEvent e) {
  if (gGameCore && gGameCore->GetWindow()) gGameCore->GetWindow()->GetEvents().Push(std::move(e));
}

void MoveTo(float x, float z) {
  const playgl::SPoint p = playgl::WindowPoint(x, z);
  Push(zuzorev::SInputEvent::MouseMove(p.x, p.y));
}

void Button(float x, float z, bool down) {
  const playgl::SPoint p = playgl::WindowPoint(x, z);
  Push(down ? zuzorev::SInputEvent::MouseDown(0, p.x, p.y) : zuzorev::SInputEvent::MouseUp(0, p.x, p.y));
}

void Key(int key) {
  Push(zuzorev::SInputEvent::KeyDown(key));
  Push(zuzorev::SInputEvent::KeyUp(key));
}

// One thing to do in a room: after `wait` turns, `act` runs each turn until
// it answers that it is done.
struct SStep {
  int wait;
  std::function<bool()> act;
};

// What happened in one room.
struct SRoomPlay {
  bool opened = false;   // its puzzle ran
  bool moved = false;    // the moves did what they should
  bool ended = false;    // the lamp room came after it
  std::string note;      // what went wrong, where the moves did not work
  std::vector<uint32_t> shot;
};

struct SPartFourRoom {
  const char* word;
  bool (*running)();
  std::vector<SStep> (*steps)(SRoomPlay& play);
};

bool gShoot = false;  // the next drawn frame is kept

bool Shoot() {
  gShoot = true;
  return true;
}

void Skip() {
  if (CBaseEpisod* episod = Episod()) episod->ForwardSceneAction(L"a_skip", 0, 0, -1);
}

// A click is a move, then the button down a turn later and up the next.
void AddClick(std::vector<SStep>& steps, float x, float z) {
  for (const int edge : {0, 1, 2})
    steps.push_back({1, [x, z, edge] {
                       if (edge == 0)
                         MoveTo(x, z);
                       else
                         Button(x, z, edge == 1);
                       return true;
                     }});
}

// The sixth small log, on top of the heap, carried into the rack's lowest
// shelf, where it falls to the floor; then the skip.
std::vector<SStep> LogSteps(SRoomPlay& play) {
  auto* logs = Current<CLevel_17_MG_05>();
  const SLogBox& top = logs->GetRecords()[5];
  std::vector<SStep> steps;
  AddClick(steps, top.positionX, top.positionZ);
  steps.push_back({2, [&play, logs] {
                     if (!logs->IsHolding()) play.note += "the log was not taken; ";
                     MoveTo(100.0f, 0.0f);
                     return true;
                   }});
  steps.push_back({1, [] {
                     MoveTo(-150.0f, -100.0f);
                     return true;
                   }});
  steps.push_back({1, [] {
                     MoveTo(-300.0f, -150.0f);
                     return Shoot();
                   }});
  AddClick(steps, -300.0f, -150.0f);
  steps.push_back({30, [&play, logs] {
                     const SLogBox& log = logs->GetRecords()[5];
                     play.moved = !logs->IsHolding() && log.positionX < -200.0f && log.positionZ < -190.0f;
                     Skip();
                     return true;
                   }});
  return steps;
}

// The axe dropped into the current round's crack, and once more beside
// the next round; then the skip.
std::vector<SStep> AxeSteps(SRoomPlay& play) {
  auto* axe = Current<CLevel_22_MG_06>();
  auto dropWhen = [axe](std::function<bool(float x, const CLevel_22_MG_06::SLogRange&)> wanted) {
    return [axe, wanted] {
      if (axe->GetState() != CLevel_22_MG_06::kSwinging ||
          !wanted(axe->GetAxePosition().x, CLevel_22_MG_06::kRanges[axe->GetCurrent()]))
        return false;
      Button(0.0f, 100.0f, true);
      return true;
    };
  };
  std::vector<SStep> steps;
  steps.push_back({1, [] {
                     MoveTo(0.0f, 100.0f);
                     return true;
                   }});
  steps.push_back({1, dropWhen([](float x, const auto& r) { return std::fabs(x - r.crackX) < 16.0f; })});
  steps.push_back({1, [] {
                     Button(0.0f, 100.0f, false);
                     return true;
                   }});
  // The halves fly apart.
  steps.push_back({0, [axe] { return axe->GetState() == CLevel_22_MG_06::kSplit && axe->GetTimer() > 0.7f && Shoot(); }});
  steps.push_back({0, [axe] { return axe->GetState() == CLevel_22_MG_06::kSwinging; }});
  steps.push_back({1, dropWhen([](float x, const auto& r) { return x < r.xMin - 20.0f; })});
  steps.push_back({1, [&play, axe] {
                     Button(0.0f, 100.0f, false);
                     play.moved = axe->GetSplitCount() == 1 && axe->GetState() == CLevel_22_MG_06::kMissed;
                     return true;
                   }});
  steps.push_back({30, [] {
                     Skip();
                     return true;
                   }});
  return steps;
}

// The clean brush from its rest, then each part in its own paint; the
// last stroke ends the puzzle.
std::vector<SStep> BrushSteps(SRoomPlay& play) {
  auto* painting = Current<CLevel_26_MG_13>();
  // The pots by paint (red, violet, yellow, green, orange) and the parts.
  static constexpr float kPotX[] = {160.0f, -160.0f, 0.0f, -80.0f, 80.0f};
  static constexpr float kPartX[] = {-30.0f, 70.0f, 160.0f, -150.0f, 40.0f};
  static constexpr float kPartZ[] = {210.0f, 200.0f, 230.0f, 135.0f, 30.0f};
  std::vector<SStep> steps;
  AddClick(steps, -380.0f, -200.0f);
  for (int part = 0; part < CLevel_26_MG_13::kParts; ++part) {
    AddClick(steps, kPotX[part], -205.0f);
    AddClick(steps, kPartX[part], kPartZ[part]);
    if (part == 2) steps.push_back({1, Shoot});
  }
  steps.push_back({2, [&play, painting] {
                     play.moved = painting->IsDone() && !painting->IsHolding();
                     return true;
                   }});
  return steps;
}

// Each arm part dragged about its hinge to its pose, shoulders first.
std::vector<SStep> ArmSteps(SRoomPlay& play) {
  auto* arms = Current<CLevel_24_MG_16>();
  const struct {
    int bone;
    float target, side;
  } drags[] = {{CLevel_24_MG_16::kLeftShoulder, -0.46f, 1.0f},
               {CLevel_24_MG_16::kRightShoulder, 5.85f, -1.0f},
               {CLevel_24_MG_16::kLeftHand, -1.46f, 1.0f},
               {CLevel_24_MG_16::kRightHand, -1.6f, -1.0f}};
  std::vector<SStep> steps;
  for (const auto& drag : drags) {
    // The bone's place is read when its drag begins: the hands hang on the
    // shoulders moved before them.
    auto at = std::make_shared<std::function<zormath::Vec3f(float)>>();
    steps.push_back({2, [arms, drag, at] {
                       const CBone& bone = arms->GetBone(drag.bone);
                       const zormath::Vec3f pivot = bone.GetPivot();
                       const float from = bone.GetAngle() + bone.GetBaseAngle();
                       const float to = drag.target + bone.GetBaseAngle();
                       *at = [pivot, from, to, side = drag.side](float t) {
                         const float a = from + (to - from) * t;
                         return zormath::Vec3f(pivot.x + side * 20.0f * std::cos(a), 0.0f,
                                               pivot.z + side * 20.0f * std::sin(a));
                       };
                       const zormath::Vec3f p = (*at)(0.0f);
                       MoveTo(p.x, p.z);
                       Button(p.x, p.z, true);
                       return true;
                     }});
    for (const float t : {0.33f, 0.66f, 1.0f})
      steps.push_back({1, [at, t, drag] {
                         const zormath::Vec3f p = (*at)(t);
                         MoveTo(p.x, p.z);
                         return drag.bone != CLevel_24_MG_16::kLeftHand || t != 0.66f || Shoot();
                       }});
    steps.push_back({1, [at] {
                       const zormath::Vec3f p = (*at)(1.0f);
                       Button(p.x, p.z, false);
                       return true;
                     }});
  }
  steps.push_back({1, [&play, arms] {
                     play.moved = arms->IsDone();
                     return true;
                   }});
  return steps;
}

const SPartFourRoom kPartFourRooms[] = {
    {"logs", Running<CLevel_17_MG_05>, LogSteps},
    {"axe", Running<CLevel_22_MG_06>, AxeSteps},
    {"brush", Running<CLevel_26_MG_13>, BrushSteps},
    {"arms", Running<CLevel_24_MG_16>, ArmSteps},
};

// The rooms one after another: the word typed where the keeper stands,
// the room's steps once its puzzle has run a moment, the lamp room after.
class CRoomTour {
 public:
  CRoomTour(std::vector<SRoomPlay>& plays, playgl::CPointerWalk& walk) : mPlays(plays), mWalk(walk) {}

  void Turn() {
    if (mRoom >= std::size(kPartFourRooms)) {
      // Back in the lamp room after the last room, the pointer is walked
      // down to the hall (not after a tour that gave up); then the play ends.
      const bool walked = mRoom > std::size(kPartFourRooms) || mWalk.Turn();
      if (walked && !mQuit) Push(zuzorev::SInputEvent::Of(zuzorev::EInputEvent::Quit));
      mQuit = mQuit || walked;
      return;
    }
    const SPartFourRoom& room = kPartFourRooms[mRoom];
    SRoomPlay& play = mPlays[mRoom];
    ++mWait;

    switch (mPhase) {
      case kWalk:  // up to the lamp room (by its word) first, then a moment there
        if (!mClimbed && InScene(L"Back_2.xml") && mWait >= 20) {
          mClimbed = true;
          mWord = "lamproom";
        } else if (InScene(L"Back_4.xml") && mWait >= 20) {
          mWord = room.word;
        } else {
          return;
        }
        gAppConfig.mCheatOn = 1;
        Key(kKeyF1);
        Next(kTyping);
        return;
      case kTyping: {
        zuzorev::SInputEvent text = zuzorev::SInputEvent::Of(zuzorev::EInputEvent::Text);
        text.text = Platform::Utf8ToWide(mWord);
        Push(text);
        Next(kEnter);
        return;
      }
      case kEnter:
        Key(kKeyEnter);
        Next(kClosing);
        return;
      case kClosing:  // the command line is put away again
        Key(kKeyF1);
        Next(mWord == room.word ? kOpening : kWalk);
        return;
      case kOpening:  // the puzzle runs and the room has faded in
        if (!room.running() || Episod()->GetState() != 1) {
          if (++mOpening > 200) Give(play, "the room did not open");
          mWait = 0;
          return;
        }
        if (mWait < 10) return;
        play.opened = true;
        mSteps = room.steps(play);
        mStep = 0;
        Next(kPlaying);
        return;
      case kPlaying:
        if (mStep < mSteps.size()) {
          if (mWait > 600) return Give(play, "a step never came to pass");
          if (mWait >= mSteps[mStep].wait && mSteps[mStep].act()) {
            ++mStep;
            mWait = 0;
          }
          return;
        }
        Next(kLeaving);
        return;
      case kLeaving:
        if (InScene(L"Back_4.xml")) {
          play.ended = true;
          Next(kWalk);
          ++mRoom;
        } else if (mWait > 400) {
          Give(play, "the lamp room never came");
        }
        return;
    }
  }

 private:
  enum EPhase { kWalk, kTyping, kEnter, kClosing, kOpening, kPlaying, kLeaving };

  void Next(EPhase phase) {
    mPhase = phase;
    mWait = mOpening = 0;
  }
  // The tour stops here: the rest cannot be played.
  void Give(SRoomPlay& play, const std::string& why) {
    play.note += why;
    mRoom = std::size(kPartFourRooms) + 1;
  }

  std::vector<SRoomPlay>& mPlays;
  playgl::CPointerWalk& mWalk;
  size_t mRoom = 0;
  EPhase mPhase = kWalk;
  int mWait = 0;
  std::vector<SStep> mSteps;
  size_t mStep = 0;
  bool mQuit = false;
  bool mClimbed = false;
  int mOpening = 0;
  std::string mWord;
};

// The puzzle rooms' replay (a new player walks into the library and waits)
// with its end put far off: the tour quits once it has been round.
std::filesystem::path TourReplay(const testsupport::TempDir& dir) {
  std::ifstream in(testsupport::FixturesDir() / "story" / "story-puzzle-rooms.replay");
  std::ostringstream out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.find(" quit") != std::string::npos) {
      out << std::stoi(line) + 4000 << " quit\n";
    } else {
      out << line << "\n";
    }
  }
  const std::filesystem::path file = dir.Path() / "part-four-rooms.replay";
  std::ofstream(file) << out.str();
  return file;
}

class PartFourRooms : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sPlays.assign(std::size(kPartFourRooms), SRoomPlay());
    testsupport::TempDir dir;
    sDriver = std::make_unique<storytest::StoryDriver>(zuzorev::EDeviceKind::GL);
    sWalk = std::make_unique<playgl::CPointerWalk>(std::vector<playgl::SPointerRoom>{
        {"lamp room", L"Back_4.xml", "Back_4_tr.zorm", "T_HatchDown"},
        {"library", L"Back_2.xml", "Back_2_tr.zorm", "T_DoorBack"},
        {"hall", L"Back_1.xml", "Back_1_tr.zorm", nullptr},
    });
    CRoomTour tour(sPlays, *sWalk);
    storytest::gExtraProbe = [&tour] { tour.Turn(); };
    storytest::gFrameProbe = [](zuzorev::CRenderSystem& render, size_t) {
      sWalk->Look(render);
      if (!gShoot) return;
      gShoot = false;
      for (size_t r = 0; r < sPlays.size(); ++r)
        if (sPlays[r].opened && !sPlays[r].ended && sPlays[r].shot.empty()) {
          render.ReadPixels(0, 0, kWidth, kHeight, sPlays[r].shot);
          playgl::SaveShot(std::string("part-four-") + kPartFourRooms[r].word, sPlays[r].shot, kWidth, kHeight);
          break;
        }
    };
    std::string reason;
    if (!sDriver->Play(TourReplay(dir), reason)) sReason = reason;
    storytest::gExtraProbe = nullptr;
    storytest::gFrameProbe = nullptr;
    gAppConfig.mCheatOn = 0;
  }
  static void TearDownTestSuite() {
    sDriver.reset();
    sWalk.reset();
  }
  void SetUp() override { ASSERT_TRUE(sReason.empty()) << sReason; }

  static inline std::unique_ptr<playgl::CPointerWalk> sWalk;
  static std::unique_ptr<storytest::StoryDriver> sDriver;
  static std::string sReason;
  static std::vector<SRoomPlay> sPlays;
};

std::unique_ptr<storytest::StoryDriver> PartFourRooms::sDriver;
std::string PartFourRooms::sReason;
std::vector<SRoomPlay> PartFourRooms::sPlays;

}  // namespace

TEST_F(PartFourRooms, EachRoomOpensByItsWordIsPlayedWithTheMouseAndLeadsBackToTheLampRoom) {
  for (size_t r = 0; r < std::size(kPartFourRooms); ++r) {
    const SRoomPlay& play = sPlays[r];
    SCOPED_TRACE(kPartFourRooms[r].word);
    EXPECT_TRUE(play.opened) << play.note;
    EXPECT_TRUE(play.moved) << "the mouse played it: " << play.note;
    EXPECT_TRUE(play.ended) << play.note;
    ASSERT_EQ(play.shot.size(), static_cast<size_t>(kWidth * kHeight)) << "a frame of the room was kept";
    EXPECT_GT(playgl::ColourCount(playgl::Crop(play.shot, {0, 0, kWidth, 600})), 12) << "the room is drawn";
  }
}

TEST_F(PartFourRooms, TheTourLogsNoError) { playgl::ExpectNoErrorLogged(*sDriver); }

namespace {

// Half the side of the middle of the box round the pointer, where the
// portal arrow stands, and how many of its pixels must change for a thing
// drawn there: a cursor changes a few hundred of them, an arrow over a
// thousand, the room's own motion (the cat) a few dozen.
constexpr int kMiddleReach = 24;
constexpr int kDrawnPixels = 64;

// How the box round the pointer changed.
struct SPointerLook {
  std::string cursor;  // the cursor image drawn at the pointer ("" none)
  int came = 0;        // pixels of the middle that changed when the pointer came,
  int left = 0;        // back when it left,
  int stayed = 0;      // and from before it came to after it left
  bool concentrated = false;  // its coming and leaving changed the middle far more than the rest of the box
};

SPointerLook LookAt(const playgl::SPointerRest& rest) {
  SPointerLook look;
  look.cursor = playgl::CursorImageAt(rest.resting, rest.box, rest.at);
  const playgl::SRect middle{rest.at.x - kMiddleReach - rest.box.x, rest.at.y - kMiddleReach - rest.box.y,
                             2 * kMiddleReach, 2 * kMiddleReach};
  // The pixels of the box inside the middle, or outside it.
  const auto part = [&](const std::vector<uint32_t>& pixels, bool inside) {
    std::vector<uint32_t> out;
    if (pixels.size() != static_cast<size_t>(rest.box.width) * static_cast<size_t>(rest.box.height)) return out;
    for (int y = 0; y < rest.box.height; ++y)
      for (int x = 0; x < rest.box.width; ++x)
        if ((x >= middle.x && x < middle.x + middle.width && y >= middle.y && y < middle.y + middle.height) == inside)
          out.push_back(pixels[static_cast<size_t>(y) * static_cast<size_t>(rest.box.width) + static_cast<size_t>(x)]);
    return out;
  };
  const auto changed = [&](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, bool inside) {
    return playgl::DifferentPixels(part(a, inside), part(b, inside), 24);
  };
  look.came = changed(rest.before, rest.resting, true);
  look.left = changed(rest.resting, rest.after, true);
  look.stayed = changed(rest.before, rest.after, true);
  // Shares of the middle and of the ring round it: a flash or a sway of
  // the room changes both alike.
  const double middleArea = middle.width * middle.height;
  const double ringArea = rest.box.width * rest.box.height - middleArea;
  const int ring = std::max(changed(rest.before, rest.resting, false), changed(rest.resting, rest.after, false));
  look.concentrated = std::min(look.came, look.left) / middleArea > 2.0 * ring / ringArea;
  return look;
}

// The ways out the pointer must rest on, the library's tall candle (a
// "mouse" thing, paper coloured like the finger pointer once was) and the
// first thing of its shelf (a thing to take).
const struct {
  const char* room;
  const char* thing;
  const char* group;
} kMustRestOn[] = {
    {"hall", "T_Door", "portal"},        {"library", "T_DoorBack", "portal"}, {"library", "T_Hatch", "portal"},
    {"lamp room", "T_HatchDown", "portal"}, {"library", "T_Candle", "mouse"}, {"library", "T_Hog_01", "hog"},
};

}  // namespace

TEST_F(PartFourRooms, ThePointerShowsOverEverythingToClickInTheLampRoomTheLibraryAndTheHall) {
  EXPECT_EQ(sWalk->Note(), "") << "the walk from the lamp room down to the hall";
  const std::vector<playgl::SPointerRest>& rests = sWalk->Rests();
  for (const auto& must : kMustRestOn)
    EXPECT_TRUE(std::any_of(rests.begin(), rests.end(), [&](const playgl::SPointerRest& rest) {
      return rest.room == must.room && rest.thing == must.thing && rest.group == must.group;
    })) << "the pointer rested on the " << must.room << "'s " << must.thing << " (" << must.group << ")";
  for (const playgl::SPointerRest& rest : rests) {
    const std::string where = "the " + rest.room + "'s " + rest.thing;
    SCOPED_TRACE(where + " (" + rest.group + ") at " + std::to_string(rest.at.x) + ", " + std::to_string(rest.at.y));
    for (const auto& [name, pixels] : {std::pair{"before", &rest.before}, {"resting", &rest.resting}, {"after", &rest.after}}) {
      ASSERT_EQ(pixels->size(), static_cast<size_t>(rest.box.width) * static_cast<size_t>(rest.box.height))
          << "the box round the pointer was read back " << name;
      playgl::SaveShot("pointer-" + rest.room + "-" + rest.thing + "-" + name, *pixels, rest.box.width, rest.box.height);
    }
    const SPointerLook look = LookAt(rest);
    const std::string numbers = " (cursor kind " + std::to_string(rest.cursorKind) + "; pixels of the middle changed: " +
                                std::to_string(look.came) + " as the pointer came, " + std::to_string(look.left) +
                                " as it left, " + std::to_string(look.stayed) + " from before to after)";
    if (rest.group != "portal") {
      // The engine's own pointer, in the cursor the thing asks for: over a
      // thing to take, the hand that takes.
      EXPECT_NE(look.cursor, "") << "nothing is drawn at the pointer over " << where << numbers;
      if (rest.group == "find" || rest.group == "hog") {
        EXPECT_EQ(look.cursor, "cur_vzat") << "the pointer over " << where << ", a thing to take" << numbers;
      }
      continue;
    }
    // Over a way out the pointer is hidden and the way's arrow is drawn
    // at it; gone from there, the arrow goes too.
    EXPECT_EQ(rest.cursorKind, 6) << "the pointer rests on " << where << ", a way out" << numbers;
    const bool arrow = look.came >= kDrawnPixels && look.left >= kDrawnPixels && look.concentrated;
    EXPECT_TRUE(look.cursor != "" || arrow) << "nothing is drawn at the pointer over " << where << numbers;
    EXPECT_LT(look.stayed, kDrawnPixels) << "something stays at " << where << " after the pointer left" << numbers;
  }
}

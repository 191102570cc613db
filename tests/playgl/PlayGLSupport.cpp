/*
 * Supports the GL play tests: it runs one X server for the whole suite, captures rendered frames
 * through storytest::gFrameProbe, and measures or compares pixel buffers. It also maps model and
 * scene coordinates to window pixels, reads picture files, and scripts mouse and keyboard input.
 * CHands queues input events by due turn and pushes them to the window's event queue. CStepPlay
 * runs ordered steps through CHands, and each step waits for a turn count and an optional
 * condition. PlayAndKeepFrames and PlayPuzzleRoomsReplay install global probes around driver.Play
 * and clear them afterwards, which replaces any probe a live FrameGrabber had set.
 */
#include "PlayGLSupport.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "Engine/rovovoz/GameCore.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Engine/zuzorev/WindowSystem.h"
#include "GameApp.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "PlayerRecord.h"
#include "Platform/Strings.h"
#include "XvfbServer.h"
#include "support/TestSupport.h"

// The X11 video driver's session bus connection keeps one buffer to the
// end of the program; it is the system library's, not the game's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace playgl {
namespace {

// One X server for the whole suite.
class XvfbEnvironment : public ::testing::Environment {
 public:
  // The server is started once before the first test and dropped after the last one.
  void SetUp() override { mServer = std::make_unique<XvfbServer>(); }
  void TearDown() override { mServer.reset(); }

 private:
  std::unique_ptr<XvfbServer> mServer;
};

// Registering during static initialisation puts the environment in place before RUN_ALL_TESTS, and
// gtest takes ownership of it.
[[maybe_unused]] ::testing::Environment* const gXvfb = ::testing::AddGlobalTestEnvironment(new XvfbEnvironment);

// Returns one 8-bit channel of an ARGB pixel: shift 0 is blue, 8 is green and 16 is red.
int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 255); }

}  // namespace

// The probe keeps the rectangle only on the listed turns. If ReadPixels fails, nothing is stored
// and At returns null for that turn.
FrameGrabber::FrameGrabber(SRect rect, std::vector<size_t> turns) : mRect(rect), mTurns(std::move(turns)) {
  storytest::gFrameProbe = [this](zuzorev::CRenderSystem& render, size_t turn) {
    if (std::find(mTurns.begin(), mTurns.end(), turn) == mTurns.end()) return;
    std::vector<uint32_t> pixels;
    if (render.ReadPixels(mRect.x, mRect.y, mRect.width, mRect.height, pixels)) mFrames[turn] = std::move(pixels);
  };
}

// Clears the global probe even if another probe has been installed since this one.
FrameGrabber::~FrameGrabber() { storytest::gFrameProbe = nullptr; }

// Returns null for a turn that was not captured.
const std::vector<uint32_t>* FrameGrabber::At(size_t turn) const {
  const auto it = mFrames.find(turn);
  return it == mFrames.end() ? nullptr : &it->second;
}

// A pixel counts once if any of blue, green or red differs by more than tolerance, and alpha is
// ignored. For example, 0x00102030 against 0x00102040 with tolerance 8 differs in blue by 16, so
// it counts. Extra pixels in the longer buffer all count: sizes 10 and 8 add 2.
int DifferentPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int tolerance) {
  int count = 0;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    for (int shift : {0, 8, 16})
      if (std::abs(Channel(a[i], shift) - Channel(b[i], shift)) > tolerance) {
        ++count;
        break;
      }
  return count + static_cast<int>(std::max(a.size(), b.size()) - std::min(a.size(), b.size()));
}

// Masking keeps the top four bits of each colour and drops alpha, so near colours count as one.
// For example, 0xFF123456 and 0x00173A5F both become 0x00103050.
int ColourCount(const std::vector<uint32_t>& pixels) {
  std::set<uint32_t> colours;
  for (uint32_t p : pixels) colours.insert(p & 0x00F0F0F0u);
  return static_cast<int>(colours.size());
}

// Returns the mean of red, green and blue over all pixels, in the range 0 to 255. An empty buffer
// gives 0.
double Brightness(const std::vector<uint32_t>& pixels) {
  if (pixels.empty()) return 0.0;
  double sum = 0.0;
  for (uint32_t p : pixels) sum += Channel(p, 0) + Channel(p, 8) + Channel(p, 16);
  return sum / (3.0 * static_cast<double>(pixels.size()));
}

}  // namespace playgl

namespace playgl {
namespace {

constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;

}  // namespace

// The scene origin lands at the window centre, and z grows upward, so it is subtracted. For
// example, x=-100 and z=50 give (412, 334).
SPoint WindowPoint(float x, float z) {
  return {static_cast<int>(std::lround(x + 512.0f)), static_cast<int>(std::lround(384.0f - z))};
}

// Scans an OBJ text file and collects vertices only while the current "o" or "g" name, taken as
// its first word, is one of the meshes. The y coordinate is ignored.
SRect MeshRect(const std::string& modelFile, const std::vector<std::string>& meshes, int margin, int raise) {
  std::ifstream in(testsupport::GameDir() / "Data" / "Models" / modelFile);
  // These sentinels stay crossed (min greater than max) until a vertex is seen.
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  bool inside = false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("o ", 0) == 0 || line.rfind("g ", 0) == 0) {
      std::istringstream words(line.substr(2));
      std::string name;
      words >> name;
      inside = std::find(meshes.begin(), meshes.end(), name) != meshes.end();
    } else if (inside && line.rfind("v ", 0) == 0) {
      std::istringstream words(line.substr(2));
      float x = 0, y = 0, z = 0;
      // A malformed vertex line is skipped.
      if (!(words >> x >> y >> z)) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minZ = std::min(minZ, z);
      maxZ = std::max(maxZ, z);
    }
  }
  // No matching vertex gives an empty rectangle, and callers test its width.
  if (minX > maxX) return {0, 0, 0, 0};
  // maxZ gives the top edge because z rises up the screen, and raise lifts the box further.
  const SPoint topLeft = WindowPoint(minX, maxZ + static_cast<float>(raise));
  const SPoint bottomRight = WindowPoint(maxX, minZ + static_cast<float>(raise));
  // The box is kept inside the window and is at least one pixel wide and tall. For example, x from
  // -20 to 20, z from 0 to 40 and margin 4 give {488, 340, 48, 48}.
  const int left = std::clamp(topLeft.x - margin, 0, kWindowWidth - 1);
  const int top = std::clamp(topLeft.y - margin, 0, kWindowHeight - 1);
  const int right = std::clamp(bottomRight.x + margin, left + 1, kWindowWidth);
  const int bottom = std::clamp(bottomRight.y + margin, top + 1, kWindowHeight);
  return {left, top, right - left, bottom - top};
}

// Anything smaller than a full 1024x768 frame gives an empty result. The rectangle must lie inside
// the window.
std::vector<uint32_t> Crop(const std::vector<uint32_t>& window, SRect rect) {
  std::vector<uint32_t> part;
  if (window.size() < static_cast<size_t>(kWindowWidth) * kWindowHeight) return part;
  part.reserve(static_cast<size_t>(rect.width) * static_cast<size_t>(rect.height));
  for (int y = rect.y; y < rect.y + rect.height; ++y)
    for (int x = rect.x; x < rect.x + rect.width; ++x)
      part.push_back(window[static_cast<size_t>(y) * kWindowWidth + static_cast<size_t>(x)]);
  return part;
}

// All four fractions are measured from the rectangle's origin, and the size is right minus left.
// For example, {0,0,200,100} with parts 0.25, 0.5, 0.75 and 1.0 gives {50, 50, 100, 50}.
SRect PartOf(SRect rect, SPart part) {
  const auto at = [](int from, int size, double fraction) {
    return from + static_cast<int>(std::lround(size * fraction));
  };
  const int left = at(rect.x, rect.width, part.left), top = at(rect.y, rect.height, part.top);
  return {left, top, at(rect.x, rect.width, part.right) - left, at(rect.y, rect.height, part.bottom) - top};
}

namespace {
// The part of a picture file's pixels, or the whole of it.
std::vector<uint32_t> ReadPicturePart(const std::filesystem::path& path, const SPart* part) {
  std::vector<uint32_t> pixels;
  const std::string file = path.string();
  // A load failure is reported as a non-fatal test failure and returns no pixels.
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) {
    ADD_FAILURE() << file << ": " << IMG_GetError();
    return pixels;
  }
  // After conversion each pixel is a uint32_t in the A,R,G,B packing that Channel reads.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return pixels;
  const SRect rect = part ? PartOf({0, 0, argb->w, argb->h}, *part) : SRect{0, 0, argb->w, argb->h};
  // The part is clipped to the picture. Rows are found through pitch because a row may be longer
  // than its pixels.
  for (int y = std::max(rect.y, 0); y < std::min(rect.y + rect.height, argb->h); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
    for (int x = std::max(rect.x, 0); x < std::min(rect.x + rect.width, argb->w); ++x) pixels.push_back(row[x]);
  }
  SDL_FreeSurface(argb);
  return pixels;
}
}  // namespace

std::vector<uint32_t> PicturePart(const std::string& texture, SPart part) {
  return ReadPicturePart(testsupport::GameDir() / "Data" / "Textures" / texture, &part);
}

std::vector<uint32_t> ReadPicture(const std::filesystem::path& file) { return ReadPicturePart(file, nullptr); }

// Finds the line "# what", then reads the leading number of the next non-empty, non-comment line.
// For example, "# door opens" followed by "340 click" gives 340. If the step is missing or the
// number is unreadable, it returns 0.
size_t StepFrame(const std::filesystem::path& replay, const std::string& what) {
  std::ifstream in(replay);
  std::string line;
  bool found = false;
  while (std::getline(in, line)) {
    if (line == "# " + what) {
      found = true;
    } else if (found && !line.empty() && line[0] != '#') {
      return static_cast<size_t>(std::strtoul(line.c_str(), nullptr, 10));
    }
  }
  return 0;
}

// A result of 0 is also recorded as a test failure.
size_t ExpectedStepFrame(const std::filesystem::path& replay, const std::string& what) {
  const size_t frame = StepFrame(replay, what);
  EXPECT_GT(frame, 0u) << replay.filename() << " has the step \"" << what << "\"";
  return frame;
}

// Each mover's mesh box, with a 4-pixel margin, is compared between consecutive frames, and at
// least 12 changed pixels count as movement. Four frames give three pairs. No entry in seconds may
// be null.
void ExpectMoversMove(const std::string& modelFile, const std::vector<SMover>& movers,
                      const std::vector<const std::vector<uint32_t>*>& seconds) {
  for (const SMover& mover : movers) {
    const SRect place = playgl::MeshRect(modelFile, mover.meshes, 4);
    // A failed ASSERT returns from the function, so the remaining movers go unchecked.
    ASSERT_GT(place.width, 0) << mover.object << " has its meshes in " << modelFile;
    int moved = 0;
    std::string counts;
    for (size_t i = 0; i + 1 < seconds.size(); ++i) {
      const int changed = playgl::DifferentPixels(playgl::Crop(*seconds[i], place), playgl::Crop(*seconds[i + 1], place));
      counts += " " + std::to_string(changed);
      if (changed >= 12) ++moved;
    }
    const int pairs = static_cast<int>(seconds.size()) - 1;
    if (mover.always)
      EXPECT_EQ(moved, pairs) << mover.object << " moves in every second (changed pixels a second apart:" << counts << ")";
    else
      EXPECT_GT(moved, 0) << mover.object << " moves now and then (changed pixels a second apart:" << counts << ")";
  }
}

std::string PlayAndKeepFrames(storytest::StoryDriver& driver, const std::filesystem::path& replay,
                              const std::map<std::string, size_t>& looks,
                              std::map<std::string, std::vector<uint32_t>>& frames, const std::string& shotPrefix) {
  return PlayAndKeepFrames(driver, replay, looks, frames, shotPrefix, nullptr);
}

std::string PlayAndKeepFrames(storytest::StoryDriver& driver, const std::filesystem::path& replay,
                              const std::map<std::string, size_t>& looks,
                              std::map<std::string, std::vector<uint32_t>>& frames, const std::string& shotPrefix,
                              const std::function<void(zuzorev::CRenderSystem&, size_t)>& eachTurn) {
  // Every look whose turn matches receives a full-window copy. The probe holds references to the
  // caller's maps, so it is cleared before returning.
  storytest::gFrameProbe = [&](zuzorev::CRenderSystem& render, size_t turn) {
    for (const auto& [name, at] : looks)
      if (at == turn) render.ReadPixels(0, 0, kWindowWidth, kWindowHeight, frames[name]);
    if (eachTurn) eachTurn(render, turn);
  };
  std::string reason;
  const bool played = driver.Play(replay, reason);
  storytest::gFrameProbe = nullptr;
  // An empty return means success. A failed play with no reason from the driver still gets a text.
  if (!played) return reason.empty() ? "the game did not run" : reason;
  // Only looks that were actually read are in frames and get saved.
  if (!shotPrefix.empty())
    for (const auto& [name, pixels] : frames) SaveShot(shotPrefix + "-" + name, pixels, kWindowWidth, kWindowHeight);
  return "";
}

namespace {
// These are the SDL scancodes for F1 and Return.
constexpr int kScanF1 = 58, kScanReturn = 40;
// The panel rises when the mouse comes to the screen's bottom edge.
constexpr SPoint kPanelEdge{952, 760};
constexpr SPoint kSkipButton{952, 722};  // GamePanel.xml's BSkip
}  // namespace

// All CHands input goes through Later, so timing is counted from the current turn.
void CHands::Move(SPoint p) { Later(0, zuzorev::SInputEvent::MouseMove(p.x, p.y)); }

// The click is spread over turns: move at 0, press at 1, release at 2.
void CHands::Click(SPoint p, int button) {
  Move(p);
  Later(1, zuzorev::SInputEvent::MouseDown(button, p.x, p.y));
  Later(2, zuzorev::SInputEvent::MouseUp(button, p.x, p.y));
}

// Presses button 0, then makes one move per turn through by, and releases at the last point, or at
// from when by is empty.
void CHands::Drag(SPoint from, const std::vector<SPoint>& by) {
  Move(from);
  Later(1, zuzorev::SInputEvent::MouseDown(0, from.x, from.y));
  size_t turn = 2;
  for (const SPoint& p : by) Later(turn++, zuzorev::SInputEvent::MouseMove(p.x, p.y));
  const SPoint last = by.empty() ? from : by.back();
  Later(turn, zuzorev::SInputEvent::MouseUp(0, last.x, last.y));
}

// Timeline: F1 down at turn 0 and up at 1, the text at 3, Return at 5 and 6, F1 again at 8 and 9.
void CHands::Command(const std::string& word) {
  Key(0, kScanF1);
  zuzorev::SInputEvent text = zuzorev::SInputEvent::Of(zuzorev::EInputEvent::Text);
  text.text = Platform::Utf8ToWide(word);
  Later(3, text);
  Key(5, kScanReturn);
  Key(8, kScanF1);
}

void CHands::Quit() { Later(0, zuzorev::SInputEvent::Of(zuzorev::EInputEvent::Quit)); }

// The turn is advanced first, then every queued event due by now is pushed, earliest due turn
// first.
void CHands::Turn() {
  ++mTurn;
  zuzorev::CEventQueue& queue = gGameApp->GetCore()->GetWindow()->GetEvents();
  while (!mDue.empty() && mDue.begin()->first <= mTurn) {
    queue.Push(mDue.begin()->second);
    mDue.erase(mDue.begin());
  }
}

void CHands::Key(size_t turns, int scancode) {
  Later(turns, zuzorev::SInputEvent::KeyDown(scancode));
  Later(turns + 1, zuzorev::SInputEvent::KeyUp(scancode));
}

// The due turn is mTurn + 1 + turns, so turns 0 is delivered on the next Turn call. For example,
// mTurn 10 and turns 2 give 13.
void CHands::Later(size_t turns, zuzorev::SInputEvent e) { mDue.emplace(mTurn + 1 + turns, std::move(e)); }

// Steps run in the order they are added.
void CStepPlay::Add(std::string what, size_t after, std::function<bool()> ready, std::function<void()> act) {
  mSteps.push_back({std::move(what), after, std::move(ready), std::move(act)});
}

void CStepPlay::Click(std::string what, size_t after, std::function<bool()> ready, std::function<SPoint()> where) {
  Add(std::move(what), after, std::move(ready), [this, where] { mHands.Click(where()); });
}

// Waits until the skip timer passes hint time 2, then moves to the bottom edge to raise the panel.
// Eight turns later it clicks the skip button.
void CStepPlay::Skip() {
  Add("the panel is raised", 5, [] {
    return gGamePanel && gCurrentPlayer.mSkipTimer > gGamePanel->GetHintTime(2);
  }, [this] { mHands.Move(kPanelEdge); });
  Click("the panel's skip is pressed", 8, nullptr, [] { return kSkipButton; });
}

// mWaited counts only turns when hands are not Busy. A step acts once it has waited for after and
// its ready holds, if it has one. With after 5 and patience 100, ready is first tried at 5, and
// the play fails once mWaited reaches 106. A failure skips the rest of the steps, and both failure
// and the end of the steps queue a quit.
void CStepPlay::Turn() {
  mHands.Turn();
  if (mNext >= mSteps.size() || mHands.Busy()) return;
  ++mWaited;
  const SStep& step = mSteps[mNext];
  if (mWaited < step.after) return;
  if (step.ready && !step.ready()) {
    if (mWaited > step.after + mPatience) {
      mFailure = "the play stopped waiting for: " + step.what;
      mNext = mSteps.size();
      mHands.Quit();
    }
    return;
  }
  if (step.act) step.act();
  ++mNext;
  mWaited = 0;
  if (mNext == mSteps.size()) mHands.Quit();
}

}  // namespace playgl

namespace playgl {

// The current episode must be in state 1, and its scene's back name must end with file.
bool InScene(const wchar_t* file) {
  CBaseEpisod* episod = Episod();
  return episod && episod->GetState() == 1 && episod->GetCurrentScene() &&
         storytest::EndsWith(episod->GetCurrentScene()->GetBackName(), file);
}

SPoint At(const zormath::Vec3f& scene) { return WindowPoint(scene.x, scene.z); }

// Adds five steps, and moves adds the caller's steps between "runs" and "ends". Setting shot makes
// the frame probe of PlayPuzzleRoomsReplay fill visit.start or visit.end on its next frame. The
// visit, the shot pointer and play are captured by reference, so they must outlive the play.
void AddRoomVisit(CStepPlay& play, SRoomVisit& visit, const std::string& word, const wchar_t* stand, size_t after,
                  const std::function<void()>& entering, std::function<bool()> running,
                  const std::function<void()>& moves, std::function<bool()> ended, std::vector<uint32_t>*& shot) {
  play.Add(word + " is typed", after, [stand] { return InScene(stand); }, [&play, entering, word] {
    entering();
    play.Hands().Command(word);
  });
  // Its puzzle runs, and the room has faded in (a click before is not taken).
  play.Add(word + " runs", 20, std::move(running), [&visit, &shot] {
    visit.opened = true;
    shot = &visit.start;
  });
  moves();
  play.Add(word + " ends", 0, std::move(ended), nullptr);
  play.Add(word + " at its end is looked at", 8, nullptr, [&visit, &shot] { shot = &visit.end; });
  play.Add("the lamp room after the " + word, 0, [] { return InScene(L"Back_4.xml"); },
           [&visit] { visit.back = true; });
}

// The first room waits until the replay's recorded input is done. Each later room starts from the
// lamp room 20 turns after the previous step.
void AddRoomTour(CStepPlay& play, const std::vector<STourRoom>& rooms, std::vector<uint32_t>*& shot) {
  const wchar_t* stand = L"Back_1.xml";  // the hall, then the lamp room
  size_t after = PuzzleRoomsReplayDone();
  for (const STourRoom& room : rooms) {
    AddRoomVisit(play, *room.visit, room.word, stand, after, room.entering, room.running, room.moves, room.ended, shot);
    stand = L"Back_4.xml";
    after = 20;
  }
}

// Empty shots are not saved.
void SaveVisitShots(const std::string& prefix, const std::string& word, const SRoomVisit& visit) {
  if (!visit.start.empty()) SaveShot(prefix + "-" + word + "-start", visit.start, kWidth, kHeight);
  if (!visit.end.empty()) SaveShot(prefix + "-" + word + "-end", visit.end, kWidth, kHeight);
}

void ExpectRoomVisited(const SRoomVisit& visit) {
  EXPECT_TRUE(visit.opened) << "the typed word opened the room and its puzzle ran";
  EXPECT_TRUE(visit.back) << "the keeper was in the lamp room again";
  // The room was drawn, and the play changed it on the screen (below the
  // title, above the panel).
  ASSERT_FALSE(visit.start.empty());
  ASSERT_FALSE(visit.end.empty());
  EXPECT_GT(ColourCount(visit.start), 20);
  // This band runs from row 80 to row 659.
  const SRect shown{0, 80, kWidth, 580};
  const int changed = DifferentPixels(Crop(visit.start, shown), Crop(visit.end, shown));
  EXPECT_GT(changed, 2000) << changed << " pixels changed from the room's start to its end";
}

}  // namespace playgl

#include "AppConfig.h"

namespace playgl {

std::filesystem::path PuzzleRoomsReplay() { return testsupport::FixturesDir() / "playgl" / "puzzle-rooms.replay"; }

// Lines not starting with a digit, and quit lines, are skipped. For example, "120 click", "450
// key" and "9000 quit" give 450 + 20 = 470.
size_t PuzzleRoomsReplayDone() {
  // Its lines are "<frame> <what> ..."; the last but the far-off quit.
  std::ifstream in(PuzzleRoomsReplay());
  std::string line;
  size_t last = 0;
  while (std::getline(in, line)) {
    if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0])) || line.find(" quit") != std::string::npos)
      continue;
    last = std::max<size_t>(last, std::stoul(line));
  }
  EXPECT_GT(last, 0u) << "the puzzle rooms' replay has input";
  return last + 20;
}

// Each turn the extra probe keeps the cheat flag on and advances play. The frame probe copies one
// full frame into *shot and then nulls it, so each request yields one frame. Both probes and the
// flag are reset after the play.
std::string PlayPuzzleRoomsReplay(storytest::StoryDriver& driver, CStepPlay& play, std::vector<uint32_t>*& shot) {
  storytest::gExtraProbe = [&play] {
    gAppConfig.mCheatOn = 1;
    play.Turn();
  };
  storytest::gFrameProbe = [&shot](zuzorev::CRenderSystem& render, size_t) {
    if (!shot) return;
    render.ReadPixels(0, 0, 1024, 768, *shot);
    shot = nullptr;
  };
  std::string reason;
  const bool played = driver.Play(PuzzleRoomsReplay(), reason);
  storytest::gExtraProbe = nullptr;
  storytest::gFrameProbe = nullptr;
  gAppConfig.mCheatOn = 0;
  return played ? "" : "the game: " + reason;
}

}  // namespace playgl

#pragma once
// Plays of the real game on the GL device in a virtual X server, with the
// frames read back as they are drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Engine/zuzorev/EventQueue.h"
#include "StoryDriver.h"
#include "support/Shots.h"

namespace playgl {

// A rectangle of the 1024 x 768 window (= the virtual screen).
struct SRect {
  int x, y, width, height;
};

// The pixels of `rect` in chosen turns of a play, kept as the frames are
// drawn (ARGB, rows top-down).
class FrameGrabber {
 public:
  // Keeps `rect` of every turn in `turns`; installs itself as the driver's
  // frame probe until destroyed.
  FrameGrabber(SRect rect, std::vector<size_t> turns);
  ~FrameGrabber();
  const std::vector<uint32_t>* At(size_t turn) const;

 private:
  SRect mRect;
  std::vector<size_t> mTurns;
  std::map<size_t, std::vector<uint32_t>> mFrames;
};

// The value kept under `name` (a failure naming it when nothing was kept,
// and an empty value then).
template <class T>
const T& Kept(const std::map<std::string, T>& kept, const std::string& name) {
  static const T none{};
  const auto it = kept.find(name);
  EXPECT_NE(it, kept.end()) << "the frame \"" << name << "\" was read back";
  return it == kept.end() ? none : it->second;
}

// How many pixels differ by more than `tolerance` in any channel.
int DifferentPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int tolerance = 8);
// How many different colours (to 4 bits a channel) the pixels hold.
int ColourCount(const std::vector<uint32_t>& pixels);
// The pixels' mean brightness, (r + g + b) / 3 in 0..255.
double Brightness(const std::vector<uint32_t>& pixels);

// A point of the panel's and the scenes' flat space (x across, z up, the
// middle of the screen at 0, 0) as a window point.
struct SPoint {
  int x, y;
};
SPoint WindowPoint(float x, float z);

// The window rectangle the named meshes of a sample-game model file cover
// at rest (the file's text "o name" / "v x y z" lines), grown by `margin`
// on each side and kept inside the window; empty (width 0) when none of
// them is in the file. `raise`: how far up the screen the model stands.
SRect MeshRect(const std::string& modelFile, const std::vector<std::string>& meshes, int margin = 0, int raise = 0);

// A rectangle of a whole-window frame (1024 x 768).
std::vector<uint32_t> Crop(const std::vector<uint32_t>& window, SRect rect);

// A part of a rectangle or a picture, in fractions of its width and height
// from its top-left corner.
struct SPart {
  double left, top, right, bottom;
};
SRect PartOf(SRect rect, SPart part);
// The pixels (ARGB, rows top-down) of a part of a sample-game picture,
// Data/Textures/<name>; empty when the picture cannot be read.
std::vector<uint32_t> PicturePart(const std::string& texture, SPart part);
// The pixels of a whole picture file (ARGB, rows top-down); empty, with a
// failure, when it cannot be read.
std::vector<uint32_t> ReadPicture(const std::filesystem::path& file);

// The frame at which the replay's step "# what" begins (the frame number of
// the first event line after that comment); 0 when there is no such step.
size_t StepFrame(const std::filesystem::path& replay, const std::string& what);
// StepFrame, and a failure naming the step when the replay lacks it.
size_t ExpectedStepFrame(const std::filesystem::path& replay, const std::string& what);

// A moving thing of a room: its render object, the meshes of the room's
// model file it is drawn from, and whether it moves all the time or only
// now and then (a random pause, a cross-fade between long rests).
struct SMover {
  const char* object;
  std::vector<std::string> meshes;
  bool always;
};
// Whole frames a second apart: each mover's place changes between every
// two (or, now and then, between some two); a failure names each that did
// not, with the changed pixels of each second.
void ExpectMoversMove(const std::string& modelFile, const std::vector<SMover>& movers,
                      const std::vector<const std::vector<uint32_t>*>& seconds);

// Plays `replay` on the driver and keeps the whole window's frame of each
// named turn of `looks` in `frames` (and, with a prefix, as
// "<shotPrefix>-<name>" shots); "" or why the game did not run.
std::string PlayAndKeepFrames(storytest::StoryDriver& driver, const std::filesystem::path& replay,
                              const std::map<std::string, size_t>& looks,
                              std::map<std::string, std::vector<uint32_t>>& frames, const std::string& shotPrefix);
// The same, with `eachTurn` also looking at every drawn turn (to read back
// what comes at a moment no frame number foretells).
std::string PlayAndKeepFrames(storytest::StoryDriver& driver, const std::filesystem::path& replay,
                              const std::map<std::string, size_t>& looks,
                              std::map<std::string, std::vector<uint32_t>>& frames, const std::string& shotPrefix,
                              const std::function<void(zuzorev::CRenderSystem&, size_t)>& eachTurn);

// PNG files of frames, and the shots kept for a person to look at a play.
using testsupport::SaveShot;
using testsupport::WritePng;

// The mouse and the keyboard of a play: events handed to the game's queue
// in the turn they are due (Turn() after each turn of the game).
class CHands {
 public:
  void Move(SPoint p);
  // Moved there this turn, pressed the next, released the one after.
  void Click(SPoint p, int button = 0);
  // Pressed at `from`, carried through `by` a turn a point, released at the last.
  void Drag(SPoint from, const std::vector<SPoint>& by);
  // F1 opens the developer's command line, the word is typed, Enter runs it
  // and F1 closes the line again.
  void Command(const std::string& word);
  void Quit();
  void Turn();
  bool Busy() const { return !mDue.empty(); }

 private:
  void Key(size_t turns, int scancode);
  void Later(size_t turns, zuzorev::SInputEvent e);
  size_t mTurn = 0;
  std::multimap<size_t, zuzorev::SInputEvent> mDue;
};

// The steps of a play: each `after` turns after the one before (and once
// the hands are still), as soon as `ready` says so, `act` gives the input.
// A step that waits `patience` turns in vain fails the play, which then
// ends; so does the last step.
class CStepPlay {
 public:
  explicit CStepPlay(size_t patience = 600) : mPatience(patience) {}
  void Add(std::string what, size_t after, std::function<bool()> ready, std::function<void()> act);
  void Click(std::string what, size_t after, std::function<bool()> ready, std::function<SPoint()> where);
  // The panel's skip, once it has charged: the panel raised from the
  // screen's bottom edge, its skip button pressed.
  void Skip();
  CHands& Hands() { return mHands; }
  // One turn of the game has ended.
  void Turn();
  const std::string& Failure() const { return mFailure; }

 private:
  struct SStep {
    std::string what;
    size_t after = 0;
    std::function<bool()> ready;
    std::function<void()> act;
  };
  CHands mHands;
  std::vector<SStep> mSteps;
  size_t mNext = 0, mWaited = 0, mPatience;
  std::string mFailure;
};

}  // namespace playgl

#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Engine/zormath/Math.h"

namespace playgl {

using storytest::Episod;

// The window's size in the plays (= the virtual screen).
constexpr int kWidth = 1024, kHeight = 768;

// A replay kept with the GL suite's fixtures.
inline std::filesystem::path GLReplay(const char* name) { return testsupport::FixturesDir() / "playgl" / name; }

using storytest::Current;

// Whether the chapter's current scene is a `T` puzzle that is running.
template <class T>
bool Running() {
  T* puzzle = Current<T>();
  return puzzle && puzzle->IsRunning();
}

// Whether the chapter stands in the scene of the file `file`, faded in.
bool InScene(const wchar_t* file);

// A scene point (x across, z up) as a window point.
SPoint At(const zormath::Vec3f& scene);

// A puzzle room visited in a play, opened by its word in the developer's
// command line.
struct SRoomVisit {
  bool opened = false;               // its puzzle ran
  bool back = false;                 // the lamp room came back after its end
  std::vector<uint32_t> start, end;  // frames at its start and its end
};

// The steps of a visit: the word typed `after` turns once the keeper
// stands in `stand` (`entering` runs then), the puzzle running (a frame
// kept: `shot` is pointed at `visit.start`), `moves` adding the room's own
// steps, `ended` answering, a frame kept 8 turns on, and the lamp room.
void AddRoomVisit(CStepPlay& play, SRoomVisit& visit, const std::string& word, const wchar_t* stand, size_t after,
                  const std::function<void()>& entering, std::function<bool()> running,
                  const std::function<void()>& moves, std::function<bool()> ended, std::vector<uint32_t>*& shot);

// A room of a tour, as `AddRoomVisit` takes it.
struct STourRoom {
  std::string word;
  SRoomVisit* visit;
  std::function<void()> entering;
  std::function<bool()> running;
  std::function<void()> moves;
  std::function<bool()> ended;
};

// The rooms visited one after another: the first word typed in the hall
// once the puzzle rooms' replay is done, the others from the lamp room.
void AddRoomTour(CStepPlay& play, const std::vector<STourRoom>& rooms, std::vector<uint32_t>*& shot);

// The frames of a visit as <prefix>-<word>-start / -end shots (LHT_SHOTS).
void SaveVisitShots(const std::string& prefix, const std::string& word, const SRoomVisit& visit);

// Failures unless the room opened, came back to the lamp room, and was
// drawn and changed on the screen between its two frames.
void ExpectRoomVisited(const SRoomVisit& visit);

}  // namespace playgl

namespace playgl {

// The turn after the puzzle rooms' replay has given its last input (the
// hall's lessons answered and the difficulty chosen): a play typing words
// before then would cross the replay's own clicks.
size_t PuzzleRoomsReplayDone();
// The puzzle rooms' replay file.
std::filesystem::path PuzzleRoomsReplay();

// Plays the puzzle rooms' replay (a new player in the hall) on the GL
// device with cheats on, `play` given every turn and the frame `shot`
// points at read back (and `shot` cleared); "" or why the game did not run.
std::string PlayPuzzleRoomsReplay(storytest::StoryDriver& driver, CStepPlay& play, std::vector<uint32_t>*& shot);

using storytest::ExpectNoErrorLogged;

}  // namespace playgl

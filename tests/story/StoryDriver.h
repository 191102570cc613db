#pragma once
// Runs the real game through its main loop on the sample game, headless,
// fed by a replay file, and takes a look at the story after every turn.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/zuzorev/Device.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "PlayerRecord.h"
#include "ShellTestSupport.h"
#include "support/TestSupport.h"

namespace zuzorev {
class CRenderSystem;
}

namespace storytest {

class CWholePlay;

// Called after each turn is looked at (exploration).
inline std::function<void()> gExtraProbe;
// Called in each turn that draws, with the frame drawn but not yet shown, so
// its pixels can be read back; `turn` is the index the turn will have in
// Turns().
inline std::function<void(zuzorev::CRenderSystem& render, size_t turn)> gFrameProbe;

// What one turn of the main loop left behind.
struct STurn {
  int state = 0;             // the game's state (GameState.h)
  std::wstring step;         // the story step running ("" none)
  std::wstring scene;        // the chapter's current scene file ("" none)
  std::wstring region;       // the close-up open in it ("" none)
  std::wstring cursorItem;   // the item the player holds ("" none)
  bool rolik = false;        // a cut-scene plays
  std::vector<std::wstring> found;  // "group_item" of every task done so far
  std::vector<std::wstring> items;  // the inventory
  std::vector<std::wstring> hogRows;   // the panel's hidden-object list rows, as shown
  std::vector<std::wstring> hogFound;  // the texts of the shelf's pieces found so far
  std::wstring dialog;       // the subtitle of a dialog the panel plays ("" none)
  bool operator==(const STurn&) const = default;
};

// One play of a replay file over a per-user folder that lives as long as
// the driver (so a second play continues the first's profile).
class StoryDriver {
 public:
  // The headless device, or GL: in the X server DISPLAY names (Xvfb in the
  // test runs) or, without one, SDL's offscreen driver.
  explicit StoryDriver(zuzorev::EDeviceKind device = zuzorev::EDeviceKind::Headless);
  ~StoryDriver();
  // Plays `replay` from the game's start until the program ends; every
  // turn is kept. False (with the reason) when the game did not start.
  bool Play(const std::filesystem::path& replay, std::string& reason);
  // The device the next play runs on (a long wait can be played headless
  // and the part worth looking at on GL, over the same profile).
  void SetDevice(zuzorev::EDeviceKind device) { mDevice = device; }
  // The display mode the next play asks for (by default a 1024 x 768
  // window, so replay points are virtual-screen points).
  void SetDisplay(int width, int height, bool fullScreen) {
    mWidth = width;
    mHeight = height;
    mFullScreen = fullScreen;
  }
  // The game folder the next play reads (by default the sample, Game/); a
  // copy of it lets a test spoil one of its files.
  void SetInstallFolder(const std::filesystem::path& folder) { mInstall = folder; }
  const std::vector<STurn>& Turns() const { return mTurns; }
  // The whole-play checks of the last play, when it played a road of the
  // story (StoryRoads.h; null otherwise). Such a play is watched by them at
  // every turn, and each check that did not hold is a failure of the test
  // that played it.
  const CWholePlay* WholePlay() const { return mWholePlay.get(); }
  const shelltest::UserFolder& User() const { return mSample.User(); }
  // The text of one of the game's logs in the user folder ("log.html").
  std::string ReadLog(const std::string& name) const;

 private:
  shelltest::SampleGame mSample;
  zuzorev::EDeviceKind mDevice;
  std::filesystem::path mInstall;
  int mWidth = 1024, mHeight = 768;
  bool mFullScreen = false;
  std::vector<STurn> mTurns;
  std::unique_ptr<CWholePlay> mWholePlay;
};

// A player who has finished the story (named `name`, casual), written to the
// driver's user folder as its remembered player, so the next play's main
// menu knows them and opens the extras and the bonus chapter. `winState` 1:
// they have just finished it, and the main menu shows the win notice.
// `expert`: they chose expert, the mode without lessons.
bool SeedFinishedPlayer(const StoryDriver& driver, const std::wstring& name, uint32_t winState = 0,
                        bool expert = false);

// The lines of an HTML log at one level ("error", "warning").
std::vector<std::string> LogLinesOf(const std::string& log, const std::string& level);

// The error lines of a play's three logs, "log.html: ..." each, but the one
// a clean run ends with (the main loop leaves through the exit state by an
// update that answers "stop").
std::vector<std::string> ErrorLines(const StoryDriver& driver);

// A failure listing the error lines of the play's logs, if any ("<what>
// logged errors: ...").
void ExpectNoErrorLogged(const StoryDriver& driver, const std::string& what = "the play");

// The warning lines of a play's three logs, but the machine's own: a machine
// without a sound card plays silent and says so.
std::vector<std::string> WarningLines(const StoryDriver& driver);

// ExpectNoErrorLogged, and a failure listing the warning lines too: the
// sample's data gives every class what it asks for, so a road played from
// the menu warns of nothing.
void ExpectNothingWrongLogged(const StoryDriver& driver, const std::string& what = "the play");

// Whether `text` ends with `end`, ignoring case (scene files are named by
// their ends: "Data\Level\Back_1.xml").
bool EndsWith(const std::wstring& text, const std::wstring& end);
inline bool InScene(const STurn& t, const wchar_t* scene) { return EndsWith(t.scene, scene); }

// The chapter running now (null before the game has one).
inline CBaseEpisod* Episod() { return gLogic ? gLogic->GetEpisod() : nullptr; }

// The chapter's current scene as a `T` (null when it is another).
template <class T>
T* Current() {
  CBaseEpisod* episod = Episod();
  return episod ? dynamic_cast<T*>(episod->GetCurrentScene()) : nullptr;
}

// A check that always holds.
inline bool Always() { return true; }

// Each line on a line of its own, indented, for a failure's message.
inline std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

// The profile file of the player `name` in the driver's user folder, and
// what it holds (a failure when it does not read back).
std::filesystem::path ProfilePath(const StoryDriver& driver, const std::wstring& name);
PlayerRecord ReadProfile(const StoryDriver& driver, const std::wstring& name);

// A replay kept with the story suite's fixtures.
inline std::filesystem::path StoryReplay(const char* name) { return testsupport::FixturesDir() / "story" / name; }

// The hall's lesson waiting now ("" none): its name, and whether its window
// shows ("HintPosilka shown") or not ("HintPosilka waiting unseen").
std::string HallLessonNow();

// A box on the screen, and where a mesh of the sample's models stands.
using testsupport::ModelScreenBox;
using testsupport::SScreenBox;

// The names of the meshes of one of the sample's model files, in order.
std::vector<std::string> ModelMeshNames(const std::string& modelFile);

// Each change of the hall's waiting lesson, in order ("HintPosilka shown,
// closed, ..."), and where each lesson's box stood while shown; `Look`
// once a turn.
struct SLessonTrail {
  std::string last, trail;
  std::map<std::string, SScreenBox> boxes;
  void Look();
};

}  // namespace storytest

#pragma once
// The recorded roads that play the story, and the checks that hold at every
// turn of each. A play of a listed road (StoryDriver::Play) is watched by
// these checks turn by turn and judged as it ends, in the test that played
// it: each road is asked in the play its own suite makes anyway, never
// played again for them. A road added to the table is watched wherever it
// is played.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "StoryDriver.h"

class CBaseBack;

namespace storytest {

// A recorded road of the story: its replay, a path under tests/fixtures,
// and the suite whose play it is (the suites' source files name it).
struct SStoryRoad {
  const char* replay;
  const char* playedBy;
};

// Every recorded road that plays the story.
const std::vector<SStoryRoad>& StoryRoads();
// The replays of the fixtures that play no road of the story, each with
// why (a menu only, a spoilt copy of the data, rooms off the road opened by
// the test's own words at a moment of its own).
const std::map<std::string, std::string>& ReplaysOffTheRoads();
// The road `replay` plays (null: no road of the table).
const SStoryRoad* FindStoryRoad(const std::filesystem::path& replay);

// The whole-play checks, by the names their findings carry.
inline constexpr const char* kHintCheck = "the hint has something to show";
inline constexpr const char* kHintPlaceCheck = "the hint's marker lands on the thing it names";
inline constexpr const char* kShelfListCheck = "the shelf's list follows the finds";
inline constexpr const char* kTitleCheck = "no bar covers a room's title";
inline constexpr const char* kCuriousCheck = "each curious click is answered, and nothing vanishes uncounted";
inline constexpr const char* kStaleLineCheck = "no line asks for what is done";

// A replay's curious player clicks every thing the road does not need,
// each at the road's own state: the steps marked "a curious click: "; a
// step whose thing answers with a line ends with words of that line in
// quotes.
struct SCuriousClick {
  size_t frame = 0;    // the turn the button goes down in
  int x = 0, y = 0;    // where
  std::string what;    // the step's text
  std::string answer;  // words the line shown holds ("" no line asked for)
};
std::vector<SCuriousClick> CuriousClicks(const std::filesystem::path& replay);

// The rooms that show their name, each as a mesh of its own (S_Title).
inline constexpr const char* kTitledRooms[] = {"Back_1", "Back_2", "Back_4"};

// The bars a play showed over the titled rooms, by room ("Back_1") and
// bar: a character dialog's bar by its dialog's name ("tips_gp" the old
// keeper's, "tips2_gp" the tips'), and "the dialog's top line".
using SBarsByRoom = std::map<std::string, std::map<std::string, SScreenBox>>;
// The dialog's top line the panel shows while a dialog plays.
SScreenBox DialogTopLine();

// Watches one play of a road: Look() once a turn, then the findings.
class CWholePlay {
 public:
  CWholePlay(const SStoryRoad& road, const std::filesystem::path& replay);
  ~CWholePlay();
  CWholePlay(const CWholePlay&) = delete;
  CWholePlay& operator=(const CWholePlay&) = delete;

  void Look(const std::vector<STurn>& turns);
  // What each check found wrong over the play's turns ("" where it held),
  // by the check's name; every check has its entry.
  std::map<std::string, std::string> Findings(const std::vector<STurn>& turns) const;
  // A failure for each check that did not hold, naming the road.
  void ExpectHeld(const std::vector<STurn>& turns) const;

  const SStoryRoad& Road() const { return mRoad; }
  // The line on the screen after each turn ("" none), index for index with
  // the play's turns.
  const std::vector<std::wstring>& Lines() const { return mLines; }
  const SBarsByRoom& Bars() const { return mBars; }
  // How many turns the hint was asked in.
  size_t HintAsked() const { return mHintAsked; }

 private:
  class CCuriousWatch;
  void LookForTheHint(size_t turn);
  void LookWhereTheHintPoints(CBaseBack& back, const std::vector<int32_t>& entries, size_t turn);
  void LookAtTheBars();

  SStoryRoad mRoad;
  std::vector<std::wstring> mLines;
  SBarsByRoom mBars;
  bool mScenePlayed = false;
  size_t mHintAsked = 0;
  // Where the hint had nothing to show: the place, its first turn and how
  // many turns, in order.
  struct SSilent {
    std::string where;
    size_t first = 0, turns = 0;
  };
  std::vector<SSilent> mSilent;
  // Where the marker would miss the thing it names: the place, the entry,
  // where the marker and the thing stand, its first turn and how many.
  struct SMissed {
    std::string where, entry, how;
    size_t first = 0, turns = 0;
    size_t last = 0;
  };
  std::vector<SMissed> mMissed;
  // Where each mesh of a model file stands, read once a play.
  std::map<std::pair<std::wstring, std::wstring>, SScreenBox> mShapes;
  std::unique_ptr<CCuriousWatch> mCurious;
};

// The checks of the finished turns that need no game: the shelf's list
// after each find, and the lines left up once what they ask for is done
// (`lines` index for index with `turns`). "" where each held.
std::string ShelfListFindings(const std::vector<STurn>& turns);
std::string StaleLineFindings(const std::vector<STurn>& turns, const std::vector<std::wstring>& lines);

}  // namespace storytest

// The table of the story's recorded roads, read from the fixtures without
// playing them: every replay that plays the story is a road of the table
// (so the whole-play checks watch it wherever it is played), each road is
// played by the suite it names, and the roads together take each step that
// a player may take in either order both ways.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "StoryRoads.h"
#include "support/TestSupport.h"

namespace {

// The steps of a replay, by their text, in order.
std::vector<std::string> RoadSteps(const std::string& road) {
  std::ifstream in(testsupport::FixturesDir() / road);
  std::vector<std::string> steps;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("# ", 0) == 0) steps.push_back(line.substr(2));
  return steps;
}

// The first step of `steps` that begins with one of `starts` (steps.size()
// when none does).
size_t FirstStep(const std::vector<std::string>& steps, const std::vector<std::string>& starts) {
  for (size_t i = 0; i < steps.size(); ++i)
    for (const std::string& start : starts)
      if (steps[i].rfind(start, 0) == 0) return i;
  return steps.size();
}

std::string SourceText(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(StoryRoads, EveryReplayOfTheFixturesIsARoadOfTheTableOrSaysWhyNot) {
  std::set<std::string> listed;
  for (const storytest::SStoryRoad& road : storytest::StoryRoads()) {
    EXPECT_TRUE(listed.insert(road.replay).second) << road.replay << " is listed twice";
    EXPECT_TRUE(std::filesystem::exists(testsupport::FixturesDir() / road.replay)) << road.replay;
    EXPECT_EQ(storytest::ReplaysOffTheRoads().count(road.replay), 0u) << road.replay << " is on and off the roads";
  }
  for (const char* folder : {"story", "playgl"})
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::FixturesDir() / folder)) {
      if (entry.path().extension() != ".replay") continue;
      const std::string name = std::string(folder) + "/" + entry.path().filename().string();
      EXPECT_TRUE(listed.count(name) || storytest::ReplaysOffTheRoads().count(name))
          << name << " is neither a road of the story nor said to play none";
    }
}

// A road is watched only where a suite plays it: the suite the table names
// has a test source that names the replay.
TEST(StoryRoads, EachRoadIsPlayedByTheSuiteItNames) {
  std::vector<std::string> sources;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(testsupport::FixturesDir().parent_path()))
    if (entry.path().extension() == ".cpp" && entry.path().filename() != "StoryRoads.cpp")
      sources.push_back(SourceText(entry.path()));
  for (const storytest::SStoryRoad& road : storytest::StoryRoads()) {
    const std::string file = std::filesystem::path(road.replay).filename().string();
    bool played = false;
    for (const std::string& text : sources)
      played = played || (text.find("\"" + file + "\"") != std::string::npos &&
                          (text.find(std::string("TEST(") + road.playedBy + ",") != std::string::npos ||
                           text.find(std::string("TEST_F(") + road.playedBy + ",") != std::string::npos));
    EXPECT_TRUE(played) << "no test of the suite " << road.playedBy << " names " << file;
  }
}

// The steps of the sample a player may take in either order, each side by
// the beginnings of the replay steps that take it.
struct STwoWay {
  const char* what;
  std::vector<std::string> one, other;
};

// Which road takes each of them which way round: a road takes a side first
// when both sides come in it and that side's first step comes first.
TEST(StoryRoads, TheRoadsTogetherTakeEachStepOfEitherOrderBothWays) {
  const STwoWay steps[] = {
      {"the lantern lit and the key turned in the door's lock", {"the wick lights the lantern"},
       {"the key unlocks the door"}},
      {"the key found and the desk opened", {"the key is found in the hall"},
       {"the desk's close-up is opened", "the desk is opened"}},
      {"the cupboard opened and the lantern lit", {"a curious click: the cupboard", "the cupboard is opened"},
       {"the wick lights the lantern"}},
      {"the desk shut and the rope cut", {"the close-up is closed by its cross", "the desk is closed again"},
       {"the knife cuts the rope"}},
      {"a thing of the shelf found and the keeper's talk", {"the shelf's hidden object", "the compass"},
       {"the keeper is asked to talk"}},
      {"the lamp room climbed to and the keeper's talk", {"the hatch leads up to the lamp room"},
       {"the keeper is asked to talk"}},
      {"the compass and the other things of the shelf", {"the compass", "the shelf's hidden object 9 "},
       {"the shelf's hidden object 1 "}},
  };
  for (const STwoWay& step : steps) {
    std::string oneFirst, otherFirst;
    for (const storytest::SStoryRoad& road : storytest::StoryRoads()) {
      const std::vector<std::string> played = RoadSteps(road.replay);
      const size_t one = FirstStep(played, step.one), other = FirstStep(played, step.other);
      if (one == played.size() || other == played.size()) continue;
      (one < other ? oneFirst : otherFirst) += std::string(" ") + road.replay;
    }
    EXPECT_FALSE(oneFirst.empty() || otherFirst.empty())
        << step.what << ": taken one way round by" << (oneFirst.empty() ? " no road" : oneFirst)
        << ", the other way round by" << (otherFirst.empty() ? " no road" : otherFirst);
  }
}

// The checks of the finished turns judge what they are shown: a list that
// keeps a found name or shows too few rows, and a line left up once what it
// asks for is done.
TEST(StoryRoads, TheTurnChecksFindTheFaultsTheyAreFor) {
  using storytest::STurn;
  const auto library = [](std::vector<std::wstring> rows, std::vector<std::wstring> found) {
    STurn t;
    t.scene = L"Data\\Level\\Back_2.xml";
    t.hogRows = std::move(rows);
    t.hogFound = std::move(found);
    return t;
  };
  const std::vector<std::wstring> eight = {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H"};
  std::vector<std::wstring> afterOne = {L"B", L"C", L"D", L"E", L"F", L"G", L"H", L"I"};
  EXPECT_EQ(storytest::ShelfListFindings({library(eight, {}), library(afterOne, {L"A"})}), "");
  EXPECT_NE(storytest::ShelfListFindings({library(eight, {}), library(eight, {L"A"})}).find("A is still listed"),
            std::string::npos);
  afterOne.pop_back();
  EXPECT_NE(storytest::ShelfListFindings({library(afterOne, {L"A"})}).find("7 rows shown, not 8"), std::string::npos);
  STurn done = library(afterOne, {L"A"});
  done.found = {L"hog_Shelf"};
  EXPECT_NE(storytest::ShelfListFindings({done}).find("1 of its 9"), std::string::npos);

  STurn cold, lit;
  lit.found = {L"push_Wick"};
  const std::wstring dark = L"Unlocked, but pitch dark beyond. Light the lantern first.";
  EXPECT_EQ(storytest::StaleLineFindings({cold, lit}, {dark, L""}), "") << "the line went as the lantern was lit";
  EXPECT_NE(storytest::StaleLineFindings({cold, lit}, {dark, dark}).find("turn 1"), std::string::npos)
      << "the line stayed up over the burning lantern";
}

}  // namespace

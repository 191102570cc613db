// The sample's task names belong to their chapter, not to one room: each
// click, find or hidden-object task a chapter opens is carried by one room
// of that chapter at most. A second room carrying the name (a thing of
// another chapter, hidden there) would take the task's click: the task
// would be done from a room where nothing is drawn. The close-ups a
// chapter's scenes open are rooms of the chapter too: they carry clickable
// things of their own (the hall desk's typewriter, rope and cross).
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Engine/rovovoz/GameCore.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Levels/BaseLevel.h"
#include "Logic/ActionRunner.h"
#include "Logic/LogicLists.h"
#include "LogicDataTestSupport.h"
#include "Platform/Strings.h"
#include "Regions/BaseRegion.h"

namespace {

// The groups whose things answer a task by their name.
const std::set<std::wstring> kTaskGroups = {L"click", L"find", L"hog"};

using STaskName = std::pair<std::wstring, std::wstring>;  // group, name

// Adds every click, find and hidden-object task the actions open (plain or
// in a conditional block).
void AddOpenedTasks(const SActionMap& actions, std::set<STaskName>& opened) {
  const auto look = [&](const std::vector<SLogicAction>& records) {
    for (const SLogicAction& a : records)
      if (a.Operation == actioncodes::kOpOpen &&
          (a.Type == actioncodes::kTgSimpleTask || a.Type == actioncodes::kTgComplexTask) && kTaskGroups.count(a.par1))
        opened.insert({a.par1, a.par2});
  };
  for (const auto& [name, entry] : actions) {
    look(entry.Actions);
    for (const SLogicIf& block : entry.Ifs) look(block.Actions);
  }
}

// The tasks one chapter opens: its own actions, and those of its rooms and
// their close-ups, from every file it includes.
std::set<STaskName> OpenedTasks(const SEpisodData& chapter) {
  std::set<STaskName> opened;
  AddOpenedTasks(chapter.Info.mActions.Actions, opened);
  for (const auto& [back, scripts] : chapter.Info.mActions.Backs) {
    AddOpenedTasks(scripts.Actions, opened);
    for (const auto& [region, actions] : scripts.Regions) AddOpenedTasks(actions, opened);
  }
  return opened;
}

// The task names each scene's or close-up's Info carries, by its file
// name in lower case ("back_2.xml", "back_1_reg_4.xml"): the game finds
// both by file name, ignoring case.
template <class Back>
void AddCarriedNames(const std::vector<Back*>& backs, std::map<std::wstring, std::set<STaskName>>& carried) {
  for (const Back* back : backs) {
    std::set<STaskName>& names = carried[Platform::ToLowerAscii(back->GetName())];
    for (const auto& [group, things] : back->GetZones())
      if (kTaskGroups.count(group))
        for (const SZoneObject& thing : things) names.insert({group, thing.mName});
    for (const auto& [group, sets] : back->GetComplexZones())
      if (kTaskGroups.count(group))
        for (const SZoneComplex& set : sets) names.insert({group, set.mName});
  }
}

// The rooms of a chapter: its scenes, and the close-ups they open. A scene
// takes as its close-ups the ones its chapter names in the scene's Region
// blocks (a "region" thing's click or a Run of a close-up opens only
// those), each found in the close-up list by its file name. Each room is
// listed once, by its lower-case key.
struct SChapterRoom {
  std::string name;  // how a message names it
  bool closeUp = false;
};
std::map<std::wstring, SChapterRoom> RoomsOf(const SEpisodData& chapter,
                                             const std::map<std::wstring, std::set<STaskName>>& carried) {
  std::map<std::wstring, SChapterRoom> rooms;
  for (const auto& [back, counts] : chapter.Info.mBackTasks) {
    rooms.emplace(Platform::ToLowerAscii(back), SChapterRoom{Platform::WideToUtf8(back), false});
    for (const auto& [region, count] : counts.mCounters) {
      const std::wstring key = Platform::ToLowerAscii(region);
      if (carried.count(key))
        rooms.emplace(key, SChapterRoom{Platform::WideToUtf8(region) + " (a close-up of " +
                                            Platform::WideToUtf8(back) + ")",
                                        true});
    }
  }
  return rooms;
}

TEST(SampleTaskNames, EachTaskAChapterOpensIsCarriedByOneRoomOfTheChapterAtMost) {
  logicdata::LogicCore core(testsupport::GameDir(), true);
  ASSERT_TRUE(core.Ok());
  // The render settings, as the game reads them at start: the scenes'
  // fires need theirs.
  ASSERT_GE(
      gGameCore->GetRender()->GetRenderSetingsManager()->LoadSetingsFromXml(L"Data\\BaseSetings.xml", 1), 0);
  CLogic logic;
  ASSERT_EQ(logic.LoadSadanies(L"Data\\Logic\\logic.xml"), 1);
  ASSERT_NE(logic.LoadLevels(), 0);
  ASSERT_NE(logic.LoadRegions(), 0);
  std::map<std::wstring, std::set<STaskName>> carried;
  AddCarriedNames(gLevels, carried);
  const size_t scenes = carried.size();
  AddCarriedNames(gRegions, carried);
  const size_t closeUps = carried.size() - scenes;
  ReleaseLogicLists();
  ASSERT_GT(scenes, 40u) << "every scene of the list was read";
  ASSERT_GT(closeUps, 10u) << "every close-up of the list was read";
  ASSERT_EQ(logic.m_Episods.count(L"Episod_5"), 1u) << "the bonus chapter is read with the story's";

  size_t checked = 0;
  std::set<std::wstring> closeUpsOfChapters;
  std::string shared;
  for (const auto& [chapterName, chapter] : logic.m_Episods) {
    const std::set<STaskName> opened = OpenedTasks(chapter);
    const std::map<std::wstring, SChapterRoom> rooms = RoomsOf(chapter, carried);
    for (const auto& [key, room] : rooms)
      if (room.closeUp) closeUpsOfChapters.insert(key);
    checked += opened.size();
    for (const STaskName& task : opened) {
      std::string carriers;
      int count = 0;
      for (const auto& [key, room] : rooms) {
        const auto names = carried.find(key);
        if (names == carried.end() || !names->second.count(task)) continue;
        carriers += (count ? ", " : " ") + room.name;
        ++count;
      }
      if (count > 1)
        shared += "\n  " + Platform::WideToUtf8(chapterName) + " opens " + Platform::WideToUtf8(task.first) + " \"" +
                  Platform::WideToUtf8(task.second) + "\", carried by" + carriers;
    }
  }
  EXPECT_GT(checked, 10u) << "the chapters' tasks were read";
  EXPECT_TRUE(closeUpsOfChapters.count(L"back_1_reg_4.xml"))
      << "the hall desk's close-up counts as a room of its chapter";
  EXPECT_TRUE(shared.empty()) << "a task's name is carried by more than one room of its chapter:" << shared;
}

}  // namespace

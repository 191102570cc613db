// The sample's task names belong to their chapter, not to one room: each
// click, find or hidden-object task a chapter opens is carried by one room
// of that chapter at most. A second room carrying the name (a thing of
// another chapter, hidden there) would take the task's click: the task
// would be done from a room where nothing is drawn.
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

// The task names each scene's Info carries, by scene file ("Back_2.xml").
std::map<std::wstring, std::set<STaskName>> CarriedNames() {
  std::map<std::wstring, std::set<STaskName>> carried;
  for (CBaseLevel* level : gLevels) {
    std::set<STaskName>& names = carried[level->GetName()];
    for (const auto& [group, things] : level->GetZones())
      if (kTaskGroups.count(group))
        for (const SZoneObject& thing : things) names.insert({group, thing.mName});
    for (const auto& [group, sets] : level->GetComplexZones())
      if (kTaskGroups.count(group))
        for (const SZoneComplex& set : sets) names.insert({group, set.mName});
  }
  return carried;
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
  const std::map<std::wstring, std::set<STaskName>> carried = CarriedNames();
  ReleaseLogicLists();
  ASSERT_GT(carried.size(), 40u) << "every scene of the list was read";
  ASSERT_EQ(logic.m_Episods.count(L"Episod_5"), 1u) << "the bonus chapter is read with the story's";

  size_t checked = 0;
  std::string shared;
  for (const auto& [chapterName, chapter] : logic.m_Episods) {
    const std::set<STaskName> opened = OpenedTasks(chapter);
    checked += opened.size();
    for (const STaskName& task : opened) {
      std::string rooms;
      int count = 0;
      for (const auto& [room, scripts] : chapter.Info.mActions.Backs) {
        const auto names = carried.find(room);
        if (names == carried.end() || !names->second.count(task)) continue;
        rooms += " " + Platform::WideToUtf8(room);
        ++count;
      }
      if (count > 1)
        shared += "\n  " + Platform::WideToUtf8(chapterName) + " opens " + Platform::WideToUtf8(task.first) + " \"" +
                  Platform::WideToUtf8(task.second) + "\", carried by" + rooms;
    }
  }
  EXPECT_GT(checked, 10u) << "the chapters' tasks were read";
  EXPECT_TRUE(shared.empty()) << "a task's name is carried by more than one room of its chapter:" << shared;
}

}  // namespace

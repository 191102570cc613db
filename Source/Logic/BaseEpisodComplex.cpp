// The chapter's tasks in the player's progress: simple and complex tasks
// opened, found and deleted, their tips, the task queries of the scripts,
// and the items the player is given.
#include "Engine/zorlog/LogHere.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Platform/Strings.h"
#include "PlayerRecord.h"

namespace {

// Returns a reference, not a copy, so every task change below is written straight into the current
// player's saved progress.
SEpisodInfo& Progress() { return gCurrentPlayer.mEpisodInfo; }

}  // namespace

void CBaseEpisod::MarkStarted() { mStarted = 1; }

// Stores the task with value 1, which the queries below read as open. When the mode is "camera"
// (any case) and the chapter is in a scene state, only the current scene gets the mode. For
// example, with scenes A, B and C and B current, A and C get an empty mode and B gets "camera".
// Otherwise every scene gets the mode unchanged.
void CBaseEpisod::AddSimpleObject(const std::wstring& list, const std::wstring& object, const std::wstring& keyTips,
                                  const std::wstring& mode, int alwaysPick) {
  SObjectTaskInfo task;
  task.mName = object;
  task.mValue = 1;
  task.mName2 = keyTips;
  Progress().PutObjectTask(list, task);
  const bool cameraHere = Platform::EqualsNoCase(mode, L"camera") && IsSceneState();
  for (CBaseBack* scene : mScenes) {
    if (!scene) continue;
    const bool gets = !cameraHere || scene == mCurrentScene;
    scene->HandleModeRequest(list, object, gets ? mode : std::wstring(), alwaysPick);
  }
}

void CBaseEpisod::AddComplexObject(const std::wstring& list, const std::wstring& object,
                                   const std::wstring& keyTips, const std::wstring& option, int alwaysPick) {
  if (!gLogic) return;
  // The old task of this name is dropped first, so its pieces are rebuilt from scratch. On the
  // error returns below it stays dropped.
  Progress().RemoveComplexTask(list, object);
  SComplexTaskInfo task;
  task.mName = object;
  task.mValue = 1;
  task.mValue2 = 1;
  task.mName2 = keyTips;
  // Unlike AddSimpleObject, this match is exact, so "Camera" is not treated as camera mode.
  const bool camera = option == L"camera";
  // Piece ids run from 1 to count, and each piece starts pending. For example, count 3 gives
  // pieces 1, 2 and 3.
  auto addPieces = [&](int count) {
    for (int i = 1; i <= count; ++i) {
      SComplexPiece piece;
      piece.mId = static_cast<uint32_t>(i);
      piece.mPending = 1;
      task.mPieces.push_back(piece);
    }
  };
  bool store = true;
  if (list == L"find") {
    const auto found = gLogic->m_FindPredmets.find(object);
    if (found == gLogic->m_FindPredmets.end()) {
      zuzorev::LogError(L"No find complex predmet %s", object.c_str());
      return;
    }
    const SFindPredmetInfo& item = found->second;
    // A Count of 0 means one piece per listed piece. Item{Count 0, 4 Pieces} gives ids 1 to 4,
    // while Count 2 gives ids 1 and 2 whatever the list holds.
    addPieces(item.Count == 0 ? static_cast<int>(item.Pieces.size()) : item.Count);
  } else if (list == L"push" || list == L"hog") {
    // For push and hog lists the scenes fill in the pieces themselves. If no scene adds one,
    // nothing is stored and no scene is told.
    for (CBaseBack* scene : mScenes)
      if (scene) scene->CollectZoneItems(list, task);
    if (task.mPieces.empty()) {
      zuzorev::LogError(L"AddComplexObject. No find kuski sadanie %s %s", list.c_str(), object.c_str());
      return;
    }
  } else {
    // Any other list name stores no task, but the scenes are still notified below.
    store = false;
  }
  if (store) Progress().AddComplexTask(list, task);
  const bool cameraHere = camera && IsSceneState();
  for (CBaseBack* scene : mScenes) {
    if (!scene) continue;
    const bool gets = !cameraHere || scene == mCurrentScene;
    scene->OnHogClick(list, object, gets ? option : std::wstring(), alwaysPick);
  }
}

void CBaseEpisod::DeleteSimpleObject(const std::wstring& list, const std::wstring& object) {
  MarkStarted();
  // Value 3 is the deleted state that IsSimpleTaskDeleted checks.
  Progress().AddObjectTask(list, object, 3);
  for (CBaseBack* scene : mScenes)
    if (scene) scene->OnClickZone(list, object);
}

void CBaseEpisod::DeleteComplexObject(const std::wstring& list, const std::wstring& object) {
  MarkStarted();
  SComplexTaskInfo task;
  task.mName = object;
  task.mValue = 3;
  Progress().AddComplexTask(list, task);
  for (CBaseBack* scene : mScenes)
    if (scene) scene->OnPushClick(list, object);
}

void CBaseEpisod::SetSimpleTaskTips(const std::wstring& list, const std::wstring& object, const std::wstring& key) {
  Progress().SetObjectTaskName2(list, object, key);
}

void CBaseEpisod::SetComplexTaskTips(const std::wstring& list, const std::wstring& object,
                                     const std::wstring& key) {
  Progress().SetComplexTaskName2(list, object, key);
}

void CBaseEpisod::SetPieceTaskTips(const std::wstring& list, const std::wstring& object, int piece,
                                   const std::wstring& key) {
  Progress().SetComplexPiece(list, object, static_cast<uint32_t>(piece), key);
}

// Values 1 and 2 both count as visible. Value 3 (deleted), and any other value, does not.
bool CBaseEpisod::IsSimpleTaskVisible(const std::wstring& list, const std::wstring& object) {
  const uint32_t value = Progress().GetObjectTaskValue(list, object);
  return value == 1 || value == 2;
}

bool CBaseEpisod::IsComplexTaskVisible(const std::wstring& list, const std::wstring& object) {
  const uint32_t value = Progress().GetComplexTaskValue(list, object);
  return value == 1 || value == 2;
}

bool CBaseEpisod::IsSimpleTaskOpen(const std::wstring& list, const std::wstring& object) {
  return Progress().GetObjectTaskValue(list, object) == 1;
}

bool CBaseEpisod::IsComplexTaskOpen(const std::wstring& list, const std::wstring& object) {
  return Progress().GetComplexTaskValue(list, object) == 1;
}

bool CBaseEpisod::IsSimpleTaskDeleted(const std::wstring& list, const std::wstring& object) {
  return Progress().GetObjectTaskValue(list, object) == 3;
}

bool CBaseEpisod::IsComplexTaskDeleted(const std::wstring& list, const std::wstring& object) {
  return Progress().GetComplexTaskValue(list, object) == 3;
}

// True only for a visible task whose remaining piece count equals count. A deleted task therefore
// never matches, not even with count 0.
bool CBaseEpisod::IsPiecesLeftCount(const std::wstring& list, const std::wstring& object, int count) {
  return IsComplexTaskVisible(list, object) &&
         Progress().CountComplexPieces(list, object) == static_cast<uint32_t>(count);
}

// The third argument is ignored. This marks the task deleted like DeleteSimpleObject, but no scene
// is notified.
void CBaseEpisod::RecordFoundItem(const std::wstring& list, const std::wstring& object, int) {
  MarkStarted();
  Progress().AddObjectTask(list, object, 3);
}

bool CBaseEpisod::RecordFoundPiece(const std::wstring& list, const std::wstring& object, int piece,
                                   rovovoz::CBaseGeometryObject* extra) {
  MarkStarted();
  const bool hog = list == L"hog";
  // For the hog list the game panel must remove the piece first. Without a panel, or if the
  // removal fails, progress is left as it was and false is returned.
  if (hog && (!gGamePanel || !gGamePanel->RemoveComplexPiece(object, piece, extra))) return false;
  Progress().ClearComplexPiece(list, object, static_cast<uint32_t>(piece));
  // Clearing the last piece moves the whole task to value 3 (deleted).
  if (Progress().IsComplexTaskDone(list, object)) Progress().PutComplexTask(list, object, 3);
  if (hog) gGamePanel->SetComplexHogList(object);
  return true;
}

void CBaseEpisod::RecordItem(const std::wstring& name) {
  if (!gLogic) return;
  // The push table is checked before the free table, so a name found in both takes its count from
  // the push table. A name in neither table adds nothing.
  const auto push = gLogic->m_PushPredmets.find(name);
  if (push != gLogic->m_PushPredmets.end()) {
    gCurrentPlayer.AddName(name, static_cast<uint32_t>(push->second.Count));
    return;
  }
  const auto loose = gLogic->m_FreePredmets.find(name);
  if (loose != gLogic->m_FreePredmets.end()) gCurrentPlayer.AddName(name, static_cast<uint32_t>(loose->second.Count));
}

void CBaseEpisod::AddPredmet(const std::wstring& name, const std::wstring& target) {
  RecordItem(name);
  // "predmet_menu" (any case) queues the item into the current scene only while a scene state has
  // a scene. Otherwise the item goes to the game panel, whatever the target.
  if (Platform::EqualsNoCase(target, L"predmet_menu") && IsSceneState() && mCurrentScene) {
    mCurrentScene->QueueModeName(name);
    return;
  }
  if (gGamePanel) gGamePanel->AddSimpleObject(name, target, 0, 0);
}

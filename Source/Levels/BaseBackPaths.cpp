// Path objects: groups of the scene's objects that move together along a
// group path of the "_path" companion, started from actions at once or
// queued behind the other modes (mode 7), and the end of each move.
#include <tinyxml.h>

#include <algorithm>
#include <map>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/rovovoz/TriangleObject3D.h"
#include "Engine/zorlog/LogHere.h"
#include "Levels/BaseBack.h"
#include "Platform/Strings.h"

namespace {

// A setting of a moved object; -1 when absent.
int32_t Setting(const TiXmlElement* element, const char* name) {
  // -1 is not a flag value for IsFlag, so an absent setting leaves that property untouched at
  // start and end.
  const TiXmlAttribute* attribute = FindUpper(element, name);
  return attribute ? IntValue(attribute) : -1;
}

// Only 0 and 1 are applied; -1 from an absent setting and any other number such as 2 are ignored.
bool IsFlag(int32_t value) { return value == 0 || value == 1; }

}  // namespace

// Rebuilds every path object from scratch; GroupPath elements are templates by name, and each
// PathObject copies one and fills it with the scene objects its children name.
int32_t CBaseBack::LoadPathObjects(const std::wstring& file) {
  mPathObjects.clear();
  TiXmlDocument document;
  // A missing or unparsable path companion is not an error: the scene simply has no path objects.
  if (!LoadXmlDocument(document, file)) return 1;
  const TiXmlElement* level = FirstChildElementUpper(&document, "Level");
  if (!level) return 1;

  std::map<std::wstring, rovovoz::CGroupPathObject> groups;
  if (const TiXmlElement* pathes = FirstChildElementUpper(level, "Pathes")) {
    for (const TiXmlElement* g = IterateChildrenElementUpper(pathes, "GroupPath", nullptr); g;
         g = IterateChildrenElementUpper(pathes, "GroupPath", g)) {
      const std::wstring name = ValueUtf8(FindUpper(g, "Name"));
      if (name.empty()) continue;
      rovovoz::CGroupPathObject group(mCore);
      // A group that fails to load is logged and left out; PathObjects naming it then fail with
      // their own message.
      if (!group.Load(g)) {
        zuzorev::LogError(L"LoadPathObjects: Load path %s", name.c_str());
        continue;
      }
      groups.emplace(name, group);  // a later group of the same name is ignored
    }
  }

  for (const TiXmlElement* p = IterateChildrenElementUpper(level, "PathObject", nullptr); p;
       p = IterateChildrenElementUpper(level, "PathObject", p)) {
    SPathObject path;
    // A PathObject with no Name attribute is kept with an empty name, but an empty Name attribute
    // skips it; the duplicate check below then lets only the first unnamed one in.
    if (const TiXmlAttribute* name = FindUpper(p, "Name")) {
      path.mName = ValueUtf8(name);
      if (path.mName.empty()) continue;
    }
    const bool known = std::any_of(mPathObjects.begin(), mPathObjects.end(),
                                   [&](const SPathObject& other) { return other.mName == path.mName; });
    // The first PathObject of a name wins; later ones of that name are skipped.
    if (known) continue;
    const std::wstring groupName = ValueUtf8(FindUpper(p, "PathGroup"));
    if (groupName.empty()) continue;
    const auto group = groups.find(groupName);
    if (group == groups.end()) {
      zuzorev::LogError(L"LoadPathObjects: No find group path %s for pathobject %s", groupName.c_str(),
                        path.mName.c_str());
      continue;
    }
    // Each path object gets its own copy of the template, cleared of any objects the template
    // carried.
    path.mGroup = group->second;
    path.mGroup.ClearObjects();
    for (const TiXmlElement* child = IterateChildrenElement(p, nullptr); child;
         child = IterateChildrenElement(p, child)) {
      const std::wstring object = ValueUtf8(FindUpper(child, "Obj"));
      if (object.empty()) continue;
      const int index = GetObjectIndex(object);
      // Entries without an object (a failed model, or none built) cannot move, so they are
      // skipped.
      if (index < 0 || !mEntries[static_cast<size_t>(index)].mObject) continue;
      const bool twice = std::any_of(path.mItems.begin(), path.mItems.end(),
                                     [&](const SPathItem& item) { return item.mEntry == index; });
      // An entry named twice in one path object is added once, with the settings of its first
      // child.
      if (twice) continue;
      SPathItem item;
      item.mEntry = index;
      item.mStartVisible = Setting(child, "StartVisible");
      item.mEndVisible = Setting(child, "EndVisible");
      item.mLoadTransf = Setting(child, "LoadTransf");
      item.mSaveEndPos = Setting(child, "SaveEndPos");
      item.mStartSmooth = Setting(child, "StartSmooth");
      item.mEndSmooth = Setting(child, "EndSmooth");
      path.mItems.push_back(item);
      // The child's tag name becomes the object's key inside the group, while Obj selects the
      // scene entry.
      path.mGroup.AddObject(Platform::Utf8ToWide(child->Value() ? child->Value() : ""),
                            mEntries[static_cast<size_t>(index)].mObject);
    }
    // A path object with no movable item is dropped, so positions in mPathObjects count only kept
    // ones; running paths and requests store these positions.
    if (!path.mItems.empty()) mPathObjects.push_back(std::move(path));
  }
  return 1;
}

void CBaseBack::ApplyPathStart(SPathObject& path) {
  for (const SPathItem& item : path.mItems) {
    SObjectEntry& entry = mEntries[static_cast<size_t>(item.mEntry)];
    if (IsFlag(item.mStartVisible)) {
      entry.mActive = item.mStartVisible;
      SaveObjectVisible(item.mEntry, item.mStartVisible);
    }
    if (IsFlag(item.mStartSmooth)) SetObjectsRender2D(item.mEntry, item.mStartSmooth);
    // Only the scene's own models reload their transform; form children are left as the form
    // placed them.
    if (item.mLoadTransf == 1 && entry.mObject && !entry.mShared) {
      entry.mObject->LoadTransformForMesh();
      entry.mObject->SetWorldMatrix3D(mViewMatrix);
    }
  }
}

void CBaseBack::ApplyPathEnd(SPathObject& path) {
  for (const SPathItem& item : path.mItems) {
    if (IsFlag(item.mEndVisible)) {
      mEntries[static_cast<size_t>(item.mEntry)].mActive = item.mEndVisible;
      SaveObjectVisible(item.mEntry, item.mEndVisible);
    }
    if (IsFlag(item.mEndSmooth)) SetObjectsRender2D(item.mEntry, item.mEndSmooth);
    // Any value other than 1, including an absent setting, leaves the position unsaved.
    if (item.mSaveEndPos == 1) SaveObjectPosition(item.mEntry);
  }
}

int32_t CBaseBack::StartPathObject(const std::wstring& name, const std::wstring& endAction, int queued) {
  const auto found = std::find_if(mPathObjects.begin(), mPathObjects.end(),
                                  [&](const SPathObject& path) { return path.mName == name; });
  if (found == mPathObjects.end()) {
    zuzorev::LogError(L"StartPathObject: No find path object %s", name.c_str());
    return 0;
  }
  const int32_t index = static_cast<int32_t>(found - mPathObjects.begin());
  if (queued) {
    // Queued moves do not start here: the request waits until mode 7 reaches the front of the
    // queue and HandleStartEnd calls StartFrontPathRequest.
    mPathRequests.push_back({index, endAction});
    PushMode(7, 0);
    return 1;
  }
  std::wstring oldAction;
  const auto running = std::find_if(mRunningPaths.begin(), mRunningPaths.end(),
                                    [&](const SRunningPath& r) { return r.mPath == index; });
  // Running again a path already running restarts it without a second running record.
  const bool restart = running != mRunningPaths.end();
  if (restart) {
    oldAction = running->mEndAction;
    running->mEndAction = endAction;
  }
  ApplyPathStart(*found);
  found->mGroup.Start();
  if (!restart)
    mRunningPaths.push_back({index, endAction, 0});
  else if (!oldAction.empty())
    DoAction(oldAction, 0, nullptr, kActionMaskAll);
  return 1;
}

void CBaseBack::StartFrontPathRequest() {
  const SPathRequest request = mPathRequests.front();
  // The request is removed even when its index is out of range, so a bad request is dropped rather
  // than retried.
  mPathRequests.erase(mPathRequests.begin());
  if (request.mPath < 0 || request.mPath >= static_cast<int32_t>(mPathObjects.size())) return;
  SPathObject& path = mPathObjects[static_cast<size_t>(request.mPath)];
  ApplyPathStart(path);
  path.mGroup.Start();
  mRunningPaths.push_back({request.mPath, request.mEndAction, 1});
}

void CBaseBack::UpdatePathObjects(float dt) {
  std::vector<std::wstring> ended;
  bool queuedAdvanced = false;
  bool popQueued = false;
  for (size_t i = 0; i < mRunningPaths.size();) {
    SRunningPath& running = mRunningPaths[i];
    // Queued moves advance only while mode 7 is at the front, and only the first queued one per
    // frame; unqueued moves always advance.
    if (running.mQueued && (queuedAdvanced || mModes.empty() || mModes.front() != 7)) {
      ++i;
      continue;
    }
    if (running.mQueued) queuedAdvanced = true;
    SPathObject& path = mPathObjects[static_cast<size_t>(running.mPath)];
    path.mGroup.Update(dt);
    if (path.mGroup.IsRunning()) {
      ++i;
      continue;
    }
    if (!running.mEndAction.empty()) ended.push_back(running.mEndAction);
    const bool queued = running.mQueued != 0;
    ApplyPathEnd(path);
    // i is not advanced after the erase, because the next record has moved into slot i.
    mRunningPaths.erase(mRunningPaths.begin() + static_cast<std::ptrdiff_t>(i));
    // Mode 7 ends (and the next queued move starts) once the walk is over,
    // so that the walk does not meet the move it starts.
    if (queued) popQueued = true;
  }
  // Popped once even if several queued moves ended, since only one mode 7 is at the front.
  if (popQueued) PopMode(0);
  // End actions run after the loop so actions that start or stop paths do not change mRunningPaths
  // while it is walked.
  for (const std::wstring& action : ended) DoAction(action, 0, nullptr, kActionMaskAll);
}

int32_t CBaseBack::StopPathObject(const std::wstring& name, int runEndAction) {
  for (size_t i = 0; i < mRunningPaths.size(); ++i) {
    // A copy, because the record is erased before its end action is read.
    const SRunningPath running = mRunningPaths[i];
    // Only moves started at once can be stopped by name; queued ones end through mode 7.
    if (running.mQueued) continue;
    SPathObject& path = mPathObjects[static_cast<size_t>(running.mPath)];
    if (path.mName != name) continue;
    ApplyPathEnd(path);
    path.mGroup.Stop();
    mRunningPaths.erase(mRunningPaths.begin() + static_cast<std::ptrdiff_t>(i));
    if (runEndAction && !running.mEndAction.empty()) DoAction(running.mEndAction, 0, nullptr, kActionMaskAll);
    return 1;
  }
  return 0;
}

void CBaseBack::PathObjectToEnd(int includeUnqueued) {
  const bool modeSeven = !mModes.empty() && mModes.front() == 7;
  for (size_t i = 0; i < mRunningPaths.size(); ++i) {
    const SRunningPath running = mRunningPaths[i];
    SPathObject& path = mPathObjects[static_cast<size_t>(running.mPath)];
    // A queued move qualifies when includeUnqueued is set or mode 7 is at the front; an unqueued
    // one only when includeUnqueued is set and its group is not endless.
    const bool qualifies = running.mQueued ? (includeUnqueued || modeSeven)
                                           : (includeUnqueued && !path.mGroup.IsInfinity());
    if (!qualifies) continue;
    if (path.mGroup.IsRunning()) path.mGroup.GoToEnd();
    ApplyPathEnd(path);
    mRunningPaths.erase(mRunningPaths.begin() + static_cast<std::ptrdiff_t>(i));
    if (!running.mEndAction.empty()) DoAction(running.mEndAction, 0, nullptr, kActionMaskAll);
    // Ends at most one move per call, so FinishPending finishes only the first qualifying move.
    return;
  }
}

// Scene files: the main file with its entries, models, trigger models and
// Info groups (read when the scene is created), and the companions read
// once when the scene is first loaded for play; the developer word
// commands.
#include <tinyxml.h>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/rovovoz/GManagerAmbientSound.h"
#include "Engine/rovovoz/GManagerSound.h"
#include "Engine/rovovoz/GUIForm.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/rovovoz/TriangleObject3D.h"
#include "Engine/zorfile/FileSystem.h"
#include "Engine/zorlog/LogHere.h"
#include "Levels/BaseBack.h"
#include "LoadProgress.h"
#include "Platform/Strings.h"

namespace {

// Returns false when no file system exists yet, so an optional companion is skipped instead of
// failing the load.
bool DataFileExists(const std::wstring& name) {
  zorfile::CFileSystem* fs = zorfile::GetFileSystem();
  return fs && fs->FileExist(name, nullptr, 1, zorfile::kKindAll, 0);
}

// An entry index attribute; -1 when absent.
int32_t OptionalIndex(const TiXmlElement* element, const char* name) {
  // An absent ind_sel and an out-of-range one both end as -1 in LoadInfo, so callers never need to
  // tell them apart.
  const TiXmlAttribute* attribute = FindUpper(element, name);
  return attribute ? IntValue(attribute) : -1;
}

}  // namespace

// Keeps the drive, directory and extension of the scene file and puts the suffix after the name,
// e.g. a scene Data/Back1.xml with L"_anim" gives Data/Back1_anim.xml.
std::wstring CBaseBack::CompanionFile(const wchar_t* suffix) const {
  std::wstring drive, directory, name, extension;
  SplitPath(mFileName, &drive, &directory, &name, &extension);
  return drive + directory + name + suffix + extension;
}

int32_t CBaseBack::InitBack(const std::wstring& file) {
  // Clears any earlier scene before the new file name replaces the old one.
  Release(0);
  // Set before loading because LoadInfo's messages and every companion name built later by
  // CompanionFile read mFileName.
  mFileName = file;
  if (!LoadFromXML(file)) {
    zuzorev::LogError(L"Load object for back");
    return 0;
  }
  // The progress bar only exists while a loading screen is up; without one the tick is skipped.
  if (gLoadProgress) gLoadProgress->Tick(0);
  // Sound managers are created only after the XML loaded, so a failed scene has none and callers
  // must test them for null.
  mAmbientSound = new rovovoz::CGManagerAmbientSound(mCore);
  mMusic = new rovovoz::CGManagerAmbientSound(mCore);
  mSounds = new rovovoz::CGManagerSound(mCore);
  return 1;
}

int32_t CBaseBack::LoadFromXML(const std::wstring& file) {
  // Marked before any failure, so Load does not retry the main file for this scene even when this
  // call returns 0.
  mMainLoaded = 1;
  mModelIndex.clear();
  mTriggerIndex.clear();
  TiXmlDocument document;
  if (!LoadXmlDocument(document, file)) {
    if (!document.Error()) zuzorev::LogError(L"No find xml file %s.", file.c_str());  // else named as not parsed
    return 0;
  }
  const TiXmlElement* level = FirstChildElementUpper(&document, "Level");
  if (!level) {
    zuzorev::LogError(L"No find teg <Level> file xml %s", file.c_str());
    return 0;
  }
  const TiXmlAttribute* render = FindUpper(level, "FileRender");
  if (!render) {
    zuzorev::LogError(L"No find attribute FileRender");
    return 0;
  }
  // FileRender and FileTriangle are both required; a scene lacking either fails as a whole and
  // loads no entries.
  mFileRender = ValueUtf8(render);
  const TiXmlAttribute* triangle = FindUpper(level, "FileTriangle");
  if (!triangle) {
    zuzorev::LogError(L"No find attribute FileTriangle");
    return 0;
  }
  mFileTriangle = ValueUtf8(triangle);

  const TiXmlElement* objects = FirstChildElementUpper(level, "RenderObject");
  // A scene without a RenderObject block still succeeds, but this return also skips the Info
  // groups and both model loads.
  if (!objects) return 1;
  // Entries are only ever appended here, so an index in the name maps
  // always names the entry it was made for.
  int index = GetEntryCount();
  for (const TiXmlElement* object = IterateChildrenElementUpper(objects, "Object", nullptr); object;
       object = IterateChildrenElementUpper(objects, "Object", object)) {
    SObjectEntry entry;
    if (const TiXmlAttribute* name = FindUpper(object, "NameModel")) {
      entry.mModelName = ValueUtf8(name);
      // emplace keeps the first index for a repeated name: a later object with the same NameModel
      // still becomes an entry but is not the one the map points to.
      if (!entry.mModelName.empty()) mModelIndex.emplace(entry.mModelName, index);
    }
    // Every new entry asks LoadStaticObjects for its own model until LoadFormObjects hands it a
    // form child instead.
    entry.mMakeModel = 1;
    if (const TiXmlAttribute* name = FindUpper(object, "TriangleModel")) {
      entry.mTriggerName = ValueUtf8(name);
      if (!entry.mTriggerName.empty()) mTriggerIndex.emplace(entry.mTriggerName, index);
    }
    // An object with neither name gets no entry and does not advance index, so entry indices stay
    // dense and match the maps.
    if (entry.mModelName.empty() && entry.mTriggerName.empty()) continue;
    mEntries.push_back(entry);
    ++index;
  }
  // Runs after the entries exist because each zone index is checked against them.
  if (!LoadInfo(level)) {
    zuzorev::LogError(L"Load logic info from xml = %s.", file.c_str());
    return 0;
  }
  // Results of both model loads are ignored: a model that fails leaves its entry without an object
  // instead of failing the scene.
  LoadStaticObjects(mFileRender);
  LoadTriangleObjects(mFileTriangle);
  return 1;
}

// Each child tag of Info is a group whose name keys mZones and mComplexZones; an Object with an
// ind becomes a simple zone, one without becomes a complex zone built from its Kusok children.
int32_t CBaseBack::LoadInfo(const TiXmlElement* level) {
  if (!level) return 1;
  const TiXmlElement* info = FirstChildElementUpper(level, "Info");
  if (!info) return 1;
  for (const TiXmlElement* group = IterateChildrenElement(info, nullptr); group;
       group = IterateChildrenElement(info, group)) {
    const std::wstring tag = Platform::Utf8ToWide(group->Value() ? group->Value() : "");
    // A group tag that yields no text has nothing to key its zones by, so the whole group is
    // skipped.
    if (tag.empty()) continue;
    for (const TiXmlElement* object = IterateChildrenElementUpper(group, "Object", nullptr); object;
         object = IterateChildrenElementUpper(group, "Object", object)) {
      const TiXmlAttribute* nameAttribute = FindUpper(object, "Name");
      // An Object with no Name is skipped without a message; only a present but empty Name is
      // logged.
      if (!nameAttribute) continue;
      const std::wstring name = ValueUtf8(nameAttribute);
      if (name.empty()) {
        zuzorev::LogError(L"Empty name object. teg = %s", tag.c_str());
        continue;
      }
      if (const TiXmlAttribute* ind = FindUpper(object, "ind")) {
        SZoneObject item;
        item.mName = name;
        item.ind = IntValue(ind);
        item.ind_sel = OptionalIndex(object, "ind_sel");
        // Every index the zones use must name an entry of this scene.
        if (!IsEntryIndex(item.ind)) {
          zuzorev::LogError(L"Invalid attr <ind> = %d prefix = %s object = %s file xml %s", item.ind, tag.c_str(),
                            name.c_str(), mFileName.c_str());
          continue;
        }
        // A bad or absent ind_sel only drops the selection index; the zone itself is still kept.
        if (!IsEntryIndex(item.ind_sel)) item.ind_sel = -1;
        // operator[] creates the group's list on its first valid zone.
        mZones[tag].push_back(item);
        continue;
      }
      SZoneComplex complex;
      complex.mName = name;
      // A piece needs both ind and num; a missing or invalid one drops only that piece, not the
      // complex zone.
      for (const TiXmlElement* kusok = IterateChildrenElementUpper(object, "Kusok", nullptr); kusok;
           kusok = IterateChildrenElementUpper(object, "Kusok", kusok)) {
        const TiXmlAttribute* ind = FindUpper(kusok, "ind");
        if (!ind) {
          zuzorev::LogError(L"No find attr <ind> prefix = %s object = %s", tag.c_str(), name.c_str());
          continue;
        }
        const TiXmlAttribute* num = FindUpper(kusok, "num");
        if (!num) {
          zuzorev::LogError(L"No find attr <num> prefix = %s object = %s", tag.c_str(), name.c_str());
          continue;
        }
        SZoneItem piece;
        piece.num = IntValue(num);
        piece.ind = IntValue(ind);
        piece.ind_sel = OptionalIndex(kusok, "ind_sel");
        if (!IsEntryIndex(piece.ind)) {
          zuzorev::LogError(L"Invalid attr <ind> = %d prefix = %s object = %s file xml %s", piece.ind, tag.c_str(),
                            name.c_str(), mFileName.c_str());
          continue;
        }
        if (!IsEntryIndex(piece.ind_sel)) piece.ind_sel = -1;
        complex.mPieces.push_back(piece);
      }
      // A complex zone none of whose pieces survived is not stored at all.
      if (!complex.mPieces.empty()) mComplexZones[tag].push_back(complex);
    }
  }
  return 1;
}

// Builds one static model per named entry still marked mMakeModel; entries taken over by the form
// are skipped.
int32_t CBaseBack::LoadStaticObjects(const std::wstring& renderFile) {
  for (SObjectEntry& entry : mEntries) {
    if (entry.mModelName.empty() || !entry.mMakeModel) continue;
    auto* model = new rovovoz::CStaticObject3D(mCore);
    // An object taken from the form (mShared) belongs to the form, so it is only forgotten here,
    // never deleted.
    if (entry.mObject && !entry.mShared) delete entry.mObject;
    entry.mObject = model;
    entry.mShared = 0;
    // Only a positive result counts as loaded; zero or a negative result deletes the new model and
    // leaves the entry without an object.
    if (model->LoadModel(renderFile, entry.mModelName, 8, 0) > 0) {
      model->SetRender2D(1);
      entry.mRender2D = 1;
    } else {
      zuzorev::LogError(L"Invalid name model.");
      delete model;
      entry.mObject = nullptr;
    }
  }
  return 1;
}

int32_t CBaseBack::LoadTriangleObjects(const std::wstring& triggerFile) {
  for (SObjectEntry& entry : mEntries) {
    // Trigger models are never shared with the form, so the old one is always deleted before being
    // replaced.
    if (entry.mTriggerName.empty()) continue;
    auto* trigger = new rovovoz::CTriangleObject3D(mCore);
    delete entry.mTrigger;
    entry.mTrigger = trigger;
    // Only a negative result fails here, unlike the static models, where zero also fails.
    if (trigger->LoadModel(triggerFile, entry.mTriggerName, 8, 0) < 0) {
      zuzorev::LogError(L"Invalid triangle model name. %s in %s", entry.mTriggerName.c_str(), triggerFile.c_str());
      delete trigger;
      entry.mTrigger = nullptr;
    }
  }
  return 1;
}

int32_t CBaseBack::Load(uint32_t flags) {
  // The result is ignored: a scene whose main file failed goes on with whatever entries it has.
  if (!mMainLoaded) LoadFromXML(mFileName);
  if (!mObjectsLoaded) {
    // Order matters: the form may replace entry objects with its children, and the path companion
    // then stores each entry's current object, so paths must be read last.
    LoadObjects(CompanionFile(L"_anim"), mFileRender);
    const std::wstring form = CompanionFile(L"_form");
    // The form companion is optional, but once it exists a failure to load it fails the whole
    // Load.
    if (DataFileExists(form) && !LoadFormObjects(form, mFileRender, mFileTriangle)) {
      zuzorev::LogError(L"Load form objects from xml = %s.", form.c_str());
      return 0;
    }
    const std::wstring path = CompanionFile(L"_path");
    if (!LoadPathObjects(path)) {
      zuzorev::LogError(L"Load path objects from xml = %s.", path.c_str());
      return 0;
    }
  }
  // Also loads the form children that entries share, as well as each entry's own model and
  // trigger.
  for (SObjectEntry& entry : mEntries) {
    if (entry.mObject) entry.mObject->Load(flags);
    if (entry.mTrigger) entry.mTrigger->Load(flags);
  }
  return 1;
}

// Forgets the form children without deleting them; mMakeModel stays 0, so such entries have no
// object until LoadFormObjects gives them a child again.
void CBaseBack::DropFormObjects() {
  for (SObjectEntry& entry : mEntries) {
    if (!entry.mShared) continue;
    entry.mObject = nullptr;
    entry.mShared = 0;
  }
}

int32_t CBaseBack::LoadFormObjects(const std::wstring& formFile, const std::wstring& renderFile,
                                   const std::wstring& triggerFile) {
  if (!mForm) mForm = new rovovoz::CGUIForm(mCore, nullptr);
  // Loading gives the form's old children back; no entry may keep one.
  DropFormObjects();
  // On failure the entries were already dropped, so they are left without their former form
  // children.
  if (mForm->Load(formFile, renderFile, triggerFile, L"", 0) < 0) {
    zuzorev::LogError(L"LoadFormObjects. Name back = %s", GetName().c_str());
    return 0;
  }
  for (rovovoz::CGUIBaseObject* child = mForm->IterateChild(nullptr); child; child = mForm->IterateChild(child)) {
    const std::wstring name = child->GetFirstNameModel();
    if (name.empty()) continue;
    int index = GetObjectIndex(name);
    // A child whose model name is in neither index is left with the form only.
    if (index < 0) index = GetObjectIndex2(name);
    if (index < 0) continue;
    SObjectEntry& entry = mEntries[static_cast<size_t>(index)];
    // If two children name the same entry, the second finds mShared already set and only replaces
    // the first, which stays the form's.
    if (entry.mObject != child && !entry.mShared) delete entry.mObject;
    entry.mMakeModel = 0;
    entry.mShared = 1;
    entry.mObject = child;
    entry.mFollowZoom = 0;
  }
  // Names the form lists for itself only stop an entry from being rebuilt; the entry keeps
  // whatever object it holds now.
  for (const std::wstring& name : mForm->GetListModelName()) {
    const int index = GetObjectIndex(name);
    if (index < 0) continue;
    SObjectEntry& entry = mEntries[static_cast<size_t>(index)];
    entry.mMakeModel = 0;
    entry.mFollowZoom = 0;
    // An entry a child took over keeps the child, which stays the form's:
    // the scene must never delete it.
  }
  mForm->KorectOpornPoint2D(zormath::Vec3f(512.0f, 384.0f, 0.0f), 1, 1);
  return 1;
}

int32_t CBaseBack::HandleWordCommand(const std::vector<std::wstring>& words) {
  // Only the first word is read; the rest are ignored.
  if (words.empty()) return 0;
  const std::wstring& word = words.front();
  if (Platform::EqualsNoCase(word, L"hide")) {
    // Toggles a global, so it affects every scene, not only this one.
    gHideMode = gHideMode ? 0 : 1;
    return 1;
  }
  if (Platform::EqualsNoCase(word, L"find")) {
    mDebugFind = 1;
    return 1;
  }
  if (Platform::EqualsNoCase(word, L"form")) {
    // Dropped before the delete so no entry keeps a pointer into the old form.
    DropFormObjects();
    delete mForm;
    mForm = new rovovoz::CGUIForm(mCore, nullptr);
    const std::wstring form = CompanionFile(L"_form");
    if (DataFileExists(form) && !LoadFormObjects(form, mFileRender, mFileTriangle))
      zuzorev::LogError(L"Load form objects from xml = %s.", form.c_str());
    // Returns 0 even after a successful reload, just as for an unknown word.
    return 0;
  }
  return 0;
}

// The lists of scenes, close-ups, mini-games and cut-scenes: every such
// object is made once at start by its class factory, prepared, named and
// kept for the whole run.
#include "Logic/LogicLists.h"

#include <tinyxml.h>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/rovovoz/DialogManager.h"
#include "Engine/rovovoz/GUIForm.h"
#include "Engine/zorlog/LogHere.h"
#include "Game.h"
#include "Levels/BaseLevel.h"
#include "LoadProgress.h"
#include "Logic/Logic.h"
#include "Logic/LogicFactories.h"
#include "MiniGame/BaseMiniGame.h"
#include "Regions/BaseRegion.h"
#include "Roliki/BaseRolik.h"

// These lists own their objects: each object is deleted by ReleaseLogicLists or by the next load
// of its list.
std::vector<CBaseLevel*> gLevels;
std::vector<CBaseRegion*> gRegions;
rovovoz::CGUIForm* gRegionForm = nullptr;
std::vector<CBaseMiniGame*> gMiniGames;
std::map<std::wstring, CBaseRolik*> gRoliki;
rovovoz::CDialogManager* gDialogManager = nullptr;

namespace {

void Tick() {
  if (gLoadProgress) gLoadProgress->Tick(0);
}

// Deletes every object and empties the list, so no deleted pointer stays in it.
template <class T>
void DeleteAll(std::vector<T*>& list) {
  for (T* object : list) delete object;
  list.clear();
}

// A list file's root element; null, after the error line, when the file
// does not load or its root is another.
const TiXmlElement* LoadListRoot(TiXmlDocument& document, const wchar_t* file, const char* root,
                                 zuzorev::SLogFormat noFile, zuzorev::SLogFormat noRoot) {
  // The returned element belongs to document, so the caller's document must outlive it.
  if (!LoadXmlDocument(document, file)) {
    zuzorev::LogError(noFile);
    return nullptr;
  }
  const TiXmlElement* element = RootElementUpper(document, root);
  if (!element) zuzorev::LogError(noRoot);
  return element;
}

// The entries of a scene or close-up list: each Xml names the object's file
// under folder, its class and its name. An object whose file does not load
// ends the list with the error line; it is not kept.
template <class T>
bool LoadBackList(const TiXmlElement* root, const char* tag, const wchar_t* folder, T* (*create)(const std::wstring&),
                  zuzorev::SLogFormat failure, std::vector<T*>& list) {
  // An entry without Xml, or one whose factory gives null, is skipped without a log line. A failed
  // InitBack stops the list: if the third entry fails, the first two stay in the list, the
  // function returns false and the caller returns 0.
  for (const TiXmlElement* child = IterateChildrenElementUpper(root, tag, nullptr); child;
       child = IterateChildrenElementUpper(root, tag, child)) {
    const TiXmlAttribute* xml = FindUpper(child, "Xml");
    if (!xml) continue;
    const std::wstring name = ValueUtf8(xml);
    T* object = create(name);
    if (!object) continue;
    if (!object->InitBack(folder + name)) {
      zuzorev::LogError(failure, name.c_str());
      delete object;
      return false;
    }
    // The name is the Xml value itself, which FindByName later matches ignoring case.
    object->SetName(name);
    list.push_back(object);
    Tick();
  }
  return true;
}

}  // namespace

// Empties every list and the region form; pointers taken from them are invalid afterwards.
void ReleaseLogicLists() {
  DeleteAll(gLevels);
  DeleteAll(gRegions);
  delete gRegionForm;
  gRegionForm = nullptr;
  DeleteAll(gMiniGames);
  for (auto& [name, rolik] : gRoliki) delete rolik;
  gRoliki.clear();
}

int CLogic::LoadLevels() {
  // Old scenes are deleted before the new file is read, so a file that fails to load leaves no
  // scenes.
  DeleteAll(gLevels);
  TiXmlDocument document;
  const TiXmlElement* root =
      LoadListRoot(document, L"Data\\Level\\Levels.xml", "Levels", L"No load file for info levels.", L"No find teg levels.");
  if (!root) return 0;
  return LoadBackList(root, "Level", L"Data\\Level\\", &CreateBack, L"Load level %s", gLevels) ? 1 : 0;
}

int CLogic::LoadRegions() {
  // The form is replaced before the region list is touched. If the form fails to load, 0 is
  // returned with the old regions still listed and the failed form kept in gRegionForm.
  delete gRegionForm;
  gRegionForm = new rovovoz::CGUIForm(gGameCore);
  if (gRegionForm->Load(L"Data\\Regions\\FormRegion.xml", rovovoz::ZOR_LM_TEXTURES | rovovoz::ZOR_LM_VERTEX) < 0) {
    zuzorev::LogError(L"Load form for regions");
    return 0;
  }
  gRegionForm->KorectOpornPoint2D(zormath::Vec3f(512.0f, 384.0f, 0.0f), 1, 1);
  DeleteAll(gRegions);
  TiXmlDocument document;
  const TiXmlElement* root =
      LoadListRoot(document, L"Data\\Regions\\Regions.xml", "Regions", L"No load file for info regions.", L"No find teg Regions.");
  if (!root) return 0;
  return LoadBackList(root, "Region", L"Data\\Regions\\", &CreateRegion, L"Load region %s", gRegions) ? 1 : 0;
}

int CLogic::LoadMiniGames() {
  DeleteAll(gMiniGames);
  TiXmlDocument document;
  const TiXmlElement* root =
      LoadListRoot(document, L"Data\\MiniGame\\MiniGames.xml", "MiniGame", L"No load file for info mini games.", L"No find teg MiniGame.");
  if (!root) return 0;
  for (const TiXmlElement* child = IterateChildrenElementUpper(root, "Game", nullptr); child;
       child = IterateChildrenElementUpper(root, "Game", child)) {
    const TiXmlAttribute* nameAttribute = FindUpper(child, "Name");
    if (!nameAttribute) continue;
    const std::wstring name = ValueUtf8(nameAttribute);
    CBaseMiniGame* game = CreateMiniGame(name);
    if (!game) continue;
    // As with scenes, a failed Init stops the list with 0, and the games already added stay.
    if (game->Init(8) < 0) {
      zuzorev::LogError(L"Init mini game %s", name.c_str());
      delete game;
      return 0;
    }
    gMiniGames.push_back(game);
    Tick();
  }
  return 1;
}

int CLogic::LoadRoliki() {
  for (auto& [name, rolik] : gRoliki) delete rolik;
  gRoliki.clear();
  TiXmlDocument document;
  const TiXmlElement* root =
      LoadListRoot(document, L"Data\\Roliki\\Roliki.xml", "Roliki", L"No load file for info roliki.", L"No find teg Roliki.");
  if (!root) return 0;
  for (const TiXmlElement* child = IterateChildrenElementUpper(root, "Rolik", nullptr); child;
       child = IterateChildrenElementUpper(root, "Rolik", child)) {
    // An entry with an empty Name or File is skipped.
    const std::wstring name = ValueUtf8(FindUpper(child, "Name"));
    const std::wstring file = ValueUtf8(FindUpper(child, "File"));
    if (name.empty() || file.empty()) continue;
    // A name already listed keeps its first cut-scene.
    if (gRoliki.count(name)) continue;
    CBaseRolik* rolik = CreateRolik(name, file);
    // A null from the factory leaves the name free, so a later entry with the same name can still
    // take it.
    if (rolik) gRoliki.emplace(name, rolik);
  }
  return 1;
}

/*
 * Loads the story's places from XML with their map pictures, works out each place's visited,
 * current, task and shown flags from the player record and the chapter's scenes, and draws and
 * animates the map sheet. mLocations and mPlaceModels are filled together, one entry each per kept
 * place, so index i names the same place in both. Open recomputes the flags and starts the
 * fade-in. Update then reads hover and clicks, Render draws in layers, and a chosen travel waits
 * in mPendingAction until RunPendingAction runs it. FindHintPortal searches the same places and
 * neighbour lists.
 */
#include "Interface/Map.h"

#include <algorithm>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/rovovoz/GUILabel.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/rovovoz/TriangleObject3D.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zuzorev/InputSystem.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Interface/HintMenu.h"
#include "Interface/InterfaceHelpers.h"
#include "Platform/Format.h"
#include "Engine/rovovoz/TextManager.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "PlayerRecord.h"

namespace {

// Updates the button and reports a click once. ClearState removes the event bit, so a second call
// in the same frame sees nothing. A null button is never clicked.
bool Clicked(rovovoz::CGUIBaseObject* button, float dt, rovovoz::CMouseCursor* cursor) {
  if (!button) return false;
  button->Update(dt, cursor);
  if (!(button->GetEvent() & 0x10)) return false;
  button->ClearState();
  return true;
}
}  // namespace

CMap::CMap(rovovoz::CGameCore* core, rovovoz::CGUIBaseObject* parent) : rovovoz::CGUIForm(core, parent) {
  SetVisible(0);
}

CMap::~CMap() = default;

namespace {
// Returns null when LoadModel gives 0, so any picture member may be empty and every use checks it.
std::unique_ptr<rovovoz::CStaticObject3D> LoadPicture(rovovoz::CGameCore* core, const wchar_t* file,
                                                      const std::wstring& name, uint32_t flags) {
  auto model = std::make_unique<rovovoz::CStaticObject3D>(core);
  if (model->LoadModel(file, name, flags, 0) == 0) return nullptr;
  return model;
}
}  // namespace

// Bonus places take their pictures and pick shape from the CE files. A picture that fails to load
// stays null. The pick shape is dropped only when its load returns a negative value, and without
// it the place can't be hovered or show footprints.
void CMap::LoadPlaceModels(SPlaceModels& m, const SMapLocation& l) {
  const wchar_t* models = l.Bonus ? L"LHT60_mapCE.ZORM" : L"LHT60_map.ZORM";
  const wchar_t* triggers = l.Bonus ? L"LHT60_mapCE.ZORT" : L"LHT60_map.ZORT";
  m.Model = LoadPicture(GetCore(), models, l.ModelName, 11);
  m.Ef1 = LoadPicture(GetCore(), models, l.ModelName + L"_ef1", 11);
  m.Ef2 = LoadPicture(GetCore(), models, l.ModelName + L"_ef2", 11);
  m.Mark = LoadPicture(GetCore(), models, l.ModelName + L"_vosklznak", 11);
  m.FootBack = LoadPicture(GetCore(), models, l.ModelName + L"_nogiBack", 11);
  m.Trigger = std::make_unique<rovovoz::CTriangleObject3D>(GetCore());
  if (m.Trigger->LoadModel(triggers, l.ModelName + L"_T", 11, 0) < 0) m.Trigger.reset();
}

// Frees every picture before the form's own release. mLocations is kept.
int32_t CMap::Release(uint32_t flags) {
  mPlaceModels.clear();
  mMapBack.reset();
  mMapBackCE.reset();
  for (auto* m : {&mNameRight, &mNameLeft, &mAlphaRight, &mAlphaLeft, &mNameBack}) m->reset();
  for (auto& f : mFootprints) f.reset();
  return rovovoz::CGUIForm::Release(flags);
}

// Resets the show state and finds the child widgets. It then loads the shared sheets, the plate
// parts and the 16 footprint frames (O_nogi_01 to O_nogi_16), and reads one place per Level
// element.
int32_t CMap::LoadProperty(const TiXmlElement* element, int index, uint32_t flags) {
  mState = 0;
  mPhase = 0.0f;
  const int32_t result = rovovoz::CGUIForm::LoadProperty(element, index, flags);
  mBClose = GetChild(L"BClose");
  mBDnevnik = GetChild(L"BDnevnik");
  mLLocation = GetChild(L"LLocation");
  mLCurrent = GetChild(L"L_tekushayaLokaciya");
  mLAction = GetChild(L"L_LokaciyaDeistviya");
  mLDnevnikText = GetChild(L"L_dnevnikText");
  mLocations.clear();
  mPlaceModels.clear();
  mMapBack = LoadPicture(GetCore(), L"LHT60_map.ZORM", L"Map_back", flags);
  mMapBackCE = LoadPicture(GetCore(), L"LHT60_mapCE.ZORM", L"Map_back", flags);
  mNameRight = LoadPicture(GetCore(), L"LHT60_map.ZORM", L"Lokaciya_name_right", flags);
  mNameLeft = LoadPicture(GetCore(), L"LHT60_map.ZORM", L"Lokaciya_name_left", flags);
  mAlphaRight = LoadPicture(GetCore(), L"LHT60_map.ZORM", L"Alpha_sprava", flags);
  mAlphaLeft = LoadPicture(GetCore(), L"LHT60_map.ZORM", L"Alpha_sleva", flags);
  mNameBack = LoadPicture(GetCore(), L"LHT60_map.ZORM", L"Lokaciya_name_back", flags);
  for (size_t i = 0; i < mFootprints.size(); ++i)
    mFootprints[i] = LoadPicture(GetCore(), L"LHT60_map.ZORM",
                                 Platform::FormatWide(L"O_nogi_%.2d", static_cast<int>(i) + 1), flags);
  // Without an element the map has its pictures but no places.
  if (!element) return result;
  rovovoz::CTextManager* texts = GetCore() ? GetCore()->GetTextManager() : nullptr;
  size_t ignored = 0;
  for (const TiXmlElement* level = IterateChildrenElementUpper(element, "Level", nullptr); level;
       level = IterateChildrenElementUpper(element, "Level", level)) {
    // Places past kMaxLocations are only counted, for the warning below.
    if (mLocations.size() == kMaxLocations) {
      ++ignored;
      continue;
    }
    SMapLocation loc;
    loc.Name = ValueUtf8(FindUpper(level, "Name"));
    // The model name defaults to the place name; a Model element with a Name replaces it.
    loc.ModelName = loc.Name;
    loc.AtionBackOpen = ValueUtf8(FindUpper(level, "AtionBackOpen"));
    if (const TiXmlElement* e = FirstChildElementUpper(level, "InMap")) loc.InMap = IntValue(FindUpper(e, "Value"));
    if (const TiXmlElement* e = FirstChildElementUpper(level, "Bonus")) loc.Bonus = IntValue(FindUpper(e, "Value"));
    // Only places on the map get label text.
    if (loc.InMap != 0 && texts) loc.Text = texts->GetText(L"k_map", loc.Name);
    if (const TiXmlElement* e = FirstChildElementUpper(level, "ParentBack"))
      loc.ParentBack = ValueUtf8(FindUpper(e, "Name"));
    for (const TiXmlElement* s = IterateChildrenElementUpper(level, "Sosed", nullptr); s;
         s = IterateChildrenElementUpper(level, "Sosed", s))
      loc.Sosed.push_back({ValueUtf8(FindUpper(s, "Name")), ValueUtf8(FindUpper(s, "Portal"))});
    if (const TiXmlElement* e = FirstChildElementUpper(level, "Model"))
      if (FindUpper(e, "Name")) loc.ModelName = ValueUtf8(FindUpper(e, "Name"));
    // The scene file comes from the name: a place Forest gives Data\Level\Forest.xml, which
    // SceneHasTask and SetCurrentLocation compare against.
    loc.LevelFile = L"Data\\Level\\" + loc.Name + L".xml";
    // An entry is pushed for every kept place, even one off the map, so the two lists stay
    // index-aligned. Pictures load only when InMap is exactly 1.
    mPlaceModels.emplace_back();
    if (loc.InMap == 1) LoadPlaceModels(mPlaceModels.back(), loc);
    mLocations.push_back(std::move(loc));
  }
  if (ignored)
    zuzorev::LogWarning(L"Map: only %d places are kept; %d more are ignored.",
                        static_cast<int>(kMaxLocations), static_cast<int>(ignored));
  return result;
}

// The first place with that name decides; an unknown name counts as not visited.
bool CMap::IsLocationVisited(const std::wstring& name) const {
  for (const SMapLocation& l : mLocations)
    if (l.Name == name) return l.Visited != 0;
  return false;
}

// True when the place itself, or any place whose ParentBack is this name, has a task. It looks one
// level down only.
bool CMap::HasTaskAround(const std::wstring& name) const {
  bool task = false;
  for (const SMapLocation& l : mLocations)
    if ((l.Name == name || l.ParentBack == name) && l.HasTask) task = true;
  return task;
}

// Rebuilds every place's flags from gCurrentPlayer. Mode 1 hides bonus places and mode 2 hides the
// others. Visited means the name is in the player's list, and Current means it is the player's
// place. A first task flag comes from the place's own scene, for visited places only.
void CMap::UpdateLocationStates(CBaseEpisod* episod) {
  mEpisod = episod;
  const PlayerRecord& p = gCurrentPlayer;
  for (SMapLocation& l : mLocations) {
    l.Visited = l.HasTask = l.Current = 0;
    l.Shown = 1;
    if (p.mGameMode == 1 && l.Bonus != 0) l.Shown = 0;
    if (p.mGameMode == 2 && l.Bonus == 0) l.Shown = 0;
    l.Visited = std::find(p.mMapLocations.begin(), p.mMapLocations.end(), l.Name) != p.mMapLocations.end();
    l.Current = l.Name == p.mLocationName;
    if (episod && l.Visited && SceneHasTask(l)) l.HasTask = 1;
  }
  // Lifts tasks from ParentBack children to their parents. Each pass reads flags already changed
  // in it, so two passes carry a task up two levels whatever the order. Take G under C under P,
  // with P processed first: P reads C as false, then C becomes true, and the second pass makes P
  // true.
  for (int pass = 0; pass < 2; ++pass)
    for (SMapLocation& l : mLocations)
      if (l.Visited) l.HasTask = HasTaskAround(l.Name);
}

// A place has work left when a level scene of the chapter has its LevelFile as back name and still
// has active objects.
bool CMap::SceneHasTask(const SMapLocation& location) const {
  if (!mEpisod) return false;
  for (CBaseBack* scene : mEpisod->GetScenes()) {
    auto* level = dynamic_cast<CBaseLevel*>(scene);
    if (level && level->GetBackName() == location.LevelFile && level->HasActiveObjects()) return true;
  }
  return false;
}

// The last on-map place with that file wins; with no match the player's place is unchanged.
void CMap::SetCurrentLocation(const std::wstring& levelFile) {
  for (const SMapLocation& l : mLocations)
    if (l.LevelFile == levelFile && l.InMap != 0) gCurrentPlayer.mLocationName = l.Name;
}

// Recomputes the flags before the fade starts from phase 0. The final UpdateShowAnimation(0)
// applies alpha 0 at once, so the first frame is drawn transparent.
void CMap::Open(CBaseEpisod* episod) {
  SetVisible(1);
  mEpisod = episod;
  gCurrentPlayer.mHintKartaShown = 1;
  for (SMapLocation& l : mLocations) l.Hover = -1.0f;
  mTime = 0.0f;
  mPendingAction.clear();
  UpdateLocationStates(episod);
  mPhase = 0.0f;
  mState = 1;
  UpdateShowAnimation(0.0f);
}

// mTime counts time since Open, and Update uses it to hold off hint clicks. Opening raises mPhase
// by 4 per second. With dt 0.1 it goes 0.4, 0.8, then 1.2, which clamps to 1 and ends the state.
// Closing (-1 or -2) lowers it by 2 per second, so from 1 it takes 0.5 s.
int CMap::UpdateShowAnimation(float dt) {
  mTime += dt;
  if (mState == 1) {
    mPhase += dt * 4.0f;
    if (mPhase > 1.0f) {
      mPhase = 1.0f;
      mState = 0;
    }
    SetMapAlpha(1.0f);
    return 0;
  }
  if (mState == -1 || mState == -2) {
    mPhase -= dt * 2.0f;
    SetMapAlpha(1.0f);
    if (mPhase >= 0.0f) return 0;
    mPhase = 0.0f;
    SetMapAlpha(1.0f);
    // State -2 reports 2 and -1 reports 1; either way the form hides itself.
    const int result = mState == -2 ? 2 : 1;
    mState = 0;
    SetVisible(0);
    return result;
  }
  return 0;
}

// Highlights, marks and footprints use the square of the map alpha, so at 0.5 they show at 0.25. A
// place not yet visited is drawn at 30% of the map alpha.
void CMap::SetMapAlpha(float alpha) {
  mMapAlpha = mPhase * alpha;
  for (rovovoz::CGUIBaseObject* w : {mBClose, mBDnevnik, mLCurrent, mLAction, mLDnevnikText})
    if (w) w->SetAlpha(mMapAlpha);
  for (rovovoz::CStaticObject3D* sheet : {mMapBack.get(), mMapBackCE.get()})
    if (sheet) sheet->SetAlpha(mMapAlpha);
  const float a2 = mMapAlpha * mMapAlpha;
  for (auto& f : mFootprints)
    if (f) f->SetAlpha(a2);
  for (size_t i = 0; i < mPlaceModels.size() && i < mLocations.size(); ++i) {
    SPlaceModels& m = mPlaceModels[i];
    for (rovovoz::CStaticObject3D* e : {m.Ef1.get(), m.Ef2.get(), m.Mark.get(), m.FootBack.get()})
      if (e) e->SetAlpha(a2);
    if (m.Model) m.Model->SetAlpha(mLocations[i].Visited ? mMapAlpha : mMapAlpha * 0.3f);
  }
}

// Hovering a place the player may go to shows its name; a click travels
// there (or, on the place the player stands in, only closes). True when the
// map and the diary are to close.
bool CMap::UpdatePlaces(float dt, rovovoz::CMouseCursor* cursor) {
  zuzorev::CInputSystem* input = GetCore() ? GetCore()->GetInput() : nullptr;
  for (size_t i = 0; i < mLocations.size() && i < mPlaceModels.size(); ++i) {
    SMapLocation& l = mLocations[i];
    rovovoz::CTriangleObject3D* trigger = mPlaceModels[i].Trigger.get();
    // Places off the map, unvisited, hidden or without a pick shape ignore the pointer and keep
    // their hover.
    if (!l.InMap || !l.Visited || !l.Shown || !trigger || !cursor) continue;
    if (!trigger->PickOrthoPointY(cursor->GetPosition3D())) {
      // Away from the shape, hover falls by 10 per second, down to -1.
      l.Hover = std::max(l.Hover - dt * 10.0f, -1.0f);
      continue;
    }
    const float before = l.Hover;
    l.Hover += dt * 5.0f;
    // Hover rises by 5 per second. The pop-up sound plays once as it crosses 0, which from -1
    // takes 0.2 s; a zero dt never plays it.
    if (before < 0.0f && l.Hover >= 0.0f && dt != 0.0f)
      ui::PlaySound(GetCore(), L"Poyavlenie_vyplyvayuschego_hinta");
    // Render clips hover to 1 and hides names at 0.01 or less.
    l.Hover = std::min(l.Hover, 1.01f);
    // A release over a place whose action name has at least two characters closes the map. On the
    // player's own place no travel is queued, so the map only closes.
    if (input && input->IsButton(0, zuzorev::kInputUp) && l.AtionBackOpen.size() >= 2) {
      if (!l.Current) mPendingAction = L"a_open_back_" + l.AtionBackOpen;
      ui::PlaySound(GetCore(), L"Zakrytie_dnevnika");
      return true;
    }
  }
  return false;
}

int32_t CMap::Update(float dt, rovovoz::CMouseCursor* cursor) {
  // The footprint clock runs every frame, even during a fade. It counts down by 1.2 per second and
  // wraps into [0, 1), so the 16 frames loop about every 0.83 s.
  mFootprintTimer -= dt * 1.2f;
  if (mFootprintTimer < 0.0f) mFootprintTimer += 1.0f;
  if (mState != 0) return 0;
  bool blocked = false;
  // While the hint shows, place hover and clicks still run in UpdatePlaces but the two buttons
  // don't.
  if (gHintMenu) {
    if (gHintMenu->Update(dt, cursor) < 0 && gHintMenu->GetCheck()) gCurrentPlayer.mTutorialHints = 0;
    blocked = gHintMenu->IsShown() != 0;
  }
  if (UpdatePlaces(dt, cursor)) return 1;
  zuzorev::CInputSystem* input = GetCore() ? GetCore()->GetInput() : nullptr;
  // After 2 s on the map, a release closes the shown hint and turns tutorial hints off if its box
  // is checked.
  if (mTime > 2.0f && blocked && input && input->IsButton(0, zuzorev::kInputUp)) {
    if (gHintMenu->GetCheck()) gCurrentPlayer.mTutorialHints = 0;
    gHintMenu->CloseHint(1, 0.0f);
  }
  if (blocked) return 0;
  // Close starts state -1 and reports 1 at once. The diary button starts state -2 and reports 0,
  // so only UpdateShowAnimation returning 2 tells the caller.
  if (Clicked(mBClose, dt, cursor)) {
    mState = -1;
    return 1;
  }
  if (Clicked(mBDnevnik, dt, cursor)) mState = -2;
  return 0;
}

// Needs an episode and at least two characters. The action is copied and cleared before it runs,
// so whatever it does to the map finds no pending travel.
int CMap::RunPendingAction() {
  if (!mEpisod || mPendingAction.size() < 2) return 0;
  const std::wstring action = mPendingAction;
  mPendingAction.clear();
  mEpisod->RunAction(action, 0, nullptr, -1);
  return 1;
}

// Recomputes the flags first, with the given chapter or else the last one. find returns the last
// place with a name, or -1. The start is likewise the last place whose name plus .xml equals the
// scene file; an unknown scene gives an empty result.
std::wstring CMap::FindHintPortal(const std::wstring& sceneName, CBaseEpisod* episod) {
  UpdateLocationStates(episod ? episod : mEpisod);
  auto find = [&](const std::wstring& name) -> int {
    int found = -1;
    for (size_t i = 0; i < mLocations.size(); ++i)
      if (mLocations[i].Name == name) found = static_cast<int>(i);
    return found;
  };
  int start = -1;
  for (size_t i = 0; i < mLocations.size(); ++i)
    if (mLocations[i].Name + L".xml" == sceneName) start = static_cast<int>(i);
  if (start < 0) return L"";
  // Every step costs the same, so the search goes out ring by ring.
  std::vector<int> parent(mLocations.size(), -2);
  // parent is -2 for places not yet reached, -1 for the start, and otherwise the place each was
  // reached from. open is the queue, read by index.
  std::vector<int> open{start};
  parent[static_cast<size_t>(start)] = -1;
  int goal = -1;
  // Only visited neighbours are entered, each once, and the search stops at the first entered
  // place with a task around it. The start's own task is never tested.
  for (size_t at = 0; at < open.size() && goal < 0; ++at) {
    const SMapLocation& here = mLocations[static_cast<size_t>(open[at])];
    for (const SMapNeighbour& n : here.Sosed) {
      if (!IsLocationVisited(n.Name)) continue;
      const int next = find(n.Name);
      if (next < 0 || parent[static_cast<size_t>(next)] != -2) continue;
      parent[static_cast<size_t>(next)] = open[at];
      open.push_back(next);
      if (HasTaskAround(n.Name)) {
        goal = next;
        break;
      }
    }
  }
  if (goal < 0) return L"";
  // Walks back to the place next to the start. Take start A with neighbour B, and B's neighbour C
  // has a task. parent[C] is B and parent[B] is A, so step is B and the result is A's portal
  // toward B.
  int step = goal;
  while (parent[static_cast<size_t>(step)] != start) step = parent[static_cast<size_t>(step)];
  for (const SMapNeighbour& n : mLocations[static_cast<size_t>(start)].Sosed)
    if (n.Name == mLocations[static_cast<size_t>(step)].Name) return n.Portal;
  return L"";
}

// Draws a model at a point and puts it back, so one model can be drawn at several places per
// frame.
void CMap::DrawAt(rovovoz::CStaticObject3D* model, const zormath::Vec3f& at) {
  if (!model) return;
  const zormath::Vec3f home = model->GetPosition3D();
  model->SetPosition3D(at);
  model->Render();
  model->SetPosition3D(home);
}

// The plate first, then the name on it. The masks only write depth (their
// picture is clear), so the band drawn behind them with the depth test
// shows between them only: as wide as the name. The caps close its ends.
void CMap::RenderNamePlate(const SMapLocation& l, const zormath::Vec3f& at, float alpha) {
  // Needs mLLocation, which Render checks. h is half the text width, or 0 when the widget isn't a
  // label. The masks and caps sit at about ±h, lifted 10 on y. Only the label's position is
  // restored afterwards; its text and alpha stay.
  const zormath::Vec3f home = mLLocation->GetPosition3D();
  mLLocation->SetText(l.Text);
  mLLocation->SetAlpha(alpha);
  mLLocation->SetPosition3D(at);
  const auto* label = dynamic_cast<const rovovoz::CGUILabel*>(mLLocation);
  const float h = label ? static_cast<float>(label->GetTextWidth()) * 0.5f : 0.0f;
  zuzorev::CRenderSystem* render = GetCore() ? GetCore()->GetRender() : nullptr;
  if (render) render->SetZEnable(1);
  for (auto [mask, x] : {std::pair{mAlphaRight.get(), at.x + h}, std::pair{mAlphaLeft.get(), at.x - h}}) {
    if (!mask) continue;
    const zormath::Vec3f maskHome = mask->GetPosition3D();
    mask->SetPosition3D(x, at.y + 10.0f, at.z);
    mask->RenderTruncateTexture();
    mask->SetPosition3D(maskHome);
  }
  if (mNameBack) {
    mNameBack->SetAlpha(alpha);
    DrawAt(mNameBack.get(), at);
  }
  // Depth test off again, so the caps and text draw over the band.
  if (render) render->SetZEnable(0);
  for (auto [cap, x] : {std::pair{mNameRight.get(), at.x + h - 1.0f}, std::pair{mNameLeft.get(), at.x + 1.0f - h}}) {
    if (!cap) continue;
    cap->SetAlpha(alpha);
    DrawAt(cap, zormath::Vec3f(x, at.y + 10.0f, at.z));
  }
  mLLocation->Render();
  mLLocation->SetPosition3D(home);
}

int32_t CMap::Render() {
  if (!GetVisible()) return 0;
  const uint32_t mode = gCurrentPlayer.mGameMode;
  // Modes 0, 1 and -1 use the standard sheet; any other mode uses the CE one.
  rovovoz::CStaticObject3D* sheet = mode == 1 || mode == 0 || static_cast<int32_t>(mode) == -1 ? mMapBack.get()
                                                                                              : mMapBackCE.get();
  if (sheet) sheet->Render();
  for (rovovoz::CGUIBaseObject* w : {mLCurrent, mLAction})
    if (w) w->Render();
  // The timer counts down, so frames play from 15 to 0; a timer of 0.5 gives frame 7.
  const int frame = std::clamp(static_cast<int>(mFootprintTimer * 15.999f), 0, 15);
  rovovoz::CStaticObject3D* footprint = mFootprints[static_cast<size_t>(frame)].get();
  const size_t count = std::min(mLocations.size(), mPlaceModels.size());
  auto drawn = [&](size_t i) { return mLocations[i].InMap && mLocations[i].Shown; };
  // Layers go back to front: all place pictures, then highlights, then marks and footprints, then
  // buttons, names and finally the hint menu.
  for (size_t i = 0; i < count; ++i)
    if (drawn(i) && mPlaceModels[i].Model) mPlaceModels[i].Model->Render();
  for (size_t i = 0; i < count; ++i) {
    if (!drawn(i)) continue;
    const SMapLocation& l = mLocations[i];
    // Ef1 marks a task, and Ef2 marks the current place only when it has none.
    if (l.HasTask && mPlaceModels[i].Ef1) mPlaceModels[i].Ef1->Render();
    if (l.Current && !l.HasTask && mPlaceModels[i].Ef2) mPlaceModels[i].Ef2->Render();
  }
  for (size_t i = 0; i < count; ++i) {
    if (!drawn(i)) continue;
    const SMapLocation& l = mLocations[i];
    SPlaceModels& m = mPlaceModels[i];
    const zormath::Vec3f back = m.FootBack ? m.FootBack->GetPosition3D() : zormath::Vec3f();
    // Away from the player, a task's mark is drawn at the footprint backing's position, so only
    // places with a backing show it.
    if (l.HasTask && !l.Current && m.FootBack) DrawAt(m.Mark.get(), back);
    if (l.Current && l.HasTask && m.Mark) m.Mark->Render();
    // The current place shows its backing with the running footprint frame on it; this also needs
    // the pick shape.
    if (l.Current && m.Trigger && m.FootBack) {
      m.FootBack->Render();
      DrawAt(footprint, back);
    }
  }
  for (rovovoz::CGUIBaseObject* w : {mBClose, mBDnevnik, mLDnevnikText})
    if (w) w->Render();
  // The name of the place under the pointer, over its picture.
  for (size_t i = 0; i < count && mLLocation; ++i) {
    const SMapLocation& l = mLocations[i];
    if (!drawn(i) || l.Hover <= 0.01f) continue;
    zormath::Vec3f at = mPlaceModels[i].Trigger ? mPlaceModels[i].Trigger->GetPosition3D() : zormath::Vec3f();
    at.z += 50.0f;
    // Plate alpha follows both the map fade and the hover, clipped at 1.
    RenderNamePlate(l, at, mMapAlpha * std::min(l.Hover, 1.0f));
  }
  if (gHintMenu) gHintMenu->Render();
  return 0;
}

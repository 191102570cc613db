// The step list and the step runner: reading Steps.xml, starting each kind
// of step, preparing chapters from their descriptions and erasing the saved
// state of the scenes of a finished chapter.
#include <tinyxml.h>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/rovovoz/BaseObject.h"
#include "Engine/zorlog/LogHere.h"
#include "GameState.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/LogicFactories.h"
#include "Logic/LogicLists.h"
#include "MiniGame/BaseMiniGame.h"
#include "Platform/Strings.h"
#include "PlayerList.h"
#include "PlayerRecord.h"
#include "Roliki/BaseRolik.h"

namespace {

// Every clip and mini-game started here is loaded with both texture and vertex data.
const uint32_t kLoadAll = rovovoz::ZOR_LM_TEXTURES | rovovoz::ZOR_LM_VERTEX;

// Pairs an XML child tag with the step type stored in SLogicStep::Type.
struct SStepTag {
  const char* tag;
  uint32_t type;
};

// LoadSteps matches tags ignoring ASCII case and skips any child whose tag is not listed. Map
// steps are stored, but StartStep's switch has no case for them, so starting one only records its
// step name.
const SStepTag kStepTags[] = {
    {"Rolik", kStepRolik},
    {"Level", kStepLevel},
    {"Map", kStepMap},
    {"MiniGame", kStepMiniGame},
};

// Writes gCurrentPlayer through the player list; without a list nothing is saved.
void SavePlayer() {
  if (gPlayerList) gPlayerList->SavePlayer(gCurrentPlayer);
}

// A missing attribute leaves out as it was, so an absent field keeps whatever the new step held.
void ReadStepString(const TiXmlElement* element, const char* name, std::wstring& out) {
  if (const TiXmlAttribute* attribute = FindUpper(element, name)) out = ValueUtf8(attribute);
}

}  // namespace

// Replaces the list. The result is 0 only when the file fails to load, leaving the list empty; a
// file without a Steps root gives 1 and an empty list. Children lacking NameStep are dropped, so
// step indices count only accepted steps.
int CLogic::LoadSteps(const std::wstring& file) {
  m_Steps.clear();
  TiXmlDocument document;
  if (!LoadXmlDocument(document, file)) {
    zuzorev::LogError(L"Load file xml %s info steps logic.", file.c_str());
    return 0;
  }
  const TiXmlElement* root = RootElementUpper(document, "Steps");
  if (!root) return 1;
  for (const TiXmlElement* child = IterateChildrenElement(root, nullptr); child;
       child = IterateChildrenElement(root, child)) {
    const SStepTag* kind = nullptr;
    for (const SStepTag& tag : kStepTags)
      if (Platform::EqualsNoCase(std::string_view(child->Value()), std::string_view(tag.tag))) kind = &tag;
    if (!kind) continue;
    const TiXmlAttribute* nameStep = FindUpper(child, "NameStep");
    if (!nameStep) continue;
    SLogicStep step;
    step.Type = kind->type;
    step.NameStep = ValueUtf8(nameStep);
    ReadStepString(child, "Name", step.Name);
    ReadStepString(child, "NameState", step.NameState);
    ReadStepString(child, "Value", step.Value);
    ReadStepString(child, "Value2", step.Value2);
    m_Steps.push_back(std::move(step));
  }
  return 1;
}

// Null for any index out of range, including the -1 left by ClearInfoLogicPlayer.
const SLogicStep* CLogic::GetStep(int index) const {
  return IsStepIndex(index) ? &m_Steps[static_cast<size_t>(index)] : nullptr;
}

// Failing steps call NextStep from inside StartStep, so a run of failing steps recurses once per
// step until one starts or the list runs out.
void CLogic::NextStep() {
  ++m_TempStep;
  StartStep();
}

void CLogic::StartStep() {
  // -1 means no step is selected; StartStep does nothing until m_TempStep is set.
  if (m_TempStep < 0) return;
  // The bonus chapter's steps follow the story's: a player of the story
  // (any mode but the bonus chapter's) is through at the bonus chapter's
  // first step, as past the last step.
  const bool storyOver = m_TempStep < GetStepCount() && gCurrentPlayer.mGameMode != kGameModeBonus &&
                         m_Steps[static_cast<size_t>(m_TempStep)].NameStep == kBonusStepName;
  if (storyOver) m_TempStep = GetStepCount();
  if (m_TempStep >= GetStepCount()) {
    // The story has run out: the player starts over from the main menu.
    gCurrentPlayer.Clear();
    gNextGameState = kStateMainMenu;
    return;
  }
  const SLogicStep& step = m_Steps[static_cast<size_t>(m_TempStep)];
  // The name is set before the step starts, so the save made for a mini-game and any later
  // SaveCurrentStepName record this step.
  gCurrentPlayer.mStepName = step.NameStep;
  switch (step.Type) {
    case kStepRolik:
      StartRolikStep(step);
      break;
    case kStepMiniGame:
      SavePlayer();
      if (!StartMiniGame(step.Name)) {
        zuzorev::LogError(L"Start mini game %s", step.Name.c_str());
        NextStep();
      }
      break;
    case kStepLevel:
      // The comparison here is case-sensitive, unlike EraseEpisodScenes. A Level step with any
      // other NameState does nothing and stays current.
      if (step.NameState == L"InitEpisod")
        StartInitEpisodStep(step);
      else if (step.NameState == L"CalculateEpisod")
        StartCalculateEpisodStep(step);
      break;
    default:
      break;
  }
}

void CLogic::StartRolikStep(const SLogicStep& step) {
  // The previous chapter and its name are cleared before the clip plays.
  DeleteEpisod();
  m_EpisodName.clear();
  const auto found = gRoliki.find(step.Name);
  // An unknown or null clip is skipped at once.
  if (found == gRoliki.end() || !found->second) {
    NextStep();
    return;
  }
  m_pTempRolik = found->second;
  if (!m_pTempRolik->IsLoaded()) {
    // A description that does not load leaves no clip: the cut-scene counts
    // as played at once and the next frame moves on.
    if (m_pTempRolik->LoadFile(kLoadAll) <= 0) {
      zuzorev::LogError(L"Load rolik %s", step.Name.c_str());
      m_State = kStateRolik;
      return;
    }
  } else {
    m_pTempRolik->Load(kLoadAll);
  }
  // A failed Start is only logged; the state still becomes kStateRolik.
  if (m_pTempRolik->Start() < 0) zuzorev::LogError(L"Start rolik %s", step.Name.c_str());
  // gCurrentRolik is set only for clips that report IsHideOnLevel.
  if (m_pTempRolik->IsHideOnLevel()) gCurrentRolik = m_pTempRolik;
  m_State = kStateRolik;
}

// This step never holds the runner: it always calls NextStep, leaving the prepared chapter in
// m_pTempEpisod for a following CalculateEpisod step, which starts an existing chapter instead of
// building one.
void CLogic::StartInitEpisodStep(const SLogicStep& step) {
  zuzorev::LogInfo(L"InitEpisod");
  DeleteEpisod();
  m_pTempEpisod = CreateEpisod();
  zuzorev::LogInfo(L"NewMemoryEpisod OK");
  if (!m_pTempEpisod) {
    zuzorev::LogError(L"%s", L"New memory episod Name = %");
    NextStep();
    return;
  }
  if (!InitEpisod(step.Name)) {
    zuzorev::LogError(L"%s", L"Init episod Name = %");
    // A chapter that was not set up must not be started by the next step.
    DeleteEpisod();
  }
  NextStep();
}

void CLogic::StartCalculateEpisodStep(const SLogicStep& step) {
  zuzorev::LogInfo(L"CalculateEpisod");
  // With no prepared chapter, one is built and LoadEpisod fills it from the description merged
  // with the player's saved info.
  if (!m_pTempEpisod) {
    zuzorev::LogInfo(L"pTempEpisod == NULL");
    m_pTempEpisod = CreateEpisod();
    if (!m_pTempEpisod) {
      zuzorev::LogError(L"%s", L"New memory episod Name = %");
      NextStep();
      return;
    }
    if (!LoadEpisod(step.Name)) {
      // The chapter cannot be resumed: it must not stay behind half made.
      DeleteEpisod();
      NextStep();
      return;
    }
    zuzorev::LogInfo(L"LoadEpisod OK");
  }
  zuzorev::LogInfo(L"StartEpisod");
  if (!StartEpisod()) {
    zuzorev::LogError(L"Start episod %s", step.Name.c_str());
    DeleteEpisod();
    NextStep();
    return;
  }
  zuzorev::LogInfo(L"StartEpisod OK");
}

// 0 when there is no chapter or its Start fails; kStateEpisod is set only on success.
int CLogic::StartEpisod() {
  if (!m_pTempEpisod) return 0;
  if (!m_pTempEpisod->Start()) {
    zuzorev::LogError(L"Start Episod");
    return 0;
  }
  m_State = kStateEpisod;
  return 1;
}

// m_EpisodName takes the name even when no description matches, while the player's chapter name is
// set only on a match. The result is null both for an unknown name and when no chapter object
// exists.
const SEpisodInfo* CLogic::SelectEpisod(const std::wstring& name) {
  if (!m_pTempEpisod) return nullptr;
  gCurrentPlayer.mEpisodName.clear();
  m_EpisodName = name;
  const auto found = m_Episods.find(name);
  if (found == m_Episods.end()) return nullptr;
  gCurrentPlayer.mEpisodName = name;
  return &found->second.Info;
}

// For a fresh chapter, the player's info becomes the description's initial info and the items are
// emptied. This is saved before the chapter's Init runs, so a failing Init still leaves the reset
// saved.
int CLogic::InitEpisod(const std::wstring& name) {
  const SEpisodInfo* initial = SelectEpisod(name);
  if (!initial) return 0;
  gCurrentPlayer.mEpisodInfo.Assign(*initial);
  gCurrentPlayer.mItems.clear();
  SavePlayer();
  zuzorev::LogInfo(L"SetInfoPlayer OK");
  if (!m_pTempEpisod->Init()) {
    zuzorev::LogError(L"Init Episod %s", name.c_str());
    return 0;
  }
  zuzorev::LogInfo(L"pTempEpisod->Init() OK");
  return 1;
}

// Starts from a copy of the description's info and applies CopyScenes with the player's stored
// info. The result goes back onto the player before the chapter's InitScenes runs.
int CLogic::LoadEpisod(const std::wstring& name) {
  const SEpisodInfo* initial = SelectEpisod(name);
  if (!initial) return 0;
  SEpisodInfo info = *initial;
  info.CopyScenes(gCurrentPlayer.mEpisodInfo);
  gCurrentPlayer.mEpisodInfo.Assign(info);
  return m_pTempEpisod->InitScenes() ? 1 : 0;
}

// The keys of the description's mBackTasks, in map order; empty for an unknown chapter name.
std::vector<std::wstring> CLogic::EpisodSceneNames(const std::wstring& name) const {
  std::vector<std::wstring> names;
  const auto found = m_Episods.find(name);
  if (found == m_Episods.end()) return names;
  for (const auto& [scene, counts] : found->second.Info.mBackTasks) {
    (void)counts;
    names.push_back(scene);
  }
  return names;
}

// Acts only when the index names a Level step whose NameState is CalculateEpisod, ignoring case.
// Each of that chapter's scene names resets the first level in gLevels whose name matches exactly.
// backward selects ResetSaveState2 instead of ResetSaveState.
void CLogic::EraseEpisodScenes(int index, bool backward) {
  const SLogicStep* step = GetStep(index);
  if (!step || step->Type != kStepLevel || !Platform::EqualsNoCase(step->NameState, L"CalculateEpisod")) return;
  for (const std::wstring& sceneName : EpisodSceneNames(step->Name)) {
    for (CBaseLevel* scene : gLevels) {
      if (!scene || scene->GetName() != sceneName) continue;
      if (backward)
        scene->ResetSaveState2(0);
      else
        scene->ResetSaveState(0);
      break;
    }
  }
}

void CLogic::CalculateEpisod(int step) { EraseEpisodScenes(step, false); }

void CLogic::CalculateEpisodBackward(int step) { EraseEpisodScenes(step, true); }

void CLogic::SaveCurrentStepName(int leaving) {
  // The chapter prepares its save while it runs or is suspended, when it was suspended just
  // before, or, when leaving, when it was running just before.
  const bool running = m_State == kStateEpisod || m_State == kStateSuspended || m_PrevState == kStateSuspended ||
                       (leaving && m_PrevState == kStateEpisod);
  if (running && m_pTempEpisod) m_pTempEpisod->PrepareSave();
  const SLogicStep* step = GetStep(m_TempStep);
  // With no current step, the saved step name is empty.
  gCurrentPlayer.mStepName = step ? step->NameStep : std::wstring();
  SavePlayer();
}

// Resets to no step (-1), so StartStep does nothing until a step index is set again. mEpisodInfo
// is left untouched.
void CLogic::ClearInfoLogicPlayer() {
  m_TempStep = -1;
  m_EpisodName.clear();
  gCurrentPlayer.mEpisodName.clear();
  gCurrentPlayer.mStepName.clear();
  gCurrentPlayer.mBackSaves.clear();
  gCurrentPlayer.mItems.clear();
  gCurrentPlayer.mNameValues.clear();
}

// Takes the first mini-game whose name matches ignoring case; its Start result is not checked.
// With no match the result is 0 and m_pTempMiniGame stays null.
int CLogic::StartMiniGame(const std::wstring& name) {
  m_pTempMiniGame = nullptr;
  for (CBaseMiniGame* game : gMiniGames) {
    if (!game || !Platform::EqualsNoCase(game->GetName(), name)) continue;
    m_pTempMiniGame = game;
    game->Load(kLoadAll);
    game->Start();
    m_State = kStateMiniGame;
    return 1;
  }
  return 0;
}

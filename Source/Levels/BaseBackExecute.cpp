// One record of a script action carried out on the scene: queued while it
// carries a delay, else dispatched by operation and target type to the
// scene's own object operations, to the chapter, to the game panel or to
// the current player's record. Run and Stop live in BaseBackRunStop.cpp.
#include <algorithm>

#include "Engine/rovovoz/StaticObject3D.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Objects/MaxAnim.h"
#include "Platform/Strings.h"
#include "PlayerRecord.h"

using namespace actioncodes;

// CActionRunner::QueueOrAnswer decides first; when it returns true the record is either held in
// mDelayedActions or fully handled by it, and nothing below runs. A dry mode also stops before the
// dispatch. Every path returns 1, so a caller cannot tell a dispatched record from one whose
// operation matched no case.
int32_t CBaseBack::ExecuteAction(SLogicAction& record, int mode, int randomize) {
  if (CActionRunner::QueueOrAnswer(record, mode, randomize != 0, mDelayedActions)) return 1;
  if (mode == kActionModeDry) return 1;
  switch (record.Operation) {
    case kOpVisible: ExecuteVisible(record); break;
    case kOpVisibleMask: ExecuteVisibleMask(record); break;
    case kOpUpdate:
    case kOpRender2D:
    case kOpTopRender: ExecuteObjectFlag(record); break;
    case kOpOpen:
    case kOpOpenAlwaysPick: ExecuteOpen(record); break;
    case kOpDelete: ExecuteDelete(record); break;
    case kOpSetTextTips: ExecuteSetTextTips(record); break;
    case kOpAdd: ExecuteAdd(record); break;
    // Run and Stop are the only handlers that also receive the mode.
    case kOpRun: ExecuteRun(record, mode); break;
    case kOpStop: ExecuteStop(record, mode); break;
    case kOpCursor: ExecuteCursor(record); break;
    default: break;  // Close, and codes outside the table
  }
  return 1;
}

// Both object targets choose where the change goes by the same precedence. A non-empty par2
// (triangles) or par3 (objects) sends it to the chapter, and the step is skipped when mEpisod is
// null. Otherwise a non-empty par3 or par4 names a region of this scene. Otherwise the object
// belongs to this scene itself.
void CBaseBack::ExecuteVisible(const SLogicAction& a) {
  switch (a.Type) {
    case kTgObjTri:
      if (!a.par2.empty()) {
        if (mEpisod) mEpisod->SetBackTriangleVisible(a.par2, a.par3, a.par1, a.par_i1);
      } else if (!a.par3.empty()) {
        SetObjectClickableInRegion(a.par3, a.par1, a.par_i1);
      } else {
        SetObjectClickable(a.par1, a.par_i1);
      }
      break;
    case kTgObj:
      if (!a.par3.empty()) {
        if (mEpisod) mEpisod->SetBackObjectVisible(a.par3, a.par4, a.par1, a.par_i1, a.par2, a.par_i2);
      } else if (!a.par4.empty()) {
        ShowObjectInRegion(a.par4, a.par1, a.par_i1, a.par2, a.par_i2);
      } else {
        // The script names an object of this scene that is not there.
        if (FindEntryByEitherName(a.par1) < 0) LogMissingObject(a.par1);
        // The missing name is only logged, and ShowObject is still called with it.
        ShowObject(a.par1, a.par_i1, a.par2, a.par_i2);
      }
      break;
    case kTgSimpleTask: CameraMoveSimple(a.par1, a.par2, a.par_i1, a.par3, a.par_i2); break;
    case kTgComplexTask: CameraMoveComplex(a.par1, a.par2, a.par_i1, a.par3, a.par_i2); break;
    case kTgTopText:
      // With an empty par2 the tip is shown by par1 alone through ShowGameTip; otherwise par1 and
      // par2 both go to ShowTip.
      if (a.par2.empty())
        ShowGameTip(a.par1);
      else
        ShowTip(a.par1, a.par2);
      break;
    case kTgGamePanel:
      if (gGamePanel) gGamePanel->SetPanelMode(a.par1);  // the panel takes its label from the mode
      break;
    default: break;
  }
}

// This uses the same precedence as ExecuteVisible, with the extra integers par_i2 to par_i4 passed
// along. Target types other than the two object kinds do nothing.
void CBaseBack::ExecuteVisibleMask(const SLogicAction& a) {
  if (a.Type == kTgObjTri) {
    if (!a.par2.empty()) {
      if (mEpisod) mEpisod->SetBackTriangleMask(a.par2, a.par3, a.par1, a.par_i1, a.par_i2, a.par_i3);
    } else if (!a.par3.empty()) {
      SetObjectGroupClickableInRegion(a.par3, a.par1, a.par_i1, a.par_i2, a.par_i3);
    } else {
      SetObjectGroupClickable(a.par1, a.par_i1, a.par_i2, a.par_i3);
    }
  } else if (a.Type == kTgObj) {
    if (!a.par3.empty()) {
      if (mEpisod) mEpisod->SetBackObjectMask(a.par3, a.par4, a.par1, a.par_i1, a.par2, a.par_i2, a.par_i3, a.par_i4);
    } else if (!a.par4.empty()) {
      ShowObjectGroupInRegion(a.par4, a.par1, a.par_i1, a.par2, a.par_i2, a.par_i3, a.par_i4);
    } else {
      ShowObjectGroup(a.par1, a.par_i1, a.par2, a.par_i2, a.par_i3, a.par_i4);
    }
  }
}

// Three member pointers are picked per operation, with kOpUpdate keeping the rotation defaults,
// and then one of them is called by the usual precedence. For example, kOpTopRender with an empty
// par2 and par3 set to a region calls SetObjectTopLayerInRegion(par3, par1, par_i1).
void CBaseBack::ExecuteObjectFlag(const SLogicAction& a) {
  if (a.Type != kTgObj) return;
  using Here = void (CBaseBack::*)(const std::wstring&, int);
  using InRegion = void (CBaseBack::*)(const std::wstring&, const std::wstring&, int);
  using Elsewhere = bool (CBaseEpisod::*)(const std::wstring&, const std::wstring&, const std::wstring&, int);
  Here here = &CBaseBack::SetObjectRotating2;
  InRegion inRegion = &CBaseBack::SetObjectRotating2InRegion;
  Elsewhere elsewhere = &CBaseEpisod::SetBackObjectUpdate;
  if (a.Operation == kOpRender2D) {
    here = &CBaseBack::SetObjectRender2D;
    inRegion = &CBaseBack::SetObjectRender2DInRegion;
    elsewhere = &CBaseEpisod::SetBackObjectRender2D;
  } else if (a.Operation == kOpTopRender) {
    here = &CBaseBack::SetObjectTopLayer;
    inRegion = &CBaseBack::SetObjectTopLayerInRegion;
    elsewhere = &CBaseEpisod::SetBackObjectTopRender;
  }
  if (!a.par2.empty()) {
    // The chapter's bool result is discarded.
    if (mEpisod) (mEpisod->*elsewhere)(a.par2, a.par3, a.par1, a.par_i1);
  } else if (!a.par3.empty()) {
    (this->*inRegion)(a.par3, a.par1, a.par_i1);
  } else {
    (this->*here)(a.par1, a.par_i1);
  }
}

void CBaseBack::ExecuteOpen(const SLogicAction& a) {
  // Only kOpOpenAlwaysPick sets the flag. The page and map cases ignore that operation entirely
  // and return at once.
  const int alwaysPick = a.Operation == kOpOpenAlwaysPick ? 1 : 0;
  switch (a.Type) {
    case kTgSimpleTask:
      if (mEpisod) mEpisod->AddSimpleObject(a.par1, a.par2, a.key_tips, a.par3, alwaysPick);
      break;
    case kTgComplexTask:
      if (mEpisod) mEpisod->AddComplexObject(a.par1, a.par2, a.key_tips, a.par3, alwaysPick);
      break;
    case kTgPage: {
      if (alwaysPick) break;
      std::vector<std::wstring>& pages = gCurrentPlayer.mNotePages;
      // The name "clear" empties the list first; the duplicate check and the append below still
      // run for that same name.
      if (a.par1 == L"clear") pages.clear();
      // A page already listed changes nothing: mNotePage keeps its value and no effect starts.
      if (std::find(pages.begin(), pages.end(), a.par1) != pages.end()) break;
      pages.push_back(a.par1);
      // mNotePage becomes the list's size after the append. For example, with 2 pages held before,
      // it becomes 3, the one-based position of the new page.
      gCurrentPlayer.mNotePage = static_cast<uint32_t>(pages.size());
      // The flag is inverted: a par_i1 of 0 passes 1, and any other value passes 0.
      if (gGamePanel) gGamePanel->StartDnevnikEffect(a.par_i1 == 0 ? 1 : 0);
      break;
    }
    case kTgMapLevel: {
      if (alwaysPick) break;
      std::vector<std::wstring>& scenes = gCurrentPlayer.mMapLocations;
      // Locations are kept without duplicates; a repeated name is silently ignored.
      if (std::find(scenes.begin(), scenes.end(), a.par1) == scenes.end()) scenes.push_back(a.par1);
      break;
    }
    default: break;
  }
}

void CBaseBack::ExecuteDelete(const SLogicAction& a) {
  switch (a.Type) {
    case kTgSimpleTask:
      if (mEpisod) mEpisod->DeleteSimpleObject(a.par1, a.par2);
      break;
    case kTgComplexTask:
      if (mEpisod) mEpisod->DeleteComplexObject(a.par1, a.par2);
      break;
    case kTgPredmet:
      // For items only par1 reaches the panel; par2 is unused.
      if (gGamePanel) gGamePanel->DeleteSimpleObject(a.par1);
      break;
    case kTgMapLevel: {
      std::vector<std::wstring>& scenes = gCurrentPlayer.mMapLocations;
      const auto found = std::find(scenes.begin(), scenes.end(), a.par1);
      // Only the first match is erased. ExecuteOpen never appends a duplicate, so that removes the
      // location.
      if (found != scenes.end()) scenes.erase(found);
      break;
    }
    default: break;
  }
}

void CBaseBack::ExecuteSetTextTips(const SLogicAction& a) {
  // Without a chapter no tip changes for any target type. Only the piece variant also passes
  // par_i1.
  if (!mEpisod) return;
  if (a.Type == kTgSimpleTask)
    mEpisod->SetSimpleTaskTips(a.par1, a.par2, a.key_tips);
  else if (a.Type == kTgComplexTask)
    mEpisod->SetComplexTaskTips(a.par1, a.par2, a.key_tips);
  else if (a.Type == kTgComplexPiece)
    mEpisod->SetPieceTaskTips(a.par1, a.par2, a.par_i1, a.key_tips);
}

void CBaseBack::ExecuteAdd(const SLogicAction& a) {
  switch (a.Type) {
    case kTgPredmet:
      // A null mEpisod skips the whole item case, including the after_hog store on the player.
      if (!mEpisod) break;
      if (a.par2 == L"predmet_menu") {
        mEpisod->RecordItem(a.par1);
        QueueModeName(a.par1);
      } else if (a.par2 == L"after_hog") {
        gCurrentPlayer.mAfterHogItem = a.par1;
      }
      // AddPredmet runs for every par2, after any special handling above.
      mEpisod->AddPredmet(a.par1, a.par2);
      break;
    case kTgDialog:
      if (gGamePanel) gGamePanel->LoadDialog(a.par1);
      break;
    case kTgAmbientSoundGroup: AddSoundSequence(a.par1, a.par_i1, a.par_f1, a.par_f2); break;
    // par1 names the entry and par2 the object to attach. A par_i1 of 1 fills the anim slot and
    // any other value fills the model slot; the slot that is not chosen keeps its previous value.
    case kTgTruncateAlpha: {
      const int index = GetObjectIndex(a.par1);
      // An unknown entry name leaves both slots untouched.
      if (!IsEntryIndex(index)) break;
      // The lookup's result is stored even when it is empty.
      if (a.par_i1 == 1) {
        CMaxAnim* anim = GetObjectAs<CMaxAnim>(a.par2);
        mEntries[static_cast<size_t>(index)].mAttachedAnim = anim;
      } else {
        rovovoz::CStaticObject3D* model = GetObjectAs<rovovoz::CStaticObject3D>(a.par2);
        mEntries[static_cast<size_t>(index)].mAttachedModel = model;
      }
      break;
    }
    default: break;
  }
}

void CBaseBack::ExecuteCursor(const SLogicAction& a) {
  // Without a panel, no cursor target type does anything.
  if (!gGamePanel) return;
  switch (a.Type) {
    case kTgPredmet:
      // Only "Clear", matched in any letter case, drops the cursor object; any other name does
      // nothing.
      if (Platform::EqualsNoCase(a.par1, L"Clear")) gGamePanel->DropCursorObject(a.par_i1);
      break;
    case kTgSetType: gGamePanel->SetCursorModeByName(a.par1); break;
    case kTgSetPredmet:
      // An empty name drops whatever is held, passing par_i1 along. Otherwise the named object is
      // taken without a geometry object.
      if (a.par1.empty())
        gGamePanel->DropCursorObject(a.par_i1);
      else
        gGamePanel->TakeToCursor(a.par1, nullptr);
      break;
    default: break;
  }
}

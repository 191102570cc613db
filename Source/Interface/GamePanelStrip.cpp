// The inventory strip: items added, removed, scrolled and drawn, and the
// mouse on the strip (take an item, put it back) with the return of scene
// objects the player carries.
#include <algorithm>
#include <cmath>

#include "Engine/rovovoz/GUIBaseObject.h"
#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zormath/Pi.h"
#include "Engine/zuzorev/InputSystem.h"
#include "Interface/GamePanel.h"
#include "Interface/InterfaceHelpers.h"
#include "Interface/PredmetMenu.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "PlayerRecord.h"

namespace {

// Half-width of the square around a slot's target inside which the mouse counts as over that item;
// it is 45% of the panel's kStep, on both x and z.
constexpr float kHoverHalf = 0.45f * CGamePanel::kStep;
// Slot speed in units per second. Callers multiply it by dt, so the speed does not depend on frame
// rate.
constexpr float kSlotSpeed = 500.0f;

// v moves towards target by at most step.
float Approach(float v, float target, float step) {
  // The min/max clamp stops the value from overshooting. With v 0, target 10 and step 4, calls
  // give 4, then 8, then 10. When v already equals target, the second branch returns target
  // unchanged.
  if (v < target) return std::min(v + step, target);
  return std::max(v - step, target);
}

// A point on the arc from a to b at k, raised by (1 - k) k 4 h d.
zormath::Vec3f ArcPoint(const zormath::Vec3f& a, const zormath::Vec3f& b, float k, float height) {
  // The lift (1 - k) k 4 is 0 at both ends, so k 0 gives exactly a and k 1 gives exactly b. It
  // peaks at 1 when k is 0.5. Ends 200 apart in x-z with height 0.35 are raised by 70 at the
  // midpoint.
  zormath::Vec3f p = a * (1.0f - k) + b * k;
  const float dx = b.x - a.x, dz = b.z - a.z;
  const float d = std::sqrt(dx * dx + dz * dz);
  p.z += (1.0f - k) * k * 4.0f * height * d;
  return p;
}

// A missing core or input system reads as "not pressed", so callers need no null checks of their
// own.
bool InputButton(rovovoz::CGameCore* core, int button, int mode) {
  return core && core->GetInput() && core->GetInput()->IsButton(button, mode);
}

}  // namespace

zormath::Vec3f CGamePanel::SlotPosition(int index) const {
  // The slot index is taken relative to the first visible item. A negative index lands left of the
  // strip and an index past the visible count lands right of it, where RenderItems fades it out.
  return zormath::Vec3f(mBase.x + static_cast<float>(index) * mStep, mBase.y, mBase.z);
}

const SPanelItem& CGamePanel::GetItem(int index) const {
  static const SPanelItem kNone;
  // The bound is mItems.size(), not mItemCount, so spare records parked past the live items are
  // still returned. Any other out-of-range index gets one shared default record.
  if (index < 0 || index >= static_cast<int>(mItems.size())) return kNone;
  return *mItems[static_cast<size_t>(index)];
}

int CGamePanel::FindItem(const std::wstring& name) const {
  // Only the first mItemCount records are live. ReclaimRemovedItems moves dead records behind
  // them.
  for (int i = 0; i < mItemCount; ++i)
    if (mItems[static_cast<size_t>(i)]->name == name) return i;
  return -1;
}

// The two unnamed ints are ignored. The new item reuses the record already stored at index
// mItemCount, so mItems must hold a record at every index below kMaxItems.
void CGamePanel::AddSimpleObject(const std::wstring& name, const std::wstring& source, int, int) {
  if (mItemCount >= kMaxItems) {
    zuzorev::LogError(L"Too many items");
    return;
  }
  // A name already in the strip is ignored without logging, so adding the same item twice leaves
  // one entry.
  if (FindItem(name) >= 0) return;
  const SPredmetInfo* predmet = gLogic ? gLogic->StdPredmetMapFind(name) : nullptr;
  if (!predmet) {
    zuzorev::LogError(L"AddSimpleObject. No find predmet for logic %s", name.c_str());
    return;
  }
  const int index = mItemCount++;
  SPanelItem& item = *mItems[static_cast<size_t>(index)];
  item.timer = 0.0f;
  item.hover = 0;
  item.glow = 0.0f;
  item.name = name;
  item.text = predmet->TextPanel;
  // The record may still hold a model from an earlier item. It is dropped before the optional new
  // copy is made.
  item.model.reset();
  if (!predmet->Mesh.Empty()) {
    // The strip's icon is its own copy of the item table's mesh.
    item.model = std::make_unique<rovovoz::CStaticObject3D>(GetCore());
    // The mesh is cloned rather than shared. Reclaiming or replacing the record then frees only
    // the strip's copy.
    item.model->GetMesh()->Clone(predmet->Mesh, 2);
    item.model->SetRender2D(1);
  }
  // start, slot and current all begin at the pre-scroll slot. If the strip then scrolls to show
  // the new item, target moves, and UpdateStripItems slides slot across to it. For example, with N
  // visible slots and N+1 items, first visible becomes 1.
  item.target = SlotPosition(index - mFirstVisible);
  item.start = item.slot = item.current = item.target;
  if (mItemCount > kVisibleItems) {
    SetFirstVisibleItem(mItemCount - kVisibleItems);
    item.target = SlotPosition(index - mFirstVisible);
  }
  item.state = SPanelItem::kInStrip;
  // Items added from the predmet menu begin at that menu's item position and arc into the strip.
  // Items from any other source appear in their slot at once.
  if (source == L"p_menu" && mPredmetMenu) {
    item.start = mPredmetMenu->GetPredmetPosition();
    item.state = SPanelItem::kFlyingIn;
  }
  item.current = item.start;
  // Both markers sit one step past the last item, measured from index 0 with no scroll applied.
  // ReclaimRemovedItems pulls the target back one step per reclaimed item.
  mNextSlotTarget = mNextSlotPos = SlotPosition(mItemCount);
}

void CGamePanel::DeleteSimpleObject(const std::wstring& name) {
  // The player record loses the item first. An item currently on the cursor is dropped before its
  // strip entry is marked.
  gCurrentPlayer.RemoveItem(name);
  if (mHeldName == name) DropCursorObject(2);
  // Matching entries are only marked kRemoving here. They sink for a third of a second before
  // ReclaimRemovedItems frees them, so indices stay stable during this frame's mouse handling.
  for (int i = 0; i < mItemCount; ++i) {
    SPanelItem& item = *mItems[static_cast<size_t>(i)];
    if (item.name != name) continue;
    item.state = SPanelItem::kRemoving;
    item.timer = 0.0f;
  }
}

void CGamePanel::SetFirstVisibleItem(int first) {
  // The strip never scrolls before its first item nor past the place where
  // its last item stands in the last visible slot: the mouse loops index
  // the strip from here.
  mFirstVisible = std::clamp(first, 0, std::max(mItemCount - kVisibleItems, 0));
  // Only the targets change here. slot.x then slides toward them at kSlotSpeed in
  // UpdateStripItems, so a scroll animates instead of jumping.
  for (int i = 0; i < mItemCount; ++i) mItems[static_cast<size_t>(i)]->target = SlotPosition(i - mFirstVisible);
}

zormath::Vec3f CGamePanel::ScrollToItem(const std::wstring& name, int scroll) {
  const int index = FindItem(name);
  // An unknown name returns a zero vector and leaves the scroll alone.
  if (index < 0) return zormath::Vec3f();
  // The scroll moves only as far as needed. For example, with 5 visible, first 0 and index 7,
  // first becomes 3, so the item stands in the last visible slot. The returned target already
  // reflects this new scroll.
  if (scroll) {
    int first = mFirstVisible;
    if (index < first) first = index;
    if (index > first + kVisibleItems - 1) first = index - (kVisibleItems - 1);
    SetFirstVisibleItem(first);
  }
  return mItems[static_cast<size_t>(index)]->target;
}

void CGamePanel::RenderItems() {
  const float left = mBase.x;
  const float right = mBase.x + static_cast<float>(kVisibleItems - 1) * mStep;
  for (int i = 0; i < mItemCount; ++i) {
    SPanelItem& item = *mItems[static_cast<size_t>(i)];
    // Items flying in or held on the cursor are not drawn here. Only items resting in the strip,
    // or just finished sinking, are drawn.
    if (!item.model || (item.state != SPanelItem::kInStrip && item.state != SPanelItem::kRemoved)) continue;
    const float x = item.current.x;
    float alpha = 1.0f;
    // Alpha falls linearly over 40 units outside the visible range. An icon 20 units past the
    // right edge draws at 0.5, and one 40 or more past it draws at 0 after the clamp.
    if (x < left) alpha = 1.0f - (left - x) / 40.0f;
    if (x > right) alpha = 1.0f - (x - right) / 40.0f;
    item.model->SetAlpha(std::max(alpha, 0.0f));
    // The slide offset is added only at draw time. Stored positions stay at rest, so hover tests
    // and targets are unaffected by the slide.
    item.model->SetPosition3D(item.current.x, item.current.y, item.current.z + mSlideOffset);
    item.model->Render();
  }
}

void CGamePanel::UpdateStripItems(float dt) {
  for (int i = 0; i < mItemCount; ++i) {
    SPanelItem& item = *mItems[static_cast<size_t>(i)];
    // hover is cleared every frame. HandleStripMouse runs after this update and sets it again for
    // the item under the mouse. glow fades at one unit per second.
    item.hover = 0;
    item.glow = std::max(item.glow - dt, 0.0f);
    if (item.state == SPanelItem::kFlyingIn) {
      item.timer += dt;
      // A fly-in lasts one second of timer. At the end the item snaps to its slot and the landing
      // sound plays.
      if (item.timer >= 1.0f) {
        item.current = item.slot;
        item.state = SPanelItem::kInStrip;
        ui::PlaySound(GetCore(), L"Popadanie_obekta_na_igrovuyu_panel");
      } else {
        // The eased timer drives an arc whose peak height is 0.35 times the horizontal distance
        // from start to slot.
        const float k = zormath::CosineEase(item.timer);
        item.current = ArcPoint(item.start, item.slot, k, 0.35f);
      }
    } else if (item.state == SPanelItem::kRemoving) {
      // Removal takes a third of a second. Both current and slot sink 300 units per second in z,
      // so the icon drops out of the strip as it goes.
      item.timer += 3.0f * dt;
      if (item.timer > 1.0f) item.state = SPanelItem::kRemoved;
      item.current.z -= 300.0f * dt;
      item.slot.z -= 300.0f * dt;
    }
    // slot.x follows target in every state, including flight. A flying item therefore lands
    // wherever its slot has moved during a scroll.
    item.slot.x = Approach(item.slot.x, item.target.x, kSlotSpeed * dt);
    // Held items keep the position the cursor gave them, and kRemoved items stay where they
    // stopped.
    if (item.state == SPanelItem::kInStrip || item.state == SPanelItem::kRemoving) item.current = item.slot;
  }
}

void CGamePanel::ReclaimRemovedItems() {
  bool reclaimed = false;
  // The loop walks backwards so each erase shifts only records already checked. A dead record is
  // emptied and pushed to the end rather than destroyed, which keeps mItems the same size for
  // AddSimpleObject to reuse.
  for (int i = mItemCount - 1; i >= 0; --i) {
    if (mItems[static_cast<size_t>(i)]->state != SPanelItem::kRemoved) continue;
    std::unique_ptr<SPanelItem> record = std::move(mItems[static_cast<size_t>(i)]);
    record->model.reset();
    mItems.erase(mItems.begin() + i);
    mItems.push_back(std::move(record));
    --mItemCount;
    mNextSlotTarget.x -= mStep;
    reclaimed = true;
  }
  if (!reclaimed) return;
  int first = mFirstVisible;
  // With at most kVisibleItems items the strip resets to the start. Otherwise the window is pulled
  // back so it stays full; for example, 5 visible and 7 items with first at 4 gives first 2.
  // SetFirstVisibleItem then retargets the survivors so they close the gaps.
  if (mItemCount < kVisibleItems + 1) first = 0;
  if (mItemCount < first + kVisibleItems) first = std::max(mItemCount - kVisibleItems, 0);
  SetFirstVisibleItem(first);
}

void CGamePanel::FlyItemBack(SPanelItem& item) {
  item.timer = 0.0f;
  // The item restarts its one-second arc from where the cursor's model is now. With no held model
  // it starts from its previous start.
  if (mHeldModel) item.current = item.start = mHeldModel->GetPosition3D();
  item.state = SPanelItem::kFlyingIn;
}

void CGamePanel::HandleStripMouse(float dt, rovovoz::CMouseCursor* cursor) {
  const zormath::Vec3f mouse = cursor->GetPosition3D();
  // Only items in the visible window take mouse input. The test uses each slot's resting target
  // plus the slide, not its animated position.
  const int last = std::min(mFirstVisible + kVisibleItems, mItemCount);
  auto under = [&](const SPanelItem& item) {
    return std::fabs(mouse.x - item.target.x) < kHoverHalf &&
           std::fabs(mouse.z - (item.target.z + mSlideOffset)) < kHoverHalf;
  };
  const bool leftClick = InputButton(GetCore(), 0, 1);
  if (mHeldName.empty()) {
    for (int i = mFirstVisible; i < last; ++i) {
      SPanelItem& item = *mItems[static_cast<size_t>(i)];
      if (!under(item)) continue;
      item.hover = 1;
      // Glow rises at four units per second while hovered, capped at 1, against the fall of one
      // per second in UpdateStripItems.
      item.glow = std::min(item.glow + 4.0f * dt, 1.0f);
      if (!item.text.empty())
        cursor->SetHint(L"hint_def", item.text, zormath::Vec3f(item.target.x, item.target.y, item.target.z + 50.0f),
                        1, 8);
      if (!leftClick || !mEpisod) continue;
      // Both episode actions must accept the click before the item leaves the strip. The first is
      // keyed by the item's text and the second by its name. The break lets only one item be taken
      // per click.
      if (!mEpisod->RunAction(L"gpanel_mc_" + item.text, 0, 0, -1)) continue;
      if (!mEpisod->RunAction(L"gpanel_in_cursor_" + item.name, 0, 0, -1)) continue;
      mHeldName = item.name;
      mHeldModel = item.model.get();
      item.state = SPanelItem::kHeld;
      mHeldFromPanel = 1;
      ui::PlaySound(GetCore(), L"Vzyatie_obekta_s_igrovoi_paneli");
      break;
    }
    // Returning here keeps the click that picked the item up from also putting it back.
    return;
  }
  if (leftClick) {
    for (int i = mFirstVisible; i < last; ++i) {
      SPanelItem& item = *mItems[static_cast<size_t>(i)];
      // A left click puts the item back only over its own slot. Clicks over other slots do
      // nothing.
      if (item.name != mHeldName || !under(item)) continue;
      if (mEpisod) mEpisod->OnCursorObjectReleased(mHeldName);
      FlyItemBack(item);
      mHeldName.clear();
      mHeldModel = nullptr;
      break;
    }
  }
  // A right click sends the held item home from anywhere, even when its slot is scrolled out of
  // view. An item not found in the strip is left to HandleSceneObjectMouse.
  if (!mHeldName.empty() && InputButton(GetCore(), 1, 1)) {
    const int index = FindItem(mHeldName);
    if (index >= 0) {
      if (mEpisod) mEpisod->OnCursorObjectReleased(mHeldName);
      FlyItemBack(*mItems[static_cast<size_t>(index)]);
      mHeldName.clear();
      mHeldModel = nullptr;
      ui::PlaySound(GetCore(), L"Sbrasyvanie_obekta_na_igrovuyu_panel");
    }
  }
}

void CGamePanel::StartReturnFlight(const zormath::Vec3f& from) {
  // The held model pointer is copied because ReturnSceneObject clears mHeldModel right after.
  // UpdateReturnFlight then moves that model to the pick-up position.
  mReturnModel = mHeldModel;
  mReturnStart = from;
  mReturnTarget = mPickUpPosition;
  mReturnProgress = 0.0f;
}

void CGamePanel::ReturnSceneObject(bool tellEpisod) {
  // The name is copied because mHeldName is cleared at the end, after the episode calls that use
  // it.
  const std::wstring name = mHeldName;
  if (tellEpisod && mEpisod && !name.empty()) mEpisod->OnCursorObjectReleased(name);
  const int index = FindItem(name);
  if (mHeldFromPanel && index >= 0) {
    // An inventory item goes back to its slot; it never had a place in the scene.
    FlyItemBack(*mItems[static_cast<size_t>(index)]);
  } else if (!name.empty()) {
    // A scene object arcs back to where it was picked up, and the episode is asked to restore it
    // in the scene.
    if (mHeldModel) StartReturnFlight(mHeldModel->GetPosition3D());
    if (mEpisod) {
      mEpisod->RequestToBacks(L"sfind", name, L"", 0, 0);
      mEpisod->RunAction(L"a_return_sfind_" + name, 0, 0, -1);
    }
  }
  mHeldName.clear();
  mHeldModel = nullptr;
}

void CGamePanel::HandleSceneObjectMouse(rovovoz::CMouseCursor* cursor) {
  const bool left = InputButton(GetCore(), 0, 1);
  const bool right = InputButton(GetCore(), 1, 1);
  // Every frame except a lone right click takes this branch. A pending mClickConsumed swallows
  // exactly one such frame.
  if (!right || left) {
    if (mClickConsumed) {
      mClickConsumed = 0;
      return;
    }
    // Panel items are ignored here, because HandleStripMouse returns them.
    if (!left || mHeldName.empty() || !mHeldModel || mHeldFromPanel) return;
    const zormath::Vec3f mouse = cursor->GetPosition3D();
    auto near = [this](float x, float z) {
      const float dx = x - mPickUpPosition.x, dz = z - mPickUpPosition.z;
      return std::sqrt(dx * dx + dz * dz) <= 25.0f;
    };
    // The click counts if either the cursor point or a fixed offset from it lies within 25 units
    // of the pick-up position in x-z.
    if (!near(mouse.x, mouse.z) && !near(mouse.x + 47.0f, mouse.z - 30.0f)) return;
    ReturnSceneObject(true);
    return;
  }
  // A right click without a left click returns whatever is still held.
  if (!mHeldName.empty()) ReturnSceneObject(true);
}

void CGamePanel::UpdateReturnFlight(float dt) {
  if (!mReturnModel) return;
  // The flight lasts about a third of a second. k is clamped so the final frame lands exactly on
  // the target, and then the model is released from the flight and no longer drawn by Render.
  mReturnProgress += 3.0f * dt;
  const float k = std::min(mReturnProgress, 1.0f);
  mReturnModel->SetPosition3D(ArcPoint(mReturnStart, mReturnTarget, k, 0.3f));
  if (mReturnProgress > 1.0f) {
    mReturnProgress = 1.0f;
    mReturnModel = nullptr;
  }
}

void CGamePanel::HandleInventoryMouse(float dt, rovovoz::CMouseCursor* cursor) {
  if (mBLeft && mBRight) {
    // The scroll buttons page by a whole window. For example, with 5 visible, 12 items and first
    // 5, the right button gives min(10, 7) = 7. Outside push mode both buttons end the frame
    // disabled.
    mBLeft->SetEnable(mFirstVisible > 0);
    mBRight->SetEnable(mFirstVisible < mItemCount - kVisibleItems);
    if (ui::UpdateAndClick(mBLeft, dt, cursor)) SetFirstVisibleItem(std::max(mFirstVisible - kVisibleItems, 0));
    if (ui::UpdateAndClick(mBRight, dt, cursor))
      SetFirstVisibleItem(std::max(std::min(mFirstVisible + kVisibleItems, mItemCount - kVisibleItems), 0));
    if (mPanelMode != kModePush) {
      mBLeft->SetEnable(0);
      mBRight->SetEnable(0);
    }
  }
  mNextSlotPos.x = Approach(mNextSlotPos.x, mNextSlotTarget.x, kSlotSpeed * dt);
  // Order matters here. Animation runs first, dead items are reclaimed before any mouse handling
  // indexes the strip, and the return flight moves last.
  UpdateStripItems(dt);
  ReclaimRemovedItems();
  if (mPanelMode == kModePush && cursor) HandleStripMouse(dt, cursor);
  if (cursor) HandleSceneObjectMouse(cursor);
  UpdateReturnFlight(dt);
}

/*
 * Runs the shelf puzzle from class-wide static state plus per-instance book data. The back-start
 * action caches each book's object, click zone and home position, then either scrambles the shelf
 * or restores the places saved from earlier visits. The start-play action enables input. Each
 * update sorts the books by X, turns two clicks into an animated swap, and runs the solved action
 * once every book is within 1 unit of home. The whole shelf is drawn from one book's render entry,
 * so idle books with their glow come first and moving books are drawn over them.
 */
#include "Regions/CloseUps/Region_7_2.h"

#include <algorithm>
#include <cstdio>

#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/rovovoz/TriangleObject3D.h"
#include "Engine/zuzorev/InputSystem.h"
#include "Engine/zorlog/LogHere.h"
#include "Interface/InterfaceHelpers.h"
#include "PlayerRecord.h"
#include "Regions/CloseUps/DigitWheel.h"

namespace {
// Glow changes by 16 per second, so a full fade from 0 to 1 takes 1/16 s.
constexpr float kGlowSpeed = 16.0f;
constexpr float kSwapSpeed = 2.0f;  // a swap lasts half a second
// While any book is swapping, every book is scaled by this in X and Z.
constexpr float kMovingScale = 1.1f;
constexpr float kHomeDistance = 1.0f;

std::wstring Numbered(const wchar_t* format, int n) {
  wchar_t text[32];
  // The %.2d format pads to two digits: BookName(0) gives S_Kniga_01 and the zone for i = 4 is
  // TM_Kniga05.
  std::swprintf(text, 32, format, n);
  return text;
}
std::wstring BookName(int i) { return Numbered(L"S_Kniga_%.2d", i + 1); }

uint32_t TaskValue(const wchar_t* group, const wchar_t* name) {
  return gCurrentPlayer.mEpisodInfo.GetObjectTaskValue(group, name);
}
// While the globe is in the player's hands or used, the shelf stays shut.
bool GlobeBlocks() {
  const uint32_t globe = TaskValue(L"find", L"B14Globus");
  return globe == 1 || globe == 3;
}
}  // namespace

bool CRegion_7_2::sEnabled = false;
bool CRegion_7_2::sSolved = false;
bool CRegion_7_2::sSetUp = false;
bool CRegion_7_2::sCompletable = false;
int CRegion_7_2::sSelected = -1;

void CRegion_7_2::ResetClassState() {
  sEnabled = sSolved = sSetUp = sCompletable = false;
  sSelected = -1;
}

int32_t CRegion_7_2::OnAction(const std::wstring& name, int mode) {
  if (mode == 1) return 1;
  if (name == L"a_back_start") {
    // While the globe blocks, nothing is cached, restored or scrambled on this start.
    if (GlobeBlocks()) {
      sEnabled = false;
      return 1;
    }
    for (int i = 0; i < kBooks; ++i) {
      SBook& book = mBooks[static_cast<size_t>(i)];
      const std::wstring bookName = BookName(i);
      SetObjectParamA(bookName, 1);
      book.mObject = FindNeededObject(bookName);
      book.mZone = FindNeededTrigger(Numbered(L"TM_Kniga%.2d", i + 1));
      // Home is read before any restore or swap below moves the book, so it is where the book
      // stands when this start runs.
      if (book.mObject) book.mHome = book.mObject->GetPosition3D();
    }
    // A shelf short of a book is broken: with a book gone the others may
    // already stand in order, and the player would be handed the shelf as
    // solved. It stays unsolved, and says why. A book without its click
    // zone is only never clicked: the others may still be put in order.
    mComplete = true;
    for (int i = 0; i < kBooks; ++i) {
      if (mBooks[static_cast<size_t>(i)].mObject) continue;
      mComplete = false;
      zuzorev::LogError(L"Close-up %s: the shelf lacks %s and stays unsolved.", GetName().c_str(),
                        BookName(i).c_str());
    }
    // A task value of 0 takes the first set-up path, which also clears sSolved. Otherwise the
    // shelf is set up once, and on later starts each book is moved back to its saved mCurrent.
    if (TaskValue(L"find", L"a_b7r2_fake_task") == 0) {
      DoAction(L"a_b7r2_fake_start", 0, nullptr, -1);
      sSolved = false;
      FirstSetUp();
    } else if (!sSetUp) {
      FirstSetUp();
    } else {
      for (SBook& book : mBooks)
        if (book.mObject) book.mObject->SetPosition3D(book.mCurrent);
    }
    sEnabled = false;
    // Finishing needs push/B4Fonar at 3. Without it, clicks still swap books, but each click also
    // runs the could-not-be-complete action.
    sCompletable = TaskValue(L"push", L"B4Fonar") == 3;
  } else if (name == L"a_b7r2_start_play") {
    if (GlobeBlocks()) {
      sEnabled = false;
    } else if (!sEnabled) {
      sEnabled = true;
      for (SBook& book : mBooks) {
        book.mGlow = 0.0f;
        book.mHovered = 0;
        book.mProgress = 0.0f;
      }
      sSelected = -1;
    }
  }
  return 1;
}

void CRegion_7_2::FirstSetUp() {
  sSetUp = true;
  for (SBook& book : mBooks) {
    if (book.mObject) book.mCurrent = book.mObject->GetPosition3D();
    book.mGlow = 0.0f;
    book.mHovered = 0;
  }
  // This is the only scramble: the second and fourth books trade places at once. For example, X
  // values 10 and 30 become 30 and 10, and mCurrent keeps the new places.
  SwapBookPositions(1, 3);
}

void CRegion_7_2::SwapBookPositions(int a, int b) {
  // A same index, an index out of range or a missing object leaves both books where they are.
  if (a == b || a < 0 || b < 0 || a >= kBooks || b >= kBooks) return;
  SBook& first = mBooks[static_cast<size_t>(a)];
  SBook& second = mBooks[static_cast<size_t>(b)];
  if (!first.mObject || !second.mObject) return;
  std::swap(first.mCurrent, second.mCurrent);
  first.mObject->SetPosition3D(first.mCurrent);
  second.mObject->SetPosition3D(second.mCurrent);
}

void CRegion_7_2::StartBookSwap(int a, int b) {
  if (a < 0 || b < 0 || a >= kBooks || b >= kBooks) return;
  SBook& first = mBooks[static_cast<size_t>(a)];
  SBook& second = mBooks[static_cast<size_t>(b)];
  if (a != b && first.mObject && second.mObject) {
    // Any progress above 0 marks a book as moving, so 0.001 starts the swap at almost no progress.
    first.mProgress = second.mProgress = 0.001f;
    ui::PlaySound(GetCore(), L"Dve_knigi_menyayutsya_mestami");
    first.mStart = second.mTarget = first.mObject->GetPosition3D();
    second.mStart = first.mTarget = second.mObject->GetPosition3D();
  }
  // The selection is cleared after every in-range call, so clicking the selected book again just
  // deselects it.
  sSelected = -1;
}

// Left to right by X; a book the scene lacks has no place on the shelf.
void CRegion_7_2::SortOrder() {
  mOrderCount = 0;
  // Only books the scene has get a place. With one book missing, mOrderCount is 4 and mOrder[4]
  // stays -1.
  for (int i = 0; i < kBooks; ++i)
    if (mBooks[static_cast<size_t>(i)].mObject) mOrder[static_cast<size_t>(mOrderCount++)] = i;
  std::stable_sort(mOrder.begin(), mOrder.begin() + mOrderCount, [this](int a, int b) {
    return mBooks[static_cast<size_t>(a)].mObject->GetPosition3D().x <
           mBooks[static_cast<size_t>(b)].mObject->GetPosition3D().x;
  });
  std::fill(mOrder.begin() + mOrderCount, mOrder.end(), -1);
}

bool CRegion_7_2::NoBookMoving() const {
  return std::none_of(mBooks.begin(), mBooks.end(), [](const SBook& b) { return b.mProgress > 0.0f; });
}

bool CRegion_7_2::AllHome() const {
  return std::all_of(mBooks.begin(), mBooks.end(), [](const SBook& b) {
    // A missing book counts as home, which is why the solved check also needs mComplete.
    return !b.mObject || (b.mObject->GetPosition3D() - b.mHome).Length() <= kHomeDistance;
  });
}

void CRegion_7_2::UpdateRegionLogic(float dt, rovovoz::CMouseCursor* cursor) {
  // The order is sorted every frame, even while disabled, so GetOrder and the draw order follow
  // the books' current X.
  SortOrder();
  zuzorev::CInputSystem* input = GetCore() ? GetCore()->GetInput() : nullptr;
  if (GetCore() && cursor && sEnabled) {
    // This is read once before the loop: clicks are taken only when no book was moving at the
    // start of the frame.
    const bool idle = NoBookMoving();
    const zormath::Vec3f at = cursor->GetPosition3D(1);
    for (int place = 0; place < mOrderCount; ++place) {
      const int b = mOrder[static_cast<size_t>(place)];
      SBook& book = mBooks[static_cast<size_t>(b)];
      // Once the shelf is solved, no zone hovers or takes clicks.
      if (book.mZone && book.mZone->PickOrthoPointY(at) && !sSolved) {
        if (idle && input && input->IsButton(0, 4)) {
          ui::PlaySound(GetCore(), L"Klikaem_po_knige");
          if (!sCompletable) DoAction(L"a_b7_r2_show_text_mg_could_not_be_complete", 0, nullptr, -1);
          // The first click selects a book, and a click on another book starts the swap with it.
          if (sSelected >= 0)
            StartBookSwap(sSelected, b);
          else
            sSelected = b;
        }
        book.mHovered = 1;
      } else {
        book.mHovered = 0;
      }
      // The selected book stays lit after the cursor leaves it.
      if (b == sSelected) book.mHovered = 1;
      book.mGlow = std::clamp(book.mGlow + (book.mHovered ? 1.0f : -1.0f) * kGlowSpeed * dt, 0.0f, 1.0f);
      if (book.mProgress > 0.0f) {
        // A swap lasts about half a second. Starting from 0.001 with dt 0.1, progress runs 0.201,
        // 0.401 and so on up to 1.001, where the book snaps to mTarget and goes idle.
        book.mProgress += kSwapSpeed * dt;
        const float p = std::min(book.mProgress, 1.0f);
        book.mCurrent = book.mStart * (1.0f - p) + book.mTarget * p;
        if (book.mProgress >= 1.0f) {
          book.mProgress = 0.0f;
          book.mCurrent = book.mTarget;
        }
        book.mObject->SetPosition3D(book.mCurrent);
      }
    }
    const float scale = NoBookMoving() ? 1.0f : kMovingScale;
    for (SBook& book : mBooks) {
      if (!book.mObject) continue;
      book.mObject->SetScaleX(scale);
      book.mObject->SetScaleZ(scale);
    }
    // This runs once. sSolved then stays true until ResetClassState or the first set-up path
    // clears it.
    if (!sSolved && sCompletable && mComplete && AllHome()) {
      sSolved = true;
      DoAction(L"a_b7r2_all_books_fine", 0, nullptr, -1);
    }
    for (SBook& book : mBooks)
      if (book.mObject && book.mZone) book.mZone->SetPosition3D(book.mObject->GetPosition3D());
  }
  CBaseRegion::UpdateRegionLogic(dt, cursor);
}

void CRegion_7_2::RenderObject(SObjectEntry& entry) {
  const std::wstring& name = entry.mModelName;
  // Only names exactly S_Kniga_01 to S_Kniga_05 are book entries; any other name, S_Kniga_06
  // included, is drawn as usual.
  if (name.size() != 10 || name.compare(0, 9, L"S_Kniga_0") != 0 || name[9] < L'1' || name[9] > L'5') {
    CBaseRegion::RenderObject(entry);
    return;
  }
  // The whole shelf is drawn with the last book the scene has: idle books
  // left to right with their glow, then the moving ones on top.
  int last = kBooks - 1;
  while (last > 0 && !mBooks[static_cast<size_t>(last)].mObject) --last;
  // Every other book entry draws nothing. With no books at all, last ends at 0 and mOrderCount is
  // 0, so nothing is drawn.
  if (name != BookName(last) || !GetCore()) return;
  for (int place = 0; place < mOrderCount; ++place) {
    const int b = mOrder[static_cast<size_t>(place)];
    const SBook& book = mBooks[static_cast<size_t>(b)];
    // Moving books are left for the loop below, so they draw over the idle ones. Inactive idle
    // books are not drawn.
    if (book.mProgress > 0.0f || !IsObjectActive(BookName(b))) continue;
    book.mObject->Render();
    if (auto* model = dynamic_cast<rovovoz::CStaticObject3D*>(book.mObject)) model->RenderAsOverlay(book.mGlow);
  }
  for (const SBook& book : mBooks)
    if (book.mObject && book.mProgress > 0.0f) book.mObject->Render();
}

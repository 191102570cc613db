// The hidden-object list: its rows from the chapter's complex set, the
// counter, found pieces taken off and their names flying to the rows.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Engine/rovovoz/GUILabel.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zormath/Pi.h"
#include "Interface/GamePanel.h"
#include "Logic/BaseEpisod.h"

// Builds the hidden-object list from the episode's complex set, keeps the "left" counter, and
// takes found pieces off their rows. SetComplexHogList rebuilds every row, and RemoveComplexPiece
// then edits single rows. Each removal queues an SMoveText, which UpdateMoveTexts steps through
// flight, hold and fade. RenderMoveTexts draws each stage, and finished entries are dropped.
int gPanelSlotCount = 8;

namespace {

constexpr uint32_t kMarked = 0xFF000000u;
constexpr uint32_t kUnmarked = 0xFF800000u;

std::wstring RowText(const std::wstring& text, size_t piecesLeft) {
  // The count shows only from two pieces up: "Vase" with 3 left reads "Vase (3)", with 1 left just
  // "Vase".
  if (piecesLeft < 2) return text;
  return text + L" (" + std::to_wstring(piecesLeft) + L")";
}

}  // namespace

void CGamePanel::LoadHogLabels() {
  for (int i = 0; i < static_cast<int>(mHogRows.size()); ++i) {
    wchar_t name[32];
    std::swprintf(name, 32, L"L_Hog_L%i", i + 1);
    // Labels are looked up as L_Hog_L1, L_Hog_L2 and so on, one per existing row, so mHogRows must
    // be sized before this runs.
    mHogRows[static_cast<size_t>(i)].Label = Child<rovovoz::CGUILabel>(name);
  }
  mLMoveText = Child<rovovoz::CGUILabel>(L"L_MoveText");
}

void CGamePanel::SetComplexHogList(const std::wstring& setName) {
  // The name is stored even when the set turns out empty; the rows then keep their previous
  // contents.
  mComplexHogName = setName;
  std::vector<SComplexHogItem> items;
  if (mEpisod) mEpisod->GetComplexHogItems(items, setName);
  if (items.empty()) {
    zuzorev::LogError(L"Invalid complex object hog %s", setName.c_str());
    return;
  }
  int left = 0;
  for (const SComplexHogItem& item : items)
    if ((item.Row != 0 && !item.Pieces.empty()) || (item.Row == 0 && item.Pieces.empty())) ++left;
  if (mLOstalos) mLOstalos->SetText(mOstalosCaption + L" " + std::to_wstring(left));

  for (int r = 0; r < static_cast<int>(mHogRows.size()); ++r) {
    SHogListRow& row = mHogRows[static_cast<size_t>(r)];
    // Every row is first reset to found and blank, so a row that gets no item stays empty.
    row.Found = 1;
    row.Pieces.clear();
    row.ObjectName.clear();
    if (row.Label) row.Label->SetText(L"");
    // A row shows the item placed on it that still has pieces to find: an
    // item whose pieces are all found keeps its row number after the place
    // went to the next item, and must not come back over it (nor stand in
    // an empty place as if it were still to find).
    for (const SComplexHogItem& item : items) {
      // If two items with pieces share a row number, the later one in the list overwrites the row.
      if (item.Row != r + 1 || item.Pieces.empty()) continue;
      row.ObjectName = L"THK_" + item.Name;
      if (!item.Pieces.empty()) {
        wchar_t suffix[16];
        // The object name takes the first remaining piece, two digits wide: item "Key" with pieces
        // {3,5} gives "THK_Key_03".
        std::swprintf(suffix, 16, L"_%.2d", item.Pieces.front());
        row.ObjectName += suffix;
      }
      // Without an episode the row counts as marked.
      const bool marked = !mEpisod || mEpisod->IsHogObjectMarked(row.ObjectName);
      if (row.Label) row.Label->SetColor(marked ? kMarked : kUnmarked);
      row.Text = item.Name;
      row.Found = 0;
      row.Pieces = item.Pieces;
      row.Alpha = item.Alpha;
      if (row.Label) row.Label->SetText(RowText(row.Text, row.Pieces.size()));
    }
  }
}

int CGamePanel::FindHogRowOfPiece(const std::wstring& setName, int piece) const {
  // Pieces of any set other than the one on the list are never found.
  if (setName != mComplexHogName) return -1;
  for (int r = 0; r < static_cast<int>(mHogRows.size()); ++r) {
    const std::vector<int>& pieces = mHogRows[static_cast<size_t>(r)].Pieces;
    if (std::find(pieces.begin(), pieces.end(), piece) != pieces.end()) return r;
  }
  return -1;
}

bool CGamePanel::IsComplexPieceListed(const std::wstring& setName, int piece) {
  return FindHogRowOfPiece(setName, piece) >= 0;
}

bool CGamePanel::RemoveComplexPiece(const std::wstring& setName, int piece, rovovoz::CBaseGeometryObject* object) {
  const int r = FindHogRowOfPiece(setName, piece);
  if (r < 0) return false;
  SHogListRow& row = mHogRows[static_cast<size_t>(r)];
  // Only one entry of the piece is erased. When the last one goes, the row turns found but its
  // label keeps the old text.
  row.Pieces.erase(std::find(row.Pieces.begin(), row.Pieces.end(), piece));
  if (row.Pieces.empty())
    row.Found = 1;
  else if (row.Label)
    row.Label->SetText(RowText(row.Text, row.Pieces.size()));
  // The name flies to the row even when that was the row's last piece.
  StartMoveText(r, object);
  return true;
}

void CGamePanel::StartMoveText(int row, rovovoz::CBaseGeometryObject* object) {
  const SHogListRow& hogRow = mHogRows[static_cast<size_t>(row)];
  SMoveText move;
  move.Object = object;
  if (object) {
    move.Start = object->GetPosition3D();
    move.Start.z += object->GetWorldMatrix3D()(3, 2);
  }
  move.Text = hogRow.Text;
  if (mLMoveText) {
    mLMoveText->SetText(move.Text);
    const float half = static_cast<float>(mLMoveText->GetTextWidth()) * 0.5f;
    // Keeps the whole label on screen: with a 200-wide text (half 100) a start at x=450 moves to
    // 410.
    if (move.Start.x + half > 510.0f) move.Start.x = 510.0f - half;
    if (move.Start.x - half < -510.0f) move.Start.x = -510.0f + half;
  }
  if (hogRow.Label) move.End = hogRow.Label->GetPosition3D();
  // Both ends are lowered by 15; the held stage adds the 15 back when it draws at the row.
  move.Start.z -= 15.0f;
  move.End.z -= 15.0f;
  move.State = 0;
  move.Time = 0.0f;
  move.Duration = 0.5f;
  move.Speed = 200.0f;
  const size_t length = move.Text.size();
  // Letters start one after another. Up to 10 letters start 0.08 s apart; a longer text shares 0.8
  // s in total, so 20 letters start 0.04 s apart.
  const float delay = length > 10 ? 0.8f / static_cast<float>(length) : 0.08f;
  for (size_t i = 0; i < length; ++i) move.LetterTimes.push_back(-delay * static_cast<float>(i));
  mMoveTexts.push_back(std::move(move));
}

void CGamePanel::UpdateMoveTexts(float dt) {
  for (SMoveText& move : mMoveTexts) {
    switch (move.State) {
      case 0: {
        move.Time += dt;
        bool done = true;
        for (float& clock : move.LetterTimes) {
          // Negative clocks are the letters still waiting to start. Each clock stops at the 0.5 s
          // duration, and the flight ends when all have stopped.
          if (clock < move.Duration) clock = std::min(clock + dt, move.Duration);
          if (clock < move.Duration) done = false;
        }
        // After the flight comes a 1 s hold (state 1), then a 1 s fade (state 2), then state 3.
        if (done) {
          move.State = 1;
          move.Time = 0.0f;
          move.Duration = 1.0f;
        }
        break;
      }
      case 1:
        move.Time += dt;
        if (move.Time >= move.Duration) {
          move.State = 2;
          move.Time = 0.0f;
          move.Duration = 1.0f;
        }
        break;
      case 2:
        move.Time += dt;
        if (move.Time >= move.Duration) {
          move.Time = move.Duration;
          move.State = 3;
        }
        break;
      default:
        break;
    }
  }
  // Entries that reach state 3 in this frame are dropped at once, so none is ever drawn in state
  // 3.
  mMoveTexts.erase(std::remove_if(mMoveTexts.begin(), mMoveTexts.end(),
                                  [](const SMoveText& m) { return m.State == 3; }),
                   mMoveTexts.end());
}

void CGamePanel::RenderMoveTexts() {
  using zormath::kPi;
  for (SMoveText& move : mMoveTexts) {
    auto* object = dynamic_cast<rovovoz::CStaticObject3D*>(move.Object);
    if (move.State == 0) {
      // The object swells during the first 0.5 s of the flight; at Time 0.25 it is scaled by 1.3
      // in x and z, then set back.
      const float p = std::clamp(2.0f * move.Time, 0.0f, 1.0f);
      const float s = 1.0f + 0.3f * std::sin(kPi * p);
      if (s > 1.0f && move.Object) {
        const zormath::Vec3f scale = move.Object->GetScale();
        move.Object->SetRender2D(0);
        move.Object->SetScale(scale.x * s, scale.y, scale.z * s);
        move.Object->SetAlpha(1.0f);
        move.Object->Render();
        move.Object->SetScale(scale);
        move.Object->SetRender2D(1);
      }
      if (!mLMoveText) continue;
      mLMoveText->SetText(move.Text);
      mLMoveText->SetAlpha(1.0f);
      const zormath::Vec3f rest = mLMoveText->GetPosition3D();
      for (size_t i = 0; i < move.LetterTimes.size(); ++i) {
        // Letters not yet started stay at the start point, because their negative clock counts as
        // zero.
        const float u = std::max(move.LetterTimes[i], 0.0f) / move.Duration;
        zormath::Vec3f at = move.Start * (1.0f - u) + move.End * u;
        // Each letter arcs upward on its way; the rise peaks at u=0.5 at Speed (200) above the
        // straight line.
        at.z += 4.0f * u * (1.0f - u) * move.Speed;
        mLMoveText->SetPosition3D(at);
        mLMoveText->RenderChar(i);
      }
      mLMoveText->SetPosition3D(rest);
    } else if (move.State == 1 || move.State == 2) {
      // The hold draws at full alpha with a pulsing overlay, and the fade goes from 1 to 0 over
      // its second.
      const float alpha = move.State == 1 ? 1.0f : (move.Duration - move.Time) / move.Duration;
      if (move.Object) {
        move.Object->SetAlpha(alpha);
        move.Object->Render();
        if (move.State == 1 && object) object->RenderAsOverlay(0.5f * std::sin(kPi * move.Time / move.Duration));
        move.Object->SetAlpha(1.0f);
      }
      if (!mLMoveText) continue;
      const zormath::Vec3f rest = mLMoveText->GetPosition3D();
      mLMoveText->SetText(move.Text);
      mLMoveText->SetPosition3D(move.End.x, move.End.y, move.End.z + 15.0f);
      mLMoveText->SetAlpha(alpha);
      mLMoveText->RenderAlways();
      mLMoveText->SetPosition3D(rest);
    }
  }
}

/*
 * Runs the five-moon star puzzle. mOrder maps each point to the moon standing on it, while
 * mMoons[k] holds moon k's models and also point k's trigger and place. mState drives each frame.
 * kWaiting accepts clicks through ClickPoint; kExchanging glides two moons with StepExchange;
 * kWrongChoice keeps the wrong pick highlighted for a second; kSkipFade fades the moons in after a
 * skip. After each exchange the test action is run, and OnPuzzleAction answers that name by
 * comparing mOrder with kSolved.
 */
#include "Levels/Puzzles/Level_41_MG_01.h"

#include <cmath>

#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/rovovoz/TriangleObject3D.h"
#include "Engine/zormath/Pi.h"
#include "Levels/ObjectEntry.h"

namespace {

constexpr const wchar_t* kDrawEntry = L"S_HLuna5_01";
constexpr const wchar_t* kModels[] = {L"S_HLuna5_01", L"S_HLuna1_03", L"S_HLuna3_05", L"S_HLuna9_07", L"S_HLuna7_09"};
constexpr const wchar_t* kHighlighted[] = {L"S_HLunaNajata5_01", L"S_HLunaNajata1_03", L"S_HLunaNajata3_05",
                                           L"S_HLunaNajata9_07", L"S_HLunaNajata7_09"};

}  // namespace

const int CLevel_41_MG_01::kSolved[kMoons] = {1, 2, 0, 4, 3};
// Each point's two partners are the points two steps away around the star. Point 0, for example,
// pairs with 2 and 3.
const int CLevel_41_MG_01::kPartners[kMoons][2] = {{2, 3}, {3, 4}, {4, 0}, {0, 1}, {1, 2}};

CLevel_41_MG_01::CLevel_41_MG_01(const SPuzzleRules& rules) : CPuzzleLevel(rules) {}

bool CLevel_41_MG_01::IsPartner(int first, int point) {
  // A first of -1, meaning nothing is picked, is never a partner.
  if (first < 0 || first >= kMoons) return false;
  return kPartners[first][0] == point || kPartners[first][1] == point;
}

int32_t CLevel_41_MG_01::LoadBack(CBaseEpisod* episod, CBaseBack* owner) {
  StopRunning();
  return CBaseLevel::LoadBack(episod, owner);
}

void CLevel_41_MG_01::OnBackStart() {
  mTimer = 0.0f;
  // Every entry starts with moon p on point p and nothing picked.
  for (int p = 0; p < kMoons; ++p) mOrder[p] = p;
  mFirst = mSecond = -1;
  for (int k = 0; k < kMoons; ++k) {
    SMoon& moon = mMoons[k];
    moon.model = FindPiece(kModels[k]);
    moon.highlighted = FindPiece(kHighlighted[k]);
    if (moon.model) moon.point = moon.model->GetPosition3D();
    // Point k's trigger is numbered 2k+1, so the triggers are 1, 3, 5, 7 and 9.
    moon.trigger = FindTrigger(PieceName(L"T_Luna%i", 2 * k + 1));
    moon.highlight = 0;
  }
  mState = kWaiting;
}

void CLevel_41_MG_01::OnStart() { SetObjectParamA(kDrawEntry, 1); }

void CLevel_41_MG_01::OnSkip() {
  // Moon kSolved[p] is moved to point p and made invisible, and the kSkipFade branch of
  // UpdatePuzzle then fades it in over a second.
  for (int p = 0; p < kMoons; ++p) PlaceMoon(kSolved[p], mMoons[p].point);
  for (SMoon& moon : mMoons)
    if (moon.model) moon.model->SetAlpha(0.0f);
  for (int n = 1; n <= kMoons; ++n) RunNumbered(L"a_change_effect_B45MG1_0%i", n);
  mTimer = 0.0f;
  mState = kSkipFade;
}

void CLevel_41_MG_01::OnPuzzleAction(const std::wstring& name) {
  // Unlike some other levels, this name comparison is case-sensitive.
  if (name != L"a_test_endB45_MG01") return;
  for (int p = 0; p < kMoons; ++p)
    if (mOrder[p] != kSolved[p]) return;
  Win();
}

void CLevel_41_MG_01::RunNumbered(const wchar_t* pattern, int number) { RunPuzzleAction(PieceName(pattern, number)); }

// Returns true only for the first pick, and UpdatePuzzle then stores it in mFirst. The second pick
// is either a partner, such as 0 then 2, which starts an exchange, or anything else, such as 0
// then 1 or the same point twice, which is a wrong choice.
bool CLevel_41_MG_01::ClickPoint(int p) {
  mSecond = p;
  mMoons[mOrder[p]].highlight = 1;
  if (mFirst < 0) {
    RunNumbered(L"a_star_effectB45MG1_0%i", p + 1);
    PlaySound(L"47_Vydelyaem_pervuyu_lunu");
    return true;
  }
  if (IsPartner(mFirst, p)) {
    mState = kExchanging;
    RunNumbered(L"a_change_effect_B45MG1_0%i", mFirst + 1);
    RunNumbered(L"a_change_effect_B45MG1_0%i", p + 1);
    PlaySound(L"47_Klikaem_po_vtoroi_lune");
  } else {
    RunNumbered(L"a_wrong_effect_B45MG1_0%i", p + 1);
    mState = kWrongChoice;
    PlaySound(L"47_Klikaem_po_toi_je_samoi_lune");
  }
  RunPuzzleAction(L"a_stop_star_all_effectB42");
  return false;
}

void CLevel_41_MG_01::PlaceMoon(int k, const zormath::Vec3f& at) {
  SMoon& moon = mMoons[k];
  if (!moon.model || !moon.highlighted) return;
  moon.model->SetPosition3D(at);
  moon.highlighted->SetPosition3D(at);
}

void CLevel_41_MG_01::StepExchange(float dt) {
  if (mFirst < 0 || mSecond < 0) {
    mState = kWaiting;
    return;
  }
  // a and b are moon indices, while pf and ps are the places of the two points.
  const int a = mOrder[mFirst], b = mOrder[mSecond];
  const zormath::Vec3f& pf = mMoons[mFirst].point;
  const zormath::Vec3f& ps = mMoons[mSecond].point;
  mTimer += dt;
  if (mTimer < 1.0f) {
    // The eased value runs the pair from their own places to each other's over one second.
    const float e = zormath::CosineEase(mTimer);
    PlaceMoon(a, pf * (1.0f - e) + ps * e);
    PlaceMoon(b, ps * (1.0f - e) + pf * e);
    return;
  }
  PlaceMoon(a, ps);
  PlaceMoon(b, pf);
  mState = kWaiting;
  mMoons[a].highlight = 0;
  mMoons[b].highlight = 0;
  mTimer = 0.0f;
  // The point-to-moon map is updated only after the glide lands.
  mOrder[mSecond] = a;
  mOrder[mFirst] = b;
  mFirst = -1;
  RunPuzzleAction(L"a_test_endB45_MG01");
}

void CLevel_41_MG_01::UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) {
  for (int p = 0; p < kMoons; ++p) {
    // Clicks are accepted only while waiting. The cursor changes over any point's trigger.
    if (mState != kWaiting || !IsUnderCursor(mMoons[p].trigger, cursor)) continue;
    cursor->SetCursor(2, 0);
    if (IsButton(0, 1) && ClickPoint(p)) mFirst = p;
  }
  if (mState == kWrongChoice) {
    mTimer += dt;
    if (mTimer > 1.0f) {
      mTimer = 0.0f;
      // Both highlights are cleared by moon, through mOrder, because that is how ClickPoint set
      // them.
      if (mFirst >= 0) mMoons[mOrder[mFirst]].highlight = 0;
      if (mSecond >= 0) mMoons[mOrder[mSecond]].highlight = 0;
      mFirst = -1;
      mState = kWaiting;
    }
  } else if (mState == kExchanging) {
    StepExchange(dt);
  } else if (mState == kSkipFade) {
    mTimer += dt;
    if (mTimer >= 1.0f) {
      StopRunning();
      mTimer = 0.0f;
    } else {
      for (SMoon& moon : mMoons)
        if (moon.model) moon.model->SetAlpha(mTimer);
    }
  }
}

bool CLevel_41_MG_01::DrawsEntry(const SObjectEntry& entry) const { return entry.mModelName == kDrawEntry; }

void CLevel_41_MG_01::DrawPuzzle(SObjectEntry&) {
  for (SMoon& moon : mMoons) {
    if (!moon.model || !moon.highlighted) continue;
    (moon.highlight ? moon.highlighted : moon.model)->Render();
  }
}

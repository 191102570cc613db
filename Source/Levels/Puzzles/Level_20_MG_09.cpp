/*
 * Moves three skulls among four places, each of which owns one path loaded in LoadBack. Pressing a
 * skull sends it forward along its place's own path if the far place is empty, otherwise backward
 * along the path that ends at its place. One skull travels at a time. UpdatePuzzle drives the
 * movers, carries the skull model along and hands it to the target place on arrival. Skull ids are
 * 1 to 3 and 0 means empty; the puzzle is won when places 0, 1 and 2 hold skulls 1, 2 and 3.
 */
#include "Levels/Puzzles/Level_20_MG_09.h"

#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/rovovoz/TriangleObject3D.h"
#include "Engine/zorlog/LogHere.h"
#include "MiniGame/PathMover.h"

namespace {

constexpr const wchar_t* kPathFile = L"Back_20_MG9.ZORP";
constexpr const wchar_t* kSkullNames[] = {L"S_SkullSilver", L"S_SkullGold", L"S_SkullCopper"};
constexpr const wchar_t* kMoved = L"Cherep_peredvinulsya";
constexpr const wchar_t* kNoWay = L"Cherepu_nekuda_dvigatsya";

bool IsMoving(const CPathMover* path) {
  return path && (path->GetState() == CPathMover::kForward || path->GetState() == CPathMover::kBackward);
}

}  // namespace

// Path 1 runs from place 0 to 3, path 2 from 1 to 2, path 3 from 2 to 0 and
// path 4 from 3 to 1.
const int CLevel_20_MG_09::kSecondOf[kPlaces] = {2, 3, 1, 0};
// kForward[p] is the far end of place p's own path; kBackward[p] is the start of the path ending
// at p, reached by running it backward, which makes it equal to kSecondOf[p].
const int CLevel_20_MG_09::kForward[kPlaces] = {3, 2, 0, 1};
const int CLevel_20_MG_09::kBackward[kPlaces] = {2, 3, 1, 0};
// Skull in each place at start; place 1 begins empty.
const int CLevel_20_MG_09::kStartSkull[kPlaces] = {2, 0, 1, 3};

CLevel_20_MG_09::CLevel_20_MG_09(const SPuzzleRules& rules) : CPuzzleLevel(rules) {}

// Each mover releases its points as it goes.
CLevel_20_MG_09::~CLevel_20_MG_09() = default;

int32_t CLevel_20_MG_09::LoadBack(CBaseEpisod* episod, CBaseBack* owner) {
  rovovoz::CGameCore* core = GetCore();
  for (int p = 0; p < kPlaces; ++p) {
    SPlace& place = mPlaces[p];
    place.own = std::make_unique<CPathMover>();
    place.ownLoaded = false;
    if (!core) continue;
    const std::wstring name = PieceName(L"P_Pyt_0%i", p + 1);
    place.ownLoaded = place.own->Load(kPathFile, name, core);
    // A path without its points is never taken: the skulls beside it use
    // their other path.
    if (!place.ownLoaded)
      zuzorev::LogError(L"Load %s from %s", name.c_str(), kPathFile);
  }
  // second borrows another place's mover; that place keeps ownership through own.
  for (int p = 0; p < kPlaces; ++p) mPlaces[p].second = mPlaces[kSecondOf[p]].own.get();
  return CBaseLevel::LoadBack(episod, owner);
}

void CLevel_20_MG_09::OnBackStart() {
  for (int id = 0; id < kSkulls; ++id) mSkulls[id] = FindPiece(kSkullNames[id]);
  mIdle = 1;
  mTravelling = 0;
  for (int p = 0; p < kPlaces; ++p) {
    SPlace& place = mPlaces[p];
    place.skull = kStartSkull[p];
    place.trigger = FindTrigger(PieceName(L"T_Skull_0%i", p + 1));
    if (place.trigger) place.position = place.trigger->GetPosition3D();
    // Each skull is set onto its place's trigger position.
    if (rovovoz::CBaseGeometryObject* skull = GetSkull(place.skull)) skull->SetPosition3D(place.position);
    if (place.own) place.own->Stop();
    if (place.second) place.second->Stop();
    place.movingOwn = place.movingSecond = 0;
  }
}

void CLevel_20_MG_09::Press(int p) {
  SPlace& place = mPlaces[p];
  // At the start place 2 (skull 1) finds place 0 taken but place 1 free, so it runs path 2, owned
  // by place 1, from its end back to its start.
  const bool forwardFree = mPlaces[kForward[p]].skull == 0;
  const bool backwardFree = mPlaces[kBackward[p]].skull == 0;
  if (forwardFree && place.ownLoaded && !IsMoving(place.own.get())) {
    place.own->MoveToStart();
    place.own->StartForward(kSegmentTime);
    place.movingOwn = 1;
  } else if (backwardFree && SecondLoaded(p) && !IsMoving(place.second)) {
    place.second->MoveToEnd();
    place.second->StartBackward(kSegmentTime);
    place.movingSecond = 1;
  } else {
    PlaySound(kNoWay);
    RunPuzzleAction(L"a_dont_move");
    return;
  }
  PlaySound(kMoved);
  // mTravelling holds the one skull under way; presses wait until no path moves.
  mTravelling = place.skull;
  place.skull = 0;
}

void CLevel_20_MG_09::PlaceSkull(int skull, const CPathMover& path) {
  zormath::Vec3f at;
  if (rovovoz::CBaseGeometryObject* object = GetSkull(skull)) object->SetPosition3D(path.GetPosition(at));
}

void CLevel_20_MG_09::Arrive(int place, int skull) {
  mPlaces[place].skull = skull;
  // Only an arrival at its own place (id place + 1) can complete the set.
  if (skull != place + 1) return;
  if (mPlaces[0].skull == 1 && mPlaces[1].skull == 2 && mPlaces[2].skull == 3) {
    StopRunning();
    Win();
  }
}

void CLevel_20_MG_09::UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) {
  // Idle is worked out before any press, from the moving flags of every place.
  mIdle = 1;
  for (const SPlace& place : mPlaces)
    if (place.movingOwn || place.movingSecond) mIdle = 0;
  // Without a cursor no press is taken; the skull on its way goes on.
  const zormath::Vec3f pointer = cursor ? cursor->GetPosition3D(1) : zormath::Vec3f(0.0f, 0.0f, 0.0f);
  for (int p = 0; p < kPlaces; ++p) {
    SPlace& place = mPlaces[p];
    if (!cursor || !mIdle || !place.skull || !place.trigger || !place.trigger->PickOrthoPointY(pointer)) continue;
    cursor->SetCursor(2, 0);
    if (IsButton(0, 1)) Press(p);
  }
  // Each path moves once a frame, however many of its places are empty.
  for (SPlace& place : mPlaces)
    if (place.own) place.own->Update(dt);
  // While a mover runs, the travelling skull follows its position; at the far end the mover is
  // reset and the skull handed to the target place. StopRunning in Arrive ends this loop after the
  // win.
  for (int p = 0; p < kPlaces && IsRunning(); ++p) {
    SPlace& place = mPlaces[p];
    if (!place.own || !place.second) continue;
    if (place.movingOwn && place.own->GetState() == CPathMover::kForward) PlaceSkull(mTravelling, *place.own);
    if (place.movingSecond && place.second->GetState() == CPathMover::kBackward)
      PlaceSkull(mTravelling, *place.second);
    if (place.movingSecond && place.second->GetState() == CPathMover::kAtStart) {
      place.second->MoveToEnd();
      place.movingSecond = 0;
      Arrive(kBackward[p], mTravelling);
    }
    if (place.movingOwn && place.own->GetState() == CPathMover::kAtEnd) {
      place.own->MoveToStart();
      place.movingOwn = 0;
      Arrive(kForward[p], mTravelling);
    }
  }
}

/*
 * Moves a caller-owned vector of boxes under gravity in fixed steps. Each step integrates
 * velocities, then turns pairs that newly overlap on both axes into contacts that stop velocities
 * once, then pushes every overlapping known pair apart. Contacts hold record indices into that
 * vector. CanPlace only reads the boxes.
 */
#include "Levels/Puzzles/LogPhysics.h"

#include <algorithm>
#include <cmath>

#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/rovovoz/TriangleObject3D.h"

// Only movable records move their objects. The edges are then read from the trigger's box; without
// a trigger the edges keep their old values.
void SLogBox::Refresh() {
  if (movable) {
    if (model) model->SetPosition3D(positionX, positionY, positionZ);
    if (trigger) trigger->SetPosition3D(positionX, positionY, positionZ);
  }
  if (!trigger) return;
  const zuzorev::SAABBox box = trigger->GetAABBox(1);
  left = box.Min.x;
  top = box.Max.z;
  right = box.Max.x;
  bottom = box.Min.z;
}

SLogOverlap MeasureOverlap(const SLogBox& a, const SLogBox& b) {
  // Per axis, the sum of the half widths less the distance between centres. For example, a from 0
  // to 10 and b from 6 to 20 give 5 + 7 - 8 = 4, which is their shared span; a gap gives a
  // negative value, clamped to 0.
  const float x = ((a.right - a.left) + (b.right - b.left)) / 2.0f - std::fabs(a.CentreX() - b.CentreX());
  const float z = ((a.top - a.bottom) + (b.top - b.bottom)) / 2.0f - std::fabs(a.CentreZ() - b.CentreZ());
  return {std::max(x, 0.0f), std::max(z, 0.0f)};
}

namespace {

float Sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

}  // namespace

void CLogPhysics::ClearContacts() {
  mNew.clear();
  mKnown.clear();
}

bool CLogPhysics::IsValid(int index) const {
  return mRecords && index >= 0 && static_cast<size_t>(index) < mRecords->size();
}

// Leftover time below one step stays stored: dt 0.012 runs two steps and keeps about 0.002 for the
// next call. Without records nothing is stored.
int CLogPhysics::Step(float dt) {
  if (!mRecords) return 0;
  mAccumulator += dt;
  int steps = 0;
  while (mAccumulator >= kStep) {
    mAccumulator -= kStep;
    RunStep();
    ++steps;
  }
  return steps;
}

void CLogPhysics::RunStep() {
  std::vector<SLogBox>& records = *mRecords;
  for (SLogBox& r : records) {
    if (!r.movable || r.state == SLogBox::kHeld) continue;
    // Gravity adds -500000 * 0.0000125 = -6.25 to the z velocity each step. After the clamp, a box
    // moves at most 5 units per axis per step.
    r.velocityZ += kGravityZ * kGravityScale;
    r.velocityX = std::clamp(r.velocityX, -kMaxSpeed, kMaxSpeed);
    r.velocityZ = std::clamp(r.velocityZ, -kMaxSpeed, kMaxSpeed);
    r.positionX += r.velocityX * kStep;
    r.positionZ += r.velocityZ * kStep;
    r.Refresh();
  }

  // Boxes that are held or have no trigger are skipped, as are pairs of fixed boxes and pairs
  // already known. A new contact keeps only its shallower axis, and equal depths count as x.
  const int count = static_cast<int>(records.size());
  for (int i = 0; i < count; ++i) {
    if (!Takes(records[i])) continue;
    for (int j = i + 1; j < count; ++j) {
      const SLogBox& a = records[i];
      const SLogBox& b = records[j];
      if (!Takes(b) || (!a.movable && !b.movable) || HasKnownContact(i, j)) continue;
      const SLogOverlap o = MeasureOverlap(a, b);
      if (!o.Beyond(0.0f)) continue;
      if (o.z < o.x)
        mNew.push_back({i, j, 0.0f, o.z});
      else
        mNew.push_back({i, j, o.x, 0.0f});
    }
  }

  // An x contact stops the x velocity of each movable box. A z contact stops z velocity only when
  // exactly one box is fixed.
  for (const SLogContact& c : mNew) {
    SLogBox& a = records[static_cast<size_t>(c.first)];
    SLogBox& b = records[static_cast<size_t>(c.second)];
    if (c.penetrationX > 0.0f) {
      if (a.movable) a.velocityX = 0.0f;
      if (b.movable) b.velocityX = 0.0f;
    } else if (a.movable != b.movable) {
      (a.movable ? a : b).velocityZ = 0.0f;
    }
  }
  for (const SLogContact& c : mNew) {
    mKnown.push_back(c);
    if (mSoundArmed && mPlay) mPlay(L"Brevno_ostanovilos");
  }
  mNew.clear();

  // Indices are checked again because the records may have shrunk since the contact was stored.
  for (const SLogContact& c : mKnown) {
    if (!IsValid(c.first) || !IsValid(c.second)) continue;
    SLogBox& a = records[static_cast<size_t>(c.first)];
    SLogBox& b = records[static_cast<size_t>(c.second)];
    // A pair that has come apart is left alone: a log resting on another
    // touches it along z and must not be pushed aside along x.
    const SLogOverlap o = MeasureOverlap(a, b);
    if (!o.Beyond(0.0f)) continue;
    if (o.z < o.x) {
      const float d = a.CentreZ() - b.CentreZ();
      if (d < 0.0f) Separate(a, b, o.z, true);
      if (d > 0.0f) Separate(b, a, o.z, true);
    } else {
      const float d = a.CentreX() - b.CentreX();
      if (d < 0.0f) Separate(a, b, o.x, false);
      if (d > 0.0f) Separate(b, a, o.x, false);
    }
  }
}

// If both boxes are movable, each moves half the depth; otherwise the movable one moves all of it.
// Along z, a velocity heading into the other box is zeroed.
void CLogPhysics::Separate(SLogBox& low, SLogBox& high, float depth, bool alongZ) {
  const float share = low.movable && high.movable ? depth * 0.5f : depth;
  if (alongZ) {
    if (low.movable) {
      low.positionZ -= share;
      if (low.velocityZ > 0.0f) low.velocityZ = 0.0f;
    }
    if (high.movable) {
      high.positionZ += share;
      if (high.velocityZ < 0.0f) high.velocityZ = 0.0f;
    }
  } else {
    if (low.movable) low.positionX -= share;
    if (high.movable) high.positionX += share;
  }
}

// Fails if any other record with a trigger overlaps the held box by more than 10 on both axes. A
// smaller overlap, for example x 4 and z 12, is tried by moving a copy 4 along x, away from that
// record's centre. Placing then fails if the copy overlaps any record at all.
bool CLogPhysics::CanPlace(int index) const {
  if (!IsValid(index)) return false;
  const std::vector<SLogBox>& records = *mRecords;
  const SLogBox& held = records[static_cast<size_t>(index)];
  for (int j = 0; j < static_cast<int>(records.size()); ++j) {
    const SLogBox& other = records[static_cast<size_t>(j)];
    if (j == index || !other.trigger) continue;
    const SLogOverlap o = MeasureOverlap(held, other);
    if (o.Beyond(kPlaceMargin)) return false;
    // The push-out along the shallower axis; equal depths give none.
    if (o.x == o.z) continue;
    const bool alongZ = o.z < o.x;
    const float depth = alongZ ? o.z : o.x;
    if (depth <= 0.0f) continue;
    SLogBox moved = held;
    // Equal centres give a step of 0, so the copy still overlaps that record and placing fails.
    const float step = depth * Sign(alongZ ? held.CentreZ() - other.CentreZ() : held.CentreX() - other.CentreX());
    if (alongZ) {
      moved.top += step;
      moved.bottom += step;
    } else {
      moved.left += step;
      moved.right += step;
    }
    for (int k = 0; k < static_cast<int>(records.size()); ++k)
      if (k != index && records[static_cast<size_t>(k)].trigger &&
          MeasureOverlap(moved, records[static_cast<size_t>(k)]).Beyond(0.0f))
        return false;
  }
  return true;
}

bool CLogPhysics::HasKnownContact(int i, int j) const {
  for (const SLogContact& c : mKnown)
    if ((c.first == i && c.second == j) || (c.first == j && c.second == i)) return true;
  return false;
}

void CLogPhysics::ForgetContacts(int index) {
  std::erase_if(mKnown, [index](const SLogContact& c) { return c.first == index || c.second == index; });
}

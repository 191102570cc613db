/*
 * Moves a set of geometry objects along keyed offset tracks read from an XML group path. Load
 * reads each Track's Keys (time, X, Y, Z) into ordered lists, keeps only tracks that have keys,
 * and takes the latest last-key time as the path length. AddObject binds an object to a track by
 * case-insensitive name and records the object's position as its base. Start and Update then set
 * each bound object to its base plus the track's offset at the current time. Without Infinity the
 * run ends at the length through GoToEnd; with it, time wraps.
 */
#include "Engine/rovovoz/GroupPathObject.h"

#include <cmath>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/rovovoz/BaseGeometryObject.h"
#include "Engine/rovovoz/TimedKeys.h"
#include "Engine/zormath/Math.h"
#include "Engine/zorlog/LogHere.h"
#include "Platform/Strings.h"

namespace rovovoz {
namespace {

void Log(zuzorev::ELogLevel level, zuzorev::SLogFormat format, const std::wstring& a,
         const std::wstring& b = std::wstring()) {
  zuzorev::Log(level, format, a.c_str(), b.c_str());
}

using zormath::Finite;

}  // namespace

zormath::Vec3f CGroupPathObject::STrack::At(float t) const {
  // The lambda blends only the offset, by k from key a to key b; every other field of the result
  // is copied from a.
  return SampleTimedKeys(keys, t,
                         [](const SKey& a, const SKey& b, float k) {
                           SKey key = a;
                           key.offset = a.offset + (b.offset - a.offset) * k;
                           return key;
                         })
      .offset;
}

CGroupPathObject::CGroupPathObject(CGameCore* core) : mCore(core) {}

int32_t CGroupPathObject::Load(const TiXmlElement* groupPath) {
  // Release runs first and also forgets bound objects, so a failed load leaves the object empty.
  Release();
  if (!groupPath) return 0;
  const std::wstring name = ValueUtf8(FindUpper(groupPath, "Name"));
  std::vector<STrack> tracks;
  float length = 0;
  for (const TiXmlElement* t = FirstChildElementUpper(groupPath, "Track"); t;
       t = IterateChildrenElementUpper(groupPath, "Track", t)) {
    STrack track;
    track.name = ValueUtf8(FindUpper(t, "Name"));
    for (const TiXmlElement* k = FirstChildElementUpper(t, "Key"); k; k = IterateChildrenElementUpper(t, "Key", k)) {
      SKey key;
      key.time = Finite(FloatValue(FindUpper(k, "Time")));
      key.offset = zormath::Vec3f(Finite(FloatValue(FindUpper(k, "X"))), Finite(FloatValue(FindUpper(k, "Y"))),
                                  Finite(FloatValue(FindUpper(k, "Z"))));
      // AppendTimedKey reports where the key landed. Either error aborts the whole load with 0,
      // leaving the object released.
      const EKeyPlace place = AppendTimedKey(track.keys, key);
      if (place == EKeyPlace::BeforeStart) {
        Log(zuzorev::ELogLevel::Error, L"GroupPath %s: a key of track %s comes before the start", name, track.name);
        return 0;
      }
      if (place == EKeyPlace::BackInTime) {
        Log(zuzorev::ELogLevel::Error, L"GroupPath %s: the keys of track %s go back in time", name, track.name);
        return 0;
      }
    }
    // Keyless tracks are dropped, so track indices and GoToEnd's keys.back() only ever see tracks
    // that have keys.
    if (track.keys.empty()) continue;
    // The length is the largest last-key time: tracks ending at 2.0 and 3.5 give a length of 3.5.
    if (track.keys.back().time > length) length = track.keys.back().time;
    tracks.push_back(std::move(track));
  }
  if (tracks.empty()) {
    Log(zuzorev::ELogLevel::Error, L"GroupPath %s: no track with a key", name);
    return 0;
  }
  mName = name;
  mTracks = std::move(tracks);
  mLength = length;
  mInfinity = IntValue(FindUpper(groupPath, "Infinity")) != 0;
  return 1;
}

void CGroupPathObject::ClearObjects() { mObjects.clear(); }

int32_t CGroupPathObject::AddObject(const std::wstring& trackName, CBaseGeometryObject* object) {
  if (!object) return 0;
  SMoved moved;
  moved.object = object;
  for (size_t i = 0; i < mTracks.size(); ++i)
    if (Platform::EqualsNoCase(mTracks[i].name, trackName)) {
      moved.track = static_cast<int>(i);
      break;
    }
  moved.base = object->GetPosition3D();
  // The object is listed even when no track matches. Its track stays negative, so Place and
  // GoToEnd skip it, and the call returns 0.
  mObjects.push_back(moved);
  if (moved.track < 0) {
    Log(zuzorev::ELogLevel::Warning, L"GroupPath %s: no track %s", mName, trackName);
    return 0;
  }
  return 1;
}

void CGroupPathObject::Start() {
  // Bases are re-read only when the path is not running, so restarting mid-run keeps the original
  // bases rather than taking a mid-path position as a new base.
  if (!mRunning)
    for (SMoved& m : mObjects) m.base = m.object->GetPosition3D();
  mTime = 0;
  mRunning = true;
  Place(0);
}

void CGroupPathObject::Update(float dt) {
  if (!mRunning) return;
  if (dt > 0) mTime += dt;  // a NaN or negative step does not move time
  if (!mInfinity) {
    // A non-looping path at or past its length snaps objects to their final offsets and stops.
    if (mTime >= mLength) {
      GoToEnd();
      return;
    }
  } else if (mLength > 0 && mTime >= mLength) {
    mTime = std::fmod(mTime, mLength);
  }
  Place(mTime);
}

void CGroupPathObject::Stop() { mRunning = false; }

void CGroupPathObject::GoToEnd() {
  mTime = mLength;
  mRunning = false;
  for (SMoved& m : mObjects)
    if (m.track >= 0) {
      const STrack& track = mTracks[static_cast<size_t>(m.track)];
      // Each object ends at its own track's last key, not at a sample taken at mLength.
      m.object->SetPosition3D(m.base + track.keys.back().offset);
    }
}

void CGroupPathObject::Release() {
  mName.clear();
  mTracks.clear();
  mObjects.clear();
  mLength = 0;
  mTime = 0;
  mInfinity = false;
  mRunning = false;
}

void CGroupPathObject::Place(float t) {
  for (SMoved& m : mObjects)
    if (m.track >= 0) m.object->SetPosition3D(m.base + mTracks[static_cast<size_t>(m.track)].At(t));
}

}  // namespace rovovoz

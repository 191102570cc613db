/*
 * Plays animation clips of a 3D model, where a clip is a list of keyed tracks and each track is
 * drawn with one mesh from the clip's model. LoadAnimation copies a clip from the core's anim
 * model manager, loads one mesh per track and stores each mesh's placement relative to the first
 * mesh. The four Play variants all go through Begin, which loads a clip on demand and then either
 * starts it at once or queues it behind the playing clip. Update advances time, loops or finishes
 * the clip, and moves to the queued clip when a one-shot clip ends. Render draws the current pose
 * and, during a blend, fades or morphs from the previous clip's frozen pose.
 */
#include "Engine/rovovoz/ModelAnimation3D.h"

#include <algorithm>
#include <cmath>

#include "Engine/rovovoz/GameCore.h"
#include "Engine/zormath/Transform.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Platform/Strings.h"

namespace rovovoz {
namespace {

// Blend length in seconds used whenever the requested one falls outside (0, 3600).
constexpr float kDefaultBlend = 0.25f;

void Log(zuzorev::ELogLevel level, zuzorev::SLogFormat format, const std::wstring& a,
         const std::wstring& b = std::wstring(), const std::wstring& c = std::wstring()) {
  zuzorev::Log(level, format, a.c_str(), b.c_str(), c.c_str());
}

}  // namespace

CModelAnimation3D::CModelAnimation3D(CGameCore* core) : CBaseGeometryObject(core) {}

CModelAnimation3D::~CModelAnimation3D() { Release(0); }

// Exact, case-sensitive linear search by name; returns the index into mClips or -1.
int CModelAnimation3D::Find(const std::wstring& name) const {
  for (size_t i = 0; i < mClips.size(); ++i)
    if (mClips[i].clip.name == name) return static_cast<int>(i);
  return -1;
}

int32_t CModelAnimation3D::LoadAnimation(const std::wstring& name, uint32_t flags, int) {
  // A name that is already loaded returns 1 without loading again.
  if (Find(name) >= 0) return 1;
  CAnimModelManager* manager = mCore ? mCore->GetAnimModelManager() : nullptr;
  zuzorev::CRenderSystem* render = mCore ? mCore->GetRender() : nullptr;
  if (!manager || !render) return zuzorev::kFail;
  const SAnimClip* clip = manager->FindClip(name);
  if (!clip) {
    Log(zuzorev::ELogLevel::Warning, L"Animation %s is in no animation set loaded", name);
    return zuzorev::kFail;
  }
  SLoadedClip loaded;
  loaded.clip = *clip;
  for (const SAnimTrack& track : clip->tracks) {
    zuzorev::CMesh mesh;
    // A failing mesh aborts with kFail before anything is appended, so a clip is either fully
    // loaded or absent.
    if (render->LoadMesh(clip->model, mesh, track.mesh, flags, 0) < 0) {
      Log(zuzorev::ELogLevel::Warning, L"Animation %s: no mesh %s in %s", name, track.mesh, clip->model);
      return zuzorev::kFail;
    }
    loaded.meshes.push_back(std::move(mesh));
  }
  zormath::Mat4f toFirst;
  // Each placement is the mesh's transform times the inverse of the first mesh's transform. If
  // that inverse fails, identity is used and the placements equal the raw transforms.
  if (!zormath::MatrixInverse(loaded.meshes.front().GetTransform(), toFirst)) toFirst = zormath::Mat4f::Identity();
  loaded.placements.push_back(zormath::Mat4f::Identity());  // exactly, whatever the inverse's rounding
  for (size_t i = 1; i < loaded.meshes.size(); ++i)
    loaded.placements.push_back(loaded.meshes[i].GetTransform() * toFirst);
  // The last load flags are remembered, so Begin can load clips on demand and ReInit can reload
  // with the same flags.
  mFlags = flags;
  mClips.push_back(std::move(loaded));
  return 1;
}

int32_t CModelAnimation3D::Play(const std::wstring& name, int now, int, float blendTime, int, int) {
  return Begin(name, now, false, false, blendTime);
}

int32_t CModelAnimation3D::PlayLoop(const std::wstring& name, int now, int, float blendTime, int, int) {
  return Begin(name, now, true, false, blendTime);
}

int32_t CModelAnimation3D::PlayBlend(const std::wstring& name, int now, int, float blendTime, int, int) {
  return Begin(name, now, false, true, blendTime);
}

int32_t CModelAnimation3D::PlayBlendLoop(const std::wstring& name, int now, int, float blendTime, int, int) {
  return Begin(name, now, true, true, blendTime);
}

int32_t CModelAnimation3D::Begin(const std::wstring& name, int now, bool loop, bool blend, float blendTime) {
  // An empty name only cancels the queued clip; whatever is playing keeps playing.
  if (name.empty()) {
    mQueued = SQueued();
    return 1;
  }
  int clip = Find(name);
  if (clip < 0) {
    if (LoadAnimation(name, mFlags, 0) < 0) return zuzorev::kFail;
    // LoadAnimation appends on success, so the new clip is the last one.
    clip = static_cast<int>(mClips.size()) - 1;
  }
  // The negated range check also sends NaN to the default: 0, -1, NaN and 5000 all become 0.25 s.
  if (!(blendTime > 0 && blendTime < 3600.0f)) blendTime = kDefaultBlend;
  // With now 0 during playback, the request replaces any earlier queued one. Update starts it only
  // when a non-looping current clip reaches its end.
  if (now == 0 && mState == kAnimPlaying) {
    mQueued = SQueued{clip, loop, blend, blendTime};
    return 1;
  }
  mQueued = SQueued();
  StartClip(clip, loop, blend, blendTime);
  return 1;
}

void CModelAnimation3D::StartClip(int clip, bool loop, bool blend, float blendTime) {
  // The clip on screen is the current one, or clip 0 when none has started (Render shows clip 0
  // then too), so even a first blend has a pose to start from.
  const int shown = mCurrent >= 0 ? mCurrent : (mClips.empty() ? -1 : 0);
  if (blend && shown >= 0) {
    mPrevious = shown;
    // The previous clip is frozen at the time it had reached; Render samples it at mPreviousTime
    // for the whole blend.
    mPreviousTime = mTime;
    mBlend = 0;
    mBlendLength = blendTime;
  } else {
    mPrevious = -1;
  }
  mCurrent = clip;
  mTime = 0;
  mLoop = loop;
  mState = kAnimPlaying;
}

int32_t CModelAnimation3D::Stop(int) {
  // Idle keeps mCurrent and mTime, so Render still draws the pose where the clip stopped.
  if (mState == kAnimPlaying || mState == kAnimFinished) mState = kAnimIdle;
  mQueued = SQueued();
  mPrevious = -1;
  return 1;
}

int32_t CModelAnimation3D::Update(float dt, CMouseCursor*) {
  if (!(dt > 0)) dt = 0;  // also NaN
  // The blend clock advances whatever the play state, so a blend still completes after a one-shot
  // clip has finished.
  if (mPrevious >= 0) {
    mBlend += dt;
    if (mBlend >= mBlendLength) mPrevious = -1;
  }
  if (mState != kAnimPlaying || mCurrent < 0) return 0;
  mTime += dt;
  const float length = mClips[static_cast<size_t>(mCurrent)].clip.length;
  if (mLoop) {
    // Looped time wraps: length 2 and time 2.3 give 0.3. A zero-length clip stays at 0.
    mTime = length > 0 ? std::fmod(mTime, length) : 0.0f;
  } else if (mTime >= length) {
    if (mQueued.clip >= 0) {
      // The overshoot carries over. With length 2 and time 2.1, the next clip starts at 0.1 and,
      // if it blends, its blend is already 0.1 s in.
      const float over = mTime - length;
      const SQueued next = mQueued;
      mQueued = SQueued();
      mTime = length;  // a blend starts from the end pose
      StartClip(next.clip, next.loop, next.blend, next.blendTime);
      mTime = over;
      if (mPrevious >= 0) mBlend = over;
    } else {
      mTime = length;
      mState = kAnimFinished;
    }
  }
  return 0;
}

void CModelAnimation3D::DrawTrack(const SLoadedClip& clip, size_t track, const SAnimKey& pose, float weight) {
  zuzorev::CRenderSystem* render = mCore ? mCore->GetRender() : nullptr;
  // The object, clip, key and blend-weight alphas multiply. A product of 0 or NaN skips the draw.
  const float alpha = mAlpha * clip.alpha * pose.alpha * weight;
  if (!render || !(alpha > 0)) return;
  // Key scale, Y rotation and offset are combined with the mesh's placement relative to the first
  // mesh and with mTemp, in the order written.
  const zormath::Mat4f m = zormath::MatrixScaling(pose.scale, pose.scale, pose.scale) *
                           zormath::MatrixRotationYm(pose.angleY) *
                           zormath::MatrixTranslation(pose.offset.x, pose.offset.y, pose.offset.z) *
                           clip.placements[track] * mTemp;
  ApplyTransform(m);
  zuzorev::SMeshDrawOptions options;
  options.alpha = alpha;
  render->DrawMesh(clip.meshes[track], options);
}

int32_t CModelAnimation3D::Render() {
  if (!mVisible || mClips.empty()) return 0;
  // With no current clip, the first clip is drawn at time 0.
  const size_t shown = static_cast<size_t>(mCurrent >= 0 ? mCurrent : 0);
  const SLoadedClip& now = mClips[shown];
  const float time = mCurrent >= 0 ? mTime : 0.0f;
  const SLoadedClip* before = mPrevious >= 0 ? &mClips[static_cast<size_t>(mPrevious)] : nullptr;
  // The blend factor runs from 0 to 1 over the blend: 0.1 s into a 0.25 s blend gives 0.4.
  const float k = before ? std::clamp(mBlend / mBlendLength, 0.0f, 1.0f) : 1.0f;
  // Marks previous-clip tracks already merged into a current track, so each is merged at most once
  // and is not drawn again in the fade-out loop.
  std::vector<bool> shared(before ? before->clip.tracks.size() : 0, false);
  for (size_t i = 0; i < now.clip.tracks.size(); ++i) {
    SAnimKey pose = now.clip.tracks[i].At(time);
    float weight = k;
    if (before) {
      for (size_t j = 0; j < before->clip.tracks.size(); ++j) {
        if (shared[j] || !Platform::EqualsNoCase(before->clip.tracks[j].mesh, now.clip.tracks[i].mesh) ||
            !Platform::EqualsNoCase(before->clip.model, now.clip.model))
          continue;
        // The same mesh in both clips moves from one pose into the other.
        pose = MixAnimKeys(before->clip.tracks[j].At(mPreviousTime), pose, k);
        shared[j] = true;
        // A merged track draws at full weight because its pose already carries the blend.
        weight = 1.0f;
        break;
      }
    }
    DrawTrack(now, i, pose, weight);
  }
  // Previous tracks without a counterpart fade out with weight 1 - k, while unmatched current
  // tracks fade in with weight k.
  if (before)
    for (size_t j = 0; j < before->clip.tracks.size(); ++j)
      if (!shared[j]) DrawTrack(*before, j, before->clip.tracks[j].At(mPreviousTime), 1.0f - k);
  return 0;
}

int32_t CModelAnimation3D::Load(uint32_t flags) {
  for (SLoadedClip& c : mClips)
    for (zuzorev::CMesh& mesh : c.meshes) mesh.Load(flags);
  return 1;
}

int32_t CModelAnimation3D::UnLoad(uint32_t flags) {
  for (SLoadedClip& c : mClips)
    for (zuzorev::CMesh& mesh : c.meshes) mesh.UnLoad(flags);
  return 1;
}

int32_t CModelAnimation3D::Release(uint32_t) {
  mClips.clear();
  mCurrent = -1;
  mTime = 0;
  mLoop = false;
  mState = kAnimIdle;
  mQueued = SQueued();
  mPrevious = -1;
  return 0;
}

int32_t CModelAnimation3D::ReInit() { return Load(mFlags); }

void CModelAnimation3D::SetAlpha(const std::wstring& clip, float alpha) {
  const int i = Find(clip);
  // Alpha is clamped to 0..1. Unknown clip names are ignored here, and GetAlpha answers 1.0 for
  // them.
  if (i >= 0) mClips[static_cast<size_t>(i)].alpha = std::clamp(alpha, 0.0f, 1.0f);
}

float CModelAnimation3D::GetAlpha(const std::wstring& clip) const {
  const int i = Find(clip);
  return i >= 0 ? mClips[static_cast<size_t>(i)].alpha : 1.0f;
}

void CModelAnimation3D::SetRenderSeting(int seting, int part) {
  zuzorev::CRenderSystem* render = mCore ? mCore->GetRender() : nullptr;
  for (SLoadedClip& c : mClips)
    for (zuzorev::CMesh& mesh : c.meshes)
      for (int p = 0; p < mesh.GetPartCount(); ++p) {
        // A negative part applies the setting to every part of every mesh.
        if (part >= 0 && p != part) continue;
        int id = seting;
        // A negative setting restores the setting named for the part in the model file; a missing
        // name gives -1. Without a render system, the negative value is passed on unchanged.
        if (id < 0 && render) {
          // Back to the setting the model file names for the part.
          const std::vector<std::wstring>& names = mesh.SetingNames();
          const size_t i = static_cast<size_t>(p);
          id = i < names.size() && !names[i].empty() ? render->GetRenderSetingID(names[i]) : -1;
        }
        mesh.SetRenderSeting(p, id);
      }
}

std::wstring CModelAnimation3D::GetCurrentName() const {
  return mCurrent >= 0 ? mClips[static_cast<size_t>(mCurrent)].clip.name : std::wstring();
}

}  // namespace rovovoz

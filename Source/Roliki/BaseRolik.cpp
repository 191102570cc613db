/*
 * Plays a cut-scene described in XML. LoadFromXML reads the clip, tracks, timing flags and
 * subtitles, then creates the video clip. Start resets the time and the interface menu. The first
 * Update after Start begins the video and tracks, and later Updates advance time, show subtitles,
 * take a skip from the menu and start the closing fade. IsEndPlay decides when playback is over.
 */
#include "Roliki/BaseRolik.h"

#include <tinyxml.h>

#include <algorithm>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/GameSoundSystem.h"
#include "Engine/rovovoz/TextManager.h"
#include "Engine/rovovoz/VideoObject3D.h"
#include "Engine/zorlog/LogHere.h"
#include "Interface/RolikInterfaceMenu.h"

// Null until assigned; a skip from the menu sets it back to null.
CBaseRolik* gCurrentRolik = nullptr;

namespace {

// Returns the attribute from root's first matching child, or null when the child or the attribute
// is absent.
const TiXmlAttribute* ChildAttribute(const TiXmlElement* root, const char* child, const char* attribute) {
  const TiXmlElement* element = FirstChildElementUpper(root, child);
  return element ? FindUpper(element, attribute) : nullptr;
}

}  // namespace

CBaseRolik::CBaseRolik(rovovoz::CGameCore* core, const std::wstring& name, const std::wstring& file)
    : mCore(core), mFile(file) {
  SetName(name);
}

CBaseRolik::~CBaseRolik() { CBaseRolik::Release(0); }

int32_t CBaseRolik::Load(uint32_t) { return 1; }

int32_t CBaseRolik::UnLoad(uint32_t) { return 1; }

// This also runs at the start of every load, so a reload drops the earlier subtitles and clip.
int32_t CBaseRolik::Release(uint32_t) {
  mTexts.clear();
  mVideo.reset();
  return 0;
}

void CBaseRolik::SetAlpha(float alpha) {
  rovovoz::CBaseObject::SetAlpha(alpha);
  if (mVideo) mVideo->SetAlpha(alpha);
}

int32_t CBaseRolik::LoadFile(uint32_t flags) { return LoadFromXML(mFile, flags); }

int32_t CBaseRolik::LoadFromXML(const std::wstring& file, uint32_t) {
  zuzorev::LogInfo(L"CBaseRolik::LoadFromXML Start");
  Release(0);
  mLoaded = 0;
  mDescribed = 0;
  // An empty name reloads the file used last.
  if (!file.empty()) mFile = file;
  TiXmlDocument document;
  if (!LoadXmlDocument(document, L"Data\\Roliki\\" + mFile)) return 0;
  const TiXmlElement* root = RootElementUpper(document, "Rolik");
  if (!root) return 0;

  std::wstring clipName;
  std::wstring videoFile;
  if (const TiXmlElement* video = FirstChildElementUpper(root, "Video")) {
    clipName = ValueUtf8(FindUpper(video, "Name"));
    videoFile = ValueUtf8(FindUpper(video, "File"));
    const TiXmlAttribute* w = FindUpper(video, "Width");
    const TiXmlAttribute* h = FindUpper(video, "Height");
    const float width = w ? FloatValue(w) : -1.0f;
    const float height = h ? FloatValue(h) : -1.0f;
    // mAspect is height over width, so 1024 by 576 gives 0.5625. A missing or non-positive size
    // leaves the earlier value.
    if (width > 0.0f && height > 0.0f) mAspect = height / width;
  }
  mSound = ValueUtf8(ChildAttribute(root, "Sound", "Name"));
  mMusic = ValueUtf8(ChildAttribute(root, "Music", "Name"));
  // Absent elements leave these fields as they were, including values from an earlier load.
  if (const TiXmlAttribute* a = ChildAttribute(root, "TimeEnd", "Value")) mTimeEnd = FloatValue(a);
  if (const TiXmlAttribute* a = ChildAttribute(root, "HideOnLevel", "Value")) mHideOnLevel = IntValue(a);
  if (const TiXmlAttribute* a = ChildAttribute(root, "TimeToHide", "Value")) mTimeToHide = FloatValue(a);
  if (const TiXmlAttribute* a = ChildAttribute(root, "BlackEnd", "Value")) mBlackEnd = IntValue(a);
  if (const TiXmlAttribute* a = ChildAttribute(root, "Loop", "Value")) mLoop = IntValue(a);

  rovovoz::CTextManager* texts = mCore ? mCore->GetTextManager() : nullptr;
  for (const TiXmlElement* e = IterateChildrenElementUpper(root, "Text", nullptr); e;
       e = IterateChildrenElementUpper(root, "Text", e)) {
    // Each subtitle stands on its own: a missing time is 0, never the
    // previous subtitle's.
    SRolikText text;
    const std::wstring key = ValueUtf8(FindUpper(e, "Key"));
    // Without a text manager, the subtitle keeps its default text but still gets its times.
    if (texts) text.Text = texts->GetText(L"Video", key);
    text.Time1 = FloatValue(FindUpper(e, "Time1"));
    text.Time2 = FloatValue(FindUpper(e, "Time2"));
    mTexts.push_back(text);
  }

  mDescribed = 1;
  zuzorev::LogInfo(L"CBaseRolik::LoadFromXML Video->CreateClip");
  // An absurd aspect would ask for a clip of any height: keep it on screen.
  float aspect = mAspect;
  // An aspect of 0.5625 makes a 1024 by 576 clip. An aspect of 0, NaN or above 4 uses 0.5, which
  // makes a 1024 by 512 clip.
  if (!(aspect > 0.0f) || aspect > 4.0f) aspect = 0.5f;
  mVideo = std::make_unique<rovovoz::CVideoObject3D>(mCore);
  if (!mVideo->CreateClip(1024, static_cast<int32_t>(aspect * 1024.0f), clipName, videoFile, 0)) {
    // No clip is a failed load: the caller names the cut-scene in its error
    // and goes on as after its end, with nothing kept to play it again.
    mVideo.reset();
    return 0;
  }
  zuzorev::LogInfo(L"CBaseRolik::LoadFromXML Video->CreateClip OK");
  mVideo->SetRender2D(0);
  mLoaded = 1;
  return 1;
}

int32_t CBaseRolik::Start() {
  mTime = 0.0f;
  mPlayState = -1;
  mShownText = -1;
  if (gRolikInterfaceMenu) {
    gRolikInterfaceMenu->Reset();
    // The offset is half the clip height beyond 512: an aspect of 0.5625 gives (576 - 512) / 2 =
    // 32. This uses mAspect, not the clamped aspect.
    gRolikInterfaceMenu->SetBarOffset((mAspect * 1024.0f - 512.0f) * 0.5f);
  }
  zuzorev::LogInfo(L"CBaseRolik::Start()");
  return 0;
}

// Playback starts on the first call after Start. That frame's dt is zeroed, so mTime begins at 0.
void CBaseRolik::AdvancePlayback(float& dt) {
  rovovoz::CGameSoundSystem* sound = mCore ? mCore->GetSound() : nullptr;
  if (mPlayState == -1) {
    dt = 0.0f;
    if (mVideo) {
      zuzorev::LogInfo(L"Video->Play()");
      mVideo->Stop(0.0f);
      mVideo->SetVolume(0.0f);
      if (mLoop)
        mVideo->PlayLoop(0.0f);
      else
        mVideo->Play(0.0f);
      // Tracks start only when a clip exists, and they loop when mLoop is set.
      for (const std::wstring* track : {&mSound, &mMusic}) {
        if (track->empty() || !sound) continue;
        if (mLoop)
          sound->PlayLoop(*track, 0.0f, 1);
        else
          sound->Play(*track, 0.0f, 1);
      }
    }
    mPlayState = 1;
  }
  mTime += dt;
  if (mVideo) mVideo->Update(dt, nullptr);
}

// The bounds are strict, so a subtitle is off exactly at Time1 and at Time2. When subtitles
// overlap, the last one in file order wins.
int CBaseRolik::FindText(const std::vector<SRolikText>& texts, float time) {
  int found = -1;
  for (size_t i = 0; i < texts.size(); ++i)
    if (texts[i].Time1 < time && time < texts[i].Time2) found = static_cast<int>(i);
  return found;
}

// The subtitle fades in over 0.5 s after Time1 and out over the last 0.5 s. With Time1 2 and Time2
// 5, alpha is 0.5 at 2.25, 1 at 3 and 0.4 at 4.8.
float CBaseRolik::TextAlpha(const SRolikText& text, float time) {
  float alpha = 2.0f * (time - text.Time1);
  if (time + 0.5f > text.Time2) alpha = 2.0f * (text.Time2 - time);
  return std::clamp(alpha, 0.0f, 1.0f);
}

void CBaseRolik::StopTracks() {
  rovovoz::CGameSoundSystem* sound = mCore ? mCore->GetSound() : nullptr;
  if (!sound) return;
  if (!mSound.empty()) sound->Stop(mSound, 1.0f);
  if (!mMusic.empty()) sound->Stop(mMusic, 1.0f);
}

void CBaseRolik::UpdateTextsAndSkip(float dt, rovovoz::CMouseCursor* cursor) {
  const int shown = FindText(mTexts, mTime);
  // The menu text changes only when the subtitle index changes; an index of -1 sends an empty
  // string.
  if (shown != mShownText) {
    mShownText = shown;
    if (gRolikInterfaceMenu) gRolikInterfaceMenu->SetText(shown < 0 ? std::wstring() : mTexts[shown].Text);
  }
  if (mShownText >= 0 && gRolikInterfaceMenu)
    gRolikInterfaceMenu->SetTextAlpha(TextAlpha(mTexts[mShownText], mTime));
  // A true result from the menu update is taken as a skip: the tracks and the clip are stopped and
  // gCurrentRolik is cleared.
  if (gRolikInterfaceMenu && gRolikInterfaceMenu->Update(dt, cursor)) {
    StopTracks();
    if (mVideo) mVideo->Stop(1.0f);
    gCurrentRolik = nullptr;
  }
}

void CBaseRolik::StartEndFade() {
  // The fade is asked for every frame once mTime passes mTimeEnd minus the fade time minus 0.2.
  // For example, end 20 and fade 1 give 18.8.
  if (mVideo && gRolikInterfaceMenu && mTimeEnd - gRolikInterfaceMenu->GetFadeTime() - 0.2f < mTime)
    gRolikInterfaceMenu->StartFade();
}

int32_t CBaseRolik::Update(float dt, rovovoz::CMouseCursor* cursor) {
  AdvancePlayback(dt);
  UpdateTextsAndSkip(dt, cursor);
  StartEndFade();
  return 0;
}

int32_t CBaseRolik::Render() {
  // Nothing is drawn until Update has started playback.
  if (mPlayState != 1) return 0;
  if (mVideo) mVideo->Render();
  RenderOverlay();
  return 0;
}

void CBaseRolik::RenderOverlay() {
  if (!gRolikInterfaceMenu) return;
  // Without a black end the closing fade still runs, unseen.
  const float fade = gRolikInterfaceMenu->GetFade();
  // The fade is zeroed only for this draw and restored right after it.
  if (!mBlackEnd) gRolikInterfaceMenu->SetFade(0.0f);
  gRolikInterfaceMenu->Render();
  gRolikInterfaceMenu->SetFade(fade);
}

// When the menu exists, only its finished fade ends playback. The clip finishing or mTimeEnd
// counts only without the menu.
bool CBaseRolik::IsEndPlay() const {
  if (!mVideo) return true;
  if (gRolikInterfaceMenu) return gRolikInterfaceMenu->IsFadeDone() != 0;
  // A looping clip ends only by time.
  if (mPlayState == 1 && !mLoop && mVideo->IsFinished()) return true;
  return mTime > mTimeEnd;
}

void CBaseRolik::Resume() {
  // Does nothing without a clip; otherwise it unpauses the clip and both named tracks.
  if (!mVideo) return;
  mVideo->UnPause();
  rovovoz::CGameSoundSystem* sound = mCore ? mCore->GetSound() : nullptr;
  if (!sound) return;
  if (!mSound.empty()) sound->Resume(mSound);
  if (!mMusic.empty()) sound->Resume(mMusic);
}

// The clip stops with 0.0, and the tracks stop only when withSound is nonzero. Returns 1 in every
// case.
int32_t CBaseRolik::Stop(int withSound) {
  if (mVideo) mVideo->Stop(0.0f);
  if (withSound) StopTracks();
  return 1;
}

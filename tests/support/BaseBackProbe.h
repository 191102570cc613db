#pragma once
// The scene suites' one door into the private state of the scene bases
// (the scene base, the playable scene and the close-up base): each names
// its struct here its friend, so a probe class of a suite can set up a mode
// queue, a delayed record or an open close-up and read back what a
// frame left there without the game's classes being able to do the same.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Levels/BaseBack.h"
#include "Levels/BaseLevel.h"
#include "Regions/BaseRegion.h"

struct SBaseBackProbe {
  static CBaseEpisod*& Episod(CBaseBack& b) { return b.mEpisod; }
  static CBaseBack*& Owner(CBaseBack& b) { return b.mOwner; }
  static int32_t& Busy(CBaseBack& b) { return b.mBusy; }
  static int32_t& NoPick(CBaseBack& b) { return b.mNoPick; }
  static std::vector<int32_t>& Modes(CBaseBack& b) { return b.mModes; }
  static std::vector<SObjectEntry>& Entries(CBaseBack& b) { return b.mEntries; }
  static std::map<std::wstring, int>& ModelIndex(CBaseBack& b) { return b.mModelIndex; }
  static std::map<std::wstring, int>& TriggerIndex(CBaseBack& b) { return b.mTriggerIndex; }
  static CBaseBack::ZoneMap& Zones(CBaseBack& b) { return b.mZones; }
  static CBaseBack::ComplexZoneMap& ComplexZones(CBaseBack& b) { return b.mComplexZones; }
  static std::vector<SObjectEffect>& ObjectEffects(CBaseBack& b) { return b.mObjectEffects; }
  static std::vector<SAlphaFade>& AlphaFades(CBaseBack& b) { return b.mAlphaFades; }
  static const std::vector<SAlphaFade>& AlphaFades(const CBaseBack& b) { return b.mAlphaFades; }
  static std::vector<SOverlayBurst>& OverlayBursts(CBaseBack& b) { return b.mOverlayBursts; }
  static std::vector<SFindItem>& FindItems(CBaseBack& b) { return b.mFindItems; }
  static std::vector<std::wstring>& ItemWindowNames(CBaseBack& b) { return b.mItemWindowNames; }
  static std::vector<SSoundSequence>& SoundSequences(CBaseBack& b) { return b.mSoundSequences; }
  static SShade& Shade(CBaseBack& b) { return b.mShade; }
  static SShade& Shade2(CBaseBack& b) { return b.mShade2; }
  static rovovoz::CParticleSystem*& Overlay(CBaseBack& b) { return b.mOverlay; }
  static CBaseMiniGame*& MiniGame(CBaseBack& b) { return b.mMiniGame; }
  static int32_t& DebugFind(CBaseBack& b) { return b.mDebugFind; }
  // Whether the scene made its three sound managers.
  static bool HasSoundManagers(const CBaseBack& b) { return b.mAmbientSound && b.mMusic && b.mSounds; }
  static std::vector<SLogicAction>& DelayedActions(CBaseBack& b) { return b.mDelayedActions; }
  static int32_t& TipRequest(CBaseBack& b) { return b.mTipRequest; }
  static std::vector<STimedMessage>& TimedMessages(CBaseBack& b) { return b.mTimedMessages; }
  static std::vector<SZoomRequest>& ZoomRequests(CBaseBack& b) { return b.mZoomRequests; }
  static SZoom& Zoom(CBaseBack& b) { return b.mZoom; }
  static int32_t& CountdownState(CBaseBack& b) { return b.mCountdownState; }
  static std::vector<SPathObject>& PathObjects(CBaseBack& b) { return b.mPathObjects; }
  static std::vector<SRunningPath>& RunningPaths(CBaseBack& b) { return b.mRunningPaths; }
  static int32_t& MorphPending(CBaseBack& b) { return b.mMorphPending; }
  // A close-up's transition value (1 draws it as if fully open).
  static float& TransitionValue(CBaseRegion& r) { return r.mTransitionValue; }
};

// The playable scene's.
struct SBaseLevelProbe {
  static CBaseLevel::RegionMap& Regions(CBaseLevel& l) { return l.mRegions; }
  static CBaseRegion*& OpenRegion(CBaseLevel& l) { return l.mOpenRegion; }
  static std::wstring& HoveredRegionItem(CBaseLevel& l) { return l.mHoveredRegionItem; }
  static float& VideoFade(CBaseLevel& l) { return l.mVideoFade; }
  static std::wstring& PendingRegion(CBaseLevel& l) { return l.mPendingRegion; }
};

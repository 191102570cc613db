// How a scene animates the visibility of its objects: glows on entries
// (object effects), alpha fades started by commands, the two shade
// overlays, and bursts of the overlay particles.
#include <algorithm>
#include <cmath>
#include <cwchar>

#include "Engine/rovovoz/BaseParamInitEmiter.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/ParticleSystem.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/zormath/Pi.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "Platform/Random.h"

namespace {

using zormath::kPi;
// Glows rise and fall in a third of a second; a pulse takes half a second
// each way.
constexpr float kEffectSpeed = 3.0f;
constexpr float kPulseSpeed = 2.0f;
// Shades fade in and out in a quarter of a second.
constexpr float kShadeSpeed = 4.0f;

// Eases a phase in 0..1 onto 0..1, rising fast and then flattening: 0.5 gives about 0.707, and 1
// gives 1.
float HalfSine(float phase) { return std::sin(phase * kPi / 2.0f); }

}  // namespace

// ---- object effects -------------------------------------------------------------

void CBaseBack::AddObjectEffect(int key, int target) {
  // key is the entry the effect belongs to, and target is the entry that glows.
  if (target == -1) return;
  // An effect outside the entries could never be drawn or followed.
  if (!IsEntryIndex(key) || !IsEntryIndex(target)) return;
  // One effect per key. Calling again for a key that already has one does not add a second: it
  // sets the existing effect back to state -1, and keeps the old target. An effect already ending
  // (-2) is left alone.
  for (SObjectEffect& effect : mObjectEffects) {
    if (effect.mKeyEntry != key) continue;
    if (effect.mState != -2) effect.mState = -1;
    return;
  }
  SObjectEffect effect;
  effect.mKeyEntry = key;
  effect.mTargetEntry = target;
  mObjectEffects.push_back(effect);
  SObjectEntry& entry = mEntries[static_cast<size_t>(target)];
  // The target's flags are set only when the effect is created.
  entry.mFadeState = 1;
  entry.mEffectFlag = 1;
}

// Sets a request that lasts one frame, because UpdateObjectEffects clears every request at the end
// of each update. A call made every frame, as the hover in OnPushSimple makes, starts the rise
// from state 0, holds state 2, and turns a fall (-1) back into a rise. When the calls stop, a held
// glow falls.
void CBaseBack::RemoveObjectEffect(int key) {
  for (SObjectEffect& effect : mObjectEffects) {
    if (effect.mKeyEntry != key) continue;
    if (effect.mState != -2) effect.mRequest = 1;
    return;
  }
}

// Requests the glow of every effect that is not ending, for this frame only.
void CBaseBack::EndAllObjectEffects() {
  for (SObjectEffect& effect : mObjectEffects)
    if (effect.mState != -2) effect.mRequest = 1;
}

// Like RemoveObjectEffect, but it also arms three red pulses. The count drops by one after each
// full pulse cycle, which takes one second, and only while the effect holds state 2.
void CBaseBack::EndObjectEffect(int key) {
  for (SObjectEffect& effect : mObjectEffects) {
    if (effect.mKeyEntry != key) continue;
    if (effect.mState != -2) {
      effect.mRequest = 1;
      effect.mPulseCount = 3;
    }
    return;
  }
}

// Ends the key's effect. An idle effect (state 0) is erased at once and its target's flags are
// cleared. A rising or falling effect is marked -2 and keeps its current phase, so it falls from
// where it is. A held effect falls from full. After the first match it returns, because
// AddObjectEffect keeps keys unique.
void CBaseBack::ResetObjectEffect(int key) {
  for (size_t i = 0; i < mObjectEffects.size(); ++i) {
    SObjectEffect& effect = mObjectEffects[i];
    if (effect.mKeyEntry != key) continue;
    switch (effect.mState) {
      case 0: {
        if (IsEntryIndex(effect.mTargetEntry)) {
          SObjectEntry& target = mEntries[static_cast<size_t>(effect.mTargetEntry)];
          target.mActive = 0;
          target.mFadeState = 0;
          target.mEffectFlag = 0;
        }
        mObjectEffects.erase(mObjectEffects.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
      case 1:
      case -1: effect.mState = -2; break;
      case 2:
        effect.mState = -2;
        effect.mPhase = 1.0f;
        break;
      default: break;
    }
    return;
  }
}

void CBaseBack::UpdateObjectEffects(float dt) {
  // i advances only when nothing was erased, so no effect is skipped after an erase shifts the
  // vector.
  for (size_t i = 0; i < mObjectEffects.size();) {
    SObjectEffect& effect = mObjectEffects[i];
    // An effect whose entries are gone is dropped without touching any entry flags.
    if (!IsEntryIndex(effect.mKeyEntry) || !IsEntryIndex(effect.mTargetEntry)) {
      mObjectEffects.erase(mObjectEffects.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const SObjectEntry& key = mEntries[static_cast<size_t>(effect.mKeyEntry)];
    SObjectEntry& target = mEntries[static_cast<size_t>(effect.mTargetEntry)];
    // The effect follows its key to the layer above the game panel.
    if (key.mFadeState == 0) target.mFadeState = 1;
    else if (key.mFadeState == 2) target.mFadeState = 3;

    // States: 0 idle, 1 rising, 2 held, -1 falling, -2 falling and then erased. The phase moves by
    // kEffectSpeed per second, so at dt 0.1 a rise takes 4 frames: 0.3, 0.6, 0.9, and then 1.2
    // ends it.
    switch (effect.mState) {
      case 0:
        target.mActive = 0;
        if (effect.mRequest) {
          effect.mState = 1;
          effect.mPhase = 0.0f;
          effect.mPulseTime = 0.0f;
          effect.mAlpha = 0.0f;
          effect.mPulse = 0.0f;
          effect.mPulseUp = 1.0f;
          effect.mPulseCount = 0;
          effect.mSpare = 0.0f;
        }
        break;
      case 1:
        target.mActive = 1;
        effect.mPhase += kEffectSpeed * dt;
        if (effect.mPhase >= 1.0f) {
          effect.mState = 2;
          effect.mPhase = 0.0f;
          effect.mAlpha = 1.0f;
        } else if (target.mObject) {
          effect.mAlpha = HalfSine(effect.mPhase);
        }
        break;
      case 2:
        target.mActive = 1;
        if (!effect.mRequest) {
          effect.mState = -1;
          effect.mPhase = 1.0f;
        }
        break;
      case -1:
      case -2:
        target.mActive = 1;
        // A request turns a fall back into a rise from the current phase, without resetting it. An
        // effect in -2 ignores requests.
        if (effect.mState == -1 && effect.mRequest) {
          effect.mState = 1;
          break;
        }
        effect.mPhase -= kEffectSpeed * dt;
        if (effect.mPhase <= 0.0f) {
          // At the bottom the glow is out, not below zero.
          effect.mPhase = 0.0f;
          if (effect.mState == -2) {
            target.mActive = 0;
            target.mFadeState = 0;
            target.mEffectFlag = 0;
            mObjectEffects.erase(mObjectEffects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
          }
          effect.mState = 0;
        }
        if (target.mObject) effect.mAlpha = HalfSine(effect.mPhase);
        break;
      default: break;
    }

    // The pulse swings between 0 and 1 only while the glow is held. mPulseTime wraps at 1, the
    // pulse snaps to the end of its half, and the direction flips. The count drops only when a
    // falling half completes.
    if (effect.mState == 2) {
      effect.mPulseTime += kPulseSpeed * dt;
      if (effect.mPulseTime >= 1.0f) {
        effect.mPulseTime -= 1.0f;
        effect.mPulse = effect.mPulseUp;
        if (effect.mPulseUp == 0.0f) {
          effect.mPulseUp = 1.0f;
          if (effect.mPulseCount > 0) --effect.mPulseCount;
        } else {
          effect.mPulseUp = 0.0f;
        }
      } else if (effect.mPulseUp == 1.0f) {
        effect.mPulse = HalfSine(effect.mPulseTime);
      } else {
        effect.mPulse = 1.0f - HalfSine(effect.mPulseTime);
      }
    }
    // Clearing the request here is what makes a request last a single frame.
    effect.mRequest = 0;
    ++i;
  }
}

// Draws the first effect that targets this object, using strength = scale × alpha × pulse; for
// example, 1 × 1 × 0.5 gives 0.5. While red pulses remain, a red pass at a fifth of that strength
// goes first. Nothing is drawn when no effect targets the object.
void CBaseBack::RenderObjectEffects(rovovoz::CBaseGeometryObject* object) {
  if (!object) return;
  for (const SObjectEffect& effect : mObjectEffects) {
    if (!IsEntryIndex(effect.mTargetEntry) || mEntries[static_cast<size_t>(effect.mTargetEntry)].mObject != object)
      continue;
    const float strength = effect.mAlphaScale * effect.mAlpha * effect.mPulse;
    auto* model = dynamic_cast<rovovoz::CStaticObject3D*>(object);
    if (!model) {
      // Only a model can glow; other objects are shown as they are.
      object->Render();
      return;
    }
    zuzorev::CRenderSystem* render = mCore ? mCore->GetRender() : nullptr;
    if (effect.mPulseCount > 0 && render) {
      zuzorev::SMaterial material;
      material.Diffuse = {1.0f, 0.0f, 0.0f, strength * 0.2f};
      material.Ambient = {1.0f, 0.0f, 0.0f, 0.0f};
      render->SetMaterial(material);
      model->RenderEx(1, 1, 0, 1);
    }
    model->RenderAsOverlay(strength);
    return;
  }
}

// A common factor for all effects that is read only at render time, so it does not change their
// phases.
void CBaseBack::SetEffectsAlpha(float alpha) {
  for (SObjectEffect& effect : mObjectEffects) effect.mAlphaScale = alpha;
}

// ---- alpha fades ------------------------------------------------------------------

void CBaseBack::ApplyAlphaCommand(int index, const std::wstring& command) {
  // Keeps at most one fade per entry: any old fade is removed before the command is parsed. An
  // unknown keyword therefore still cancels the running fade.
  if (!IsEntryIndex(index)) return;
  for (size_t i = 0; i < mAlphaFades.size(); ++i) {
    if (mAlphaFades[i].mEntry != index) continue;
    mAlphaFades.erase(mAlphaFades.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  // The command splits on "_": "alpha+_2.5" fades in over 2.5 s, and "alpha-" fades out over 1 s.
  std::vector<std::wstring> words;
  SplitString(command, L"_", words);
  if (words.empty()) return;
  const std::wstring& keyword = words.front();
  SObjectEntry& entry = mEntries[static_cast<size_t>(index)];
  SAlphaFade fade;
  fade.mEntry = index;
  if (keyword == L"alpha1+" || keyword == L"alpha2+" || keyword == L"alpha+") {
    fade.mAlpha = 0.0f;
    fade.mDirection = 0;
    if (entry.mObject) entry.mObject->SetAlpha(0.0f);
  } else if (keyword == L"alpha1-" || keyword == L"alpha2-" || keyword == L"alpha-") {
    fade.mAlpha = 1.0f;
    fade.mDirection = 1;
    if (entry.mObject) entry.mObject->SetAlpha(1.0f);
    // A fading-out entry is made active so it can be seen while it fades.
    entry.mActive = 1;
  } else {
    return;
  }
  // A non-numeric or non-positive time parses to 0 or below and becomes 1 s. With more than one
  // "_", the default time applies instead: 0.7 s for "alpha1-", 1 s otherwise.
  if (words.size() == 2) {
    const float seconds = std::wcstof(words[1].c_str(), nullptr);
    fade.mDuration = seconds > 0.0f ? seconds : 1.0f;
  } else {
    fade.mDuration = keyword == L"alpha1-" ? 0.7f : 1.0f;
  }
  fade.mElapsed = 0.0f;
  fade.mRunning = 1;
  mAlphaFades.push_back(fade);
}

// factor scales each alpha before it is set, and the fade's own value stays in 0..1. For example,
// with a 2 s duration, 0.5 s elapsed gives 0.25 for a fade-in and 0.75 for a fade-out.
void CBaseBack::UpdateAlphaFades(float dt, float factor) {
  for (size_t i = 0; i < mAlphaFades.size();) {
    SAlphaFade& fade = mAlphaFades[i];
    if (!IsEntryIndex(fade.mEntry)) {
      mAlphaFades.erase(mAlphaFades.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Time also runs for fades that are not running, so on resuming they jump ahead.
    if (fade.mDirection == 0 || fade.mDirection == 1) fade.mElapsed += dt;
    if (fade.mRunning != 1) {
      ++i;
      continue;
    }
    SObjectEntry& entry = mEntries[static_cast<size_t>(fade.mEntry)];
    bool done = false;
    if (fade.mDirection == 0) {
      if (fade.mElapsed >= fade.mDuration) {
        fade.mAlpha = 1.0f;
        done = true;
      } else {
        fade.mAlpha = fade.mElapsed / fade.mDuration;
      }
      if (entry.mObject) entry.mObject->SetAlpha(fade.mAlpha * factor);
    } else if (fade.mDirection == 1) {
      // At the end of a fade-out the entry is hidden, and its alpha is reset to 1, not to factor.
      if (fade.mElapsed >= fade.mDuration) {
        fade.mAlpha = 0.0f;
        entry.mActive = 0;
        // Ready for its next showing.
        if (entry.mObject) entry.mObject->SetAlpha(1.0f);
        done = true;
      } else {
        fade.mAlpha = 1.0f - fade.mElapsed / fade.mDuration;
        if (entry.mObject) entry.mObject->SetAlpha(fade.mAlpha * factor);
      }
    }
    if (done)
      mAlphaFades.erase(mAlphaFades.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
}

// Every faded entry snaps to full alpha, including ones that were halfway through fading out.
void CBaseBack::ResetAlphaFades() {
  for (const SAlphaFade& fade : mAlphaFades) SetEntryAlpha(fade.mEntry, 1.0f);
  mAlphaFades.clear();
}

// ---- shades ---------------------------------------------------------------------

void CBaseBack::FadeInShade(float alpha) {
  // A fade-in from idle starts at level 0, and one from a fade-out reverses from the current level
  // with the new target. A call while already rising or held is ignored, target included.
  if (mShade.mState == 0) {
    mShade.mState = 1;
    if (mShade.mObject) mShade.mObject->SetAlpha(0.0f);
    mShade.mLevel = 0.0f;
    mShade.mTargetAlpha = alpha;
  } else if (mShade.mState == -1) {
    mShade.mState = 1;
    mShade.mTargetAlpha = alpha;
  }
}

// From held, level = value × 4 + 1 makes UpdateShade keep the full alpha for value seconds: with
// value 0.5 the level is 3, takes 0.5 s to reach 1, and then 0.25 s to reach 0. A rising shade
// reverses at once with no hold.
void CBaseBack::FadeOutShade(float value) {
  if (mShade.mState == 2) {
    mShade.mState = -1;
    if (mShade.mObject) mShade.mObject->SetAlpha(mShade.mTargetAlpha);
    mShade.mLevel = value * kShadeSpeed + 1.0f;
  } else if (mShade.mState == 1) {
    mShade.mState = -1;
  }
}

// The shade's alpha is mTargetAlpha × mLevel, and mLevel moves by kShadeSpeed per second in either
// direction.
void CBaseBack::UpdateShade(float dt) {
  if (mShade.mState == 1) {
    mShade.mLevel += kShadeSpeed * dt;
    if (mShade.mLevel >= 1.0f) {
      mShade.mLevel = 1.0f;
      mShade.mState = 2;
    }
    if (mShade.mObject) mShade.mObject->SetAlpha(mShade.mTargetAlpha * mShade.mLevel);
  } else if (mShade.mState == -1) {
    mShade.mLevel -= kShadeSpeed * dt;
    if (mShade.mLevel <= 0.0f) {
      mShade.mLevel = 0.0f;
      mShade.mState = 0;
    }
    // A level above 1 holds the shade before it starts to fade.
    if (mShade.mObject)
      mShade.mObject->SetAlpha(mShade.mLevel > 1.0f ? mShade.mTargetAlpha : mShade.mTargetAlpha * mShade.mLevel);
  }
}

void CBaseBack::RenderShade() {
  if (mShade.mState != 0 && mShade.mObject) mShade.mObject->Render();
}

// Hides the shade at once, with no fade.
void CBaseBack::DropShade() {
  mShade.mState = 0;
  if (mShade.mObject) mShade.mObject->SetAlpha(0.0f);
}

// The panel's return value says whether the beam needs more frames.
void CBaseBack::RenderPendingHintBeam() {
  if (mHintBeamPending && gGamePanel) mHintBeamPending = gGamePanel->RenderHintBeam(GetViewMatrix());
}

void CBaseBack::RenderPendingMorph() {
  if (mMorphPending && gGamePanel) mMorphPending = gGamePanel->RenderMorphEffect();
}

// Like FadeInShade, but the second shade always fades to full alpha.
void CBaseBack::FadeInShade2() {
  if (mShade2.mState == 0) {
    mShade2.mState = 1;
    if (mShade2.mObject) mShade2.mObject->SetAlpha(0.0f);
    mShade2.mLevel = 0.0f;
  } else if (mShade2.mState == -1) {
    mShade2.mState = 1;
  }
}

// The fade-out starts from full at once, with no hold.
void CBaseBack::FadeOutShade2() {
  if (mShade2.mState == 2) {
    mShade2.mState = -1;
    if (mShade2.mObject) mShade2.mObject->SetAlpha(1.0f);
    mShade2.mLevel = 1.0f;
  } else if (mShade2.mState == 1) {
    mShade2.mState = -1;
  }
}

void CBaseBack::UpdateShade2(float dt) {
  // The fade is a mode of the queue: its end lets the next mode start.
  if (mShade2.mState == 1) {
    mShade2.mLevel += kShadeSpeed * dt;
    if (mShade2.mLevel >= 1.0f) {
      mShade2.mLevel = 1.0f;
      mShade2.mState = 2;
      // Only a fade that completes pops a mode; a fade reversed halfway pops nothing until it
      // ends.
      PopMode(0);
    }
  } else if (mShade2.mState == -1) {
    mShade2.mLevel -= kShadeSpeed * dt;
    if (mShade2.mLevel <= 0.0f) {
      mShade2.mLevel = 0.0f;
      mShade2.mState = 0;
      PopMode(0);
    }
  } else {
    return;
  }
  if (mShade2.mObject) mShade2.mObject->SetAlpha(mShade2.mLevel);
}

void CBaseBack::RenderShade2() {
  if (mShade2.mState != 0 && mShade2.mObject) mShade2.mObject->Render();
}

// ---- overlay particles ------------------------------------------------------------

void CBaseBack::CreateOverlayParticles(int index) {
  // Nothing is created without an overlay system or when the entry's object is not a static model.
  if (!IsEntryIndex(index) || !mOverlay) return;
  auto* model = dynamic_cast<rovovoz::CStaticObject3D*>(mEntries[static_cast<size_t>(index)].mObject);
  if (!model) return;
  rovovoz::CBaseParamInitEmiter block;
  block.mName = L"pm_fv_part1";
  block.mTextureFile = L"E_part_01.tga";
  block.mRenderSeting = L"MT_PARTICLE_OVERLAY";
  block.mAreaKind = rovovoz::kEmiterAreaRectangle;
  // Motes over three times the object's extent, in front of the scene.
  const zuzorev::SAABBox box = model->GetAABBox(1);
  const zormath::Vec3f position = model->GetPosition3D();
  constexpr float kSpread = 3.0f;
  // Offsets are taken from the model's position. A box from -2 to 2 around x 0 gives mX1 -6, mX2 6
  // and mWidth 12.
  block.mX1 = (box.Min.x - position.x) * kSpread;
  block.mZ1 = (box.Min.z - position.z) * kSpread;
  block.mX2 = (box.Max.x - position.x) * kSpread;
  block.mZ2 = (box.Max.z - position.z) * kSpread;
  block.mWidth = (box.Max.x - box.Min.x) * kSpread;
  block.mDepth = (box.Max.z - box.Min.z) * kSpread;
  block.mScaleX = 1.0f;
  block.mScaleZ = 1.0f;
  // The height is fixed at 100 whatever the object's own height.
  block.mPosition = zormath::Vec3f(position.x, 100.0f, position.z);
  mOverlay->AddEmiter(block, 1.0f);
}

void CBaseBack::UpdateOverlayObject(float dt) {
  // The count includes bursts of every kind, so any burst can lengthen the waits of the others.
  const float count = static_cast<float>(mOverlayBursts.size());
  for (SOverlayBurst& burst : mOverlayBursts) {
    if (burst.mKind != 0 && burst.mKind != 1) continue;
    // Cycle: 0 draws a wait, 1 waits and then sets the emitter to state 1, 2 runs and then sets it
    // to state 0 and starts over.
    switch (burst.mState) {
      case 0: {
        // Several sparkles spread their first bursts over a longer wait.
        const float r = Platform::RandomFloat();
        // One burst waits 2 to 5 s; n bursts wait 2 + r × 14 × min(n / 7, 1), for example 2 to 6 s
        // for two bursts and 2 to 16 s from seven on.
        burst.mTimer = count == 1.0f ? 2.0f + r * 3.0f : 2.0f + r * 14.0f * std::min(count / 7.0f, 1.0f);
        burst.mState = 1;
        break;
      }
      case 1:
        burst.mTimer -= dt;
        if (burst.mTimer <= 0.0f) {
          if (mOverlay && burst.mEmiter != -1) mOverlay->SetEmiterState(burst.mEmiter, 1, 0.0f);
          burst.mState = 2;
          burst.mTimer = burst.mKind == 0 ? 3.0f + Platform::RandomFloat() * 3.0f : 3.0f;
        }
        break;
      case 2:
        burst.mTimer -= dt;
        if (burst.mTimer <= 0.0f) {
          if (mOverlay && burst.mEmiter != -1) mOverlay->SetEmiterState(burst.mEmiter, 0, 0.0f);
          burst.mState = 0;
        }
        break;
      case 3:
        // Only kind 0 counts down here; at zero it moves to state 2 with no time left, so the next
        // update sets its emitter to state 0.
        if (burst.mKind != 0) break;
        burst.mTimer -= dt;
        if (burst.mTimer <= 0.0f) {
          burst.mState = 2;
          burst.mTimer = 0.0f;
        }
        break;
      default: break;
    }
  }
}

// Removes every burst with this key, not only the first, and passes value to its emitter with
// state 3.
void CBaseBack::StopObjectOverlay(int key, float value) {
  for (size_t i = 0; i < mOverlayBursts.size();) {
    const SOverlayBurst& burst = mOverlayBursts[i];
    if (burst.mKey != key) {
      ++i;
      continue;
    }
    if (burst.mEmiter != -1 && mOverlay) mOverlay->SetEmiterState(burst.mEmiter, 3, value);
    mOverlayBursts.erase(mOverlayBursts.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// ---- find items and the item window ---------------------------------------------

void CBaseBack::SetFindItemsAlpha(float alpha) {
  // A simple-zone item or a named object goes through SetEntryAlpha, which skips missing entries.
  // A complex item sets only pieces that are active and have a model. Other list kinds are
  // skipped.
  for (const SFindItem& item : mFindItems) {
    if (item.mListKind == L"simple") {
      std::vector<SZoneObject>* group = nullptr;
      SZoneObject* zoneItem = nullptr;
      if (FindZoneItem(item.mZoneKind, item.mName, group, zoneItem)) SetEntryAlpha(zoneItem->ind, alpha);
    } else if (item.mListKind == L"complex") {
      std::vector<SZoneComplex>* group = nullptr;
      SZoneComplex* complex = nullptr;
      if (!FindZone2Item(item.mZoneKind, item.mName, group, complex)) continue;
      for (const SZoneItem& piece : complex->mActivePieces) {
        if (!IsEntryIndex(piece.ind)) continue;
        SObjectEntry& entry = mEntries[static_cast<size_t>(piece.ind)];
        if (entry.mObject && entry.mActive) entry.mObject->SetAlpha(alpha);
      }
    } else if (item.mListKind == L"object") {
      SetEntryAlpha(GetObjectIndex(item.mName), alpha);
    }
  }
}

// Drawn only while mode 6 is at the front of the queue.
void CBaseBack::RenderModeOverlay() {
  if (!mModes.empty() && mModes.front() == 6 && gGamePanel) gGamePanel->RenderPredmetMenu();
}

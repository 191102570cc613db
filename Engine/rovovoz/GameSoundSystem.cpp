/*
 * Plays the named sounds of XML sound lists through SDL_mixer. LoadSoundList turns each <Sound>
 * into an SSound keyed by Name and decodes its file through the device. Plain PCM waves keep their
 * bytes until first played, other clips are decoded at once, and entries of one list that name the
 * same clip file share it. Play, Stop, Pause and Resume change a sound's own state, and Sync makes
 * the mixer match it. Update must run each frame to move fades on and to end sounds whose elapsed
 * time reaches their duration; only one music stream plays at a time, held by mMusicOwner.
 */
#include "Engine/rovovoz/GameSoundSystem.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/zorfile/FileSystem.h"
#include "Engine/zorsound/SoundSystem.h"
#include "Engine/zorlog/LogHere.h"
#include "Platform/Strings.h"

namespace rovovoz {
namespace {

void Log(zuzorev::ELogLevel level, zuzorev::SLogFormat format, const std::wstring& a,
         const std::wstring& b = std::wstring()) {
  zuzorev::Log(level, format, a.c_str(), b.c_str());
}

// For example, 1.5 gives 1 and -0.2 gives 0.
float Clamp01(float value) {
  if (!(value > 0.0f)) return 0.0f;  // also NaN
  return value < 1.0f ? value : 1.0f;
}

// Reads size bytes at `at` as a little-endian number; the bytes 44 AC 00 00 give 44100. The caller
// must keep at + size within the string.
uint32_t Le(const std::string& bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
  return value;
}

// The length in seconds of a plain PCM wave file (8 or 16 bits, mono or
// stereo), which the mixer decodes whatever its samples; 0 for any other
// file, which is decoded at once to know whether it plays.
double PlainWaveSeconds(const std::string& bytes) {
  // A wave needs at least the 12-byte RIFF header with the WAVE form type.
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return 0.0;
  uint32_t rate = 0, blockAlign = 0;
  // Chunks follow the header, each with a 4-byte id and a 4-byte size before its body.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const uint32_t size = Le(bytes, at + 4, 4);
    const size_t body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || body + 16 > bytes.size()) return 0.0;
      // In the fmt body, the format tag is at 0, channels at 2, rate at 4, block align at 12 and
      // bits per sample at 14.
      const uint32_t format = Le(bytes, body, 2), channels = Le(bytes, body + 2, 2), bits = Le(bytes, body + 14, 2);
      rate = Le(bytes, body + 4, 4);
      blockAlign = Le(bytes, body + 12, 2);
      // Only PCM (format 1) whose block align matches its channels and bits is measured; for
      // example, 16-bit stereo must have a block align of 4.
      if (format != 1 || (bits != 8 && bits != 16) || channels < 1 || channels > 2 || rate == 0 ||
          blockAlign != channels * bits / 8)
        return 0.0;
    } else if (id == "data") {
      if (blockAlign == 0) return 0.0;  // no format before the samples
      // The data size is clamped to the bytes actually present. For example, 176400 bytes of
      // 16-bit stereo at 44100 Hz make 44100 frames, which is 1.0 s.
      const size_t available = std::min<size_t>(size, bytes.size() - body);
      const size_t frames = available / blockAlign;
      return frames > 0 ? static_cast<double>(frames) / rate : 0.0;
    }
    // A chunk that claims more bytes than remain ends the scan with 0.
    if (size > bytes.size() - body) return 0.0;
    // Chunk bodies are padded to an even length, so a size of 7 puts the next chunk 8 bytes after
    // the body's start.
    at = body + size + (size & 1);
  }
  return 0.0;
}

}  // namespace

// A clip shared by sounds: its raw bytes wait until first decoded, and failed stops further decode
// attempts.
struct CGameSoundSystem::SClip {
  std::string bytes;  // the file, until it is decoded
  std::shared_ptr<Mix_Chunk> chunk;
  bool failed = false;
  std::string error;
};

struct CGameSoundSystem::SSound {
  // From the list.
  std::wstring name;
  std::wstring file;
  int32_t type = kSoundTypeSound;
  bool loop = false;
  float volume = 1.0f;

  // Decoded data (both null without a device or when the file is broken).
  std::shared_ptr<SClip> chunk;  // shared by the sounds of one list that name the same file
  Mix_Music* music = nullptr;
  std::string bytes;      // a streamed track reads from these
  int channel = -1;       // the mixer channel of a chunk
  double duration = 0.0;  // seconds; < 0 unknown (the mixer tells the end)

  // Play state.
  bool playing = false;
  int32_t starts = 0;  // how often it was started from its beginning
  bool paused = false;
  // Whether this start repeats; set by each Start, separately from the list's loop.
  bool looped = false;
  double elapsed = 0.0;
  // A multiplier from 0 to 1 in the heard volume, moved towards fadeTarget by Step.
  float fade = 1.0f;
  float fadeTarget = 1.0f;
  float fadeRate = 0.0f;  // per second; 0 = not fading
  EFadeEnd fadeEnd = EFadeEnd::None;
  // What was last sent to the mixer for this sound; Sync compares it with the wanted state.
  EDevice device = EDevice::Idle;
};

// Without a given device the system makes and owns one, so mDevice is never null afterwards.
CGameSoundSystem::CGameSoundSystem(zorsound::CSoundSystem* device) : mDevice(device) {
  if (!mDevice) {
    mOwnDevice = std::make_unique<zorsound::CSoundSystem>();
    mDevice = mOwnDevice.get();
  }
}

CGameSoundSystem::~CGameSoundSystem() { Release(); }

int32_t CGameSoundSystem::Init(int32_t /*flags*/) {
  // Returns 1 with a working device and 0 without one; lists still load without a device, but
  // nothing is decoded.
  if (mDevice->Init()) return 1;
  Log(zuzorev::ELogLevel::Warning, L"Sound system: no audio device, sounds are silent", L"");
  return 0;
}

void CGameSoundSystem::Release() {
  // Each sound is freed before the map is cleared, so its mixer playback stops and its channel is
  // returned. Only an owned device is released.
  for (auto& entry : mSounds) FreeSound(*entry.second);
  mSounds.clear();
  mMusicOwner = nullptr;
  mAllPaused = false;
  if (mOwnDevice) mOwnDevice->Release();
}

void CGameSoundSystem::FreeSound(SSound& sound) {
  // Halting first stops the mixer before the music it plays is freed.
  Halt(sound);
  if (sound.music) Mix_FreeMusic(sound.music);
  sound.chunk.reset();
  sound.music = nullptr;
  sound.bytes.clear();
  mDevice->ReleaseChannel(sound.channel);
  sound.channel = -1;
}

int32_t CGameSoundSystem::LoadSoundList(const std::wstring& file, ProgressCallback progress) {
  TiXmlDocument document;
  const TiXmlElement* root = nullptr;
  if (LoadXmlDocument(document, file)) root = document.RootElement();
  if (!root) {
    // A list that does not parse is already named as such, with the reason.
    if (!document.Error()) Log(zuzorev::ELogLevel::Error, L"Sound list %s cannot be read", file);
    return 0;
  }
  // Progress is called once after parsing, once per Sound element (skipped ones too) and once at
  // the end, so N elements give N + 2 calls.
  if (progress) progress();
  // The decode cache lives only for this call, so clip sharing happens only within one list.
  DecodedChunks decoded;
  for (const TiXmlElement* element = FirstChildElementUpper(root, "Sound"); element;
       element = IterateChildrenElementUpper(root, "Sound", element)) {
    auto sound = std::make_unique<SSound>();
    sound->name = ValueUtf8(FindUpper(element, "Name"));
    sound->file = ValueUtf8(FindUpper(element, "File"));
    if (sound->name.empty() || sound->file.empty()) {
      Log(zuzorev::ELogLevel::Warning, L"Sound list %s: a Sound without Name or File at line %s is skipped",
          file, std::to_wstring(element->Row()));
    } else {
      if (const TiXmlAttribute* type = FindUpper(element, "Type")) {
        sound->type = IntValue(type);
        // Only types from 0 to kSoundTypeCount - 1 are accepted; others become 0 with a warning.
        if (sound->type < 0 || sound->type >= kSoundTypeCount) {
          Log(zuzorev::ELogLevel::Warning, L"Sound %s: unknown Type %s, taken as 0", sound->name, ValueUtf8(type));
          sound->type = kSoundTypeSound;
        }
      }
      sound->loop = IntValue(FindUpper(element, "Loop")) != 0;
      if (const TiXmlAttribute* volume = FindUpper(element, "Volume")) sound->volume = Clamp01(FloatValue(volume));
      LoadEntry(*sound, decoded);
      // When a name is already known, the older entry is freed and replaced, so the later one
      // wins, even across lists.
      auto known = mSounds.find(sound->name);
      if (known != mSounds.end()) {
        FreeSound(*known->second);
        known->second = std::move(sound);
      } else {
        mSounds.emplace(sound->name, std::move(sound));
      }
    }
    if (progress) progress();
  }
  if (progress) progress();
  return 1;
}

void CGameSoundSystem::LoadEntry(SSound& sound, DecodedChunks& decoded) {
  zorfile::CFileSystem* fs = zorfile::GetFileSystem();
  // Without an open device, only the file's existence is checked and logged.
  if (!mDevice->IsOpen()) {
    // Nothing is decoded without a device; a missing file is still worth a line.
    if (!fs || !fs->FileExist(sound.file, nullptr, 1, zorfile::kKindSounds))
      Log(zuzorev::ELogLevel::Error, L"Sound %s: file %s not found", sound.name, sound.file);
    return;
  }
  const bool music = sound.type == kSoundTypeMusic;
  // Music never uses the cache; each music entry reads its own file.
  auto known = music ? decoded.end() : decoded.find(Platform::DataNameKey(sound.file));
  std::string bytes;
  // A cached clip file is not read again.
  if (known == decoded.end() && (!fs || !fs->ReadFile(sound.file, bytes, zorfile::kKindSounds))) {
    Log(zuzorev::ELogLevel::Error, L"Sound %s: file %s not found", sound.name, sound.file);
    return;
  }
  std::string error;
  if (music) {
    // The bytes move into the sound before LoadMusic, so the streamed track reads from storage
    // that lives as long as the sound.
    sound.bytes = std::move(bytes);
    sound.music = mDevice->LoadMusic(sound.bytes, error);
    if (sound.music) {
      sound.duration = Mix_MusicDuration(sound.music);
      // A duration that is not positive (or is NaN) becomes -1, so Step asks the mixer whether the
      // track has ended.
      if (!(sound.duration > 0.0)) sound.duration = -1.0;
    } else {
      sound.bytes.clear();
    }
  } else {
    if (known == decoded.end())
      known = decoded.emplace(Platform::DataNameKey(sound.file), ReadChunk(std::move(bytes))).first;
    sound.chunk = known->second.clip;
    error = known->second.error;
    if (sound.chunk) {
      sound.duration = known->second.duration;
      // Only a decodable clip gets a mixer channel.
      sound.channel = mDevice->AcquireChannel();
    }
  }
  if (!sound.chunk && !sound.music)
    Log(zuzorev::ELogLevel::Error, L"Sound %s cannot be decoded: %s", sound.name,
        sound.file + L" (" + Platform::Utf8ToWide(error) + L")");
}

CGameSoundSystem::SDecodedChunk CGameSoundSystem::ReadChunk(std::string bytes) {
  SDecodedChunk read;
  read.clip = std::make_shared<SClip>();
  // A measurable plain wave keeps its raw bytes and takes its duration from the header; Samples
  // decodes it on first play.
  read.duration = PlainWaveSeconds(bytes);
  if (read.duration > 0.0) {
    read.clip->bytes = std::move(bytes);  // decoded when first played
    return read;
  }
  // Other files are decoded now; on failure the clip is dropped and the device's error is
  // returned.
  Mix_Chunk* loaded = mDevice->LoadChunk(bytes, read.error);
  if (!loaded) {
    read.clip.reset();
    return read;
  }
  ++mDecodedClips;
  read.clip->chunk.reset(loaded, Mix_FreeChunk);
  // The duration comes from the decoded buffer: alen bytes divided by bytes per frame and by the
  // frequency. For example, 352800 bytes of 16-bit stereo at 44100 Hz give 2.0 s.
  const int frameBytes = (SDL_AUDIO_BITSIZE(mDevice->Format()) / 8) * mDevice->OutputChannels();
  read.duration = frameBytes > 0 && mDevice->Frequency() > 0
                      ? static_cast<double>(loaded->alen) / frameBytes / mDevice->Frequency()
                      : 0.0;
  return read;
}

// Decodes a deferred clip on its first play. Sounds that share the clip decode it once, and a
// failure is logged once and not retried.
Mix_Chunk* CGameSoundSystem::Samples(SSound& sound) {
  SClip& clip = *sound.chunk;
  if (!clip.chunk && !clip.failed) {
    if (Mix_Chunk* loaded = mDevice->LoadChunk(clip.bytes, clip.error)) {
      clip.chunk.reset(loaded, Mix_FreeChunk);
      ++mDecodedClips;
    } else {
      clip.failed = true;
      Log(zuzorev::ELogLevel::Error, L"Sound %s cannot be decoded: %s", sound.name,
          sound.file + L" (" + Platform::Utf8ToWide(clip.error) + L")");
    }
    // The raw bytes are dropped after the first attempt, whether or not it worked.
    clip.bytes = std::string();
  }
  return clip.chunk.get();
}

CGameSoundSystem::SSound* CGameSoundSystem::Find(const std::wstring& name) const {
  auto it = mSounds.find(name);
  return it == mSounds.end() ? nullptr : it->second.get();
}

bool CGameSoundSystem::IsInList(const std::wstring& name) const { return Find(name) != nullptr; }

bool CGameSoundSystem::IsLoop(const std::wstring& name) const {
  const SSound* sound = Find(name);
  return sound && sound->loop;
}

int32_t CGameSoundSystem::GetType(const std::wstring& name) const {
  const SSound* sound = Find(name);
  return sound ? sound->type : -1;
}

float CGameSoundSystem::GetVolume(const std::wstring& name) const {
  const SSound* sound = Find(name);
  return sound ? sound->volume : 0.0f;
}

bool CGameSoundSystem::IsAudible(const std::wstring& name) const {
  const SSound* sound = Find(name);
  // A deferred wave that has not been decoded yet counts as audible until its first play fails.
  return sound && ((sound->chunk && !sound->chunk->failed) || sound->music);
}

void CGameSoundSystem::SetTypeVolume(int32_t type, float volume) {
  // Only types below kSoundTypeOther can be set; sounds of that type already on the mixer get the
  // new level at once.
  if (type < 0 || type >= kSoundTypeOther) return;
  mTypeVolume[type] = Clamp01(volume);
  for (auto& entry : mSounds)
    if (entry.second->type == type) ApplyVolume(*entry.second);
}

float CGameSoundSystem::GetTypeVolume(int32_t type) const {
  return type >= 0 && type < kSoundTypeCount ? mTypeVolume[type] : 0.0f;
}

float CGameSoundSystem::Heard(const SSound& sound) const {
  // For example, volume 0.8, type volume 0.5 and fade 0.25 give 0.1, which is 13 of the mixer's
  // 128 steps after rounding.
  return sound.volume * mTypeVolume[sound.type] * sound.fade;
}

float CGameSoundSystem::GetHeardVolume(const std::wstring& name) const {
  const SSound* sound = Find(name);
  // Stopped, paused and globally paused sounds are heard at 0.
  if (!sound || !sound->playing || sound->paused || mAllPaused) return 0.0f;
  return Heard(*sound);
}

int32_t CGameSoundSystem::Play(const std::wstring& name, float fadeIn, int32_t once) {
  SSound* sound = Find(name);
  if (!sound) return 0;
  // A zero once means loop; Start halts any current play, so a repeated Play restarts the sound
  // from its beginning.
  Start(*sound, once == 0, fadeIn);
  ++sound->starts;
  return 1;
}

int32_t CGameSoundSystem::PlayLoop(const std::wstring& name, float fadeIn, int32_t /*unused*/) {
  SSound* sound = Find(name);
  if (!sound) return 0;
  // This always loops, whatever the list's Loop says.
  Start(*sound, true, fadeIn);
  ++sound->starts;
  return 1;
}

void CGameSoundSystem::Start(SSound& sound, bool looped, float fadeIn) {
  // Halting first makes a restart begin from the beginning.
  Halt(sound);
  sound.playing = true;
  sound.paused = false;
  sound.looped = looped;
  sound.elapsed = 0.0;
  sound.fade = 1.0f;
  sound.fadeTarget = 1.0f;
  sound.fadeRate = 0.0f;
  sound.fadeEnd = EFadeEnd::None;
  // A fade-in starts from silence; for example, 2 s gives a rate of 0.5 per second.
  if (fadeIn > 0.0f) {
    sound.fade = 0.0f;
    FadeTo(sound, 1.0f, fadeIn, EFadeEnd::None);
  }
  // Sync starts playback, or holds the sound while everything is paused.
  Sync(sound);
}

int32_t CGameSoundSystem::Stop(const std::wstring& name, float fade) {
  SSound* sound = Find(name);
  if (!sound) return 0;
  // Stopping a sound that is not playing still counts as success.
  if (!sound->playing) return 1;
  // The sound fades only while it can be heard; otherwise it stops at once. Step finishes a fading
  // stop.
  if (fade > 0.0f && !sound->paused && !mAllPaused && sound->fade > 0.0f) {
    FadeTo(*sound, 0.0f, fade, EFadeEnd::Stop);
  } else {
    sound->playing = false;
    Sync(*sound);
  }
  return 1;
}

int32_t CGameSoundSystem::Pause(const std::wstring& name, float fade) {
  SSound* sound = Find(name);
  if (!sound) return 0;
  if (!sound->playing || sound->paused) return 1;
  // As with Stop, the sound fades only while it can be heard; Step sets paused when the fade
  // reaches 0.
  if (fade > 0.0f && !mAllPaused && sound->fade > 0.0f) {
    FadeTo(*sound, 0.0f, fade, EFadeEnd::Pause);
  } else {
    sound->paused = true;
    sound->fadeRate = 0.0f;
    sound->fadeEnd = EFadeEnd::None;
    Sync(*sound);
  }
  return 1;
}

int32_t CGameSoundSystem::Resume(const std::wstring& name, float fadeIn) {
  SSound* sound = Find(name);
  if (!sound) return 0;
  if (!sound->playing) return 1;
  if (sound->paused) {
    sound->paused = false;
    // Resuming from a pause restarts any fade-in from silence.
    sound->fade = fadeIn > 0.0f ? 0.0f : 1.0f;
    sound->fadeRate = 0.0f;
    sound->fadeEnd = EFadeEnd::None;
    if (fadeIn > 0.0f) FadeTo(*sound, 1.0f, fadeIn, EFadeEnd::None);
    Sync(*sound);
  } else if (sound->fadeEnd == EFadeEnd::Pause) {
    FadeTo(*sound, 1.0f, fadeIn, EFadeEnd::None);
    if (fadeIn <= 0.0f) ApplyVolume(*sound);
  }
  return 1;
}

void CGameSoundSystem::SetVolume(const std::wstring& name, float volume) {
  SSound* sound = Find(name);
  if (!sound) return;
  sound->volume = Clamp01(volume);
  ApplyVolume(*sound);
}

int32_t CGameSoundSystem::GetStartCount(const std::wstring& name) const {
  const SSound* sound = Find(name);
  return sound ? sound->starts : 0;
}

int32_t CGameSoundSystem::GetState(const std::wstring& name) const {
  const SSound* sound = Find(name);
  if (!sound) return kSoundNotInList;
  if (!sound->playing) return kSoundStopped;
  // A global pause is reported as paused.
  if (sound->paused || mAllPaused) return kSoundPaused;
  return kSoundPlaying;
}

void CGameSoundSystem::PauseAll() {
  // Each sound keeps its own paused flag, so ResumeAll restarts on the mixer only the sounds that
  // were not paused one by one.
  mAllPaused = true;
  for (auto& entry : mSounds) Sync(*entry.second);
}

void CGameSoundSystem::ResumeAll() {
  mAllPaused = false;
  for (auto& entry : mSounds) Sync(*entry.second);
}

void CGameSoundSystem::Update(float dt) {
  // While everything is paused, elapsed times and fades do not move.
  if (mAllPaused) return;
  // A negative or NaN dt counts as 0.
  if (!(dt > 0.0f)) dt = 0.0f;
  for (auto& entry : mSounds) Step(*entry.second, dt);
}

// Moves one sound on by dt: its fade, then its natural end.
void CGameSoundSystem::Step(SSound& sound, float dt) {
  if (!sound.playing || sound.paused) return;
  // Only playing, unpaused time counts towards the duration.
  sound.elapsed += dt;
  if (sound.fadeRate > 0.0f) {
    const float step = sound.fadeRate * dt;
    // The last step lands exactly on the target. For example, fade 0.95 towards 1 at 0.5 per
    // second with dt 0.2 gives a step of 0.1, which covers the 0.05 left.
    if (std::fabs(sound.fadeTarget - sound.fade) <= step) {
      sound.fade = sound.fadeTarget;
      sound.fadeRate = 0.0f;
      // The fade's end action is cleared before it is carried out.
      const EFadeEnd end = sound.fadeEnd;
      sound.fadeEnd = EFadeEnd::None;
      if (end == EFadeEnd::Stop) {
        sound.playing = false;
        Sync(sound);
        return;
      }
      if (end == EFadeEnd::Pause) {
        sound.paused = true;
        Sync(sound);
        return;
      }
    } else {
      sound.fade += sound.fadeTarget > sound.fade ? step : -step;
    }
    ApplyVolume(sound);
  }
  // Looped sounds never end by themselves.
  if (sound.looped) return;
  bool ended;
  if (sound.duration >= 0.0)
    ended = sound.elapsed >= sound.duration;
  else  // a streamed track of unknown length: the mixer tells
    ended = mMusicOwner != &sound || !Mix_PlayingMusic();
  if (ended) {
    // Played out: the mixer has (or is about to have) finished it by itself.
    sound.playing = false;
    // The mixer is not halted here; only the recorded state is reset.
    sound.device = EDevice::Idle;
    if (mMusicOwner == &sound) mMusicOwner = nullptr;
  }
}

void CGameSoundSystem::FadeTo(SSound& sound, float target, float seconds, EFadeEnd end) {
  sound.fadeTarget = target;
  sound.fadeEnd = end;
  const float distance = std::fabs(target - sound.fade);
  if (seconds > 0.0f && distance > 0.0f) {
    // For example, fading from 0.6 to 0 over 2 s gives 0.3 per second. No time, or no distance,
    // sets the target at once.
    sound.fadeRate = distance / seconds;
  } else {
    sound.fade = target;
    sound.fadeRate = 0.0f;
  }
}

void CGameSoundSystem::Halt(SSound& sound) {
  // The mixer is touched only when something was sent to it, and music is halted only while this
  // sound owns the stream.
  if (sound.device != EDevice::Idle) {
    if (sound.chunk) Mix_HaltChannel(sound.channel);
    if (sound.music && mMusicOwner == &sound) Mix_HaltMusic();
  }
  if (mMusicOwner == &sound) mMusicOwner = nullptr;
  sound.device = EDevice::Idle;
}

// Brings the mixer in line with the sound's state.
void CGameSoundSystem::Sync(SSound& sound) {
  EDevice want = EDevice::Idle;
  // The wanted mixer state follows the sound's own flags and the global pause.
  if (sound.playing) want = sound.paused || mAllPaused ? EDevice::Paused : EDevice::Running;
  if (want == EDevice::Idle) {
    Halt(sound);
    return;
  }
  // When another sound has taken the music stream, this sound's state is out of date; resetting it
  // to Idle makes it start again.
  if (sound.music && sound.device != EDevice::Idle && mMusicOwner != &sound)
    sound.device = EDevice::Idle;  // the stream went to another track
  if (want == EDevice::Running) {
    if (sound.device == EDevice::Idle) {
      if (sound.chunk) {
        if (Mix_Chunk* samples = Samples(sound)) {
          // The volume is set before playing so the sound starts at its heard level.
          Mix_Volume(sound.channel, static_cast<int>(std::lround(Heard(sound) * MIX_MAX_VOLUME)));
          // A loop count of -1 repeats without end; 0 plays once.
          Mix_PlayChannel(sound.channel, samples, sound.looped ? -1 : 0);
        }
      } else if (sound.music) {
        // Only one music stream can play, so the current owner is stopped and marked as not
        // playing.
        if (mMusicOwner && mMusicOwner != &sound) {
          SSound* other = mMusicOwner;
          other->playing = false;
          Halt(*other);
        }
        mMusicOwner = &sound;
        Mix_VolumeMusic(static_cast<int>(std::lround(Heard(sound) * MIX_MAX_VOLUME)));
        Mix_PlayMusic(sound.music, sound.looped ? -1 : 1);
      }
    } else if (sound.device == EDevice::Paused) {
      // A sound paused on the mixer continues from where it stopped.
      if (sound.chunk) Mix_Resume(sound.channel);
      if (sound.music) Mix_ResumeMusic();
    }
  } else if (sound.device == EDevice::Running) {
    // A running sound that is now wanted held is paused on the mixer.
    if (sound.chunk) Mix_Pause(sound.channel);
    if (sound.music) Mix_PauseMusic();
  }
  // A held sound that never reached the mixer starts from its beginning later.
  if (!(want == EDevice::Paused && sound.device == EDevice::Idle)) sound.device = want;
  // The volume is reapplied after every change of state.
  ApplyVolume(sound);
}

void CGameSoundSystem::ApplyVolume(SSound& sound) {
  // With nothing on the mixer there is nothing to set; playback picks up the level when it starts.
  if (sound.device == EDevice::Idle) return;
  const int level = static_cast<int>(std::lround(Heard(sound) * MIX_MAX_VOLUME));
  if (sound.chunk) Mix_Volume(sound.channel, level);
  if (sound.music && mMusicOwner == &sound) Mix_VolumeMusic(level);
}

}  // namespace rovovoz

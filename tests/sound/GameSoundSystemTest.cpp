/*
 * Tests CGameSoundSystem on top of SDL_mixer. A sound list gives each sound its file, type, loop
 * flag and volume. Play, Pause, Resume and Stop change a sound's state, with optional fades, and
 * Update advances playing sounds and fades by the given time. The tests check states and heard
 * volume against driven time, and ask the mixer itself whether its channels and music stream
 * agree. They also cover broken lists and entries, files shared by several sounds, decoding a wave
 * file at first play, and running with no audio device, where lists still load and states still
 * change.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <SDL_mixer.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/rovovoz/GameSoundSystem.h"
#include "sound/SoundTestSupport.h"

namespace {

using rovovoz::CGameSoundSystem;
using zuzorev::ELogLevel;

// Counts progress callbacks. The counted test resets it first, because other tests also pass
// CountProgress.
int gProgressCalls = 0;
void CountProgress() { ++gProgressCalls; }

class SampleSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(mSound.Init(4), 1) << "the dummy audio driver opens";
    ASSERT_EQ(mSound.LoadSoundList(soundtest::kSampleList, nullptr), 1);
  }
  // Steps the sound system in frames of dt.
  void Run(float seconds, float dt = 0.05f) {
    // The small margin keeps float rounding from adding an extra frame: Run(0.30f) takes six steps
    // of 0.05 s, and Run(10.0f, 0.5f) takes twenty.
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt) mSound.Update(dt);
  }

  // Declared before mSound, so the data files are set up before the sound system is built and
  // outlive it.
  soundtest::DataFiles mFiles;
  CGameSoundSystem mSound;
};

TEST(GameSoundSystem, SampleListLoadsEverySoundWithItsTypeLoopAndVolume) {
  soundtest::DataFiles files;
  CGameSoundSystem sound;
  ASSERT_EQ(sound.Init(4), 1);
  gProgressCalls = 0;
  testsupport::LogCapture log;
  ASSERT_EQ(sound.LoadSoundList(soundtest::kSampleList, CountProgress), 1);
  // The sample list grows with the game: count its entries from the file.
  std::ifstream list(testsupport::GameDir() / "DataLoc" / "Sounds" / "Sounds.xml");
  std::stringstream text;
  text << list.rdbuf();
  int sounds = 0;
  // Counts "<Sound " openings, one per entry in the list.
  for (size_t at = text.str().find("<Sound "); at != std::string::npos; at = text.str().find("<Sound ", at + 1))
    ++sounds;
  ASSERT_GT(sounds, 0);
  EXPECT_EQ(gProgressCalls, sounds + 2) << "once read, once per sound, once at the end";
  EXPECT_TRUE(log.Texts(ELogLevel::Error).empty());

  struct Case {
    const wchar_t* name;
    int32_t type;
    bool loop;
    float volume;
  };
  // Only types 0, 1 and 2 are checked here. Type 1 entries use the mixer's music stream, as the
  // one-track test shows, and type 2 follows the effect type volume.
  const Case cases[] = {
      {L"I_Click", 0, false, 1.0f},
      {L"I_Info", 0, false, 0.8f},
      {L"AS_Dojd_s_grozoi", 2, true, 0.7f},
      {L"Music_Menu", 1, true, 0.8f},
      {L"Podskazka_gotova", 2, false, 0.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
    EXPECT_TRUE(sound.IsAudible(c.name));
    EXPECT_EQ(sound.GetType(c.name), c.type);
    EXPECT_EQ(sound.IsLoop(c.name), c.loop);
    EXPECT_FLOAT_EQ(sound.GetVolume(c.name), c.volume);
    EXPECT_EQ(sound.GetState(c.name), rovovoz::kSoundStopped) << "never started";
  }
  EXPECT_EQ(sound.GetState(L"i_click"), rovovoz::kSoundNotInList) << "names are matched exactly";
  // An unknown name plays nothing and makes Play return 0.
  EXPECT_EQ(sound.Play(L"Nothing", 0.0f, 1), 0);
}

TEST_F(SampleSounds, ASoundPlayedOnceEndsAfterItsLengthOfDrivenTime) {
  ASSERT_EQ(mSound.Play(L"I_Info", 0.0f, 1), 1);  // 0.35 s
  EXPECT_EQ(mSound.GetState(L"I_Info"), rovovoz::kSoundPlaying);
  EXPECT_EQ(Mix_Playing(-1), 1) << "the mixer plays it";
  // At 0.30 s into the 0.35 s sound it still plays; 0.10 s more passes its end, and Update stops
  // it.
  Run(0.30f);
  EXPECT_EQ(mSound.GetState(L"I_Info"), rovovoz::kSoundPlaying);
  Run(0.10f);
  EXPECT_EQ(mSound.GetState(L"I_Info"), rovovoz::kSoundStopped);

  // Looped sounds never end by themselves.
  mSound.Play(L"AS_Dojd_s_grozoi", 0.0f, 0);
  Run(10.0f, 0.5f);
  EXPECT_EQ(mSound.GetState(L"AS_Dojd_s_grozoi"), rovovoz::kSoundPlaying);
}

TEST_F(SampleSounds, HeardVolumeIsSoundVolumeTimesTypeVolumeAndFollowsFades) {
  mSound.SetTypeVolume(rovovoz::kSoundTypeEffect, 0.5f);
  mSound.Play(L"AS_Dojd_s_grozoi", 2.0f, 0);  // 2 s fade-in
  EXPECT_FLOAT_EQ(mSound.GetHeardVolume(L"AS_Dojd_s_grozoi"), 0.0f);
  Run(1.0f);
  // Halfway through the fade-in: 0.7 entry volume × 0.5 effect volume × 0.5 fade = 0.175.
  EXPECT_NEAR(mSound.GetHeardVolume(L"AS_Dojd_s_grozoi"), 0.7f * 0.5f * 0.5f, 1e-4f);
  Run(1.5f);
  // The fade has ended: 0.7 × 0.5 = 0.35.
  EXPECT_NEAR(mSound.GetHeardVolume(L"AS_Dojd_s_grozoi"), 0.35f, 1e-5f);

  // Heard volume follows volume changes at once, without an Update.
  mSound.SetVolume(L"AS_Dojd_s_grozoi", 0.4f);
  mSound.SetTypeVolume(rovovoz::kSoundTypeEffect, 1.0f);
  EXPECT_NEAR(mSound.GetHeardVolume(L"AS_Dojd_s_grozoi"), 0.4f, 1e-6f);

  ASSERT_EQ(mSound.Stop(L"AS_Dojd_s_grozoi", 1.0f), 1);
  Run(0.5f);
  // Halfway through the 1 s fade-out: 0.4 × 0.5.
  EXPECT_NEAR(mSound.GetHeardVolume(L"AS_Dojd_s_grozoi"), 0.2f, 1e-4f);
  EXPECT_EQ(mSound.GetState(L"AS_Dojd_s_grozoi"), rovovoz::kSoundPlaying) << "still fading out";
  // Another 0.55 s passes the end of the fade, so the sound stops and its channel is halted.
  Run(0.55f);
  EXPECT_EQ(mSound.GetState(L"AS_Dojd_s_grozoi"), rovovoz::kSoundStopped);
  EXPECT_FLOAT_EQ(mSound.GetHeardVolume(L"AS_Dojd_s_grozoi"), 0.0f);
  EXPECT_EQ(Mix_Playing(-1), 0) << "halted in the mixer";

  // The volume set by name is kept for the next play; type 3 stays at 1.0.
  mSound.Play(L"AS_Dojd_s_grozoi", 0.0f, 0);
  EXPECT_NEAR(mSound.GetHeardVolume(L"AS_Dojd_s_grozoi"), 0.4f, 1e-6f);
  // The type-3 volume ignores the change.
  mSound.SetTypeVolume(rovovoz::kSoundTypeOther, 0.2f);
  EXPECT_FLOAT_EQ(mSound.GetTypeVolume(rovovoz::kSoundTypeOther), 1.0f);
}

TEST_F(SampleSounds, PauseAllHoldsEverythingAndResumeAllKeepsWhatWasPausedByName) {
  mSound.Play(L"I_Info", 0.0f, 1);
  mSound.Play(L"AS_Dojd_s_grozoi", 0.0f, 0);
  // This sound is paused by name before PauseAll.
  mSound.Pause(L"AS_Dojd_s_grozoi", 0.0f);
  EXPECT_EQ(mSound.GetState(L"AS_Dojd_s_grozoi"), rovovoz::kSoundPaused);

  mSound.PauseAll();
  EXPECT_EQ(mSound.GetState(L"I_Info"), rovovoz::kSoundPaused);
  EXPECT_EQ(Mix_Playing(-1), Mix_Paused(-1)) << "every channel paused in the mixer";
  // Time driven while everything is held does not count toward I_Info's 0.35 s.
  Run(5.0f);
  EXPECT_EQ(mSound.GetState(L"I_Info"), rovovoz::kSoundPaused) << "held sounds do not run out";
  mSound.Play(L"I_Click", 0.0f, 1);
  EXPECT_EQ(mSound.GetState(L"I_Click"), rovovoz::kSoundPaused) << "started while held";

  mSound.ResumeAll();
  EXPECT_EQ(mSound.GetState(L"I_Info"), rovovoz::kSoundPlaying);
  EXPECT_EQ(mSound.GetState(L"I_Click"), rovovoz::kSoundPlaying);
  EXPECT_EQ(mSound.GetState(L"AS_Dojd_s_grozoi"), rovovoz::kSoundPaused) << "paused by name stays paused";
  // Only the name-paused sound's channel is still paused in the mixer.
  EXPECT_EQ(Mix_Paused(-1), 1);

  mSound.Resume(L"AS_Dojd_s_grozoi");
  EXPECT_EQ(mSound.GetState(L"AS_Dojd_s_grozoi"), rovovoz::kSoundPlaying);
  EXPECT_EQ(Mix_Paused(-1), 0);
  // I_Info kept its full length through the hold, so 0.4 s now ends it.
  Run(0.4f);
  EXPECT_EQ(mSound.GetState(L"I_Info"), rovovoz::kSoundStopped);
}

TEST_F(SampleSounds, APauseWithAFadeEndsPausedAndResumeTurnsItBackUp) {
  mSound.Play(L"AS_Dojd_s_grozoi", 0.0f, 0);
  mSound.Pause(L"AS_Dojd_s_grozoi", 1.0f);
  // Halfway through a 1 s pause fade, the sound still plays.
  Run(0.5f);
  EXPECT_EQ(mSound.GetState(L"AS_Dojd_s_grozoi"), rovovoz::kSoundPlaying);
  mSound.Resume(L"AS_Dojd_s_grozoi", 0.5f);  // turns back before the pause
  Run(0.5f);
  // After 0.5 s the resume fade has brought back the full 0.7 entry volume.
  EXPECT_NEAR(mSound.GetHeardVolume(L"AS_Dojd_s_grozoi"), 0.7f, 1e-5f);
  mSound.Pause(L"AS_Dojd_s_grozoi", 1.0f);
  Run(1.05f);
  EXPECT_EQ(mSound.GetState(L"AS_Dojd_s_grozoi"), rovovoz::kSoundPaused);
  // A stop with a fade on a paused sound stops it at once.
  mSound.Stop(L"AS_Dojd_s_grozoi", 3.0f);
  EXPECT_EQ(mSound.GetState(L"AS_Dojd_s_grozoi"), rovovoz::kSoundStopped);
}

TEST(GameSoundSystem, OneMusicTrackSoundsAtATime) {
  testsupport::TempDir dir;
  dir.Write("Two.xml",
            "<Sounds><Sound Name='A' File='Music_Menu.ogg' Type='1'/>"
            "<Sound Name='B' File='Music_Menu.ogg' Type='1' Volume='0.5'/></Sounds>");
  soundtest::DataFiles files(dir.Path());
  CGameSoundSystem sound;
  ASSERT_EQ(sound.Init(4), 1);
  // The file on disk is Two.xml, so list names are found in any case, unlike sound names.
  ASSERT_EQ(sound.LoadSoundList(L"two.XML", nullptr), 1);

  sound.Play(L"A", 0.0f, 0);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
  sound.Pause(L"A", 0.0f);
  EXPECT_EQ(Mix_PausedMusic(), 1);
  sound.Play(L"B", 0.0f, 1);
  // Playing B takes the stream from the paused A, which ends up stopped, and the stream is
  // unpaused.
  EXPECT_EQ(sound.GetState(L"A"), rovovoz::kSoundStopped) << "the stream went to B";
  EXPECT_EQ(sound.GetState(L"B"), rovovoz::kSoundPlaying);
  EXPECT_EQ(Mix_PausedMusic(), 0);
  // B's volume of 0.5 gives half of MIX_MAX_VOLUME on the music stream.
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  sound.Resume(L"A");
  EXPECT_EQ(sound.GetState(L"A"), rovovoz::kSoundStopped) << "a stopped track is not resumed";

  // The 4 s track still plays at 3.9 s and stops once 4.1 s have passed.
  sound.Update(3.9f);
  EXPECT_EQ(sound.GetState(L"B"), rovovoz::kSoundPlaying);
  sound.Update(0.2f);  // the track is 4 s long
  EXPECT_EQ(sound.GetState(L"B"), rovovoz::kSoundStopped);
}

TEST(GameSoundSystem, BrokenListsAndEntriesAreReportedAndTheRestLoads) {
  testsupport::TempDir dir;
  dir.Write("Empty.xml", "");
  dir.Write("NotXml.xml", "<Sounds><Sound Name='A'");
  dir.Write("Noise.wav", std::string(300, '\x7f'));
  // The lower- and upper-case tags are still read as entries: the entry without a file and the one
  // without a name are the two skipped with warnings. Missing and Garbage stay in the list with
  // errors. Odd's type 9 warns and falls back to 0. Volumes are held within 0 to 1, so 7 gives 1.0
  // and -1 gives 0.0.
  dir.Write("Mixed.xml",
            "<sounds>"
            "<sound name='NoFile'/>"
            "<SOUND FILE='I_Click.wav'/>"
            "<Sound Name='Missing' File='Nowhere.wav'/>"
            "<Sound Name='Garbage' File='Noise.wav' Loop='1'/>"
            "<Sound Name='Odd' File='I_Click.wav' Type='9' Volume='7'/>"
            "<Sound Name='Quiet' File='I_Click.wav' Type='3' Volume='-1'/>"
            "</sounds>");
  soundtest::DataFiles files(dir.Path());
  CGameSoundSystem sound;
  ASSERT_EQ(sound.Init(4), 1);

  // An absent, an empty and a malformed list each fail the load with exactly one error.
  for (const wchar_t* list : {L"Absent.xml", L"Empty.xml", L"NotXml.xml"}) {
    testsupport::LogCapture log;
    EXPECT_EQ(sound.LoadSoundList(list, CountProgress), 0);
    EXPECT_EQ(log.Texts(ELogLevel::Error).size(), 1u);
  }

  testsupport::LogCapture log;
  ASSERT_EQ(sound.LoadSoundList(L"Mixed.xml", nullptr), 1);
  EXPECT_EQ(log.Texts(ELogLevel::Warning).size(), 3u) << "two entries skipped, one unknown type";
  EXPECT_EQ(log.Texts(ELogLevel::Error).size(), 2u) << "one missing file, one undecodable";
  EXPECT_FALSE(sound.IsInList(L"NoFile"));
  // An entry whose file is missing stays in the list but is silent.
  EXPECT_TRUE(sound.IsInList(L"Missing"));
  EXPECT_FALSE(sound.IsAudible(L"Garbage"));
  EXPECT_EQ(sound.GetType(L"Odd"), 0);
  EXPECT_FLOAT_EQ(sound.GetVolume(L"Odd"), 1.0f);
  EXPECT_FLOAT_EQ(sound.GetVolume(L"Quiet"), 0.0f);
  EXPECT_TRUE(sound.IsAudible(L"Odd"));

  // Silent entries keep their states and a sound played once ends at the next update.
  sound.Play(L"Missing", 0.0f, 1);
  sound.Play(L"Garbage", 0.0f, 0);
  EXPECT_EQ(sound.GetState(L"Missing"), rovovoz::kSoundPlaying);
  sound.Update(0.0f);
  EXPECT_EQ(sound.GetState(L"Missing"), rovovoz::kSoundStopped);
  EXPECT_EQ(sound.GetState(L"Garbage"), rovovoz::kSoundPlaying);
}

// A list decodes a file once however many sounds name it; each sound still
// plays on its own voice, and one freed leaves the others playing.
TEST(GameSoundSystem, SoundsNamingOneFileShareItsClipAndPlayApart) {
  testsupport::TempDir dir;
  dir.Write("Noise.wav", std::string(300, '\x7f'));
  // A and B name one file in different case and share its clip. C and D both name the file that
  // cannot be decoded.
  dir.Write("Twice.xml",
            "<Sounds><Sound Name='A' File='I_Click.wav'/><Sound Name='B' File='i_click.WAV' Loop='1'/>"
            "<Sound Name='C' File='Noise.wav'/><Sound Name='D' File='Noise.wav'/></Sounds>");
  dir.Write("Again.xml", "<Sounds><Sound Name='A' File='I_Info.wav'/></Sounds>");
  soundtest::DataFiles files(dir.Path());
  CGameSoundSystem sound;
  ASSERT_EQ(sound.Init(4), 1);
  testsupport::LogCapture log;
  ASSERT_EQ(sound.LoadSoundList(L"Twice.xml", nullptr), 1);
  const std::vector<std::wstring> errors = log.Texts(ELogLevel::Error);
  ASSERT_EQ(errors.size(), 2u) << "each sound of the broken file is named";
  // Each error is compared from the file name onward, so only the sound name may differ.
  EXPECT_EQ(errors[0].substr(errors[0].find(L"Noise.wav")), errors[1].substr(errors[1].find(L"Noise.wav")))
      << "with the same reason";
  EXPECT_TRUE(sound.IsAudible(L"A"));
  EXPECT_TRUE(sound.IsAudible(L"B"));

  sound.Play(L"A", 0.0f, 1);
  sound.Play(L"B", 0.0f, 1);
  // Two mixer channels play at once, even though the clip is shared.
  EXPECT_EQ(Mix_Playing(-1), 2) << "two voices";
  sound.Stop(L"A", 0.0f);
  EXPECT_EQ(sound.GetState(L"B"), rovovoz::kSoundPlaying);
  EXPECT_EQ(Mix_Playing(-1), 1);
  // A named again by another list: its old entry is freed, B plays on.
  ASSERT_EQ(sound.LoadSoundList(L"Again.xml", nullptr), 1);
  EXPECT_TRUE(sound.IsAudible(L"A"));
  sound.Update(0.05f);
  EXPECT_EQ(sound.GetState(L"B"), rovovoz::kSoundPlaying);
  EXPECT_EQ(Mix_Playing(-1), 1);
}

// A wave file is read at load only as far as its header; its samples are
// decoded when a sound first plays it, and once.
TEST(GameSoundSystem, AWaveFileIsDecodedWhenFirstPlayedAndOnce) {
  soundtest::DataFiles files;
  CGameSoundSystem sound;
  ASSERT_EQ(sound.Init(4), 1);
  ASSERT_EQ(sound.LoadSoundList(soundtest::kSampleList, nullptr), 1);
  // The number of wave clips decoded by the load itself, before any play.
  const int32_t atLoad = sound.GetDecodedClipCount();
  EXPECT_TRUE(sound.IsAudible(L"I_Click"));
  ASSERT_EQ(sound.Play(L"I_Click", 0.0f, 1), 1);
  // The first play decodes the clip. The second play after a stop reuses it, so the count stays at
  // one more.
  EXPECT_EQ(sound.GetDecodedClipCount(), atLoad + 1);
  EXPECT_EQ(Mix_Playing(-1), 1);
  sound.Stop(L"I_Click", 0.0f);
  ASSERT_EQ(sound.Play(L"I_Click", 0.0f, 1), 1);
  EXPECT_EQ(sound.GetDecodedClipCount(), atLoad + 1);
  EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST(GameSoundSystem, WithoutAnAudioDeviceNamesLoadStatesAreKeptAndNothingPlays) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // The value is copied because setenv may invalidate the pointer that getenv returned. After the
  // test it is restored, or the variable is removed.
  const std::string saved = before ? before : "";
  // SDL cannot open a driver by this name, so Init fails and logs a warning.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    soundtest::DataFiles files;
    CGameSoundSystem sound;
    testsupport::LogCapture log;
    EXPECT_EQ(sound.Init(4), 0);
    EXPECT_FALSE(log.Texts(ELogLevel::Warning).empty());
    ASSERT_EQ(sound.LoadSoundList(soundtest::kSampleList, nullptr), 1);
    EXPECT_TRUE(log.Texts(ELogLevel::Error).empty());
    EXPECT_TRUE(sound.IsInList(L"I_Click"));
    // The sound is listed but not audible, since there is no device to play it.
    EXPECT_FALSE(sound.IsAudible(L"I_Click"));

    sound.Play(L"I_Click", 0.0f, 1);
    sound.Play(L"Music_Menu", 1.0f, 0);
    sound.PauseAll();
    EXPECT_EQ(sound.GetState(L"Music_Menu"), rovovoz::kSoundPaused);
    sound.ResumeAll();
    sound.Update(0.5f);
    EXPECT_EQ(sound.GetState(L"I_Click"), rovovoz::kSoundStopped);
    EXPECT_EQ(sound.GetState(L"Music_Menu"), rovovoz::kSoundPlaying);
    // Half of the 1 s fade-in on a 0.8 volume; the fade still advances with no device.
    EXPECT_NEAR(sound.GetHeardVolume(L"Music_Menu"), 0.4f, 1e-5f);
    sound.Stop(L"Music_Menu", 0.0f);
    EXPECT_EQ(sound.GetState(L"Music_Menu"), rovovoz::kSoundStopped);
  }
  if (before)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace

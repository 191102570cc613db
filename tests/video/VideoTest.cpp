/*
 * Tests of the video stack without a screen: the decoder reading the sample clip (size, rate, each
 * picture's colours, rewind, audio), the late loading of FFmpeg's decoding library, and the video
 * object driven by a player and a sound system. The VideoObject fixture installs its file system
 * as the global one and ties a player to a real sound system. Tests then drive time through
 * Frames, which updates the player before the object at a fixed step. Broken files fail with one
 * error log line, and without a sound system clips play silently.
 */
#include <gtest/gtest.h>
#include <link.h>

#include <tinyxml.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Engine/rovovoz/VideoObject3D.h"
#include "Engine/zorfile/FileSystem.h"
#include "Engine/zorsound/SoundSystem.h"
#include "Engine/zorvideo/VideoClip.h"
#include "Engine/zorvideo/VideoDecoder.h"
#include "Engine/zorvideo/VideoPlayer.h"
#include "support/TestSupport.h"
#include "video/TestClip.h"

namespace {

using zuzorev::ELogLevel;

using namespace videotest;

std::string SampleVideoBytes() {
  return testsupport::ReadFile(testsupport::GameDir() / "Data" / "Roliki" / "Intro.ogv");
}

// The colour at (x, y) is rgb within a lossy codec's tolerance, and opaque.
::testing::AssertionResult ColourNear(const uint32_t* texels, int x, int y, uint32_t rgb) {
  // Texels are row after row, kWidth to a row, so (20, 60) is texel 60 * 160 + 20 = 9620; x and y
  // must lie inside the picture.
  const uint32_t t = texels[y * kWidth + x];
  // The decoder's texels must be opaque: alpha 0xFF in the top byte.
  if ((t >> 24) != 0xFF) return ::testing::AssertionFailure() << "alpha " << (t >> 24);
  for (int shift : {16, 8, 0}) {
    const int got = static_cast<int>((t >> shift) & 0xFF);
    const int want = static_cast<int>((rgb >> shift) & 0xFF);
    // Each channel may be off by 8: kYellow's red 0xF0 (240) passes from 232 to 248.
    if (std::abs(got - want) > 8)
      return ::testing::AssertionFailure() << "at (" << x << "," << y << ") got " << std::hex << (t & 0xFFFFFF)
                                           << " want " << rgb;
  }
  return ::testing::AssertionSuccess();
}

// Whether FFmpeg's decoding library is mapped into the process.
bool CodecLibraryMapped() {
  // dl_iterate_phdr stops at the first loaded object whose name holds "libavcodec" and returns the
  // callback's 1; with none it returns 0.
  return dl_iterate_phdr([](dl_phdr_info* info, size_t, void*) {
           return info->dlpi_name && std::strstr(info->dlpi_name, "libavcodec") ? 1 : 0;
         }, nullptr) != 0;
}

// Before main, so before any test opened a video.
const bool gCodecMappedAtStart = CodecLibraryMapped();

// A process that opens no video never maps FFmpeg's libraries (half the
// libraries the game would map at exec); the first video opened does.
TEST(VideoDecoder, FFmpegIsLoadedWithTheFirstVideoNotAtStart) {
  // The global was set during static initialisation, before any test could open a video in this
  // process.
  EXPECT_FALSE(gCodecMappedAtStart);
  zorvideo::CVideoDecoder decoder;
  std::string error;
  // Open takes the whole file's bytes and fills error when it fails.
  ASSERT_TRUE(decoder.Open(SampleVideoBytes(), error)) << error;
  EXPECT_TRUE(CodecLibraryMapped());
}

TEST(VideoDecoder, TheSampleVideoDecodesAsMade) {
  zorvideo::CVideoDecoder decoder;
  std::string error;
  ASSERT_TRUE(decoder.Open(SampleVideoBytes(), error)) << error;
  EXPECT_EQ(decoder.Width(), kWidth);
  EXPECT_EQ(decoder.Height(), kHeight);
  // 24 pictures at 12 a second last 2 s.
  EXPECT_NEAR(decoder.Duration(), 2.0, 1e-3);
  EXPECT_NEAR(decoder.FrameRate(), kFps, 1e-6);
  EXPECT_TRUE(decoder.HasAudio());

  std::vector<std::vector<uint32_t>> frames;
  std::vector<uint32_t> texels;
  double seconds = -1.0;
  // NextFrame fills the texels and the picture's time in seconds, and returns false after the last
  // picture.
  while (decoder.NextFrame(texels, seconds)) {
    // Picture n is due at n / 12 s, e.g. picture 12 at 1.0 s.
    EXPECT_NEAR(seconds, frames.size() / kFps, 1e-3);
    frames.push_back(texels);
  }
  ASSERT_EQ(frames.size(), static_cast<size_t>(kFrames));

  struct Case {
    int frame;
    uint32_t background;
  };
  // Pictures 11 and 12 straddle the change of colour: 11 / 12 s is still blue, 12 / 12 = 1 s is
  // red.
  for (const Case& c : {Case{0, kBlue}, Case{11, kBlue}, Case{12, kRed}, Case{23, kRed}}) {
    SCOPED_TRACE("frame " + std::to_string(c.frame));
    const uint32_t* f = frames[c.frame].data();
    // For picture 23: 23 / 12 * 60 = 115, so the square starts at x 123 and its middle is probed
    // at (135, 60).
    const int x = SquareX(c.frame / kFps);
    EXPECT_TRUE(ColourNear(f, x + 12, kSquareY + 12, kYellow));
    // Row 10 lies above the square (rows 48 .. 71); for picture 23, (123 + 80) % 160 = 43.
    EXPECT_TRUE(ColourNear(f, (x + 80) % kWidth, 10, c.background));
    // Row 88 lies below the square, so it shows the background.
    EXPECT_TRUE(ColourNear(f, x + 12, kSquareY + 40, c.background));
  }

  // Rewinding starts again at the first picture.
  ASSERT_TRUE(decoder.Rewind());
  ASSERT_TRUE(decoder.NextFrame(texels, seconds));
  EXPECT_NEAR(seconds, 0.0, 1e-6);
  // The first picture after Rewind equals the first one decoded, texel for texel.
  EXPECT_EQ(texels, frames[0]);

  std::vector<int16_t> samples;
  // The sound comes back at 44100 Hz in two interleaved channels, so size / 2 / 44100 gives
  // seconds.
  ASSERT_TRUE(decoder.DecodeAudio(44100, 2, samples, error)) << error;
  EXPECT_NEAR(samples.size() / 2.0 / 44100.0, 2.0, 0.05);
  int16_t peak = 0;
  for (int16_t s : samples) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
  EXPECT_GT(peak, 1000) << "a tone, not silence";
}

class VideoObject : public ::testing::Test {
 protected:
  // The file system is made global before the player is initialised with the sound system.
  void SetUp() override {
    mFs.SetInstallFolder(testsupport::GameDir());
    mFs.InsertPath(L"Data\\Roliki", zorfile::kKindVideos);
    zorfile::SetFileSystem(&mFs);
    ASSERT_TRUE(mSound.Init());
    mPlayer.Init(&mSound);
  }
  // The global pointer is cleared so that no later test reaches this fixture's file system after
  // it is destroyed.
  void TearDown() override { zorfile::SetFileSystem(nullptr); }
  // One frame of the game: the player first, then the object.
  void Frames(rovovoz::CVideoObject3D& video, float seconds, float dt = 0.05f) {
    // The 1e-4 margin absorbs float sums: 1.0 s at 0.05 gives 20 steps, not a 21st when the
    // running sum lands just under 1.0.
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt) {
      mPlayer.Update(dt);
      video.Update(dt, nullptr);
    }
  }

  zorfile::CFileSystem mFs;
  zorsound::CSoundSystem mSound;
  zorvideo::CVideoPlayer mPlayer;
};

TEST_F(VideoObject, PlaysOnceOrLoopedByDrivenTime) {
  rovovoz::CVideoObject3D video;
  // A folder prefix in other letter case with backslashes still finds the file.
  ASSERT_EQ(video.CreateClip(1024, 512, L"Intro", L"data\\ROLIKI\\Intro.ogv", 0), 1);
  EXPECT_EQ(video.GetClipWidth(), 1024);
  EXPECT_EQ(video.GetClipHeight(), 512);
  ASSERT_NE(video.GetFrame(), nullptr);
  // The clip's size is the 1024 x 512 rectangle; the frame keeps the picture's 160 texels.
  EXPECT_EQ(video.GetFrameWidth(), kWidth);
  EXPECT_TRUE(ColourNear(video.GetFrame(), SquareX(0) + 12, kSquareY + 12, kYellow));
  zorvideo::CVideoClip* clip = video.GetClip();
  EXPECT_TRUE(clip->HasSound());

  video.Play(0.0f);
  Frames(video, 1.0f);
  // 20 steps of 0.05 s reach 1.0 s, which is picture 12.
  EXPECT_EQ(clip->GetFrameIndex(), 12);
  EXPECT_TRUE(ColourNear(video.GetFrame(), 150, 10, kRed));
  Frames(video, 1.0f);
  EXPECT_FALSE(video.IsPlaying());
  EXPECT_TRUE(video.IsFinished());
  // Played once, after 2 s the clip stops and holds picture 23.
  EXPECT_EQ(clip->GetFrameIndex(), kFrames - 1) << "stays on the last picture";

  video.PlayLoop(0.0f);
  EXPECT_EQ(clip->GetFrameIndex(), 0);
  Frames(video, 2.5f);
  EXPECT_TRUE(video.IsPlaying());
  // Looped, 2.5 s wraps to 0.5 s, which is picture 0.5 * 12 = 6.
  EXPECT_EQ(clip->GetFrameIndex(), 6);
  EXPECT_TRUE(ColourNear(video.GetFrame(), 150, 10, kBlue));
}

TEST_F(VideoObject, StopFadesTheSoundAndFreezingHoldsTime) {
  rovovoz::CVideoObject3D video;
  ASSERT_EQ(video.CreateClip(1024, 512, L"Intro", L"Intro.ogv", 0), 1);
  zorvideo::CVideoClip* clip = video.GetClip();
  video.SetVolume(0.8f);
  video.PlayLoop(0.0f);
  // The set volume is heard at once, with no fade in.
  EXPECT_FLOAT_EQ(clip->GetHeardVolume(), 0.8f);

  mPlayer.Frozen();
  Frames(video, 1.0f);
  EXPECT_DOUBLE_EQ(clip->GetTime(), 0.0);
  // Freezing the player pauses the mixer's channel as well as the clip's time.
  EXPECT_EQ(Mix_Paused(-1), 1);
  mPlayer.UnFrozen();
  Frames(video, 0.5f);
  EXPECT_NEAR(clip->GetTime(), 0.5, 1e-4);

  // The game stops updating the clip (a pause menu): its sound is held.
  mPlayer.Update(0.05f);
  // Two player updates with no object update between them leave the clip's sound held.
  mPlayer.Update(0.05f);
  EXPECT_TRUE(clip->IsSoundHeld());
  video.UnPause();
  EXPECT_FALSE(clip->IsSoundHeld());
  EXPECT_EQ(Mix_Paused(-1), 0);

  // A one-second fade: after 0.5 s the volume is 0.8 * 0.5 = 0.4; after 1.05 s the clip has
  // stopped, is not counted as finished, and no channel plays.
  video.Stop(1.0f);
  Frames(video, 0.5f);
  EXPECT_TRUE(video.IsPlaying());
  EXPECT_NEAR(clip->GetHeardVolume(), 0.4f, 1e-3f);
  Frames(video, 0.55f);
  EXPECT_FALSE(video.IsPlaying());
  EXPECT_FALSE(video.IsFinished());
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(VideoObject, ASceneObjectLoadsFromItsProperties) {
  TiXmlDocument doc;
  doc.Parse("<Properties File='Intro.ogv' Name='Lantern'/>");
  rovovoz::CVideoObject3D video;
  // Load returns 0 on success; with no size given, the clip takes the picture's width.
  ASSERT_EQ(video.Load(doc.RootElement(), L"", 0), 0);
  EXPECT_EQ(video.GetClipName(), L"Lantern");
  EXPECT_EQ(video.GetClipWidth(), kWidth);
  video.SetRender2D(1);
  video.SetAlpha(0.5f);
  EXPECT_TRUE(video.GetRender2D());
  EXPECT_FLOAT_EQ(video.GetAlpha(), 0.5f);

  TiXmlDocument noFile;
  noFile.Parse("<Properties Name='Lantern'/>");
  testsupport::LogCapture log;
  // A missing File attribute and a null element fail alike, and the two calls together leave one
  // error line.
  EXPECT_EQ(video.Load(noFile.RootElement(), L"", 0), static_cast<int32_t>(0x80004005u));
  EXPECT_EQ(video.Load(nullptr, L"", 0), static_cast<int32_t>(0x80004005u));
  EXPECT_EQ(log.Texts(ELogLevel::Error).size(), 1u);
}

TEST_F(VideoObject, AMissingOrBrokenFileFailsCreateClipWithALogLine) {
  testsupport::TempDir dir;
  const std::string sample = SampleVideoBytes();
  // Three broken videos and a sound file with no picture in it.
  dir.Write("Garbage.ogv", std::string(4096, 'x'));
  dir.Write("Truncated.ogv", sample.substr(0, 300));
  dir.Write("Empty.ogv", "");
  dir.Write("SoundOnly.wav", testsupport::ReadFile(testsupport::GameDir() / "DataLoc" / "Sounds" / "I_Click.wav"));
  // The temporary folder joins the places where videos are looked up.
  mFs.InsertPath(dir.Path().wstring(), zorfile::kKindVideos);

  for (const wchar_t* file : {L"Nowhere.ogv", L"Garbage.ogv", L"Truncated.ogv", L"Empty.ogv", L"SoundOnly.wav"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(file)));
    testsupport::LogCapture log;
    rovovoz::CVideoObject3D video;
    EXPECT_EQ(video.CreateClip(1024, 512, L"Broken", file, 0), 0);
    EXPECT_EQ(log.Texts(ELogLevel::Error).size(), 1u);
    EXPECT_EQ(video.GetFrame(), nullptr);
    video.Play(0.0f);
    video.Update(0.1f, nullptr);
    video.Stop(1.0f);
    EXPECT_FALSE(video.IsPlaying());
  }
}

TEST(VideoPlayer, ClipsPlaySilentlyWithoutASoundSystemAndOutliveThePlayer) {
  zorfile::CFileSystem fs;
  fs.SetInstallFolder(testsupport::GameDir());
  zorfile::SetFileSystem(&fs);
  auto player = std::make_unique<zorvideo::CVideoPlayer>();
  // Init without a sound system still returns 1 and registers the player as the current one.
  EXPECT_EQ(player->Init(nullptr), 1);
  EXPECT_EQ(zorvideo::GetVideoPlayer(), player.get());
  rovovoz::CVideoObject3D video;  // takes the current player
  ASSERT_EQ(video.CreateClip(1024, 512, L"Intro", L"Data\\Roliki\\Intro.ogv", 0), 1);
  EXPECT_FALSE(video.GetClip()->HasSound());
  video.Play(0.0f);
  player->Frozen();
  // While the player is frozen, 0.5 s of update leaves the clip's time at 0.
  video.Update(0.5f, nullptr);
  EXPECT_DOUBLE_EQ(video.GetClip()->GetTime(), 0.0);
  // Destroying the player clears the current player; the clip goes on and advances by the time it
  // is given.
  player.reset();
  EXPECT_EQ(zorvideo::GetVideoPlayer(), nullptr);
  video.Update(0.5f, nullptr);  // no longer frozen by a player that is gone
  EXPECT_NEAR(video.GetClip()->GetTime(), 0.5, 1e-6);
  zorfile::SetFileSystem(nullptr);
}

}  // namespace

// Sound through SDL_mixer on the dummy driver: MP3 loads, channel choice,
// volumes, and a machine without an audio device.
#include "platform/sdl/sdl_audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

namespace {

using plat::sdl::SdlAudio;

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  std::vector<std::string> lines;
  SdlAudio::Log log = [this](const std::string& l) { lines.push_back(l); };
};

TEST_F(SdlAudioTest, TheGameSoundsLoadAsMp3) {
  SdlAudio audio(SWIPESUM_ASSET_DIR, log);
  ASSERT_FALSE(audio.silent());
  for (const char* f : {"click.mp3", "tick.mp3", "tack.mp3", "solved.mp3"}) {
    plat::SoundId id = audio.load(f);
    EXPECT_NE(audio.play(id, 5), 0) << f << " did not play";
  }
  EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(SdlAudioTest, AnyFreeChannelIsTheLowestFreeOneButTen) {
  SdlAudio audio(SWIPESUM_ASSET_DIR, log);
  ASSERT_FALSE(audio.silent());
  plat::SoundId solved = audio.load("solved.mp3");  // long enough to stay busy
  std::vector<int> got;
  for (int i = 0; i < 10; ++i) got.push_back(audio.play(solved));
  EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11}));
  EXPECT_EQ(audio.play(solved, 10), 10) << "a given channel is used as given";
  EXPECT_EQ(audio.play(solved, 3), 3) << "also when it is busy";
  for (int c = 12; c <= 32; ++c) audio.play(solved, c);
  EXPECT_EQ(audio.play(solved), 0) << "no free channel left";
  EXPECT_EQ(audio.play(solved, 33), 0);
  EXPECT_EQ(audio.play(99), 0) << "an unknown sound";
}

TEST_F(SdlAudioTest, VolumesReachTheMixer) {
  SdlAudio audio(SWIPESUM_ASSET_DIR, log);
  ASSERT_FALSE(audio.silent());
  EXPECT_FLOAT_EQ(audio.masterVolume(), 1);
  EXPECT_FLOAT_EQ(audio.volume(2), 1);
  audio.setVolume(0.5f, 2);
  audio.setVolume(0.3f, 10);
  EXPECT_EQ(Mix_Volume(1, -1), 64) << "game channel 2 is mixer channel 1";
  EXPECT_EQ(Mix_Volume(9, -1), 38);
  EXPECT_FLOAT_EQ(audio.volume(10), 0.3f);
  audio.setMasterVolume(0.8f);
  EXPECT_EQ(Mix_MasterVolume(-1), 102);
  audio.setMasterVolume(0);
  EXPECT_EQ(Mix_MasterVolume(-1), 0);
  EXPECT_FLOAT_EQ(audio.masterVolume(), 0);
}

TEST_F(SdlAudioTest, WithoutAnAudioDeviceTheGameRunsSilentAndSaysSoOnce) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudio audio(SWIPESUM_ASSET_DIR, log);
  EXPECT_TRUE(audio.silent());
  plat::SoundId tick = audio.load("tick.mp3");
  EXPECT_NE(tick, 0);
  EXPECT_EQ(audio.play(tick), 0);
  audio.setVolume(0.5f, 2);
  EXPECT_FLOAT_EQ(audio.volume(2), 0.5f);
  audio.setMasterVolume(0.8f);
  EXPECT_FLOAT_EQ(audio.masterVolume(), 0.8f);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("silent"), std::string::npos);
}

}  // namespace

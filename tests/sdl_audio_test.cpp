// Sound on SDL's dummy audio driver: MP3 loads, channel choice, what the
// mixer plays at which volumes, and a machine without an audio device.
#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using plat::sdl::SdlAudio;

// Plays the game's MP3 files through SdlAudio and checks the channels it picks, the samples it
// mixes and the lines it logs. A test builds its own SdlAudio, loads a file to get an id, and
// plays that id; play() answers with the channel used, or 0 when nothing plays. Where samples or
// timing matter, the test pauses the device and draws the mix itself with hear(), so time moves on
// only as far as it asks.
class SdlAudioTest : public ::testing::Test {
 protected:
  // Runs before each test body, so the driver is chosen before any SdlAudio is built. It also
  // undoes the other driver name that the last test sets.
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  std::vector<std::string> lines;
  // Holds a pointer to the fixture, which outlives the SdlAudio made inside a test body, so a late
  // message still has somewhere to go.
  SdlAudio::Log log = [this](const std::string& l) { lines.push_back(l); };
};

// The next `frames` of the mix, as samples; the device must be paused, so
// nothing but the test takes them.
std::vector<std::int16_t> hear(SdlAudio& audio, int frames) {
  // A frame holds one sample for each channel: 2048 stereo frames need 4096 samples.
  std::vector<std::int16_t> out(std::size_t(frames) * audio.format().channels);
  // The length is in bytes, two for each 16-bit sample.
  audio.mixNext(reinterpret_cast<Uint8*>(out.data()), int(out.size() * 2));
  return out;
}

TEST_F(SdlAudioTest, TheGameSoundsLoadAsMp3) {
  SdlAudio audio(SWIPESUM_ASSET_DIR, log);
  ASSERT_FALSE(audio.silent());
  EXPECT_EQ(audio.format().format, AUDIO_S16SYS);
  EXPECT_EQ(audio.format().channels, 2);
  for (const char* f : {"click.mp3", "tick.mp3", "tack.mp3", "solved.mp3"}) {
    plat::SoundId id = audio.load(f);
    EXPECT_NE(audio.play(id, 5), 0) << f << " did not play";
  }
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(SdlAudioTest, AnyFreeChannelIsTheLowestFreeOneButTen) {
  SdlAudio audio(SWIPESUM_ASSET_DIR, log);
  ASSERT_FALSE(audio.silent());
  plat::SoundId solved = audio.load("solved.mp3");  // long enough to stay busy
  std::vector<int> got;
  for (int i = 0; i < 10; ++i) got.push_back(audio.play(solved));
  // The tenth play skips 10 and lands on 11; channel 10 has to be asked for by number.
  EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11}));
  EXPECT_EQ(audio.play(solved, 10), 10) << "a given channel is used as given";
  EXPECT_EQ(audio.play(solved, 3), 3) << "also when it is busy";
  // With 1 to 11 already taken above, this fills the rest up to 32, so the next play without a
  // channel finds none.
  for (int c = 12; c <= 32; ++c) audio.play(solved, c);
  EXPECT_EQ(audio.play(solved), 0) << "no free channel left";
  EXPECT_EQ(audio.play(solved, 33), 0);
  EXPECT_EQ(audio.play(solved, -1), 0);
  EXPECT_EQ(audio.play(99), 0) << "an unknown sound";
  EXPECT_EQ(audio.play(0), 0);
}

TEST_F(SdlAudioTest, AChannelIsBusyUntilItsSoundHasPlayed) {
  SdlAudio audio(SWIPESUM_ASSET_DIR, log);
  ASSERT_FALSE(audio.silent());
  // Without the pause the device would use up the tick on its own, and channel 1 might be free
  // before the second play.
  SDL_PauseAudioDevice(audio.device(), 1);
  plat::SoundId tick = audio.load("tick.mp3");
  ASSERT_EQ(audio.play(tick), 1);
  EXPECT_EQ(audio.play(tick), 2) << "channel 1 still plays";
  // A tick is a fraction of a second; two seconds hear it out on both.
  std::vector<std::int16_t> heard = hear(audio, 2 * audio.format().freq);
  EXPECT_NE(std::count_if(heard.begin(), heard.end(), [](std::int16_t s) { return s != 0; }), 0);
  EXPECT_EQ(audio.play(tick), 1) << "both channels free again";
  EXPECT_EQ(audio.play(tick), 2);
}

// Volumes scale the samples linearly, each channel's times the master's, on
// SDL's 0..128 scale: 0.5 is 64, 0.3 is 38, 0.8 is 102.
TEST_F(SdlAudioTest, VolumesScaleWhatIsHeard) {
  SdlAudio audio(SWIPESUM_ASSET_DIR, log);
  ASSERT_FALSE(audio.silent());
  SDL_PauseAudioDevice(audio.device(), 1);
  plat::SoundId click = audio.load("click.mp3");
  const int frames = 2048;
  // Played before any volume is set; this is the reference that the scaled mixes are compared
  // with.
  audio.play(click, 2);
  const std::vector<std::int16_t> full = hear(audio, frames);
  // Were the reference all zeros, every scaled comparison below would pass without proving
  // anything.
  ASSERT_GT(*std::max_element(full.begin(), full.end()), 1000) << "the click is not silent";

  struct Case {
    float channel, master;
    int level;  // of 128
  } cases[] = {{0.5f, 1, 64}, {0.3f, 1, 38}, {1, 0.8f, 102}, {0.5f, 0.8f, 51}, {1, 0, 0}};
  for (const Case& c : cases) {
    audio.setVolume(c.channel, 2);
    audio.setMasterVolume(c.master);
    EXPECT_FLOAT_EQ(audio.volume(2), c.channel);
    EXPECT_FLOAT_EQ(audio.masterVolume(), c.master);
    ASSERT_EQ(audio.play(click, 2), 2) << "the click starts afresh";
    const std::vector<std::int16_t> got = hear(audio, frames);
    int wrong = 0;
    // Integer division cuts towards zero, and the mix must match it exactly: a sample of -1001 at
    // level 64 becomes -500, not -501.
    for (std::size_t i = 0; i < full.size(); ++i) wrong += got[i] != full[i] * c.level / 128;
    EXPECT_EQ(wrong, 0) << "channel " << c.channel << ", master " << c.master;
  }
  // The last case left the master volume at 0, so everything goes back to full before the two
  // channels are added.
  audio.setVolume(1, 2);
  audio.setVolume(1, 3);
  audio.setMasterVolume(1);
  audio.play(click, 2);
  audio.play(click, 3);
  const std::vector<std::int16_t> both = hear(audio, frames);
  int wrong = 0;
  for (std::size_t i = 0; i < full.size(); ++i)
    wrong += both[i] != std::clamp(2 * full[i], -32768, 32767);
  // A sample of 20000 on both channels would make 40000 and is held at 32767.
  EXPECT_EQ(wrong, 0) << "two channels add up, clipped at full scale";
  audio.setVolume(1.5f, 4);
  EXPECT_FLOAT_EQ(audio.volume(4), 1) << "volumes stay in 0..1";
  EXPECT_FLOAT_EQ(audio.volume(33), 0);
}

TEST_F(SdlAudioTest, ASoundThatDoesNotLoadSaysSoAndPlaysNothing) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("sdl_audio_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "notes.mp3") << "these are not the sounds you are looking for\n";
  // Opening the stream creates the file, and the temporary closes it at once, leaving it empty.
  std::ofstream(dir / "empty.mp3");
  SdlAudio audio(dir.string(), log);
  ASSERT_FALSE(audio.silent());
  for (const char* f : {"missing.mp3", "notes.mp3", "empty.mp3"}) {
    lines.clear();
    plat::SoundId id = audio.load(f);
    // A failed load still gives an id; the failure shows in play() returning 0 and in one logged
    // line, counted over both calls.
    EXPECT_NE(id, 0) << f;
    EXPECT_EQ(audio.play(id), 0) << f;
    ASSERT_EQ(lines.size(), 1u) << f;
    EXPECT_NE(lines[0].find("could not load sound"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(f), std::string::npos) << lines[0];
  }
  std::filesystem::remove_all(dir);
}

TEST_F(SdlAudioTest, WithoutAnAudioDeviceTheGameRunsSilentAndSaysSoOnce) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudio audio(SWIPESUM_ASSET_DIR, log);
  EXPECT_TRUE(audio.silent());
  plat::SoundId tick = audio.load("tick.mp3");
  EXPECT_NE(tick, 0);
  EXPECT_EQ(audio.play(tick), 0);
  // Volumes are still remembered without a device, so code that reads them back sees what it set.
  audio.setVolume(0.5f, 2);
  EXPECT_FLOAT_EQ(audio.volume(2), 0.5f);
  audio.setMasterVolume(0.8f);
  EXPECT_FLOAT_EQ(audio.masterVolume(), 0.8f);
  // Counted after the load, the play and both volume changes, so none of them may add a line of
  // its own.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("silent"), std::string::npos);
}

}  // namespace

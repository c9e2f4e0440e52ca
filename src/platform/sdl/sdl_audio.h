// Sound through SDL_mixer: the game's channels 1 to 32 are the mixer's 0 to
// 31. Without an audio device the game runs silent: volumes are still kept,
// nothing plays, and the console says so once.
#pragma once

#include <SDL_mixer.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace plat::sdl {

class SdlAudio : public Audio {
 public:
  using Log = std::function<void(const std::string&)>;
  SdlAudio(std::string assetDir, Log log);
  ~SdlAudio() override;

  SoundId load(const std::string& file) override;
  int play(SoundId sound, int channel = 0) override;
  void setVolume(float v, int channel) override;
  float volume(int channel) const override;
  void setMasterVolume(float v) override;
  float masterVolume() const override;

  bool silent() const { return !open_; }

 private:
  void sayOnce(const std::string& line);

  std::string assetDir_;
  Log log_;
  bool open_ = false, said_ = false;
  std::vector<Mix_Chunk*> chunks_;  // by SoundId - 1; null when it could not load
  std::array<float, kChannels + 1> volumes_;
  float master_ = 1;
};

}  // namespace plat::sdl

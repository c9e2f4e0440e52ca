// Sound through SDL's own audio device: every sound is decoded once at load
// into the device's format, and the device's callback mixes the game's 32
// channels on SDL's audio thread. Without an audio device the game runs
// silent: volumes are still kept, nothing plays, and the console says so once.
#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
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
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  SoundId load(const std::string& file) override;
  int play(SoundId sound, int channel = 0) override;
  void setVolume(float v, int channel) override;
  float volume(int channel) const override;
  void setMasterVolume(float v) override;
  float masterVolume() const override;

  bool silent() const { return device_ == 0; }
  // The device, and what its callback plays next: `bytes` of samples in the
  // format below. Tests pause the device and hear it through this.
  SDL_AudioDeviceID device() const { return device_; }
  const SDL_AudioSpec& format() const { return spec_; }
  void mixNext(Uint8* out, int bytes);

 private:
  struct Channel {
    int sound = 0;  // SoundId; 0: idle
    std::size_t at = 0;
  };
  static void SDLCALL feed(void* self, Uint8* out, int bytes);
  void mix(Uint8* out, int bytes);  // with the device locked
  void sayOnce(const std::string& line);
  bool busy(int channel) const;

  std::string assetDir_;
  Log log_;
  bool said_ = false;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  std::array<float, kChannels + 1> volumes_;
  float master_ = 1;
  // Shared with the audio thread: read and written with the device locked.
  std::vector<std::vector<Uint8>> sounds_;  // by SoundId - 1; empty when it could not load
  std::array<Channel, kChannels + 1> channels_{};
  std::array<int, kChannels + 1> levels_;  // 0..SDL_MIX_MAXVOLUME
  int masterLevel_ = SDL_MIX_MAXVOLUME;
};

}  // namespace plat::sdl

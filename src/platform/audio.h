// Sound: the game's channels are numbered 1 to 32; channel 10 is kept free
// for the finished-puzzle sound when a sound asks for any free channel.
#pragma once

#include <string>

namespace plat {

using SoundId = int;  // 0 = not loaded

class Audio {
 public:
  virtual ~Audio() = default;
  static constexpr int kChannels = 32;
  static constexpr int kReservedChannel = 10;
  virtual SoundId load(const std::string& file) = 0;
  // channel 0 = the lowest free channel other than 10; returns the channel
  // used, or 0 when nothing played.
  virtual int play(SoundId sound, int channel = 0) = 0;
  virtual void setVolume(float v, int channel) = 0;  // 0..1
  virtual float volume(int channel) const = 0;
  virtual void setMasterVolume(float v) = 0;  // 0..1
  virtual float masterVolume() const = 0;
};

}  // namespace plat

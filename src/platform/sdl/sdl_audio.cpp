/*
 * Plays loaded sounds on numbered channels through an SDL audio device. load() stores PCM under an
 * id, play() ties an id to a channel at offset 0, and SDL's callback reaches mix(), which moves
 * the offsets on until a sound ends and its channel falls idle. Callers and the audio thread share
 * the sounds, channels and integer levels under the device lock; the float volumes serve only the
 * getters.
 */
#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/mp3_decode.h"

namespace plat::sdl {
namespace {

// Clamped before scaling, so out-of-range volumes cannot leave 0..SDL_MIX_MAXVOLUME; 0.5 gives 64
// of 128.
int mixLevel(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * SDL_MIX_MAXVOLUME)); }

// Holds the audio thread off the channels for as long as it lives.
class Locked {
 public:
  explicit Locked(SDL_AudioDeviceID d) : d_(d) {
    if (d_) SDL_LockAudioDevice(d_);
  }
  ~Locked() {
    if (d_) SDL_UnlockAudioDevice(d_);
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  SDL_AudioDeviceID d_;
};

}  // namespace

SdlAudio::SdlAudio(std::string assetDir, Log log)
    : assetDir_(std::move(assetDir)), log_(std::move(log)) {
  // Filled before the early returns, since neither array has an initialiser and volume() must
  // answer without a device too.
  volumes_.fill(1);
  levels_.fill(SDL_MIX_MAXVOLUME);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    sayOnce(std::string("no audio device, the game runs silent: ") + SDL_GetError());
    return;
  }
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;  // a small buffer: a tick must follow the finger
  want.callback = &SdlAudio::feed;
  want.userdata = this;
  // No changes allowed: SDL converts to whatever the hardware takes, and
  // the sounds are decoded to exactly this.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, 0);
  if (device_ == 0) {
    sayOnce(std::string("no audio device, the game runs silent: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  // Closing ends the callback before the members it reads are destroyed. A failed open has already
  // quit the subsystem in the constructor, so quitting belongs inside this test.
  if (device_) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudio::sayOnce(const std::string& line) {
  if (said_) return;
  said_ = true;
  if (log_) log_(line);
}

SoundId SdlAudio::load(const std::string& file) {
  std::vector<Uint8> pcm;
  if (device_) {
    std::string path = assetDir_.empty() ? file : assetDir_ + "/" + file;
    std::string error;
    if (!decodeMp3(path, spec_, pcm, error) && log_)
      log_("could not load sound " + path + ": " + error);
  }
  // Decoding is done by now, so the lock is short; it is needed because push_back may move the
  // vectors mix() reads. A failed load still takes a slot, which keeps id - 1 the index.
  Locked hold(device_);
  sounds_.push_back(std::move(pcm));
  return SoundId(sounds_.size());
}

bool SdlAudio::busy(int channel) const { return channels_[channel].sound != 0; }

int SdlAudio::play(SoundId sound, int channel) {
  if (!device_ || sound < 1 || sound > int(sounds_.size())) return 0;
  if (channel < 0 || channel > kChannels) return 0;
  Locked hold(device_);
  if (sounds_[sound - 1].empty()) return 0;
  if (channel == 0) {
    // Takes the lowest idle channel; the reserved one is played only when asked for by number.
    for (int c = 1; c <= kChannels && channel == 0; ++c)
      if (c != kReservedChannel && !busy(c)) channel = c;
    if (channel == 0) return 0;
  }
  // A busy channel given by number drops what it played and starts afresh.
  channels_[channel] = {sound, 0};
  return channel;
}

void SdlAudio::setVolume(float v, int channel) {
  if (channel < 1 || channel > kChannels) return;
  volumes_[channel] = std::clamp(v, 0.0f, 1.0f);
  Locked hold(device_);
  levels_[channel] = mixLevel(v);
}

float SdlAudio::volume(int channel) const {
  return channel >= 1 && channel <= kChannels ? volumes_[channel] : 0;
}

void SdlAudio::setMasterVolume(float v) {
  master_ = std::clamp(v, 0.0f, 1.0f);
  Locked hold(device_);
  masterLevel_ = mixLevel(v);
}

float SdlAudio::masterVolume() const { return master_; }

void SDLCALL SdlAudio::feed(void* self, Uint8* out, int bytes) {
  // SDL calls this with the device locked.
  static_cast<SdlAudio*>(self)->mix(out, bytes);
}

void SdlAudio::mixNext(Uint8* out, int bytes) {
  Locked hold(device_);
  mix(out, bytes);
}

void SdlAudio::mix(Uint8* out, int bytes) {
  std::memset(out, spec_.silence, std::size_t(bytes));
  for (int c = 1; c <= kChannels; ++c) {
    Channel& ch = channels_[c];
    if (ch.sound == 0) continue;
    const std::vector<Uint8>& pcm = sounds_[ch.sound - 1];
    // The subtraction cannot wrap: play() refuses empty sounds and finished channels are reset, so
    // the offset stays below the size. With 4096 bytes asked and 1000 left, n is 1000 and the rest
    // of the buffer is left as it was.
    const std::size_t n = std::min(std::size_t(bytes), pcm.size() - ch.at);
    // Each channel's level times the master's, on SDL's linear scale.
    const int level = levels_[c] * masterLevel_ / SDL_MIX_MAXVOLUME;
    SDL_MixAudioFormat(out, pcm.data() + ch.at, spec_.format, Uint32(n), level);
    ch.at += n;
    if (ch.at >= pcm.size()) ch = {};
  }
}

}  // namespace plat::sdl

#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace plat::sdl {
namespace {

int mixLevel(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudio::SdlAudio(std::string assetDir, Log log)
    : assetDir_(std::move(assetDir)), log_(std::move(log)) {
  volumes_.fill(1);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    sayOnce(std::string("no audio device, the game runs silent: ") + SDL_GetError());
    return;
  }
  Mix_Init(MIX_INIT_MP3);
  // A small buffer: a tick must follow the finger.
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    sayOnce(std::string("no audio device, the game runs silent: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
}

SdlAudio::~SdlAudio() {
  if (open_) {
    Mix_HaltChannel(-1);
    for (Mix_Chunk* c : chunks_)
      if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudio::sayOnce(const std::string& line) {
  if (said_) return;
  said_ = true;
  if (log_) log_(line);
}

SoundId SdlAudio::load(const std::string& file) {
  Mix_Chunk* chunk = nullptr;
  if (open_) {
    std::string path = assetDir_.empty() ? file : assetDir_ + "/" + file;
    chunk = Mix_LoadWAV(path.c_str());
    if (!chunk && log_) log_("could not load sound " + path + ": " + Mix_GetError());
  }
  chunks_.push_back(chunk);
  return SoundId(chunks_.size());
}

int SdlAudio::play(SoundId sound, int channel) {
  if (!open_ || sound < 1 || sound > int(chunks_.size()) || !chunks_[sound - 1]) return 0;
  if (channel < 0 || channel > kChannels) return 0;
  if (channel == 0) {
    for (int c = 1; c <= kChannels && channel == 0; ++c)
      if (c != kReservedChannel && !Mix_Playing(c - 1)) channel = c;
    if (channel == 0) return 0;
  }
  return Mix_PlayChannel(channel - 1, chunks_[sound - 1], 0) == channel - 1 ? channel : 0;
}

void SdlAudio::setVolume(float v, int channel) {
  if (channel < 1 || channel > kChannels) return;
  volumes_[channel] = std::clamp(v, 0.0f, 1.0f);
  if (open_) Mix_Volume(channel - 1, mixLevel(v));
}

float SdlAudio::volume(int channel) const {
  return channel >= 1 && channel <= kChannels ? volumes_[channel] : 0;
}

void SdlAudio::setMasterVolume(float v) {
  master_ = std::clamp(v, 0.0f, 1.0f);
  if (open_) Mix_MasterVolume(mixLevel(v));
}

float SdlAudio::masterVolume() const { return master_; }

}  // namespace plat::sdl

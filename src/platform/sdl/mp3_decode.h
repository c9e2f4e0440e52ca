// MP3 files decoded whole at load, into PCM as the audio device plays it, so
// the mixing on the audio thread only adds samples.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace plat::sdl {

// The whole of the file at `path` as samples in `to`'s format, rate and
// channel count. False, with a reason in `error`, when it cannot be read or
// holds no sound.
bool decodeMp3(const std::string& path, const SDL_AudioSpec& to, std::vector<Uint8>& pcm,
               std::string& error);

}  // namespace plat::sdl

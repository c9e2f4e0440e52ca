/*
 * Decodes a whole MP3 into memory and converts it to the sample format, channel count and rate the
 * caller names. decodeMp3() limits mpg123 to 16-bit output, readAll() collects the samples, and an
 * SDL audio stream converts them in one pass. On failure the result is false, with a reason in the
 * error string and no samples in the output.
 */
#include "platform/sdl/mp3_decode.h"

#include <mpg123.h>

#include <memory>

namespace plat::sdl {
namespace {

// Owning the handle this way closes the file and frees the decoder on every early return.
struct HandleCloser {
  void operator()(mpg123_handle* h) const {
    mpg123_close(h);
    mpg123_delete(h);
  }
};
using Handle = std::unique_ptr<mpg123_handle, HandleCloser>;

struct StreamFreer {
  void operator()(SDL_AudioStream* s) const { SDL_FreeAudioStream(s); }
};

// Signed 16-bit samples at the file's own rate and channel count: the
// conversion to the device is SDL's.
bool readAll(mpg123_handle* h, std::vector<Uint8>& raw, long& rate, int& channels,
             std::string& error) {
  int encoding = 0;
  if (mpg123_getformat(h, &rate, &channels, &encoding) != MPG123_OK) {
    error = mpg123_strerror(h);
    return false;
  }
  unsigned char buffer[16384];
  for (;;) {
    std::size_t got = 0;
    int rc = mpg123_read(h, buffer, sizeof buffer, &got);
    // Bytes are kept before the status is looked at, because a read can deliver samples along with
    // a status other than OK.
    raw.insert(raw.end(), buffer, buffer + got);
    if (rc == MPG123_DONE) return true;
    if (rc == MPG123_NEW_FORMAT) {
      // A change of format halfway is no sound this game ships.
      long r = 0;
      int c = 0;
      mpg123_getformat(h, &r, &c, &encoding);
      if (r != rate || c != channels) {
        error = "the sound changes format halfway";
        return false;
      }
      // A reported format equal to the first one is harmless, so reading goes on.
      continue;
    }
    if (rc != MPG123_OK) {
      error = mpg123_strerror(h);
      return false;
    }
  }
}

}  // namespace

bool decodeMp3(const std::string& path, const SDL_AudioSpec& to, std::vector<Uint8>& pcm,
               std::string& error) {
  pcm.clear();
  int rc = MPG123_OK;
  Handle h(mpg123_new(nullptr, &rc));
  if (!h) {
    error = mpg123_plain_strerror(rc);
    return false;
  }
  // Quiet: a broken file is reported through `error`, not on stderr.
  mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  // Clearing the accepted formats first leaves only the 16-bit ones added below, which is what
  // lets the stream be told AUDIO_S16SYS without checking the encoding.
  mpg123_format_none(h.get());
  const long* rates = nullptr;
  std::size_t count = 0;
  mpg123_rates(&rates, &count);
  for (std::size_t i = 0; i < count; ++i)
    mpg123_format(h.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  if (mpg123_open(h.get(), path.c_str()) != MPG123_OK) {
    error = mpg123_strerror(h.get());
    return false;
  }
  std::vector<Uint8> raw;
  long rate = 0;
  int channels = 0;
  if (!readAll(h.get(), raw, rate, channels, error)) return false;
  // The decoder is finished with, so its file and memory are released before the conversion.
  h.reset();
  if (raw.empty()) {
    error = "no sound in the file";
    return false;
  }
  std::unique_ptr<SDL_AudioStream, StreamFreer> stream(SDL_NewAudioStream(
      AUDIO_S16SYS, Uint8(channels), int(rate), to.format, to.channels, to.freq));
  // The flush marks the end of input; without it the stream may hold back the last samples for
  // resampling, and the size asked for below would fall short.
  if (!stream || SDL_AudioStreamPut(stream.get(), raw.data(), int(raw.size())) != 0 ||
      SDL_AudioStreamFlush(stream.get()) != 0) {
    error = SDL_GetError();
    return false;
  }
  // The stream has its own copy by now, so the decoded samples need not stay in memory beside the
  // converted ones.
  raw = {};
  pcm.resize(std::size_t(SDL_AudioStreamAvailable(stream.get())));
  int got = SDL_AudioStreamGet(stream.get(), pcm.data(), int(pcm.size()));
  if (got < 0) {
    error = SDL_GetError();
    pcm.clear();
    return false;
  }
  pcm.resize(std::size_t(got));
  if (pcm.empty()) error = "no sound in the file";
  return !pcm.empty();
}

}  // namespace plat::sdl

/*
 * Synthesises each effect as a sum of decaying sine notes and turns it into a file in two steps.
 * render mixes the notes into float samples, sounds lists the finished effects, writeWav stores
 * samples as 16-bit mono PCM, and encodeMp3 runs the lame command on that WAV file, which must
 * therefore be fully written and closed first.
 */
#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numbers>

namespace tools {
namespace {

// Times are in seconds and freq in hertz. gain counts only relative to the other notes of the same
// sound.
struct Note {
  double startS, freq, gain, decayS;
};

// Bell-like partials under an exponential decay, a 2 ms attack against clicks.
std::vector<float> render(double lengthS, const std::vector<Note>& notes,
                          const std::vector<double>& partials) {
  std::size_t n = std::size_t(lengthS * kSampleRate);
  std::vector<double> mix(n, 0.0);
  for (const Note& note : notes) {
    // A note rings from its start to the end of the buffer, so notes overlap and add up.
    for (std::size_t i = std::size_t(note.startS * kSampleRate); i < n; ++i) {
      double t = double(i) / kSampleRate - note.startS;
      // After decayS seconds the note has dropped to about 37%.
      double env = std::min(1.0, t / 0.002) * std::exp(-t / note.decayS);
      double v = 0;
      // Partial p sounds at p + 1 times the note's frequency: 1046.5 Hz also brings 2093 and
      // 3139.5 Hz.
      for (std::size_t p = 0; p < partials.size(); ++p)
        v += partials[p] * std::sin(2 * std::numbers::pi * note.freq * double(p + 1) * t);
      mix[i] += note.gain * env * v;
    }
  }
  // A tiny start value keeps the division below defined for silence.
  double peak = 1e-9;
  for (double v : mix) peak = std::max(peak, std::abs(v));
  std::vector<float> out(n);
  std::size_t fade = std::size_t(0.008 * kSampleRate);
  for (std::size_t i = 0; i < n; ++i) {
    // Fades the last 352 samples linearly from 1 to 1/352, so the cut at the end does not click.
    double tail = i + fade >= n ? double(n - i) / double(fade) : 1.0;
    // The loudest sample lands at 0.6 of full scale before the fade.
    out[i] = float(mix[i] / peak * 0.6 * tail);
  }
  return out;
}

}  // namespace

std::vector<Sound> sounds() {
  return {
      // A target solved: two bright notes, a fifth apart.
      {"click.mp3", render(0.5, {{0, 1046.5, 1, 0.12}, {0.07, 1568.0, 0.8, 0.15}}, {1, 0.3, 0.08})},
      // A control: a short high tick.
      {"tick.mp3", render(0.05, {{0, 2400, 1, 0.006}, {0, 1200, 0.5, 0.008}}, {1})},
      // A swipe begins: a softer, lower tap.
      {"tack.mp3", render(0.06, {{0, 1300, 1, 0.009}, {0, 650, 0.6, 0.012}}, {1, 0.2})},
      // The puzzle finished: a rising major arpeggio that rings out.
      {"solved.mp3", render(1.5,
                            {{0, 523.25, 1, 0.25},
                             {0.11, 659.26, 1, 0.25},
                             {0.22, 783.99, 1, 0.3},
                             {0.33, 1046.5, 1.1, 0.45}},
                            {1, 0.25, 0.1})},
  };
}

bool writeWav(const std::string& path, const std::vector<float>& samples) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  auto u32 = [&](std::uint32_t v) {
    // Writes the low byte first, as WAV needs, whatever the machine's byte order.
    for (int i = 0; i < 4; ++i) std::fputc(int((v >> (8 * i)) & 255), f);
  };
  auto u16 = [&](std::uint16_t v) {
    std::fputc(v & 255, f);
    std::fputc(v >> 8, f);
  };
  std::uint32_t bytes = std::uint32_t(samples.size() * 2);
  std::fputs("RIFF", f);
  // The RIFF size leaves out its own first 8 bytes: the header is 44 bytes, hence 36 plus the
  // data.
  u32(36 + bytes);
  std::fputs("WAVEfmt ", f);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kSampleRate);
  u32(kSampleRate * 2);
  u16(2);
  u16(16);
  std::fputs("data", f);
  u32(bytes);
  for (float s : samples)
    u16(std::uint16_t(std::int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
  // Closing flushes buffered data, so a full disk can show up here.
  return std::fclose(f) == 0;
}

namespace {
std::string quoted(const std::string& s) {
  std::string q = "'";
  // Inside single quotes the shell takes everything literally except a quote, so it's becomes
  // 'it'\''s'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}
}  // namespace

bool encodeMp3(const std::string& wav, const std::string& mp3) {
  std::string cmd = "lame --quiet --noreplaygain -m m -b 96 " + quoted(wav) + " " + quoted(mp3);
  return std::system(cmd.c_str()) == 0;
}

}  // namespace tools

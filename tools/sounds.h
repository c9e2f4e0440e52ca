// The game's four sound effects, synthesised here and encoded as MP3 with
// lame: short, soft, and the same bytes on every run.
#pragma once

#include <string>
#include <vector>

namespace tools {

struct Sound {
  std::string file;            // "tick.mp3"
  std::vector<float> samples;  // mono, 44100 Hz, -1..1
};

constexpr int kSampleRate = 44100;

std::vector<Sound> sounds();
// Writes the samples as a 16-bit WAV file.
bool writeWav(const std::string& path, const std::vector<float>& samples);
// Encodes a WAV file to MP3 with lame; false when lame fails or is missing.
bool encodeMp3(const std::string& wav, const std::string& mp3);

}  // namespace tools

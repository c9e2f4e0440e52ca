/*
 * Reads an image's pixel size from its leading bytes without decoding pixels. The first byte picks
 * the PNG or JPEG parser; it is only peeked at, so each parser starts at offset 0 and checks the
 * signature itself. Failures come back as an empty optional.
 */
#include "platform/image_size.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace plat {
namespace {

// Each byte is widened before shifting, since a byte of 0x80 or more shifted by 24 would not fit a
// signed int.
std::uint32_t be32(const unsigned char* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
         p[3];
}
std::uint16_t be16(const unsigned char* p) { return std::uint16_t((p[0] << 8) | p[1]); }

// The 24 bytes are the signature (8), chunk length (4), chunk type (4), width (4) and height (4).
std::optional<ImageSize> pngSize(std::istream& in) {
  unsigned char h[24];
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::memcmp(h, sig, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return std::nullopt;
  return ImageSize{int(be32(h + 16)), int(be32(h + 20))};
}

// Walks the marker segments up to the first frame header. Standalone markers
// carry no length; DHT, JPG and DAC share the C0..CF range but are no frames.
std::optional<ImageSize> jpegSize(std::istream& in) {
  unsigned char soi[2];
  if (!in.read(reinterpret_cast<char*>(soi), 2) || soi[0] != 0xFF || soi[1] != 0xD8)
    return std::nullopt;
  for (;;) {
    int c = in.get();
    if (c != 0xFF) return std::nullopt;
    int marker;
    // A marker may be preceded by extra 0xFF fill bytes.
    do marker = in.get();
    while (marker == 0xFF);
    if (marker == EOF) return std::nullopt;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame before the data
    unsigned char len[2];
    if (!in.read(reinterpret_cast<char*>(len), 2)) return std::nullopt;
    int n = be16(len);
    // The length counts its own two bytes: 16 leaves 14 to skip, while below 2 the seek would go
    // backwards.
    if (n < 2) return std::nullopt;
    bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      unsigned char f[5];
      if (n < 7 || !in.read(reinterpret_cast<char*>(f), 5)) return std::nullopt;
      // After one precision byte the height comes first, then the width.
      return ImageSize{be16(f + 3), be16(f + 1)};
    }
    in.seekg(n - 2, std::ios::cur);
    if (!in) return std::nullopt;
  }
}

}  // namespace

std::optional<ImageSize> readImageSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  int first = in.peek();
  if (first == 0x89) return pngSize(in);
  if (first == 0xFF) return jpegSize(in);
  return std::nullopt;
}

}  // namespace plat

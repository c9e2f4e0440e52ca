/*
 * Supplies the platform-neutral half of the services: joining console parts, drawing whole
 * numbers, Base64 both ways and the check on web addresses. Only the random draw changes state,
 * that of its own generator; the other helpers work from their arguments, and print hands its
 * joined text to the subclass's line. A pop-up can ask isWebAddress first and, on a refusal, pass
 * its listener the event that unreachableEvent builds.
 */
#include "platform/services.h"

#include <cctype>

namespace plat {

void Console::print(std::initializer_list<std::string> parts) {
  std::string l;
  bool first = true;
  for (const std::string& p : parts) {
    if (!first) l += '\t';
    l += p;
    first = false;
  }
  line(l);
}

int Random::upTo(int n) {
  // Returns without drawing, so a call with n of 1 leaves the seeded sequence where it was.
  if (n <= 1) return 1;
  // Only whole copies of 0..n-1 fit below the limit, so every result is
  // equally likely; a draw above it is thrown away.
  const std::uint64_t span = std::uint64_t(1) << 32;
  // For n = 6 the span 4294967296 leaves 4 over, so the limit is 4294967292 and only the top four
  // values are redrawn.
  const std::uint64_t limit = span - span % std::uint64_t(n);
  std::uint64_t v;
  do v = gen_();
  while (v >= limit);
  return int(v % std::uint64_t(n)) + 1;
}

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

std::string base64Encode(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Through uint8_t first: a negative char would otherwise spread its sign bits over the
    // neighbouring bytes.
    std::uint32_t v = (std::uint32_t(std::uint8_t(bytes[i])) << 16) |
                      (std::uint32_t(std::uint8_t(bytes[i + 1])) << 8) | std::uint8_t(bytes[i + 2]);
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  std::size_t rest = bytes.size() - i;
  if (rest == 1) {
    std::uint32_t v = std::uint32_t(std::uint8_t(bytes[i])) << 16;
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (rest == 2) {
    std::uint32_t v = (std::uint32_t(std::uint8_t(bytes[i])) << 16) |
                      (std::uint32_t(std::uint8_t(bytes[i + 1])) << 8);
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

std::optional<std::string> base64Decode(const std::string& text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    int pad = 0;
    if (last && text[i + 3] == '=') pad = text[i + 2] == '=' ? 2 : 1;
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k) {
      // Padding counts as zero bits, so the shifts stay the same for every group: "TQ==" gives 19,
      // 16, 0, 0, and only the top byte, 77, is written.
      int s = k >= 4 - pad ? 0 : sextet(text[i + k]);
      if (s < 0) return std::nullopt;  // a stray character, or '=' before the end
      v = (v << 6) | std::uint32_t(s);
    }
    out += char(v >> 16);
    if (pad < 2) out += char((v >> 8) & 0xFF);
    if (pad < 1) out += char(v & 0xFF);
  }
  return out;
}

bool isWebAddress(const std::string& url) {
  auto starts = [&](const char* scheme) {
    std::size_t n = std::char_traits<char>::length(scheme);
    // Refuses a bare scheme, which also guarantees that the character at hostAt exists.
    if (url.size() <= n) return false;
    for (std::size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
  };
  std::size_t hostAt = starts("https://") ? 8 : starts("http://") ? 7 : 0;
  if (hostAt == 0) return false;
  char c = url[hostAt];
  return c != '/' && c != '?' && c != '#' && c != ':' && c != ' ';
}

WebRequestEvent unreachableEvent(const std::string& url) {
  return WebRequestEvent{url, kCannotConnectCode, kCannotConnectMessage};
}

}  // namespace plat

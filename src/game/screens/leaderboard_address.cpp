#include <optional>

#include "game/screens/leaderboard.h"
#include "platform/services.h"

namespace game {

namespace {

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// Where an http or https address points: its host in lower case and its
// port, the scheme's own when it names none.
struct WebOrigin {
  std::string host;
  int port = 0;
};

std::optional<int> portOf(const std::string& digits, int schemeDefault) {
  if (digits.empty()) return schemeDefault;  // "host:" is the default port too
  int port = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    port = port * 10 + (c - '0');
    if (port > 65535) return std::nullopt;
  }
  return port;
}

// Nothing for any other address, or one that names a user before its host.
std::optional<WebOrigin> webOrigin(const std::string& url) {
  const std::size_t colon = url.find("://");
  if (colon == std::string::npos) return std::nullopt;
  const std::string scheme = lower(url.substr(0, colon));
  if (scheme != "http" && scheme != "https") return std::nullopt;
  const int schemeDefault = scheme == "http" ? 80 : 443;
  const std::size_t start = colon + 3;
  // A backslash ends the host as a slash does: that is how a browser reads
  // an http address, so the host we check is the one the page came from.
  const std::size_t end = url.find_first_of("/?#\\", start);
  const std::string authority = url.substr(start, end == std::string::npos ? end : end - start);
  if (authority.find('@') != std::string::npos) return std::nullopt;

  std::string host, rest;
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string::npos) return std::nullopt;
    host = authority.substr(0, close + 1);
    rest = authority.substr(close + 1);
  } else {
    const std::size_t portAt = authority.find(':');
    host = authority.substr(0, portAt);
    rest = portAt == std::string::npos ? "" : authority.substr(portAt);
  }
  if (host.empty()) return std::nullopt;
  if (!rest.empty() && rest.front() != ':') return std::nullopt;
  const auto port = portOf(rest.empty() ? "" : rest.substr(1), schemeDefault);
  if (!port) return std::nullopt;
  return WebOrigin{lower(host), *port};
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::array<std::string, 6> leaderboardQuery(const std::string& name, const std::string& mark,
                                            std::int64_t solvedCount, std::int64_t bestTime) {
  return {"",
          plat::base64Encode(name),
          plat::base64Encode(mark),
          plat::base64Encode(std::to_string(solvedCount)),
          plat::base64Encode(std::to_string(bestTime)),
          std::to_string(bestTime)};
}

std::string percentEncode(const std::string& value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : value) {
    const auto c = static_cast<unsigned char>(ch);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string leaderboardAddress(const std::string& base, const std::string& path,
                               const std::array<std::string, 6>& data) {
  std::string url = base + path;
  for (int k = 1; k <= 5; ++k)
    url += (k == 1 ? "?data" : "&data") + std::to_string(k) + "=" + percentEncode(data[k]);
  return url;
}

bool onLeaderboardServer(const std::string& url, const std::string& base) {
  const auto server = webOrigin(base);
  const auto at = webOrigin(url);
  if (!server || !at) return false;
  const bool sameHost = at->host == server->host || endsWith(at->host, "." + server->host);
  return sameHost && at->port == server->port;
}

bool fromLeaderboardServer(const plat::WebRequestEvent& e, const std::string& base) {
  if (!e.mainFrame || !onLeaderboardServer(e.url, base)) return false;
  // The game opened the pop-up on the server's own page.
  return !e.initiator || onLeaderboardServer(*e.initiator, base);
}

}  // namespace game

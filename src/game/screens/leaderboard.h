// The addresses of the leaderboard server's pages, and which addresses the
// game trusts as coming from that server.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/services.h"

namespace game {

constexpr const char* kRegistrationPath = "/pages/mobile_receive.php";
constexpr const char* kLeaderboardPath = "/pages/mobile.php";

// data1..data5 (slot 0 unused): the Base64 of the name, of the mark ("new"
// to register, "old" to view), of the count and of the best time, then the
// best time as plain decimal text.
std::array<std::string, 6> leaderboardQuery(const std::string& name, const std::string& mark,
                                            std::int64_t solvedCount, std::int64_t bestTime);

// Letters, digits and "-._~" stay; every other byte becomes %XX, so the "+",
// "/" and "=" of Base64 reach the server as they were sent.
std::string percentEncode(const std::string& value);

// base + path + "?data1=...&data2=...&data3=...&data4=...&data5=...".
std::string leaderboardAddress(const std::string& base, const std::string& path,
                               const std::array<std::string, 6>& data);

// Whether url is an http or https address on base's host or a subdomain of
// it, on base's port (a missing port is the scheme's own; case ignored, never
// with user information).
bool onLeaderboardServer(const std::string& url, const std::string& base);

// Whether a request of the pop-up speaks for the server: the pop-up's page
// itself (no frame inside it) asks for an address on the server, and the page
// that asked, or the address that redirected to it, is on the server too.
bool fromLeaderboardServer(const plat::WebRequestEvent& e, const std::string& base);

}  // namespace game

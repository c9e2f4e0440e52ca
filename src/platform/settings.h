// Build settings. The shipped binary takes them from the generated header and
// nowhere else; tests fill the struct themselves.
#pragma once

#include <string>

namespace plat {

struct Settings {
  std::string adUnitId;
  std::string storePackageId;
  std::string leaderboardBaseUrl;  // scheme and host, e.g. "https://example.org"
  int windowWidth = 450;
  int windowHeight = 800;
  std::string orgName;  // documents folder: letters, digits and blanks only
  std::string appName;

  // The values the build was configured with.
  static Settings fromBuild();
};

}  // namespace plat

/*
 * Fills a Settings from the constants of the generated build header, so new values take effect
 * only after a rebuild.
 */
#include "platform/settings.h"

#include "build_settings.h"

namespace plat {

Settings Settings::fromBuild() {
  Settings s;
  s.adUnitId = SWIPESUM_AD_UNIT_ID;
  s.storePackageId = SWIPESUM_STORE_PACKAGE_ID;
  s.leaderboardBaseUrl = SWIPESUM_LEADERBOARD_URL;
  s.windowWidth = SWIPESUM_WINDOW_WIDTH;
  s.windowHeight = SWIPESUM_WINDOW_HEIGHT;
  s.orgName = SWIPESUM_ORG_NAME;
  s.appName = SWIPESUM_APP_NAME;
  return s;
}

}  // namespace plat

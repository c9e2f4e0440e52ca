// The rating pop-up on the desktop: the store's page for the app in the
// system browser.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/services.h"

namespace plat::sdl {

// The store's page for a package, its identifier percent-encoded.
std::string storePageAddress(const std::string& packageId);

// Opens the page for the package the game names, or for the build's own
// when the game names none; with neither, one console line.
std::unique_ptr<StoreRating> makeDesktopStoreRating(
    std::string buildPackageId, std::function<void(const std::string&)> log,
    std::function<void(const std::string&)> openInBrowser);

}  // namespace plat::sdl

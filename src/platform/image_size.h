// The pixel size of an image file, read from its header alone.
#pragma once

#include <optional>
#include <string>

namespace plat {

struct ImageSize {
  int w = 0, h = 0;
};

// PNG (IHDR) and JPEG (the first start-of-frame marker); nothing for a
// missing, unreadable or unknown file.
std::optional<ImageSize> readImageSize(const std::string& path);

}  // namespace plat

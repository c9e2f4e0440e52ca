// The content configuration, from the screen's pixel size.
#pragma once

#include "platform/platform.h"

plat::ContentConfig contentConfig(int pixelWidth, int pixelHeight);

// Start-up: hides the status bar, shows the splash, and after 1500 ms enters
// the scene "game". The backends call it once, after building the Platform.
#pragma once

#include "platform/platform.h"

void appMain(plat::Platform& p);

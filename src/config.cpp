#include "config.h"

plat::ContentConfig contentConfig(int, int) { return {}; }

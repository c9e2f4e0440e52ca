#include "app.h"

void appMain(plat::Platform&) {}

// The library's exit procedure: the old platform called it before unloading.
// There is nothing to release, so it reports success.
#include "supportlib/sdrlib11.h"

extern "C" int16_t WEP(int16_t /*exitCode*/) { return 1; }

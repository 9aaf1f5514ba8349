// A game file, compiled with the game library's (or the runtime's) flags by tests/layers. With
// PROBE_INCLUDE it includes one header more, which those flags must refuse.
#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"

#ifdef PROBE_INCLUDE
#include PROBE_INCLUDE
#endif

int ProbeCompiles() { return 0; }

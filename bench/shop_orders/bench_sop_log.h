#pragma once

#include "../common/bench_summary.h"

namespace zt::bench {

// The order processor's log half of the shop orders benchmark: tim signed in over the loopback
// server in process, his run under way; false when it could not be had.
bool startSopLogWorld();
void printSopLogFigures(const Summary &summary);
void stopSopLogWorld();

} // namespace zt::bench

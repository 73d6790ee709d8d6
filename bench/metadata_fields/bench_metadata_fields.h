#pragma once

#include "../common/bench_summary.h"

// The parts of the metadata fields benchmark, each with what it needs before anything is timed
// and the figures it prints.
namespace zt::bench::metadata_form {
void prepare();
void printFigures(const Summary &summary);
} // namespace zt::bench::metadata_form

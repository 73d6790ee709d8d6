#pragma once

// What the sources of this program share: each registers the figures it prints once every
// benchmark has run.
#include "../common/bench_summary.h"

#include <functional>
#include <vector>

namespace zt::bench::metadata_fields {

using FigurePrinter = std::function<void(const Summary &)>;

std::vector<FigurePrinter> &figurePrinters();

struct FigureRegistration
{
    explicit FigureRegistration(FigurePrinter printer)
    {
        figurePrinters().push_back(std::move(printer));
    }
};

} // namespace zt::bench::metadata_fields

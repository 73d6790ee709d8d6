#pragma once

// The operator applications' benchmark program: each file registers its benchmarks and prints
// its figures from the one run.
namespace zt::bench {
class Summary;
}

namespace zt::bench_operator_apps {

void reportChatMessages(const bench::Summary &summary);
void reportMetricsCards(const bench::Summary &summary);

} // namespace zt::bench_operator_apps

#include "../common/bench_summary.h"

#include "core/shop/zt_shop_tree.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace zt::bench_shop_catalogue {

// A shop of 2,001 folders: the shop folder, 40 groups of 49 item folders each, one item per
// folder, as the tree's answer holds them (one node with the rest below it).
QList<JsonBlob> shopTreeAnswer()
{
    QString text = QStringLiteral(R"({"@rid": 1, "name": "Shop", "count": 0, "children": [)");
    qint64 id = 2;
    for (int group = 0; group < 40; ++group) {
        if (group)
            text += u',';
        text += QStringLiteral(R"({"@rid": %1, "name": "Groep %2", "count": 0, "children": [)")
                    .arg(id++)
                    .arg(group);
        for (int leaf = 0; leaf < 49; ++leaf) {
            if (leaf)
                text += u',';
            text += QStringLiteral(
                        R"({"@rid": %1, "name": "Artikelen %2", "count": 1, "children": []})")
                        .arg(id++)
                        .arg(leaf);
        }
        text += QStringLiteral("]}");
    }
    text += QStringLiteral("]}");
    return {JsonBlob::fromString(text)};
}

void BM_TreeToBlocks(benchmark::State &state)
{
    const QList<JsonBlob> answer = shopTreeAnswer();
    qsizetype blocks = 0;
    for (auto _ : state) {
        const QList<ZTShopTreeNode> nodes = ZTShopTreeNode::listOf(answer);
        const auto made = ZTShopTree::blocksOf(ZTShopTree::itemsOf(nodes));
        blocks = made.size();
        benchmark::DoNotOptimize(made);
    }
    if (blocks != 41)
        state.SkipWithError("the tree did not give 41 blocks");
}
BENCHMARK(BM_TreeToBlocks)->Unit(benchmark::kMicrosecond);

} // namespace zt::bench_shop_catalogue

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    if (const double *seconds = summary.seconds("BM_TreeToBlocks"))
        std::printf("figure: %-52s %6.2f ms  (goal under 5 ms)\n", "2,001 folders to blocks",
                    *seconds * 1e3);
    return 0;
}

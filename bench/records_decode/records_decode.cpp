// Decodes 100,000 file records from their wire JSON and writes them back, against simdjson's
// DOM parse of the same bytes; prints the time ratio and the memory the records hold against
// the size of their compact JSON.
#include "../common/bench_file_records.h"
#include "../common/bench_summary.h"
#include "protocol/records/entity_records.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <simdjson.h>

#include <cstdio>

using namespace zt;

namespace {

constexpr int kRecords = 100000;

// The records as one JSON list.
QByteArray makeWireJson()
{
    QByteArray out;
    out.reserve(kRecords * 700);
    out.append('[');
    for (int i = 0; i < kRecords; ++i) {
        const CorvaneFile file = benchFileRecord(i);
        if (i > 0)
            out.append(',');
        writeRecordJson(file, out);
    }
    out.append(']');
    out.reserve(out.size() + qsizetype(simdjson::SIMDJSON_PADDING));
    return out;
}

const QByteArray &wire()
{
    static const QByteArray text = makeWireJson();
    return text;
}

void BM_SimdjsonDom(benchmark::State &state)
{
    simdjson::dom::parser parser;
    const QByteArray &text = wire();
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(text.constData(), std::size_t(text.size()), false).get(root))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_DecodeRecords(benchmark::State &state)
{
    const QByteArray &text = wire();
    for (auto _ : state) {
        auto records = CorvaneFile::listFromJsonText(text);
        benchmark::DoNotOptimize(records.data());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

// The records as one JSON list, as the server writes them.
QByteArray writeList(const std::vector<CorvaneFile> &records)
{
    QByteArray out;
    out.reserve(wire().size() + 16);
    out.append('[');
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i > 0)
            out.append(',');
        writeRecordJson(records[i], out);
    }
    out.append(']');
    return out;
}

void BM_WriteRecords(benchmark::State &state)
{
    const auto records = CorvaneFile::listFromJsonText(wire());
    for (auto _ : state) {
        QByteArray out = writeList(records);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * wire().size());
}

BENCHMARK(BM_SimdjsonDom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRecords)->Unit(benchmark::kMillisecond);

// Decodes the records once more, outside the timing: the memory they hold, and whether
// writing them back gives the input byte for byte.
void printMemoryFigures()
{
    const QByteArray &text = wire();
    malloc_trim(0);
    const std::size_t before = mallinfo2().uordblks;
    auto records = CorvaneFile::listFromJsonText(text);
    records.shrink_to_fit();
    const std::size_t held = mallinfo2().uordblks - before;

    const QByteArray out = writeList(records);
    const bool same = QByteArrayView(out) == QByteArrayView(text);

    std::printf("records: %d file records, %.1f MB of compact JSON\n", kRecords,
                double(text.size()) / 1e6);
    std::printf("figure: write back gives the input byte for byte: %s\n", same ? "yes" : "NO");
    std::printf("figure: %-52s %6.2fx  (%.1f MB / %.1f MB; goal at most 2)\n",
                "memory held by the records / their compact JSON",
                double(held) / double(text.size()), double(held) / 1e6, double(text.size()) / 1e6);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    zt::bench::printCores();
    printMemoryFigures();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    zt::bench::printRatio(summary, "decode into records / simdjson DOM parse", "BM_DecodeRecords",
                          "BM_SimdjsonDom", "goal at most 3");
    zt::bench::printRatio(summary, "write back / simdjson DOM parse", "BM_WriteRecords",
                          "BM_SimdjsonDom", "reported");
    return 0;
}

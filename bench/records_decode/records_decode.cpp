// Decodes 100,000 file records from their wire JSON and writes them back, against simdjson's
// DOM parse of the same bytes; prints the time ratio and the memory the records hold against
// the size of their compact JSON.
#include "../common/bench_file_records.h"
#include "protocol/records/entity_records.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <simdjson.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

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

template <class F>
double bestSeconds(int runs, F &&f)
{
    double best = 1e9;
    for (int r = 0; r < runs; ++r) {
        const auto start = std::chrono::steady_clock::now();
        f();
        const std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
        best = std::min(best, d.count());
    }
    return best;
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

void BM_WriteRecords(benchmark::State &state)
{
    const auto records = CorvaneFile::listFromJsonText(wire());
    for (auto _ : state) {
        QByteArray out;
        out.reserve(wire().size() + 16);
        out.append('[');
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (i > 0)
                out.append(',');
            writeRecordJson(records[i], out);
        }
        out.append(']');
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * wire().size());
}

BENCHMARK(BM_SimdjsonDom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRecords)->Unit(benchmark::kMillisecond);

void printFigures()
{
    const QByteArray &text = wire();
    simdjson::dom::parser parser;
    const double dom = bestSeconds(5, [&] {
        simdjson::dom::element root;
        if (parser.parse(text.constData(), std::size_t(text.size()), false).get(root))
            std::printf("parse failed\n");
        benchmark::DoNotOptimize(root);
    });
    const double decode = bestSeconds(5, [&] {
        auto records = CorvaneFile::listFromJsonText(text);
        benchmark::DoNotOptimize(records.data());
    });

    malloc_trim(0);
    const std::size_t before = mallinfo2().uordblks;
    auto records = CorvaneFile::listFromJsonText(text);
    records.shrink_to_fit();
    const std::size_t held = mallinfo2().uordblks - before;

    QByteArray out;
    const double write = bestSeconds(5, [&] {
        out.clear();
        out.reserve(text.size() + 16);
        out.append('[');
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (i > 0)
                out.append(',');
            writeRecordJson(records[i], out);
        }
        out.append(']');
    });
    const bool same = QByteArrayView(out) == QByteArrayView(text);

    std::printf("records: %d file records, %.1f MB of compact JSON\n", kRecords,
                double(text.size()) / 1e6);
    std::printf("simdjson DOM parse: %.1f ms\n", dom * 1e3);
    std::printf("decode into records: %.1f ms (%.2f x the DOM parse; goal at most 4)\n",
                decode * 1e3, decode / dom);
    std::printf("write back: %.1f ms (byte for byte the input: %s)\n", write * 1e3,
                same ? "yes" : "NO");
    std::printf("memory held by the records: %.1f MB (%.2f x the JSON; goal at most 2)\n",
                double(held) / 1e6, double(held) / double(text.size()));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    printFigures();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Parse and write a 20 MB array of file-like records: the project's JSON value against
// simdjson's own DOM and nlohmann's ordered_json, and writing against parsing.
#include "../common/bench_summary.h"
#include "pkg_core/json_object_v2.h"
#include "pkg_core/json_value.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

namespace {

// 20 × 1,048,576 = 20,971,520 bytes. It is a lower bound: the record that crosses it is still
// finished, and since main divides by 1e6 the printed size is about 21.0 MB.
constexpr size_t kTargetBytes = 20u << 20;

// Deterministic records shaped like the server's file records: columns, a few free-form
// settings and a list of metadata key/value records.
std::string makeRecords()
{
    // The fixed seed gives one build the same text in every run, so the cold child process parses
    // the same input as the warm benchmark it is compared with.
    std::mt19937_64 rng(20260102);
    // Each call draws once from the shared generator, so adding or removing a pick changes all the
    // values drawn after it.
    auto pick = [&](std::initializer_list<const char *> options) {
        return *(options.begin() + static_cast<ptrdiff_t>(rng() % options.size()));
    };
    std::string out = "[";
    // Each formatted piece must stay under 512 bytes with its terminator: snprintf cuts a longer
    // one short without failing, which would leave broken JSON for the parsers.
    char buf[512];
    for (int id = 1; out.size() < kTargetBytes; ++id) {
        if (id > 1)
            out += ',';
        // One draw feeds most number fields through remainders, taken before the cast to int so
        // none is negative. With r = 100, customerId is 3, active is false and createdAt is
        // 2026-05-17T04:40:41.100Z. Days stop at 28, so they are valid in any month.
        const unsigned long long r = rng();
        std::snprintf(
            buf, sizeof buf,
            R"({"id":%d,"customerId":%d,"parentId":%d,"version":%d,"active":%s,)"
            R"("name":"IMG_%06d_%s.%s","sortKey":"%08d","fileType":"%s",)"
            R"("fileGroup":"%s","withHistory":%s,"belongsToId":null,)"
            R"("createdAt":"2026-%02d-%02dT%02d:%02d:%02d.%03dZ",)"
            R"("updatedAt":"2026-%02d-%02dT%02d:%02d:%02d.%03dZ",)"
            R"("createdBy":%d,"updatedBy":%d,"size":%llu,"dpi":%d.%d,)",
            id, 1 + int(r % 7), 1000 + int(r % 997), 1 + int(r % 40), (r & 1) ? "true" : "false",
            id, pick({"front", "back", "detail", "Größe"}), pick({"jpg", "png", "pdf", "tif"}), id,
            pick({"image/jpeg", "image/png", "application/pdf", "image/tiff"}),
            pick({"image", "document", "template"}), (r & 2) ? "true" : "false", 1 + int(r % 12),
            1 + int(r % 28), int(r % 24), int(r % 60), int(r % 59), int(r % 1000),
            1 + int((r >> 8) % 12), 1 + int((r >> 8) % 28), int((r >> 8) % 24), int((r >> 8) % 60),
            int((r >> 8) % 59), int((r >> 8) % 1000), 1 + int(r % 50), 1 + int((r >> 4) % 50),
            (r >> 16) % 50000000ull, 72 + int(r % 300), int((r >> 3) % 10));
        out += buf;
        // Leaves the metadata array open for the loop below. The raw literal keeps its
        // backslashes, so the quotes around A4 arrive in the text as JSON escapes.
        std::snprintf(buf, sizeof buf,
                      R"("settings":{"width":%d,"height":%d,"colorSpace":"%s","ratio":%.6f,)"
                      R"("tags":["%s","%s"]},"metadata":[)",
                      100 + int(r % 4000), 100 + int((r >> 12) % 4000),
                      pick({"RGB", "CMYK", "Gray"}), double(r % 100000) / 7919.0,
                      pick({"summer", "winter", "sale", "new"}),
                      pick({"store", "web", R"(print \"A4\")"}));
        out += buf;
        // Two to five entries, so m is at most 4 and id * 10 + m stays unique: record 7 has 70 to
        // 74 at most, record 8 starts at 80.
        const int metaCount = 2 + int(r % 4);
        for (int m = 0; m < metaCount; ++m) {
            std::snprintf(buf, sizeof buf,
                          R"(%s{"id":%d,"customerId":%d,"belongsToId":%d,"key":"%s",)"
                          R"("value":"%s","type":"%s"})",
                          m ? "," : "", id * 10 + m, 1 + int(r % 7), id,
                          pick({"campaign", "store", "week", "approved"}),
                          pick({"W01", "Amsterdam\\nNoord", "true", "42"}),
                          pick({"String", "int", "bool"}));
            out += buf;
        }
        out += "]}";
    }
    out += ']';
    return out;
}

const std::string &records()
{
    // Built on the first call and kept for the whole process, so views of it stay valid. main asks
    // for its size before the benchmarks run, which keeps the generation out of their timings.
    static const std::string text = makeRecords();
    return text;
}

void setBytes(benchmark::State &state)
{
    // Counts the input text for ZtWrite too, so its throughput is per byte of input, not per byte
    // written.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(records().size()));
}

void SimdjsonDom(benchmark::State &state)
{
    // Kept outside the loop so its buffers are reused between iterations. The root element refers
    // into the parser and is valid only until the next parse.
    simdjson::dom::parser parser;
    // simdjson may read past the end of its input, so it needs a padded copy, made here before
    // timing starts.
    const simdjson::padded_string padded(records());
    for (auto _ : state) {
        simdjson::dom::element root = parser.parse(padded).value();
        benchmark::DoNotOptimize(root);
    }
    setBytes(state);
}

void ZtParse(benchmark::State &state)
{
    for (auto _ : state) {
        // The value dies at the end of each iteration, so the time includes freeing the tree as
        // well as building it.
        zt::JsonValue v = zt::parseJson(std::string_view(records()));
        benchmark::DoNotOptimize(v);
    }
    setBytes(state);
}

void ZtParseWrapped(benchmark::State &state)
{
    const QByteArrayView view(records().data(), static_cast<qsizetype>(records().size()));
    for (auto _ : state) {
        zt::JsonObjectV2 o = zt::JsonObjectV2::fromJsonString(view);
        benchmark::DoNotOptimize(o);
    }
    setBytes(state);
}

void NlohmannOrdered(benchmark::State &state)
{
    for (auto _ : state) {
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(records());
        benchmark::DoNotOptimize(j);
    }
    setBytes(state);
}

void ZtWrite(benchmark::State &state)
{
    // Parsed once before the loop, so only the writing is timed.
    const zt::JsonValue v = zt::parseJson(std::string_view(records()));
    size_t size = 0;
    for (auto _ : state) {
        QByteArray out = zt::writeJson(v);
        size = static_cast<size_t>(out.size());
        benchmark::DoNotOptimize(out);
    }
    setBytes(state);
    // Length of the last output, reported because the byte rate does not show it.
    state.counters["bytes_written"] = static_cast<double>(size);
}

// main looks results up by these function names as strings, so a rename has to be made there as
// well.
BENCHMARK(SimdjsonDom)->Unit(benchmark::kMillisecond);
BENCHMARK(ZtParse)->Unit(benchmark::kMillisecond);
BENCHMARK(ZtParseWrapped)->Unit(benchmark::kMillisecond);
BENCHMARK(NlohmannOrdered)->Unit(benchmark::kMillisecond);
BENCHMARK(ZtWrite)->Unit(benchmark::kMillisecond);

// The first parse in a fresh process, with cold pools and pages: run as a child of its own.
constexpr const char *kColdParseFlag = "--zt_cold_parse";

int printColdParseSeconds()
{
    // Makes the records before the clock starts; otherwise their generation would count as
    // parsing.
    const std::string_view text(records());
    // Parsed and dropped, as one iteration of ZtParse does.
    const auto start = std::chrono::steady_clock::now();
    {
        zt::JsonValue v = zt::parseJson(text);
        benchmark::DoNotOptimize(v);
    }
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
    std::printf("%.9f\n", d.count());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Handled before anything is printed, so the child's only output is its seconds. The flag
    // counts only as the sole argument.
    if (argc == 2 && std::string_view(argv[1]) == kColdParseFlag)
        return printColdParseSeconds();
    zt::bench::printCores();
    std::printf("input: %.1f MB of records\n", static_cast<double>(records().size()) / 1e6);
    const double cold = zt::bench::medianOfFreshProcesses(kColdParseFlag);
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    using zt::bench::printRatio;
    printRatio(summary, "project parse / simdjson DOM parse", "ZtParse", "SimdjsonDom",
               "goal at most 3");
    // The project's time is the divisor here, unlike in the ratio above, so higher is better: 500
    // ms against 80 ms gives 6.25 and meets the goal.
    printRatio(summary, "nlohmann ordered_json parse / project parse", "NlohmannOrdered", "ZtParse",
               "goal at least 5");
    // Skipped when ZtParse has no result or the cold median is not positive, so a missing
    // measurement prints no ratio.
    if (const double *warm = summary.seconds("ZtParse"); warm && cold > 0)
        printRatio("first parse in a fresh process / warm parse", cold, *warm,
                   "goal at most 2; medians of 5 processes and of 5 repetitions");
    printRatio(summary, "project write / project parse", "ZtWrite", "ZtParse", "reported");
    printRatio(summary, "JsonObjectV2 parse / project parse", "ZtParseWrapped", "ZtParse",
               "reported");
    return 0;
}

// A FilesStore of 100,000 file records takes 10,000 pushes (created, changed, deleted) whose
// refetches are answered in process, then lookups by id and by parent. Compares the time per
// applied push with decoding its record alone, and the store's memory with the records'
// compact JSON.
#include "../common/bench_file_records.h"
#include "../common/bench_summary.h"
#include "core/stores/files_store.h"
#include "protocol/client/client.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <vector>

namespace zt {
namespace {

constexpr int kRecords = 100'000;
constexpr int kCreated = 3'000;
constexpr int kChanged = 4'000;
constexpr int kDeleted = kCreated; // the new records are deleted again
constexpr qint64 kCustomer = 3;

struct SignedIn final : IStoreUserInfo
{
    bool isSignedIn() const override { return true; }
    std::optional<qint64> customerId() const override { return kCustomer; }
};

// The server's side in process: each record's answer text, by id from the first id. Finding
// the answer is the server's part; a table by position keeps it from being timed as a hash
// look-up of 103,000 nodes (about 8 % of the pushes' time), and the rest of the answer
// (decoding it into the record) is as a real answer's.
constexpr qint64 kFirstId = 1000;
std::vector<QByteArray> g_answerTexts;
struct Answers
{
    QByteArray &operator[](qint64 id) { return g_answerTexts[size_t(id - kFirstId)]; }
    const QByteArray &at(qint64 id) const { return g_answerTexts.at(size_t(id - kFirstId)); }
    void emplace(qint64 id, QByteArray text)
    {
        if (g_answerTexts.size() <= size_t(id - kFirstId))
            g_answerTexts.resize(size_t(id - kFirstId) + 1);
        (*this)[id] = std::move(text);
    }
} g_answers;

QCoro::Task<std::optional<CorvaneFile>> answerFindById(qint64, qint64 id)
{
    if (id < kFirstId || id - kFirstId >= qint64(g_answerTexts.size()))
        co_return std::nullopt;
    co_return CorvaneFile::fromJsonText(g_answers[id]);
}

qint64 heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

struct Fixture
{
    QTemporaryDir folder;
    ZTEventBus bus;
    SignedIn user;
    std::unique_ptr<Client> client;
    std::unique_ptr<FilesStore> store;
    qint64 storeBytes = 0;
    qint64 jsonBytes = 0;
    std::vector<CorvaneEntityCreated> created; // the pushes of the new records
    std::vector<CorvaneEntityDeleted> deleted; // and of their removal

    Fixture()
    {
        SessionKeyStore::Options options;
        options.useSecretStore = false;
        options.fileFolder = folder.path();
        client = std::make_unique<Client>(QUrl(QStringLiteral("http://127.0.0.1:9/")),
                                          std::make_shared<SessionKeyStore>(options), nullptr);
        g_answerTexts.reserve(size_t(kRecords + kCreated));
        for (int i = 0; i < kRecords + kCreated; ++i) {
            const CorvaneFile file = benchFileRecord(i);
            g_answers.emplace(*file.id, file.toJsonText());
            if (i < kRecords)
                continue;
            CorvaneEntityCreated c;
            c.id = *file.id;
            c.parentId = file.parentId;
            c.customerId = kCustomer;
            c.className = QStringLiteral("CorvaneFile");
            created.push_back(c);
            CorvaneEntityDeleted d;
            d.id = *file.id;
            d.customerId = kCustomer;
            d.parentId = file.parentId;
            d.className = QStringLiteral("CorvaneFile");
            deleted.push_back(d);
        }
        for (int i = 0; i < kRecords; ++i)
            jsonBytes += g_answers.at(1000 + i).size();
        const qint64 before = heapInUse();
        store = std::make_unique<FilesStore>(*client, bus, user, std::nullopt,
                                             FilesStore::Options{.findById = answerFindById});
        bus.fire(UserInfoModelEvent{});
        drainMicrotasks();
        // Loaded one by one through fetchById, which also marks each folder as loaded.
        for (int i = 0; i < kRecords; ++i)
            store->fetchById(1000 + i, {.ifNotPresent = false});
        benchmark::DoNotOptimize(store->usedStorage());
        storeBytes = heapInUse() - before;
    }
};

std::unique_ptr<Fixture> g_fixture;
Fixture &fixture()
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

// The changed pushes of one round, as the server sends them: each record's next version on
// the server, made there first. Made outside the timing: this is the server's part. Not
// inlined, so a profile tells it (and firePushes, the timed part) from the rest.
[[gnu::noinline]] std::vector<CorvaneEntityChanged> changedPushes(Fixture &f, int round)
{
    std::vector<CorvaneEntityChanged> pushes;
    pushes.reserve(kChanged);
    for (int i = 0; i < kChanged; ++i) {
        const qint64 id = 1000 + (i * 7 + round) % kRecords;
        CorvaneFile file = CorvaneFile::fromJsonText(g_answers.at(id));
        file.version += round;
        g_answers[id] = file.toJsonText();
        const auto cached = f.store->findById(id);
        if (!cached)
            continue;
        CorvaneEntityChanged changed;
        changed.id = id;
        changed.customerId = kCustomer;
        changed.version = cached->version + 1;
        changed.parentId = cached->parentId;
        changed.className = QStringLiteral("CorvaneFile");
        pushes.push_back(changed);
    }
    return pushes;
}

// The pushes of one round: created, changed, deleted.
[[gnu::noinline]] void firePushes(Fixture &f, const std::vector<CorvaneEntityChanged> &changed)
{
    for (const CorvaneEntityCreated &created : f.created) {
        f.bus.fire(created);
        drainMicrotasks();
    }
    for (const CorvaneEntityChanged &push : changed) {
        f.bus.fire(push);
        drainMicrotasks();
    }
    for (const CorvaneEntityDeleted &deleted : f.deleted) {
        f.bus.fire(deleted);
        drainMicrotasks();
    }
}

// 10,000 pushes: 3,000 created (asked for and stored), 4,000 changed (asked for again and
// replaced), 3,000 deleted; the store ends as it began.
void BM_Pushes(benchmark::State &state)
{
    Fixture &f = fixture();
    int round = 0;
    // Kept past the timed part, so freeing the pushes (the server's part too) is not timed.
    std::vector<CorvaneEntityChanged> changed;
    for (auto _ : state) {
        ++round;
        state.PauseTiming();
        changed = changedPushes(f, round);
        state.ResumeTiming();
        firePushes(f, changed);
        // The used-storage report that follows the burst is part of the work.
        benchmark::DoNotOptimize(f.store->usedStorage());
    }
    if (f.store->length() != kRecords)
        state.SkipWithError("the store did not end as it began");
}

// Decoding the 7,000 records those pushes fetch, alone.
void BM_DecodeAlone(benchmark::State &state)
{
    Fixture &f = fixture();
    std::vector<QByteArray> texts;
    for (int i = 0; i < kCreated; ++i)
        texts.push_back(g_answers.at(1000 + kRecords + i));
    for (int i = 0; i < kChanged; ++i)
        texts.push_back(g_answers.at(1000 + (i * 7 + 1) % kRecords));
    for (auto _ : state) {
        for (const QByteArray &text : texts)
            benchmark::DoNotOptimize(CorvaneFile::fromJsonText(text));
    }
    benchmark::DoNotOptimize(f.store.get());
}

// What the store adds per stored record for the storage size: counting it from its columns.
void BM_SizeAlone(benchmark::State &state)
{
    Fixture &f = fixture();
    std::vector<RecordPtr<CorvaneFile>> files;
    for (int i = 0; i < kCreated + kChanged; ++i)
        files.push_back(f.store->findById(1000 + i));
    for (auto _ : state) {
        for (const auto &file : files)
            benchmark::DoNotOptimize(recordPlainLength(*file));
    }
}

void BM_FindById(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        for (int i = 0; i < kRecords; ++i)
            benchmark::DoNotOptimize(f.store->findById(1000 + i));
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// Every folder's files (97 folders of about 1,030 files).
void BM_FindByParentId(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        for (qint64 parent = 500; parent < 597; ++parent)
            benchmark::DoNotOptimize(f.store->findByParentId(parent));
    }
    state.SetItemsProcessed(state.iterations() * 97);
}

// The sorted ids of every folder, as a record list asks for them.
void BM_FindIdsByParent(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        for (qint64 parent = 500; parent < 597; ++parent)
            benchmark::DoNotOptimize(f.store->findIds({.parentId = parent}));
    }
    state.SetItemsProcessed(state.iterations() * 97);
}

BENCHMARK(BM_Pushes)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAlone)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SizeAlone)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindById)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindByParentId)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindIdsByParent)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zt

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The level the application runs at (initLogging): the handlers' trace lines are not written.
    zt::Logger::root().setLevel(zt::Level::WARNING);
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    const double pushes = zt::kCreated + zt::kChanged + zt::kDeleted;
    const double fetched = zt::kCreated + zt::kChanged;
    const double *push = summary.seconds("BM_Pushes");
    const double *decode = summary.seconds("BM_DecodeAlone");
    if (push && decode) {
        std::printf("figure: %-52s %8.2f us\n", "time per applied push", *push / pushes * 1e6);
        std::printf("figure: %-52s %8.2f us\n", "decoding one pushed record alone",
                    *decode / fetched * 1e6);
        // The pushes that fetch a record against decoding that record; the deleted pushes
        // count at their own cost, so the comparison leaves them in.
        zt::bench::printRatioIn("push applied / its record decoded alone", *push / pushes * 1e6,
                                *decode / fetched * 1e6, "us", "goal at most 2");
    }
    if (const double *size = summary.seconds("BM_SizeAlone"))
        std::printf("figure: %-52s %8.2f us\n", "of a push: counting its size",
                    *size / fetched * 1e6);
    if (const double *byId = summary.seconds("BM_FindById"))
        std::printf("figure: %-52s %8.1f ns\n", "findById", *byId / zt::kRecords * 1e9);
    if (const double *byParent = summary.seconds("BM_FindByParentId"))
        std::printf("figure: %-52s %8.1f us\n", "findByParentId (about 1,030 files)",
                    *byParent / 97 * 1e6);
    if (const double *ids = summary.seconds("BM_FindIdsByParent"))
        std::printf("figure: %-52s %8.1f us\n", "findIds of a folder, sorted", *ids / 97 * 1e6);
    if (zt::g_fixture) {
        const zt::Fixture &f = *zt::g_fixture;
        std::printf("figure: %-52s %8.1f MB\n", "store memory (100,000 records)",
                    double(f.storeBytes) / 1e6);
        std::printf("figure: %-52s %8.1f MB\n", "the records' compact JSON",
                    double(f.jsonBytes) / 1e6);
        zt::bench::printRatioIn("store memory / compact JSON", double(f.storeBytes) / 1e6,
                                double(f.jsonBytes) / 1e6, "MB", "goal at most 2.5");
    }
    zt::g_fixture.reset();
    return 0;
}

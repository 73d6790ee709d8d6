// The administration lists' figures over 10,000 user groups with metadata, each listing
// definitions and groups by id: the JSON export (copy, rewrite, names for ids, two-space text)
// against writing the same records' JSON maps indented by the project's writer.
#include "../common/bench_summary.h"
#include "core/admin/zt_list_app_export.h"
#include "protocol/records/entity_records.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace zt {

namespace bench_list_apps {

using namespace Qt::StringLiterals;

constexpr int kGroups = 10'000;

struct Fixture
{
    QList<std::shared_ptr<const IDatabaseObject>> records;
    ZTListAppExport::Names names;
    ZTListAppProfile profile = ZTListAppProfile::of(ZTListAppKind::userGroups);

    Fixture()
    {
        // The template's keys where the row does not carry them.
        if (profile.exportRemovedKeys.isEmpty())
            profile.exportRemovedKeys = {u"id"_s,        u"version"_s,   u"customerId"_s,
                                         u"userInfo"_s,  u"createdBy"_s, u"updatedBy"_s,
                                         u"createdAt"_s, u"updatedAt"_s, u"copyOfId"_s};
        if (profile.exportRemovedMetadataKeys.isEmpty())
            profile.exportRemovedMetadataKeys = {u"id"_s, u"customerId"_s, u"belongsToId"_s,
                                                 u"definitionId"_s};
        for (qint64 id = 1; id <= 20; ++id)
            names.definitions.insert(id, u"definition%1"_s.arg(id));
        for (int i = 0; i < kGroups; ++i) {
            auto group = std::make_shared<CorvaneUserGroup>();
            group->id = 100'000 + i;
            group->customerId = 2;
            group->name = u"Group %1"_s.arg(i);
            group->description = u"The description of group %1"_s.arg(i);
            group->version = 3;
            group->createdAt = ZTDateTime::now();
            group->metadataDefinitionIds = QList<qint64>{1, 2, 3 + i % 18, 99};
            group->userGroupIds = QList<qint64>{100'000 + (i + 1) % kGroups, 7};
            group->metadata.emplace();
            for (int k = 0; k < 3; ++k) {
                CorvaneUserGroupMetadata entry;
                entry.id = 1'000'000 + i * 3 + k;
                entry.customerId = 2;
                entry.belongsToId = *group->id;
                entry.definitionId = 1 + k;
                entry.key = u"definition%1"_s.arg(1 + k);
                entry.value = u"value %1 of %2"_s.arg(k).arg(i);
                entry.type = u"String"_s;
                group->metadata->append(entry);
            }
            names.userGroups.insert(*group->id, group->name);
            records.append(group);
        }
    }
};

std::unique_ptr<Fixture> g_fixture;
Fixture &fixture()
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

void BM_ListAppExport(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(ZTListAppExport::text(f.profile, f.records, f.names));
}

void BM_IndentedMaps(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        JsonValue list = JsonValue::newList();
        for (const auto &record : f.records)
            list.listIf()->push_back(JsonValue(record->toMap()));
        benchmark::DoNotOptimize(writeJson(list, 2));
    }
}

BENCHMARK(BM_ListAppExport)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndentedMaps)->UseRealTime()->Unit(benchmark::kMillisecond);

// The opening of a list's tab over the same groups joins here, with its figure in main.

} // namespace bench_list_apps

} // namespace zt

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    zt::bench::printRatio(summary, "JSON export of 10,000 groups / indented maps",
                          "BM_ListAppExport", "BM_IndentedMaps", "goal at most 2");
    zt::bench_list_apps::g_fixture.reset();
    return 0;
}

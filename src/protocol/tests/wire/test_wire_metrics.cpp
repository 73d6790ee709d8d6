/*
 * Checks the two metrics records, for the queue and for the machine, in two ways. The first test
 * covers their JSON text and the independence of a clone; the second covers access to fields by
 * name, which has to behave as it does on CorvaneDummyRecord. The point that matters when changing
 * them is that a metrics column can't be reached by its name: such a name leads to the metadata,
 * and the column keeps its value.
 */
#include "protocol/metrics/metrics.h"
#include "protocol/records/entity_records.h"

#include <gtest/gtest.h>

using namespace zt;

namespace {

TEST(WireMetrics, KeyOrderRoundTripAndDeepClone)
{
    // Adjacent raw literals are joined into one text without a separator, so the comma between two
    // keys has to stand inside one of the pieces.
    const QByteArray queue =
        R"({"time":"2024-05-01T10:00:00.000Z","version":1,"serverId":"s","name":"q","jobs":3,)"
        R"("consumers":1,"customerId":0,"active":true,"createdAt":"2024-05-01T10:00:00.000Z"})";
    EXPECT_EQ(QueueMetrics::fromJsonText(queue).toJsonText(), queue);

    const QByteArray machine =
        R"({"id":4,"time":"2024-05-01T10:00:00.000Z","version":1,"serverId":"s","osName":"Linux",)"
        R"("cpuCores":8,"freePhysicalMemory":1,"totalPhysicalMemory":2,"usedPhysicalMemory":1,)"
        R"("freeVirtualMemory":3,"totalVirtualMemory":4,"usedVirtualMemory":1,"customerId":0,)"
        R"("name":"m","active":true,"createdAt":"2024-05-01T10:00:00.000Z","emailDomain":"e",)"
        R"("metadata":[{"customerId":0,"belongsToId":4,"key":"k","value":"v","type":"String"}],)"
        R"("value":"x","userIds":[1]})";
    // Kept const, so that later changes to the clone can only show up here if the two objects
    // share data.
    const MachineMetrics sample = MachineMetrics::fromJsonText(machine);
    EXPECT_EQ(sample.toJsonText(), machine);

    MachineMetrics copy = sample.clone();
    copy.userIds->append(2);
    // "k" isn't a column, so this changes the value inside the clone's metadata entry. The
    // original still reads "v", which shows that the list and also its entries were copied.
    copy.setField(QStringLiteral("k"), QStringLiteral("changed"));
    EXPECT_EQ(sample.userIds->size(), 1);
    EXPECT_EQ(sample.getString(QStringLiteral("k")), QStringLiteral("v"));
    // "version" is a real column and holds a number, so text is refused and not stored as
    // metadata.
    EXPECT_THROW(copy.setField(QStringLiteral("version"), QStringLiteral("7")), TypeException);

    QueueMetrics bare = QueueMetrics::fromJsonText(queue);
    // Absent metadata stays absent in a clone and doesn't become an empty list.
    EXPECT_FALSE(bare.clone().metadata);
}

// The metrics records take the scratch record's field access: the fifteen common keys, klass
// CorvaneDummyRecord, and their samples are metadata keys like any other name.
TEST(WireMetrics, FieldAccessIsTheScratchRecords)
{
    const QByteArray created = R"("createdAt":"2024-05-01T10:00:00.000Z")";
    struct Row
    {
        // std::function is needed because the lambdas capture the shared creation text, which a
        // plain function pointer couldn't hold.
        std::function<std::unique_ptr<IDatabaseObject>()> make;
        QStringList samples;
    };
    const Row rows[] = {
        {[&] {
             return std::make_unique<MachineMetrics>(MachineMetrics::fromJsonText(
                 R"({"time":"2024-05-01T10:00:00.000Z","version":1,"serverId":"s",)"
                 R"("freePhysicalMemory":1,"totalPhysicalMemory":2,"usedPhysicalMemory":1,)"
                 R"("freeVirtualMemory":3,"totalVirtualMemory":4,"usedVirtualMemory":1,)"
                 R"("customerId":3,"name":"m","active":true,)" +
                 created + R"(,"emailDomain":"e","value":"x"})"));
         },
         {u"time"_qs, u"serverId"_qs, u"osName"_qs, u"hostname"_qs, u"cpuCores"_qs,
          u"freePhysicalMemory"_qs, u"usedVirtualMemory"_qs, u"emailDomain"_qs, u"value"_qs}},
        {[&] {
             return std::make_unique<QueueMetrics>(QueueMetrics::fromJsonText(
                 R"({"time":"2024-05-01T10:00:00.000Z","version":1,"serverId":"s","name":"q",)"
                 R"("jobs":3,"consumers":1,"customerId":3,"active":true,)" +
                 created + R"(,"emailDomain":"e","value":"x"})"));
         },
         {u"time"_qs, u"serverId"_qs, u"jobs"_qs, u"consumers"_qs, u"emailDomain"_qs, u"value"_qs}},
    };
    const CorvaneDummyRecord scratch = CorvaneDummyRecord::empty();
    for (const Row &row : rows) {
        const std::unique_ptr<IDatabaseObject> record = row.make();
        SCOPED_TRACE(record->className().toStdString());
        EXPECT_EQ(record->keys(), scratch.keys());
        EXPECT_EQ(record->keys().size(), 15);
        EXPECT_EQ(record->klass(), EntityClass::CorvaneDummyRecord);
        // The common columns are reached by name.
        EXPECT_EQ(record->getField(u"customerId"_qs), FieldValue(qint64{3}));
        EXPECT_THROW(record->setField(u"version"_qs, u"7"_qs), TypeException);
        // Taken before the loop writes anything, as the reference for the columns.
        const JsonMapPtr columns = record->toMap();
        for (const QString &sample : row.samples) {
            SCOPED_TRACE(sample.toStdString());
            // The fallback comes back although most samples have a value in their column, such as
            // "jobs" with 3.
            EXPECT_EQ(record->getField(sample, u"none"_qs), FieldValue(u"none"_qs));
            // Written by name, a sample becomes a metadata record; the column stays.
            record->setField(sample, u"by name"_qs);
            EXPECT_EQ(record->getField(sample), FieldValue(u"by name"_qs));
            EXPECT_EQ(writeJson(record->toMap()->value(sample)), writeJson(columns->value(sample)));
            // Takes the metadata entry away again, so each sample starts from the same state.
            record->removeField(sample);
        }
    }
}

} // namespace

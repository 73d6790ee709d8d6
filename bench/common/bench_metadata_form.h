#pragma once

// What the benchmarks of metadata forms share: the demo tenant's fixtures with records of
// their own, the definitions loaded into the store before anything is timed, and the watch
// that notes when the window's update that drew a form has ended.
#include "bench_demo_world.h"
#include "bench_first_paint.h"
#include "core/stores/metadata_definitions_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <functional>

namespace zt::bench {

// One field of a bench record: its definition's name, types and stored value (a JSON text).
struct BenchField
{
    QByteArray name;
    QByteArray valueType;
    QByteArray inputType;
    QByteArray value;
    QByteArray settings = "{}";
};

// The stored definitions of the fields, ids from firstId on, as a JSON list's items; each
// carries every field a stored definition has, so that the server streams them.
inline QByteArray definitionsJsonOf(const QList<BenchField> &fields, qint64 firstId)
{
    QByteArray json;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const BenchField &f = fields[i];
        const QByteArray label = "Veld " + QByteArray::number(i);
        json +=
            (i ? ", " : "") + QByteArray("{\"id\": ") + QByteArray::number(firstId + i) +
            ", \"customerId\": 2, \"name\": \"" + f.name +
            "\", \"active\": true, \"version\": 1, \"createdAt\": "
            "\"2026-01-02T03:04:05.000Z\", \"updatedAt\": \"2026-01-02T03:04:05.000Z\", "
            "\"description\": \"" +
            label + "\", \"sortKey\": \"B" + QByteArray::number(1000 + i) +
            "\", \"label\": {\"en_US\": \"" + label + "\", \"nl_NL\": \"" + label +
            "\"}, \"help\": {\"en_US\": \"" + label + "\", \"nl_NL\": \"" + label +
            "\"}, \"valueType\": \"" + f.valueType + "\", \"inputType\": \"" + f.inputType +
            "\", \"inputValidation\": {}, \"batchEditable\": true, \"settings\": " + f.settings +
            ", \"metadataDefinitionIds\": [], \"metadata\": [], \"userGroupIds\": [], "
            "\"private\": false}";
    }
    return json;
}

// A stored file of customer 2 in folder parentId holding the fields' values, their
// definitions from firstId on and the values' ids from firstValueId on.
inline QByteArray fileJsonOf(qint64 id, const QByteArray &name, qint64 parentId,
                             const QList<BenchField> &fields, qint64 firstId, qint64 firstValueId)
{
    QByteArray ids;
    QByteArray values;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QByteArray definition = QByteArray::number(firstId + i);
        ids += (i ? ", " : "") + definition;
        values += (i ? ", " : "") + QByteArray("{\"id\": ") + QByteArray::number(firstValueId + i) +
                  ", \"customerId\": 2, \"belongsToId\": " + QByteArray::number(id) +
                  ", \"definitionId\": " + definition + ", \"key\": \"" + fields[i].name +
                  "\", \"value\": " + fields[i].value + ", \"type\": \"" + fields[i].valueType +
                  "\"}";
    }
    return "{\"id\": " + QByteArray::number(id) + ", \"customerId\": 2, \"name\": \"" + name +
           "\", \"active\": true, \"version\": 1, \"createdAt\": "
           "\"2026-01-02T03:04:05.000Z\", \"updatedAt\": \"2026-01-02T03:04:05.000Z\", "
           "\"parentId\": " +
           QByteArray::number(parentId) + ", \"sortKey\": \"" + name +
           "\", \"metadataDefinitionIds\": [" + ids + "], \"metadata\": [" + values +
           "], \"userGroupIds\": []}";
}

// A copy of the demo fixtures in folder with one more records file, named fileName.
inline QString demoFixturesWith(const QTemporaryDir &folder, const QString &fileName,
                                const QByteArray &records)
{
    const QDir demo(QStringLiteral(ZT_DEMO_FIXTURES));
    const QDir target(folder.path());
    QDirIterator files(demo.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString relative = demo.relativeFilePath(files.next());
        target.mkpath(QFileInfo(relative).path());
        QFile::copy(demo.filePath(relative), target.filePath(relative));
    }
    QFile file(target.filePath(QStringLiteral("records/") + fileName));
    if (!file.open(QIODevice::WriteOnly) || file.write(records) != records.size())
        std::fprintf(stderr, "the bench records were not written\n");
    return folder.path();
}

inline void settle()
{
    runUntil([] { return false; }, 200);
}

// The customer's definitions in the store, as the desktop's load after the sign-in leaves them;
// lastId is one of the bench's own, to check they came.
inline void loadDefinitions(MetadataDefinitionsStore &definitions, qint64 customer, qint64 lastId)
{
    bool done = false;
    auto run = [&]() -> QCoro::Task<> {
        co_await definitions.fetchForCustomer(customer);
        done = true;
    };
    auto task = run();
    runUntil([&] { return done; }, 60'000);
    if (!definitions.findDefinitionById(lastId))
        std::fprintf(stderr, "the definitions were not loaded\n");
}

} // namespace zt::bench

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
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <functional>

namespace zt::bench {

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

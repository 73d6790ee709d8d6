/*
 * Makes repeatable file records and answers lookups by id from a shared map of JSON texts. Filling
 * the map is left to the caller; a lookup parses the stored text anew each time and gives no value
 * for an id that has no entry.
 */
#pragma once

#include "pkg_core/zt_date_time.h"
#include "protocol/records/entity_records.h"

#include <qcoro/qcorotask.h>

#include <optional>
#include <unordered_map>

namespace zt {

// The i-th of a deterministic series of file records with the columns a file list carries.
inline CorvaneFile benchFileRecord(int i)
{
    const ZTDateTime base = *ZTDateTime::utc(2024, 5, 1, 10);
    CorvaneFile file = CorvaneFile::empty();
    file.id = 1000 + i;
    file.customerId = 3;
    file.parentId = 500 + i % 97;
    file.name = QStringLiteral("poster-%1-A%2.pdf").arg(i).arg(i % 5);
    file.version = i % 13;
    // The cast comes before the multiplication because an int product would overflow from i = 2148
    // on. Each step is a second and 3 microseconds, so record 2 lies 2.000006 s after the base.
    file.createdAt = ZTDateTime::fromMicrosecondsSinceEpoch(
        base.microsecondsSinceEpoch() + qint64(i) * 1000003, true);
    file.createdBy = 17;
    file.updatedAt = file.createdAt;
    file.updatedBy = 17;
    if (i % 3 == 0)
        file.sortKey = QStringLiteral("B%1").arg(i % 10);
    file.metadataDefinitionIds = QList<qint64>{11, 12, 13};
    file.userGroupIds = QList<qint64>{2};
    file.fileType = QStringLiteral("imposition");
    file.withHistory = i % 2 == 0;
    file.setField(QStringLiteral("region"), QStringLiteral("North"));
    file.setField(QStringLiteral("pages"), qint64(i % 8 + 1));
    for (auto &m : *file.metadata) {
        m.id = 9000000 + i;
        m.definitionId = 11;
    }
    return file;
}

// The server's side in process: each record's answer text by id, for FilesStore's findById
// option.
inline std::unordered_map<qint64, QByteArray> &benchFileAnswers()
{
    // A static local of an inline function is one object for the whole program, so every includer
    // fills and reads the same map.
    static std::unordered_map<qint64, QByteArray> answers;
    return answers;
}

inline QCoro::Task<std::optional<CorvaneFile>> benchAnswerFindById(qint64, qint64 id)
{
    const auto found = benchFileAnswers().find(id);
    if (found == benchFileAnswers().end())
        co_return std::nullopt;
    co_return CorvaneFile::fromJsonText(found->second);
}

} // namespace zt

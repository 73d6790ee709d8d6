/*
 * Looks for a name that is still free in a folder by trying numbered variants in turn and asking
 * for each whether it exists.
 */
#include "core/file_system/zt_rename_rule.h"

#include "core/services/file_name_service.h"

#include <QRegularExpression>

namespace zt {

namespace {

QString cleanedNamePart(QString part)
{
    static const QRegularExpression counter(QStringLiteral("\\([0-9]+\\)"));
    return part.remove(counter).trimmed();
}

} // namespace

QStringList renameCandidates(const QString &name)
{
    QStringList parts = name.split(u'.');
    // The number goes before the last extension: "a.b (7).pdf" has base 1, whose part is cleaned
    // to "b", and gives "a.b (1).pdf", "a.b (2).pdf" and so on. A name without a dot is numbered
    // as a whole.
    const qsizetype base = parts.size() > 1 ? parts.size() - 2 : 0;
    const QString cleaned = cleanedNamePart(parts.at(base));
    QStringList candidates;
    candidates.reserve(kRenameCandidateCount);
    for (int i = 1; i <= kRenameCandidateCount; ++i) {
        parts[base] = cleaned + QStringLiteral(" (") + QString::number(i) + u')';
        candidates.append(parts.join(u'.'));
    }
    return candidates;
}

QCoro::Task<CallResult<QString>> firstFreeName(QString name, ExistsByName existsByName)
{
    for (const QString &candidate : renameCandidates(name)) {
        const CallResult<bool> exists = co_await existsByName(candidate);
        if (exists.isFailed())
            co_return CallResult<QString>::failed(*exists.failure());
        // An answer without a value counts as taken, so a name is handed out only on a clear no.
        if (!exists.valueOr(true))
            co_return CallResult<QString>::answered(candidate);
    }
    // Each candidate was taken: there is no name, but no failure either.
    co_return CallResult<QString>::nothing();
}

ExistsByName existsByNameIn(Client &client, qint64 customerId, qint64 folderId)
{
    return FileNameService(client).existsByName(customerId, folderId);
}

} // namespace zt

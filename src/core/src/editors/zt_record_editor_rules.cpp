/*
 * Holds the small decisions a record editor makes around validating and saving: what to tell the
 * user about findings, insert or update, and how a typed password is passed on. The functions keep
 * no state and work only on their arguments. Both password helpers go through newPassword, so they
 * agree on when a password counts as typed. removeRootIds changes the record it is given, while
 * addViewerFields works on a clone.
 */
#include "core/editors/zt_record_editor_rules.h"

#include "core/stores/i_metadata_definition_lookup.h"
#include "protocol/generic/i_database_object.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"

namespace zt {

QString ZTFindingsSummary::message(const SharedText &texts) const
{
    QStringList lines;
    // The count line is left out only when there are record messages and no field paths. With
    // neither, the text still reports a count of 0 instead of being empty.
    if (!fieldPaths.isEmpty() || recordMessages.isEmpty())
        lines << texts.invalidFieldCount(int(fieldPaths.size()));
    lines << recordMessages;
    return lines.join(u'\n');
}

ZTSaveKind ZTRecordEditorRules::chooseSave(std::optional<qint64> id)
{
    // An id of 0 or below counts as not yet saved, just like a missing one.
    return id && *id > 0 ? ZTSaveKind::update : ZTSaveKind::insert;
}

ZTFindingsSummary ZTRecordEditorRules::summariseFindings(const CorvaneValidationResult &result)
{
    ZTFindingsSummary summary;
    for (const CorvaneValidationError &error : result.report) {
        const QString path = error.instancePath.value_or(QString());
        // An error without a path concerns the whole record, so its message is kept. Field errors
        // keep only their path, once: three errors at one path count as one invalid field.
        if (path.isEmpty())
            summary.recordMessages << error.message;
        else if (!summary.fieldPaths.contains(path))
            summary.fieldPaths << path;
    }
    return summary;
}

std::optional<QString> ZTRecordEditorRules::newPassword(const QString &typed)
{
    QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

std::optional<QString> ZTRecordEditorRules::passwordForValidate(const QString &typed)
{
    const std::optional<QString> password = newPassword(typed);
    if (!password)
        return std::nullopt;
    // Stands in for the password with the same number of UTF-16 units, so length rules still apply
    // without passing the typed text: " abc " gives "xxx".
    return QString(password->size(), u'x');
}

std::optional<QString> ZTRecordEditorRules::passwordForSave(const QString &typed)
{
    const std::optional<QString> password = newPassword(typed);
    if (!password)
        return std::nullopt;
    return QString::fromLatin1(password->toUtf8().toBase64());
}

QString ZTRecordEditorRules::folderContextText(const IDatabaseObject *parent)
{
    if (!parent)
        return QStringLiteral("/");
    // A parent that itself has a parent is shown shortened: "Docs" with parentId 7 gives
    // ".../Docs", without one "/Docs".
    const bool deeper = parent->parentId && *parent->parentId > 0;
    return (deeper ? QStringLiteral(".../") : QStringLiteral("/")) + parent->name;
}

void ZTRecordEditorRules::removeRootIds(IDatabaseObject &record, const QList<qint64> &rootIds)
{
    if (!record.metadataDefinitionIds)
        return;
    for (const qint64 id : rootIds)
        record.metadataDefinitionIds->removeOne(id);
}

std::unique_ptr<IDatabaseObject>
ZTRecordEditorRules::addViewerFields(const IDatabaseObject &record, const QStringList &names,
                                     const IMetadataDefinitionLookup &store)
{
    std::unique_ptr<IDatabaseObject> shown = record.cloneObject();
    for (const QString &name : names) {
        const auto definition = store.findDefinitionByName(name);
        if (!definition || !definition->id)
            continue;
        // Works on a copy, so a record without a list gets one only when there is an id to add.
        QList<qint64> ids = shown->metadataDefinitionIds.value_or(QList<qint64>());
        if (ids.contains(*definition->id))
            continue;
        ids.append(*definition->id);
        shown->metadataDefinitionIds = std::move(ids);
    }
    return shown;
}

} // namespace zt

#include "core/editors/zt_connector_rules.h"

#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"

#include <QSet>

namespace zt {

namespace zt_connector_rules {

QString countText(const std::optional<qint64> &value)
{
    return value ? QString::number(*value) : QStringLiteral("-");
}

void appendLines(QString &out, const std::optional<QList<QString>> &lines)
{
    if (lines && !lines->isEmpty())
        out += lines->join(u'\n') + u'\n';
}

} // namespace zt_connector_rules

ZTConnectorIdList ZTConnectorRules::member(ZTConnectorColumn column)
{
    switch (column) {
    case ZTConnectorColumn::users:
        return &IDatabaseObject::userIds;
    case ZTConnectorColumn::userGroups:
        return &IDatabaseObject::userGroupIds;
    case ZTConnectorColumn::metadataDefinitions:
        break;
    }
    return &IDatabaseObject::metadataDefinitionIds;
}

QList<EntityClass> ZTConnectorRules::classes(ZTConnectorColumn column, bool batch)
{
    using E = EntityClass;
    if (batch)
        return {E::CorvaneCard,
                E::CorvaneCustomer,
                E::CorvaneFile,
                E::CorvaneFolder,
                E::CorvaneHistory,
                E::CorvaneImportDefinition,
                E::CorvaneMetadataDefinition,
                E::CorvaneUser,
                E::CorvaneUserGroup,
                E::CorvaneUserSetting};
    switch (column) {
    case ZTConnectorColumn::metadataDefinitions:
        return {E::CorvaneCustomer, E::CorvaneFile,      E::CorvaneFolder,
                E::CorvaneUser,     E::CorvaneUserGroup, E::CorvaneImportDefinition};
    case ZTConnectorColumn::users:
    case ZTConnectorColumn::userGroups:
        break;
    }
    return {E::CorvaneFile, E::CorvaneFolder, E::CorvaneMetadataDefinition, E::CorvaneUser};
}

bool ZTConnectorRules::supports(ZTConnectorColumn column, bool batch, EntityClass entityClass)
{
    return classes(column, batch).contains(entityClass);
}

qint64 ZTConnectorRules::definitionsCustomerOf(const IDatabaseObject &record)
{
    if (record.klass() == EntityClass::CorvaneCustomer)
        return record.id.value_or(0);
    return record.customerId;
}

QList<qint64> ZTConnectorRules::connectorChoice(const QList<qint64> &recordIds,
                                                const QList<qint64> &shown,
                                                const QList<qint64> &chosen)
{
    const QSet<qint64> seen(shown.begin(), shown.end());
    QList<qint64> result = chosen;
    for (const qint64 id : recordIds) {
        if (!seen.contains(id) && !result.contains(id))
            result << id;
    }
    return result;
}

std::optional<QList<qint64>>
ZTConnectorRules::batchConnectorChange(const std::optional<QList<qint64>> &list,
                                       const QList<qint64> &picked, ZTConnectorMode mode)
{
    QList<qint64> ids = list.value_or(QList<qint64>{});
    bool changed = false;
    for (const qint64 id : picked) {
        if (mode == ZTConnectorMode::add) {
            if (!ids.contains(id)) {
                ids << id;
                changed = true;
            }
        } else if (ids.removeOne(id)) {
            changed = true;
        }
    }
    return changed ? std::optional(ids) : std::nullopt;
}

QString spreadsheetLogBlock(const CorvaneSpreadsheetImportResult &result, const CorvaneText &texts)
{
    const bool failed = result.errors && !result.errors->isEmpty();
    QString out = (failed ? texts.spreadsheetLogErrors() : QStringLiteral("Ok")) + u'\n';
    out += QStringLiteral("Rows read: ") + zt_connector_rules::countText(result.rows) + u'\n';
    out +=
        QStringLiteral("Items created: ") + zt_connector_rules::countText(result.created) + u'\n';
    out +=
        QStringLiteral("Items updated: ") + zt_connector_rules::countText(result.updated) + u'\n';
    out +=
        QStringLiteral("Items skipped: ") + zt_connector_rules::countText(result.skipped) + u'\n';
    zt_connector_rules::appendLines(out, result.messages);
    zt_connector_rules::appendLines(out, result.errors);
    out += QString(80, u'-') + u'\n';
    return out;
}

std::optional<CorvaneFile> templateChange(const CorvaneFile &file, ZTTemplateKind kind,
                                          const QList<CorvaneMetadataDefinition> &linkDefinitions,
                                          qint64 templateId)
{
    if (kind == ZTTemplateKind::none)
        return std::nullopt;
    CorvaneFile changed = file;
    if (kind == ZTTemplateKind::blocks) {
        const QList<qint64> carried = file.metadataDefinitionIds.value_or(QList<qint64>{});
        const CorvaneMetadataDefinition *link = nullptr;
        for (const CorvaneMetadataDefinition &definition : linkDefinitions) {
            if (definition.active && carried.contains(definition.id.value_or(0))) {
                link = &definition;
                break;
            }
        }
        if (!link)
            return std::nullopt;
        changed.metadataDefinitionIds = carried;
        changed.setField(link->name, templateId);
    }
    if (!changed.name.endsWith(u".pdf", Qt::CaseInsensitive))
        changed.name += QStringLiteral(".pdf");
    changed.fileType = templateKindName(kind);
    return changed;
}

QString templateKindName(ZTTemplateKind kind)
{
    switch (kind) {
    case ZTTemplateKind::blocks:
        return QStringLiteral("blocks");
    case ZTTemplateKind::penrova:
        return QStringLiteral("penrova");
    case ZTTemplateKind::none:
        break;
    }
    return QStringLiteral("--");
}

} // namespace zt

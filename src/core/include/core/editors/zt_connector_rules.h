#pragma once

#include "l10n/corvane_text.h"
#include "pkg_server_utils/entity_class.h"
#include "protocol/generic/i_database_object.h"

#include <QList>
#include <QString>

#include <optional>

namespace zt {

class CorvaneFile;
class CorvaneMetadataDefinition;
class CorvaneSpreadsheetImportResult;

// The id list a connector writes and the items it offers for it.
enum class ZTConnectorColumn { metadataDefinitions, users, userGroups };

// What a batch connector does with the picked ids.
enum class ZTConnectorMode { add, remove };

// The print template a template replace gives its files.
enum class ZTTemplateKind { none, blocks, penrova };

using ZTConnectorIdList = std::optional<QList<qint64>> IDatabaseObject::*;

struct ZTConnectorRules
{
    static ZTConnectorIdList member(ZTConnectorColumn column);

    // The classes a connector accepts: the single connector's own table per column (the
    // metadata connector also serves import definitions), every class of the batch table for
    // a batch connector.
    static QList<EntityClass> classes(ZTConnectorColumn column, bool batch);
    static bool supports(ZTConnectorColumn column, bool batch, EntityClass entityClass);
    // Reads the definitions store of the record's customer: a customer is its own customer.
    static qint64 definitionsCustomerOf(const IDatabaseObject &record);

    // What a pick-list save writes: the chosen ids in the right column's order, then every id
    // of the record the pick list did not show (inactive or unknown items), in the record's
    // order. Only what the user saw is added or removed.
    static QList<qint64> connectorChoice(const QList<qint64> &recordIds, const QList<qint64> &shown,
                                         const QList<qint64> &chosen);

    // A batch connector's change of one record's list: add appends the picked ids it misses in
    // the picked order; remove drops one occurrence of each picked id it holds. None when
    // nothing changes.
    static std::optional<QList<qint64>>
    batchConnectorChange(const std::optional<QList<qint64>> &list, const QList<qint64> &picked,
                         ZTConnectorMode mode);
};

// One import result as the import's plain-text log writes it: "Ok" (or "Errors" when the
// result holds any) then the counts, the messages, the errors and a line of 80 "-", each
// ending a line. An absent count reads "-".
QString spreadsheetLogBlock(const CorvaneSpreadsheetImportResult &result, const CorvaneText &texts);

// The file as a template replace changes it, none when it is left as it is. Both kinds end the
// name in ".pdf" (any case counts) and set the file type; blocks also point the first link
// field the file carries (the definitions in sort order, inactive ones skipped) at the
// template, and a file without such a field is not changed.
std::optional<CorvaneFile> templateChange(const CorvaneFile &file, ZTTemplateKind kind,
                                          const QList<CorvaneMetadataDefinition> &linkDefinitions,
                                          qint64 templateId);
QString templateKindName(ZTTemplateKind kind);

} // namespace zt

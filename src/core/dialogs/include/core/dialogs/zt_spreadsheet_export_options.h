#pragma once

#include "l10n/corvane_text.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "protocol/records/entity_records_fwd.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace zt {

class IDatabaseObject;

// What the spreadsheet export of a list sends and shows: the field count of the footer, the
// columns and the three header rows from the label tree, the request's parameters, the file
// name. The records, definitions and labels are handed in; nothing here calls the server.
class ZTSpreadsheetExportOptions final
{
public:
    ZT_DECLARE_LOGGER("ZTSpreadsheetExportOptions")
    using Definition = std::shared_ptr<const CorvaneMetadataDefinition>;
    using Record = std::shared_ptr<const IDatabaseObject>;

    enum class Kind { files, users };

    // The options the form edits.
    struct Choice
    {
        bool filtered = false;
        bool selected = false;
        QString fileExtension = QStringLiteral("tsv");
    };

    struct Inputs
    {
        Kind kind = Kind::files;
        QList<qint64> filteredIds;
        QList<qint64> allIds;
        QStringList listFields;
        // The records whose fields are counted: the folder's cached files (none when the
        // folder is no longer known), or every cached user.
        std::function<std::optional<QList<Record>>()> records;
        std::function<Definition(qint64)> byId;
        std::function<Definition(const QString &)> byName;
        // Every definition, in the store's order (for the header rows).
        std::function<QList<Definition>()> all;
        QString branchField = QStringLiteral("filiaalnaam");
        QString regionField;
        // The label tree (a JSON map) and the label-set names, lower case.
        JsonMapPtr labelTree;
        QStringList labelSets;
    };

    static QList<qint64> idsToSend(const Inputs &inputs, const Choice &choice);
    // The footer's field count.
    static int maximumColumnCount(const Inputs &inputs, const Choice &choice);
    // "name", the branch and the region field, then the list's other fields; only names with
    // an active definition.
    static QStringList fieldsToRender(const Inputs &inputs);
    // Three maps from a field name to its label at levels 1, 2 and 3.
    static QList<JsonMapPtr> exportHeaders(const Inputs &inputs);
    // The named parameters of the export call.
    static JsonMapPtr request(const Inputs &inputs, const Choice &choice, qint64 customerId,
                              const QString &locale);
    static QString endpointOf(Kind kind);
    // "<customer>_files_<folder>_<time>.<ext>" or "<customer>_users_<time>.<ext>".
    static QString fileName(Kind kind, const QString &customer, const QString &folder,
                            const QDateTime &now, const QString &extension);
    // "<n> Row(s), <n> Field(s)" of the footer.
    static QString countsText(const CorvaneText &texts, const Inputs &inputs, const Choice &choice);

private:
    static bool activeByName(const Inputs &inputs, const QString &name);
};

} // namespace zt

#pragma once

#include "pkg_core/json_object_v2.h"
#include "pkg_server_utils/field_value.h"
#include "protocol/records/entity_records.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace zt {

class CorvaneText;
class IMetadataDefinitionLookup;

// Which fields the batch record editor offers: every common field, or only those among the
// opening list's columns.
enum class ZTBatchRecordEditorFields { all, selected };
// One value for every record, or a value per record.
enum class ZTBatchRecordEditorMode { uniform, unique };

// The batch record editor's per-user settings ("fields", "mode").
struct ZTBatchEditSettings
{
    ZTBatchRecordEditorFields fields = ZTBatchRecordEditorFields::all;
    ZTBatchRecordEditorMode mode = ZTBatchRecordEditorMode::uniform;

    // "fields": selected unless the text is "all" or there are no usable column names;
    // "mode": uniform only for the text "uniform", any other text unique.
    static ZTBatchEditSettings read(const JsonObjectV2 &stored, bool haveFieldNames);
    void writeInto(JsonObjectV2 &stored) const;
    // "zt-batch-record-editor-slideout-<customer name>".
    static QString cookieName(const QString &customerName);
};

// Whether a definition's user groups admit the signed-in user (none admits everyone).
using ZTGroupsAdmit = std::function<bool(const QSet<qint64> &groupIds)>;

namespace ZTBatchEditRules {

// Active, settings not empty, batch editable and admitted by the user's groups.
bool isBatchEditable(const CorvaneMetadataDefinition &definition, const ZTGroupsAdmit &admits);

// The definitions every record carries (in the first record's order), that the lookup holds
// and that are batch editable for the user, sorted by name (plain, case-sensitive).
QList<CorvaneMetadataDefinition>
commonDefinitions(const QList<std::shared_ptr<const IDatabaseObject>> &records,
                  const IMetadataDefinitionLookup &definitions, const ZTGroupsAdmit &admits);

// The names among the list's columns that name a batch-editable definition, in their order.
QStringList usableFieldNames(const QStringList &names, const IMetadataDefinitionLookup &definitions,
                             const ZTGroupsAdmit &admits);

// The value most records hold in the field (none counts as a value); a tie goes to the value
// met first. None for no records.
FieldValue mostFrequentValue(const QList<std::shared_ptr<const IDatabaseObject>> &records,
                             const QString &fieldName);

// The value the field's editor makes of a pasted cell (as its setValue of the text, then its
// getValue, do), so that a paste can go into a row's edit session without the row's editor: an
// integer or float read from the text (an unreadable text stays a text), a check box's yes-word,
// a combo box's matched option or "defaultValue", a text input's normalised text, a text area's
// text as it is. The locale orders a combo box's options as its editor does.
FieldValue pastedValue(const CorvaneMetadataDefinition &definition, const QString &text,
                       const QString &locale);

} // namespace ZTBatchEditRules

// Two columns pasted from a spreadsheet: (name, value) rows.
struct ZTPastedRows
{
    QList<std::pair<QString, QString>> rows;
    // Some line held a cell between two tabs (more than two columns).
    bool multipleColumns = false;

    // Spaces around a tab dropped, lines split at line feeds and trimmed, cells split at tabs;
    // lines of one cell dropped, of more than two cells the first and last kept.
    static ZTPastedRows parse(const QString &text);
};

// What the paste may do with one record of the batch.
struct ZTPasteTarget
{
    qint64 id = 0;
    // None: the store does not hold the record.
    std::optional<QString> name;
    // The text of the editor's value ("null" for none); empty without an editor.
    std::function<QString()> valueText;
    // Hands the pasted cell to the record's editor, which reads it as its input.
    std::function<void(const QString &)> setText;
};

// The paste's changes and its one message.
struct ZTPasteOutcome
{
    QList<qint64> changedIds;
    QStringList errorLines;
    QStringList infoLines;
    QString headline;

    bool isError() const { return !errorLines.isEmpty(); }
    // The headline, the error lines, then the information lines, one a line ("--" a break).
    QString message() const;
};

// Puts each row's value into the first target of that name (trimmed, case-insensitive); the
// first row of a name wins. Rows naming no record are skipped; records no row names, and those
// without an editor or record, are reported.
ZTPasteOutcome matchPastedRows(const ZTPastedRows &pasted, const QList<ZTPasteTarget> &targets,
                               const CorvaneText &texts);

// The paste button's help: title, a blank line, the body; "--" a line break.
QString pasteHelpText(const CorvaneText &texts);

} // namespace zt

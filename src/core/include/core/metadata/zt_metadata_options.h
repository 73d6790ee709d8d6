#pragma once

#include "pkg_core/data_object.h"
#include "pkg_core/logging.h"
#include "pkg_server_utils/field_value.h"
#include "pkg_server_utils/json_blob.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zt {

// One value of a choice field as it is shown: the option's label, or, for a stored value that
// names no active option (an inactive one, or none at all), the inactive option's label or the
// value's own text, marked kept so that it is drawn greyed. The marker "--" is never kept.
struct MetadataOptionLabel
{
    QString text;
    bool kept = false;
    bool operator==(const MetadataOptionLabel &) const = default;
};

// The option list of the choice fields (the setting "objects" of the combo box, the multi combo
// box) and the rules both their viewers and editors follow, apart from any widget. A stored
// value is kept until the user chooses: loading never turns a value that names an inactive or
// unknown option into another one.
class MetadataOptions final
{
public:
    ZT_DECLARE_LOGGER("MetadataOptions")

    // Every entry of "objects" that reads as an option, in stored order: the list itself or a
    // JSON text holding one; none when absent. An entry that does not read is skipped, and a list
    // with such entries is logged once.
    static QList<DataObject> entries(const JsonBlob &settings);
    static QList<DataObject> entries(const JsonValue &objects);
    static QList<DataObject> activeOf(const QList<DataObject> &entries);
    // The empty option: value and sort key empty, "--" in both languages, active.
    static DataObject emptyOption();
    // What the editors offer, unsorted: the empty option with "emptyAllowed", then the active
    // entries in stored order.
    static QList<DataObject> offered(const JsonBlob &settings);
    static QList<DataObject> offered(const JsonBlob &settings, const QList<DataObject> &entries);

    // The label in the locale ("nl_NL", "en_US"), falling back to the other language when the
    // locale's text is empty or "--"; the empty text when it has none.
    static QString labelOf(const DataObject &option, const QString &locale);
    // The ordering text "*<sortKey>*<label in the locale>".
    static QString sortText(const DataObject &option, const QString &locale);
    // Sorts by the ordering text, code unit by code unit; equal texts keep their order.
    static void sort(QList<DataObject> &options, const QString &locale);

    // The paste matcher: the text, trimmed and in any case, against each option's value and its
    // labels in both languages (every "--" removed, trimmed). The first option that matches, by
    // index.
    static std::optional<qsizetype> match(const QList<DataObject> &options, const QString &text);
    // How a matched option is taken: its value, or its first label when the value is empty.
    static QString matchedValue(const DataObject &option);

    // A value shown among the entries: the first active entry with that value (its label, "--"
    // when empty); else, kept, the first inactive one's label or the value itself; "--" for the
    // empty text and "--".
    static MetadataOptionLabel shownLabel(const QList<DataObject> &entries, const QString &value,
                                          const QString &locale);
    // The same for each of several values, each looked up once.
    static QList<MetadataOptionLabel> shownLabels(const QList<DataObject> &entries,
                                                  const QStringList &values, const QString &locale);
    // The texts of a multi value: the text entries of a list, a text read as a JSON list, else
    // the text as one value; none when the value is none.
    static std::optional<QStringList> textsOf(const FieldValue &value);
    // The text of a single value; the empty text for none.
    static QString textOf(const FieldValue &value);

    // What the combo box viewer shows of its value (record, else "defaultValue", else none).
    static MetadataOptionLabel comboViewerLabel(const JsonBlob &settings, const FieldValue &value,
                                                const QString &locale);
    // What the multi combo box viewer shows: each value's label; none shows "--".
    static QList<MetadataOptionLabel>
    multiViewerLabels(const JsonBlob &settings, const FieldValue &value, const QString &locale);
    // The joined text of labels (", "); "--" when there are none.
    static QString joined(const QList<MetadataOptionLabel> &labels);

    // The combo box editor's start: its options sorted and the value. The stored text when the
    // field holds one (kept even when it names no active option); else the option named by
    // "defaultValue", else the first option unless "emptyAllowed"; else the empty text.
    struct ComboStart
    {
        QList<DataObject> options;
        QString value;
        QList<DataObject> entries; // every entry read, for the label of a kept value
        QStringList labels;        // each option's label in the locale, made with the order
    };
    static ComboStart comboStart(const JsonBlob &settings, const FieldValue &field,
                                 const QString &locale);

    // The combo box editor's paste: the matched option's value, else "defaultValue" as text.
    static std::optional<QString> comboPasted(const QList<DataObject> &options,
                                              const JsonBlob &settings, const QString &text);
    // The value a combo box field gives of its text: trimmed; with "emptyAllowed" the empty text
    // and "null" are none.
    static FieldValue comboValueOf(const QString &value, bool emptyAllowed);
    // The file type's: the above, then none for the empty text and for "--".
    static FieldValue fileTypeValueOf(const std::optional<QString> &value, bool emptyAllowed);

    // The multi combo box editor's start: its options sorted and the selection in code-unit
    // order. The stored texts when the field holds any (kept), else "defaultValue"'s texts.
    struct MultiStart
    {
        QList<DataObject> options;
        QStringList selection;
        QList<DataObject> entries; // every entry read, for the labels of kept values
    };
    static MultiStart multiStart(const JsonBlob &settings, const FieldValue &field,
                                 const QString &locale);
    // A tick or untick: the value appended without duplicates (first kept), or every entry of it
    // removed.
    static QStringList ticked(const QStringList &selection, const QString &value, bool checked);
    // A paste: a JSON list, or a text split at ",", ";" and line breaks; each piece matched like
    // the combo box's, without duplicates. Pieces that match nothing are dropped and logged.
    static QStringList multiPasted(const QList<DataObject> &options, const FieldValue &pasted);
};

} // namespace zt

#pragma once

#include "l10n/shared_text.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace zt {

class CorvaneValidationResult;
class IDatabaseObject;
class IMetadataDefinitionLookup;

// How Save stores the record.
enum class ZTSaveKind { insert, update };

// What a validation answer says, for one message and the fields.
struct ZTFindingsSummary
{
    // The distinct non-empty paths of the findings, first occurrence kept.
    QStringList fieldPaths;
    // The messages of the findings without a path (about the whole record), in order.
    QStringList recordMessages;

    bool isValid() const { return fieldPaths.isEmpty() && recordMessages.isEmpty(); }
    // "<n> invalid field(s)" for the fields, then the record-level messages, one a line;
    // "All fields are valid" for a clean answer.
    QString message(const SharedText &texts) const;
};

// The record editors' decisions, without a screen.
struct ZTRecordEditorRules
{
    // Insert when the record has no id or one not above 0; update otherwise, also when no
    // store holds the record.
    static ZTSaveKind chooseSave(std::optional<qint64> id);

    static ZTFindingsSummary summariseFindings(const CorvaneValidationResult &result);

    // The new password as typed, blanks around it removed; none when nothing is left.
    static std::optional<QString> newPassword(const QString &typed);
    // What validation is told of a new password: "x" once per UTF-16 code unit, so that only
    // its length travels; none for a blank one.
    static std::optional<QString> passwordForValidate(const QString &typed);
    // What a save sends: the standard Base64 text of the UTF-8 bytes; none for a blank one.
    static std::optional<QString> passwordForSave(const QString &typed);

    // Where a folder lies, by its parent: "/" and the parent's name when the parent lies at
    // the top, ".../" and the name when deeper; "/" without a parent.
    static QString folderContextText(const IDatabaseObject *parent);

    // Removes each of the ids (one occurrence each) from the record's definition ids; a record
    // without the list keeps none.
    static void removeRootIds(IDatabaseObject &record, const QList<qint64> &rootIds);

    // A clone of the record whose definition ids also hold, in this order, the id of each
    // named definition the lookup knows and the list lacks.
    static std::unique_ptr<IDatabaseObject> addViewerFields(const IDatabaseObject &record,
                                                            const QStringList &names,
                                                            const IMetadataDefinitionLookup &store);
};

} // namespace zt

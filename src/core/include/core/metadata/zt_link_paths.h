#pragma once

#include "pkg_server_utils/field_value.h"
#include "protocol/results/results.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace zt {

class FilesStore;
class FoldersStore;
class IDatabaseObject;

// What a link field links, by its input type.
enum class ZTLinkKind {
    none,
    file,   // a file or template link
    folder, // a folder link
    dna,    // a store-data link (also a single id in a list field, or a link text)
};

// How the link fields read their values and write the paths of the records they link: file,
// template and folder links hold a record id, a store-data link one id (or "#dna:<id>;"), a
// store-data list several. Paths are plain text. No rule throws.
class ZTLinkPaths final
{
public:
    // Folders followed up a chain, and owners followed to open content, at most.
    static constexpr int kMaxSteps = 16;
    // The file record's field with a store's branch name.
    static QString defaultBranchField() { return QStringLiteral("filiaalnaam"); }

    // A file or template link: "Media/Posters/a.pdf", with ", <branch>" when the file's branch
    // field is not empty. A folder without a name adds only its "/" once something is written.
    static QString fileLinkPath(const CorvaneFileStackResult &stack,
                                const QString &branchField = defaultBranchField());
    // A folder link: the chain from the top down to the folder itself, ending in "/".
    static QString folderLinkPath(const QList<CorvaneFolder> &folders);
    // A store-data link: a "/" before every folder after the first, a "/" once anything is
    // written, the file name, ", " and the branch name ("--" when it has none); a table item
    // shows the file's name alone.
    static QString dnaLinkPath(const CorvaneFileStackResult &stack, const QString &branchField,
                               bool tableItem = false);

    using FileLookup = std::function<std::shared_ptr<const CorvaneFile>(qint64)>;
    using FolderLookup = std::function<std::shared_ptr<const CorvaneFolder>(qint64)>;
    // A file with its folders from the caches alone: none when the file, or a folder on the way
    // up, is not cached, and for a file without a parent folder. The walk stops at a folder
    // seen before and after kMaxSteps folders.
    static std::optional<CorvaneFileStackResult>
    cachedFileStack(const FileLookup &files, const FolderLookup &folders, qint64 fileId);
    static std::optional<CorvaneFileStackResult>
    cachedFileStack(const FilesStore &files, const FoldersStore &folders, qint64 fileId);
    // A folder's chain from the top down to itself from the cache, by the same walk.
    static std::optional<QList<CorvaneFolder>> cachedFolderChain(const FolderLookup &folders,
                                                                 qint64 folderId);

    // What a field of that input type links with that value text; none for a value that
    // links nothing.
    static ZTLinkKind linkKindOf(const QString &inputType, const QString &valueText);
    // The record the text links for that kind; 0 for none.
    static qint64 linkedIdOf(ZTLinkKind kind, const QString &valueText);
    // The path from the caches alone (none when something on the way is not cached), as the
    // cells show it: the store-data link's table item is its file's name.
    static std::optional<QString> cachedPath(ZTLinkKind kind, qint64 linkedId,
                                             const FileLookup &files, const FolderLookup &folders,
                                             const QString &branchField, bool tableItem);

    // The id a file, template or folder link's text holds: a whole number above 0; else none.
    static std::optional<qint64> linkedId(const QString &text);
    // The text of a link field's value ("--" for none), as the viewers compare it.
    static QString valueText(const FieldValue &value);
    // The file, template and folder link editors' reading: the text as a whole number, -1 when
    // it is none.
    static qint64 editorLinkValue(const FieldValue &value);
    // The store-data link a viewer resolves: the id inside "#dna:<id>;", else the text as a
    // whole number, else 0.
    static qint64 dnaLinkedId(const QString &text);
    // The store-data link editor's reading: the text by the core text-to-integer rule (a link
    // text gives 0).
    static qint64 dnaEditorValue(const FieldValue &value);
    // A store-data list: the integer items of a list or a JSON object's list; a text read as a
    // JSON list; a number as a list of one; anything else, and items that are not integers,
    // give nothing.
    static QList<qint64> dnaLinksValue(const FieldValue &value);
    // The list viewer's items: the parsed field text when it looks like a JSON list, else none.
    static std::optional<QList<JsonValue>> dnaLinksItems(const QString &fieldText);
    // An item of that list that links a store-data record: a record id, or a link text.
    static bool isDnaLinkItem(const JsonValue &item);
    // "[1, 2]": the ids in square brackets, separated by a comma and a blank.
    static QString idsText(const QList<qint64> &ids);

    // The customer a link of the record is resolved for: the record's own customer, else the
    // record itself when it is a customer record, else the signed-in user's customer.
    static qint64 customerIdFor(const IDatabaseObject &record, qint64 signedInCustomerId);
    // The key under which the resolved text is kept for the list filter: "<class>_<id>".
    static QString cacheKey(const IDatabaseObject &record);
};

} // namespace zt

#pragma once

#include <QHashFunctions>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace zt {

class IDatabaseObject;

// The cells shown beside a record's fields.
enum class ZTCellKind {
    lock,        // who holds the record's lock, or whether it is approved and closed
    thumbnail,   // a file's thumbnail
    preview,     // a file's first preview page
    content,     // whether a file's content can be shown
    download,    // whether a file can be downloaded
    childItems,  // how many subfolders a folder has
    signInBlock, // whether a user is blocked after failed sign-ins
    linkPath,    // the path of the record a link field links (the key names the field)
    stockFigure, // the server's stock figure of a file (the key names the stock field)
};

// One cell of one record: its kind, the record's entity class name and its id; a link path
// also names its field.
struct ZTCellKey
{
    ZTCellKind kind = ZTCellKind::lock;
    QString className;
    qint64 id = 0;
    QString field = {};

    bool operator==(const ZTCellKey &) const = default;
};
size_t qHash(const ZTCellKey &key, size_t seed = 0);

struct ZTLockCellState
{
    bool locked = false;
    bool lockedByApproval = false;
    bool disabled = false;                   // the record is inactive
    QString lockedBy = QStringLiteral("--"); // the holder's name
    bool operator==(const ZTLockCellState &) const = default;
};

struct ZTImageCellState
{
    std::optional<qint64> shownId; // the file whose image is shown (the record, a linked file
    qint64 shownVersion = 0;       // or the record's owner) and its version
    bool loaded = false;           // its picture came; false: the placeholder
    bool generationRequested = false;
    bool operator==(const ZTImageCellState &) const = default;
};

struct ZTFileIconCellState
{
    bool active = false;
    bool exists = false;
    QString fileType;                 // the content viewer of the extension; empty: none
    std::optional<qint64> resolvedId; // the file the icon stands for, once known
    bool operator==(const ZTFileIconCellState &) const = default;
};

struct ZTChildItemsCellState
{
    bool active = false;
    qint64 count = 0;
    bool operator==(const ZTChildItemsCellState &) const = default;
};

struct ZTSignInBlockCellState
{
    bool blocked = false;
    bool operator==(const ZTSignInBlockCellState &) const = default;
};

struct ZTLinkPathCellState
{
    QString text;       // empty until the path is known
    bool active = true; // false: the linked store-data file is inactive
    bool operator==(const ZTLinkPathCellState &) const = default;
};

struct ZTStockFigureCellState
{
    std::optional<qint64> value; // none until the server answered
    QString label;               // the answer's label in the program's language
    bool operator==(const ZTStockFigureCellState &) const = default;
};

// The last known state of one cell.
struct ZTRecordCellState
{
    std::variant<ZTLockCellState, ZTImageCellState, ZTFileIconCellState, ZTChildItemsCellState,
                 ZTSignInBlockCellState, ZTLinkPathCellState, ZTStockFigureCellState>
        value;
    // A query answered since the entry was made (false: the state is the initial or the cached
    // one).
    bool answered = false;

    // The initial state of a kind.
    static ZTRecordCellState initial(ZTCellKind kind);
};

// What a list's text face that waits for a state shows once the state has it (a link path, a
// stock figure); none while the face's own text stays.
struct ZTCellFaceAnswer
{
    QString text;
    QString tooltip;
    bool greyed = false;
};
std::optional<ZTCellFaceAnswer> cellFaceAnswerOf(const ZTRecordCellState *state);

// Where a view painted a cell: the cell, its row and column in the view, the record shown (the
// lock's class and active flag, the user of a sign-in block; the file and folder cells read
// their stores) and, for an image, the box it is drawn in (device pixels; width 0: free).
struct ZTCellPlacement
{
    ZTCellKey key;
    int row = 0;
    int column = 0;
    std::shared_ptr<const IDatabaseObject> record{};
    QSize imageBox{};
};

// The keys under which the small states live in the shared cache: "_<cell class>(<id>,
// <field>)", the lock's with the entity class name before the id.
namespace ZTCellCacheKeys {
QString lock(const QString &className, qint64 id, QStringView field);
QString fileIcon(ZTCellKind kind, qint64 id, QStringView field);
QString childItems(qint64 folderId, QStringView field);
} // namespace ZTCellCacheKeys

} // namespace zt

#pragma once

#include "core/cells/zt_image_cache.h"
#include "core/cells/zt_record_cell_state.h"
#include "core/services/record_cell_service.h"
#include "core/stores/i_record_provider.h"
#include "pkg_core/zt_latest_query.h"

#include <QByteArray>
#include <QPointer>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <memory>
#include <optional>

namespace zt {

class CorvaneFile;
class CorvaneMetadataDefinition;
class CorvaneUser;
class FilesStore;
class FoldersStore;
class IDatabaseObject;
class IFolderStackService;
class IStockFigureService;
class MetadataDefinitionsStore;
class ZTUserInfoModel;

// What the cells' queries read. The query goes on after an await only while its ticket is
// current (the states that asked live and asked nothing newer of that cell); a store may also
// go while it waits, which then ends it.
struct ZTCellQueryContext
{
    // The root scope's, outliving the states that ask.
    IRecordCellService *service = nullptr;
    ZTLatestLoad::Ticket ticket;
    QPointer<ZTUserInfoModel> userInfo;
    QPointer<FilesStore> files;
    QPointer<FoldersStore> folders;
    QPointer<MetadataDefinitionsStore> definitions;
    // The root scope's; none: a link path is only built from the caches.
    IFolderStackService *stacks = nullptr;
    // The root scope's; none: no stock figure is asked.
    IStockFigureService *stockFigures = nullptr;

    bool goesOn() const { return service && ticket; }
};

// The answer of an image cell's query.
struct ZTImageQueryAnswer
{
    enum class Outcome {
        notFound, // the cell's file is not there: the placeholder
        noLink,   // the server has no link: what is shown stays
        loaded,   // the picture's bytes came
        failed,   // the download failed, also after one generation request: the placeholder
        keep,     // nothing could be asked (a failed call, no key): what is shown stays
    };
    Outcome outcome = Outcome::keep;
    RecordPtr<CorvaneFile> shown; // the file whose image it is
    QByteArray bytes;
    bool generationRequested = false;
};

// The work behind the record cells, one function per cell kind. Every server call goes through
// the cells' service; files and folders are fetched into their stores unless held.
// Owner and link chains are walked with a visited set, so a cycle ends.
class ZTRecordCellQueries final
{
public:
    // The lock of a record: none when the lock call failed (the state stays as it was).
    static QCoro::Task<std::optional<ZTLockCellState>>
    lock(ZTCellQueryContext context, std::shared_ptr<const IDatabaseObject> record,
         ZTLockCellState current);
    // Whether the folders store counts a file's folder, or a folder itself, as approved and
    // closed; false for records of other classes.
    static bool lockedByApproval(const FoldersStore *folders, const IDatabaseObject &record);

    // Resolves the file whose image the cell shows, asks its link, downloads it and, after a
    // failed download, asks the server once to render it (unless already asked) and tries once
    // more.
    static QCoro::Task<ZTImageQueryAnswer> image(ZTCellQueryContext context, ZTImageKind kind,
                                                 qint64 recordId, bool generationRequested,
                                                 ZTImageDownloadOptions options);
    // The file whose image stands for the record: the file linked by its item-thumbnail field
    // (a layout or blocks template keeps its own while its stored image exists), else its
    // owner's (by the owner's own rules), else the record itself; null when it is not found.
    static QCoro::Task<RecordPtr<CorvaneFile>> imageFile(ZTCellQueryContext context,
                                                         ZTImageKind kind, qint64 recordId);

    // The content or download icon's state: none when nothing changes (id 0, a file not
    // found, a linked or owner file not found).
    static QCoro::Task<std::optional<ZTFileIconCellState>>
    fileIcon(ZTCellQueryContext context, ZTCellKind kind, qint64 recordId);

    // A folder's subfolders: the store's count, else the server's (a failure counts 0).
    static QCoro::Task<ZTChildItemsCellState> childItems(ZTCellQueryContext context,
                                                         qint64 folderId);

    // Whether the user is blocked after failed sign-ins; none after a failed call.
    static QCoro::Task<std::optional<bool>> signInBlocked(ZTCellQueryContext context,
                                                          CorvaneUser user);

    // The path a link field of the record links (the field's definition tells the kind), from
    // the caches when they hold the file and its folders, else from the server's stack; none
    // when the field links nothing or no answer came.
    static QCoro::Task<std::optional<ZTLinkPathCellState>>
    linkPath(ZTCellQueryContext context, std::shared_ptr<const IDatabaseObject> record,
             QString field);
    // The same from the caches alone: none when something on the way is not cached.
    static std::optional<ZTLinkPathCellState>
    cachedLinkPath(const FilesStore *files, const FoldersStore *folders, const QString &inputType,
                   const QString &valueText, bool tableItem);

    // The server's stock figure of the file's stock field, in the signed-in customer; none when
    // nothing could be asked or the find failed (the cell keeps "--").
    static QCoro::Task<std::optional<ZTStockFigureCellState>>
    stockFigure(ZTCellQueryContext context, qint64 fileId, QString field);

    // The first of the file's definitions that is a file link used as item thumbnail.
    static RecordPtr<CorvaneMetadataDefinition>
    itemThumbnailDefinition(const MetadataDefinitionsStore *definitions,
                            const IDatabaseObject &file);
};

} // namespace zt

#pragma once

#include "core/apps/zt_application_info.h"
#include "core/enums/zt_enums.h"
#include "core/file_system/zt_file_selection.h"
#include "core/file_system/zt_json_export.h"
#include "core/file_system/zt_template_actions.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace zt {

class IWidgetFactory;
class ZTEventBus;

// Opens a component by its tag with a payload text; the application makes the launch
// (ZTFileSystemLaunch) with its own component id.
using ZTOpenComponent = std::function<void(const QString &tag, const QString &payload)>;

// The launches of the Files application's drawer.
struct ZTFileSystemLaunch
{
    // A modal slideout of the application (parentId), not full width.
    static ZTApplicationInfo child(QString componentId, QString tag, QString payload,
                                   QString parentId);
    // An application of its own: no parent, not modal, not full width.
    static ZTApplicationInfo own(QString componentId, QString tag, QString payload);
    // Hands the info to a launcher of its own; applicationId is the parent's id for a child,
    // the new component's own id for an application.
    static void launch(ZTApplicationInfo info, const QString &applicationId, ZTEventBus &bus);
};

enum class ZTConnectorKind { metadata, users, userGroups };

// The payload texts the drawer's launches send, and the tags of the connectors.
struct ZTFileActionPayloads
{
    static QString connectorTag(ZTConnectorKind kind, bool batch);
    // {"@class", "label", "@rid"}: one record's connector.
    static QString singleConnector(const QString &className, const QString &label, qint64 id);
    // {"@class", "ids"}: a batch connector's and the template replace's.
    static QString classAndIds(const QString &className, const QList<qint64> &ids);
    // {"context": the first selected folder, null without one}.
    static QString jsonImport(const QList<qint64> &selectedFolderIds);
    // {"@class", "fields", "recordIds"}: the batch record editor's.
    static QString batchRecordEditor(const QString &className, const QList<qint64> &ids,
                                     const QStringList &fields);
    // {"targetId", "applicationId"}.
    static QString spreadsheetImport(qint64 targetId, const QString &applicationId);
    // Folders under folder focus, else files.
    static ZTJsonExportKind jsonExportKind(FileSystemFocusMode focus);
};

// What the spreadsheet export dialog lists: the selected files, else those the list shows
// after its filters; and all the folder's files, for the shop DNA list with a fixed region
// only those its region filter lets pass (cached ones; without the filter all of them).
struct ZTSpreadsheetExportIds
{
    QList<qint64> recordIds;
    QList<qint64> allIds;

    using RegionFilter = std::function<QList<std::shared_ptr<const CorvaneFile>>(
        const QList<std::shared_ptr<const CorvaneFile>> &)>;
    static ZTSpreadsheetExportIds of(const QList<qint64> &selectedFileIds,
                                     const QList<qint64> &filteredFileIds,
                                     const QList<qint64> &unfilteredFileIds, bool fixedRegion,
                                     const RegionFilter &regionFilter, const ZTCachedFile &cached);
};

// The drawer's launches that lock first (ZTSelectionLock): the first record must not be
// locked, then the records are locked and the component opened with the locked ids, which it
// takes over. A refused lock opens nothing; a tag the registry does not know takes no lock.
class ZTFileActions final
{
public:
    ZT_DECLARE_LOGGER("ZTFileSystemApp")

    // One record: its connector with its name, once its lock is held (a record gone by then
    // is unlocked at once and nothing opens); several: the batch connector with the ids.
    // nameOf: the record's name from its store, none when it is not there.
    static QCoro::Task<> openConnector(ZTLockContext context, ZTSelection selection,
                                       ZTConnectorKind kind,
                                       std::function<std::optional<QString>(qint64)> nameOf,
                                       const IWidgetFactory *factory, ZTOpenComponent open);
    // The template replace slideout for every selected record.
    static QCoro::Task<> openTemplateReplace(ZTLockContext context, ZTSelection selection,
                                             const IWidgetFactory *factory, ZTOpenComponent open);
    // The spreadsheet import slideout for the first selected folder (folders: the folder
    // selection, whatever the focus).
    static QCoro::Task<> openSpreadsheetImport(ZTLockContext context, QList<qint64> folders,
                                               QString applicationId, const IWidgetFactory *factory,
                                               ZTOpenComponent open);
};

} // namespace zt

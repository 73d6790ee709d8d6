#pragma once

#include "pkg_core/shared_enums.h"
#include "protocol/records/entity_records.h"
#include "widgets/metadata/zt_metadata_frames.h"
#include "widgets/metadata/zt_metadata_settings.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

namespace zt {

// A grid column's minimum width and width.
struct ZTColumnWidth
{
    double minimum = 200;
    double width = 200;
};

// Draws a field's cell instead of the cell face of its type; none: the type's face. Called only
// for rows shown.
using ZTRecordListCellOverride = std::function<std::optional<ZTMetadataCell>(
    const ZTMetadataSettings &, const CorvaneMetadataDefinition &, const QString &tag)>;

// What an owner decides about a record list; every callback may be absent. The context handed
// to the callbacks is the list itself (onSelectionChanged: the list's window).
struct ZTRecordListParams
{
    std::optional<qint64> parentId = std::nullopt;
    // Names the list in status messages and in edit-next requests.
    QString componentId = {};
    ViewType viewType = ViewType::table;
    // False while the owner still loads: a spinner instead of records.
    bool ready = true;
    // The count text of the status message and of the empty-list animation.
    std::function<QString(const QWidget *context, int count)> countLabelBuilder = {};
    // Shown above the records (and above the empty-list animation); the list takes it over.
    QPointer<QWidget> toolbar = {};
    // Records per page; 0: all on one page.
    int pageSize = 10;
    int pageLinks = 5;
    bool showInactive = false;
    bool readOnly = false;
    bool selectable = true;
    bool multipleSelect = false;
    QList<qint64> defaultSelection = {};
    QStringList fixedFields = {QStringLiteral("name")};
    QStringList fields = {};
    QStringList hiddenFields = {};
    // The definitions every listed record is drawn with; empty: "active" and "name".
    QStringList transformFields = {QStringLiteral("active"), QStringLiteral("name")};
    QList<CorvaneMetadataDefinition> fakeMetadataDefinitions = {};
    bool showSystemFields = false;
    bool showFileType = true;
    // Table column titles of definitions; none: the customer's short label.
    std::function<QString(const CorvaneMetadataDefinition &)> labelProvider = {};
    QHash<QString, ZTColumnWidth> columnWidths = {};
    std::optional<QColor> headerColor = std::nullopt;
    // The table's largest row height, the grid's row height (at least 42).
    std::optional<double> rowHeight = std::nullopt;
    double thumbnailSize = 42;
    QString rootFolder = {};
    bool showHeader = true;
    bool sortable = true;
    bool sortAscending = true;
    bool showLock = false;
    bool showThumbnail = false;
    bool showContent = false;
    bool showDownload = false;
    bool showInfo = false;
    bool showEdit = false;
    bool showDuplicate = false;
    bool showDelete = false;
    bool actionsInMenu = false;
    std::function<bool(const IDatabaseObject &)> editFilter = {};
    std::function<bool(const IDatabaseObject &)> duplicateFilter = {};
    std::function<std::optional<QColor>(const IDatabaseObject &)> rowColorCallback = {};
    ZTRecordListCellOverride onInstantiateComponent = {};

    std::function<void(const QList<qint64> &unfiltered, const QList<qint64> &filtered,
                       const QList<qint64> &page)>
        onPagingChanged = {};
    std::function<void(QWidget *context, const QList<qint64> &ids)> onSelectionChanged = {};
    std::function<void(QWidget *context, qint64 id)> onInfo = {};
    std::function<void(QWidget *context, qint64 id)> onEdit = {};
    std::function<void(QWidget *context, qint64 id)> onDuplicate = {};
    std::function<void(QWidget *context, qint64 id)> onDelete = {};
    std::function<void(QWidget *context, qint64 folderId)> onChildFolders = {};
    std::function<void(QWidget *context, qint64 id, const QString &name, const QString &kind)>
        onContent = {};
    std::function<void(QWidget *context, qint64 id, const QString &name, const QString &kind)>
        onDownload = {};
    std::function<void(QWidget *context, qint64 id)> onEditNext = {};
    std::function<void()> onTap = {};
    std::function<void()> onEmptyTap = {};

    // The pager's quiet time before it filters and sorts again.
    std::chrono::milliseconds pagerDebounce{150};
    // How many rows of the page the column widths look at.
    int measureRows = 200;
};

} // namespace zt

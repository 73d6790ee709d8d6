#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"
#include "protocol/records/entity_records.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <functional>
#include <optional>

class QStackedWidget;

namespace zt {

class ZTCircularProgressIndicator;
class ZTDataPager;
class ZTDataPagerLimitSelect;
class ZTDnaLinkedUsersCounts;
class ZTDnaRegionSelector;
class ZTFileSystemFocusBar;
class ZTFileSystemState;
class ZTHelpDropdown;
class ZTRecordListWidget;
struct ZTMetadataCell;
struct ZTMetadataSettings;

// The Files application's file pane: its focus bar, the toolbar bar (page size, selector,
// region, field selection, list filter, view type, options, pager), the file list of the
// state's folder and the spinner while its files come. It redraws on the state's files folder,
// root folder, selection, focus, busy, settings and fields signals only.
class ZTFileSystemFilePane final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileSystemApp")

    static constexpr int kMaximumShownFields = 15;

    struct Params
    {
        QString componentId;
        std::function<void(qint64 fileId)> onInfo{};
        std::function<void(qint64 fileId, const QString &name)> onContent{};
        std::function<void(qint64 fileId)> onEditNext{};
        // The ids the list shows after its filters, and all of its folder's.
        std::function<void(QList<qint64> filtered, QList<qint64> unfiltered)> onListed{};
    };

    ZTFileSystemFilePane(const ZTComponentContext &context, ZTFileSystemState &state, Params params,
                         QWidget *parent = nullptr);

    ZTFileSystemFocusBar *focusBar() const { return m_bar; }
    // None without a files store.
    ZTRecordListWidget *list() const { return m_list; }
    // Made anew when what it shows changes.
    QWidget *toolbarBar() const { return m_toolbarBar; }
    // The help documents of the root folder, in the bar while a "Help" top folder is cached.
    ZTHelpDropdown *helpDropdown() const { return m_help; }
    bool showsSpinner() const;

    // The users column of the DNA list (see ZTFileSystemApp).
    QWidget *ON_InstantiateComponentForDnaFileList(const CorvaneFile &record,
                                                   const QString &definitionName,
                                                   const QString &tag, QWidget *parent);
    std::optional<ZTMetadataCell> dnaUsersCell(const ZTMetadataSettings &settings,
                                               const CorvaneMetadataDefinition &definition,
                                               const QString &tag);
    void ON_DnaLinkUsers(qint64 dnaRecordId);
    void ON_FilterEditClick();
    QCoro::Task<> ON_FieldSelectClick();

private:
    QWidget *renderToolbar();
    QWidget *renderToolbarBar(bool region);
    void renderToolbarAgain();
    void showBusy();
    void showColumn();
    void applyListParams();
    void showStateSelection();

    ZTComponentContext m_context;
    ZTFileSystemState &m_state;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_column = nullptr;
    ZTCircularProgressIndicator *m_spinner = nullptr;
    ZTFileSystemFocusBar *m_bar = nullptr;
    QWidget *m_toolbar = nullptr;
    QWidget *m_toolbarBar = nullptr;
    QStringList m_toolbarShape;                     // what m_toolbarBar shows
    QPointer<ZTDnaRegionSelector> m_regionSelector; // in m_toolbarBar, when it has one
    ZTDataPagerLimitSelect *m_pageSize = nullptr;
    ZTDataPager *m_pager = nullptr;
    ZTHelpDropdown *m_help = nullptr;
    ZTRecordListWidget *m_list = nullptr;
    ZTDnaLinkedUsersCounts *m_dnaUsers = nullptr;
    QList<qint64> m_shownSelection;
};

} // namespace zt

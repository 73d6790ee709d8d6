#pragma once

#include "core/apps/zt_application_component_mixin.h"
#include "core/apps/zt_application_info.h"
#include "core/file_system/zt_file_system_parameters.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "protocol/records/entity_records.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <array>
#include <optional>

class QLabel;
class QStackedWidget;

namespace zt {

class ZTApplicationScaffold;
class ZTCircularProgressIndicator;
class ZTDataPager;
class ZTDataPagerLimitSelect;
class ZTDnaLinkedUsersCounts;
class ZTDrawerMenu;
struct FileSystemDrawerSnapshot;
struct ZTDrawerFlowContext;
struct ZTLockContext;
struct ZTSelection;
class ZTEditFab;
class ZTFileSystemState;
class ZTFolderFab;
class ZTFolderPath;
class ZTListFilterSimpleCore;
class ZTParentFolderNavigator;
class ZTRecordListWidget;
class ZTSplitView;
struct ZTMetadataCell;
struct ZTMetadataSettings;
struct ZTApplicationStartedEvent;
struct ZTApplicationStoppedEvent;

// The bar across the top of a pane: in the theme's tab indicator colour while its pane has the
// focus, else light grey; a press gives its pane the focus.
class ZTFileSystemFocusBar final : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kHeight = 20.0 / 3.0;
    static constexpr QRgb kIdleColor = 0xFFEAEAEA;

    explicit ZTFileSystemFocusBar(std::function<void()> onPress, QWidget *parent = nullptr);
    void setFocused(bool focused);
    bool isFocused() const { return m_focused; }
    QColor color() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onPress;
    bool m_focused = false;
};

// "zt-file-system-app": the customer's folders and files, or one top folder (image bank, shop
// DNA, editable or read-only), as its launch payload says. The state that decides what is
// listed is the widget-free ZTFileSystemState; this screen draws it and hands it the user's
// actions: the breadcrumb and the two search fields in the title bar (only the focused pane's
// shows, both keep their text), the split view of the folder pane and the file pane (the file
// pane alone for a fixed folder), a spinner while the settings load or the files come, and the
// slideout of the child the applications store holds. It keeps its state across tab switches:
// the tab container keeps the widget.
class ZTFileSystemApp final : public QWidget, public ZTApplicationComponentMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileSystemApp")

    static constexpr int kSearchFieldWidth = 200;
    static constexpr int kSpinnerSize = 24;
    static constexpr int kChildTagCount = 17;
    // The components this application opens; the content viewers' entry is the tag prefix.
    static const std::array<QString, kChildTagCount> &childComponentTags();

    static QWidget *create(const std::optional<QString> &key,
                           const std::optional<JsonMap> &parameters, QWidget *parent);
    ~ZTFileSystemApp() override;

    std::function<QString()> caption(QWidget *context) const override;

    const std::optional<QString> &key() const { return m_key; }
    const std::optional<JsonMap> &parameters() const { return m_parameters; }
    const ZTApplicationInfo &applicationInfo() const { return m_applicationInfo; }
    // The payload read anew from the parameters at each use.
    ZTFileSystemAppParameters payload() const;
    ZTFileSystemState &state() const { return *m_state; }

    ZTApplicationScaffold *scaffold() const { return m_scaffold; }
    ZTFolderPath *folderPath() const { return m_folderPath; }
    ZTListFilterSimpleCore *folderSearch() const { return m_folderSearch; }
    ZTListFilterSimpleCore *fileSearch() const { return m_fileSearch; }
    ZTSplitView *splitView() const { return m_split; }
    QWidget *folderPane() const { return m_folderPane; }
    QWidget *filePane() const { return m_filePane; }
    ZTFileSystemFocusBar *folderFocusBar() const { return m_folderBar; }
    ZTFileSystemFocusBar *fileFocusBar() const { return m_fileBar; }
    ZTParentFolderNavigator *parentNavigator() const { return m_navigator; }
    // The record lists of the two panes (no folder list for a fixed folder) and the file
    // list's toolbar bar, made anew when what it offers changes.
    ZTRecordListWidget *folderList() const { return m_folderList; }
    ZTRecordListWidget *fileList() const { return m_fileList; }
    QWidget *fileToolbarBar() const { return m_fileToolbarBar; }
    // The settings spinner over the whole body, and the files spinner in the file pane.
    bool showsSettingsSpinner() const;
    bool showsFilesSpinner() const;
    ZTFolderFab *folderFab() const { return m_folderFab; }
    ZTEditFab *editFab() const { return m_editFab; }
    QWidget *slideoutComponent() const { return m_slideoutComponent; }

    // The content viewer of a file: launched after the server says the physical file (or its
    // owner's) exists; nothing for a name of no viewer kind.
    QCoro::Task<> ON_FileItemContent(qint64 fileId, QString name);
    // The record viewers, read-only, with the record's JSON (its definition list completed).
    void ON_FileItemInfo(qint64 fileId);
    void ON_FolderItemInfo(qint64 folderId);

    // The file list's cell of the users column in the DNA list: an empty box for a template
    // record (its name holds "*"), else the store's users icon; none for every other cell.
    QWidget *ON_InstantiateComponentForDnaFileList(const CorvaneFile &record,
                                                   const QString &definitionName,
                                                   const QString &tag, QWidget *parent);
    // The same column in the painted list: the store's users icon drawn from counts asked one
    // store at a time, an empty cell for the template; none for every other cell.
    std::optional<ZTMetadataCell> dnaUsersCell(const ZTMetadataSettings &settings,
                                               const CorvaneMetadataDefinition &definition,
                                               const QString &tag);
    // Opens the dialog of the store's linked users (none until the dialog exists).
    void ON_DnaLinkUsers(qint64 dnaRecordId);
    // The file toolbar's list filter: the sheet of filter rows, kept per user.
    void ON_FilterEditClick();
    // A record editor asked for the next record: that file alone is selected and edited.
    void ON_EditItemNext(qint64 fileId);
    // The field selection dialog (only with its maker); its answer is applied and stored.
    QCoro::Task<> ON_FieldSelectClick();

private:
    ZTFileSystemApp(std::optional<QString> key, std::optional<JsonMap> parameters, QWidget *parent);

    QList<QWidget *> renderActions();
    QWidget *renderBody();
    QWidget *renderBodyFolders();
    QWidget *renderBodyFiles();
    QWidget *renderToolbarForFolders();
    QWidget *renderToolbarForFiles();
    QWidget *renderFileToolbarBar();
    QWidget *renderDnaRegioSelector();
    void refresh();
    void refreshLists();
    void renderSlideout();
    void launch(ZTApplicationInfo info);
    void EB_ApplicationStarted(const ZTApplicationStartedEvent &event);
    void EB_ApplicationStopped(const ZTApplicationStoppedEvent &event);
    void ON_SlideoutOpened(bool open);

    std::optional<QString> m_key;
    std::optional<JsonMap> m_parameters;
    ZTApplicationInfo m_applicationInfo;
    ZTFileSystemState *m_state = nullptr;
    ZTApplicationScaffold *m_scaffold = nullptr;
    ZTFolderPath *m_folderPath = nullptr;
    ZTListFilterSimpleCore *m_folderSearch = nullptr;
    ZTListFilterSimpleCore *m_fileSearch = nullptr;
    QStackedWidget *m_body = nullptr;
    QWidget *m_content = nullptr;
    ZTCircularProgressIndicator *m_settingsSpinner = nullptr;
    ZTSplitView *m_split = nullptr;
    QWidget *m_folderPane = nullptr;
    QWidget *m_filePane = nullptr;
    QStackedWidget *m_fileStack = nullptr;
    QWidget *m_fileColumn = nullptr;
    ZTCircularProgressIndicator *m_filesSpinner = nullptr;
    ZTFileSystemFocusBar *m_folderBar = nullptr;
    ZTFileSystemFocusBar *m_fileBar = nullptr;
    ZTParentFolderNavigator *m_navigator = nullptr;
    QWidget *m_folderToolbar = nullptr;
    ZTRecordListWidget *m_folderList = nullptr;
    QWidget *m_fileToolbar = nullptr;
    QWidget *m_fileToolbarBar = nullptr;
    ZTDataPagerLimitSelect *m_filePageSize = nullptr;
    ZTDataPager *m_filePager = nullptr;
    ZTRecordListWidget *m_fileList = nullptr;
    // What the lists and the file toolbar were last built from; they are rebuilt only when it
    // changes, since the state notifies at every step.
    QString m_folderListKey;
    QString m_fileListKey;
    QString m_fileToolbarKey;
    QList<qint64> m_shownFolderSelection;
    QList<qint64> m_shownFileSelection;
    ZTDnaLinkedUsersCounts *m_dnaUsers = nullptr;
    QWidget *m_fabs = nullptr;
    ZTFolderFab *m_folderFab = nullptr;
    ZTEditFab *m_editFab = nullptr;
    QPointer<QWidget> m_slideoutComponent;
    bool m_slideoutOpen = false;
    std::optional<qint64> m_shownParent;

    // ---- the drawer and the fabs (zt_file_system_app_drawer.cpp)
public:
    static constexpr int kDrawerWidth = 600;
    static constexpr int kDrawerHeaderHeight = 56;

    // The box the scaffold slides in as the drawer, and what it shows now: the menu, or the
    // "not open" label while signed out (no menu then).
    QWidget *drawerPanel() const { return m_drawerPanel; }
    ZTDrawerMenu *drawerMenu() const { return m_drawerMenu; }
    // What the drawer's rules read now.
    FileSystemDrawerSnapshot drawerSnapshot() const;
    bool isTalkingBack() const { return !m_talkbacks.isEmpty(); }
    // The edit of the focused pane's selection: the drawer's Edit and both fabs.
    QCoro::Task<> ON_EditClick();
    // What a drawer flow is handed: its callbacks are guarded by this screen.
    ZTDrawerFlowContext flowContext();
    ZTLockContext lockContext() const;
    ZTSelection selection() const;
    // The files the file list shows after its filters, and all of its folder's; the folder's
    // cached files until the list reports them.
    void setListedFileIds(QList<qint64> filtered, QList<qint64> unfiltered);

private:
    QWidget *renderDrawerPanel();
    QWidget *makeFabs();
    void initDrawer();
    void registerDrawerHandlers();
    // Builds the drawer's entries; the menu is made anew only when they changed.
    void renderDrawer();
    // The fab of the focused pane with its count; none while read-only, while a slideout is
    // open or where the approval lock keeps this user out.
    void renderFabs();
    void doCloseDrawer();
    void launchChild(const QString &tag, const QString &payload);
    QStringList folderStackNames() const;
    std::optional<QString> currentFolderName() const;
    QList<qint64> listedFileIds(bool filtered) const;

    QWidget *m_drawerPanel = nullptr;
    ZTDrawerMenu *m_drawerMenu = nullptr;
    QWidget *m_drawerShown = nullptr;
    std::optional<QStringList> m_drawerShape;
    QStringList m_talkbacks;
    bool m_flowBusy = false;
    std::optional<QList<qint64>> m_filteredFileIds;
    std::optional<QList<qint64>> m_unfilteredFileIds;
};

} // namespace zt

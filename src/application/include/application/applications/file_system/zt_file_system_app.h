#pragma once

#include "application/applications/zt_tab_frame.h"
#include "core/apps/zt_application_component_mixin.h"
#include "core/apps/zt_application_info.h"
#include "core/composition/zt_component_context.h"
#include "core/file_system/zt_file_system_flows.h"
#include "core/file_system/zt_file_system_parameters.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_component_constructor.h"
#include "protocol/records/entity_records.h"
#include "widgets/folders/zt_file_system_focus_bar.h"

#include <QList>
#include <QPointer>
#include <QWidget>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <optional>

class QStackedWidget;

namespace zt {

class ZTApplicationScaffold;
class ZTCircularProgressIndicator;
class ZTDrawerMenu;
class ZTEditFab;
class ZTFileSystemDrawerPanel;
class ZTFileSystemFilePane;
class ZTFileSystemFolderPane;
class ZTFileSystemState;
class ZTFileSystemTitleBar;
class ZTFolderFab;
class ZTFolderPath;
class ZTListFilterSimpleCore;
class ZTParentFolderNavigator;
class ZTRecordListWidget;
class ZTSplitView;
struct FileSystemDrawerSnapshot;
struct ZTMetadataCell;
struct ZTMetadataSettings;
struct ZTApplicationStartedEvent;
struct ZTApplicationStoppedEvent;

// "zt-file-system-app": the customer's folders and files, or one top folder (image bank, shop
// DNA, editable or read-only), as its launch payload says. What is listed is the widget-free
// ZTFileSystemState and what the drawer does is ZTFileSystemFlows; this screen puts together
// the panes that draw them (the title bar, the folder pane and the file pane in a split view,
// the file pane alone for a fixed folder, the drawer panel with the fabs), a spinner while the
// settings load, and the slideout of the child the applications store holds. It keeps its state
// across tab switches: the tab container keeps the widget.
class ZTFileSystemApp final : public ZTTabFrame, private IFileSystemFlowPort
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileSystemApp")

    static constexpr int kSpinnerSize = 24;

    static ZTComponentConstructor create;
    ~ZTFileSystemApp() override;

    std::function<QString()> caption(QWidget *context) const override;

    // What the tab and its panes are built with.
    // The payload read anew from the parameters at each use.
    ZTFileSystemAppParameters payload() const;
    ZTFileSystemState &state() const { return *m_state; }
    ZTFileSystemFlows &flows() const { return *m_flows; }
    ZTFileSystemDrawerPanel &drawer() const { return *m_drawer; }

    ZTFolderPath *folderPath() const;
    ZTListFilterSimpleCore *folderSearch() const;
    ZTListFilterSimpleCore *fileSearch() const;
    ZTSplitView *splitView() const { return m_split; }
    // None for a fixed folder.
    ZTFileSystemFolderPane *folderPane() const { return m_folderPane; }
    ZTFileSystemFilePane *filePane() const { return m_filePane; }
    ZTFileSystemFocusBar *folderFocusBar() const;
    ZTFileSystemFocusBar *fileFocusBar() const;
    ZTParentFolderNavigator *parentNavigator() const;
    // The record lists of the two panes (no folder list for a fixed folder) and the file
    // list's toolbar bar, made anew when what it offers changes.
    ZTRecordListWidget *folderList() const;
    ZTRecordListWidget *fileList() const;
    QWidget *fileToolbarBar() const;
    // The settings spinner over the whole body, and the files spinner in the file pane.
    bool showsSettingsSpinner() const;
    bool showsFilesSpinner() const;
    ZTFolderFab *folderFab() const;
    ZTEditFab *editFab() const;
    // The drawer's box, and its menu (none while signed out).
    QWidget *drawerPanel() const;
    ZTDrawerMenu *drawerMenu() const;
    FileSystemDrawerSnapshot drawerSnapshot() const;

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
    // The edit of the focused pane's selection: the drawer's Edit and both fabs.
    QCoro::Task<> ON_EditClick();
    // A record editor asked for the next record: that file alone is selected and edited.
    void ON_EditItemNext(qint64 fileId);
    // A modal slideout of this application.
    void launchChild(const QString &tag, const QString &payload);

private:
    ZTFileSystemApp(const ZTComponentContext &context, std::optional<QString> key,
                    std::optional<JsonMap> parameters, QWidget *parent);

    // IFileSystemFlowPort
    QCoro::Task<std::optional<bool>> ask(ZTFlowQuestion question) override;
    void launchChild(ZTApplicationInfo info) override;

    QWidget *renderBody();
    void launch(ZTApplicationInfo info);
    void slideoutOpened(bool open) override;

    ZTFileSystemState *m_state = nullptr;
    ZTFileSystemFlows *m_flows = nullptr;
    ZTFileSystemTitleBar *m_titleBar = nullptr;
    ZTFileSystemDrawerPanel *m_drawer = nullptr;
    QStackedWidget *m_body = nullptr;
    ZTCircularProgressIndicator *m_settingsSpinner = nullptr;
    ZTSplitView *m_split = nullptr;
    ZTFileSystemFolderPane *m_folderPane = nullptr;
    ZTFileSystemFilePane *m_filePane = nullptr;
};

} // namespace zt

#pragma once

#include "core/enums/zt_enums.h"
#include "core/lists/zt_list_filtering_model.h"
#include "core/mixins/zt_cookie_settings.h"
#include "pkg_core/logging.h"
#include "pkg_core/shared_enums.h"
#include "pkg_rate_limit/zt_keyed_debounce.h"
#include "protocol/records/entity_records.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <chrono>
#include <optional>

namespace zt {

class FilesStore;
class FoldersStore;
class IApplication;
class ZTUserInfoModel;

// The waits of the selection dialogs; tests set them to 0.
struct ZTSelectionWaits
{
    // After the settings have been read (or, without settings, after opening), before the
    // first listing.
    std::chrono::milliseconds settle{500};
    // Before a preselected file or folder is looked up.
    std::chrono::milliseconds lookup{1000};
    // From Apply or Cancel until the dialog has gone.
    std::chrono::milliseconds close{500};
    // The quiet time after the last move of the divider before the weight is stored.
    std::chrono::milliseconds splitterSave{300};
};

// What the selection dialogs read; the dialog fills it from its parameters and the scopes
// above it. Each may be missing: a step that needs one that is missing does nothing.
struct ZTSelectionServices
{
    QPointer<FoldersStore> folders;
    QPointer<FilesStore> files;
    IApplication *application = nullptr;
    QPointer<ZTUserInfoModel> userInfo;
};

// Whether the value names a stored record (the callers pass -1, 0 or -2 for none).
inline bool isRecordId(qint64 id)
{
    return id > 0;
}

// The file selection dialog without its window: the level of the folder pane, the folder
// whose files the file pane lists, both selections, the focus, the view type and splitter
// weight kept in the user's settings, and the busy flags. It starts once (start()); every
// step after a wait goes on only while the model lives and only for the navigation it began
// in, so an answer for a level the user has left, or for a closed dialog, changes nothing.
class ZTFileSelectModel final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileSelectDialog")

    static constexpr QStringView kSettingsPrefix = u"zt-file-select-dialog-";
    static constexpr double kDefaultWeight = 0.3;
    static constexpr double kMinimumWeight = 0.1;
    static constexpr double kMaximumWeight = 0.9;

    struct Params
    {
        qint64 fileRecordId = -1;       // a record id preselects that file
        qint64 rootFolderRecordId = -1; // a record id opens the dialog in that folder
        ZTSelectionWaits waits = {};
    };

    ZTFileSelectModel(Params params, ZTSelectionServices services, QObject *parent = nullptr);
    ~ZTFileSelectModel() override;

    // Reads the settings, waits and opens the start level (and the preselection); once.
    void start();

    const Params &params() const { return m_params; }
    const ZTSelectionServices &services() const { return m_services; }
    QString cookieSettingsName() const { return m_cookie.name(); }
    // The settings object and whether it has been read (it is written only after that).
    const ZTCookieSettings &cookie() const { return m_cookie; }
    bool isSettingsLoaded() const { return m_cookie.isLoaded(); }
    bool isReady() const { return m_ready; }
    bool isLoadingFiles() const { return m_loadingFiles; }
    // Settings read and the start level shown: the panes instead of the progress indicator.
    bool showsPanes() const { return isSettingsLoaded() && m_ready; }

    // The folder whose child folders the folder pane lists; none: the top level.
    std::optional<qint64> parentFolderRecordId() const { return m_parent; }
    // The folder whose files the file pane lists; none: no files.
    std::optional<qint64> currentFolderRecordId() const { return m_current; }
    const QList<qint64> &selectedFolderRecordIds() const { return m_selectedFolders; }
    const QList<qint64> &selectedFileRecordIds() const { return m_selectedFiles; }
    FileSystemFocusMode focus() const { return m_focus; }
    ViewType viewType() const { return m_viewType; }
    double splitterWeight() const { return m_weight; }
    ZTListFilteringModel<CorvaneFile> &filtering() { return m_filtering; }

    bool applyDisabled() const;
    // What Apply hands back: the first selected file; none while Apply is disabled.
    std::optional<qint64> answer() const;

    // The handlers of the panes.
    void ON_FolderListTap();
    void ON_FileListTap();
    void doUpdateFocus(FileSystemFocusMode mode);
    QCoro::Task<> ON_FolderSelectionChanged(QList<qint64> ids);
    void ON_FileSelectionChanged(const QList<qint64> &ids);
    QCoro::Task<> ON_ChildFolderClick(qint64 folderId);
    QCoro::Task<> ON_ParentNavigatorClick(CorvaneFolder folder);
    void ON_SplitterChanged(const QList<double> &weights);
    void ON_ViewTypeChanged(ViewType type);
    void ON_ListFilterSimple(ZTListFilter<CorvaneFile> filter);
    // Stores the settings when they have been read; else nothing.
    void doSaveCookieSettings();
    // Drops a pending save of the divider's weight (the dialog goes).
    void cancelPendingSave();
    bool hasPendingSave() const;

Q_SIGNALS:
    // The settings were read (or their read ended): view type and weight may be new.
    void settingsChanged();
    // Ready, files loading.
    void busyChanged();
    // The level or the current folder.
    void levelChanged();
    void selectionChanged();
    void focusChanged();
    void viewTypeChanged();

private:
    QCoro::Task<> run();
    QCoro::Task<> initStateDelayed();
    // Moves to a level and a chosen folder; `after` runs in the same update.
    QCoro::Task<> doUpdateFolders(std::optional<qint64> folderId, std::optional<qint64> parentId,
                                  std::function<void()> after = {});
    QCoro::Task<> doFetchFolders();
    QCoro::Task<> doFetchFiles();
    void showTopLevel();
    void setReady(bool ready);
    void setLoadingFiles(bool loading);
    void setLevel(std::optional<qint64> parent, std::optional<qint64> current);
    void setSelections(QList<qint64> folders, QList<qint64> files);

    Params m_params;
    ZTSelectionServices m_services;
    ZTCookieSettings m_cookie;
    ZTKeyedDebounce m_splitterSave;
    ZTListFilteringModel<CorvaneFile> m_filtering;
    bool m_started = false;
    bool m_ready = false;
    bool m_loadingFiles = false;
    bool m_firstUpdate = true;
    std::optional<qint64> m_parent;
    std::optional<qint64> m_current;
    QList<qint64> m_selectedFolders;
    QList<qint64> m_selectedFiles;
    FileSystemFocusMode m_focus = FileSystemFocusMode::folders;
    ViewType m_viewType = ViewType::table;
    double m_weight = kDefaultWeight;
    // Counts the navigations; a step that waited goes on only for the one it began in.
    quint64 m_generation = 0;
};

// The folder selection dialog without its window: the level listed, the chosen folder and
// whether the first level has been fetched.
class ZTFolderSelectModel final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFolderSelectDialog")

    // The level before the first navigation: the top level.
    static constexpr qint64 kStartLevel = -2;

    struct Params
    {
        qint64 folderRecordId = -1; // the folder chosen so far, or with openFolder the one to open
        // True: opens inside folderRecordId with nothing chosen; false: at its level, chosen.
        bool openFolder = false;
        ZTSelectionWaits waits = {};
    };

    ZTFolderSelectModel(Params params, ZTSelectionServices services, QObject *parent = nullptr);
    ~ZTFolderSelectModel() override;

    void start();

    const Params &params() const { return m_params; }
    const ZTSelectionServices &services() const { return m_services; }
    bool isLoaded() const { return m_loaded; }
    // The folder whose child folders are listed; a value that is no record id: the top level.
    qint64 parentFolderRecordId() const { return m_parent; }
    // The level as the folder list takes it: none for the top level.
    std::optional<qint64> level() const;
    const QList<qint64> &selectedFolderRecordIds() const { return m_selected; }
    // The chosen folder's name after the breadcrumb, when it is not the level itself and the
    // store holds it.
    std::optional<QString> selectedFolderName() const;

    bool applyDisabled() const;
    std::optional<qint64> answer() const;

    void ON_FolderSelectionChanged(const QList<qint64> &ids);
    QCoro::Task<> ON_ChildFolderClick(qint64 folderId);
    QCoro::Task<> ON_ParentNavigatorClick(CorvaneFolder folder);
    QCoro::Task<> ON_FolderPathClick(CorvaneFolder folder);

Q_SIGNALS:
    void loadedChanged();
    void levelChanged();
    void selectionChanged();

private:
    QCoro::Task<> run();
    QCoro::Task<> doFetchFolders();
    QCoro::Task<> goTo(qint64 level);
    void setLevel(qint64 level);
    void setSelection(QList<qint64> ids);

    Params m_params;
    ZTSelectionServices m_services;
    bool m_started = false;
    bool m_loaded = false;
    qint64 m_parent = kStartLevel;
    QList<qint64> m_selected;
    quint64 m_generation = 0;
};

// The two fixed-folder record selection dialogs without their window: the records of one
// folder, one chosen (single) or several (multiple), the view type kept in the settings they
// share, and the busy flag of the fetch.
class ZTFixedFolderSelectModel final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFixedFolderFileSelectDialog")
    // The several-records dialog traces under a name of its own.
    static Logger &severalLogger()
    {
        static Logger &instance = Logger::get(QStringLiteral("ZTFixedFolderFilesSelectDialog"));
        return instance;
    }

    static constexpr QStringView kSettingsPrefix = u"zt-fixed-folder-file-select-dialog-";

    struct Params
    {
        // The records chosen so far; the record ids among them are preselected. The one-record
        // dialog passes one entry (or -1).
        QList<qint64> fileRecordIds = {};
        qint64 folderRecordId = -1; // a value that is no record id lists nothing
        bool multiple = false;
        ZTListFilter<CorvaneFile> listFilter = {};
        ZTSelectionWaits waits = {};
    };

    ZTFixedFolderSelectModel(Params params, ZTSelectionServices services,
                             QObject *parent = nullptr);
    ~ZTFixedFolderSelectModel() override;

    void start();

    const Params &params() const { return m_params; }
    // The logger of the dialog the model serves.
    Logger &log() const { return m_params.multiple ? severalLogger() : logger(); }
    const ZTSelectionServices &services() const { return m_services; }
    QString cookieSettingsName() const { return m_cookie.name(); }
    const ZTCookieSettings &cookie() const { return m_cookie; }
    bool isSettingsLoaded() const { return m_cookie.isLoaded(); }
    bool isLoadingFiles() const { return m_loadingFiles; }
    // The folder the list shows; none for a value that is no record id.
    std::optional<qint64> folder() const;
    // The preselection: the record ids among the given ones (the first only, single).
    const QList<qint64> &preselection() const { return m_preselection; }
    const QList<qint64> &selectedFileRecordIds() const { return m_selected; }
    ViewType viewType() const { return m_viewType; }
    ZTListFilteringModel<CorvaneFile> &filtering() { return m_filtering; }

    bool applyDisabled() const;
    // What Apply hands back: the chosen ids (single: the first alone); none while disabled.
    std::optional<QList<qint64>> answer() const;

    void ON_FileSelectionChanged(const QList<qint64> &ids);
    void ON_ViewTypeChanged(ViewType type);
    void ON_ListFilterSimple(ZTListFilter<CorvaneFile> filter);
    void doSaveCookieSettings();

Q_SIGNALS:
    void settingsChanged();
    void busyChanged();
    void selectionChanged();
    void viewTypeChanged();

private:
    QCoro::Task<> run();
    QCoro::Task<> doFetchFiles();
    void setLoadingFiles(bool loading);

    Params m_params;
    ZTSelectionServices m_services;
    ZTCookieSettings m_cookie;
    ZTListFilteringModel<CorvaneFile> m_filtering;
    QList<qint64> m_preselection;
    QList<qint64> m_selected;
    bool m_started = false;
    bool m_loadingFiles = false;
    ViewType m_viewType = ViewType::table;
};

} // namespace zt

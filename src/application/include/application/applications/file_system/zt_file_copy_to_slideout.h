#pragma once

#include "application/l10n/application_text.h"
#include "core/apps/zt_application_component_mixin.h"
#include "core/apps/zt_application_info.h"
#include "core/composition/zt_component_context.h"
#include "core/enums/zt_enums.h"
#include "core/file_system/zt_copy_target.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_component_constructor.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include "core/file_system/zt_file_copy_loop.h"
#include "core/file_system/zt_file_selection.h"

#include <qcoro/qcorotask.h>
#endif

#include <chrono>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace zt {

class Client;
class FilesStore;
class FoldersStore;
class ZTCancelButton;
class ZTEventBus;
class ZTFileCopyProgressBlock;
class ZTFolderPath;
class ZTLinearProgressIndicator;
class ZTParentFolderNavigator;
class ZTPurposeButton;
class ZTRecordListWidget;
class ZTSlideout;
class ZTUserInfoModel;

// "zt-file-copy-to-slideout": copies or moves the launch's files into a folder the user picks.
// Source and Target rows, the browser of the folder tree (the parent link over the list of
// folders), and while the files are treated a progress block in its place; Cancel and Copy
// (Move). The work is ZTFileCopyLoop; clashes are asked with the file clash dialog; at the end
// one summary is shown and the slideout closes. It owns the locks of the launch's files from
// the start and releases exactly those, once, when it goes, while someone is signed in.
class ZTFileCopyToSlideout final : public QWidget, public ZTApplicationComponentMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileCopyToSlideout")

    static ZTComponentConstructor create;

    ZTFileCopyToSlideout(const ZTComponentContext &context, std::optional<QString> key,
                         std::optional<JsonMap> parameters, QWidget *parent = nullptr);
    ~ZTFileCopyToSlideout() override;

    // "Copy one file", "Copy <n> files", "Move ..." in the current language.
    std::function<QString()> caption(QWidget *context) const override;
    static QString captionOf(const ZTFileCopyToSlideoutParameters &params,
                             const ApplicationText &texts);

    const ZTApplicationInfo &applicationInfo() const { return m_applicationInfo; }
    const ZTFileCopyToSlideoutParameters &params() const { return m_params; }
    qint64 sourceFolderId() const { return m_target.sourceFolderId(); }
    qint64 targetFolderId() const { return m_target.targetFolderId(); }
    qint64 browseFolderId() const { return m_target.browseFolderId(); }
    bool isProcessing() const { return m_processing; }
    bool isCancelling() const { return m_cancel; }
    int index() const { return m_index; }
    // Whether Copy (Move) can start now.
    bool canStart() const;
    QString progressText() const;
    QString notice() const;

    // Clashes are asked here instead of with the dialog (tests, the gallery).
    void setClashAsker(ZTAskClash ask) { m_ask = std::move(ask); }
    // The pause between two files (100 ms).
    void setGap(std::chrono::milliseconds gap) { m_gap = gap; }

    // The folder list's selection and its child-folder indicator; the parent link and the
    // target's breadcrumb.
    QCoro::Task<> ON_FolderSelectionChanged(QList<qint64> ids);
    QCoro::Task<> ON_ChildFolderClick(qint64 folderId);
    void ON_ParentNavigatorClick(qint64 folderId);
    void ON_FolderPathClick(qint64 folderId);
    QCoro::Task<> ON_CopyOrMoveClick();
    void ON_CancelClick();

    ZTSlideout *slideout() const { return m_slideout; }
    ZTFolderPath *sourcePath() const { return m_sourcePath; }
    ZTFolderPath *targetPath() const { return m_targetPath; }
    ZTParentFolderNavigator *parentNavigator() const { return m_navigator; }
    QWidget *folderListPlace() const { return m_listPlace; }
    // The folders of the browsed folder, in the place above, once the folders store is known.
    ZTRecordListWidget *folderList() const { return m_folderList; }
    QWidget *progressBlock() const;
    ZTLinearProgressIndicator *progressBar() const;
    ZTCancelButton *cancelButton() const { return m_cancelButton; }
    ZTPurposeButton *startButton() const { return m_start; }

Q_SIGNALS:
    // The loop ended, with the summary it showed.
    void finished(const QString &summary);

private:
    void takeOverSelection();
    void update(const QList<qint64> &ids);
    QCoro::Task<> doUpdateFolders(std::optional<qint64> selected, qint64 browsed);
    QCoro::Task<> doFetchFolders();
    void setBrowseFolder(qint64 folderId);
    void renderFolderList();
    void refresh();
    void close();

    ZTComponentContext m_context;
    std::optional<QString> m_key;
    std::optional<JsonMap> m_parameters;
    ZTApplicationInfo m_applicationInfo;
    ZTFileCopyToSlideoutParameters m_params;
    QPointer<Client> m_client;
    QPointer<ZTEventBus> m_bus;
    QPointer<ZTUserInfoModel> m_userInfo;
    QPointer<FilesStore> m_files;
    QPointer<FoldersStore> m_folders;
    ZTSelectionLock m_lock;
    bool m_processing = false;
    bool m_cancel = false;
    ZTCopyTargetChoice m_target;
    int m_index = 0;
    ZTAskClash m_ask;
    std::chrono::milliseconds m_gap{100};

    ZTSlideout *m_slideout = nullptr;
    ZTFolderPath *m_sourcePath = nullptr;
    ZTFolderPath *m_targetPath = nullptr;
    QVBoxLayout *m_browser = nullptr;
    QWidget *m_browse = nullptr;
    ZTParentFolderNavigator *m_navigator = nullptr;
    QWidget *m_listPlace = nullptr;
    ZTRecordListWidget *m_folderList = nullptr;
    QPointer<FoldersStore> m_listStore;
    ZTFileCopyProgressBlock *m_progress = nullptr;
    QLabel *m_notice = nullptr;
    ZTCancelButton *m_cancelButton = nullptr;
    ZTPurposeButton *m_start = nullptr;
};

} // namespace zt

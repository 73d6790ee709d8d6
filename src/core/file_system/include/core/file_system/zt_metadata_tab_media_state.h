#pragma once

#include "core/jobs/zt_talkback_job.h"
#include "l10n/shared_text.h"
#include "pkg_core/logging.h"
#include "pkg_widgets/icons/zt_icons.h"
#include "protocol/records/entity_records.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace zt {

class ZTServerCalls;

class Client;
class FileIo;
class FilesStore;
class IUuidFactory;
class ZTEventBus;
class ZTUserInfoModel;

// What only the screen of a media tab can do.
class IMetadataTabMediaPort
{
public:
    virtual ~IMetadataTabMediaPort() = default;
    // A yes/no question (640 wide); true for "yes".
    virtual QCoro::Task<bool> ask(ZTFlowQuestion question) = 0;
    // The modal upload dialog into the folder, persistent storage, every extension; its
    // answer, none when it closed without one.
    virtual QCoro::Task<std::optional<bool>> openUpload(qint64 folderId) = 0;
};

// What a media tab is handed; a missing service leaves its actions doing nothing.
struct ZTMetadataTabMediaServices
{
    const ZTServerCalls *server = nullptr; // the context's; none: no lock is taken
    QPointer<ZTUserInfoModel> userInfo;    // the effective customer and the user's record
    QPointer<FilesStore> files;
    QPointer<ZTEventBus> bus;
    QPointer<FileIo> fileIo; // saves downloads into Downloads
    IUuidFactory *uuids = nullptr;
    // Creates the record's media folder on the server when it has none; none when it could not.
    std::function<QCoro::Task<std::optional<CorvaneFolder>>()> ensureFolder{};
    QString applicationId{}; // owner of the download's status lines
};

// The media tab of a store record: the files of the record's own media folder, its menu
// (Upload, Download, Delete) and what each does, and the file launches. The widget draws it
// and is the port. Every flow goes on after a wait only while the state lives, and an answer
// for a folder that was replaced meanwhile is dropped.
class ZTMetadataTabMediaState final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTMetadataTabMedia")

    enum MenuValue { menuUpload = 1, menuDownload = 2, menuDelete = 3 };
    struct MenuOption
    {
        int value = 0;
        SharedText::Member label = nullptr;
        ZTIcons icon = {};
        std::function<void()> action{};
    };

    ZTMetadataTabMediaState(ZTMetadataTabMediaServices services, IMetadataTabMediaPort &port,
                            std::optional<CorvaneFolder> folder, bool readOnly,
                            QObject *parent = nullptr);

    const ZTMetadataTabMediaServices &services() const { return m_services; }
    const std::optional<CorvaneFolder> &folder() const { return m_folder; }
    std::optional<qint64> folderId() const;
    bool readOnly() const { return m_readOnly; }
    const QList<qint64> &selectedIds() const { return m_selected; }
    bool busy() const { return m_busy; }

    // Upload (not read-only), Download (something selected), Delete (both), in that order.
    QList<MenuOption> options() const;
    // False while a download or a delete runs: a second choice would send it twice.
    bool menuEnabled() const { return !m_busy; }
    // Runs the option of that value when it is offered and the menu is enabled.
    void choose(int value);

    // Another folder (the record's, once created) drops the answers still due for the old one.
    void setFolder(std::optional<CorvaneFolder> folder);
    void setReadOnly(bool readOnly);
    void ON_SelectionChanged(QList<qint64> ids);

    // The media folder's files into the files store; an answer for a folder replaced
    // meanwhile is only stored.
    QCoro::Task<> fetchFiles();
    QCoro::Task<> upload();
    QCoro::Task<> download();
    // The first selected file only.
    QCoro::Task<> deleteFirst();
    // The file's record or content viewer; nothing for a file the store does not hold.
    void openInfo(qint64 fileId);
    void openContent(qint64 fileId);

Q_SIGNALS:
    void folderChanged();
    void readOnlyChanged();
    void selectionChanged();
    void busyChanged();

private:
    ZTDrawerFlowContext flowContext();
    void setBusy(bool busy);
    void launchViewer(qint64 fileId, const QString &tag);

    ZTMetadataTabMediaServices m_services;
    IMetadataTabMediaPort &m_port;
    std::optional<CorvaneFolder> m_folder;
    bool m_readOnly = false;
    QList<qint64> m_selected;
    bool m_busy = false;
    bool m_ensuring = false; // ensureFolder runs: a second Upload waits for nothing
    int m_generation = 0;    // moves with every other folder
};

} // namespace zt

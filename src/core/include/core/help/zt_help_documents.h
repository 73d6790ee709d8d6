#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "core/composition/zt_component_context.h"
#include "core/stores/i_record_provider.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_latest_query.h"
#include "protocol/records/entity_records.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace zt {

class Client;
class FilesStore;
class FoldersStore;
class IUuidFactory;
class ZTApplicationsStore;
class ZTEventBus;
class ZTUserInfoModel;

// One help document as its list shows it.
struct ZTHelpDocument
{
    qint64 id = 0;
    QString name;  // the file's name
    QString label; // the name without its last extension

    friend bool operator==(const ZTHelpDocument &, const ZTHelpDocument &) = default;
};

namespace ZTHelpRules {

// The top folder that holds one sub-folder of help documents per application root folder.
inline const QString kHelpFolderName = QStringLiteral("Help");

// The name up to its last "." ("Werkwijze.v2.md" gives "Werkwijze.v2"); a name without one
// stays whole.
QString labelOf(const QString &name);
// The files of the folder that are listed: active ones the user may see, in the order of
// their sort strings (equal ones keep their order).
QList<ZTHelpDocument> documentsOf(const QList<RecordPtr<CorvaneFile>> &files, qint64 folderId,
                                  const std::function<bool(const CorvaneFile &)> &mayView);

} // namespace ZTHelpRules

// What the help list reads and asks. Its tasks hold nothing of the source, so they may run on
// after the list that asked for them is gone.
class IHelpDocumentSource
{
public:
    virtual ~IHelpDocumentSource() = default;

    // The cached folder of that name below the parent (none: a top folder).
    virtual RecordPtr<CorvaneFolder> cachedFolder(std::optional<qint64> parentId,
                                                  const QString &name) const = 0;
    // Loads the folder's sub-folders into the cache.
    virtual QCoro::Task<> fetchFolders(qint64 parentId) = 0;
    // Loads the folder's files; what the cache then holds of them.
    virtual QCoro::Task<QList<RecordPtr<CorvaneFile>>> fetchFiles(qint64 folderId) = 0;
    virtual RecordPtr<CorvaneFile> cachedFile(qint64 id) const = 0;
    // Whether the signed-in user may see the file.
    virtual bool mayView(const CorvaneFile &file) const = 0;
    // Whether the server holds the file in that folder with its stored content.
    virtual QCoro::Task<CallResult<bool>> hasStoredContent(qint64 folderId, qint64 fileId) = 0;
};

// The source over the program's stores, user-info model and client, which outlive it.
class ZTHelpStoreSource final : public IHelpDocumentSource
{
public:
    ZTHelpStoreSource(Client &client, FoldersStore &folders, FilesStore &files,
                      const ZTUserInfoModel &userInfo);
    // Over what is provided above the context; none when a part is missing.
    static std::shared_ptr<ZTHelpStoreSource> of(const ZTComponentContext &context);

    RecordPtr<CorvaneFolder> cachedFolder(std::optional<qint64> parentId,
                                          const QString &name) const override;
    QCoro::Task<> fetchFolders(qint64 parentId) override;
    QCoro::Task<QList<RecordPtr<CorvaneFile>>> fetchFiles(qint64 folderId) override;
    RecordPtr<CorvaneFile> cachedFile(qint64 id) const override;
    bool mayView(const CorvaneFile &file) const override;
    QCoro::Task<CallResult<bool>> hasStoredContent(qint64 folderId, qint64 fileId) override;

private:
    Client &m_client;
    FoldersStore &m_folders;
    FilesStore &m_files;
    const ZTUserInfoModel &m_userInfo;
};

// Where an opened help document goes: the error toast and the launch of its viewer.
struct ZTHelpOpenServices
{
    QPointer<ZTEventBus> bus;
    ZTApplicationsStore *applications = nullptr;
    IUuidFactory *uuids = nullptr;

    // What is provided above the context.
    static ZTHelpOpenServices of(const ZTComponentContext &context);
};

// The help documents of one application root folder: "Help/<root folder>", listed as
// ZTHelpRules::documentsOf says, and the opening of one in its content viewer slideout.
class ZTHelpDocuments final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTHelpDocuments")

    ZTHelpDocuments(std::shared_ptr<IHelpDocumentSource> source, ZTHelpOpenServices services,
                    QObject *parent = nullptr);
    ~ZTHelpDocuments() override;

    // Empties the list and loads it for the root folder. A load still under way ends without
    // effect: the latest one wins. A root folder that is no cached top folder, no "Help" top
    // folder or no sub-folder of that name leaves the list empty.
    void load(const QString &rootFolder);

    const QList<ZTHelpDocument> &documents() const { return m_documents; }
    // The folder that holds the documents; 0 until found.
    qint64 helpFolderId() const { return m_helpFolderId; }
    bool isLoading() const { return m_load.isBusy(); }

    // Opens a listed document: a file without a viewer kind opens nothing (a warning); one the
    // server does not hold with its content, or a failed check, gives the "Physical file"
    // error on the bus; else "<tagPrefix>-<kind>-slideout" is launched below the active
    // application's tab with a new component id and the file's id as payload. Nothing happens
    // for a file that is not cached or without an active application.
    QCoro::Task<> open(qint64 fileId, QString tagPrefix);

Q_SIGNALS:
    // The list was emptied or filled.
    void documentsChanged();

private:
    QCoro::Task<> run(ZTLatestLoad::Ticket ticket, QString rootFolder);
    void setDocuments(QList<ZTHelpDocument> documents);

    std::shared_ptr<IHelpDocumentSource> m_source;
    ZTHelpOpenServices m_services;
    ZTLatestLoad m_load;
    QList<ZTHelpDocument> m_documents;
    qint64 m_helpFolderId = 0;
};

} // namespace zt

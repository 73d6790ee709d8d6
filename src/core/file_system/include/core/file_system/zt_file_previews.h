#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "pkg_core/logging.h"
#include "protocol/enums/wire_enums.h"
#include "protocol/records/entity_records.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace zt {

class Client;
class FilesStore;
class IMetadataDefinitionLookup;

// The preview pages the file editor shows of a file: their number and links, fetched from the
// persistent storage until the form is rendered on the server, then from the volatile one for
// good. Every update is numbered and only the latest started one is taken, so a slow earlier
// answer never replaces a newer one; each taken update raises the revision, which busts the
// image cache. A failed call keeps what was shown.
class ZTFilePreviews final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFilePreviews")

    ZTFilePreviews(QPointer<Client> client, QObject *parent = nullptr);

    CorvaneFileStorageEnum storage() const { return m_storage; }
    void setVolatile() { m_storage = CorvaneFileStorageEnum::volatile_; }
    qint64 count() const { return m_count; }
    // One link per page; "" where the server gave none.
    const QStringList &links() const { return m_links; }
    qint64 revision() const { return m_revision; }
    // Whether an update has been started and not yet finished.
    bool isUpdating() const { return m_running > 0; }

    // The address a page's picture is asked at: its link with the revision as cache buster
    // ("cacheBuster" added to the link's query).
    static QString imageAddress(const QString &link, qint64 revision);

    // The pages of the record: the file its thumbnail link names (a template file only while it
    // has no stored content of its own), else the record itself. files may be null (the record
    // itself then).
    QCoro::Task<> update(CorvaneFile record, QPointer<FilesStore> files,
                         const IMetadataDefinitionLookup *definitions);

Q_SIGNALS:
    // An update was taken: count, links and revision are new.
    void updated();
    // An update ended, taken, outdated or failed.
    void finished();

private:
    QCoro::Task<CorvaneFile> sourceOf(CorvaneFile record, QPointer<FilesStore> files,
                                      std::optional<qint64> linkedId, bool onlyWithoutOwnContent);

    QPointer<Client> m_client;
    CorvaneFileStorageEnum m_storage = CorvaneFileStorageEnum::persistent;
    qint64 m_count = 0;
    QStringList m_links;
    qint64 m_revision = 0;
    quint64 m_started = 0;
    int m_running = 0;
};

} // namespace zt

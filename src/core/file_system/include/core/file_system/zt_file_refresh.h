#pragma once

#include "pkg_core/logging.h"
#include "protocol/records/entity_records.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>

class QTimer;

namespace zt {

class Client;
class ZTEventBus;
class ZTFilePreviews;

// The file editor's Refresh without a screen: the server renders the unsaved form as a
// volatile PDF and announces its pages (CorvanePreviewChanged); from the first Refresh on the
// previews are those of the volatile storage. It refreshes until the update that the file's
// notice starts has ended, or until the time-out says "No preview came back"; a file without an
// id (nothing would be announced) or a render the server refuses ends it at once with a
// message, a failed call is reported and ends it.
class ZTFileRefresh final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileRefresh")

    struct Options
    {
        QPointer<Client> client{};
        QPointer<ZTEventBus> bus{};
        // How long the pages may take to be announced.
        std::chrono::milliseconds timeout{60'000};
    };

    ZTFileRefresh(Options options, ZTFilePreviews &previews, QObject *parent = nullptr);
    ~ZTFileRefresh() override;

    bool isRefreshing() const { return m_refreshing; }
    // Has the server render the form's file for the customer, in the locale; nothing while a
    // Refresh runs.
    void start(const CorvaneFile &form, qint64 customerId, const QString &locale);
    // The server announced new pages of the file: the update they start ends the Refresh.
    void noticed();

Q_SIGNALS:
    void refreshingChanged(bool refreshing);

private:
    static QCoro::Task<> render(QPointer<ZTFileRefresh> self, QPointer<Client> client,
                                QPointer<ZTEventBus> bus, qint64 customerId, CorvaneFile form,
                                QString locale);
    void end();

    Options m_options;
    QPointer<ZTFilePreviews> m_previews;
    QTimer *m_timeout = nullptr;
    bool m_refreshing = false;
    // A notice came during the Refresh: its update ends it.
    bool m_noticed = false;
};

} // namespace zt

#pragma once

#include "pkg_core/logging.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include "core/client_call/zt_client_call_mixin.h"
#include "pkg_core/zt_latest_query.h"

#include <qcoro/qcorotask.h>
#endif

#include <chrono>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace zt {

class IFileDownloadService;

// The largest logo or background image taken; a longer body is aborted and counts as a failed
// load.
inline constexpr qint64 kMaxCustomerImageBytes = 10 * 1024 * 1024;

struct ZTCustomerImageOptions
{
    qint64 maxBytes = kMaxCustomerImageBytes;
    std::chrono::milliseconds transferTimeout{60'000};
};

// The bytes of an image file of the customer's look (the logo, the background) for the part
// that owns it: the file record (for its version), its link and the image itself, over a
// network manager of its own. The latest resolution wins: every answer of an older one
// (record, link, authorization or image) is dropped, as is anything that arrives after the
// owner is gone. The GET follows no redirect, carries the Authorization header only where the
// download service gives it (a link elsewhere loads without it; without a key the server's own
// origin loads nothing) and stops one byte past the limit. It logs nothing itself: the reasons
// it gives never hold the link or the key.
class CustomerImageService final : public QObject
{
    Q_OBJECT
public:
    using Options = ZTCustomerImageOptions;

    // what names the image in the call wrapper's lines ("customer logo").
    CustomerImageService(QString what, Options options, QObject *owner);

    // Starts a new resolution of that file of the customer; an earlier one is dropped. A record
    // call that answers nothing counts as version 0; a failed record or link call ends the
    // resolution without a signal (the call wrapper has reported it). The service is the scope's
    // above the owner, which outlives the owner.
    void resolve(IFileDownloadService *downloads, qint64 customerId, qint64 fileId);
    // Drops whatever is under way, without a signal.
    void cancel();

Q_SIGNALS:
    // The link of the current resolution (none: the server has none); the image follows it.
    void linked(const std::optional<QString> &link);
    // The whole body of the image of the current resolution, status 200.
    void loaded(const QByteArray &bytes);
    // The image of the current resolution could not be loaded, and why (never the link).
    void failed(const QString &why);

private:
    QCoro::Task<> doResolve(IFileDownloadService *downloads, qint64 customerId, qint64 fileId);
    void load(QUrl url, const std::optional<QByteArray> &authorization);
    void dropReply();

    QString m_what;
    Options m_options;
    QNetworkAccessManager *m_network;
    QPointer<QNetworkReply> m_reply;
    // The steps of the current resolution; each wait gives nothing once another resolution
    // started, cancel() was called or the service went.
    ZTLatestQuery<CallResult<std::optional<qint64>>> m_version{this, "customer image record"};
    ZTLatestQuery<CallResult<std::optional<QString>>> m_link{this, "customer image link"};
    ZTLatestQuery<std::optional<QByteArray>> m_key{this, "customer image key"};
};

} // namespace zt

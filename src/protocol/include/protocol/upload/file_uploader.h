#pragma once

#include "pkg_core/logging.h"
#include "protocol/client/protocol_error.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

namespace zt {

class Client;

enum class UploadType { binary, multipart };

// Where and how a file's bytes go, as the storage group describes it.
struct UploadDescription
{
    UploadType type = UploadType::binary;
    QUrl url;

    // Reads the JSON text of a description. A text that is no JSON is a FormatException, one
    // that is no object or whose "url" is not a text a TypeException; an unknown "type", and
    // a "url" that is not an absolute "http" or "https" address, a FormatException.
    static UploadDescription parse(const QString &text);
};

// A second upload through the same uploader.
class UploaderAlreadyUsedError final : public ProtocolError
{
public:
    UploaderAlreadyUsedError();
};

// The waits of one upload. Sending and receiving are limits on silence: each report of bytes
// moving starts the wait anew, so a large file on a slow link is not cut off.
struct UploadTimeouts
{
    std::chrono::milliseconds connect{30'000}; // until the first bytes of the body leave
    std::chrono::milliseconds send{30'000};    // between two reports of bytes sent
    std::chrono::milliseconds receive{30'000}; // from the last byte sent until the answer ends
};

// Called while the body is being sent: percent (bytes sent * 100 / total, fraction dropped),
// bytes sent and total bytes. An empty file reports 100, 0, 0 once, when the answer comes.
using ProgressCallback = std::function<void(int percent, qint64 sent, qint64 total)>;

// The percent of a progress report: 100 for an empty total.
int uploadPercent(qint64 sent, qint64 total);

// Sends one file's bytes to the address of one upload description; used once and dropped.
class CorvaneFileUploader final
{
public:
    ZT_DECLARE_LOGGER("CorvaneFileUploader")

    // Parses the description at once and throws as UploadDescription::parse does.
    explicit CorvaneFileUploader(const QString &descriptionText, UploadTimeouts timeouts = {});

    const UploadDescription &description() const { return m_description; }
    bool isUsed() const { return m_used; }

    // Posts the bytes with their own network access manager, which is dropped with its
    // connections when the upload ends. True only for an answer of status 200; any other
    // status, a network failure or a time-out answers false. Throws UploaderAlreadyUsedError
    // on a second call (whatever the first answered) and NotImplementedException for a
    // multipart description. The client gives only the session key, which goes to the
    // server's own origin alone. The uploader must outlive the returned task.
    QCoro::Task<bool> upload(Client &client, QByteArray bytes, ProgressCallback progress = {});

private:
    UploadDescription m_description;
    UploadTimeouts m_timeouts;
    bool m_used = false;
};

} // namespace zt

#include "core/services/file_io.h"

#include "core/events/app_events.h"
#include "core/mixins/zt_message_mixins.h"
#include "l10n/corvane_text.h"
#include "pkg_core/int_extension.h"
#include "pkg_core/json_value.h"
#include "pkg_core/string_extension.h"
#include "pkg_core/zt_delete_later.h"
#include "pkg_core/zt_paths.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/results/results.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

#include <qcoro/qcoronetworkreply.h>

#include <algorithm>
#include <memory>

namespace zt {

namespace {

const QString kProgressName = QStringLiteral("download-progress");
const QString kPartSuffix = QStringLiteral(".part");
constexpr int kMaxNumbered = 9999;

bool hasControlCharacter(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

// For the log: a control character could forge a line of its own.
QString printable(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    }
    return out;
}

// A path is taken by anything there, a dangling link included: writing through a link could
// leave the folder.
bool isTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// "report (2).pdf": the number goes before the extension; a leading dot starts no extension.
QString numbered(const QString &name, int number)
{
    const QString mark = QStringLiteral(" (") + QString::number(number) + QLatin1Char(')');
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return name + mark;
    return name.left(dot) + mark + name.mid(dot);
}

// The address of a description the server prepared. The text itself stays out of messages:
// it may carry a token.
QUrl downloadUrl(const QString &descriptionData)
{
    JsonValue json;
    try {
        json = parseJson(descriptionData);
    } catch (const JsonParseError &) {
        throw FileSaveError("The download description is no JSON");
    }
    const JsonMap *map = json.mapIf();
    const JsonValue *value = map ? map->find(u"url") : nullptr;
    if (!value || !value->isString())
        throw FileSaveError("The download description has no address");
    QUrl url(*value->stringIf(), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty() ||
        (url.scheme() != u"http" && url.scheme() != u"https"))
        throw FileSaveError("The download address is no absolute http or https address");
    // Credentials in the address would become an Authorization header.
    url.setUserInfo(QString());
    return url;
}

} // namespace

FileIo::ReadyFolder FileIo::readyFolder(const QString &folder, const QString &fileName)
{
    const SharedText &texts = CorvaneText::current();
    // A relative folder would be made in whatever the working directory is.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) {
        logger().log(Level::WARNING,
                     QStringLiteral("no downloads folder: '") + folder + QLatin1Char('\''));
        return {.path = {}, .failure = texts.couldNotSaveWithoutDownloadsFolder(fileName)};
    }
    const QString clean = QDir::cleanPath(folder);
    const QFileInfo info(clean);
    if (info.isDir())
        return {.path = clean, .failure = {}};
    // Only the folder itself is made: a missing parent means that home or the desktop's
    // setting is wrong, and a tree made there would hide it. A file or a dangling link in its
    // place stays as it is.
    const QFileInfo parent(info.absolutePath());
    if (!info.exists() && !info.isSymLink() && parent.isDir() &&
        QDir(parent.absoluteFilePath()).mkdir(info.fileName())) {
        logger().log(Level::INFO, QStringLiteral("made the downloads folder ") + clean);
        return {.path = clean, .failure = {}};
    }
    logger().log(Level::WARNING, QStringLiteral("cannot make the downloads folder ") + clean);
    return {.path = {}, .failure = texts.couldNotSaveDownloadsFolderNotMade(fileName, clean)};
}

FileIo::FileIo(ZTEventBus &bus, QObject *parent)
    : FileIo(bus, Options{}, parent)
{}

FileIo::FileIo(ZTEventBus &bus, Options options, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_options(std::move(options))
{}

FileIo::~FileIo() = default;

std::optional<QString> FileIo::safeDownloadPath(const QString &folder, const QString &name)
{
    const qsizetype cut =
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    const QString last = name.mid(cut + 1);
    if (last.isEmpty() || last == u"." || last == u".." || hasControlCharacter(last)) {
        logger().log(Level::WARNING, QStringLiteral("refused file name ") + printable(name));
        return std::nullopt;
    }
    const QFileInfo folderInfo(folder);
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || !folderInfo.isDir() ||
        !folderInfo.isWritable()) {
        logger().log(Level::WARNING, QStringLiteral("no usable downloads folder: ") + folder);
        return std::nullopt;
    }
    const QString canonicalFolder = folderInfo.canonicalFilePath();
    const QString clean = StringExtension::toSafeFilename(last);
    for (int number = 0; number <= kMaxNumbered; ++number) {
        const QString candidate =
            canonicalFolder + QLatin1Char('/') + (number == 0 ? clean : numbered(clean, number));
        if (isTaken(candidate) || isTaken(candidate + kPartSuffix))
            continue;
        // The cleaned name has no separator; the check keeps it so whatever the cleaning does.
        if (QFileInfo(QFileInfo(candidate).absolutePath()).canonicalFilePath() != canonicalFolder)
            break;
        return candidate;
    }
    logger().log(Level::WARNING, QStringLiteral("no free name for ") + clean);
    return std::nullopt;
}

QString FileIo::downloadsFolder() const
{
    if (m_options.downloadsFolder)
        return m_options.downloadsFolder();
    try {
        return ZTPaths::instance().downloads();
    } catch (const std::exception &error) {
        logger().log(Level::WARNING,
                     QStringLiteral("no downloads folder: ") + QString::fromUtf8(error.what()));
        return {};
    }
}

FileIo::Saved FileIo::saveBytes(const QByteArray &bytes, const QString &fileName) const
{
    const QString couldNotSave = CorvaneText::current().couldNotSaveFileAs(fileName);
    const ReadyFolder folder = readyFolder(downloadsFolder(), fileName);
    if (folder.path.isEmpty())
        return {.path = {}, .failure = folder.failure};
    const std::optional<QString> path = safeDownloadPath(folder.path, fileName);
    if (!path)
        return {.path = {}, .failure = couldNotSave};
    // Written beside the target and renamed over it when complete: a failed write leaves no
    // half file under the name.
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        logger().log(Level::WARNING, QStringLiteral("could not write ") + *path +
                                         QStringLiteral(": ") + file.errorString());
        return {.path = {}, .failure = couldNotSave};
    }
    return {.path = *path, .failure = {}};
}

QCoro::Task<QString> FileIo::writeStringToDownloadFolder(QString content, QString fileName)
{
    co_return saveBytes(content.toUtf8(), fileName).path;
}

QCoro::Task<QString> FileIo::writeBinaryToDownloadFolder(QByteArray bytes, QString fileName)
{
    co_return saveBytes(bytes, fileName).path;
}

QCoro::Task<QString> FileIo::writeStringToDownloadFolderWithNotification(QString content,
                                                                         QString fileName)
{
    ZTTracerMixin::trace(logger(), fileName);
    co_return notify(saveBytes(content.toUtf8(), fileName));
}

QCoro::Task<QString> FileIo::writeBinaryToDownloadFolderWithNotification(QByteArray bytes,
                                                                         QString fileName)
{
    ZTTracerMixin::trace(logger(), fileName);
    co_return notify(saveBytes(bytes, fileName));
}

QString FileIo::notify(const Saved &saved)
{
    if (saved.path.isEmpty())
        m_bus.fire(PopupNotificationEvent{saved.failure, QString(), NotificationSeverity::error});
    else
        notifySaved(saved.path);
    return saved.path;
}

void FileIo::notifySaved(const QString &path)
{
    m_bus.fire(PopupNotificationEvent{CorvaneText::current().fileSaved(),
                                      QUrl::fromLocalFile(path).toString(),
                                      NotificationSeverity::info, true});
}

void FileIo::reportProgress(const QString &parentId, qint64 received, qint64 total, qint64 fileSize,
                            int &lastPercent)
{
    // Without a length from the server, the size the description announced stands in.
    const qint64 whole = total > 0 ? total : fileSize;
    if (whole < 1 || received < 0)
        return;
    const int percent = static_cast<int>(std::min<qint64>(received * 100 / whole, 100));
    if (percent == lastPercent)
        return;
    lastPercent = percent;
    ZTStatusMessageMixin::statusMessageUpdate(
        m_bus, parentId,
        QStringLiteral("Download: ") + IntExtension::formatBytes(received) + QStringLiteral(", ") +
            QString::number(percent) + QLatin1Char('%'),
        kProgressName);
}

QCoro::Task<QString>
FileIo::writeUploadToDownloadFolder(QString parentId, CorvaneStorageDescriptionResult description,
                                    std::optional<QString> name)
{
    const QString fileName = name.value_or(description.name);
    ZTTracerMixin::trace(logger(), fileName);
    QPointer<FileIo> self(this);
    ZTEventBus *bus = &m_bus;
    // The one report of a failed download: the toast, then the error for the caller, who
    // tells nobody again.
    const auto refuse = [bus, &fileName](const QString &why, QString toast = {}) {
        logger().log(Level::WARNING, QStringLiteral("download failed: ") + why);
        if (toast.isEmpty())
            toast = CorvaneText::current().couldNotSaveFileAs(fileName);
        bus->fire(PopupNotificationEvent{toast, QString(), NotificationSeverity::error});
        return FileSaveError(why.toStdString());
    };

    QUrl url;
    try {
        url = downloadUrl(description.uploadDescriptionData);
    } catch (const FileSaveError &error) {
        throw refuse(QString::fromUtf8(error.what()));
    }
    const ReadyFolder folder = readyFolder(downloadsFolder(), fileName);
    if (folder.path.isEmpty())
        throw refuse(QStringLiteral("no usable downloads folder"), folder.failure);
    const std::optional<QString> path = safeDownloadPath(folder.path, fileName);
    if (!path)
        throw refuse(QStringLiteral("the name or the downloads folder was refused"));
    const QString partPath = *path + kPartSuffix;
    QFile part(partPath);
    if (!part.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw refuse(QStringLiteral("cannot create ") + partPath + QStringLiteral(": ") +
                     part.errorString());

    QNetworkRequest request(url);
    // The address may name any host: no session key, no redirect to follow, and the bytes as
    // they are, so that the length the server gave can be checked.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader(QByteArrayLiteral("Accept-Encoding"), QByteArrayLiteral("identity"));
    ZTLaterPtr<QNetworkAccessManager> network(new QNetworkAccessManager);
    ZTLaterPtr<QNetworkReply> reply(network->get(request));
    QNetworkReply *raw = reply.get();

    qint64 received = 0;
    bool writeFailed = false;
    bool expired = false;
    int lastPercent = -1;
    const qint64 fileSize = description.fileSize;
    QTimer silence;
    silence.setSingleShot(true);
    QObject::connect(&silence, &QTimer::timeout, raw, [&expired, raw] {
        expired = true;
        // Aborting finishes the reply and resumes this coroutine, which owns the timer.
        QTimer::singleShot(0, raw, &QNetworkReply::abort);
    });
    const auto take = [&] {
        if (!raw->isOpen())
            return;
        const QByteArray chunk = raw->readAll();
        if (chunk.isEmpty() || writeFailed)
            return;
        if (part.write(chunk) != chunk.size()) {
            writeFailed = true;
            QTimer::singleShot(0, raw, &QNetworkReply::abort);
            return;
        }
        received += chunk.size();
    };
    // The service may go while the download runs (the program ends): the handlers touch only
    // this frame, and the progress only while the service lives.
    const std::chrono::milliseconds limit = m_options.downloadSilence;
    QObject::connect(raw, &QNetworkReply::metaDataChanged, &silence,
                     [&silence, limit] { silence.start(limit); });
    QObject::connect(raw, &QNetworkReply::readyRead, &silence, [&, limit] {
        silence.start(limit);
        take();
    });
    QObject::connect(raw, &QNetworkReply::downloadProgress, &silence,
                     [&](qint64 bytes, qint64 total) {
                         if (self)
                             self->reportProgress(parentId, bytes, total, fileSize, lastPercent);
                     });
    silence.start(limit);

    if (!raw->isFinished())
        co_await qCoro(raw).waitForFinished();
    silence.stop();
    take();

    const int status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant declared = raw->header(QNetworkRequest::ContentLengthHeader);
    QString why;
    if (!self)
        why = QStringLiteral("the file service went away");
    else if (expired)
        why = QStringLiteral("no answer within the time-out");
    else if (writeFailed)
        why = QStringLiteral("writing failed: ") + part.errorString();
    else if (raw->error() != QNetworkReply::NoError)
        why = QStringLiteral("network error ") + QString::number(static_cast<int>(raw->error()));
    else if (status != 200)
        why = QStringLiteral("answered with status ") + QString::number(status);
    else if (declared.isValid() && declared.toLongLong() != received)
        why = QStringLiteral("cut off after ") + QString::number(received) +
              QStringLiteral(" of ") + QString::number(declared.toLongLong()) +
              QStringLiteral(" bytes");
    reply.reset();
    network->clearConnectionCache();
    network.reset();

    const bool flushed = part.flush();
    part.close();
    if (why.isEmpty() && (!flushed || part.error() != QFileDevice::NoError))
        why = QStringLiteral("writing failed: ") + part.errorString();
    // A name taken meanwhile is not overwritten: the rename fails.
    if (why.isEmpty() && !QFile::rename(partPath, *path))
        why = QStringLiteral("cannot rename the part file to ") + *path;
    if (!why.isEmpty())
        QFile::remove(partPath);
    if (!self) {
        logger().log(Level::WARNING, QStringLiteral("download failed: ") + why);
        throw FileSaveError(why.toStdString());
    }
    if (lastPercent != -1)
        ZTStatusMessageMixin::statusMessageClear(m_bus, parentId, kProgressName);
    if (!why.isEmpty())
        throw refuse(why);
    notifySaved(*path);
    co_return *path;
}

} // namespace zt

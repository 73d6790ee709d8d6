/*
 * Collects font files by family, downloads them on demand and adds them to Qt's font database.
 * registerFamily only records the variants; loadFamily then runs each one not yet loaded through
 * download and addToTextEngine and marks it as loaded. Downloaded bytes must match the announced
 * length and SHA-256 hash before the text engine sees them. The coroutines can outlive the
 * registry, so they check a guarded pointer after each wait before touching a member.
 */
#include "core/fonts/zt_font_registry.h"

#include "core/services/file_download_service.h"
#include "protocol/client/client.h"

#include <QCryptographicHash>
#include <QFontDatabase>
#include <QNetworkAccessManager>
#include <QPointer>

#include <algorithm>
#include <memory>

namespace zt {

ZTFontRegistry::ZTFontRegistry(Client &client, Options options, QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_options(options)
    , m_network(new QNetworkAccessManager(this))
{}

ZTFontRegistry::~ZTFontRegistry() = default;

void ZTFontRegistry::registerFamily(const QString &family, const QList<ZTDynamicFont> &fonts)
{
    // Remembers a family's place at its first registration; registering it again does not move it.
    if (!m_families.contains(family))
        m_order.append(family);
    Family &entry = m_families[family];
    for (const ZTDynamicFont &font : fonts) {
        auto same = std::find_if(entry.variants.begin(), entry.variants.end(), [&](const Entry &e) {
            return e.font.variant() == font.variant();
        });
        // There is one entry per variant. Registering a variant again replaces its file as long as
        // it is not loaded; after that the loaded file stays.
        if (same == entry.variants.end())
            entry.variants.push_back(Entry{font});
        else if (!same->loaded)
            same->font = font;
    }
}

QList<ZTFontVariant> ZTFontRegistry::variantsOf(const QString &family) const
{
    QList<ZTFontVariant> variants;
    const auto found = m_families.constFind(family);
    if (found != m_families.cend())
        for (const Entry &e : found->variants)
            variants.append(e.font.variant());
    return variants;
}

QStringList ZTFontRegistry::addedFamilyNames() const
{
    QStringList names;
    // These are the names the text engine reads from the files, which may differ from the
    // registered family names. Four files of one family give one name.
    for (const int id : m_addedIds)
        for (const QString &name : QFontDatabase::applicationFontFamilies(id))
            if (!names.contains(name))
                names.append(name);
    return names;
}

QCoro::Task<bool> ZTFontRegistry::loadFamily(QString family)
{
    // The family name is taken by value, because a reference could dangle once the coroutine is
    // suspended.
    QPointer<ZTFontRegistry> self(this);
    const auto found = m_families.constFind(family);
    if (found == m_families.cend())
        co_return false;
    // The fonts are copied out first, because registerFamily may change the variants while a
    // download is awaited.
    QList<ZTDynamicFont> pending;
    for (const Entry &e : found->variants)
        if (!e.loaded)
            pending.append(e.font);
    // One failed file does not stop the others. The result is then false, and the next call tries
    // only the files still not loaded; with none left it is true at once.
    bool complete = true;
    for (const ZTDynamicFont &font : std::as_const(pending)) {
        const std::optional<QByteArray> bytes = co_await download(font);
        if (!self)
            co_return false;
        if (!bytes || !addToTextEngine(font, *bytes)) {
            complete = false;
            continue;
        }
        // The hash is compared as well as the variant, since a registration during the wait may
        // have put another file in this entry. That file has not been loaded and must stay
        // pending.
        for (Entry &e : m_families[family].variants)
            if (e.font.variant() == font.variant() && e.font.sha256Hash() == font.sha256Hash())
                e.loaded = true;
    }
    co_return complete;
}

QCoro::Task<std::optional<QByteArray>> ZTFontRegistry::download(ZTDynamicFont font)
{
    // The address is never logged: a storage link may carry a token of its own.
    const QUrl url(font.url(), QUrl::StrictMode);
    if (!isDownloadAddress(url)) {
        logger().log(Level::WARNING, QStringLiteral("Font file %1 of family %2 has no download "
                                                    "address")
                                         .arg(font.fileId())
                                         .arg(font.family()));
        co_return std::nullopt;
    }
    // Refused before any request is made, as the announced length becomes the download limit
    // below.
    if (font.length() <= 0 || font.length() > m_options.maxFontBytes) {
        logger().log(Level::WARNING, QStringLiteral("Font file %1 of family %2 announces %3 "
                                                    "bytes, refused")
                                         .arg(font.fileId())
                                         .arg(font.family())
                                         .arg(font.length()));
        co_return std::nullopt;
    }
    QPointer<ZTFontRegistry> self(this);
    const std::optional<QByteArray> authorization = co_await m_client.authorizationFor(url);
    if (!self)
        co_return std::nullopt;

    // With 1000 bytes announced, a longer body comes back as overlong, while one of 999 bytes
    // loads and is refused by the size check further down.
    const qint64 limit = font.length();
    const ZTCappedGet received =
        co_await cappedGet(*m_network, url, authorization, m_options.transferTimeout, limit);
    if (!self)
        co_return std::nullopt;
    const int status = received.status;
    const QString what =
        QStringLiteral("Font file %1 of family %2").arg(font.fileId()).arg(font.family());
    if (received.outcome == ZTCappedGet::Outcome::overlong) {
        logger().log(Level::WARNING,
                     what + QStringLiteral(" is longer than its %1 bytes, refused").arg(limit));
        co_return std::nullopt;
    }
    if (received.outcome != ZTCappedGet::Outcome::loaded) {
        logger().log(Level::WARNING,
                     what + QStringLiteral(" could not be downloaded (status %1)").arg(status));
        co_return std::nullopt;
    }
    if (received.bytes.size() != limit) {
        logger().log(Level::WARNING, what + QStringLiteral(" has %1 bytes instead of %2, refused")
                                                .arg(received.bytes.size())
                                                .arg(limit));
        co_return std::nullopt;
    }
    const QByteArray hash =
        QCryptographicHash::hash(received.bytes, QCryptographicHash::Sha256).toHex();
    // toHex writes lower case, but the expected hash may come in upper case.
    if (QString::fromLatin1(hash).compare(font.sha256Hash(), Qt::CaseInsensitive) != 0) {
        logger().log(Level::WARNING, what + QStringLiteral(" does not match its SHA-256 hash, "
                                                           "refused"));
        co_return std::nullopt;
    }
    co_return std::move(received.bytes);
}

bool ZTFontRegistry::addToTextEngine(const ZTDynamicFont &font, const QByteArray &bytes)
{
    // Lower case makes one key of both spellings. A file shared by several variants or families is
    // added once, and later uses count as loaded straight away.
    const QString hash = font.sha256Hash().toLower();
    if (m_idByHash.contains(hash))
        return true;
    const int id = QFontDatabase::addApplicationFontFromData(bytes);
    // Qt answers -1 when it cannot read the data.
    if (id < 0) {
        logger().log(Level::WARNING,
                     QStringLiteral("Font file %1 of family %2 is no font the text engine reads")
                         .arg(font.fileId())
                         .arg(font.family()));
        return false;
    }
    // Recorded only after success, so a file that was refused is tried again by a later load.
    m_idByHash.insert(hash, id);
    m_addedIds.append(id);
    return true;
}

} // namespace zt

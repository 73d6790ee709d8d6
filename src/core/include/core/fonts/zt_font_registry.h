#pragma once

#include "core/fonts/zt_dynamic_font.h"
#include "pkg_core/logging.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>
#include <vector>

class QNetworkAccessManager;

namespace zt {

class Client;

struct ZTFontRegistryOptions
{
    // How long one font download may go without receiving anything.
    std::chrono::milliseconds transferTimeout{60'000};
    // A file announced as longer is refused before anything is fetched.
    qint64 maxFontBytes = 64 * 1024 * 1024;
};

// The program's run-time font registry: customer families by name, each a set of variants,
// whose files are downloaded when the family is requested, checked against their SHA-256
// hash and length, and added to the text engine (QFontDatabase). Bytes with a hash already
// added are never added twice. The session key goes only to the server's own origin; a
// download is never redirected.
class ZTFontRegistry final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFontRegistry")
    using Options = ZTFontRegistryOptions;

    explicit ZTFontRegistry(Client &client, Options options = {}, QObject *parent = nullptr);
    ~ZTFontRegistry() override;

    // Adds the fonts as variants of the family, in order: a later font of a variant replaces
    // an earlier one (also one registered before) until that variant has been loaded.
    void registerFamily(const QString &family, const QList<ZTDynamicFont> &fonts);
    // The registered families, in order of first registration.
    QStringList families() const { return m_order; }
    // The variants registered for a family, in order of first registration.
    QList<ZTFontVariant> variantsOf(const QString &family) const;

    // Downloads, checks and adds every variant of the family not yet in the text engine. True
    // when every variant is in it afterwards; a refused or failed file is tried again at the
    // next request.
    QCoro::Task<bool> loadFamily(QString family);

    // The text engine's ids of the files added so far, in order.
    QList<int> addedFontIds() const { return m_addedIds; }
    // The family names that the text engine read from the files added so far.
    QStringList addedFamilyNames() const;

private:
    struct Entry
    {
        ZTDynamicFont font;
        bool loaded = false;
    };
    struct Family
    {
        std::vector<Entry> variants;
    };

    // The checked bytes of the font, or none (logged).
    QCoro::Task<std::optional<QByteArray>> download(ZTDynamicFont font);
    bool addToTextEngine(const ZTDynamicFont &font, const QByteArray &bytes);

    Client &m_client;
    Options m_options;
    QNetworkAccessManager *m_network = nullptr;
    QHash<QString, Family> m_families;
    QStringList m_order;
    QHash<QString, int> m_idByHash; // lower-case hex hash -> text-engine id
    QList<int> m_addedIds;
};

} // namespace zt

#pragma once

#include "pkg_core/logging.h"

#include <QString>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include <optional>

namespace zt {

class Client;

// The variant of a family that a font file serves: its weight and whether it is italic.
struct ZTFontVariant
{
    int weight = 400;
    bool italic = false;

    friend bool operator==(const ZTFontVariant &, const ZTFontVariant &) = default;
};

// One customer font file as the run-time font registry loads it: the expected SHA-256 hash
// and length of its bytes, the family and variant the server parsed from it, and (after init)
// the address of its bytes.
class ZTDynamicFont final
{
public:
    ZT_DECLARE_LOGGER("ZTDynamicFont")

    // Style "normal" or "italic"; weight "bold" (500), "normal" or "italic" (400). Any other
    // text throws std::invalid_argument "Unknown style: <style>" / "Unknown weight: <weight>".
    ZTDynamicFont(qint64 customerId, QString sha256Hash, qint64 length, QString family,
                  qint64 fileId, const QString &style, const QString &weight);

    qint64 customerId() const { return m_customerId; }
    qint64 fileId() const { return m_fileId; }
    const QString &sha256Hash() const { return m_sha256Hash; }
    qint64 length() const { return m_length; }
    const QString &family() const { return m_family; }
    ZTFontVariant variant() const { return m_variant; }
    // The download address; empty until init, and when the server gave none or failed.
    QString url() const { return m_url.value_or(QString()); }

    // Asks the server for the file's download link (version 0) and keeps it; ends also when
    // the call fails. The link is set once: a second init asks nothing.
    QCoro::Task<> init(Client &client);

private:
    qint64 m_customerId = 0;
    QString m_sha256Hash;
    qint64 m_length = 0;
    QString m_family;
    qint64 m_fileId = 0;
    ZTFontVariant m_variant;
    std::optional<QString> m_url;
};

} // namespace zt

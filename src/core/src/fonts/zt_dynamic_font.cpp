/*
 * Describes one font file and fetches its download link from the server. The constructor turns
 * style and weight texts into a variant and throws on a text it does not know; init then fills in
 * the link.
 */
#include "core/fonts/zt_dynamic_font.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "protocol/client/client.h"

#include <stdexcept>

namespace zt {

namespace {

bool italicOf(const QString &style)
{
    if (style == u"normal")
        return false;
    if (style == u"italic")
        return true;
    throw std::invalid_argument("Unknown style: " + style.toStdString());
}

int weightOf(const QString &weight)
{
    if (weight == u"bold")
        return 500;
    // "italic" is accepted as a weight and means 400; the slant itself comes only from the style.
    if (weight == u"normal" || weight == u"italic")
        return 400;
    throw std::invalid_argument("Unknown weight: " + weight.toStdString());
}

} // namespace

ZTDynamicFont::ZTDynamicFont(qint64 customerId, QString sha256Hash, qint64 length, QString family,
                             qint64 fileId, const QString &style, const QString &weight)
    : m_customerId(customerId)
    , m_sha256Hash(std::move(sha256Hash))
    , m_length(length)
    , m_family(std::move(family))
    , m_fileId(fileId)
    , m_variant{.weight = weightOf(weight), .italic = italicOf(style)}
{}

QCoro::Task<> ZTDynamicFont::init(Client &client)
{
    // After a failed call the link is set but empty, so a later init returns here without asking
    // again.
    if (m_url)
        co_return;
    Client *c = &client;
    // Lives in the coroutine frame, so the pointer the lambda takes stays valid during the wait.
    const QString host = client.serverAddress().toString();
    const QString *hostText = &host;
    const qint64 customerId = m_customerId;
    const qint64 fileId = m_fileId;
    const CallResult<std::optional<QString>> link = co_await ZTClientCallMixin::doClientCall(
        [c, hostText, customerId, fileId] {
            return c->corvaneStorage.getFontLink(*hostText, customerId, fileId);
        },
        QStringLiteral("Fetch the download link of font file %1").arg(fileId));
    // Another init may have finished during the wait; its link is kept.
    if (!m_url)
        m_url = link.valueOr(QString());
}

} // namespace zt

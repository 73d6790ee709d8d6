#include "core/file_system/zt_file_refresh.h"

#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "core/file_system/zt_file_previews.h"
#include "core/file_system/zt_file_record_calls.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_server_utils/record_util.h"

#include <QTimer>

namespace zt {

ZTFileRefresh::ZTFileRefresh(Options options, ZTFilePreviews &previews, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_previews(&previews)
    , m_timeout(new QTimer(this))
{
    m_timeout->setSingleShot(true);
    connect(m_timeout, &QTimer::timeout, this, [this] {
        if (!m_refreshing)
            return;
        end();
        if (m_options.bus)
            m_options.bus->fire(
                SimpleErrorEvent{CorvaneText::current().fileNoPreviewCame(), std::nullopt});
    });
    connect(&previews, &ZTFilePreviews::finished, this, [this] {
        if (m_noticed && m_previews && !m_previews->isUpdating())
            end();
    });
}

ZTFileRefresh::~ZTFileRefresh() = default;

void ZTFileRefresh::start(const CorvaneFile &form, qint64 customerId, const QString &locale)
{
    if (m_refreshing || !m_previews)
        return;
    // From the first Refresh on, the pages are those of the form rendered on the server.
    m_previews->setVolatile();
    // The server renders a stored file only: nothing would be announced for a new one.
    if (!isRecordId(form.id)) {
        if (m_options.bus)
            m_options.bus->fire(
                SimpleErrorEvent{CorvaneText::current().fileRefreshNeedsSave(), std::nullopt});
        return;
    }
    m_refreshing = true;
    m_noticed = false;
    m_timeout->setInterval(m_options.timeout);
    m_timeout->start();
    Q_EMIT refreshingChanged(true);
    detach(render(this, m_options.client, m_options.bus, customerId, form, locale),
           "rendering the form as a volatile PDF");
}

QCoro::Task<> ZTFileRefresh::render(QPointer<ZTFileRefresh> self, QPointer<Client> client,
                                    QPointer<ZTEventBus> bus, qint64 customerId, CorvaneFile form,
                                    QString locale)
{
    const CallResult<bool> result =
        co_await ZTFileRecordCalls::renderVolatile(client, customerId, std::move(form), locale);
    if (result.valueOr(false))
        co_return; // the notice of the pages ends it
    // A refusal announces nothing: it ends now, with a message, and the form stays usable.
    if (bus && result.isFailed())
        ZTErrorHandlingMixin::doReportErrorResult(*bus, *result.failure());
    else if (bus)
        bus->fire(SimpleErrorEvent{CorvaneText::current().fileRefreshRefused(), std::nullopt});
    if (self)
        self->end();
}

void ZTFileRefresh::noticed()
{
    if (m_refreshing)
        m_noticed = true;
}

void ZTFileRefresh::end()
{
    if (!m_refreshing)
        return;
    m_refreshing = false;
    m_noticed = false;
    m_timeout->stop();
    Q_EMIT refreshingChanged(false);
}

} // namespace zt

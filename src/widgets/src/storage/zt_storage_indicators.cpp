/*
 * Shows storage figures that are fetched asynchronously: a file count or byte total for one
 * folder, and a usage bar for the customer. A folder label loads again when its folder or services
 * change or a message reports a file in that folder, and each load drops the query before it. The
 * customer's bar is refreshed by a timer that starts again only after an update has finished. Both
 * keep the raw number, so a change of language can redraw the text without asking again.
 */
#include "widgets/storage/zt_storage_indicators.h"

#include "pkg_state_management/zt_placement.h"

#include "core/models/zt_user_info_model.h"
#include "core/services/storage_usage_service.h"
#include "pkg_core/int_extension.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_linear_progress_indicator.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "protocol/messages/push_messages.h"
#include "protocol/records/entity_records.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/scaffold/zt_scaffold_model.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace zt {

namespace {

const QString kFileClass = QStringLiteral("CorvaneFile");
constexpr int kBarWidth = 450;

QLabel *plainLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// ---- folder amounts

ZTFolderAmountIndicator::ZTFolderAmountIndicator(const ZTComponentContext &context, qint64 folderId,
                                                 QWidget *parent)
    : ZTPlacedPart(context, parent)
    , m_folderId(folderId)
    , m_label(plainLabel(this))
{
    auto *row = tightRow(this);
    row->addWidget(m_label);
    applyTextStyle(m_label, ThemeQt::current().textTheme.bodyMedium);
    show(QStringLiteral("--"));
}

ZTFolderAmountIndicator::~ZTFolderAmountIndicator()
{
    // Takes the three handlers off the bus, so that no message reaches an indicator that is gone.
    registerOn(nullptr);
}

QString ZTFolderAmountIndicator::text() const
{
    return m_label->text();
}

void ZTFolderAmountIndicator::setFolderId(qint64 folderId)
{
    if (folderId == m_folderId)
        return;
    m_folderId = folderId;
    load();
}

// Attaching again with the same services keeps the present state once there is an answer, a
// failure or a counted query. A failed query is thus not repeated just because the widget was
// moved.
void ZTFolderAmountIndicator::contextAttached()
{
    IStorageUsageService *storage = context().services.storageUsage;
    ZTUserInfoModel *userInfo = context().userInfo;
    if (storage == m_storage && userInfo == m_userInfo &&
        (m_answer || m_failed || m_query.generation()))
        return;
    m_storage = storage;
    m_userInfo = userInfo;
    load();
}

// Handlers are removed before they are added, so calling this twice does not register them twice.
// With null it only removes them.
void ZTFolderAmountIndicator::registerOn(ZTEventBus *bus)
{
    EventBusExtension::unregisterHandler(this, &ZTFolderAmountIndicator::EB_EntityCreated);
    EventBusExtension::unregisterHandler(this, &ZTFolderAmountIndicator::EB_EntityChanged);
    EventBusExtension::unregisterHandler(this, &ZTFolderAmountIndicator::EB_EntityDeleted);
    if (bus == nullptr)
        return;
    EventBusExtension::registerHandler(*bus, this, &ZTFolderAmountIndicator::EB_EntityCreated);
    EventBusExtension::registerHandler(*bus, this, &ZTFolderAmountIndicator::EB_EntityChanged);
    EventBusExtension::registerHandler(*bus, this, &ZTFolderAmountIndicator::EB_EntityDeleted);
}

void ZTFolderAmountIndicator::changeEvent(QEvent *event)
{
    ZTPlacedPart::changeEvent(event);
    // Formats the stored number again in the new language. Without an answer the label holds a
    // mark that needs no translation.
    if (event->type() == QEvent::LanguageChange && m_answer)
        show(format(*m_answer));
}

// An indicator for folder 7 reloads for a file whose parent is 7 and ignores parent 9. A message
// without a parent never matches, because an empty optional is not equal to any number.
void ZTFolderAmountIndicator::onPush(const QString &className, std::optional<qint64> parentId)
{
    if (className == kFileClass && parentId == m_folderId)
        load();
}

void ZTFolderAmountIndicator::EB_EntityCreated(const CorvaneEntityCreated &message)
{
    onPush(message.className, message.parentId);
}

void ZTFolderAmountIndicator::EB_EntityChanged(const CorvaneEntityChanged &message)
{
    onPush(message.className, message.parentId);
}

void ZTFolderAmountIndicator::EB_EntityDeleted(const CorvaneEntityDeleted &message)
{
    onPush(message.className, message.parentId);
}

void ZTFolderAmountIndicator::show(const QString &text)
{
    m_label->setText(text);
}

void ZTFolderAmountIndicator::load()
{
    // Dropped before the state is reset, so a late answer for the former folder cannot replace the
    // new figure.
    m_query.drop();
    m_answer.reset();
    m_failed = false;
    show(QStringLiteral("--"));
    // fetch dereferences the user info and the customer id without a check and depends on this
    // one. Without a customer the label stays at "--".
    if (!m_storage || !m_userInfo || !m_userInfo->customerId())
        return;
    detach(fetch(), "folder amount");
}

QCoro::Task<> ZTFolderAmountIndicator::fetch()
{
    // The widget can be destroyed while the coroutine waits, so after co_await this guard has to
    // be tested before any member is used.
    const QPointer<ZTFolderAmountIndicator> self(this);
    const qint64 customerId = *m_userInfo->customerId();
    const std::optional<CallResult<qint64>> answer = co_await m_query.ask(
        ask() == Ask::fileCount
            ? m_storage->folderFileCount(customerId, m_userInfo->userId(), m_folderId)
            : m_storage->folderStorageUsed(customerId, m_folderId));
    if (!self || !answer)
        co_return; // overtaken by a later load, or the indicator went
    // The failure is stored and not only shown, because contextAttached has to tell it from a
    // query that was never made.
    if (answer->isFailed()) {
        m_failed = true;
        show(QStringLiteral("??"));
        co_return;
    }
    m_answer = answer->valueOr(0);
    show(format(*m_answer));
}

ZTFolderFileCountIndicator::ZTFolderFileCountIndicator(const ZTComponentContext &context,
                                                       qint64 folderId, QWidget *parent)
    : ZTFolderAmountIndicator(context, folderId, parent)
{
    // Attached here and not in the base constructor, since a virtual call made during the base's
    // construction would not reach this class's format.
    attachToContext();
}

QString ZTFolderFileCountIndicator::format(qint64 amount) const
{
    return WidgetsText::current().fileCount(amount).toLower();
}

ZTFolderStorageUsedIndicator::ZTFolderStorageUsedIndicator(const ZTComponentContext &context,
                                                           qint64 folderId, QWidget *parent)
    : ZTFolderAmountIndicator(context, folderId, parent)
{
    // As with the file count, attaching has to wait until the base part is complete.
    attachToContext();
}

QString ZTFolderStorageUsedIndicator::format(qint64 amount) const
{
    return IntExtension::formatBytes(amount);
}

// ---- the customer's storage

ZTCustomerStorageUsedIndicator::ZTCustomerStorageUsedIndicator(const ZTComponentContext &context,
                                                               Settings settings, QWidget *parent)
    : ZTPlacedPart(context, parent)
    , m_settings(settings)
    , m_bar(new ZTLinearProgressIndicator(
          ZTLinearProgressIndicatorSettings{.color = QColor::fromRgba(0xFFDC3545),
                                            .backgroundColor = std::nullopt,
                                            .value = -1,
                                            .maximum = double(settings.capacity),
                                            .width = kBarWidth}))
    , m_tooltip(new ZTTooltip(currentText(&WidgetsText::diskStorageUsed), m_bar))
    , m_label(plainLabel(nullptr))
    , m_timer(new QTimer(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(5);
    column->addWidget(m_tooltip, 0, Qt::AlignHCenter);
    column->addWidget(m_label, 0, Qt::AlignHCenter);
    // With a single shot the next request is due only after the previous one has ended, so a slow
    // answer does not let requests pile up.
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { detach(update(), "customer storage"); });
    redraw();
    attachToContext();
    // The drawer it is placed in gives the scaffold model of its own.
    whenPlaced(this, [this] { followScaffold(); }, {.onShow = true, .parentedOnly = true});
    followScaffold();
}

ZTCustomerStorageUsedIndicator::~ZTCustomerStorageUsedIndicator() = default;

void ZTCustomerStorageUsedIndicator::followScaffold()
{
    ZTScaffoldModel *scaffold = ZTScaffoldModel::above(this);
    // The connection is tested along with the address. It turns false when its model is destroyed,
    // so a new model at the same address is still connected.
    if (scaffold == m_scaffold && m_onScaffold)
        return;
    // Without this, a scaffold left behind would go on causing redraws here.
    disconnect(m_onScaffold);
    m_onScaffold = {};
    m_scaffold = scaffold;
    if (scaffold)
        m_onScaffold = connect(scaffold, &ZTChangeNotifier::changed, this, [this] { redraw(); });
    redraw();
}

void ZTCustomerStorageUsedIndicator::contextAttached()
{
    m_storage = context().services.storageUsage;
    m_userInfo = context().userInfo;
    redraw();
    // The first update starts once, at the first attach that brings both services; later ones come
    // from the timer. An attach without them leaves the flag unset, so the next one can still
    // start it.
    if (!m_started && m_storage && m_userInfo) {
        m_started = true;
        detach(update(), "customer storage");
    }
}

void ZTCustomerStorageUsedIndicator::changeEvent(QEvent *event)
{
    ZTPlacedPart::changeEvent(event);
    // The colours come from the theme and the texts from the language, so either change needs a
    // redraw.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange)
        redraw();
}

// A negative number means that no update has finished yet, and the text is empty. With icons only,
// the capacity is left out to fit the narrow drawer.
QString ZTCustomerStorageUsedIndicator::text() const
{
    if (m_bytesUsed < 0)
        return {};
    if (m_scaffold && m_scaffold->iconsOnly())
        return IntExtension::formatBytes(m_bytesUsed);
    return IntExtension::formatBytes(m_bytesUsed) + QStringLiteral(" / ") +
           IntExtension::formatBytes(m_settings.capacity);
}

QCoro::Task<> ZTCustomerStorageUsedIndicator::update()
{
    const QPointer<ZTCustomerStorageUsedIndicator> self(this);
    qint64 used = 0;
    if (m_storage && m_userInfo && m_userInfo->customerId()) {
        const std::optional<CallResult<qint64>> answer =
            co_await m_query.ask(m_storage->customerStorageUsed(*m_userInfo->customerId()));
        // This run ends without starting the timer; the update that overtook it does that when it
        // finishes.
        if (!self || !answer)
            co_return; // overtaken by a later update, or the indicator went
        used = answer->valueOr(0);
    } else {
        // Without a customer a query still running is dropped, so its answer cannot replace the 0
        // shown now.
        m_query.drop();
    }
    m_bytesUsed = used;
    redraw();
    // Reached with or without a customer, so one that becomes known later is picked up at the next
    // interval.
    m_timer->start(m_settings.refreshInterval);
}

void ZTCustomerStorageUsedIndicator::redraw()
{
    const ThemeData &theme = ThemeQt::current();
    const auto *look = theme.extension<ZTCustomerStorageUsedIndicatorThemeExtension>();
    const bool known = m_bytesUsed >= 0;
    const QColor used = look && look->valueColor ? *look->valueColor : QColor::fromRgba(0xFFDC3545);
    // Stays empty until the usage is known, so the bar gets no colour for free space together with
    // the value -1.
    std::optional<QColor> free;
    if (known)
        free =
            look && look->backgroundColor ? *look->backgroundColor : QColor::fromRgba(0xFF198754);
    m_bar->setColors(used, free);
    // The bar shows at least one percent, so that a small usage stays visible. With a capacity of
    // 10,000 and 20 used, it is drawn at 100 while the label still gives the true amount.
    const double floor = double(m_settings.capacity) / 100;
    m_bar->setValue(known ? std::max(floor, double(m_bytesUsed)) : -1);

    ZTTextStyle style = theme.textTheme.bodySmall;
    // Without an edition's colour: the surface's text at 87 %, black in a light theme, readable
    // in a dark one too.
    QColor ink = theme.colorScheme.onSurface;
    ink.setAlpha(0xDD);
    style.color = look && look->textColor ? *look->textColor : ink;
    // The smaller size goes with the shorter text that the label has when the drawer shows icons
    // only.
    style.fontSize = m_scaffold && m_scaffold->iconsOnly() ? 8 : 10;
    applyTextStyle(m_label, style);
    m_label->setText(text());
}

} // namespace zt

/*
 * Shows shop order fields and starts orders from them. The amount viewers draw a number, or in the
 * shop view a quantity row with a cart button; a press checks the typed amount, keeps it in
 * m_preset and runs a state machine that calls back into the viewer as its host. During a run
 * m_busy makes the row read-only. The trunk viewer takes another path: its button asks over the
 * event bus for the surrounding component, and the matching answer opens an order form. Its folder
 * path is loaded asynchronously after the first show.
 */
#include "widgets/metadata/zt_metadata_shop_orders.h"

#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_launcher_service.h"
#include "core/apps/zt_slideout_parameters.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/storage_usage_service.h"
#include "core/shop/zt_shop_order_rules.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/shop_cart_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "widgets/inputs/zt_numeric_inputs.h"
#include "widgets/l10n/widgets_text.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QUuid>

namespace zt {

namespace OrderRules = ZTShopOrderRules;

namespace {

constexpr QRgb kGreen = 0xFF4CAF50;
constexpr int kPlainAmountWidth = 64;

// The green rounded box behind the cart button, painted by hand: a style sheet of its own gave
// every box made (one per tile in view) its own parse and style-sheet polish of it and its
// button.
class ShopOrderGreenBox final : public QFrame
{
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(kGreen));
        painter.drawRoundedRect(QRectF(rect()), 4, 4);
    }
};

// The white cart icon on a green rounded box; the button is handed back through `button`.
QWidget *cartButton(std::function<void()> onPressed, bool disabled, QPointer<ZTIconButton> &button)
{
    auto *box = new ShopOrderGreenBox;
    box->setObjectName(QStringLiteral("shopOrderBox"));
    // The fixed policy keeps the green box at the size of its button when the row has space to
    // spare.
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(2, 2, 2, 2);
    // A QPointer turns null by itself when the box and its button are deleted in a rebuild, so the
    // viewer is not left with a dangling pointer.
    button = new ZTIconButton({.onPressed = std::move(onPressed),
                               .icon = ZTAppIcons::shoppingCartAdd,
                               .tooltip = currentText(&WidgetsText::shopOrderAddToCart),
                               .color = QColor(Qt::white),
                               .disabled = disabled});
    boxLayout->addWidget(button);
    return box;
}

} // namespace

// The row is built inside this constructor, before the body of a subclass constructor runs. That
// is why storesAmount comes in as an argument and must be in its member before rebuild().
ZTMetadataShopOrderViewer::ZTMetadataShopOrderViewer(QString key,
                                                     MetadataViewerParameters parameters,
                                                     bool storesAmount)
    : ZTMetadataRenderedViewer(std::move(key), std::move(parameters))
    , m_storesAmount(storesAmount)
{
    rebuild();
}

ZTMetadataShopOrderViewer::~ZTMetadataShopOrderViewer()
{
    // The machine holds this viewer as its host and may be kept alive by a run, so the link has to
    // be cut before the viewer goes.
    releaseMachine();
}

void ZTMetadataShopOrderViewer::releaseMachine()
{
    if (!m_machine)
        return;
    // A run under way ends on its own, without this viewer.
    m_machine->releaseHost();
    // Only an idle machine is disposed here. Resetting the pointer afterwards gives up just this
    // viewer's share of it.
    if (m_machine->isReady())
        m_machine->dispose();
    m_machine.reset();
}

// Points an existing viewer at another record, keeping its widgets where possible. False means it
// was not taken over: either an order is running, whose machine still calls this viewer, or
// repoint refused. In both cases the machine and m_preset are left as they were.
bool ZTMetadataShopOrderViewer::rebind(QString key, MetadataViewerParameters parameters)
{
    if (m_busy)
        return false;
    // Must be taken before repoint, since rowForm() reads the current parameters.
    const RowForm before = rowForm();
    if (!repoint(std::move(key), std::move(parameters)))
        return false;
    // The machine and the amount pressed were the other record's.
    releaseMachine();
    m_preset = 1;
    // A new viewer has no focus: what was typed here was meant for the other record.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    // The row is kept only if there is an input, its form is unchanged and restartText accepts the
    // new amount. Going from a record with 2 to one with 5 under the same bounds then changes just
    // the text; a different maximum or a read-only record leads to a rebuild.
    if (m_input && rowForm() == before &&
        m_input->restartText(OrderRules::amountText(value(), metadataDefinition().settings,
                                                    m_storesAmount, QStringLiteral("0"))))
        return true;
    rebuild();
    return true;
}

// Collects what shopRow() builds into its widgets apart from the amount. Anything further that the
// row comes to depend on belongs here too, or rebind() would keep a row made for the other record.
ZTMetadataShopOrderViewer::RowForm ZTMetadataShopOrderViewer::rowForm() const
{
    const CorvaneMetadataDefinition &definition = parameters().heldDefinition();
    const JsonBlob &settings = definition.settings;
    return {.shop = viewtype() == ViewType::shop,
            .greyed = disabled() || m_busy,
            .hidden = hidden(),
            .readOnly = readOnlyAmount(),
            .steppers = settings.getField(u"withSteppers").toBool(),
            .minimum = double(OrderRules::inputBound(settings, u"minimumValue")),
            .maximum = double(OrderRules::inputBound(settings, u"maximumValue")),
            .name = definition.name};
}

// Gives the same number as render() does outside the shop view, but without a widget. The greying
// comes from the parameters alone, as m_busy belongs to a viewer.
ZTMetadataCell ZTMetadataShopOrderViewer::numberCell(const MetadataViewerParameters &parameters,
                                                     bool storesAmount)
{
    ZTMetadataCell face;
    face.text = QString::number(OrderRules::shownNumber(
        metadataFieldValue(parameters), parameters.metadataDefinition().settings, storesAmount));
    face.greyed = parameters.disabled();
    return face;
}

bool ZTMetadataShopOrderViewer::readOnlyAmount() const
{
    const std::shared_ptr<const IDatabaseObject> record = entity();
    // A missing record does not make the amount read-only by itself; ensureMachine() turns the
    // order down in that case.
    return disabled() || m_busy || (record && !record->active) || !metadataDefinition().active;
}

QWidget *ZTMetadataShopOrderViewer::render()
{
    const JsonBlob settings = metadataDefinition().settings;
    if (viewtype() != ViewType::shop) {
        // The finished string is captured by value, so the label does not reach back into the
        // viewer.
        const QString number =
            QString::number(OrderRules::shownNumber(value(), settings, m_storesAmount));
        return new ZTLabel([number] { return number; }, viewtype(),
                           {.disabled = disabled() || m_busy, .hidden = hidden()});
    }
    return shopRow();
}

QWidget *ZTMetadataShopOrderViewer::shopRow()
{
    const JsonBlob settings = metadataDefinition().settings;
    auto *row = new QWidget;
    auto *layout = tightRow(row, 8);
    const auto quantity = currentText(&WidgetsText::shopOrderQuantity);
    layout->addWidget(new ZTLabel([quantity]() -> QString { return quantity() + u':'; },
                                  ViewType::form,
                                  {.disabled = disabled() || m_busy, .hidden = hidden()}));
    // Cleared first because the read-only branch makes no input, and orderClick() and rebind()
    // both go by this pointer.
    m_input = nullptr;
    if (readOnlyAmount()) {
        QString shown =
            OrderRules::amountText(value(), settings, m_storesAmount, QStringLiteral("--"));
        // The "--" passed above is a fallback within amountText; this check also covers an empty
        // result, so the label is not blank.
        if (shown.isEmpty())
            shown = QStringLiteral("--");
        layout->addWidget(new ZTLabel([shown] { return shown; }, ViewType::form,
                                      {.disabled = disabled(), .hidden = hidden()}));
    } else {
        const bool steppers = settings.getField(u"withSteppers").toBool();
        m_input = new ZTIntegerInput(
            {.text = OrderRules::amountText(value(), settings, m_storesAmount, QStringLiteral("0")),
             .withBorder = true,
             .withSteppers = steppers,
             .minimum = double(OrderRules::inputBound(settings, u"minimumValue")),
             .maximum = double(OrderRules::inputBound(settings, u"maximumValue"))});
        m_input->setObjectName(metadataDefinition().name);
        // With steppers the field is 128 pixels wide, without them 64.
        m_input->setFixedWidth(steppers ? 2 * kPlainAmountWidth : kPlainAmountWidth);
        layout->addWidget(m_input);
    }
    layout->addStretch();
    // A read-only amount does not disable the button by itself. For an inactive record it can
    // still be pressed, and orderClick() returns because there is no input.
    layout->addWidget(cartButton([this] { orderClick(); }, disabled() || m_busy, m_button));
    return row;
}

// Creates the machine on the first press and keeps it for later ones. Record and definition are
// handed over once, at creation, which is why rebind() has to release it.
bool ZTMetadataShopOrderViewer::ensureMachine()
{
    if (m_machine)
        return true;
    ShopCartStore *cart = parameters().context().stores.shopCart;
    MetadataDefinitionsStore *definitions = parameters().context().stores.definitions;
    const std::shared_ptr<const IDatabaseObject> record = entity();
    if (!cart || !definitions || !record) {
        logger().log(
            Level::WARNING,
            QStringLiteral("no shop cart to order %1 into").arg(metadataDefinition().name));
        return false;
    }
    m_machine = std::make_shared<ZTAddItemToShopCartStateMachine>();
    m_machine->initAdditemToShopCart(cart->orderServices(*definitions, QLocale().name()), this, {},
                                     record, metadataDefinition());
    return true;
}

void ZTMetadataShopOrderViewer::orderClick()
{
    // The order of the tests matters: no machine is created when there is no input or a run is
    // under way. Once past them, the cart, the definitions and the record can be dereferenced
    // below, since the machine was built only with all three present.
    if (!m_input || m_busy || !ensureMachine())
        return;
    ShopCartStore *cart = parameters().context().stores.shopCart;
    const MetadataDefinitionsStore *definitions = parameters().context().stores.definitions;
    const JsonBlob settings = metadataDefinition().settings;
    const QString entered = m_input->text();
    const std::optional<QString> warning =
        OrderRules::orderWarning(entered, OrderRules::minValue(settings),
                                 OrderRules::maxValue(settings, *entity(), *definitions));
    if (warning) {
        // An amount outside the limits ends here with a warning on the cart's bus; m_preset and
        // the machine stay untouched.
        cart->bus().fire(SimpleWarningEvent{*warning});
        return;
    }
    // Kept before the run starts because doDisable() rebuilds the row without an input, after
    // which the typed text is gone.
    m_preset = OrderRules::enteredAmount(entered);
    m_machine->doOrder();
}

int ZTMetadataShopOrderViewer::getAmount()
{
    // The amount the press checked; the machine reads it once, as its run starts.
    return m_preset;
}

void ZTMetadataShopOrderViewer::doDisable()
{
    // The flag must change before the rebuild, which reads it to replace the input by a label and
    // disable the cart button.
    m_busy = true;
    rebuild();
}

void ZTMetadataShopOrderViewer::doEnable()
{
    // The rebuilt input starts from the field's value again, not from the amount just ordered.
    m_busy = false;
    rebuild();
}

ZTMetadataViewerShopItemOrderButton::ZTMetadataViewerShopItemOrderButton(
    QString key, MetadataViewerParameters parameters)
    : ZTMetadataShopOrderViewer(std::move(key), std::move(parameters), true)
{}

ZTMetadataCell ZTMetadataViewerShopItemOrderButton::cell(const MetadataViewerParameters &parameters,
                                                         const ZTMetadataCellContext &)
{
    return numberCell(parameters, true);
}

ZTMetadataViewerShopUserItemOrderButton::ZTMetadataViewerShopUserItemOrderButton(
    QString key, MetadataViewerParameters parameters)
    : ZTMetadataShopOrderViewer(std::move(key), std::move(parameters), false)
{}

ZTMetadataCell
ZTMetadataViewerShopUserItemOrderButton::cell(const MetadataViewerParameters &parameters,
                                              const ZTMetadataCellContext &)
{
    return numberCell(parameters, false);
}

ZTMetadataViewerShopTrunkOrderButton::ZTMetadataViewerShopTrunkOrderButton(
    QString key, MetadataViewerParameters parameters)
    : ZTMetadataRenderedViewer(std::move(key), std::move(parameters))
    , m_callerId(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    rebuild();
}

ZTMetadataCell
ZTMetadataViewerShopTrunkOrderButton::cell(const MetadataViewerParameters &parameters,
                                           const ZTMetadataCellContext &)
{
    ZTMetadataCell face;
    const std::optional<qint64> folder = OrderRules::trunkFolderId(metadataFieldValue(parameters));
    // A cell shows the folder's id, such as "42", because the path used by the form view has to be
    // fetched first.
    face.text = folder ? QString::number(*folder) : QStringLiteral("--");
    face.greyed = metadataShownDisabled(parameters);
    return face;
}

QWidget *ZTMetadataViewerShopTrunkOrderButton::render()
{
    if (viewtype() == ViewType::shop) {
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addStretch();
        layout->addWidget(cartButton([this] { orderClick(); }, shownDisabled(), m_button));
        return row;
    }
    // Views other than shop and form get no widget.
    if (viewtype() != ViewType::form)
        return nullptr;
    // Filled in by updatePath(), which rebuilds the viewer once the names have arrived.
    const QString path = m_path;
    return valueLabel([path] { return path; });
}

bool ZTMetadataViewerShopTrunkOrderButton::event(QEvent *event)
{
    // The path is asked and the answers are heard once the viewer sits in its tree.
    if (event->type() == QEvent::Show && !std::exchange(m_placed, true)) {
        if (ZTEventBus *bus = parameters().context().bus) {
            m_responses = bus->listen<ZTApplicationInfoResponseEvent>(
                this, [this](const ZTApplicationInfoResponseEvent &e) { onInfoResponse(e); });
        }
        detach(updatePath(), "a trunk's folder path");
    }
    return ZTMetadataRenderedViewer::event(event);
}

QCoro::Task<> ZTMetadataViewerShopTrunkOrderButton::updatePath()
{
    const std::optional<qint64> folder = OrderRules::trunkFolderId(value());
    IFolderStackService *stacks = parameters().context().services.folderStacks;
    const ZTUserInfoModel *user = parameters().context().userInfo;
    if (!folder || !stacks || !user)
        co_return;
    // The viewer can be deleted while the call is awaited. No member may be touched after the
    // co_await until this pointer has been checked.
    const QPointer<ZTMetadataViewerShopTrunkOrderButton> self(this);
    const CallResult<QList<CorvaneFolder>> stack =
        co_await stacks->folderStack(user->customerId().value_or(0), *folder);
    if (!self)
        co_return;
    // A failure is reported if there is a bus, and m_path keeps what it had.
    if (stack.isFailed()) {
        if (ZTEventBus *bus = parameters().context().bus)
            ZTErrorHandlingMixin::doReportErrorResult(*bus, *stack.failure());
        co_return;
    }
    QStringList names;
    for (const CorvaneFolder &f : stack.valueOr({}))
        names.append(f.name);
    m_path = OrderRules::folderPath(names);
    rebuild();
}

// Nothing opens here. The request carries this viewer's id, and onInfoResponse() continues when
// the answer comes back.
void ZTMetadataViewerShopTrunkOrderButton::orderClick()
{
    if (ZTEventBus *bus = parameters().context().bus)
        bus->fire(ZTApplicationInfoRequestEvent{m_callerId, std::nullopt});
}

void ZTMetadataViewerShopTrunkOrderButton::onInfoResponse(
    const ZTApplicationInfoResponseEvent &response)
{
    // The bus also delivers answers meant for other callers, so those with a foreign id are
    // dropped.
    if (response.applicationId != m_callerId)
        return;
    const std::shared_ptr<const IDatabaseObject> record = entity();
    ZTEventBus *bus = parameters().context().bus;
    logger().log(Level::INFO, QStringLiteral("trunk order form for %1 (%2)")
                                  .arg(record ? record->id.value_or(0) : 0)
                                  .arg(m_callerId));
    // The form needs a parent component and a record that already has an id. The log line above is
    // written even when one is lacking, with 0 in place of the id.
    if (!response.foundInfo || !record || !record->id || !bus)
        return;
    ZTApplicationInfo info;
    // The form gets a fresh id of its own, while parentId and the launcher's second argument both
    // name the component that was found.
    info.componentId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    info.componentTag = ZTComponentTags::shopOrderTrunkFormSlideout;
    info.parentId = response.foundInfo->componentId;
    info.modal = true;
    // The payload carries the record's class and id as JSON text, not the record itself.
    info.payload = ZTShopOrderTrunkFormSlideoutParameters::of(
                       entityClassFromName(record->className()), *record->id)
                       .toJsonText();
    // The service ends itself when its exchange is over.
    (new ZTApplicationLauncherService(std::move(info), response.foundInfo->componentId, *bus))
        ->doLaunch();
}

} // namespace zt

#include "widgets/metadata/zt_metadata_shop_orders.h"

#include "core/events/app_events.h"
#include "core/shop/zt_shop_order_rules.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/shop_cart_store.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "widgets/inputs/zt_numeric_inputs.h"
#include "widgets/l10n/widgets_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLocale>

namespace zt {

namespace Rules = ZTShopOrderRules;

namespace {

constexpr QRgb kGreen = 0xFF4CAF50;
constexpr int kPlainAmountWidth = 64;

} // namespace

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
    if (!m_machine)
        return;
    // A run under way ends on its own, without this viewer.
    m_machine->releaseHost();
    if (m_machine->isReady())
        m_machine->dispose();
}

ZTMetadataCell ZTMetadataShopOrderViewer::numberCell(const MetadataViewerParameters &parameters,
                                                     bool storesAmount)
{
    ZTMetadataCell face;
    face.text = QString::number(Rules::shownNumber(
        metadataFieldValue(parameters), parameters.metadataDefinition().settings, storesAmount));
    face.greyed = parameters.disabled();
    return face;
}

bool ZTMetadataShopOrderViewer::readOnlyAmount() const
{
    const std::shared_ptr<const IDatabaseObject> record = entity();
    return disabled() || m_busy || (record && !record->active) || !metadataDefinition().active;
}

QWidget *ZTMetadataShopOrderViewer::render()
{
    const JsonBlob settings = metadataDefinition().settings;
    if (viewtype() != ViewType::shop) {
        const QString number =
            QString::number(Rules::shownNumber(value(), settings, m_storesAmount));
        return new ZTLabel([number] { return number; }, viewtype(),
                           {.disabled = disabled() || m_busy, .hidden = hidden()});
    }
    return shopRow();
}

QWidget *ZTMetadataShopOrderViewer::shopRow()
{
    const JsonBlob settings = metadataDefinition().settings;
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    const auto quantity = currentText(&WidgetsText::shopOrderQuantity);
    layout->addWidget(new ZTLabel([quantity]() -> QString { return quantity() + u':'; },
                                  ViewType::form,
                                  {.disabled = disabled() || m_busy, .hidden = hidden()}));
    m_input = nullptr;
    if (readOnlyAmount()) {
        QString shown = Rules::amountText(value(), settings, m_storesAmount, QStringLiteral("--"));
        if (shown.isEmpty())
            shown = QStringLiteral("--");
        layout->addWidget(new ZTLabel([shown] { return shown; }, ViewType::form,
                                      {.disabled = disabled(), .hidden = hidden()}));
    } else {
        const bool steppers = settings.getField(u"withSteppers").toBool();
        m_input = new ZTIntegerInput(
            {.text = Rules::amountText(value(), settings, m_storesAmount, QStringLiteral("0")),
             .withBorder = true,
             .withSteppers = steppers,
             .minimum = double(Rules::inputBound(settings, u"minimumValue")),
             .maximum = double(Rules::inputBound(settings, u"maximumValue"))});
        m_input->setObjectName(metadataDefinition().name);
        m_input->setFixedWidth(steppers ? 2 * kPlainAmountWidth : kPlainAmountWidth);
        layout->addWidget(m_input);
    }
    layout->addStretch();
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("shopOrderBox"));
    box->setStyleSheet(QStringLiteral("#shopOrderBox { background: %1; border-radius: 4px; }")
                           .arg(QColor::fromRgba(kGreen).name()));
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(2, 2, 2, 2);
    m_button = new ZTIconButton({.onPressed = [this] { orderClick(); },
                                 .icon = ZTAppIcons::shoppingCartAdd,
                                 .tooltip = currentText(&WidgetsText::shopOrderAddToCart),
                                 .color = QColor(Qt::white),
                                 .disabled = disabled() || m_busy});
    boxLayout->addWidget(m_button);
    layout->addWidget(box);
    return row;
}

bool ZTMetadataShopOrderViewer::ensureMachine()
{
    if (m_machine)
        return true;
    ShopCartStore *cart = maybeOf<ShopCartStore>(this);
    MetadataDefinitionsStore *definitions = maybeOf<MetadataDefinitionsStore>(this);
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
    if (!m_input || m_busy || !ensureMachine())
        return;
    ShopCartStore *cart = maybeOf<ShopCartStore>(this);
    const MetadataDefinitionsStore *definitions = maybeOf<MetadataDefinitionsStore>(this);
    const JsonBlob settings = metadataDefinition().settings;
    const QString entered = m_input->text();
    const std::optional<QString> warning = Rules::orderWarning(
        entered, Rules::minValue(settings), Rules::maxValue(settings, *entity(), *definitions));
    if (warning) {
        cart->bus().fire(SimpleWarningEvent{*warning});
        return;
    }
    m_preset = Rules::enteredAmount(entered);
    m_machine->doOrder();
}

int ZTMetadataShopOrderViewer::getAmount()
{
    return m_input && !m_busy ? Rules::enteredAmount(m_input->text()) : m_preset;
}

void ZTMetadataShopOrderViewer::doDisable()
{
    m_busy = true;
    rebuild();
}

void ZTMetadataShopOrderViewer::doEnable()
{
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

} // namespace zt

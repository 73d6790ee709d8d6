/*
 * Lists orderable files in one expansion panel per group, with an amount input for each file, and
 * leaves ordering and cancelling to a ZTShopTrunkOrderForm. The form is made last, from the JSON
 * payload, and its changed signal runs redraw(). The table of a group is built once and kept under
 * the group's id, so redraws do not disturb the amounts being typed. If the form cannot be made,
 * the panels stay empty and the order button stays off.
 */
#include "application/slideouts/zt_shop_order_trunk_form_slideout.h"

#include "application/l10n/application_text.h"
#include "application/slideouts/zt_launched_slideout.h"
#include "core/services/content_viewer_service.h"
#include "core/shop/zt_shop_trunk_order_form.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/shop_cart_store.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/panels/zt_expansion_panel_list.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/cells/zt_record_cells.h"
#include "widgets/inputs/zt_numeric_inputs.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/slideout/zt_slideout.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace zt {

namespace {

constexpr QRgb kGreen = 0xFF4CAF50;
constexpr double kThumbnailSize = 48;
// A double because the input takes its limits as doubles; whole numbers of this size are held
// exactly.
constexpr double kMaximumAmount = 9999999;
constexpr int kAmountWidth = 128;

QLabel *cellText(const QString &text, bool bold = false)
{
    // An empty text becomes two dashes, so that a missing name or label still shows as a cell.
    auto *label = new QLabel(text.isEmpty() ? QStringLiteral("--") : text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

} // namespace

QWidget *ZTShopOrderTrunkFormSlideout::create(const ZTComponentContext &context,
                                              const std::optional<QString> &,
                                              const std::optional<JsonMap> &parameters,
                                              QWidget *parent)
{
    return new ZTShopOrderTrunkFormSlideout(context, parameters, parent);
}

ZTShopOrderTrunkFormSlideout::ZTShopOrderTrunkFormSlideout(const ZTComponentContext &context,
                                                           std::optional<JsonMap> parameters,
                                                           QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_applicationInfo(ZTContentViewerRules::applicationInfoOf(parameters))
{
    auto *layout = tightColumn(this);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    m_message = new QLabel(currentText(&ApplicationText::shopTrunkNoFolder)());
    // Hidden until redraw() learns from the form whether the trunk folder is missing.
    m_message->hide();
    column->addWidget(m_message);
    m_panels = new ZTExpansionPanelList({.expansionCallback = [this](int index, bool) {
        // The tap is only passed on. The form decides which panel is open, and redraw() then shows
        // it.
        if (m_form)
            m_form->togglePanel(index);
    }});
    column->addWidget(m_panels);
    column->addStretch();

    auto *cancel =
        new ZTCancelButton({.onPressed = [this] { onCancelClick(); }, .withLabel = true});
    auto *spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const ZTTextProvider orderText = currentText(&WidgetsText::shopOrderAddToCart);
    // Off until the form can order: before the machine has its context and while it runs.
    m_order = new ZTFilledButton({.onPressed = [this] { onOrderClick(); },
                                  .icon = ZTAppIcons::shoppingCartAdd,
                                  .label = orderText,
                                  .tooltip = orderText,
                                  .color = QColor::fromRgba(kGreen),
                                  .iconColor = QColor(Qt::white),
                                  .labelColor = QColor(Qt::white),
                                  .disabled = true});
    m_slideout = launchedSlideout(
        m_context, m_applicationInfo.componentId,
        {.content = content, .buttons = {cancel, spacer, m_order}, .scroll = true}, this);
    layout->addWidget(m_slideout);
    // Has to follow the widgets: load() may signal a change at once, and redraw() uses m_order,
    // m_message and m_panels without testing them.
    makeForm();
}

// The unique_ptr needs the full type of the form to delete it, and that type is known here.
ZTShopOrderTrunkFormSlideout::~ZTShopOrderTrunkFormSlideout() = default;

std::function<QString()> ZTShopOrderTrunkFormSlideout::caption(QWidget *) const
{
    // The returned function can outlive the slideout, hence the guarded pointer. It gives an empty
    // text when the slideout is gone or has no form.
    QPointer<const ZTShopOrderTrunkFormSlideout> self(this);
    return [self] { return self && self->m_form ? self->m_form->caption() : QString(); };
}

// Leaves m_form null if either store is missing or the payload cannot be read, so the click
// handlers and the caption test for it.
void ZTShopOrderTrunkFormSlideout::makeForm()
{
    ShopCartStore *cart = m_context.stores.shopCart;
    const MetadataDefinitionsStore *definitions = m_context.stores.definitions;
    if (!cart || !definitions)
        return;
    ZTShopOrderTrunkFormSlideoutParameters parameters;
    try {
        parameters =
            ZTShopOrderTrunkFormSlideoutParameters::fromJsonText(m_applicationInfo.payload);
    } catch (const std::exception &error) {
        // A bad payload ends in a warning and does not let the exception escape from the
        // constructor.
        logger().log(Level::WARNING, QString::fromUtf8(error.what()));
        return;
    }
    // The locale name has the form language_territory, such as en_US.
    m_form = std::make_unique<ZTShopTrunkOrderForm>(
        cart->orderServices(*definitions, QLocale().name()), std::move(parameters),
        m_applicationInfo.componentId);
    // Connected before load(), so that the first change already draws the panels.
    connect(m_form.get(), &ZTChangeNotifier::changed, this, [this] { redraw(); });
    m_form->load();
}

// Called only through the form's signal, which is why m_form is used here without a test.
void ZTShopOrderTrunkFormSlideout::redraw()
{
    m_order->setDisabledButton(!m_form->canOrder());
    m_message->setVisible(m_form->hasNoTrunkFolder());
    // An empty optional equals no index, so all panels are closed. With 1, only the second panel
    // is expanded; two can never be open together.
    const std::optional<int> open = m_form->openPanel();
    QList<ZTExpansionPanel> panels;
    const QList<ZTShopTrunkOrderForm::Group> groups = m_form->shownGroups();
    for (int index = 0; index < groups.size(); ++index) {
        const ZTShopTrunkOrderForm::Group &group = groups.at(index);
        // The operator adds a null entry for a new group id, and body refers to that entry, so the
        // assignment below stores the table. Nothing may alter m_bodies while the reference is
        // held. If a table is deleted elsewhere, its entry turns null and the next redraw builds
        // it again.
        QPointer<QWidget> &body = m_bodies[group.id];
        if (!body) {
            QList<qint64> ids;
            for (const ZTShopTrunkOrderForm::Item &item : group.files)
                ids.append(item.recordId);
            body = renderFiles(ids);
        }
        // Copied for the header builder, because groups is a local list that is gone after this
        // call.
        const QString label = group.label;
        panels.append({.headerBuilder = [label](bool) { return cellText(label, true); },
                       .body = body,
                       .expanded = open == index});
    }
    m_panels->setPanels(std::move(panels));
}

QWidget *ZTShopOrderTrunkFormSlideout::renderFiles(const QList<qint64> &ids)
{
    auto *table = new QWidget;
    auto *grid = new QGridLayout(table);
    // The label column takes the spare width; name, amount and thumbnail keep to the space they
    // need.
    grid->setColumnStretch(1, 1);
    // Counts only the files that are kept: for ids 4 and 9 among shown files 4, 7 and 9, the rows
    // are 0 and 1, with no gap for 7.
    int row = 0;
    for (const ZTShopTrunkOrderForm::Group &group : m_form->shownGroups()) {
        for (const ZTShopTrunkOrderForm::Item &item : group.files) {
            if (!ids.contains(item.recordId))
                continue;
            const qint64 id = item.recordId;
            // The amount is read from the form once, when the table is built; from then on the
            // input reports its changes to the form.
            auto *input = new ZTIntegerInput({.text = QString::number(m_form->amount(id)),
                                              .onChanged =
                                                  [this, id](const QString &text) {
                                                      if (m_form)
                                                          m_form->setAmount(id, text);
                                                  },
                                              .withBorder = true,
                                              .withSteppers = true,
                                              .minimum = double(item.minimum),
                                              .maximum = kMaximumAmount});
            input->setObjectName(QStringLiteral("shopitem_%1").arg(id));
            input->setFixedWidth(kAmountWidth);
            m_inputs.insert(id, input);
            grid->addWidget(cellText(item.name), row, 0);
            grid->addWidget(cellText(item.label), row, 1);
            grid->addWidget(input, row, 2);
            grid->addWidget(new ZTFileThumbnail(m_context, id, kThumbnailSize), row, 3);
            ++row;
        }
    }
    return table;
}

// Gives null for a file without an input and for an input that has been deleted.
ZTIntegerInput *ZTShopOrderTrunkFormSlideout::amountInput(qint64 fileId) const
{
    return qobject_cast<ZTIntegerInput *>(m_inputs.value(fileId).data());
}

void ZTShopOrderTrunkFormSlideout::onOrderClick()
{
    ZTTracerMixin::trace(logger());
    if (m_form)
        m_form->order();
}

// Unlike the order button, this one starts enabled, so it can be pressed when makeForm() has left
// no form.
void ZTShopOrderTrunkFormSlideout::onCancelClick()
{
    ZTTracerMixin::trace(logger());
    if (m_form)
        m_form->cancel();
}

} // namespace zt

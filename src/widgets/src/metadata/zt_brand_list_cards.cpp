/*
 * Shows a brand list as cards to pick amounts from: each card names an item and has one chip for
 * its total and one for each active slot, and a pressed chip passes its amount to the caller's
 * callback. The value is read once, when the list is made; after that only the filter changes.
 * Text typed in the search box waits for a delay, then becomes the list's filter, and the cards
 * are all built anew from the matching items. The scroll area is as high as the cards shown, up to
 * three.
 */
#include "widgets/metadata/zt_brand_list_cards.h"

#include "core/metadata/zt_brand_list_rules.h"
#include "pkg_colors/extensions/color_extension.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "pkg_widgets/theme/theme_data.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/layout/zt_layout_controls.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScroller>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zt {

using namespace Qt::StringLiterals;
namespace BrandRules = ZTBrandListRules;

// ---- chip

ZTBrandListItemButton::ZTBrandListItemButton(std::function<void()> onPressed, qint64 amount,
                                             std::function<QString()> label, QWidget *parent)
    : QWidget(parent)
    , m_onPressed(std::move(onPressed))
    , m_amount(amount)
    , m_label(std::move(label))
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // The chip takes the full width of its card and keeps the height of its size hint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Asked at each paint, so a changed theme or hover state shows with the next repaint.
QColor ZTBrandListItemButton::background() const
{
    return ColorExtension::lighten(ThemeQt::current().primaryColor, m_hovered ? 100 : 0);
}

// An empty callback makes the chip a plain display of its amount.
void ZTBrandListItemButton::press()
{
    if (m_onPressed)
        m_onPressed();
}

void ZTBrandListItemButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    // Only painting reads the hover flag, so without a repaint the new background would not
    // appear.
    update();
    QWidget::enterEvent(event);
}

void ZTBrandListItemButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

void ZTBrandListItemButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the widget where the press began, even with the pointer elsewhere by
    // then. The check on the rectangle lets a user drag off the chip to call the press off.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        press();
}

QSize ZTBrandListItemButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Measured with a four-digit sample, not the chip's own amount, so chips with the same label
    // ask for the same width. The 24 covers the 10 pixels painting leaves free at each side, with
    // 4 to spare.
    return {metrics.horizontalAdvance(m_label() + u": 9999 +"_s) + 24, metrics.height() + 12};
}

void ZTBrandListItemButton::paintEvent(QPaintEvent *)
{
    const ThemeData &theme = ThemeQt::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), 5, 5);
    painter.fillPath(box, background());
    // Label and amount are drawn into the same rectangle, one aligned left and the other right.
    const QRect inner = rect().adjusted(10, 0, -10, 0);
    // The dark theme's primary is light: its label takes the kit's text on primary, as the
    // kit's filled controls do; the light theme's a lightened primary.
    painter.setPen(theme.isDark() ? theme.colorScheme.onPrimary
                                  : ColorExtension::lighten(theme.primaryColor, 300));
    painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, m_label() + u":"_s);
    // Set after the label is drawn, so only the amount is bold.
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(theme.canvasColor);
    painter.drawText(inner, Qt::AlignRight | Qt::AlignVCenter, QString::number(m_amount) + u" +"_s);
}

// ---- card

ZTBrandListItemCard::ZTBrandListItemCard(const BrandListItems &document, const BrandListItem &item,
                                         std::function<void(qint64)> onAmount, QWidget *parent)
    : QWidget(parent)
{
    // The document and the item are only read during construction; the chips keep their own name
    // and amount.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setSpacing(5);
    auto *name = new ZTText(
        item.name,
        {.style = ZTTextStyle{.color = std::nullopt, .fontSize = std::nullopt, .fontWeight = 700}});
    column->addWidget(name);
    // The press callback copies onAmount and the amount, since the chip outlives this constructor.
    // An empty onAmount is found at the press.
    const auto chip = [&](std::function<QString()> label, qint64 amount) {
        column->addWidget(new ZTBrandListItemButton(
            [onAmount, amount] {
                if (onAmount)
                    onAmount(amount);
            },
            amount, std::move(label)));
    };
    // The label is a function, so the text is looked up again at each paint and follows the
    // current texts.
    chip([] { return WidgetsText::current().brandListTotal(); }, item.total);
    // Slots are fixed positions, not a running count: with slots 0 and 2 active the card has three
    // chips, the total, slot 0 and slot 2.
    for (int slot : BrandRules::activeSlots(document)) {
        // An unnamed slot reads "--", as in the table.
        const QString name = BrandRules::nameAt(document, slot);
        chip([name = name.isEmpty() ? u"--"_s : name] { return name; },
             BrandRules::valueAt(item, slot));
    }
    // The list gives cards a fixed height; the stretch takes what the chips leave and keeps them
    // at the top.
    column->addStretch(1);
    auto *layout = tightColumn(this);
    layout->addWidget(new ZTCard({.child = content, .animated = true}));
}

QList<ZTBrandListItemButton *> ZTBrandListItemCard::chips() const
{
    return findChildren<ZTBrandListItemButton *>();
}

// ---- filter box

ZTBrandListFilterSimple::ZTBrandListFilterSimple(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_text(m_params.text)
{
    const int width = int(std::lround(m_params.width));
    setFixedSize(width, 32);
    auto *inner = new QWidget;
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(12, 0, 4, 0);
    row->setSpacing(0);
    m_input = new ZTTextInput(
        {.text = m_text,
         .label = [] { return QString(); },
         .hint = [] { return WidgetsText::current().brandListSearch().toLower(); },
         // The light theme's hint on the white box, in the dark theme too.
         .decoration =
             ZTTextFieldDecoration{.hintStyle = ZTTextStyle{.color = QColor::fromRgba(0x99000000),
                                                            .fontSize = std::nullopt,
                                                            .fontWeight = std::nullopt},
                                   .contentPadding =
                                       ZTEdgeInsets::symmetric(0, ZTTextInput::kDensePadding),
                                   .border = false},
         .onChanged = [this](const QString &text) { ON_Change(text); },
         .onSubmit = [this] { ON_Search(); },
         .border = false,
         .fontSize = 14});
    // In a box 250 wide the input gets 214. Of the other 36 the margins take 16, which leaves 20
    // for the clear button.
    m_input->setFixedWidth(width - 24 - 12);
    // Black on the box's white, in the dark theme too.
    m_input->setStyleSheet(u"QLineEdit { color: black; background: transparent; }"_s);
    row->addWidget(m_input);
    row->addStretch(1);
    m_clear = new ZTIconButton({.onPressed = [this] { ON_Clear(); },
                                .icon = ZTControlIcons::close,
                                .color = QColor::fromRgba(0xDE000000),
                                .iconSize = 16,
                                .disabled = m_params.disabled});
    row->addWidget(m_clear);
    // Wraps only the contents. The white box is painted by this widget itself, outside the
    // wrapper.
    m_disabled = new ZTDisabled(inner, m_params.disabled);
    auto *layout = tightColumn(this);
    layout->addWidget(m_disabled);
}

void ZTBrandListFilterSimple::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The wrapper's fading does not reach this painting, so the box takes the same opacity here.
    if (m_params.disabled)
        painter.setOpacity(ZTDisabled::kOpacity);
    painter.setPen(QPen(QColor::fromRgba(0x73000000), 1));
    painter.setBrush(Qt::white);
    // The half pixel puts the one-pixel border on whole pixels inside the widget. The radius of 16
    // is half the height of 32, so the ends are round.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

void ZTBrandListFilterSimple::ON_Change(const QString &text)
{
    ZTTracerMixin::trace(logger(), text);
    // The text is kept at once; only handing it on waits.
    m_text = text;
    handOn();
}

void ZTBrandListFilterSimple::ON_Search()
{
    ZTTracerMixin::trace(logger(), m_text);
    // Submitting goes through the same delay as typing.
    handOn();
}

void ZTBrandListFilterSimple::handOn()
{
    // The text is read when the delay ends, not when it starts, so the caller gets what the box
    // holds by then.
    m_debounce.run(this, m_params.delay, [this] {
        if (m_params.onChange)
            m_params.onChange(m_text);
    });
}

void ZTBrandListFilterSimple::ON_Clear()
{
    m_input->clear();
    // Called directly, so the empty text is kept and handed on whether or not the input reports
    // its own clearing.
    ON_Change(QString());
}

// ---- list

ZTBrandList::ZTBrandList(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_items(BrandRules::empty())
{
    // No value leaves the list empty without a word; a value that cannot be read is logged with
    // the reason and leaves it empty too. Either way the filter box is disabled.
    if (m_params.value) {
        QString reason;
        if (const std::optional<BrandListItems> read = BrandRules::read(*m_params.value, &reason))
            m_items = *read;
        else
            logger().log(Level::WARNING, u"no brand list: %1"_s.arg(reason));
    }
    auto *column = tightColumn(this);
    m_filterBox = new ZTBrandListFilterSimple(
        {.disabled = m_items.items.isEmpty(),
         .text = m_filter,
         .onChange = [this](const QString &text) { ON_FilterChange(text); },
         .delay = m_params.filterDelay});
    column->addWidget(m_filterBox);
    column->addSpacing(10);
    m_area = new QScrollArea;
    m_area->setWidgetResizable(true);
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(m_area);
    column->addStretch(1);
    // Comes last because it fills the scroll area made above.
    showCards();
}

// The cards are made with m_cards as their parent, so direct children are enough, and cards of an
// earlier filter are not among them.
QList<ZTBrandListItemCard *> ZTBrandList::cards() const
{
    return m_cards ? m_cards->findChildren<ZTBrandListItemCard *>(Qt::FindDirectChildrenOnly)
                   : QList<ZTBrandListItemCard *>();
}

void ZTBrandList::ON_FilterChange(const QString &text)
{
    ZTTracerMixin::trace(logger(), text);
    m_filter = BrandRules::filterText(text);
    showCards();
}

void ZTBrandList::showCards()
{
    const QList<BrandListItem> matching = BrandRules::matching(m_items, m_filter);
    m_cards = new QWidget;
    // The layout is set before the widget goes to the scroll area, as QScrollArea needs it to size
    // and show the contents.
    auto *stack = new QVBoxLayout(m_cards);
    stack->setContentsMargins(0, 0, 20, 0);
    stack->setSpacing(0);
    for (const BrandListItem &item : matching) {
        auto *card = new ZTBrandListItemCard(m_items, item, m_params.onAmount, m_cards);
        // The height of the area is worked out from this same number, so it ends exactly below a
        // card.
        card->setFixedHeight(m_params.itemHeight);
        stack->addWidget(card);
    }
    stack->addStretch(1);
    m_area->setWidget(m_cards); // the old cards go with it
    // With an item height of 120, five matches give an area of 360 that scrolls, one match gives
    // 120, and none gives 0.
    const qsizetype shown = std::min<qsizetype>(matching.size(), 3);
    m_area->setFixedHeight(int(m_params.itemHeight * shown));
}

} // namespace zt

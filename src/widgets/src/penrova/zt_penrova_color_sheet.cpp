/*
 * Lets the user pick a colour from a sheet along the bottom of the window. pick() opens the sheet,
 * whose toolbar offers a table drop-down, a colour popup and swatches of the document's colours.
 * The popup and the swatches both end in chooseHex(), which passes a parsed colour to the sheet,
 * and the sheet closes with it after a delay. Changing the table only rebuilds the drop-down and
 * reopens the popup; it does not answer. Escape answers with no colour.
 */
#include "widgets/penrova/zt_penrova_color_sheet.h"

#include "pkg_colors/color_tables.h"
#include "pkg_colors/extensions/color_extension.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "widgets/color/zt_color_controls.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>

namespace zt {

namespace {

// A grey vertical line of 0.4 in a space 12 wide.
class ZTColorSheetDivider final : public QWidget
{
public:
    ZTColorSheetDivider()
    {
        setFixedWidth(ZTPenrovaColorToolbar::kDividerWidth);
        setObjectName(QStringLiteral("zt-color-sheet-divider"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(Qt::gray), ZTPenrovaColorToolbar::kDividerThickness));
        // In a width of 12 the line runs at x = 6. Antialiasing lets a pen thinner than one pixel
        // show as a faint line.
        const double x = width() / 2.0;
        painter.drawLine(QPointF(x, 0), QPointF(x, height()));
    }
};

colors::Colorspace startColorspace(const QString &hex)
{
    // A colour that belongs to no table gives null, and the toolbar then starts with the Named
    // table.
    const colors::ColorTable *table = colors::hex2table(hex);
    return table ? table->value() : colors::Colorspace::Named;
}

} // namespace

// m_hex is worked out from m_params and m_colorspace from m_hex. C++ initialises members in the
// order of their declaration, so the class must declare them in this order. Without a colour the
// hex starts as "000000".
ZTPenrovaColorToolbar::ZTPenrovaColorToolbar(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_hex(m_params.color ? ColorExtension::toHtmlHex(*m_params.color) : QStringLiteral("000000"))
    , m_colorspace(startColorspace(m_hex))
{
    setObjectName(QStringLiteral("ZTPenrovaColorToolbar"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kInset, kInset, kInset, kInset);
    row->setSpacing(0);
    // A holder of its own keeps the drop-down's place at the start of the row, so
    // buildTableNames() can replace the drop-down without touching the other items.
    m_tableSlot = new QWidget;
    auto *slot = new QHBoxLayout(m_tableSlot);
    slot->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_tableSlot);
    buildTableNames();
    row->addWidget(new ZTColorSheetDivider);
    m_popup = new ZTColorPopup({.colorspace = m_colorspace,
                                .hex = m_hex,
                                .onChanged = [this](const QString &hex) { chooseHex(hex); },
                                .closeDelay = m_params.closeDelay});
    row->addWidget(m_popup);
    row->addWidget(new ZTColorSheetDivider);
    m_swatches = new ZTColorSwatches({.hex = m_hex,
                                      .colors = m_params.documentColors,
                                      .width = kSwatchesWidth,
                                      .framed = true,
                                      .onChanged = [this](const QString &hex) { chooseHex(hex); }});
    m_swatches->setFixedWidth(static_cast<int>(kSwatchesWidth));
    row->addWidget(m_swatches);
    row->addStretch(1);
}

void ZTPenrovaColorToolbar::buildTableNames()
{
    // The first call has nothing to delete. Later, deleting the widget also takes it out of the
    // slot's layout, so the slot never holds two.
    delete m_tableNames;
    m_tableNames = new ZTColorTableNameComboBox(
        {.colorspace = m_colorspace, .onChanged = [this](colors::Colorspace colorspace) {
             // The drop-down's option is running: the new one after it.
             scheduleMicrotask([guard = QPointer(this), colorspace] {
                 // The toolbar may be gone by the time the microtask runs. The delay itself is
                 // needed because changeColorspace() deletes the drop-down whose callback is
                 // running.
                 if (guard)
                     guard->changeColorspace(colorspace);
             });
         }});
    m_tableSlot->layout()->addWidget(m_tableNames);
}

void ZTPenrovaColorToolbar::changeColorspace(colors::Colorspace colorspace)
{
    // Set first, since both the rebuilt drop-down and the microtask below read it.
    m_colorspace = colorspace;
    buildTableNames();
    // Then the field takes the table and the colour and shows the table's swatches at once.
    scheduleMicrotask([guard = QPointer(this)] {
        if (!guard || !guard->m_popup)
            return;
        // Table and colour are both in place before open(), so the popup comes up with the new
        // table's swatches. m_hex is the colour the toolbar started with.
        guard->m_popup->setColorspace(guard->m_colorspace);
        guard->m_popup->setHex(guard->m_hex);
        detach(guard->m_popup->open(), "layout colour table");
    });
}

void ZTPenrovaColorToolbar::chooseHex(const QString &hex)
{
    QColor colour;
    // fromHex() reports an unusable text by throwing; caught here, it leaves the sheet open and
    // onChosen uncalled.
    try {
        colour = ColorExtension::fromHex(hex);
    } catch (const std::exception &) {
        return; // not a colour text: nothing chosen
    }
    if (m_params.onChosen)
        m_params.onChosen(colour);
}

// ---- sheet

ZTPenrovaColorSheet::ZTPenrovaColorSheet(std::optional<QColor> color, QStringList documentColors,
                                         std::chrono::milliseconds closeDelay, QWidget *parent)
    : ZTDialog({.width = kMinWidth}, parent)
    , m_answer(this)
    , m_closeDelay(closeDelay)
{
    setObjectName(QStringLiteral("ZTPenrovaColorSheet"));
    // The same delay goes to the popup and to closing the sheet.
    m_toolbar = new ZTPenrovaColorToolbar(
        {.color = color,
         .documentColors = std::move(documentColors),
         .onChosen = [this](const QColor &chosen) { m_answer.closeAfter(chosen, m_closeDelay); },
         .closeDelay = closeDelay});
    setParts(nullptr, new ZTDialogBody({.children = {m_toolbar}, .flex = 0, .padding = QMargins()}),
             nullptr);
}

QCoro::Task<std::optional<QColor>>
ZTPenrovaColorSheet::pick(QWidget *opener, std::optional<QColor> color, QStringList documentColors)
{
    auto *sheet = new ZTPenrovaColorSheet(color, std::move(documentColors));
    // Along the bottom, the window's width, its own height.
    const QWidget *window = opener ? opener->window() : nullptr;
    // Taken from the toolbar's size hint, as the sheet has not been laid out yet.
    const int height = sheet->m_toolbar->sizeHint().height() + ZTDialog::kExtraHeight;
    const int windowHeight = window ? window->height() : height;
    // The top margin pushes the sheet down: with a window 800 high, a sheet of 120 and a shadow
    // margin of 10 it would be 670. A window too low for the sheet gives 0, not a negative margin.
    // The maximum width of 1 << 20, or 1048576, is in practice no limit.
    ZTSheetPlacement placement{
        .maxWidth = 1 << 20,
        .margins = QMargins(0, std::max(0, windowHeight - height - ZTDialog::kShadowMargin), 0, 0)};
    const auto answer = co_await ModalHost::open(opener, sheet, sheet->answer(),
                                                 {.dismissOnBarrier = true, .sheet = placement});
    // Two levels of optional are folded into one: a sheet dismissed without an answer and one
    // answered with no colour both return nullopt.
    co_return answer.value_or(std::nullopt);
}

void ZTPenrovaColorSheet::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        // Escape takes the same delayed close as a choice, and the event does not reach the base
        // dialog's own key handling.
        m_answer.closeAfter(std::nullopt, m_closeDelay);
        return;
    }
    ZTDialog::keyPressEvent(event);
}

} // namespace zt

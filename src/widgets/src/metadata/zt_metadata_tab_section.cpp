/*
 * Lays out one group of metadata entries in a column, with an optional coloured caption bar,
 * border and footnote. A captioned section hides itself when all its entries are hidden and its
 * footnote is blank. An event filter on the entries feeds updateHidden(), which writes to the
 * model; the model's change signal then leads to applyHidden(), which hides or shows the widget.
 * The bar's colour follows the validation state of the section's key. Entries can be placed at
 * construction or later through placeItems().
 */
#include "widgets/metadata/zt_metadata_tab_section.h"

#include "pkg_widgets/common/zt_box_layouts.h"
#include "widgets/tabs/zt_tabbed_pages.h"

#include "pkg_state_management/zt_placement.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/decorations/zt_border_decoration.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace zt {

namespace {

// The caption's strip, painted in its colour: under the theme's style sheet a palette fill
// set on a widget does not hold.
class SectionBar final : public QWidget
{
public:
    explicit SectionBar(QWidget *parent = nullptr)
        : QWidget(parent)
    {}

    QColor color() const { return m_color; }
    void setColor(const QColor &color)
    {
        // Skips the repaint when the colour is unchanged, since recolour() can run often with the
        // same result.
        if (color == m_color)
            return;
        m_color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_color);
    }

private:
    QColor m_color;
};

bool isBlank(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty();
}

// Whether the widget shows once its parent does: a widget put in a layout before its first
// show is still hidden, but only a hide() keeps it so.
bool shownInParent(const QWidget *widget)
{
    // A new child reports isHidden() but has no explicit mark, so it counts as shown. After hide()
    // both are true and it counts as hidden; after show() isHidden() is false.
    return !(widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

} // namespace

void ZTMetadataTabSectionModel::setHidden(bool hidden)
{
    // Listeners hear real changes only, so many entry events with the same outcome cause one
    // notification at most.
    if (hidden == m_hidden)
        return;
    m_hidden = hidden;
    notifyListeners();
}

ZTMetadataTabSection::ZTMetadataTabSection(Params params, QWidget *parent)
    : QWidget(parent)
    , m_caption(std::move(params.caption))
    , m_footnote(std::move(params.footnote))
    , m_validationKey(std::move(params.validationKey))
    , m_fallbackColor(params.fallbackColor)
    , m_model(new ZTMetadataTabSectionModel(this))
{
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    setFixedWidth(qRound(params.width + kExtraWidth));
    // Null items are dropped here, so entryless slots do not reach the layout.
    for (QWidget *item : params.items) {
        if (item)
            m_items.append(item);
    }
    // Without a caption the section is a bare column: no margins, bar or border, and no hiding of
    // its own. A footnote is drawn only in the captioned form.
    if (!m_caption) {
        outer->setContentsMargins(0, 0, 0, 0);
        m_rows = outer;
    } else {
        outer->setContentsMargins(0, kVerticalSpacing, 0, kVerticalSpacing);
        buildCaptioned(outer);
        connect(m_model, &ZTChangeNotifier::changed, this, [this] { applyHidden(); });
    }
    if (!params.placeItemsLater)
        placeItems();
    if (!m_caption)
        return;
    // Sets the model first and applies it after. The explicit call is needed because an unchanged
    // model sends no signal.
    updateHidden();
    applyHidden();
    m_colors = new ZTValidationColorFollower(this, [this] { recolour(); });
    recolour();
    // Repeated on placement, because applyHidden() does not show a section that has no parent yet.
    whenPlaced(this, [this] { applyHidden(); });
}

void ZTMetadataTabSection::placeItems()
{
    // Entries are inserted once; a second call would otherwise add them to the layout again.
    if (m_placed)
        return;
    // With a bar and a footnote the layout counts 2, so entries go in from index 1 and push the
    // footnote down. With only a bar the count is 1, and the start is 1 as well.
    m_placed = true;
    // The footnote, when there is one, stays last.
    int at = m_footnoteText ? m_rows->count() - 1 : m_rows->count();
    for (const QPointer<QWidget> &item : std::as_const(m_items)) {
        // The entries belong to the caller and may have been deleted before they are placed; the
        // guarded pointer is then null.
        if (!item)
            continue;
        m_rows->insertWidget(at++, item);
        if (m_caption)
            item->installEventFilter(this);
    }
    if (m_caption)
        updateHidden();
}

void ZTMetadataTabSection::buildCaptioned(QVBoxLayout *outer)
{
    auto *column = new QWidget;
    auto *rows = tightColumn(column);
    m_rows = rows;

    auto *bar = new SectionBar;
    bar->setFixedHeight(kBarHeight);
    auto *barRow = tightColumn(bar);
    ZTTextStyle captionStyle;
    captionStyle.color = QColor(255, 255, 255, qRound(0.7 * 255));
    captionStyle.fontWeight = 700;
    m_captionText = new ZTText(m_caption->toUpper(), {.style = captionStyle,
                                                      .textAlign = Qt::AlignLeft | Qt::AlignVCenter,
                                                      .fadeOverflow = true});
    barRow->addWidget(m_captionText, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_bar = bar;
    rows->addWidget(bar);

    if (!isBlank(m_footnote)) {
        auto *box = new QWidget;
        box->setFixedHeight(kFootnoteHeight);
        auto *boxRow = tightColumn(box);
        m_footnoteText = new ZTText(*m_footnote, {.textAlign = Qt::AlignLeft | Qt::AlignVCenter});
        QFont italic = m_footnoteText->label()->font();
        italic.setItalic(true);
        m_footnoteText->label()->setFont(italic);
        boxRow->addWidget(m_footnoteText, 0, Qt::AlignLeft | Qt::AlignVCenter);
        rows->addWidget(box);
    }

    outer->addWidget(new ZTDecoratedBox(
        ZTBorderDecoration::all({.borderColor = QColor::fromRgba(kBorderColor)}), column));
}

QColor ZTMetadataTabSection::barColor() const
{
    // The cast holds because m_bar is set only in buildCaptioned(), to a SectionBar. That class
    // has no Q_OBJECT, so qobject_cast is no option.
    return m_bar ? static_cast<SectionBar *>(m_bar)->color() : QColor();
}

bool ZTMetadataTabSection::eventFilter(QObject *watched, QEvent *event)
{
    // These events follow an entry's own show() or hide(), not the moment its parent appears. The
    // event is only observed and goes on to the entry.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        updateHidden();
    return QWidget::eventFilter(watched, event);
}

void ZTMetadataTabSection::updateHidden()
{
    bool anyShown = false;
    for (const QPointer<QWidget> &item : std::as_const(m_items)) {
        if (item && shownInParent(item))
            anyShown = true;
    }
    // With two hidden entries the section hides if the footnote is blank, but a footnote with text
    // keeps it visible.
    m_model->setHidden(!anyShown && isBlank(m_footnote));
}

void ZTMetadataTabSection::applyHidden()
{
    if (m_model->hidden()) {
        // Remembers that the section hid itself. Without this mark, the branch below would also
        // undo a hide() called from outside.
        m_hiddenBySelf = true;
        hide();
    } else if (m_hiddenBySelf && parentWidget()) {
        // Without a parent, show() would open the section as a window of its own; it shows
        // once it is placed.
        m_hiddenBySelf = false;
        show();
    }
}

void ZTMetadataTabSection::recolour()
{
    if (!m_bar)
        return;
    // A key without a validation colour falls back to the colour given at construction.
    const QColor colour = m_colors->color(m_validationKey).value_or(m_fallbackColor);
    static_cast<SectionBar *>(m_bar)->setColor(colour);
}

} // namespace zt

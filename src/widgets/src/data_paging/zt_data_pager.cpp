/*
 * Shows first, previous, next and last buttons around a row of page numbers and keeps them in step
 * with a paging model. The model is either given at construction or looked up in the list above
 * the pager, again at each placement and show. Control runs in a circle: a button or number calls
 * the model, its changed signal calls refresh, and refresh sets the buttons and remakes the
 * numbers if they differ. The numbers are one widget, PageRow, which measures, paints and
 * hit-tests its cells itself and reports a press through a callback.
 */
#include "widgets/data_paging/zt_data_pager.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "widgets/lists/zt_list_scope.h"

#include "core/models/zt_paging_model.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/theme/theme_data.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/l10n/widgets_text.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace zt {

namespace data_pager {

// The page numbers, each drawn as a flat text button draws its label over its ink: 10 free at
// either side, the text as a label draws it (a disabled one laid on a clear layer and put down
// at half opacity, as a disabled label dims itself), the ink's hover and pressed highlight on an
// enabled one. A press that starts and ends on one enabled number goes to it. A label itself, so
// that what colours the labels of its place (a bar's rule for them) colours its numbers too.
class PageRow final : public QLabel
{
public:
    static constexpr int kPadding = 10;
    // The least size of a flat button's ink.
    static constexpr QSize kMinimumCell{5, 3};

    explicit PageRow(QWidget *parent)
        : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
        setTextInteractionFlags(Qt::NoTextInteraction);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        // Without tracking, move events arrive only while a button is held, and hovering would not
        // show.
        setMouseTracking(true);
    }

    void setPages(QList<ZTDataPager::Page> pages, std::function<void(int)> onPressed)
    {
        m_pages = std::move(pages);
        m_onPressed = std::move(onPressed);
        // Both are indexes into the old list and could point past the end of the new one. The
        // highlight comes back with the next mouse move.
        m_hovered = -1;
        m_pressed = -1;
        setCursor(Qt::ArrowCursor);
        measure();
    }

    const QList<ZTDataPager::Page> &pages() const { return m_pages; }

    QRect box(int index) const
    {
        // A cell starts where the widths before it end: widths 27, 27 and 34 put cell 2 at x = 54.
        // The index must not be negative or exceed the number of pages.
        int x = 0;
        for (int i = 0; i < index; ++i)
            x += m_widths.at(i);
        return {x, 0, m_widths.value(index), height()};
    }

    QSize sizeHint() const override
    {
        int width = 0;
        for (const int w : m_widths)
            width += w;
        // QLabel's own text stays unset, so its size hint would know nothing of the numbers; the
        // measured widths are used instead.
        return {width, std::max(kMinimumCell.height(), textHeight(fontMetrics()))};
    }

    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent *event) override
    {
        // As a label measures its text again in another font or style.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            measure();
        QLabel::changeEvent(event);
    }

    void paintEvent(QPaintEvent *) override
    {
        const ThemeData &theme = ThemeQt::current();
        ZTInkArea::Look look;
        look.fill = theme.colorScheme.surface;
        const QColor overlay = theme.colorScheme.onSurface;
        look.hover = QColor(overlay.red(), overlay.green(), overlay.blue(), 20);
        look.pressed = QColor(overlay.red(), overlay.green(), overlay.blue(), 30);
        QPainter painter(this);
        for (int i = 0; i < m_pages.size(); ++i) {
            const QRect cell = box(i);
            const ZTDataPager::Page &page = m_pages.at(i);
            ZTInkArea::paint(painter, cell, look, page.enabled, i == m_hovered, i == m_pressed);
            // Takes off the padding that measure() added at both sides. The width is held at 0 or
            // more for a cell narrower than its padding.
            const QRect text(cell.x() + kPadding, 0, std::max(0, cell.width() - 2 * kPadding),
                             cell.height());
            if (page.enabled)
                drawLabel(painter, text, page.label);
            else
                drawDimmed(painter, text, page.label);
        }
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        hover(at(event->position().toPoint()));
        event->accept();
    }

    void leaveEvent(QEvent *event) override
    {
        // Leaving the row gives up the press, so a later release does not turn the page.
        m_pressed = -1;
        hover(-1);
        QLabel::leaveEvent(event);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        const int index = at(event->position().toPoint());
        // The index is tested before the list is read, since at() answers -1 beside the numbers.
        if (event->button() == Qt::LeftButton && index >= 0 && m_pages.at(index).enabled) {
            m_pressed = index;
            update(box(index));
        }
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        // Taken and cleared before the checks below, so a release of any button ends the pressed
        // look, even if no page is turned.
        const int pressed = m_pressed;
        m_pressed = -1;
        update();
        if (pressed < 0 || event->button() != Qt::LeftButton ||
            !box(pressed).contains(event->position().toPoint()))
            return;
        // The press may remake this row: nothing of it is read after the call.
        const auto onPressed = m_onPressed;
        const int page = m_pages.at(pressed).page;
        if (onPressed)
            onPressed(page);
    }

private:
    // As a wrapping label measures one line of text.
    static constexpr int kTextFlags = Qt::AlignLeft | Qt::TextWordWrap | Qt::TextExpandTabs;
    static int textWidth(const QFontMetrics &metrics, const QString &text)
    {
        // The rectangle is far wider than a page number, so that the word wrap in the flags does
        // not break it.
        return metrics.boundingRect(QRect(0, 0, 2000, 2000), kTextFlags, text).width();
    }
    static int textHeight(const QFontMetrics &metrics)
    {
        return metrics.boundingRect(QRect(0, 0, 2000, 2000), kTextFlags, QStringLiteral("1"))
            .height();
    }

    void measure()
    {
        // m_widths must match m_pages entry for entry, as box() and painting use one index for
        // both. A label 7 wide gives max(5, 7 + 20) = 27.
        m_widths.clear();
        const QFontMetrics metrics = fontMetrics();
        for (const ZTDataPager::Page &page : std::as_const(m_pages))
            m_widths.append(
                std::max(kMinimumCell.width(), textWidth(metrics, page.label) + 2 * kPadding));
        // The horizontal size is fixed to the hint, so the layout has to be told that the hint has
        // changed.
        updateGeometry();
        update();
    }

    int at(QPoint point) const
    {
        for (int i = 0; i < m_pages.size(); ++i) {
            if (box(i).contains(point))
                return i;
        }
        return -1;
    }

    void hover(int index)
    {
        // Mouse moves within one cell end here and cost no repaint.
        if (index == m_hovered)
            return;
        m_hovered = index;
        // A disabled number, the current page among them, keeps the arrow, as does the space
        // beside the numbers.
        const bool enabled = index >= 0 && m_pages.at(index).enabled;
        setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }

    // What a label draws of its text: left and centred in height, in its palette's text colour.
    void drawLabel(QPainter &painter, const QRect &rect, const QString &text) const
    {
        const int flags = int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs |
                              Qt::TextWordWrap | Qt::TextForceLeftToRight);
        style()->drawItemText(&painter, rect, flags, palette(), isEnabled(), text,
                              QPalette::WindowText);
    }

    void drawDimmed(QPainter &painter, const QRect &rect, const QString &text) const
    {
        // An empty size would make a null image, which cannot be painted on.
        if (rect.isEmpty())
            return;
        const qreal ratio = devicePixelRatioF();
        // The layer is made in device pixels to keep the text sharp: 30 by 20 at a ratio of 2
        // becomes 60 by 40, while the ratio set on it keeps the drawing in widget units.
        QImage layer(rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(ratio);
        layer.fill(Qt::transparent);
        {
            // The inner block ends this painter before the layer is drawn from. A painter on an
            // image does not take over the widget's font and pen, so both are set by hand.
            QPainter p(&layer);
            p.setPen(palette().color(QPalette::WindowText));
            p.setFont(font());
            drawLabel(p, QRect(QPoint(0, 0), rect.size()), text);
        }
        // Saved and restored so that the opacity does not carry over to the numbers drawn after
        // this one.
        painter.save();
        painter.setOpacity(ZTDisabled::kOpacity);
        painter.drawImage(rect.topLeft(), layer);
        painter.restore();
    }

    QList<ZTDataPager::Page> m_pages;
    QList<int> m_widths;
    std::function<void(int)> m_onPressed;
    // Indexes into m_pages, not page numbers; -1 means none.
    int m_hovered = -1;
    int m_pressed = -1;
};

} // namespace data_pager

ZTDataPager::ZTDataPager(QWidget *parent, ZTPagingModel *model)
    : QWidget(parent)
    , m_given(model != nullptr)
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    m_row = tightRow(this);
    const auto iconButton = [this](ZTIcons icon, WidgetsText::Member tooltip,
                                   void (ZTPagingModel::*step)()) {
        // The button keeps the step and not the model, so it acts on whichever model is followed
        // when it is pressed.
        auto *button = new ZTIconButton({.onPressed = [this, step] { go(step); },
                                         .icon = icon,
                                         .tooltip = currentText(tooltip)},
                                        this);
        return button;
    };
    m_first = iconButton(ZTControlIcons::firstPage, &WidgetsText::pagerFirstPage,
                         &ZTPagingModel::gotoFirstPage);
    m_previous = iconButton(ZTControlIcons::previous, &WidgetsText::pagerPreviousPage,
                            &ZTPagingModel::gotoPreviousPage);
    m_next =
        iconButton(ZTControlIcons::next, &WidgetsText::pagerNextPage, &ZTPagingModel::gotoNextPage);
    m_last = iconButton(ZTControlIcons::lastPage, &WidgetsText::pagerLastPage,
                        &ZTPagingModel::gotoLastPage);
    m_pages = new data_pager::PageRow(this);
    m_row->addWidget(m_first);
    m_row->addSpacing(10);
    m_row->addWidget(m_previous);
    m_row->addSpacing(10);
    m_row->addWidget(m_pages);
    m_row->addSpacing(10);
    m_row->addWidget(m_next);
    m_row->addSpacing(10);
    m_row->addWidget(m_last);
    // Without a model or a parent there is no list to look in yet; the lookup is then left to
    // whenPlaced() below.
    if (model)
        follow(model);
    else if (parent)
        follow(listPagingAbove(this));
    // Also at each show: a list that makes a fresh paging model moves its toolbar, not this.
    whenPlaced(this,
               [this] {
                   // A model given at construction stays, wherever the pager is moved.
                   if (!m_given)
                       follow(listPagingAbove(this));
               },
               {.onShow = true, .parentedOnly = true});
    // Gives the buttons and the row a defined state, that of a single page, while there is nothing
    // to follow.
    if (!m_model)
        refresh();
}

QList<ZTDataPager::Page> ZTDataPager::pages() const
{
    return m_pages->pages();
}

QRect ZTDataPager::pageBox(int index) const
{
    // The row counts from its own corner; the box is moved into the pager's coordinates.
    return m_pages->box(index).translated(m_pages->pos());
}

void ZTDataPager::follow(ZTPagingModel *model)
{
    // The connection is tested as well as the pointer, because it turns false when its model is
    // destroyed: a new model at the same address is then still connected. It also lets a call
    // without a model go on to refresh().
    if (model == m_model && m_connection)
        return;
    // The old model must stop calling refresh() before another one is followed.
    disconnect(m_connection);
    m_model = model;
    if (model)
        m_connection = connect(model, &ZTChangeNotifier::changed, this, &ZTDataPager::refresh);
    refresh();
}

void ZTDataPager::go(void (ZTPagingModel::*step)())
{
    ZTTracerMixin::trace(logger());
    if (m_model)
        (m_model->*step)();
}

void ZTDataPager::refresh()
{
    // No model counts as one page, number 0, which disables the four buttons through the count
    // checks below.
    const int count = m_model ? m_model->pageCount() : 1;
    const int current = m_model ? m_model->currentPage() : 0;
    const bool last = count == current + 1;
    m_first->setDisabledButton(current == 0 || count < 2);
    // Previous and next need three pages, first and last just two. On page 1 of a count of 2,
    // first is enabled and previous is not, since both would lead to page 0.
    m_previous->setDisabledButton(current == 0 || count < 3);
    m_next->setDisabledButton(last || count < 3);
    m_last->setDisabledButton(last || count < 2);

    const QList<int> numbers = m_model ? m_model->pageNumbers() : QList<int>{0};
    // While the current page holds no ids, none of the numbers can be pressed.
    const bool emptyPage = !m_model || m_model->pageIds().empty();
    // A growing list notifies at each stored chunk while its first pages stay the same: the
    // numbers it shows then are kept, as laying out the row again costs a frame.
    if (m_shown && m_shown->numbers == numbers && m_shown->current == current &&
        m_shown->emptyPage == emptyPage)
        return;
    // Stored once the numbers are known to differ. The buttons are set before that check because
    // the page count can change while the numbers shown stay the same.
    m_shown = Shown{numbers, current, emptyPage};

    QList<Page> pages;
    for (const int n : numbers) {
        const bool isCurrent = n == current;
        // Pages count from 0 in the model and from 1 on screen: page 0 is labelled 1.
        pages.append({.page = n,
                      .label = QString::number(n + 1),
                      .current = isCurrent,
                      .enabled = !isCurrent && !emptyPage});
    }
    ++m_pageRowsMade;
    // The callback is kept by the row and may be copied out of it, so it holds a guarded pointer
    // and tests it and the model when it runs.
    QPointer<ZTDataPager> self(this);
    m_pages->setPages(std::move(pages), [self](int n) {
        if (!self || !self->m_model)
            return;
        ZTTracerMixin::trace(logger(), QString::number(n));
        // Compared with the model's page at the time of the press, which may have moved on since
        // this row was made.
        if (n != self->m_model->currentPage())
            self->m_model->gotoPage(n);
    });
}

} // namespace zt

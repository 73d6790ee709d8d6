#include "pkg_widgets/panels/zt_expansion_panel_list.h"

#include "pkg_widgets/animations/zt_shown_animation.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_text.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <memory>

namespace zt {

namespace {

// A header row: the owner's header stretched over the row, the arrow at its right end; a tap
// anywhere on it is the panel's tap.
class HeaderRow final : public QWidget
{
public:
    HeaderRow(QWidget *header, bool expanded, int minHeight, std::function<void()> onTap)
        : m_expanded(expanded)
        , m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(minHeight);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(
            0, 0, ZTExpansionPanelList::kArrowMargin + ZTExpansionPanelList::kArrowSize, 0);
        if (header)
            row->addWidget(header, 1);
        setAccessibleName(header ? header->accessibleName() : QString());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        try {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            const int size = ZTExpansionPanelList::kArrowSize;
            const QRectF arrow(width() - ZTExpansionPanelList::kArrowMargin - size,
                               (height() - size) / 2.0, size, size);
            // One arrow, turned half way about its centre while open.
            if (m_expanded) {
                painter.translate(arrow.center());
                painter.rotate(180);
                painter.translate(-arrow.center());
            }
            // The toolkit's expand arrow: a chevron pointing down.
            QPainterPath chevron;
            chevron.moveTo(arrow.left() + 7, arrow.top() + 9.5);
            chevron.lineTo(arrow.center().x(), arrow.top() + 14.5);
            chevron.lineTo(arrow.right() - 7, arrow.top() + 9.5);
            QColor color = palette().color(QPalette::WindowText);
            color.setAlphaF(0.54);
            painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPath(chevron);
        } catch (...) {
            // Paint never throws.
        }
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            m_onTap) {
            auto tap = m_onTap; // the owner rebuilds the list, which deletes this row later
            tap();
        }
    }

private:
    bool m_expanded;
    std::function<void()> m_onTap;
};

// A panel: header row over body, on the panel colour, with the divider above it when the
// panel before it touches it.
class Slice final : public QWidget
{
public:
    explicit Slice(bool dividerAbove)
        : m_divider(dividerAbove)
    {
        // The panel is light grey in either theme, so what is on it reads dark on it (a style
        // sheet: the application's own would reset a palette set here for the children).
        setStyleSheet(QStringLiteral("QWidget { color: rgba(0, 0, 0, 222); }"));
        setProperty(kInheritedTextColor, QColor(0, 0, 0, 222));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, dividerAbove ? 1 : 0, 0, 0);
        column->setSpacing(0);
    }
    QVBoxLayout *column() const { return static_cast<QVBoxLayout *>(layout()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgba(ZTExpansionPanelList::kPanelColor));
        if (m_divider)
            painter.fillRect(QRect(0, 0, width(), 1),
                             QColor::fromRgba(ZTExpansionPanelList::kDividerColor));
    }

private:
    bool m_divider;
};

} // namespace

ZTExpansionPanelList::ZTExpansionPanelList(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_column(tightColumn(this))
{
    setPanels(std::move(m_params.children));
}

QList<int> ZTExpansionPanelList::items(const QList<bool> &expanded)
{
    QList<int> out;
    for (int i = 0; i < expanded.size(); ++i) {
        if (expanded.at(i) && i > 0 && !expanded.at(i - 1))
            out.append(-1);
        out.append(i);
        if (expanded.at(i) && i + 1 < expanded.size())
            out.append(-1);
    }
    return out;
}

void ZTExpansionPanelList::fadeIn(QWidget *body)
{
    // The body fades in over 200 ms with the legacy easing as its panel opens; screenshots
    // show it at rest, and a panel that closes hides its body at once.
    if (ZTAnimations::screenshotMode())
        return;
    auto *effect = new QGraphicsOpacityEffect(body);
    effect->setOpacity(0);
    body->setGraphicsEffect(effect);
    QEasingCurve legacy(QEasingCurve::BezierSpline);
    legacy.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(0.2, 1.0), QPointF(1, 1));
    auto holder = std::make_shared<QPointer<ZTShownAnimation>>();
    QPointer<QWidget> guard(body);
    *holder = new ZTShownAnimation(
        body, {.durationMs = kFadeMs, .easing = legacy, .everyAppearance = false}, [guard, holder] {
            ZTShownAnimation *fade = holder->data();
            if (!guard || !fade)
                return;
            if (fade->value() >= 1) {
                guard->setGraphicsEffect(nullptr);
                fade->deleteLater();
            } else if (auto *e = qobject_cast<QGraphicsOpacityEffect *>(guard->graphicsEffect())) {
                e->setOpacity(fade->value());
            }
        });
}

void ZTExpansionPanelList::setPanels(QList<ZTExpansionPanel> panels)
{
    // Bodies that stay are kept; bodies that went are deleted with their old slices.
    for (const ZTExpansionPanel &old : m_panels) {
        bool kept = false;
        for (const ZTExpansionPanel &p : panels)
            kept = kept || p.body == old.body;
        if (old.body && !kept)
            old.body->deleteLater();
    }
    QList<QWidget *> wasOpen;
    for (const ZTExpansionPanel &old : m_panels) {
        if (old.expanded && old.body)
            wasOpen.append(old.body);
    }
    const bool first = !m_built;
    m_built = true;
    m_panels = std::move(panels);
    rebuild();
    for (const ZTExpansionPanel &panel : m_panels) {
        if (!first && panel.expanded && panel.body && !wasOpen.contains(panel.body))
            fadeIn(panel.body);
    }
}

void ZTExpansionPanelList::rebuild()
{
    for (const ZTExpansionPanel &panel : m_panels) {
        if (panel.body)
            panel.body->setParent(this); // out of the old slices before they go
    }
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater(); // may be the header row being tapped
        }
        delete item;
    }
    m_slices.clear();
    m_headers.clear();
    m_gaps.clear();
    QList<bool> flags;
    for (const ZTExpansionPanel &panel : m_panels)
        flags.append(panel.expanded);
    int previous = -2; // what was laid out before: a panel's index, or -1 for a gap
    for (int item : items(flags)) {
        if (item < 0) {
            auto *gap = new QWidget;
            gap->setFixedHeight(kGap);
            m_column->addWidget(gap);
            m_gaps.append(gap);
            previous = -1;
            continue;
        }
        const ZTExpansionPanel &panel = m_panels.at(item);
        auto *slice = new Slice(previous >= 0);
        const int index = item;
        QWidget *header = panel.headerBuilder ? panel.headerBuilder(panel.expanded) : nullptr;
        auto *row =
            new HeaderRow(header, panel.expanded, int(m_params.headerMinHeight), [this, index] {
                if (m_params.expansionCallback && index < m_panels.size())
                    m_params.expansionCallback(index, m_panels.at(index).expanded);
            });
        slice->column()->addWidget(row);
        if (panel.body) {
            slice->column()->addWidget(panel.body);
            panel.body->setVisible(panel.expanded);
        }
        m_column->addWidget(slice);
        m_slices.append(slice);
        m_headers.append(row);
        previous = item;
    }
    m_column->addStretch(1);
}

QWidget *ZTExpansionPanelList::headerRow(int index) const
{
    return index >= 0 && index < m_headers.size() ? m_headers.at(index).data() : nullptr;
}

QWidget *ZTExpansionPanelList::body(int index) const
{
    return index >= 0 && index < m_panels.size() ? m_panels.at(index).body : nullptr;
}

QWidget *ZTExpansionPanelList::slice(int index) const
{
    return index >= 0 && index < m_slices.size() ? m_slices.at(index).data() : nullptr;
}

QList<QWidget *> ZTExpansionPanelList::gaps() const
{
    QList<QWidget *> out;
    for (const QPointer<QWidget> &g : m_gaps)
        out.append(g.data());
    return out;
}

} // namespace zt

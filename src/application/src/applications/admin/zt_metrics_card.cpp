/*
 * Draws one metrics sample as a card of fixed width: an icon with title and last-update line, a
 * table of labelled values, some with a small graph, and for queues a large graph below. The
 * constructor creates the widgets once, from the first values, and showValues fills them. Later
 * samples come in through setValues, which compares them with the stored ones and passes the old
 * values on, so that showValues can leave unchanged graphs and colours alone. The number of rows
 * and which of them have a graph are settled at construction.
 */
#include "application/applications/admin/zt_metrics_card.h"

#include "pkg_sys_info_widgets/animated_graph.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "widgets/layout/zt_layout_controls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace zt {

namespace {

// The scale is derived from the same list that is drawn. showValues does likewise on an update, so
// values and maximum have to be passed on together.
AnimatedGraph *makeGraph(int width, int height, QRgb background, const QList<double> &values,
                         QWidget *parent)
{
    auto *graph = new AnimatedGraph({.width = double(width),
                                     .height = height,
                                     .values = values,
                                     .backgroundColor = QColor::fromRgba(background),
                                     .maximum = ZTMetricsCards::graphMaximum(values)},
                                    parent);
    graph->setFixedSize(width, height);
    return graph;
}

} // namespace

ZTMetricsCard::ZTMetricsCard(Kind kind, const ZTMetricsCardValues &values, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_values(values)
{
    // Created without a parent and handed to the ZTCard at the end; the labels and graphs below
    // hang on it or on a cell inside it.
    auto *content = new QWidget;
    auto *column = tightColumn(content);

    // Header: the icon, then the title over the last-update line.
    auto *header = new QHBoxLayout;
    header->setContentsMargins(kInset / 2, kInset / 2, kInset, kInset / 2);
    header->setSpacing(kInset / 2);
    header->addWidget(new ZTIcon(kind == Kind::machine ? ZTAppIcons::server : ZTAppIcons::queue,
                                 std::nullopt, kIconSize, content));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    QPointer<ZTMetricsCard> self(this);
    // The heading gets a function that reads m_values when it is called. A new title therefore
    // needs m_values to be replaced first and then a refresh of the heading.
    m_title = new ZTHeading([self] { return self ? self->m_values.title : QString(); },
                            std::nullopt, false, std::nullopt, content);
    titles->addWidget(m_title);
    m_subtitle = new QLabel(content);
    titles->addWidget(m_subtitle);
    header->addLayout(titles, 1);
    column->addLayout(header);

    // The table: label and value, the values aligned as numbers are.
    auto *table = new QGridLayout;
    table->setContentsMargins(kInset, 0, kInset, kInset);
    table->setHorizontalSpacing(kInset);
    table->setVerticalSpacing(0);
    table->setColumnStretch(1, 1);
    // Row i of the table, m_rows[i] and values.rows[i] belong together, and showValues and the
    // getters depend on that index.
    for (int i = 0; i < int(values.rows.size()); ++i) {
        const ZTMetricsRow &shown = values.rows[i];
        Row row;
        row.label = new QLabel(shown.label, content);
        row.label->setFixedHeight(kRowHeight);
        row.value = new QLabel(content);
        row.value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->addWidget(row.label, i, 0);
        if (shown.hasGraph) {
            auto *cell = new QWidget(content);
            // The fixed cell holds the graph at its left and the value at its right, with the
            // stretch between them, so the graph stays put when the text grows or shrinks.
            cell->setFixedSize(kGraphCellWidth, kRowHeight);
            auto *line = new QHBoxLayout(cell);
            line->setContentsMargins(0, 0, 0, 0);
            row.graph = makeGraph(kSmallGraphWidth, kSmallGraphHeight, kSmallGraphBackground,
                                  shown.values, cell);
            line->addWidget(row.graph, 0, Qt::AlignVCenter);
            line->addStretch(1);
            // The label was created on the content widget for both kinds of row; with a graph it
            // moves into the cell.
            row.value->setParent(cell);
            line->addWidget(row.value);
            table->addWidget(cell, i, 1, Qt::AlignRight);
        } else {
            table->addWidget(row.value, i, 1);
        }
        m_rows.append(row);
    }
    column->addLayout(table);

    if (kind == Kind::queue) {
        // 350 and an inset of 20 on both sides do not fit in 380: the graph stands centred,
        // inset 20 below.
        auto *under = new QHBoxLayout;
        under->setContentsMargins(0, 0, 0, kInset);
        m_graph = makeGraph(kLargeGraphWidth, kLargeGraphHeight, kLargeGraphBackground,
                            values.graph, content);
        under->addWidget(m_graph, 0, Qt::AlignHCenter);
        column->addLayout(under);
    }

    m_card = new ZTCard({.child = content}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_card);
    setFixedWidth(kind == Kind::machine ? kMachineWidth : kQueueWidth);
    // No earlier values exist yet, and null makes showValues write every part.
    showValues(nullptr);
}

// Returns whether anything differed. Equal values leave the widgets untouched.
bool ZTMetricsCard::setValues(const ZTMetricsCardValues &values)
{
    if (values == m_values)
        return false;
    // m_values must hold the new values before showValues runs, since both showValues and the
    // heading read from it; the old ones survive in the local copy for the comparison.
    const ZTMetricsCardValues before = std::exchange(m_values, values);
    showValues(&before);
    return true;
}

void ZTMetricsCard::showValues(const ZTMetricsCardValues *before)
{
    if (!before || before->title != m_values.title)
        m_title->refresh();
    m_subtitle->setText(m_values.subtitle);
    // The shorter list sets the limit: with five rows built and three given, the last two keep
    // what they showed.
    for (int i = 0; i < int(m_rows.size()) && i < int(m_values.rows.size()); ++i) {
        const ZTMetricsRow &shown = m_values.rows[i];
        Row &row = m_rows[i];
        row.value->setText(shown.value);
        // QList::value gives a default row when the old values had fewer rows, so the comparison
        // stays within bounds.
        if (!before || before->rows.value(i).trend != shown.trend) {
            // Unchanged figures take the card's own text colour, which follows the theme.
            QPalette palette;
            if (shown.trend != ZTMetricTrend::unchanged)
                palette.setColor(QPalette::WindowText, colorOf(shown.trend));
            // The palette starts empty instead of being copied from the label, so going from
            // higher to unchanged also drops the former colour.
            row.value->setPalette(palette);
        }
        // A graph is drawn again only when its values changed.
        if (row.graph && (!before || before->rows.value(i).values != shown.values))
            row.graph->setValues(shown.values, ZTMetricsCards::graphMaximum(shown.values));
    }
    // Machine cards have no large graph, hence the test of m_graph.
    if (m_graph && (!before || before->graph != m_values.graph))
        m_graph->setValues(m_values.graph, ZTMetricsCards::graphMaximum(m_values.graph));
}

// A row outside the table gives an empty string here, an invalid colour from valueColor and a null
// graph from rowGraph.
QString ZTMetricsCard::valueText(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].value->text() : QString();
}

// Read back from the label's palette, so an unchanged figure reports the colour it inherits.
QColor ZTMetricsCard::valueColor(int row) const
{
    return row >= 0 && row < m_rows.size()
               ? m_rows[row].value->palette().color(QPalette::WindowText)
               : QColor();
}

AnimatedGraph *ZTMetricsCard::rowGraph(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].graph : nullptr;
}

QString ZTMetricsCard::titleText() const
{
    return m_title->shownText();
}

QString ZTMetricsCard::subtitleText() const
{
    return m_subtitle->text();
}

// showValues asks for the colours of lower and higher; unchanged is answered here for
// completeness. Without a default case, compilers can warn when a new trend is not handled.
QColor ZTMetricsCard::colorOf(ZTMetricTrend trend) const
{
    switch (trend) {
    case ZTMetricTrend::lower:
        return QColor::fromRgba(kLowerColor);
    case ZTMetricTrend::higher:
        return QColor::fromRgba(kHigherColor);
    case ZTMetricTrend::unchanged:
        break;
    }
    // Black on a light card; the theme's text colour keeps it readable on a dark one.
    return m_card ? m_card->palette().color(QPalette::WindowText) : QColor(Qt::black);
}

} // namespace zt

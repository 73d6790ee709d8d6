/*
 * Shows a row of tab cells above a stack of pages and keeps both on one shared index. New
 * parameters go through apply, which matches pages by id with those shown before, reuses their
 * widgets and deletes the rest, while a tap on a cell reaches navigateTo through the strip's
 * signal. Both paths end in showIndex, and onTabChanged adds the caller's callback. The rest picks
 * a label colour from a validation report and a history diff, with a follower that listens to the
 * two models found above its owner.
 */
#include "widgets/tabs/zt_tabbed_pages.h"

#include "core/composition/zt_component_context.h"
#include "widgets/form/zt_form_field_model.h"

#include "widgets/form/zt_corvane_form_field.h"
#include "widgets/tabs/zt_tab_views.h"

#include "core/apps/zt_tab_page.h"

#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_shared_models.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/common/zt_small_controls.h"
#include "pkg_widgets/theme/theme_extensions.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace zt {

// ---- the strip ------------------------------------------------------------------------------

ZTTabStrip::ZTTabStrip(QWidget *parent)
    : QWidget(parent)
    , m_row(new QHBoxLayout(this))
{
    m_row->setContentsMargins(0, 0, 0, 0); // the indicator is drawn under the cells' bottom
    m_row->setSpacing(0);
    setFixedHeight(kHeight);
}

// The strip keeps plain pointers, so cells from the previous call must still be alive here: those
// that left have the event filter taken off. A caller deletes dropped cells after this call, as
// apply does.
void ZTTabStrip::setCells(const QList<QWidget *> &cells)
{
    for (QWidget *cell : std::as_const(m_cells)) {
        if (cell && !cells.contains(cell)) {
            cell->removeEventFilter(this);
            m_row->removeWidget(cell);
        }
    }
    for (qsizetype i = 0; i < cells.size(); ++i) {
        QWidget *cell = cells[i];
        // A cell already in the row has its event filter, so it is just lifted out and put back at
        // its new place. With A, B in the row and B, A asked for, B goes to 0 and then A to 1.
        if (m_row->indexOf(cell) >= 0)
            m_row->removeWidget(cell);
        else
            cell->installEventFilter(this);
        m_row->insertWidget(static_cast<int>(i), cell, 1);
        cell->show();
    }
    m_cells = cells;
    update();
}

void ZTTabStrip::setCurrentIndex(int index)
{
    if (m_index == index)
        return;
    m_index = index;
    update();
}

// Taps are read from the cells' own release events. The base call returns false, so the cell still
// receives the release itself.
bool ZTTabStrip::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const qsizetype index = m_cells.indexOf(static_cast<QWidget *>(watched));
        if (index >= 0 && mouse->button() == Qt::LeftButton)
            Q_EMIT tapped(static_cast<int>(index));
    }
    return QWidget::eventFilter(watched, event);
}

void ZTTabStrip::paintEvent(QPaintEvent *)
{
    // The index may name no cell, as index 0 does when there are no pages; then no indicator is
    // drawn.
    if (m_index < 0 || m_index >= m_cells.size())
        return;
    const ThemeData &theme = ThemeQt::current();
    const QRect cell = m_cells[m_index]->geometry();
    QPainter painter(this);
    painter.fillRect(
        QRect(cell.left(), height() - kIndicatorHeight, cell.width(), kIndicatorHeight),
        theme.tabBarTheme.indicatorColor.value_or(theme.colorScheme.primary));
}

// ---- the pages ------------------------------------------------------------------------------

ZTTabbedPages::ZTTabbedPages(Params params, QWidget *parent)
    : QWidget(parent)
    , m_column(tightColumn(this))
    , m_strip(new ZTTabStrip)
    , m_body(new QWidget)
    , m_stack(new QStackedLayout(m_body))
{
    m_barArea = new ZTFocusGroup(m_strip);
    m_barArea->setFixedHeight(ZTTabStrip::kHeight);
    m_column->addWidget(m_barArea);
    m_column->addWidget(m_body, 1);
    m_stack->setContentsMargins(0, 0, 0, 0);
    connect(m_strip, &ZTTabStrip::tapped, this, &ZTTabbedPages::navigateTo);
    // A child widget does not paint its Window colour by itself, so without this the colour set by
    // applyBackground would not show.
    setAutoFillBackground(true);
    applyBackground();
    apply(params, /*first=*/true);
}

ZTTabbedPages::~ZTTabbedPages()
{
    // The holders give back what they show but do not own.
    for (const Shown &shown : std::as_const(m_pages))
        delete shown.holder;
}

QWidget *ZTTabbedPages::tabBarArea() const
{
    return m_barArea;
}

void ZTTabbedPages::setParams(Params params)
{
    apply(params, /*first=*/false);
}

// Serves both the constructor and setParams. The new list of pages is complete before the strip
// and the stack are brought in line with it, and the index is settled last, when the number of
// pages is known.
void ZTTabbedPages::apply(const Params &params, bool first)
{
    m_showTabs = params.showTabs;
    m_onChanged = params.onChanged;
    const bool sameCount = !first && params.pages.size() == m_pages.size();

    // Keep the widgets of pages shown before (by id); make them for new ones.
    QHash<QString, Shown> old;
    for (const Shown &shown : std::as_const(m_pages))
        old.insert(shown.page->id, shown);
    QList<Shown> next;
    next.reserve(params.pages.size());
    for (const std::shared_ptr<ZTTabPage> &page : params.pages) {
        if (!page)
            continue;
        Shown shown;
        // A page is reused if both its widgets still exist. Taking its entry out of the old table
        // leaves there the widgets that are to be deleted below.
        if (auto it = old.find(page->id); it != old.end() && it->tab && it->holder) {
            shown = *it;
            old.erase(it);
        } else {
            static const ZTComponentContext none;
            shown.tab = ZTTabViews::makeTab(*page, params.context ? *params.context : none);
            shown.holder = new ZTPageHolder(page->id);
        }
        shown.page = page;
        // A reused holder is filled again too, because a page with a known id can come with other
        // content.
        static_cast<ZTPageHolder *>(shown.holder.data())
            ->show(ZTTabViews::content(*page), ZTTabViews::owned(*page));
        next.append(shown);
    }
    m_pages = next;

    QList<QWidget *> cells;
    for (qsizetype i = 0; i < m_pages.size(); ++i) {
        cells.append(m_pages[i].tab);
        QWidget *holder = m_pages[i].holder;
        // Moving holders can change which widget the stack itself holds as current; showIndex sets
        // it again on both ways out of this method.
        if (m_stack->indexOf(holder) != i) {
            m_stack->removeWidget(holder);
            m_stack->insertWidget(static_cast<int>(i), holder);
        }
    }
    m_strip->setCells(cells);
    // Only now that neither the strip nor the stack holds them.
    for (const Shown &gone : std::as_const(old)) {
        delete gone.tab;
        delete gone.holder;
    }
    m_barArea->applyOrder();
    m_barArea->setVisible(m_showTabs && m_pages.size() > 1);

    // No initial index (-1: the active id names no tab) keeps the page shown.
    const int last = static_cast<int>(m_pages.size()) - 1;
    // With three pages, an initial index of 5 becomes 2, and -1 with page 1 shown stays 1. The
    // empty case is split off because the upper bound would be -1, below the lower one, which
    // std::clamp does not allow.
    const int wanted =
        m_pages.isEmpty()
            ? 0
            : std::clamp(params.initialIndex < 0 ? m_index : params.initialIndex, 0, last);
    // The callback hears of a new index when the page count is unchanged. On the first call, or
    // when pages were added or removed, the index moves silently.
    if (sameCount && wanted != m_index) {
        m_index = wanted;
        onTabChanged();
        return;
    }
    m_index = wanted;
    showIndex();
}

void ZTTabbedPages::navigateTo(int index)
{
    // A tap on the tab already shown ends here, so it does not run the callback again.
    if (index < 0 || index >= m_pages.size() || index == m_index)
        return;
    m_index = index;
    onTabChanged();
}

void ZTTabbedPages::onTabChanged()
{
    // The new page is shown before the callback runs, so the callback finds strip and stack
    // already on the new index.
    showIndex();
    if (m_onChanged)
        m_onChanged(m_index);
}

void ZTTabbedPages::showIndex()
{
    m_strip->setCurrentIndex(m_index);
    // Without pages the index is 0 and the stack is empty, so there is nothing to select.
    if (m_index < m_stack->count())
        m_stack->setCurrentIndex(m_index);
}

QWidget *ZTTabbedPages::pageView(const QString &id) const
{
    for (const Shown &shown : m_pages) {
        if (shown.page->id == id)
            return shown.holder;
    }
    return nullptr;
}

QWidget *ZTTabbedPages::tabView(const QString &id) const
{
    for (const Shown &shown : m_pages) {
        if (shown.page->id == id)
            return shown.tab;
    }
    return nullptr;
}

QWidget *ZTTabbedPages::currentPageView() const
{
    // Indexing needs no further check: apply clamps the index to the pages and navigateTo refuses
    // one outside them.
    return m_pages.isEmpty() ? nullptr : m_pages[m_index].holder.data();
}

// The report goes before the history: a key found in it gives the removed colour, and the diff is
// asked otherwise. The key is searched in the report written out as JSON text, so it matches as a
// name, inside a longer name or inside a value.
std::optional<QColor> validationColor(const std::optional<JsonMap> &report,
                                      const std::optional<JsonList> &diff,
                                      const std::optional<QString> &key)
{
    if (!key)
        return std::nullopt;
    if (report &&
        QString::fromUtf8(writeJson(JsonValue(std::make_shared<JsonMap>(*report)))).contains(*key))
        return ZTCorvaneFormField::removedColor();
    return ZTCorvaneFormField::historyColor(diff, *key, ZTCorvaneFormField::PathMatch::prefix);
}

ZTValidationColorFollower::ZTValidationColorFollower(QWidget *owner, std::function<void()> changed)
    : QObject(owner)
    , m_owner(owner)
    , m_changed(std::move(changed))
{
    // The first lookup is silent, since the owner may still be under construction and its callback
    // not ready to run. Once the owner is placed, the lookup is repeated and a difference is
    // reported.
    follow(false);
    whenPlaced(owner, [self = QPointer(this)] {
        if (self)
            self->follow(true);
    });
}

const std::optional<JsonMap> &ZTValidationColorFollower::report() const
{
    // The result is a reference, so the empty value must outlive the call; a local one would leave
    // the caller with a dangling reference.
    static const std::optional<JsonMap> none;
    return m_report ? m_report->report() : none;
}

const std::optional<JsonList> &ZTValidationColorFollower::diff() const
{
    static const std::optional<JsonList> none;
    return m_diff ? m_diff->diff() : none;
}

std::optional<QColor> ZTValidationColorFollower::color(const std::optional<QString> &key) const
{
    return validationColor(report(), diff(), key);
}

void ZTValidationColorFollower::follow(bool notify)
{
    ZTValidationReportModel *report = formValidationReportAbove(m_owner);
    ZTHistoryDiffModel *diff = formHistoryDiffAbove(m_owner);
    // The same two models as before mean that the connections stand and nothing is reported.
    // Otherwise the old connections are cut first, so a model no longer above the owner cannot
    // trigger the callback.
    if (report == m_report && diff == m_diff)
        return;
    disconnect(m_reportChanged);
    disconnect(m_diffChanged);
    m_report = report;
    m_diff = diff;
    if (report)
        m_reportChanged =
            connect(report, &ZTChangeNotifier::changed, this, [this] { m_changed(); });
    if (diff)
        m_diffChanged = connect(diff, &ZTChangeNotifier::changed, this, [this] { m_changed(); });
    if (notify)
        m_changed();
}

QColor ZTTabbedPages::tabLabelColor(bool darkTheme, const std::optional<JsonMap> &report,
                                    const std::optional<JsonList> &diff,
                                    const std::optional<QString> &tag)
{
    return validationColor(report, diff, tag)
        .value_or(ZTInverseIconTextColors::colorFor(darkTheme));
}

QColor ZTTabbedPages::backgroundColor()
{
    const auto *scaffold = ThemeQt::current().extension<ZTApplicationScaffoldThemeExtension>();
    return scaffold && scaffold->backgroundColor ? *scaffold->backgroundColor : QColor(Qt::white);
}

void ZTTabbedPages::applyBackground()
{
    QPalette p = palette();
    p.setColor(QPalette::Window, backgroundColor());
    setPalette(p);
}

void ZTTabbedPages::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The setPalette call in applyBackground sends this widget a PaletteChange, which is a
    // different event, so the handler does not set itself off again.
    if (event->type() == QEvent::ApplicationPaletteChange)
        applyBackground();
}

} // namespace zt

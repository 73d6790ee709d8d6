/*
 * Offers buttons that step through the versions of a record, and a legend that counts the changes
 * in a history report. The navigator keeps no position of its own: a button calls the navigation
 * object, whose changed signal leads to refresh, which reads everything anew. A click on the
 * content icon takes a longer way, through checkContent and the contentChecked signal to launch.
 * The legend rebuilds its badges from the report and works out a tooltip's text when it is asked
 * for.
 */
#include "widgets/viewers/zt_history_navigator.h"

#include "core/apps/zt_application_launcher_service.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/events/app_events.h"
#include "core/history/zt_history_navigation.h"
#include "core/history/zt_history_report.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/date_time_extension.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "widgets/cells/zt_record_cells.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/layout/zt_layout_controls.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace zt {

namespace history_navigator {

// The badge colours: added, removed, changed, other.
constexpr QRgb kBadgeColors[] = {0xFF198754, 0xFFDC3545, 0xFFFFC107, 0xFF2196F3};

// A fixed square with the number of changes in one group. The count is set once, so a new report
// needs new badges.
class Badge final : public QWidget
{
public:
    Badge(QColor color, int count)
        : m_color(color)
        , m_count(count)
    {
        setFixedSize(24, 24);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_color);
        QColor text(Qt::white);
        text.setAlphaF(0.7);
        painter.setPen(text);
        painter.drawText(rect(), Qt::AlignCenter, QString::number(m_count));
    }

private:
    QColor m_color;
    int m_count;
};

} // namespace history_navigator

using namespace history_navigator;

ZTHistoryNavigator::ZTHistoryNavigator(const ZTComponentContext &context,
                                       ZTHistoryNavigation *navigation, QString componentTag,
                                       QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_navigation(navigation)
    , m_componentTag(std::move(componentTag))
{
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_oldest = new ZTIconButton(
        {.onPressed = [this] { m_navigation->oldest(); }, .icon = ZTControlIcons::fastRewind});
    m_older = new ZTFlippedHorizontal(
        {.onPressed = [this] { m_navigation->older(); }, .icon = ZTControlIcons::play});
    m_label = new QLabel;
    m_label->setTextFormat(Qt::PlainText);
    m_newer = new ZTIconButton(
        {.onPressed = [this] { m_navigation->newer(); }, .icon = ZTControlIcons::play});
    m_newest = new ZTIconButton(
        {.onPressed = [this] { m_navigation->newest(); }, .icon = ZTControlIcons::fastForward});
    // The row order is fixed here; the content icon is added later by refresh and so comes after
    // the newest button.
    for (QWidget *part : {static_cast<QWidget *>(m_oldest), static_cast<QWidget *>(m_older),
                          static_cast<QWidget *>(m_label), static_cast<QWidget *>(m_newer),
                          static_cast<QWidget *>(m_newest)})
        m_row->addWidget(part);
    if (m_navigation) {
        // The signals are connected before start is called, so that whatever it emits from then on
        // finds its receiver.
        connect(m_navigation, &ZTHistoryNavigation::changed, this, [this] { refresh(); });
        connect(m_navigation, &ZTHistoryNavigation::contentChecked, this,
                [this](bool exists, const QString &payload) { launch(exists, payload); });
        connect(m_navigation, &ZTHistoryNavigation::versionNotFound, this, [this] {
            if (ZTEventBus *bus = m_context.bus)
                bus->fire(SimpleErrorEvent{WidgetsText::current().historyVersionNotFound(),
                                           std::nullopt});
        });
        m_navigation->start();
    }
    refresh();
}

// Gives for instance the version label followed by ":  v3, " and the time in the local zone. The
// word for the current version takes the place of the time at the newest position, and also when a
// version carries no timestamp.
QString ZTHistoryNavigator::versionText() const
{
    if (!m_navigation)
        return {};
    const WidgetsText &texts = WidgetsText::current();
    const QString when =
        m_navigation->isAtCurrent() || !m_navigation->timestamp()
            ? texts.historyCurrent()
            : DateTimeExtension::toFormattedDateTime(m_navigation->timestamp()->toLocal());
    return texts.historyVersion() + QStringLiteral(":  v") +
           QString::number(m_navigation->entity().version) + QStringLiteral(", ") + when;
}

void ZTHistoryNavigator::refresh()
{
    if (!m_navigation)
        return;
    // A record without history hides the whole navigator, not just its buttons.
    setVisible(m_navigation->count() > 0);
    m_oldest->setDisabledButton(m_navigation->isAtOldest());
    m_older->setDisabledButton(m_navigation->isAtOldest());
    m_newer->setDisabledButton(m_navigation->isAtCurrent());
    m_newest->setDisabledButton(m_navigation->isAtCurrent());
    m_label->setText(versionText());
    // The content icon stands for the version shown: a new one for another id.
    const qint64 id = m_navigation->entity().id.value_or(0);
    // Stepping between versions that share an id keeps the icon. For another id the old icon is
    // deleted, which also takes it out of the row, and the new one is put at the end.
    if (id != m_contentId) {
        m_contentId = id;
        delete m_content;
        m_content = new ZTFileContentIcon(m_context, id, [this](qint64) { onFileContentClick(); });
        m_row->addWidget(m_content);
    }
}

// Merely starts the check. The answer arrives as contentChecked, and launch then opens the file or
// reports it missing.
void ZTHistoryNavigator::onFileContentClick()
{
    ZTTracerMixin::trace(logger());
    if (m_navigation)
        m_navigation->checkContent();
}

void ZTHistoryNavigator::launch(bool exists, const QString &payload)
{
    ZTEventBus *bus = m_context.bus;
    if (!bus || !m_navigation)
        return;
    // The texts below take version and name from the entity shown at the time of the answer.
    const CorvaneFile &shown = m_navigation->entity();
    if (!exists) {
        const WidgetsText &texts = WidgetsText::current();
        const QString version = QString::number(shown.version);
        // A file without a name gets a text that speaks of the version alone, so the message has
        // no empty gap.
        bus->fire(SimpleErrorEvent{shown.name.isEmpty()
                                       ? texts.historyFileMissingUnnamed(version)
                                       : texts.historyFileMissing(version, shown.name),
                                   std::nullopt});
        return;
    }
    IUuidFactory *uuids = m_context.uuids;
    if (!uuids)
        return;
    ZTApplicationInfo info;
    info.componentId = uuids->newUuid();
    info.componentTag = m_componentTag;
    info.payload = payload;
    // The id is copied out before info is moved. Reading it from info in the same argument list
    // would depend on the order in which the arguments are evaluated, and it could already be
    // empty.
    const QString id = info.componentId;
    // The service ends itself when its exchange is over.
    (new ZTApplicationLauncherService(std::move(info), id, *bus))->doLaunch();
}

void ZTHistoryNavigator::changeEvent(QEvent *event)
{
    // The label holds finished text, so a new language shows after it is composed again.
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}

// ---- legend

ZTHistoryLegend::ZTHistoryLegend(const ZTComponentContext &context, std::optional<JsonList> report,
                                 QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_report(std::move(report))
{
    m_row = tightRow(this, 10);
    rebuild();
}

void ZTHistoryLegend::setReport(std::optional<JsonList> report)
{
    m_report = std::move(report);
    rebuild();
}

QList<ZTTooltip *> ZTHistoryLegend::badges() const
{
    return m_badges;
}

// The group numbers are 0 added, 1 removed, 2 replaced and 3 others. This order is shared by the
// list array here, the size array in rebuild and the badge colours, so a change to one must be
// made in the others too.
QString ZTHistoryLegend::badgeTooltip(int group) const
{
    if (!m_report)
        return {};
    // The lists below point into this local value, so it has to live until the end of the method.
    const ZTHistoryReport::ZTLegendGroups groups = ZTHistoryReport::legendGroups(*m_report);
    const JsonList *lists[] = {&groups.added, &groups.removed, &groups.replaced, &groups.others};
    if (group < 0 || group >= 4)
        return {};
    const WidgetsText &texts = WidgetsText::current();
    const int n = int(lists[group]->size());
    const QString headline = group == 0   ? texts.historyFieldsAdded(n)
                             : group == 1 ? texts.historyFieldsRemoved(n)
                             : group == 2 ? texts.historyFieldsChanged(n)
                                          : texts.historyRecordChanges(n);
    const MetadataDefinitionsStore *definitions = m_context.stores.definitions;
    // The last group counts changes to the record rather than to fields, so it has no field lines;
    // without definitions there are none for the other groups either.
    if (group == 3 || !definitions)
        return headline;
    ZTHookContext context;
    context.application = m_context.application;
    const ZTCustomerCallbackProviders *callbacks = m_context.callbacks;
    const QStringList lines = ZTHistoryReport::legendFieldLines(
        *lists[group], *m_report, *definitions, [&](const CorvaneMetadataDefinition &definition) {
            // A customer's own label provider goes before the default one, field by field.
            return callbacks && callbacks->labelProvider
                       ? callbacks->labelProvider(context, definition)
                       : defaultLabelProvider(context, definition);
        });
    // Leaves out the blank line that would otherwise trail the headline.
    if (lines.isEmpty())
        return headline;
    return headline + QStringLiteral("\n\n") + lines.join(u'\n');
}

void ZTHistoryLegend::rebuild()
{
    // The old badges go before the report is checked, so a legend whose report was taken away ends
    // up empty.
    qDeleteAll(m_badges);
    m_badges.clear();
    if (!m_report)
        return;
    const ZTHistoryReport::ZTLegendGroups groups = ZTHistoryReport::legendGroups(*m_report);
    const qsizetype sizes[] = {qsizetype(groups.added.size()), qsizetype(groups.removed.size()),
                               qsizetype(groups.replaced.size()), qsizetype(groups.others.size())};
    for (int group = 0; group < 4; ++group) {
        // Empty groups get no badge. With 2 added, 0 removed and 1 replaced there are two badges,
        // in the first and third colour, so a place in m_badges is not a group number; the tooltip
        // captures its group instead.
        if (sizes[group] == 0)
            continue;
        auto *badge = new Badge(QColor::fromRgba(kBadgeColors[group]), int(sizes[group]));
        // The tooltip's text function can be called when the legend is already gone; it then gives
        // an empty text.
        QPointer<ZTHistoryLegend> self(this);
        auto *tooltip = new ZTTooltip(
            [self, group] { return self ? self->badgeTooltip(group) : QString(); }, badge);
        m_row->addWidget(tooltip);
        m_badges.append(tooltip);
    }
}

void ZTHistoryLegend::changeEvent(QEvent *event)
{
    // The tooltips fetch their texts on demand, but rebuilding also drops any tooltip made under
    // the former language.
    if (event->type() == QEvent::LanguageChange)
        rebuild();
    QWidget::changeEvent(event);
}

} // namespace zt

/*
 * Shows an expandable tool button whose rows follow the page count, the selected element and the
 * text controller. Bus events change these inputs and lead to refresh(), which asks FabRules for
 * the entries and calls rebuild() only when new widgets are needed. rebuild() replaces the whole
 * inner button, carrying over its open state and the host's action widgets. makeEntry() turns one
 * entry into a widget, and updateMask() cuts this widget down to the drawn parts, so it can lie
 * over the canvas.
 */
#include "pkg_penrova_widgets/buttons/penrova_fab.h"

#include "pkg_core/zt_microtask.h"
#include "pkg_penrova/actions/clear_canvas_action.h"
#include "pkg_penrova/actions/close_fab_action.h"
#include "pkg_penrova/actions/remove_elements_action.h"
#include "pkg_penrova/events/canvas_page_count_event.h"
#include "pkg_penrova/events/element_selected_event.h"
#include "pkg_penrova/events/element_unselected_event.h"
#include "pkg_penrova/events/elements_removed_event.h"
#include "pkg_penrova/events/text_editing_controller_event.h"
#include "pkg_penrova/models/element_model.h"
#include "pkg_penrova_widgets/buttons/penrova_buttons.h"
#include "pkg_rich_text_editor/controllers/zt_rich_text_controller.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_layout_icons.h"

#include <QHBoxLayout>
#include <QResizeEvent>

namespace zt::penrova {

namespace {

using E = FabEntry;

// Maps the entries that are a single command button. nullopt sends makeEntry on to the question
// buttons and then to the composed entries; an entry that none of them handles yields no widget.
std::optional<PenrovaButton> plainButton(FabEntry entry)
{
    switch (entry) {
    case E::zoomToggle:
        return PenrovaButton::zoomToggle;
    case E::zoomIn:
        return PenrovaButton::zoomIn;
    case E::zoomOut:
        return PenrovaButton::zoomOut;
    case E::restoreAspectRatio:
        return PenrovaButton::restoreAspectRatio;
    case E::straighten:
        return PenrovaButton::straighten;
    case E::group:
        return PenrovaButton::group;
    case E::ungroup:
        return PenrovaButton::ungroup;
    case E::reload:
        return PenrovaButton::reload;
    case E::reformat:
        return PenrovaButton::reformat;
    case E::addPage:
        return PenrovaButton::addPage;
    case E::addGrid:
        return PenrovaButton::addGrid;
    case E::addLine:
        return PenrovaButton::addLine;
    case E::addPlaceholder:
        return PenrovaButton::addPlaceholder;
    case E::addRectangle:
        return PenrovaButton::addRectangle;
    case E::addEllipse:
        return PenrovaButton::addEllipse;
    case E::addCircle:
        return PenrovaButton::addCircle;
    case E::addTriangle:
        return PenrovaButton::addTriangle;
    case E::addImage:
        return PenrovaButton::addImage;
    case E::addText:
        return PenrovaButton::addText;
    default:
        return std::nullopt;
    }
}

// Must not share an entry with plainButton: makeEntry tries that one first, so a shared entry
// would run its command without asking.
std::optional<PenrovaQuestionButton> questionButton(FabEntry entry)
{
    switch (entry) {
    case E::clearCanvas:
        return PenrovaQuestionButton::clearCanvas;
    case E::removeElements:
        return PenrovaQuestionButton::removeElements;
    case E::removePage:
        return PenrovaQuestionButton::removePage;
    case E::duplicate:
        return PenrovaQuestionButton::duplicateElements;
    default:
        return std::nullopt;
    }
}

} // namespace

PenrovaFab::PenrovaFab(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
{
    setObjectName(QStringLiteral("PenrovaFab"));
    // The host's actions wait here between the rows' rebuilds.
    for (QWidget *action : std::as_const(m_params.actions)) {
        if (action) {
            action->setParent(this);
            action->hide();
        }
    }
    subscribe();
    refresh();
}

PenrovaFab::~PenrovaFab()
{
    // The handlers capture `this`, so the subscriptions are emptied while the object's members
    // still exist.
    for (ZTSubscription &subscription : m_subscriptions)
        subscription = {};
}

void PenrovaFab::subscribe()
{
    PenrovaEventBus *bus = m_params.bus;
    if (!bus)
        return;
    // Each listener has a slot of its own, 0 to 7. Assigning to a slot already in use would
    // replace the subscription held there.
    m_subscriptions[0] = bus->listen<CanvasPageCountEvent>([this](const CanvasPageCountEvent &e) {
        m_pageCount = e.count;
        refresh();
    });
    m_subscriptions[1] = bus->listen<ElementSelectedEvent>(
        [this](const ElementSelectedEvent &e) { setSelected(e.model.get()); });
    m_subscriptions[2] = bus->listen<ElementUnselectedEvent>(
        [this](const ElementUnselectedEvent &) { setSelected(nullptr); });
    // This and the next are commands, not reports: the selection is dropped when they are fired,
    // without waiting for ElementsRemovedEvent.
    m_subscriptions[3] = bus->listen<RemoveElementsAction>(
        [this](const RemoveElementsAction &) { setSelected(nullptr); });
    m_subscriptions[4] =
        bus->listen<ClearCanvasAction>([this](const ClearCanvasAction &) { setSelected(nullptr); });
    m_subscriptions[5] =
        bus->listen<TextEditingControllerEvent>([this](const TextEditingControllerEvent &e) {
            // The cast gives null for a missing controller and for one of another type; refresh()
            // treats both as no text being edited.
            m_controller = qobject_cast<ZTRichTextController *>(e.controller.data());
            refresh();
        });
    // A used button leaves the toolbar open: the user closes it.
    m_subscriptions[6] = bus->listen<CloseFabAction>([](const CloseFabAction &) {});
    // A removed page (or element) leaves no buttons for it.
    m_subscriptions[7] = bus->listen<ElementsRemovedEvent>(
        [this](const ElementsRemovedEvent &) { setSelected(nullptr); });
}

ElementModel *PenrovaFab::selected() const
{
    return m_selected.data();
}

void PenrovaFab::setSelected(ElementModel *model)
{
    // The old model's signal is cut first, or its later destruction would set off a refresh for an
    // element that is no longer selected.
    disconnect(m_selectedGone);
    m_selected = model;
    if (model) {
        // A model of an earlier load reads as nothing selected.
        m_selectedGone = connect(model, &QObject::destroyed, this, [this] {
            // `destroyed` is emitted from inside the model's destructor, so the refresh is put off
            // to a microtask. The guard covers this widget going before the microtask runs.
            scheduleMicrotask([guard = QPointer(this)] {
                if (guard)
                    guard->refresh();
            });
        });
    }
    refresh();
}

bool PenrovaFab::isOpen() const
{
    return m_fab && m_fab->isOpen();
}

void PenrovaFab::toggle()
{
    if (m_fab)
        m_fab->toggle();
}

void PenrovaFab::refresh()
{
    const FabFacts facts = FabFacts::of(m_pageCount, m_selected.data(), !m_controller.isNull());
    const QList<FabEntry> lower = FabRules::lowerRow(facts);
    const QList<FabEntry> upper = FabRules::upperRow(facts);
    // A toolbar is bound to its controller when it is made, so another controller calls for a new
    // toolbar even if the rows stay equal. Without a toolbar there is nothing to compare.
    const bool sameController = !m_textToolbar || m_textToolbar->controller() == m_controller;
    // Equal rows usually keep their widgets, and with them the open state and any running
    // animation. Ungroup is an exception, as its button carries a fixed id: going from group "a"
    // to group "b" gives equal rows, yet the old button would still ungroup "a". The comparison
    // must come before m_facts is overwritten.
    const bool same = m_built && lower == m_lower && upper == m_upper &&
                      (!lower.contains(E::ungroup) || facts.selectedId == m_facts.selectedId) &&
                      (!lower.contains(E::richTextToolbar) || sameController);
    // Stored even when nothing is rebuilt, so the next comparison starts from the latest facts;
    // rebuild() and makeEntry() read them too.
    m_facts = facts;
    if (same)
        return;
    m_lower = lower;
    m_upper = upper;
    rebuild();
}

void PenrovaFab::rebuild()
{
    // Read before the old button is dropped; afterwards isOpen() would answer false and the
    // toolbar would close at each change of selection that alters the rows.
    const bool wasOpen = isOpen();
    if (m_fab) {
        // The host's actions outlive the rows.
        for (QWidget *action : std::as_const(m_params.actions)) {
            if (action) {
                action->setParent(this);
                action->hide();
            }
        }
        m_fab->hide();
        // A rebuild may be set off by a press on one of the old buttons. Deleting later lets that
        // button's handler return before the button is destroyed.
        m_fab->deleteLater();
        m_fab = nullptr;
    }
    // The old entries go with the old button, so lookups start afresh; makeEntry() fills both this
    // map and m_textToolbar again.
    m_entries.clear();
    m_textToolbar = nullptr;
    QList<QWidget *> lower;
    QList<QWidget *> upper;
    for (FabEntry entry : std::as_const(m_lower)) {
        // One entry stands for all the host's widgets. With three actions, three widgets join the
        // row but entry() finds only the first. Null actions are skipped in the row.
        if (entry == E::hostActions) {
            for (QWidget *action : std::as_const(m_params.actions))
                if (action)
                    lower.append(action);
            if (!m_params.actions.isEmpty())
                m_entries.insert(int(entry), m_params.actions.first());
            continue;
        }
        lower.append(makeEntry(entry));
    }
    for (FabEntry entry : std::as_const(m_upper))
        upper.append(makeEntry(entry));
    m_fab = new ZTExpandableFab({.children = {lower, upper},
                                 .icon = ZTAppIcons::tool,
                                 .color = QColor::fromRgba(PenrovaButtonColors::blue),
                                 .mode = m_params.mode,
                                 .disabled = m_params.disabled,
                                 .rotateFirst = FabRules::textEditingToolbar(m_facts),
                                 .distance = m_params.distance},
                                this);
    m_fab->setObjectName(QStringLiteral("PenrovaFabButton"));
    m_fab->setGeometry(rect());
    // Presses beside the drawn buttons go through to the canvas beneath.
    connect(m_fab, &ZTExpandableFab::placed, this, &PenrovaFab::updateMask);
    // Works only after the rows are made, since layerOrder() looks in m_entries. It is null when
    // the current rows have no layer order entry.
    if (auto *nested = layerOrder()) {
        connect(nested, &ZTExpandableFab::placed, this, &PenrovaFab::updateMask);
        // Its column rises over the upper row: drawn above the add buttons.
        nested->raise();
    }
    // The new button is opened and its animation ended at once, so an open toolbar seems to stay
    // open and the mask below is measured at the final places.
    if (wasOpen) {
        m_fab->toggle();
        m_fab->finishAnimation();
    }
    m_fab->show();
    updateMask();
    // Until this is set refresh() cannot find the rows unchanged, so the first call builds even if
    // both lists are empty.
    m_built = true;
    ++m_rebuilds;
}

QWidget *PenrovaFab::makeEntry(FabEntry entry)
{
    PenrovaEventBus *bus = m_params.bus;
    QWidget *widget = nullptr;
    if (const auto plain = plainButton(entry)) {
        widget = makePenrovaButton(*plain, bus, m_facts.selectedId);
    } else if (const auto question = questionButton(entry)) {
        widget = makePenrovaQuestionButton(*question, bus);
    } else if (entry == E::snapToggle) {
        widget = CanvasWithSnapToggleButton::make(bus);
    } else if (entry == E::layerOrder) {
        QList<QWidget *> column;
        // These four buttons live only inside the nested column, so plainButton has no entries for
        // them. They need no id, as their actions carry none.
        for (PenrovaButton button : {PenrovaButton::lower, PenrovaButton::lowerToBottom,
                                     PenrovaButton::raiseToTop, PenrovaButton::raise})
            column.append(makePenrovaButton(button, bus));
        auto *nested = new ZTExpandableFab({.children = {column},
                                            .icon = ZTLayoutIcons::layers,
                                            .color = QColor::fromRgba(PenrovaButtonColors::green),
                                            .mode = ZTExpandableFabMode::vertical,
                                            .distance = m_params.distance});
        nested->setObjectName(QStringLiteral("PenrovaLayerOrderButton"));
        nested->setMinimumSize(kLayerOrderBox);
        widget = nested;
    } else if (entry == E::richTextToolbar) {
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("PenrovaTextToolbarEntry"));
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, kTextToolbarGap, 0);
        row->setSpacing(0);
        // Bound to the controller of this moment; refresh() compares it with m_controller to see
        // when a new toolbar is due.
        m_textToolbar = new ZTRichTextToolbar(
            m_controller.data(),
            {.onColorSelection = m_params.onColorSelection, .fontFamilies = m_params.fontFamilies});
        row->addWidget(m_textToolbar);
        widget = box;
    }
    if (widget)
        m_entries.insert(int(entry), widget);
    return widget;
}

QWidget *PenrovaFab::entry(FabEntry entry) const
{
    return m_entries.value(int(entry)).data();
}

ZTExpandableFab *PenrovaFab::layerOrder() const
{
    return qobject_cast<ZTExpandableFab *>(entry(E::layerOrder));
}

void PenrovaFab::updateMask()
{
    if (!m_fab)
        return;
    // The drawn parts only: a nested button takes the space up and to the left of its place,
    // of which it draws its own buttons alone.
    const int room = 8;
    // A mask cuts painting as well as presses, so what the open button draws more than 8 pixels
    // outside its rectangle would vanish. A rectangle of 56 by 56 at (100, 100) becomes 72 by 72
    // at (92, 92).
    QRegion shown = m_fab->openButtonRect().adjusted(-room, -room, room, room);
    for (QWidget *child : m_fab->actionButtons()) {
        if (child->isHidden())
            continue;
        auto *nested = qobject_cast<ZTExpandableFab *>(child);
        // A nested button's mask is in its own coordinates, so it is moved by its position: a part
        // at (10, 20) in a nested button at (200, 0) lands at (210, 20). With no mask yet, its
        // whole geometry counts, as for a simple button.
        shown += nested && !nested->mask().isEmpty() ? nested->mask().translated(nested->pos())
                                                     : QRegion(child->geometry());
    }
    // The region was gathered in the inner button's coordinates, while setMask expects this
    // widget's own.
    setMask(shown.translated(m_fab->pos()));
}

void PenrovaFab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The inner button fills this widget, as rebuild() sets it up, and has to be resized along
    // with it.
    if (m_fab)
        m_fab->setGeometry(rect());
}

} // namespace zt::penrova

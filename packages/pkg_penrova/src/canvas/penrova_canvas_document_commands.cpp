// The commands that change the document's structure: adding, duplicating, removing, clearing,
// grouping, stacking, loading, reloading and reformatting. Each edits the document map with
// state and loads a deep copy of it.
#include "penrova_settle_wait.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_penrova/actions/penrova_actions.h"
#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/canvas/penrova_add_templates.h"
#include "pkg_penrova/canvas/penrova_canvas_state.h"
#include "pkg_penrova/canvas/penrova_document_maps.h"
#include "pkg_penrova/controllers/selection_controller.h"
#include "pkg_penrova/events/penrova_events.h"

namespace zt::penrova {

namespace maps = PenrovaDocumentMaps;

// Gives structural edits a map in which the element with the id container is dissolved and its
// members are back among the other elements. Only the exported map is changed, so the model keeps
// its container until that map is loaded. Warnings from the dissolving are logged and do not stop
// the edit.
JsonMapPtr PenrovaCanvasState::documentWithoutContainer() const
{
    const JsonMapPtr document = m_model->toMap(true);
    if (m_model->elementById(QStringLiteral("container"))) {
        const PenrovaDocumentMaps::PenrovaDissolved dissolved =
            maps::dissolveContainer(*document, u"container");
        for (const QString &warning : dissolved.warnings)
            SelectionController::logger().log(Level::WARNING, warning);
    }
    return document;
}

// Adds one element of the given type as the last child of the page that holds the first selected
// element. Without a selection, or when that element lies on no page, nothing is added.
void PenrovaCanvasState::addElement(ElementType type)
{
    const QList<ElementModel *> selection = m_model->selected();
    const ElementModel *page = selection.isEmpty() ? nullptr : selection.first()->getPage();
    if (!page)
        return;
    const QString id = m_model->context().uuids().newUuid();
    const JsonMapPtr element = PenrovaAddTemplates::element(type, page->properties().size, id);
    const JsonMapPtr document = documentWithoutContainer();
    // The page is looked up again by id, because the page in the model and its map in the exported
    // document are separate objects. The pointer leads into document and is good only while
    // document is held.
    JsonMap *pageMap = maps::findById(*document, page->id());
    if (!element || !pageMap)
        return;
    maps::childrenOf(*pageMap).emplace_back(element);
    // Selecting waits for the frame after the load, because the new element has no model before
    // the map is read. It goes by id: if the load fails, ON_SelectByIdAction finds no such element
    // and just logs that.
    reloadEdited(document, {page->id()}, [this, id] {
        if (PenrovaEventBus *bus = m_model->context().bus)
            bus->fire(SelectByIdAction{id});
    });
}

void PenrovaCanvasState::ON_AddCircleAction(const AddCircleAction &)
{
    ZTTracerMixin::trace(logger());
    addElement(ElementType::circle);
}

void PenrovaCanvasState::ON_AddEllipseAction(const AddEllipseAction &)
{
    ZTTracerMixin::trace(logger());
    addElement(ElementType::ellipse);
}

void PenrovaCanvasState::ON_AddGridAction(const AddGridAction &)
{
    ZTTracerMixin::trace(logger());
    addElement(ElementType::grid);
}

void PenrovaCanvasState::ON_AddImageAction(const AddImageAction &)
{
    ZTTracerMixin::trace(logger());
    addElement(ElementType::image);
}

void PenrovaCanvasState::ON_AddLineAction(const AddLineAction &)
{
    ZTTracerMixin::trace(logger());
    addElement(ElementType::line);
}

void PenrovaCanvasState::ON_AddPlaceholderAction(const AddPlaceholderAction &)
{
    ZTTracerMixin::trace(logger());
    addElement(ElementType::placeholder);
}

void PenrovaCanvasState::ON_AddRectangleAction(const AddRectangleAction &)
{
    ZTTracerMixin::trace(logger());
    addElement(ElementType::rectangle);
}

void PenrovaCanvasState::ON_AddTextAction(const AddTextAction &)
{
    ZTTracerMixin::trace(logger());
    addElement(ElementType::text);
}

void PenrovaCanvasState::ON_AddTriangleAction(const AddTriangleAction &)
{
    ZTTracerMixin::trace(logger());
    addElement(ElementType::triangle);
}

// Adds a page at the end of the root's children, modelled on the page of the first selected
// element or, without one, on the default page. Only grids lying directly on the page come along:
// a page with two grids and five texts gives a new page with two grids and no text.
void PenrovaCanvasState::ON_AddPageAction(const AddPageAction &)
{
    ZTTracerMixin::trace(logger());
    const QList<ElementModel *> selection = m_model->selected();
    const ElementModel *page = selection.isEmpty() ? nullptr : selection.first()->getPage();
    const QString id = m_model->context().uuids().newUuid();
    JsonMapPtr pageMap;
    if (page) {
        // The selected page with its grids, every copied element under an id of its own.
        pageMap = page->toMap();
        // The exported map still carries the id of the source page. It has to be replaced before
        // the map joins the document, where parents and elements are found by id.
        pageMap->set(QStringLiteral("id"), id);
        pageMap->set(QStringLiteral("name"), QString());
        const JsonListPtr grids = makeJsonList();
        for (const ElementModel *child : page->children()) {
            if (child->type() != ElementType::grid)
                continue;
            const JsonMapPtr grid = child->toMap();
            // The original grid stays in the same document, so a copy that kept its ids could not
            // be told apart from it by findById or elementById.
            maps::renewIds(*grid, m_model->context().uuids());
            grids->emplace_back(grid);
        }
        // Replaces the whole exported child list, which still held the texts, images and other
        // children of the source page.
        pageMap->set(QStringLiteral("children"), JsonValue(grids));
    } else {
        pageMap = PenrovaAddTemplates::defaultPage(id);
    }
    const JsonMapPtr document = documentWithoutContainer();
    JsonMap *root = maps::findById(*document, u"penrova");
    if (!root)
        return;
    maps::childrenOf(*root).emplace_back(pageMap);
    reloadEdited(document, {QStringLiteral("penrova")}, [this, id] {
        if (PenrovaEventBus *bus = m_model->context().bus)
            bus->fire(SelectByIdAction{id});
    });
}

// Copies the selected elements, or the members of the container when there is one, and hands the
// ids of the copies to onDone once the canvas reports ready. If the edited document does not load,
// onDone still runs, with an empty list.
void PenrovaCanvasState::ON_DuplicateElementsAction(const DuplicateElementsAction &action)
{
    ZTTracerMixin::trace(logger());
    // Exported with the container still in it, since the ids of its members have to be read before
    // it is dissolved. documentWithoutContainer would return a map where that list is already
    // gone.
    const JsonMapPtr document = m_model->toMap(true);
    QStringList ids;
    for (const ElementModel *model : m_model->selected())
        ids.append(model->id());
    if (m_model->elementById(QStringLiteral("container"))) {
        // The members are copied, each beside itself on the page.
        ids.clear();
        if (JsonMap *container = maps::findById(*document, u"container")) {
            for (const JsonValue &member : maps::childrenOf(*container)) {
                if (const JsonMap *m = member.mapIf())
                    ids.append(maps::idOf(*m));
            }
        }
        const PenrovaDocumentMaps::PenrovaDissolved dissolved =
            maps::dissolveContainer(*document, u"container");
        for (const QString &warning : dissolved.warnings)
            SelectionController::logger().log(Level::WARNING, warning);
    }
    QStringList copies;
    QStringList changed;
    for (const QString &id : std::as_const(ids)) {
        // An id for which no copy comes back is left out, and the remaining ones are still copied.
        const JsonMapPtr copy = maps::duplicateById(*document, id, m_model->context().uuids());
        if (!copy)
            continue;
        const QString copyId = maps::idOf(*copy);
        copies.append(copyId);
        // The parent is sought through the id of the copy, which already sits in the document. Two
        // copies on one page enter that page twice; reportChildren drops the repeat.
        if (const JsonMap *parent = maps::findParentOf(*document, copyId))
            changed.append(maps::idOf(*parent));
    }
    const bool read = reloadEdited(document, changed);
    // Registering after the reload is early enough: the ready event is fired from a later frame,
    // not from within reloadEdited.
    afterNextLoad([onDone = action.onDone, copies = read ? copies : QStringList()] {
        if (onDone)
            onDone(copies);
    });
}

// Takes the selected elements out of an exported map and loads the rest. If a group g1 on page p1
// is selected together with one of its members and g1 goes first, the member is no longer found,
// removeById returns nothing for it, and p1 is the only parent entered.
void PenrovaCanvasState::removeSelectedElements()
{
    const JsonMapPtr document = m_model->toMap(true);
    QStringList changed;
    for (const ElementModel *model : m_model->selected()) {
        // The parent has to be found before the removal, since afterwards the element is in no
        // child list. Its id is copied for the report that follows the load.
        const JsonMap *parent = maps::findParentOf(*document, model->id());
        const QString parentId = parent ? maps::idOf(*parent) : QString();
        if (maps::removeById(*document, model->id()))
            changed.append(parentId);
    }
    reloadEdited(document, changed);
    if (PenrovaEventBus *bus = m_model->context().bus)
        bus->fire(ElementsRemovedEvent{});
}

void PenrovaCanvasState::ON_RemoveElementsAction(const RemoveElementsAction &)
{
    ZTTracerMixin::trace(logger());
    removeSelectedElements();
}

void PenrovaCanvasState::ON_RemovePageAction(const RemovePageAction &)
{
    ZTTracerMixin::trace(logger());
    // The event too: the property panel and the toolbar would keep a page that is gone.
    removeSelectedElements();
}

void PenrovaCanvasState::ON_ClearCanvasAction(const ClearCanvasAction &)
{
    ZTTracerMixin::trace(logger());
    // Asked before the load replaces the content, so that clearing a canvas that was already empty
    // reports no edit.
    const bool hadDocument = m_model->isNotEmpty();
    // Posted although the new document is empty, so that listeners still get the ready event and a
    // page count for it.
    postFrameAfterLoad();
    fromMap(JsonMap());
    if (hadDocument && !m_loadFailure)
        reportChildren({QStringLiteral("penrova")});
    if (PenrovaEventBus *bus = m_model->context().bus)
        bus->fire(ElementsRemovedEvent{});
}

void PenrovaCanvasState::ON_GroupElementsAction(const GroupElementsAction &)
{
    ZTTracerMixin::trace(logger());
    m_selection->group();
}

void PenrovaCanvasState::ON_UngroupElementsAction(const UngroupElementsByIdAction &action)
{
    ZTTracerMixin::trace(logger());
    ElementModel *model = m_model->elementById(action.id);
    // Only a group or the container has members to put back; anything else would be lost.
    if (!model || (model->type() != ElementType::group && model->type() != ElementType::container))
        return;
    m_selection->unwrapContainerAndReload(*model);
}

void PenrovaCanvasState::ON_RaiseElementsAction(const RaiseElementsAction &)
{
    ZTTracerMixin::trace(logger());
    m_selection->raiseElements();
}

void PenrovaCanvasState::ON_RaiseElementsToTopAction(const RaiseElementsToTopAction &)
{
    ZTTracerMixin::trace(logger());
    m_selection->raiseElementsToTop();
}

void PenrovaCanvasState::ON_LowerElementsAction(const LowerElementsAction &)
{
    ZTTracerMixin::trace(logger());
    m_selection->lowerElements();
}

void PenrovaCanvasState::ON_LowerElementsToBottomAction(const LowerElementsToBottomAction &)
{
    ZTTracerMixin::trace(logger());
    m_selection->lowerElementsToBottom();
}

void PenrovaCanvasState::ON_ReloadAction(const ReloadAction &)
{
    ZTTracerMixin::trace(logger());
    // Unselecting comes before the export, so that a container has gone back onto its page and
    // does not enter the map that is loaded again.
    m_selection->unselectAll();
    const JsonMapPtr document = m_model->toMap(true);
    logDocument(QStringLiteral("reload: "), document);
    reloadWith(document);
}

// Reads a document handed in from outside. Unlike the editing commands it reports no changed
// children, and a null json loads an empty map.
void PenrovaCanvasState::ON_LoadAction(const LoadAction &action)
{
    ZTTracerMixin::trace(logger());
    postFrameAfterLoad();
    fromMap(action.json ? *action.json : JsonMap());
}

void PenrovaCanvasState::ON_ConvertAction(const ConvertAction &)
{
    ZTTracerMixin::trace(logger());
    postFrameAfterLoad();
}

void PenrovaCanvasState::ON_ReloadAndSelectByIdAction(const ReloadAndSelectByIdAction &)
{
    ZTTracerMixin::trace(logger());
    logDocument(QStringLiteral("ReloadAndSelectByIdAction: "), m_model->toMap(true));
}

// Sends a ReformatByIdAction for each text element and calls onReady when the texts have answered
// or the time limit has passed, whichever comes first.
void PenrovaCanvasState::ON_ReformatAction(const ReformatAction &action)
{
    ZTTracerMixin::trace(logger());
    // Unselecting can reload the document and so replace its models; the texts are therefore
    // gathered after it.
    m_selection->unselectAll();
    // The texts shown now answer; a text that never does is named when the time is up.
    QStringList ids;
    // Each text gets a completion of its own, paired with its id, which lets the wait name the
    // ones that stay silent.
    QList<std::pair<QString, ZTCompletion>> answers;
    for (const ElementModel *model : m_model->elements()) {
        if (model->type() == ElementType::text) {
            ids.append(model->id());
            answers.append({model->id(), ZTCompletion()});
        }
    }
    if (PenrovaEventBus *bus = m_model->context().bus) {
        for (const auto &[id, answered] : std::as_const(answers)) {
            // The callback holds its own copies of the id and the completion and uses neither the
            // model nor this object, so it can be called after a later load has replaced the text.
            bus->fire(ReformatByIdAction{id, [id, done = answered]() mutable {
                                             logger().log(Level::INFO,
                                                          QStringLiteral("readyCallback ") + id);
                                             done.complete();
                                         }});
        }
    }
    // After the time limit onReady is called as well, so the caller is not left waiting; after
    // dispose it is not called. With three texts and one silent, the warning names that one and
    // the info line lists all three.
    keepWait(PenrovaSettleWait::start(
        std::move(answers), m_timeouts.reformat,
        [alive = std::weak_ptr<bool>(m_alive), ids, onReady = action.onReady,
         limit = m_timeouts.reformat](const QStringList &silent) {
            if (!alive.lock())
                return;
            if (!silent.isEmpty())
                logger().log(Level::WARNING,
                             QStringLiteral("Reformat: no answer after %1 ms from %2")
                                 .arg(limit.count())
                                 .arg(silent.join(u", ")));
            logger().log(Level::INFO, QStringLiteral("text ids: [") + ids.join(u", ") + u']');
            if (onReady)
                onReady();
        }));
}

} // namespace zt::penrova

// The commands that change the view, the selection or single elements, the document colours,
// and the three notifications of the element and page views.
#include "pkg_core/double_extension.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_penrova/actions/penrova_actions.h"
#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/canvas/penrova_canvas_state.h"
#include "pkg_penrova/canvas/penrova_document_maps.h"
#include "pkg_penrova/controllers/selection_controller.h"
#include "pkg_penrova/events/penrova_events.h"
#include "pkg_penrova/notifications/penrova_notifications.h"
#include "pkg_penrova/providers/penrova_image_provider.h"

#include <QSet>

#include <algorithm>

namespace zt::penrova {

namespace maps = PenrovaDocumentMaps;

namespace {

// Lists the page ids in document order, which lets the page swap tell whether anything moved. A
// missing or malformed child list gives an empty result, and children that are no maps are
// skipped.
QStringList pageIdsOf(const JsonMap &document)
{
    QStringList ids;
    if (const JsonValue *children = document.find(u"children")) {
        if (const JsonList *pages = children->listIf()) {
            for (const JsonValue &page : *pages) {
                if (const JsonMap *m = page.mapIf())
                    ids.append(maps::idOf(*m));
            }
        }
    }
    return ids;
}

} // namespace

void PenrovaCanvasState::ON_CanvasZoomAction(const CanvasZoomAction &action)
{
    ZTTracerMixin::trace(logger());
    const double scale = m_model->scale();
    // Keeps the scale between 0.5 and 10. At a scale of 9.8 a delta of 0.5 gives 10, not 10.3, and
    // at 10 a further step up changes neither scale nor offset.
    const double next = std::max(0.5, std::min(10.0, scale + action.delta));
    // Before the view has been measured there is no centre to hold, so the zoom is anchored at the
    // view's origin instead.
    const QPointF centre = m_lastMeasuredSize ? QPointF(m_lastMeasuredSize->width() / 2,
                                                        m_lastMeasuredSize->height() / 2)
                                              : QPointF(0, 0);
    // The document point under the view's centre stays there.
    const QPointF offset = m_model->offset();
    // A document point p is shown at offset + p * scale. With offset 0, scale 1, next 2 and a
    // centre of (400, 300), the point under it is (400, 300) and the new offset is (-400, -300);
    // the point then shows at 800 - 400 = 400 and 600 - 300 = 300, as before.
    const QPointF under = (centre - offset) / scale;
    m_model->setScale(next);
    m_model->setOffset(offset + under * scale - under * next);
}

// Switches between a scale of 1 and one that fits the height of the first page. The offset returns
// to the origin in both directions.
void PenrovaCanvasState::ON_CanvasToggleZoomAction(const CanvasToggleZoomAction &)
{
    m_model->setOffset(QPointF(0, 0));
    const auto page =
        std::find_if(m_model->elements().begin(), m_model->elements().end(),
                     [](const ElementModel *m) { return m->type() == ElementType::page; });
    // A scale other than exactly 1 goes back to 1, so fitting happens only from there; a document
    // without a page stays at 1.
    if (page == m_model->elements().end() || m_model->scale() != 1.0) {
        m_model->setScale(1.0);
        return;
    }
    // The 40 is added in document units. A page 842 high in a view 441 high gives 441 / 882 = 0.5.
    m_model->setScale(m_model->viewSize.height() / ((*page)->properties().size.height() + 40));
}

void PenrovaCanvasState::ON_WithSnapAction(const WithSnapAction &action)
{
    ZTTracerMixin::trace(logger(),
                         QStringLiteral("withSnap=") +
                             (action.withSnap ? QStringLiteral("true") : QStringLiteral("false")));
    m_model->setWithSnap(action.withSnap);
}

void PenrovaCanvasState::ON_QueryCanvasWithSnapAction(const QueryCanvasWithSnapAction &)
{
    ZTTracerMixin::trace(logger());
    if (PenrovaEventBus *bus = m_model->context().bus)
        bus->fire(CanvasWithSnapChangedEvent{m_model->withSnap()});
}

void PenrovaCanvasState::ON_SelectByIdAction(const SelectByIdAction &action)
{
    ZTTracerMixin::trace(logger());
    if (ElementModel *model = m_model->elementById(action.id))
        m_selection->select(*model);
    else
        logger().log(Level::INFO, QStringLiteral("event: cannot find ") + action.id +
                                      QStringLiteral(" to select"));
}

// Puts the selecting off until the loaded document is ready, when its elements can be found by id.
void PenrovaCanvasState::ON_SelectByIdAfterCanvasLoadAction(
    const SelectByIdAfterCanvasLoadAction &action)
{
    ZTTracerMixin::trace(logger());
    afterNextLoad([this, id = action.id] {
        logger().log(Level::INFO, QStringLiteral("event: canvas loaded"));
        // The extra microtask lets fireLoadReady finish first, so the page count and the colours
        // have gone out before the selection changes.
        scheduleMicrotask([alive = std::weak_ptr<bool>(m_alive), bus = m_model->context().bus, id] {
            if (alive.lock() && bus)
                bus->fire(SelectByIdAction{id});
        });
    });
}

void PenrovaCanvasState::ON_UnselectAllAction(const UnselectAllAction &)
{
    ZTTracerMixin::trace(logger());
    m_selection->unselectAll();
}

void PenrovaCanvasState::ON_UnselectByIdAction(const UnselectByIdAction &)
{
    ZTTracerMixin::trace(logger());
}

void PenrovaCanvasState::ON_EditByIdAction(const EditByIdAction &action)
{
    ZTTracerMixin::trace(logger());
    ElementModel *model = m_model->elementById(action.id);
    if (!model) {
        logger().log(Level::INFO, QStringLiteral("event: cannot find ") + action.id +
                                      QStringLiteral(" for editing"));
        return;
    }
    // Editing is switched on for elements of any type; images go on to the choice of a picture,
    // which needs a provider.
    model->setEditing(true);
    if (model->type() != ElementType::image)
        return;
    if (!m_model->context().imageProvider) {
        logger().log(Level::WARNING, QStringLiteral("No image provider: no image can be chosen"));
        return;
    }
    detach(chooseImage(model->id(), model->properties().imageId, m_alive), "image choice");
}

// Asks the provider for a picture and its data, then writes them to the element. The parameters
// are taken by value because the coroutine outlives the call that started it, and the element
// travels as an id because a load in the meantime replaces the models.
QCoro::Task<> PenrovaCanvasState::chooseImage(QString elementId, QString currentImageId,
                                              std::weak_ptr<bool> alive)
{
    // Nothing of the state is touched between the answers: it may be gone when one comes.
    const std::shared_ptr<PenrovaImageProvider> provider = m_model->context().imageProvider;
    const quint64 began = m_model->generation();
    const std::optional<QString> chosen = co_await provider->browseImage(currentImageId);
    // When nothing is chosen, the current picture is kept and its data are asked for again.
    // Missing answers fall back to one page, empty boxes and not a PDF.
    const QString imageId = chosen.value_or(currentImageId);
    const int pageCount = (co_await provider->getPageCount(imageId)).value_or(1);
    const PdfRect trimbox = (co_await provider->getTrimbox(imageId, 0)).value_or(PdfRect());
    const PdfRect mediabox = (co_await provider->getMediabox(imageId, 0)).value_or(PdfRect());
    const bool isPdf = (co_await provider->getImageIsPdf(imageId)).value_or(false);
    // The first use of the state after the waiting, so it has to stand behind this check.
    if (!alive.lock())
        co_return;
    ElementModel *element = m_model->elementById(elementId);
    if (!element) {
        logger().log(Level::INFO,
                     QStringLiteral("The image chosen for %1 is dropped: the element is gone")
                         .arg(elementId));
        co_return;
    }
    // A different generation means that another document was read during the waiting. If it still
    // has an element with this id, the picture goes there and the log says so.
    if (m_model->generation() != began)
        logger().log(Level::INFO, QStringLiteral("The image chosen for %1 goes to its element of "
                                                 "the document loaded meanwhile")
                                      .arg(elementId));
    // The suffix is the page index, 0 here as in the getImage call and in setPageIndex below.
    // Picture abc is kept under abc:0.
    const QString key = imageId + QStringLiteral(":0");
    // A picture that already has an entry is not requested a second time. For a new one, the
    // completion is entered before the load starts, so that an after-load pass finds something to
    // wait for.
    if (!m_model->imageLoads.contains(key)) {
        m_model->images.remove(key);
        ZTCompletion loaded;
        m_model->imageLoads.insert(key, loaded);
        detach(loadImage(key, imageId, pageCount, loaded, alive), "image load");
    }
    // Read before setImageSize overwrites it: a former size of 120 by 80 becomes 120 by 0.
    const double previousWidth = element->properties().imageSize.width();
    element->setImageId(imageId);
    element->setImageIsPdf(isPdf);
    // A height of 0 has the image view measure the new picture.
    element->setImageSize(QSizeF(previousWidth, 0));
    element->setPageIndex(0);
    element->setPageCount(pageCount);
    element->setTrimbox(trimbox);
    element->setMediabox(mediabox);
    if (PenrovaEventBus *bus = m_model->context().bus) {
        // From here on only the id is used, since unselecting can reload the document and leave
        // the element pointer dangling. Selecting comes last, after the new properties have been
        // set.
        bus->fire(UnselectAllAction{});
        bus->fire(SelectByIdAction{elementId});
    }
}

// Fetches the picture and completes done on success, on failure and after the state is gone, so a
// wait on it is not held up. The provider is copied to a local first, which keeps it alive across
// the wait.
QCoro::Task<> PenrovaCanvasState::loadImage(QString key, QString imageId, int pageCount,
                                            ZTCompletion done, std::weak_ptr<bool> alive)
{
    const std::shared_ptr<PenrovaImageProvider> provider = m_model->context().imageProvider;
    std::optional<QImage> image;
    try {
        image = co_await provider->getImage(imageId, 0, pageCount);
    } catch (const std::exception &e) {
        logger().log(Level::WARNING, QStringLiteral("The picture %1 does not load: %2")
                                         .arg(key, QString::fromUtf8(e.what())));
    }
    // After a failure an empty value is stored under the key, which tells a picture that did not
    // load from one that has not arrived yet.
    if (alive.lock())
        m_model->images.insert(key, image);
    done.complete();
}

void PenrovaCanvasState::ON_StraightenElementsAction(const StraightenElementsAction &)
{
    ZTTracerMixin::trace(logger());
    const QList<ElementModel *> selection = m_model->selected();
    if (selection.isEmpty())
        return;
    ElementModel *first = selection.first();
    // Without a container, the selected elements are straightened directly, each by its own angle.
    if (first->type() != ElementType::container) {
        for (ElementModel *model : selection)
            model->setAngle(DoubleExtension::straighten(model->properties().angle));
        return;
    }
    // A turned container is straightened as a whole and its members are left alone. Only when its
    // angle is exactly 0 does the command pass on to them.
    if (first->properties().angle != 0) {
        first->setAngle(DoubleExtension::straighten(first->properties().angle));
        return;
    }
    // Each member of an unturned container is straightened where it lies on its page.
    QStringList ids;
    // Ids are collected instead of pointers, because putting the members back loads the document
    // and replaces their models.
    for (const ElementModel *member : first->children())
        ids.append(member->id());
    // Registered before unselectAll, which sets off the load this work waits for. A member no
    // longer found afterwards is skipped.
    afterNextLoad([this, ids] {
        for (const QString &id : ids) {
            if (ElementModel *model = m_model->elementById(id))
                model->setAngle(DoubleExtension::straighten(model->properties().angle));
        }
    });
    m_selection->unselectAll();
}

void PenrovaCanvasState::ON_RestoreImageAspectRatioAction(const RestoreImageAspectRatioAction &)
{
    ZTTracerMixin::trace(logger());
    const QList<ElementModel *> selection = m_model->selected();
    if (selection.isEmpty())
        return;
    ElementModel *element = selection.first();
    const QSizeF image = element->properties().imageSize;
    // A zero width would divide by zero and a zero height would flatten the element. Such a height
    // occurs after chooseImage, until the new picture has been measured.
    if (image.width() == 0 || image.height() == 0)
        return;
    // The width stays and the height follows the picture: an element 200 wide with a picture of
    // 800 by 600 becomes 200 * 600 / 800 = 150 high.
    const double width = element->properties().size.width();
    element->setSize(QSizeF(width, width * image.height() / image.width()));
}

void PenrovaCanvasState::ON_ElementChangedEvent(const ElementChangedEvent &)
{
    // One look over the document for all the changes heard together: a load that moves every
    // page would otherwise walk every element once per page.
    if (m_colorCheckPending)
        return;
    m_colorCheckPending = true;
    scheduleMicrotask([this, alive = std::weak_ptr<bool>(m_alive)] {
        if (!alive.lock())
            return;
        // Cleared before the check, so that a change made during it queues another look, and a
        // check that throws does not block later ones.
        m_colorCheckPending = false;
        // The microtask runs outside the guard that subscribe puts around the handler, so it needs
        // one of its own.
        guarded([] { return QStringLiteral("document colours"); },
                [this] { checkDocumentColors(); });
    });
}

void PenrovaCanvasState::checkDocumentColors()
{
    const QStringList colors = m_model->getDocumentColors();
    // Compared as sets, so order and repeats do not count: red, blue and blue, red, red are equal
    // and fire nothing.
    if (QSet<QString>(colors.begin(), colors.end()) ==
        QSet<QString>(m_documentColors.begin(), m_documentColors.end()))
        return;
    // Stored before the event goes out, so a listener that causes another check is compared with
    // the new colours.
    m_documentColors = colors;
    if (PenrovaEventBus *bus = m_model->context().bus)
        bus->fire(DocumentColorsEvent{colors});
}

void PenrovaCanvasState::ON_ColorSelectedEvent(const ColorSelectedEvent &event)
{
    ZTTracerMixin::trace(logger());
    ElementModel *root = m_model->root();
    if (!root)
        return;
    root->writeDerivedUsedColor(event.color);
    // Noted without an event. If the document's colours then match this list, the next check finds
    // equal sets and stays quiet.
    if (!m_documentColors.contains(event.color))
        m_documentColors.append(event.color);
}

// Moves an element under another parent in an exported map and loads the result. A refused move
// still loads the map, but with an empty list of changes, so no edit is reported.
void PenrovaCanvasState::ON_ElementReparentNotification(
    const ElementReparentNotification &notification)
{
    ZTTracerMixin::trace(logger());
    m_selection->unselectAll();
    const JsonMapPtr document = m_model->toMap(true);
    JsonMap *element = maps::findById(*document, notification.elementId);
    JsonMap *target = maps::findById(*document, notification.parentId);
    QStringList changed;
    // Never into the element's own subtree.
    if (element && target && element != document.get() &&
        !maps::findById(*element, notification.parentId)) {
        // The old parent has to be noted before the removal, after which the element has none.
        // Moving from page p1 into group g1 reports p1 and g1; a move within one parent reports it
        // once.
        const JsonMap *parent = maps::findParentOf(*document, notification.elementId);
        changed = {parent ? maps::idOf(*parent) : QString(), notification.parentId};
        // The element was found above, so the removal returns its map. The target lies outside the
        // removed subtree, so its pointer still leads into the document.
        const JsonMapPtr moved = maps::removeById(*document, notification.elementId);
        // Offsets count from the parent, so the one sent with the notification replaces the offset
        // under the old parent.
        maps::setOffset(*moved, notification.offset);
        maps::childrenOf(*target).emplace_back(moved);
    }
    logDocument(QStringLiteral("reparent: "), document);
    if (reloadWith(document))
        reportChildren(changed);
}

// Groups the selection and then moves the group to a page. The group is looked up after the load
// by its id, because its model exists only once the edited document has been read.
void PenrovaCanvasState::ON_ContainerReparentNotification(const ContainerReparentNotification &)
{
    ZTTracerMixin::trace(logger());
    const std::optional<QString> groupId = m_selection->group();
    if (!groupId)
        return;
    afterNextLoad([this, id = *groupId] {
        ElementModel *group = m_model->elementById(id);
        logger().log(Level::INFO, QStringLiteral("%1 %2").arg(id, group ? group->toString()
                                                                        : QStringLiteral("gone")));
        if (group)
            group->moveToPage();
    });
}

void PenrovaCanvasState::ON_PageSwapNotification(const PageSwapNotification &notification)
{
    ZTTracerMixin::trace(logger());
    // The selection first: a container it holds goes back onto its page before the pages move.
    m_selection->unselectAll();
    const JsonMapPtr document = m_model->toMap(true);
    // The order of ids before and after shows whether the swap changed anything. Equal indices
    // leave it as it was; the document is then loaded again, but no edit is reported.
    const QStringList before = pageIdsOf(*document);
    maps::swapPages(*document, notification.fromIndex, notification.toIndex);
    const bool moved = pageIdsOf(*document) != before;
    if (reloadWith(document) && moved)
        reportChildren({QStringLiteral("penrova")});
}

} // namespace zt::penrova

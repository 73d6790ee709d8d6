/*
 * Keeps what the views need beyond the model: a state for each text, loaded pictures, and pixmaps
 * made for the size on the screen. rebuild() drops all that belonged to the document before and
 * works through the new elements in slices, with a completion in the canvas's textRenders marking
 * the end of the build and the first layouts. A picture goes from the provider into the canvas's
 * cache, gives its element a size the first time, and is drawn into a pixmap once the zoom rests.
 * Work that finishes late checks the generation, the build token or the alive flag before it
 * touches anything.
 */
#include "pkg_penrova_widgets/elements/penrova_scene_states.h"

#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_penrova/actions/reformat_by_id_action.h"
#include "pkg_penrova/actions/select_by_id_action.h"
#include "pkg_penrova/actions/unselect_all_action.h"
#include "pkg_penrova/actions/update_static_text_by_id_action.h"
#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/models/element_model.h"
#include "pkg_penrova/providers/penrova_image_provider.h"
#include "pkg_penrova_widgets/elements/penrova_text.h"

#include <QPainter>

namespace zt::penrova {

namespace {

// One picture asked of the provider; the answer fills the canvas model's cache whatever
// became of the view that asked.
QCoro::Task<> loadPicture(QPointer<CanvasModel> canvas, QPointer<PenrovaSceneStates> states,
                          std::shared_ptr<PenrovaImageProvider> provider, QString key,
                          QString imageId, int pageIndex, int pageCount, ZTCompletion done,
                          std::function<void(const QString &, bool)> arrived)
{
    // Stays empty when there is no provider or the load fails.
    std::optional<QImage> image;
    bool failed = false;
    try {
        if (provider)
            image = co_await provider->getImage(imageId, pageIndex, pageCount);
    } catch (const std::exception &e) {
        failed = true;
        PenrovaSceneStates::logger().log(Level::WARNING,
                                         QStringLiteral("The picture %1 does not load: %2")
                                             .arg(key, QString::fromUtf8(e.what())));
    }
    // The empty result is stored as well, and ensurePicture() then does not ask again for this
    // key. It is stored before the completion, so that whoever waits finds the cache filled.
    if (canvas)
        canvas->images.insert(key, image);
    // Completes after a failed load too, or whoever waits for this picture would wait forever.
    done.complete();
    // arrived works on the scene states directly, so it may only run while they still exist.
    if (states)
        arrived(key, failed);
}

} // namespace

PenrovaSceneStates::PenrovaSceneStates(CanvasModel &canvas, QObject *parent)
    : QObject(parent)
    , m_canvas(canvas)
{
    m_rest.setSingleShot(true);
    m_rest.setInterval(kZoomRestMs);
    connect(&m_rest, &QTimer::timeout, this, &PenrovaSceneStates::makeShown);
    // One listener for all the texts: each of a large document's texts listening itself made
    // every text hear every other's reformat.
    if (PenrovaEventBus *bus = m_canvas.context().bus) {
        m_reformats = bus->listen<ReformatByIdAction>([this](const ReformatByIdAction &action) {
            // An id that has no text state here yields null and the action is passed over.
            if (PenrovaTextState *text = m_texts.value(action.id))
                text->ON_ReformatByIdAction(action);
        });
        m_staticTexts =
            bus->listen<UpdateStaticTextByIdAction>([this](const UpdateStaticTextByIdAction &a) {
                if (PenrovaTextState *text = m_texts.value(a.id))
                    text->ON_UpdateStaticTextByIdAction(a);
            });
    }
}

PenrovaSceneStates::~PenrovaSceneStates()
{
    *m_alive = false;
}

// Joins the picture's id and its page, so id abc with page 2 gives abc:2. Elements that show the
// same page share one load and one cache entry.
QString PenrovaSceneStates::imageKey(const ElementModel &image)
{
    return image.properties().imageId + u':' + QString::number(image.properties().pageIndex);
}

void PenrovaSceneStates::rebuild()
{
    m_generation = m_canvas.generation();
    // The texts dropped here never lay out again: a load must not wait for their first layout.
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it)
        m_canvas.textRenders.remove(it.key());
    // The text states are children of this object and die with it. Their ids had to be read from
    // m_texts before, and the pointers left in it are cleared right after.
    delete m_textOwner;
    m_textOwner = new QObject(this);
    m_texts.clear();
    m_shown.clear();
    m_wanted.clear();
    m_measuring.clear();
    // A build still running for the document shown before stops at its next slice.
    m_build = std::make_shared<bool>(true);
    // The after-load pass waits for the last slice and the first layouts of its texts; the
    // entry of an earlier build is replaced, so no load waits for a build that was dropped.
    ZTCompletion built;
    m_canvas.textRenders.insert(kBuildKey.toString(), built);
    // Guarded pointers, because elements can be deleted between two slices.
    QList<QPointer<ElementModel>> pending;
    pending.reserve(m_canvas.elements().size());
    for (ElementModel *element : m_canvas.elements())
        pending.append(element);
    // The first slice runs within this call and later ones from the event loop. They get only a
    // weak token, which expires as soon as the next rebuild() replaces m_build.
    buildSlice(std::move(pending), 0, std::weak_ptr<bool>(m_build), std::move(built));
}

void PenrovaSceneStates::buildSlice(QList<QPointer<ElementModel>> elements, qsizetype from,
                                    std::weak_ptr<bool> build, ZTCompletion built)
{
    // Each slice is one event of its own, its texts' first layouts drained after it: a large
    // document never holds the event loop for the whole build.
    int texts = 0;
    qsizetype next = from;
    // Only texts count towards the limit. With a limit of 20, a document of 500 rectangles and 30
    // texts takes two slices.
    for (; next < elements.size() && texts < m_textsPerSlice; ++next) {
        ElementModel *element = elements.at(next);
        // Skips elements that were deleted, are no longer current or belong to another generation
        // than the one being built.
        if (!element || !element->isCurrent() || element->generation() != m_generation)
            continue;
        if (element->type() == ElementType::image) {
            ensurePicture(*element);
        } else if (element->type() == ElementType::text) {
            auto *text = new PenrovaTextState(m_canvas, *element, m_textOwner, false);
            m_texts.insert(element->id(), text);
            connect(text, &PenrovaTextState::repaint, this,
                    [this, id = element->id()] { Q_EMIT repaintElement(id); });
            ++texts;
        }
    }
    if (next < elements.size()) {
        QTimer::singleShot(0, this,
                           [this, elements = std::move(elements), next, build = std::move(build),
                            built = std::move(built)]() mutable {
                               // An expired token means that a newer build has taken over; this
                               // one ends here without completing.
                               if (build.lock())
                                   buildSlice(std::move(elements), next, std::move(build),
                                              std::move(built));
                           });
        return;
    }
    // Built: done once every text has laid itself out the first time.
    auto open = std::make_shared<qsizetype>(1);
    // The count starts at one for the loop below, so texts that finish during the counting cannot
    // complete the build early. With two texts open it rises to 3, and the last of three calls
    // completes it.
    auto settle = [open, built]() mutable {
        if (--*open == 0)
            built.complete();
    };
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it) {
        const auto rendered = m_canvas.textRenders.constFind(it.key());
        if (rendered == m_canvas.textRenders.constEnd() || rendered->isCompleted())
            continue;
        ++*open;
        ZTCompletion(*rendered).then(settle);
    }
    settle();
}

void PenrovaSceneStates::elementChanged(ElementModel &element)
{
    if (!element.isCurrent() || element.generation() != m_generation)
        return;
    // An image may name another picture or page by now. For a key already cached or being loaded,
    // ensurePicture() starts no second load.
    if (element.type() == ElementType::image)
        ensurePicture(element);
    else if (PenrovaTextState *text = m_texts.value(element.id()))
        text->followEditing();
}

void PenrovaSceneStates::ensurePicture(ElementModel &image)
{
    const QString key = imageKey(image);
    const auto cached = m_canvas.images.constFind(key);
    if (cached != m_canvas.images.constEnd()) {
        if (cached->has_value())
            measure(image, **cached);
        return;
    }
    // One load serves all: when it arrives, every element with the same key is measured and
    // repainted.
    if (m_canvas.imageLoads.contains(key))
        return;
    m_failed.remove(key);
    ZTCompletion done;
    // Entered before the load starts, since a coroutine runs at once up to its first suspension
    // and may even finish there.
    m_canvas.imageLoads.insert(key, done);
    const ElementProperties &p = image.properties();
    auto arrived = [this, alive = std::weak_ptr<bool>(m_alive)](const QString &k, bool failed) {
        if (!alive.lock())
            return;
        if (failed)
            m_failed.insert(k);
        // The elements of the document shown now that show this picture.
        for (ElementModel *element : m_canvas.elements()) {
            if (element->type() != ElementType::image || imageKey(*element) != k)
                continue;
            const auto found = m_canvas.images.constFind(k);
            if (found != m_canvas.images.constEnd() && found->has_value())
                measure(*element, **found);
            // Also after a failure, so that the loading ring gives way to the error box.
            Q_EMIT repaintElement(element->id());
        }
    };
    detach(loadPicture(&m_canvas, this, m_canvas.context().imageProvider, key, p.imageId,
                       p.pageIndex, p.pageCount, done, std::move(arrived)),
           "picture load");
}

void PenrovaSceneStates::measure(ElementModel &image, const QImage &picture)
{
    const QSizeF stored = image.properties().imageSize;
    // An element with a stored picture size has been measured before; doing it again would
    // overwrite the size it has been given since.
    if (stored.width() > 0 && stored.height() > 0)
        return;
    const QString id = image.id();
    if (m_measuring.contains(id))
        return;
    PenrovaEventBus *bus = m_canvas.context().bus;
    if (bus && image.isSelected() && !image.editing())
        bus->fire(UnselectAllAction{});
    const QSizeF pixels = picture.size();
    // A picture that has no size keeps its placeholder.
    if (!(pixels.width() > 0 && pixels.height() > 0))
        return;
    // Marks the element until the microtask has run, so that a second request in between does not
    // schedule the same work again.
    m_measuring.insert(id);
    scheduleMicrotask(
        [this, alive = std::weak_ptr<bool>(m_alive), element = QPointer(&image), pixels, id] {
            if (!alive.lock())
                return;
            // Taken out before the element is tested, so that an element gone by now does not
            // leave its id marked.
            m_measuring.remove(id);
            if (!element || !element->isCurrent())
                return;
            // A picture of 800 by 600 pixels makes the element 80 by 60. The picture size is set
            // last: pictureState() reports shown only once it is there, and by then the element
            // has its proper size.
            element->setSize(pixels / 10);
            element->setImageSize(pixels);
            if (PenrovaEventBus *b = m_canvas.context().bus)
                b->fire(SelectByIdAction{id});
        });
}

PenrovaSceneStates::PictureState PenrovaSceneStates::pictureState(const ElementModel &image) const
{
    const QString key = imageKey(image);
    // Tested first, because a failed load also leaves an empty cache entry, which would read as
    // loading below.
    if (m_failed.contains(key))
        return PictureState::failed;
    const auto found = m_canvas.images.constFind(key);
    if (found == m_canvas.images.constEnd() || !found->has_value())
        return PictureState::loading;
    const QSizeF stored = image.properties().imageSize;
    // A loaded picture still counts as loading until measure() has stored its size.
    return stored.width() > 0 && stored.height() > 0 ? PictureState::shown : PictureState::loading;
}

const QImage *PenrovaSceneStates::picture(const ElementModel &image) const
{
    const auto found = m_canvas.images.constFind(imageKey(image));
    if (found == m_canvas.images.constEnd() || !found->has_value())
        return nullptr;
    // Points into the canvas's cache, so it is meant for immediate use: a change to the cache can
    // make it invalid.
    return &**found;
}

const PenrovaShownPicture *PenrovaSceneStates::shownPicture(const ElementModel &image) const
{
    const auto found = m_shown.constFind(image.id());
    // A pixmap made for another picture or page is refused, though one of another size is
    // accepted.
    if (found == m_shown.constEnd() || found->key != imageKey(image))
        return nullptr;
    return &*found;
}

void PenrovaSceneStates::wantShownSize(const ElementModel &image, const QRectF &source,
                                       QSize deviceSize) const
{
    const PenrovaShownPicture *shown = shownPicture(image);
    if (shown && shown->deviceSize == deviceSize && shown->source == source)
        return;
    // A later wish for the same element replaces the earlier one, so a zoom through many steps
    // yields one pixmap, for the last size.
    m_wanted.insert(image.id(), {imageKey(image), source, deviceSize});
    // Restarted while the zoom still changes.
    m_rest.start();
}

void PenrovaSceneStates::makeShown()
{
    // Taken out as a whole first: wishes that arrive while the loop emits its repaints go into the
    // next round and not into the map being walked.
    const auto wanted = std::exchange(m_wanted, {});
    for (auto it = wanted.constBegin(); it != wanted.constEnd(); ++it) {
        const auto found = m_canvas.images.constFind(it->key);
        if (found == m_canvas.images.constEnd() || !found->has_value())
            continue;
        const QSize size = it->deviceSize;
        // Beyond 8192 pixels in either direction, such as 9000 by 400, no pixmap is made and the
        // view goes on with what it has.
        if (size.isEmpty() || size.width() > 8192 || size.height() > 8192)
            continue;
        QPixmap pixmap(size);
        // A new pixmap has undefined content; without this, transparent parts of a picture would
        // show it.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), **found, it->source);
        p.end();
        // it.key() is the element's id, it->key the picture's. Storing the latter lets
        // shownPicture() notice that the element has changed its picture meanwhile.
        m_shown.insert(it.key(), {std::move(pixmap), size, it->source, it->key});
        Q_EMIT repaintElement(it.key());
    }
}

// Null for an unknown id and for a text the build has not reached; callers have to check.
PenrovaTextState *PenrovaSceneStates::textState(const QString &elementId) const
{
    return m_texts.value(elementId);
}

} // namespace zt::penrova

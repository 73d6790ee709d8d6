#pragma once

#include "penrova_fixture.h"

#include "pkg_penrova/actions/penrova_actions.h"
#include "pkg_penrova/canvas/penrova_canvas_state.h"
#include "pkg_penrova/controllers/selection_controller.h"
#include "pkg_penrova/events/penrova_events.h"
#include "pkg_penrova/notifications/penrova_notifications.h"
#include "pkg_penrova/providers/penrova_image_provider.h"
#include "zt_until.h"

namespace zt::penrova::testing {

// Pictures and PDF facts that answer at once; the chooser answers when the test completes
// `answer`.
class ChoosingImages final : public PenrovaImageProvider
{
public:
    QCoro::Task<std::optional<QImage>> getImage(QString imageId, int, int) override
    {
        loaded << imageId;
        co_return QImage(4, 4, QImage::Format_ARGB32);
    }
    QCoro::Task<std::optional<int>> getPageCount(QString) override { co_return pageCount; }
    QCoro::Task<std::optional<PdfRect>> getTrimbox(QString, int) override { co_return trimbox; }
    QCoro::Task<std::optional<PdfRect>> getMediabox(QString, int) override { co_return mediabox; }
    QCoro::Task<std::optional<bool>> getImageIsPdf(QString) override { co_return isPdf; }
    QCoro::Task<std::optional<QString>> browseImage(QString current) override
    {
        asked << current;
        co_await answer;
        // A copy: the task library moves from what it is given.
        co_return std::optional<QString>(chosen);
    }

    ZTCompletion answer;
    std::optional<QString> chosen;
    std::optional<int> pageCount;
    std::optional<PdfRect> trimbox;
    std::optional<PdfRect> mediabox;
    std::optional<bool> isPdf;
    QStringList asked;
    QStringList loaded;
};

// A canvas state on its own bus with counted ids, frames in the next microtask (unless a test
// gives its own) and the edits it reports.
class CanvasStateFixture : public ::testing::Test
{
public:
    void make(PenrovaCanvasTimeouts timeouts = {}, std::shared_ptr<IPenrovaFrameHook> frames = {},
              PenrovaCanvasSettings settings = {})
    {
        state.reset();
        PenrovaEditorContext context;
        context.bus = &bus;
        context.uuidFactory = &uuids;
        context.imageProvider = images;
        if (frames)
            context.frameHook = std::move(frames);
        state =
            std::make_unique<PenrovaCanvasState>(std::move(context), std::move(settings), timeouts);
        edits.clear();
        QObject::connect(
            &state->model(), &CanvasModel::edited,
            [this](const QString &id, const QString &key) { edits << id + u':' + key; });
    }
    void SetUp() override { make(); }

    CanvasModel &canvas() { return state->model(); }
    // Fires a message and runs what it starts (bus deliveries, frames, passes).
    template <class M>
    void fire(M message)
    {
        bus.fire(std::move(message));
        drainMicrotasks();
    }
    // Loads a document text through the bus; the test fails unless it is shown.
    void load(const char *json)
    {
        const size_t before = ready.messages.size();
        fire(LoadAction{object(json)});
        ASSERT_EQ(ready.messages.size(), before + 1) << "one ready per load";
        ASSERT_FALSE(state->loadFailure()) << qPrintable(*state->loadFailure());
        edits.clear();
    }
    void select(const QString &id) { fire(SelectByIdAction{id}); }
    // Loads the document and selects the ids in one go; the edits start empty.
    void loadSelecting(const char *json, const QStringList &ids)
    {
        load(json);
        for (const QString &id : ids)
            bus.fire(SelectByIdAction{id});
        drainMicrotasks();
        edits.clear();
    }
    // A table case's command that fires one message.
    template <class M>
    static std::function<void(CanvasStateFixture &)> sending(M message)
    {
        return [message](CanvasStateFixture &f) { f.fire(message); };
    }
    ElementModel &element(const QString &id)
    {
        ElementModel *model = canvas().elementById(id);
        EXPECT_TRUE(model) << qPrintable(id);
        return *model;
    }
    static QStringList idsOf(const QList<ElementModel *> &models)
    {
        QStringList ids;
        for (const ElementModel *m : models)
            ids << m->id();
        return ids;
    }
    QStringList selectedIds() { return idsOf(canvas().selected()); }
    QStringList childIds(const QString &id) { return idsOf(element(id).children()); }

    PenrovaEventBus bus;
    zt::testing::CountingUuids uuids;
    std::shared_ptr<ChoosingImages> images = std::make_shared<ChoosingImages>();
    Heard<CanvasLoadReadyEvent> ready{bus};
    Heard<CanvasPageCountEvent> pageCounts{bus};
    Heard<DocumentColorsEvent> colors{bus};
    Heard<ElementSelectedEvent> selectedEvents{bus};
    Heard<ElementUnselectedEvent> unselectedEvents{bus};
    Heard<ElementsRemovedEvent> removed{bus};
    Heard<SelectByIdAction> selectCommands{bus};
    std::unique_ptr<PenrovaCanvasState> state;
    QStringList edits;
};

// Three pages: A4 p1 with a rectangle, a circle, a triangle and a group (an ellipse and a
// nested group); A5 p2 with two grids and a text; A4 p3, empty. p2 and p3 are not movable.
inline const char *kCanvasDocument = R"({"type": "penrova", "children": [
  {"type": "page", "id": "p1", "size": {"width": 210.0, "height": 297.0}, "children": [
    {"type": "rectangle", "id": "r1", "offset": {"dx": 10.0, "dy": 10.0},
     "size": {"width": 20.0, "height": 10.0}},
    {"type": "circle", "id": "c1", "offset": {"dx": 50.0, "dy": 40.0},
     "size": {"width": 20.0, "height": 20.0}, "fillColors": ["FF1E90FF"]},
    {"type": "triangle", "id": "t1", "offset": {"dx": 90.0, "dy": 30.0},
     "size": {"width": 10.0, "height": 10.0}},
    {"type": "group", "id": "g1", "offset": {"dx": 100.0, "dy": 150.0},
     "size": {"width": 60.0, "height": 40.0}, "children": [
      {"type": "ellipse", "id": "g1e", "size": {"width": 30.0, "height": 20.0}},
      {"type": "group", "id": "g1g", "offset": {"dx": 30.0, "dy": 20.0},
       "size": {"width": 30.0, "height": 20.0}, "children": [
        {"type": "rectangle", "id": "g1gr", "size": {"width": 10.0, "height": 10.0}}]}]}]},
  {"type": "page", "id": "p2", "offset": {"dx": 220.0, "dy": 0.0}, "fillColors": ["FFFFFFFF"],
   "withMove": false,
   "size": {"width": 148.0, "height": 210.0}, "children": [
    {"type": "grid", "id": "p2g1", "spacing": 5.0},
    {"type": "text", "id": "p2t", "offset": {"dx": 10.0, "dy": 10.0}},
    {"type": "grid", "id": "p2g2", "spacing": 10.0}]},
  {"type": "page", "id": "p3", "offset": {"dx": 380.0, "dy": 0.0}, "withMove": false,
   "size": {"width": 210.0, "height": 297.0}}]})";

} // namespace zt::penrova::testing

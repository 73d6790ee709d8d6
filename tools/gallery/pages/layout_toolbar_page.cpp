// The layout editor's floating toolbar over the canvas of "Wobbler rond.pdf", its layout read as
// anna over the loopback test server at ZT_GALLERY_HOST: closed, open with the page selected,
// with the rectangle (which has siblings), its layer-order button open, a text edited, the clear
// question, and the colour sheet opened from the rectangle's fill. The colour controls' page and
// the Named and RAL popups need no server.
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_colors/color_tables.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_penrova/actions/load_action.h"
#include "pkg_penrova/actions/select_by_id_action.h"
#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/canvas/penrova_canvas_state.h"
#include "pkg_penrova/events/canvas_load_ready_event.h"
#include "pkg_penrova/events/document_colors_event.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/models/element_model.h"
#include "pkg_penrova/providers/penrova_image_provider.h"
#include "pkg_penrova_widgets/buttons/penrova_fab.h"
#include "pkg_penrova_widgets/buttons/penrova_question_dialog.h"
#include "pkg_penrova_widgets/canvas/penrova_canvas.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/fab/zt_expandable_fab.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "protocol/records/entity_records.h"
#include "widgets/color/zt_color_controls.h"
#include "widgets/penrova/zt_penrova_color_sheet.h"

#include <QGridLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zt::gallery {
namespace layout_toolbar_page {

// Together with the file id below, this is the key under which the layout is looked up.
constexpr qint64 kToolbarPorvelt = 2;
constexpr qint64 kToolbarWobbler = 3881;

// A drawn picture for every image of the layout.
class ToolbarPictures final : public penrova::PenrovaImageProvider
{
public:
    // All arguments are ignored, so each image element shows this one picture and the page does
    // not depend on stored image files.
    QCoro::Task<std::optional<QImage>> getImage(QString, int, int) override
    {
        // The pixels of a new QImage are undefined until painted. The gradient covers all 400
        // rows, and the green then replaces the lowest 120.
        QImage image(600, 400, QImage::Format_RGB32);
        QPainter p(&image);
        QLinearGradient sky(0, 0, 0, 400);
        sky.setColorAt(0, QColor(0x9F, 0xD3, 0xF5));
        sky.setColorAt(1, QColor(0xE8, 0xF5, 0xE9));
        p.fillRect(image.rect(), sky);
        p.fillRect(QRect(0, 280, 600, 120), QColor(0x4C, 0x8C, 0x3A));
        co_return image;
    }
    // Fixed answers, enough for a plain image: a single page, default boxes, not a PDF, and no
    // file picked when browsing.
    QCoro::Task<std::optional<int>> getPageCount(QString) override { co_return 1; }
    QCoro::Task<std::optional<PdfRect>> getTrimbox(QString, int) override { co_return PdfRect(); }
    QCoro::Task<std::optional<PdfRect>> getMediabox(QString, int) override { co_return PdfRect(); }
    QCoro::Task<std::optional<bool>> getImageIsPdf(QString) override { co_return false; }
    QCoro::Task<std::optional<QString>> browseImage(QString) override { co_return std::nullopt; }
};

JsonMapPtr &toolbarWobbler()
{
    // Shared by the toolbar pages for the whole run. Returning a reference lets readToolbarWobbler
    // fill it in place, and a null value means not read yet.
    static JsonMapPtr document;
    return document;
}

// The prepare step of each toolbar page. Sign-in happens each time, the layout's read only while
// the cache is empty; a failed read leaves it empty, so the next page tries again.
QCoro::Task<> readToolbarWobbler()
{
    co_await signInAs(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102"));
    if (toolbarWobbler())
        co_return;
    const std::optional<CorvanePenrovaDefinition> definition =
        co_await signedInWorld().client->corvanePenrovaDefinitionPersister.findById(
            kToolbarPorvelt, kToolbarWobbler);
    if (!definition) {
        failPage(QStringLiteral("the layout of Wobbler rond.pdf does not read"));
        co_return;
    }
    // The page gets a JsonMap object of its own, which outlives the definition held by this
    // coroutine.
    toolbarWobbler() = std::make_shared<JsonMap>(definition->definition.data());
}

// The canvas with the toolbar at its bottom right (10 from the edges) and the host's one
// action; `then` runs once the document is shown and the page settles when it says so.
class ToolbarPage final : public QWidget
{
public:
    using Then = std::function<void(ToolbarPage &)>;

    // Built from the inside out: bus, state, canvas, toolbar, then both listeners, and the load
    // last, when everything that reacts to it is there.
    ToolbarPage(QWidget *parent, Then then)
        : QWidget(parent)
        , m_then(std::move(then))
    {
        penrova::PenrovaEditorContext context;
        context.bus = &m_bus;
        context.imageProvider = std::make_shared<ToolbarPictures>();
        m_state = std::make_unique<penrova::PenrovaCanvasState>(std::move(context));
        m_canvas = new penrova::PenrovaCanvas(*m_state, this);
        // The tooltip is a function, so its text is looked up through this page when it is asked
        // for, not while the page is still being constructed.
        auto *demo = new ZTExpandableFabActionButton(
            {.icon = ZTFileIcons::file, .color = QColor(0x9C, 0x27, 0xB0), .tooltip = [this] {
                 return penrova_l10n::PenrovaText::of(this).loadDemoDesign();
             }});
        // Made after the canvas and thus stacked above it, which it has to be, as resizeEvent
        // gives both nearly the same area.
        m_fab = new penrova::PenrovaFab({.bus = &m_bus, .actions = {demo}}, this);
        // Subscribed before the load is fired, so colours announced during loading are caught.
        // Each event replaces the list as a whole, and the colour sheet is later given the latest
        // one.
        m_colours = m_bus.listen<penrova::DocumentColorsEvent>(
            [this](const penrova::DocumentColorsEvent &e) { m_documentColors = e.colors; });
        m_ready = m_bus.listen<penrova::CanvasLoadReadyEvent>([this](const auto &) {
            // Guards the page's steps against a second ready event, which would select, open or
            // press everything once more.
            if (m_loaded)
                return;
            m_loaded = true;
            fitPages();
            if (m_then)
                m_then(*this);
        });
        // An empty map stands in when no layout was read, so that LoadAction does not carry a null
        // document.
        m_bus.fire(penrova::LoadAction{toolbarWobbler() ? toolbarWobbler() : makeJsonMap()});
    }
    ~ToolbarPage() override
    {
        // Toolbar and canvas are deleted while the bus and the state they use still exist. Left to
        // QWidget's destructor, they would go after the members and outlive both.
        delete m_fab;
        delete m_canvas;
        m_state.reset();
    }

    penrova::PenrovaEventBus &bus() { return m_bus; }
    penrova::CanvasModel &model() { return m_state->model(); }
    penrova::PenrovaFab &fab() { return *m_fab; }
    const QStringList &documentColors() const { return m_documentColors; }
    void select(const char *id) { m_bus.fire(penrova::SelectByIdAction{QString::fromLatin1(id)}); }
    // Opening is guarded because toggle() on an open toolbar would close it. Finishing the
    // animation puts the toolbar in its end state at once, so the picture does not depend on
    // timing.
    void open()
    {
        if (!m_fab->isOpen())
            m_fab->toggle();
        m_fab->fab()->finishAnimation();
    }
    // After the bus has delivered what was fired and the toolbar was rebuilt.
    void later(std::function<void(ToolbarPage &)> then)
    {
        // Two hops: a microtask first, then a zero timer, which fires from the event loop. The
        // page may be destroyed between them, so the QPointer is taken before the first hop and
        // tested again at each one.
        scheduleMicrotask([alive = QPointer(this), then] {
            if (alive)
                QTimer::singleShot(0, alive, [alive, then] {
                    if (alive)
                        then(*alive);
                });
        });
    }
    // Ends the wait of toolbarPageReady. The steps given to the page have to call it on each path
    // they can take.
    void settle() { m_settled = true; }
    bool settled() const { return m_settled; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        m_canvas->setGeometry(rect());
        // The toolbar spans the page except for the last 10 pixels at the right and bottom: on a
        // page of 1280 by 800 it is 1270 by 790, starting at the top left.
        m_fab->setGeometry(rect().adjusted(0, 0, -10, -10));
    }

private:
    // Works in two passes because a new zoom makes the canvas lay out its pages again: the second
    // pass measures the boxes the first one caused.
    void fitPages()
    {
        penrova::CanvasModel &canvas = m_state->model();
        const QSizeF view = QSizeF(m_canvas->surface()->size());
        for (int pass = 0; pass < 2; ++pass) {
            QRectF pages;
            for (const penrova::ElementModel *p : canvas.pages()) {
                // The extra 20 to the right and below widens the measured area beyond the page
                // itself.
                const QRectF box(p->properties().offset, p->properties().size + QSizeF(20, 20));
                pages = pages.isNull() ? box : pages.united(box);
            }
            // Without pages the zoom and offset are left alone. Otherwise 130 pixels of height are
            // kept free and the smaller ratio is used: a view of 1280 by 800 with pages ending at
            // 600 and 850 gives 1280 / 610 = 2.10 and 670 / 860 = 0.78, so 0.78.
            if (pages.isEmpty())
                return;
            // The toolbar's rows stay free below the pages.
            canvas.setScale(std::min(view.width() / (pages.right() + 10),
                                     (view.height() - 130) / (pages.bottom() + 10)));
            // The ratios measure from the origin to the far edges, so they hold only with the
            // origin at the view's top left.
            canvas.setOffset(QPointF(0, 0));
        }
    }

    // Has to stay the first member: members are destroyed in reverse order, so the bus then
    // outlives the state and both subscriptions.
    penrova::PenrovaEventBus m_bus;
    std::unique_ptr<penrova::PenrovaCanvasState> m_state;
    penrova::PenrovaCanvas *m_canvas = nullptr;
    penrova::PenrovaFab *m_fab = nullptr;
    ZTSubscription m_ready;
    ZTSubscription m_colours;
    // Empty until the first DocumentColorsEvent arrives.
    QStringList m_documentColors;
    Then m_then;
    bool m_loaded = false;
    // Separate from m_loaded, since a page may need several more event loop turns after loading
    // before it shows what its title says.
    bool m_settled = false;
};

bool toolbarPageReady(QWidget *widget)
{
    if (!widget)
        return false;
    if (auto *page = dynamic_cast<ToolbarPage *>(widget))
        return page->settled();
    // A dynamic_cast over all descendants, because ToolbarPage has no Q_OBJECT by which
    // findChildren could tell it from other widgets.
    for (QWidget *child : widget->findChildren<QWidget *>())
        if (auto *page = dynamic_cast<ToolbarPage *>(child))
            return page->settled();
    return false;
}

// Binds one set of steps to the shared size, sign-in and ready check. `then` is copied into the
// builder and again into each page, so building twice does not use it up.
GalleryPage toolbarPage(const char *name, const char *title, ToolbarPage::Then then)
{
    return {.name = QString::fromLatin1(name),
            .title = QString::fromLatin1(title),
            .build = [then](QWidget *parent) { return new ToolbarPage(parent, then); },
            .size = {1280, 800},
            .prepare = &readToolbarWobbler,
            .settleMs = 500,
            .ready = &toolbarPageReady};
}

// Selects the element, opens the toolbar once it follows, then `more` (or settles).
ToolbarPage::Then selectingOpen(const char *id, std::function<void(ToolbarPage &)> more = {})
{
    // The pointer is stored, not the text, so the id must be a literal or live as long. A null id
    // makes no selection and just opens the toolbar.
    return [id, more](ToolbarPage &page) {
        if (id)
            page.select(id);
        // Opening right after the select would be too early: the selection travels over the bus,
        // and the toolbar is rebuilt for it afterwards.
        page.later([more](ToolbarPage &p) {
            p.open();
            // When `more` is given it has to settle the page itself, as it may still need to wait;
            // otherwise the page is finished here.
            if (more)
                more(p);
            else
                p.settle();
        });
    };
}

// Nothing is fired on the bus here, so the page can settle at once without going through later().
const PageRegistration layoutFabClosed{toolbarPage("layout-fab-closed", "The layout toolbar closed",
                                                   [](ToolbarPage &page) { page.settle(); })};

const PageRegistration layoutFabPage{toolbarPage(
    "layout-fab-page", "The layout toolbar with the page selected", selectingOpen("wobbler-a4"))};

const PageRegistration layoutFabElement{
    toolbarPage("layout-fab-element", "The layout toolbar with the rectangle selected",
                selectingOpen("wobbler-vlak"))};

const PageRegistration layoutFabLayers{
    toolbarPage("layout-fab-layers", "The layout toolbar's layer-order button open",
                selectingOpen("wobbler-vlak", [](ToolbarPage &page) {
                    // If the toolbar offers no layer-order button, the page still settles, just
                    // with the toolbar open, instead of waiting for ever.
                    if (ZTExpandableFab *layers = page.fab().layerOrder()) {
                        layers->toggle();
                        // Jumps to the end of the opening movement, as open() does for the toolbar
                        // itself.
                        layers->finishAnimation();
                    }
                    page.settle();
                }))};

const PageRegistration layoutFabText{toolbarPage(
    "layout-fab-text", "The layout toolbar while a text is edited", [](ToolbarPage &page) {
        // The steps need this order: select, wait, start editing, wait, open. Each change reaches
        // the toolbar after a delay, so each gets its own later().
        page.select("wobbler-titel");
        page.later([](ToolbarPage &p) {
            // Editing is switched on directly at the model, without a click or key. A layout
            // lacking this element leaves the page with a toolbar that is not in text editing.
            if (penrova::ElementModel *title = p.model().elementById(u"wobbler-titel"_qs))
                title->setEditing(true);
            // The second wait lets the toolbar follow the editing state before it is opened;
            // opened earlier it would show the buttons of the plain selection.
            p.later([](ToolbarPage &q) {
                q.open();
                q.settle();
            });
        });
    })};

const PageRegistration layoutQuestion{
    toolbarPage("layout-question", "The clear question of the layout toolbar",
                selectingOpen(nullptr, [](ToolbarPage &page) {
                    // qobject_cast gives null both for a missing entry and for one of another
                    // type, and the press is then left out.
                    auto *clear = qobject_cast<ZTExpandableFabActionButton *>(
                        page.fab().entry(penrova::FabEntry::clearCanvas));
                    if (clear)
                        clear->press();
                    // Outside the check on purpose of the ready state: the page settles whether or
                    // not the button was there to press.
                    page.settle();
                }))};

const PageRegistration layoutColorSheet{toolbarPage(
    "layout-color-sheet", "The colour sheet opened from the rectangle's fill",
    [](ToolbarPage &page) {
        page.select("wobbler-vlak");
        // The wait gives the bus time to deliver the selection before the sheet opens on top of
        // the page.
        page.later([](ToolbarPage &p) {
            const penrova::ElementModel *rectangle = p.model().elementById(u"wobbler-vlak"_qs);
            // The first fill colour is taken; a missing rectangle or an empty list falls back to
            // 0xFF000000, opaque black.
            const QRgb fill = rectangle && !rectangle->properties().fillColors.isEmpty()
                                  ? rectangle->properties().fillColors.first()
                                  : 0xFF000000;
            // fromRgba keeps the alpha of the fill, which QColor's constructor from a QRgb would
            // drop. The task is detached because it lasts as long as the sheet is open: awaiting
            // it would keep the page from settling. The picked colour is not used.
            detach(ZTPenrovaColorSheet::pick(&p, QColor::fromRgba(fill), p.documentColors()),
                   "gallery colour sheet");
            p.settle();
        });
    })};

// ---- the colour controls

QWidget *captioned(const QString &caption, QWidget *control)
{
    // Created without a parent. The grid's addWidget gives the box its parent, and the box's own
    // layout does the same for the caption and the control, so all are deleted with the page.
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new ZTText(caption, {}));
    column->addWidget(control);
    // The stretch takes the spare height of the grid cell, so the control stays right below its
    // caption even when its neighbour in the row is taller.
    column->addStretch(1);
    return box;
}

QWidget *colorControls(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setHorizontalSpacing(32);
    grid->setVerticalSpacing(24);
    using colors::Colorspace;
    // The lambda is called on the spot, so that the row of three samples can be built inside the
    // argument list.
    grid->addWidget(captioned(u"ZTColor"_qs,
                              [] {
                                  auto *row = new QWidget;
                                  auto *line = new QHBoxLayout(row);
                                  line->setContentsMargins(0, 0, 0, 0);
                                  // The three samples cover framed, framed and selected, and
                                  // selected without a frame.
                                  line->addWidget(new ZTColor({.hex = "BEBD7F", .framed = true}));
                                  line->addWidget(new ZTColor(
                                      {.hex = "00008B", .framed = true, .selected = true}));
                                  line->addWidget(new ZTColor({.hex = "FFC107", .selected = true}));
                                  line->addStretch(1);
                                  return row;
                              }()),
                    0, 0);
    // The chosen hex is also one of the listed colours, and the list includes the word
    // "transparent" beside the hex values.
    grid->addWidget(
        captioned(u"ZTColorSwatches"_qs,
                  new ZTColorSwatches({.hex = QStringLiteral("1E90FF"),
                                       .colors = {"FFFFFF", "000000", "DC3545", "198754", "1E90FF",
                                                  "FFC107", "transparent", "455A64", "00AEEF"},
                                       .width = 336,
                                       .framed = true})),
        0, 1);
    // The count asks for 16 matches, which is the number the caption names; change both together.
    grid->addWidget(
        captioned(u"ZTColorMatches (RAL, 16)"_qs,
                  new ZTColorMatches(
                      {.hex = "C6A664", .colorspace = Colorspace::RAL, .count = 16, .width = 336})),
        1, 0);
    grid->addWidget(captioned(u"ZTColorPalette"_qs, new ZTColorPalette({.hex = "1E90FF"})), 1, 1);
    grid->addWidget(captioned(u"ZTColorRange"_qs, new ZTColorRange({.hex = "1E90FF"})), 2, 0);
    // Placed here without a call to open(); the popup pages further down are the ones that open
    // it.
    grid->addWidget(captioned(u"ZTColorPopup"_qs,
                              new ZTColorPopup({.colorspace = Colorspace::RAL, .hex = "BEBD7F"})),
                    2, 1);
    grid->addWidget(
        captioned(u"ZTColorComboBox"_qs,
                  new ZTColorComboBox({.colorspace = Colorspace::Named, .hex = "1E90FF"})),
        3, 0);
    grid->addWidget(captioned(u"ZTColorTableNameComboBox"_qs,
                              new ZTColorTableNameComboBox({.colorspace = Colorspace::RAL})),
                    3, 1);
    // Row 4 and column 2 hold no control. They take all the spare room, so the controls gather at
    // the top left instead of spreading over the page.
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

// No prepare step and no ready check: the controls are complete when the builder returns and need
// neither sign-in nor layout.
const PageRegistration colorControlsPage{{.name = QStringLiteral("color-controls"),
                                          .title = QStringLiteral("The eight colour controls"),
                                          .build = &colorControls,
                                          .size = {1000, 560},
                                          .settleMs = 200}};

// The builder stores the hex as a bare pointer and reads it when the page is built, so a caller
// has to pass a literal.
GalleryPage popupPage(const char *name, const char *title, colors::Colorspace colorspace,
                      const char *hex)
{
    return {.name = QString::fromLatin1(name),
            .title = QString::fromLatin1(title),
            .build =
                [colorspace, hex](QWidget *parent) {
                    auto *page = new QWidget(parent);
                    // Given the page as its direct parent and no layout, which is why it is placed
                    // by hand with move().
                    auto *popup = new ZTColorPopup(
                        {.colorspace = colorspace, .hex = QString::fromLatin1(hex)}, page);
                    popup->move(24, 24);
                    // Opened from the event loop, after the builder has returned the page. With
                    // the popup as context the timer is dropped if the popup is gone by then, and
                    // open() is detached because a plain callback cannot await it.
                    QTimer::singleShot(0, popup, [popup] { detach(popup->open(), "gallery"); });
                    return page;
                },
            .size = {1000, 700},
            .settleMs = 500};
}

// This page and the next differ in the colour table and in the colour they start with; the popup
// and the way it opens are the same.
const PageRegistration colorPopupNamed{popupPage("color-popup-named", "The Named table's swatches",
                                                 colors::Colorspace::Named, "1E90FF")};
const PageRegistration colorPopupRal{
    popupPage("color-popup-ral", "The RAL table's swatches", colors::Colorspace::RAL, "BEBD7F")};

} // namespace layout_toolbar_page
} // namespace zt::gallery

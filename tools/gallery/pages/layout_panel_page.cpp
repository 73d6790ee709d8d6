// The layout property panel over the canvas of "Wobbler rond.pdf", its layout read as anna over
// the loopback test server at ZT_GALLERY_HOST with the program's client: the rectangle with
// "Common" open, the picture fitted None with "Decorations" open, the page, the rectangle
// locked with "Objects" open, and the number and name dialogs of the rectangle. Selections go
// through the editor's bus. The colour chooser answers the next colour of a fixed list.
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_core/json_value.h"
#include "pkg_core/zt_detach.h"
#include "pkg_penrova/actions/load_action.h"
#include "pkg_penrova/actions/select_by_id_action.h"
#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/canvas/penrova_canvas_state.h"
#include "pkg_penrova/events/canvas_load_ready_event.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/models/element_model.h"
#include "pkg_penrova/providers/penrova_image_provider.h"
#include "pkg_penrova_widgets/canvas/penrova_canvas.h"
#include "pkg_penrova_widgets/properties/penrova_properties.h"
#include "pkg_penrova_widgets/properties/penrova_property_dialogs.h"
#include "pkg_penrova_widgets/properties/penrova_property_editors.h"
#include "pkg_widgets/dialog/zt_modal_window.h"
#include "pkg_widgets/input/zt_number_input.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace zt::gallery {
namespace layout_panel_page {

// The first half of the key that findById takes; the file id below is the second.
constexpr qint64 kPanelPorvelt = 2;
constexpr qint64 kPanelWobbler = 3881;

// A drawn picture for every image of the layout: a sky over a green field.
class PanelPictures final : public penrova::PenrovaImageProvider
{
public:
    // The requested name and size are ignored: each call paints the same 600 by 400 picture, so
    // the page looks the same on every run and needs no image from the server.
    QCoro::Task<std::optional<QImage>> getImage(QString, int, int) override
    {
        // A QImage made from a size starts with undefined pixels. The sky is filled over the whole
        // rect first, and the field then covers rows 280 to 399.
        QImage image(600, 400, QImage::Format_RGB32);
        QPainter p(&image);
        QLinearGradient sky(0, 0, 0, 400);
        sky.setColorAt(0, QColor(0x9F, 0xD3, 0xF5));
        sky.setColorAt(1, QColor(0xE8, 0xF5, 0xE9));
        p.fillRect(image.rect(), sky);
        p.fillRect(QRect(0, 280, 600, 120), QColor(0x4C, 0x8C, 0x3A));
        co_return image;
    }
    // The remaining answers are fixed: one page, default boxes, not a PDF, and nothing chosen when
    // asked to browse.
    QCoro::Task<std::optional<int>> getPageCount(QString) override { co_return 1; }
    QCoro::Task<std::optional<PdfRect>> getTrimbox(QString, int) override { co_return PdfRect(); }
    QCoro::Task<std::optional<PdfRect>> getMediabox(QString, int) override { co_return PdfRect(); }
    QCoro::Task<std::optional<bool>> getImageIsPdf(QString) override { co_return false; }
    QCoro::Task<std::optional<QString>> browseImage(QString) override { co_return std::nullopt; }
};

// Anna's session and the stored layout of "Wobbler rond.pdf", read once.
JsonMapPtr &panelWobbler()
{
    // Made at the first call and kept for the rest of the process, so the pages of this file share
    // one document. It is null until readPanelWobbler fills it through the returned reference.
    static JsonMapPtr document;
    return document;
}

QCoro::Task<> readPanelWobbler()
{
    co_await signInAs(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102"));
    // Signing in comes before this check, so a later page still gets anna's session even though
    // the layout is not read again.
    if (panelWobbler())
        co_return;
    const std::optional<CorvanePenrovaDefinition> definition =
        co_await signedInWorld().client->corvanePenrovaDefinitionPersister.findById(kPanelPorvelt,
                                                                                    kPanelWobbler);
    // The cache stays null on this path, so the next page that prepares tries the read once more.
    if (!definition) {
        failPage(QStringLiteral("the layout of Wobbler rond.pdf does not read"));
        co_return;
    }
    panelWobbler() = std::make_shared<JsonMap>(definition->definition.data());
}

// The canvas with the panel at its top right; `then` runs once the document is shown and
// the page is ready when it says so.
class PanelPage final : public QWidget
{
public:
    using Then = std::function<void(PanelPage &)>;

    // The order matters: the state needs the bus, the canvas needs the state, and the listener has
    // to be in place before the load is fired at the end.
    PanelPage(QWidget *parent, Then then)
        : QWidget(parent)
        , m_then(std::move(then))
    {
        penrova::PenrovaEditorContext context;
        context.bus = &m_bus;
        context.imageProvider = std::make_shared<PanelPictures>();
        // The canvas below takes this state by reference, so the state has to exist first and go
        // last.
        m_state = std::make_unique<penrova::PenrovaCanvasState>(std::move(context));
        m_canvas = new penrova::PenrovaCanvas(*m_state, this);
        // Created after the canvas, so Qt stacks the panel above it although the canvas fills the
        // whole page.
        m_panel = new penrova::PenrovaProperties(
            {.bus = &m_bus,
             .chooseColor = [this](QRgb) -> QCoro::Task<std::optional<QRgb>> {
                 static constexpr QRgb kColors[] = {0xFFDC3545, 0xFF198754, 0xFF1E90FF, 0xFFFFC107};
                 // The index wraps around the four colours: calls one to four give them in order,
                 // and the fifth gives 0xFFDC3545 again.
                 const QRgb next = kColors[m_nextColor++ % std::size(kColors)];
                 co_return std::optional<QRgb>(next);
             }},
            this);
        // Listening starts before LoadAction is fired, so the ready event cannot be missed however
        // soon the bus delivers it.
        m_ready = m_bus.listen<penrova::CanvasLoadReadyEvent>([this](const auto &) {
            // Only the first ready event counts. A later one would fit the pages again and run the
            // page's steps a second time.
            if (m_loaded)
                return;
            m_loaded = true;
            fitPages();
            if (m_then)
                m_then(*this);
        });
        // Without a stored layout an empty map is loaded instead of a null pointer, so the page
        // can still be built after a failed read.
        m_bus.fire(penrova::LoadAction{panelWobbler() ? panelWobbler() : makeJsonMap()});
    }
    ~PanelPage() override
    {
        // QWidget's own destructor deletes children after this class's members are gone. The panel
        // holds the bus and the canvas refers to the state, so both widgets are deleted here by
        // hand, before the state and the bus.
        delete m_panel;
        delete m_canvas;
        m_state.reset();
    }

    penrova::PenrovaEventBus &bus() { return m_bus; }
    penrova::CanvasModel &model() { return m_state->model(); }
    penrova::PenrovaProperties &panel() { return *m_panel; }
    penrova::ElementModel *element(const char *id)
    {
        return m_state->model().elementById(QString::fromLatin1(id));
    }
    void select(const char *id) { m_bus.fire(penrova::SelectByIdAction{QString::fromLatin1(id)}); }
    // Marks the page as ready for panelPageReady. Each `then` has to reach this call in the end,
    // or the page stays unready.
    void settle() { m_settled = true; }
    bool settled() const { return m_settled; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // The canvas takes the full page, also beneath the panel; fitPages keeps the pages out of
        // the panel's column by scaling, not by a smaller canvas.
        m_canvas->setGeometry(rect());
        m_panel->move(width() - penrova::PenrovaProperties::kWidth - 16, 16);
    }

private:
    // Every page with its band in view; a new zoom flows the pages again, so taken twice.
    void fitPages()
    {
        penrova::CanvasModel &canvas = m_state->model();
        const QSizeF view = QSizeF(m_canvas->surface()->size());
        for (int pass = 0; pass < 2; ++pass) {
            QRectF pages;
            for (const penrova::ElementModel *p : canvas.pages()) {
                // Each page's box is made 20 larger to the right and below, so the union covers
                // more than the bare page.
                const QRectF box(p->properties().offset, p->properties().size + QSizeF(20, 20));
                pages = pages.isNull() ? box : pages.united(box);
            }
            // With no pages there is nothing to scale to, and zoom and offset stay as they were.
            // Otherwise the smaller ratio wins, so both directions fit: for a view of 1280 by 800
            // and pages ending at 600 and 850, the width gives 970 / 610 = 1.59 and the height 800
            // / 860 = 0.93, so the scale is 0.93.
            if (pages.isEmpty())
                return;
            // The panel's column stays free at the right.
            canvas.setScale(std::min((view.width() - 310) / (pages.right() + 10),
                                     view.height() / (pages.bottom() + 10)));
            // The scale was worked out from the right and bottom edges measured from the origin,
            // so the origin has to sit at the view's top left for the pages to fit.
            canvas.setOffset(QPointF(0, 0));
        }
    }

    // Declared first and therefore destroyed last: the state and the subscription below both
    // depend on the bus and have to go before it.
    penrova::PenrovaEventBus m_bus;
    std::unique_ptr<penrova::PenrovaCanvasState> m_state;
    penrova::PenrovaCanvas *m_canvas = nullptr;
    penrova::PenrovaProperties *m_panel = nullptr;
    ZTSubscription m_ready;
    Then m_then;
    // Counts the colours handed out so far; it is reduced to an index only where it is used.
    size_t m_nextColor = 0;
    // Set by the first ready event, whereas m_settled is set by the page's own steps, which may
    // end several event loop turns later.
    bool m_loaded = false;
    bool m_settled = false;
};

// Accepts either the page itself or a widget that holds it somewhere below, and answers false as
// long as no PanelPage is found.
bool panelPageReady(QWidget *widget)
{
    if (!widget)
        return false;
    if (auto *page = dynamic_cast<PanelPage *>(widget))
        return page->settled();
    // PanelPage declares no Q_OBJECT, so findChildren cannot pick it out by type. All child
    // widgets are listed, at every depth, and the dynamic_cast finds the page.
    for (QWidget *child : widget->findChildren<QWidget *>()) {
        if (auto *page = dynamic_cast<PanelPage *>(child))
            return page->settled();
    }
    return false;
}

// Selects the element and, once the panel shows it, opens the section; `more` runs then.
PanelPage::Then selecting(const char *id, penrova::PanelSection section,
                          std::function<void(PanelPage &)> more = {})
{
    // The id is kept as a bare pointer and read when the page has loaded, long after this call
    // returned. Callers therefore have to pass a string literal or other text that lives as long
    // as the program.
    return [id, section, more](PanelPage &page) {
        page.select(id);
        // The selection arrives through the bus: the panel shows it a task later.
        scheduleMicrotask([&page, section, more] {
            QPointer<PanelPage> alive(&page);
            // The page is the timer's context object, so Qt drops the call if the page is
            // destroyed before it fires.
            QTimer::singleShot(0, &page, [alive, section, more] {
                if (!alive)
                    return;
                alive->panel().tapSection(int(section));
                // A given `more` takes over the duty to settle, because it may have to wait for a
                // dialog first; without one the page is done here.
                if (more)
                    more(*alive);
                else
                    alive->settle();
            });
        });
    };
}

// Types into the open dialog's line once it is there, then settles.
void typeInDialog(PanelPage &page, const QString &text)
{
    // Each try runs from a fresh zero timer, which gives the event loop a turn to open the dialog
    // in between.
    QPointer<PanelPage> alive(&page);
    QTimer::singleShot(0, &page, [alive, text] {
        if (!alive)
            return;
        // The dialog is looked up from the page's window, not among the page's own children.
        ZTModalWindow *top = ZTModalWindow::topmostIn(alive->window());
        auto *line = top ? top->content()->findChild<QLineEdit *>() : nullptr;
        if (!line) {
            // This does not nest: the call queues another timer and returns, so the stack stays
            // flat however many tries it takes. The tries end when the line appears or the page is
            // gone.
            typeInDialog(*alive, text);
            return;
        }
        // With the old text selected, the first key replaces it: a line that held 800 ends as
        // 1500, not as 8001500.
        line->selectAll();
        // Typed as keys, so the input hears an edit as the user's.
        for (const QChar c : text) {
            // QLineEdit inserts the event's text, so the key code does not matter. sendEvent
            // delivers at once, which lets the event live on the stack and has the whole text in
            // place before the page settles.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(line, &press);
        }
        alive->settle();
    });
}

// The builder keeps its own copy of `then` and gives each new PanelPage another, so the same entry
// can be built more than once.
GalleryPage panelPage(const char *name, const char *title, PanelPage::Then then)
{
    return {.name = QString::fromLatin1(name),
            .title = QString::fromLatin1(title),
            .build = [then](QWidget *parent) { return new PanelPage(parent, then); },
            .size = {1280, 800},
            .prepare = &readPanelWobbler,
            .settleMs = 500,
            .ready = &panelPageReady};
}

// The id has to be that of an element in the stored layout, since the selection is made by id
// alone.
const PageRegistration layoutPanelRectangle{
    panelPage("layout-panel-rectangle", "The property panel of the rectangle, Common open",
              selecting("wobbler-vlak", penrova::PanelSection::common))};

const PageRegistration layoutPanelImage{panelPage(
    "layout-panel-image", "The property panel of the picture fitted None, Decorations open",
    [](PanelPage &page) {
        // The fit is changed on the model before the element is selected, so the panel meets the
        // picture with None already set.
        if (penrova::ElementModel *picture = page.element("wobbler-foto"))
            picture->setImageFit(penrova::ElementImageFit::none);
        // selecting() only returns the steps; the second pair of brackets runs them on this page.
        selecting("wobbler-foto", penrova::PanelSection::decorations)(page);
    })};

const PageRegistration layoutPanelPage{
    panelPage("layout-panel-page", "The property panel of the page: its size, greyed headers",
              selecting("wobbler-a4", penrova::PanelSection::common))};

const PageRegistration layoutPanelLocked{
    panelPage("layout-panel-locked", "The property panel of the locked rectangle, Objects open",
              [](PanelPage &page) {
                  // Locked before the selection, for the panel to show the locked state from the
                  // start. The lock is set on this page's model and not written to the server.
                  if (penrova::ElementModel *rectangle = page.element("wobbler-vlak"))
                      rectangle->setLocked(true);
                  selecting("wobbler-vlak", penrova::PanelSection::objects)(page);
              })};

const PageRegistration layoutNumberDialog{
    panelPage("layout-number-dialog", "The rectangle's width dialog with 1500 typed",
              selecting("wobbler-vlak", penrova::PanelSection::common, [](PanelPage &page) {
                  // The cast yields null if the row is absent or of another kind. The dialog's
                  // task is detached, not awaited, because the typing below has to go on while the
                  // dialog is open.
                  if (auto *width = dynamic_cast<penrova::PenrovaNumberProperty *>(
                          page.panel().row(penrova::PanelEditor::sizeWidth)))
                      detach(width->openDialog(), "gallery number dialog");
                  typeInDialog(page, QStringLiteral("1500"));
              }))};

const PageRegistration layoutNameDialog{
    panelPage("layout-name-dialog", "The rectangle's name dialog",
              selecting("wobbler-vlak", penrova::PanelSection::common, [](PanelPage &page) {
                  if (auto *name = dynamic_cast<penrova::PenrovaTextProperty *>(
                          page.panel().row(penrova::PanelEditor::name)))
                      detach(name->openDialog(), "gallery name dialog");
                  // Empty text sends no keys: the dialog keeps the present name, fully selected,
                  // and the page settles as soon as the line exists.
                  typeInDialog(page, QString());
              }))};

} // namespace layout_panel_page
} // namespace zt::gallery

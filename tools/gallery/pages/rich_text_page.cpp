/*
 * Builds sample pages for the rich text widgets and registers each with the gallery; they need no
 * server or sign-in. A page's controller holds the marked-up text and is shared by the toolbar and
 * the editor placed on it, so a selection or composing style set on the controller concerns both.
 * Steps that need the finished page, such as selecting a word, hovering a button or opening a
 * dialog, are put off with timers until the event loop runs. Where such a result takes time to
 * appear, the registration names a ready test that looks for it in the widget tree.
 */
#include "gallery/gallery_layout.h"
#include "gallery/gallery_page.h"
#include "pkg_core/zt_detach.h"
#include "pkg_rich_text_editor/controllers/zt_rich_text_controller.h"
#include "pkg_rich_text_widgets/toolbar/zt_rich_text_number_dialog.h"
#include "pkg_rich_text_widgets/toolbar/zt_rich_text_toolbar.h"
#include "pkg_rich_text_widgets/zt_rich_text_editor.h"
#include "pkg_rich_text_widgets/zt_rich_text_field.h"
#include "pkg_rich_text_widgets/zt_rich_text_static.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/input/zt_number_input.h"
#include "pkg_widgets/input/zt_text_input.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace rich_text_page {

using namespace zt;

// Wraps the text in a font family and a size written with one decimal, so 16 becomes "16.0";
// QString::number writes a point whatever the language. The inner text is inserted as it stands,
// so it may carry tags of its own, but a literal angle bracket in it would be read as markup.
QString markupOf(const QString &inner, double size = 16)
{
    return u"<span><ff value=\"Roboto\"><fs value=\""_qs + QString::number(size, 'f', 1) +
           u"\">"_qs + inner + u"</fs></ff></span>"_qs;
}

// A styled sample of a folder's text: bold, italic, underline, colours, a marked price, a
// superscript, on three lines.
const QString kSample =
    u"<b>Vouwblad A4</b> najaar 2027\n"
    "<i>Voor alle vestigingen</i>, <u>oplage</u> 2.500 stuks\n"
    "<fg value=\"C81E1E\">Actieprijs</fg> <bg value=\"FFF176\">€ 12,50</bg> per m<sup>2</sup>"_qs;

// The families a customer's registry holds.
QStringList sampleFamilies()
{
    return {u"Roboto"_qs, u"DejaVu Sans"_qs, u"Kalmera"_qs};
}

// The gallery chooses no colour.
QCoro::Task<std::optional<QColor>> noColor(QColor)
{
    // Answers at once with no colour, so a colour button on the toolbar opens no chooser here.
    co_return std::nullopt;
}

// The toolbar over an editing text, the second word selected as a user drags over it.
struct EditingSample
{
    // Plain pointers that own nothing: the controller is a child of the page, and the layouts make
    // the toolbar and the editor its descendants. They are valid only as long as the page is.
    QWidget *page;
    ZTRichTextController *controller;
    ZTRichTextToolbar *toolbar;
    ZTRichTextEditor *editor;
};

EditingSample buildEditing(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *controller = new ZTRichTextController({.text = markupOf(kSample)}, page);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(40, 30, 40, 30);
    column->setSpacing(24);
    auto *toolbar = new ZTRichTextToolbar(
        controller, {.onColorSelection = &noColor, .fontFamilies = &sampleFamilies});
    toolbar->setFixedWidth(560);
    column->addWidget(toolbar);
    // The text sits on a white page, as in a layout, whatever the theme.
    auto *sheet = new QWidget;
    // A plain QWidget does not paint its palette's background unless this is on; without it the
    // white set below would not show.
    sheet->setAutoFillBackground(true);
    QPalette paper = sheet->palette();
    paper.setColor(QPalette::Window, Qt::white);
    // Black goes together with the white sheet: under a dark theme the text could otherwise be
    // light on white.
    paper.setColor(QPalette::WindowText, Qt::black);
    sheet->setPalette(paper);
    auto *onSheet = new QVBoxLayout(sheet);
    onSheet->setContentsMargins(16, 16, 16, 16);
    auto *editor = new ZTRichTextEditor(controller);
    editor->setFixedWidth(420);
    onSheet->addWidget(editor);
    // The editor's 420 plus the sheet's margins of 16 on either side; change the three together.
    sheet->setFixedWidth(452);
    column->addWidget(sheet);
    column->addStretch(1);
    // "najaar" selected, the composing style taken from it as a click does.
    QTimer::singleShot(0, editor, [controller, editor] {
        // This runs from the event loop, after the page has been built. If the editor has no field
        // by then, nothing is selected and the page still shows.
        if (ZTRichTextField *field = editor->field()) {
            QTextCursor cursor = field->textCursor();
            // Positions count the visible text, not the tags: "Vouwblad A4" takes 0 to 10, the
            // space is 11, and "najaar" runs from 12 up to 18. The first call moves the anchor
            // along with the caret; the second leaves it at 12, which makes the selection.
            cursor.setPosition(12);
            cursor.setPosition(18, QTextCursor::KeepAnchor);
            // textCursor() returns a copy, so the selection does not exist in the field until it
            // is set back. That has to happen before the composing style is read from the
            // selection in the next step.
            field->setTextCursor(cursor);
            controller->setComposingStyle(controller->getSelectionStyle());
        }
    });
    return {page, controller, toolbar, editor};
}

QWidget *build(QWidget *parent)
{
    return buildEditing(parent).page;
}

// The toolbar alone, on the same text in editing (Dutch tooltips and dialogs by --locale nl).
QWidget *buildToolbar(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *controller = new ZTRichTextController({.text = markupOf(kSample)}, page);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(30, 30, 30, 30);
    auto *toolbar = new ZTRichTextToolbar(
        controller, {.onColorSelection = &noColor, .fontFamilies = &sampleFamilies});
    toolbar->setFixedWidth(560);
    column->addWidget(toolbar);
    column->addStretch(1);
    // The caret after the bold word: bold shows active.
    controller->setSelection(ZTTextSelection::collapsed(4));
    // Has to follow the selection, from which the style is read. Position 4 lies inside "Vouwblad
    // A4", the bold stretch from 0 to 11. With no editor on this page, the selection is set on the
    // controller directly.
    controller->setComposingStyle(controller->getSelectionStyle());
    // The pointer rests on strike-through: its tooltip shows.
    QTimer::singleShot(0, toolbar, [toolbar] {
        QWidget *button = toolbar->button(ZTRichTextToolbar::Button::strikeThrough);
        const QPointF centre = QRectF(button->rect()).center();
        // The event wants the same point three times: in the button, in its window and on the
        // screen. The last two are right only once the page sits in its window and is laid out,
        // which is why this waits for the event loop.
        QEnterEvent enter(centre, button->mapTo(button->window(), centre),
                          button->mapToGlobal(centre));
        // sendEvent delivers before it returns, so the event can live on the stack. The real
        // pointer is not moved.
        QApplication::sendEvent(button, &enter);
    });
    return page;
}

// The toolbar page's ready test: false until the strike-through button has a popup, which the
// enter event sent by buildToolbar brings about.
bool tooltipShows(QWidget *page)
{
    auto *toolbar = page->findChild<ZTRichTextToolbar *>();
    return toolbar && toolbar->button(ZTRichTextToolbar::Button::strikeThrough)->tooltipPopup();
}

// A text outside editing, as a layout's text element shows it.
ZTRichTextEditor *shownText(QWidget *owner, const QString &inner, ZTTextAlign align, int width)
{
    // The controller belongs to the owner, but the editor is returned without a parent, so the
    // caller has to place it on a page.
    auto *controller = new ZTRichTextController(
        {.editing = false, .text = markupOf(inner), .textAlign = align}, owner);
    auto *editor = new ZTRichTextEditor(controller);
    editor->setFixedWidth(width);
    return editor;
}

QWidget *buildStatic(QWidget *parent)
{
    auto *page = new gallery::GalleryLayout(parent);
    page->addSection(u"Outside editing: boxes for superscripts and subscripts"_qs, 3);
    page->addSample(u"superscripts"_qs,
                    shownText(page, u"E = mc<sup>2</sup>, 12 m<sup>2</sup>, 3<sup>e</sup> druk"_qs,
                              ZTTextAlign::left, 300));
    page->addSample(
        u"subscripts"_qs,
        shownText(page, u"H<sub>2</sub>O en CO<sub>2</sub>-neutraal"_qs, ZTTextAlign::left, 300));
    page->addSample(u"centred, two lines"_qs,
                    shownText(page, u"<b>Najaarsactie</b>\nop=op"_qs, ZTTextAlign::center, 300));
    page->addSection(u"Justified"_qs, 1);
    // Long enough to wrap several times at a width of 520. On a single line justification would
    // not be visible, since the last line is not stretched.
    page->addSample(
        u"every line but the last as wide as the box"_qs,
        shownText(page,
                  u"Dit vouwblad gaat naar alle vestigingen van de regio Noord. De oplage wordt "
                  "per vestiging verdeeld naar het aantal klanten; de prijzen gelden tot en met "
                  "de laatste dag van de actie."_qs,
                  ZTTextAlign::justify, 520));
    page->finish();
    return page;
}

bool staticMeasured(QWidget *page)
{
    const auto views = page->findChildren<ZTRichTextStatic *>();
    // Without this check the loop below would pass with no views at all, and the page would count
    // as ready before its texts exist.
    if (views.isEmpty())
        return false;
    for (const ZTRichTextStatic *view : views) {
        // A view without line offsets has not been measured yet, and one such view keeps the whole
        // page waiting.
        if (view->controller()->lineOffsets().isEmpty())
            return false;
    }
    return true;
}

// The size dialog over the editing sample with 200 typed: the range message, OK grey.
QWidget *buildSizeDialog(QWidget *parent)
{
    // Reuses the editing page, so its word selection is queued first and the dialog opens in a
    // later callback, over a text with "najaar" selected.
    const EditingSample sample = buildEditing(parent);
    QTimer::singleShot(0, sample.toolbar, [toolbar = sample.toolbar] {
        detach(toolbar->fontSizeSelector()->openDialog(), "the gallery's size dialog");
    });
    // Once the dialog is there, 200 is typed into it.
    auto *typing = new QTimer(sample.page);
    // The dialog opens asynchronously, so the timer looks for it every 20 ms instead of counting
    // on a fixed delay. As a child of the page, it ends with the page if the dialog never comes.
    typing->setInterval(20);
    QObject::connect(typing, &QTimer::timeout, sample.page, [page = sample.page, typing] {
        // Searched from the window and not the page, as the dialog need not be a descendant of the
        // page. While the dialog or its line edit is missing, this tick does nothing and the next
        // one tries again.
        auto *dialog = page->window()->findChild<ZTRichTextNumberDialog *>();
        QLineEdit *edit = dialog ? dialog->input()->input()->findChild<QLineEdit *>() : nullptr;
        if (!edit)
            return;
        // Stopped before typing, so the text is entered once only.
        typing->stop();
        // insert replaces what is selected; without this, 200 would be added to the size already
        // in the field.
        edit->selectAll();
        edit->insert(u"200"_qs);
    });
    typing->start();
    return sample.page;
}

bool sizeDialogTyped(QWidget *page)
{
    auto *dialog = page->window()->findChild<ZTRichTextNumberDialog *>();
    // Both parts are needed: the text shows that the typing took place, the message that the input
    // has judged it out of range. Testing the text alone could let the page count as ready before
    // the message is there.
    return dialog && dialog->input()->text() == u"200" && dialog->input()->message().has_value();
}

const gallery::PageRegistration registration{
    {.name = u"rich-text-editor"_qs,
     .title = u"Rich text: editing with the toolbar, a word selected"_qs,
     .build = &build,
     .size = {640, 360}}};
const gallery::PageRegistration toolbarRegistration{{.name = u"rich-text-toolbar"_qs,
                                                     .title = u"Rich text toolbar"_qs,
                                                     .build = &buildToolbar,
                                                     .size = {680, 220},
                                                     .settleMs = 600,
                                                     .ready = &tooltipShows}};
const gallery::PageRegistration staticRegistration{
    {.name = u"rich-text-static"_qs,
     .title = u"Rich text outside editing: superscripts, subscripts, justified"_qs,
     .build = &buildStatic,
     .size = {1040, 420},
     .settleMs = 100,
     .ready = &staticMeasured}};
const gallery::PageRegistration sizeDialogRegistration{
    {.name = u"rich-text-size-dialog"_qs,
     .title = u"Rich text: the font size dialog with 200 typed"_qs,
     .build = &buildSizeDialog,
     .size = {640, 480},
     .settleMs = 300,
     .ready = &sizeDialogTyped}};

} // namespace rich_text_page

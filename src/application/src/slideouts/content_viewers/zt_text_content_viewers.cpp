// The members that download a file as text: txt, code, xml, json, markdown and html.
#include "application/slideouts/content_viewers/zt_file_content_viewers.h"

#include "application/l10n/application_text.h"
#include "core/events/app_events.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_file_picker.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/json/zt_json_tree_model.h"
#include "widgets/viewers/zt_source_views.h"
#include "widgets/viewers/zt_xml_viewer.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTreeView>
#include <QVBoxLayout>

namespace zt {

namespace {

// The body inside a margin of 20 left, 20 top, 0 right and 20 bottom.
QWidget *inMargin(QWidget *body)
{
    // The layout reparents the body to the box, so the box owns it and setBody() receives one
    // widget for both.
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(20, 20, 0, 20);
    layout->addWidget(body);
    return box;
}

} // namespace

// ---- txt

QWidget *ZTFileContentViewerTxtSlideout::create(const ZTComponentContext &context,
                                                const std::optional<QString> &key,
                                                const std::optional<JsonMap> &parameters,
                                                QWidget *parent)
{
    return new ZTFileContentViewerTxtSlideout(context, key, parameters, parent);
}

// The editor is created in the initializer list and kept in m_view, because update() and content()
// work on it directly; the margin box around it is not kept.
ZTFileContentViewerTxtSlideout::ZTFileContentViewerTxtSlideout(const ZTComponentContext &context,
                                                               std::optional<QString> key,
                                                               std::optional<JsonMap> parameters,
                                                               QWidget *parent)
    : ZTFileContentViewerSlideout(context, {.kind = QStringLiteral("txt"), .logger = &logger()},
                                  std::move(key), std::move(parameters), parent)
    , m_view(new QPlainTextEdit)
{
    // The text scrolls itself: it is the whole body.
    m_view->setReadOnly(true);
    // Long lines wrap at the width of the widget, so reading needs no sideways scrolling.
    m_view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_view->setFrameShape(QFrame::NoFrame);
    setBody(inMargin(m_view));
}

// Reads the text back from the widget instead of keeping a second copy. Qt joins the lines with a
// line feed, so a file with "\r\n" endings comes back with "\n".
QString ZTFileContentViewerTxtSlideout::content() const
{
    return m_view->toPlainText();
}

// loadText() does the download. No value means there is nothing to show, and the run ends without
// touching the view. The ticket is tested here too, since it may have become void by the time the
// text arrives.
QCoro::Task<> ZTFileContentViewerTxtSlideout::update(CorvaneFile file, Ticket ticket)
{
    const std::optional<QString> text = co_await loadText(std::move(file), ticket);
    if (!text || !ticket)
        co_return;
    // Takes the text literally, so markup in the file is shown and not interpreted. It replaces
    // the earlier text before the body is shown.
    m_view->setPlainText(*text);
    showBody();
}

// ---- code

QWidget *ZTFileContentViewerCodeSlideout::create(const ZTComponentContext &context,
                                                 const std::optional<QString> &key,
                                                 const std::optional<JsonMap> &parameters,
                                                 QWidget *parent)
{
    return new ZTFileContentViewerCodeSlideout(context, key, parameters, parent);
}

// The code view becomes the body directly, without the margin box that the plain text and XML
// viewers use.
ZTFileContentViewerCodeSlideout::ZTFileContentViewerCodeSlideout(const ZTComponentContext &context,
                                                                 std::optional<QString> key,
                                                                 std::optional<JsonMap> parameters,
                                                                 QWidget *parent)
    : ZTFileContentViewerSlideout(context, {.kind = QStringLiteral("code"), .logger = &logger()},
                                  std::move(key), std::move(parameters), parent)
    , m_view(new ZTCodeView)
{
    setBody(m_view);
}

// Asks the view for its text, so before the first successful update() it gives whatever the view
// holds at the start.
QString ZTFileContentViewerCodeSlideout::content() const
{
    return m_view->toPlainText();
}

// Same order as the plain text viewer: load, test text and ticket, fill the view and only then
// show the body.
QCoro::Task<> ZTFileContentViewerCodeSlideout::update(CorvaneFile file, Ticket ticket)
{
    const std::optional<QString> text = co_await loadText(std::move(file), ticket);
    if (!text || !ticket)
        co_return;
    m_view->setSource(*text);
    showBody();
}

// ---- xml

QWidget *ZTFileContentViewerXmlSlideout::create(const ZTComponentContext &context,
                                                const std::optional<QString> &key,
                                                const std::optional<JsonMap> &parameters,
                                                QWidget *parent)
{
    return new ZTFileContentViewerXmlSlideout(context, key, parameters, parent);
}

// update() needs only m_view, so the margin box around it is passed on without being stored.
ZTFileContentViewerXmlSlideout::ZTFileContentViewerXmlSlideout(const ZTComponentContext &context,
                                                               std::optional<QString> key,
                                                               std::optional<JsonMap> parameters,
                                                               QWidget *parent)
    : ZTFileContentViewerSlideout(context, {.kind = QStringLiteral("xml"), .logger = &logger()},
                                  std::move(key), std::move(parameters), parent)
    , m_view(new ZTXmlViewer)
{
    setBody(inMargin(m_view));
}

QCoro::Task<> ZTFileContentViewerXmlSlideout::update(CorvaneFile file, Ticket ticket)
{
    const std::optional<QString> text = co_await loadText(std::move(file), ticket);
    if (!text || !ticket)
        co_return;
    // The text goes in unparsed; reading it as XML is left to the viewer.
    m_view->setXml(*text);
    showBody();
}

// ---- json

QTreeView *monospaceJsonTree(ZTJsonTreeModel *model)
{
    auto *view = new QTreeView;
    // The model has to be set before the header calls below, since setting the resize mode of
    // section 0 needs that section to exist. The view does not take ownership of the model.
    view->setModel(model);
    view->setFrameShape(QFrame::NoFrame);
    // Rules out editing in place by double click or key, so the tree only displays.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets the view measure one row and use its height for all, which keeps large trees quick. It
    // holds only while every row has the same height.
    view->setUniformRowHeights(true);
    // The first column is as wide as its contents need, and the last one takes the remaining
    // width.
    view->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    view->header()->setStretchLastSection(true);
    QFont font(ZTMonospaceFont::family());
    font.setPixelSize(13);
    view->setFont(font);
    return view;
}

QWidget *ZTFileContentViewerJsonSlideout::create(const ZTComponentContext &context,
                                                 const std::optional<QString> &key,
                                                 const std::optional<JsonMap> &parameters,
                                                 QWidget *parent)
{
    return new ZTFileContentViewerJsonSlideout(context, key, parameters, parent);
}

// m_view is built from m_model, and members are initialized in the order the class declares them,
// so m_model must stay declared before m_view. The model is a child of the slideout, not of the
// tree view.
ZTFileContentViewerJsonSlideout::ZTFileContentViewerJsonSlideout(const ZTComponentContext &context,
                                                                 std::optional<QString> key,
                                                                 std::optional<JsonMap> parameters,
                                                                 QWidget *parent)
    : ZTFileContentViewerSlideout(
          context,
          {.kind = QStringLiteral("json"), .logger = &logger(), .scroll = false, .padding = true},
          std::move(key), std::move(parameters), parent)
    , m_model(new ZTJsonTreeModel(ZTJsonTreeModel::Look::viewer, this))
    , m_view(monospaceJsonTree(m_model))
{
    setBody(m_view);
}

QCoro::Task<> ZTFileContentViewerJsonSlideout::update(CorvaneFile file, Ticket ticket)
{
    const std::optional<QString> text = co_await loadText(std::move(file), ticket);
    if (!text || !ticket)
        co_return;
    // The text passes through wrapTopLevelArray() before it is parsed as an object. The result is
    // kept in a member and not in a local, so it stays available after this coroutine has ended.
    m_content = JsonObjectV2::fromJsonString(ZTContentViewerRules::wrapTopLevelArray(*text));
    m_model->setRoot(m_content.data());
    // Opens the rows of the first two levels, so those of the third are visible but closed. It
    // must follow setRoot(), because it acts on the rows present at the time of the call.
    m_view->expandToDepth(1);
    showBody();
}

// ---- markdown and html

QWidget *ZTFileContentViewerMarkdownSlideout::create(const ZTComponentContext &context,
                                                     const std::optional<QString> &key,
                                                     const std::optional<JsonMap> &parameters,
                                                     QWidget *parent)
{
    // Markdown and HTML share one implementation. They differ in the kind, the logger and the flag
    // after the member, which is false here because the text is Markdown already.
    return new ZTFileContentViewerMarkdownSlideout(
        context, {.kind = QStringLiteral("markdown"), .logger = &logger(), .padding = true}, false,
        key, parameters, parent);
}

QWidget *ZTFileContentViewerHtmlSlideout::create(const ZTComponentContext &context,
                                                 const std::optional<QString> &key,
                                                 const std::optional<JsonMap> &parameters,
                                                 QWidget *parent)
{
    // The flag is true here, so update() converts the text from HTML to Markdown before showing
    // it.
    return new ZTFileContentViewerHtmlSlideout(
        context, {.kind = QStringLiteral("html"), .logger = &logger(), .padding = true}, true, key,
        parameters, parent);
}

// The view reports a clicked link through the callback, which captures this. That holds as long as
// the view does not outlive the slideout whose body it is.
ZTFileContentViewerRichTextSlideout::ZTFileContentViewerRichTextSlideout(
    const ZTComponentContext &context, ZTContentViewerMember member, bool fromHtml,
    std::optional<QString> key, std::optional<JsonMap> parameters, QWidget *parent)
    : ZTFileContentViewerSlideout(context, std::move(member), std::move(key), std::move(parameters),
                                  parent)
    , m_fromHtml(fromHtml)
    , m_view(new ZTMarkdownView([this](const QString &target) { onHyperlink(target); }))
{
    setBody(m_view);
}

QCoro::Task<> ZTFileContentViewerRichTextSlideout::update(CorvaneFile file, Ticket ticket)
{
    const std::optional<QString> text = co_await loadText(std::move(file), ticket);
    if (!text || !ticket)
        co_return;
    // Both kinds end as Markdown, so the view has one way to draw. For an HTML file m_content
    // therefore holds the converted text and not the source.
    m_content = m_fromHtml ? ZTMarkdownView::markdownOfHtml(*text) : *text;
    m_view->setMarkdownText(m_content);
    showBody();
}

// Called by the view for a clicked link. An empty target is ignored after the trace, so it raises
// no error message.
void ZTFileContentViewerRichTextSlideout::onHyperlink(const QString &target)
{
    ZTTracerMixin::trace(log());
    if (target.isEmpty())
        return;
    // launch() takes the target by value. The reference received here may be invalid once this
    // handler returns, while the detached coroutine is still running.
    detach(launch(target), "opening a link");
}

QCoro::Task<> ZTFileContentViewerRichTextSlideout::launch(QString target)
{
    // Taken before the wait, because the slideout may be closed while the link opens. After it,
    // only this pointer and the target parameter are used.
    const QPointer<ZTEventBus> bus = this->bus();
    if (co_await ZTUrlLauncher::launch(target))
        co_return;
    // Reached only when the launch did not succeed. If the bus is gone by then, the failure passes
    // without a message.
    if (bus)
        bus->fire(SimpleErrorEvent{ApplicationText::current().viewerCouldNotLaunch(target), {}});
}

} // namespace zt

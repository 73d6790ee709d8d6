#include "../signed_in_widget_test.h"

#include "core/events/app_events.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/simple_caching.h"
#include "test_server/answer_sequence.h"
#include "widgets/folders/zt_folder_path.h"
#include "widgets/viewers/zt_file_symlink_viewer.h"
#include "widgets/viewers/zt_paged_image_view.h"
#include "widgets/viewers/zt_source_views.h"
#include "widgets/viewers/zt_xml_viewer.h"
#include "zt_context_at.h"
#include "zt_scope_window.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QThreadPool>

namespace zt {
namespace {

ZTXmlSpan xmlTag(const char *text)
{
    return {QString::fromUtf8(text), ZTXmlSpanKind::tag};
}
ZTXmlSpan xmlText(const char *text)
{
    return {QString::fromUtf8(text), ZTXmlSpanKind::text};
}
ZTXmlSpan xmlCdata(const char *text)
{
    return {QString::fromUtf8(text), ZTXmlSpanKind::cdata};
}

// The examples of the pretty-printer: a start tag shares its line with the element's text, the
// end tag ends the line, an end tag after an end tag is indented to its depth; attributes sit
// inside the start tag; comments are written as typed; CDATA between its markers; markup
// characters of the document are text, never markup of the view.
TEST(ParseXml, PrettyPrintsInLinesOfSpans)
{
    struct Case
    {
        const char *what;
        const char *xml;
        QList<ZTXmlLine> lines;
    };
    const Case cases[] = {
        {"nested elements",
         "<a><b>x</b></a>",
         {{xmlTag("<a>")},
          {xmlText("  "), xmlTag("<b>"), xmlText("x"), xmlTag("</b>")},
          {xmlTag("</a>")},
          {}}},
        {"an attribute",
         "<a id=\"7\">t</a>",
         {{xmlTag("<a id=\"7\">"), xmlText("t"), xmlTag("</a>")}, {}}},
        {"a comment with an ampersand",
         "<a><!--x & y--></a>",
         {{xmlTag("<a>"), xmlText("<!-- x & y -->"), xmlTag("</a>")}, {}}},
        {"CDATA",
         "<a><![CDATA[<b>]]></a>",
         {{xmlTag("<a>"), xmlCdata("<![CDATA["), xmlText("<b>"), xmlCdata("]]>"), xmlTag("</a>")},
          {}}},
        {"markup characters of the text",
         "<a>[b]&lt;b&gt;[/b]</a>",
         {{xmlTag("<a>"), xmlText("[b]<b>[/b]"), xmlTag("</a>")}, {}}},
        {"the declaration writes nothing",
         "<?xml version=\"1.0\"?><a/>",
         {{xmlTag("<a></a>")}, {}}},
        {"deeper end tags",
         "<a><b><c>1</c></b></a>",
         {{xmlTag("<a>")},
          {xmlText("  "), xmlTag("<b>")},
          {xmlText("    "), xmlTag("<c>"), xmlText("1"), xmlTag("</c>")},
          {xmlText("  "), xmlTag("</b>")},
          {xmlTag("</a>")},
          {}}},
        {"malformed XML: what was read",
         "<a><b>x</a>",
         {{xmlTag("<a>")}, {xmlText("  "), xmlTag("<b>"), xmlText("x")}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(parseXml(QString::fromUtf8(c.xml)), c.lines);
    }
    // An entity that expands past the limit stops the reading instead of the machine.
    QString bomb = QStringLiteral("<!DOCTYPE a [<!ENTITY e \"eeeeeeeeee\">");
    QString previous = QStringLiteral("e");
    for (int level = 1; level < 8; ++level) {
        const QString name = QStringLiteral("e%1").arg(level);
        bomb += QStringLiteral("<!ENTITY %1 \"%2\">")
                    .arg(name, QStringLiteral("&%1;").arg(previous).repeated(10));
        previous = name;
    }
    bomb += QStringLiteral("]><a>&%1;</a>").arg(previous);
    qsizetype characters = 0;
    for (const ZTXmlLine &line : parseXml(bomb))
        for (const ZTXmlSpan &span : line)
            characters += span.text.size();
    EXPECT_LT(characters, 100'000);
}

// The viewer shows one empty line until its parse on the worker has finished; a newer text
// replaces the lines, rows are 16 high.
TEST(ZTXmlViewer, ShowsTheLinesOfTheLatestText)
{
    ZTXmlViewer viewer(QStringLiteral("<a><b>x</b></a>"));
    EXPECT_EQ(viewer.lines(), QList<ZTXmlLine>{ZTXmlLine()});
    QSignalSpy changed(&viewer, &ZTXmlViewer::linesChanged);
    viewer.setXml(QStringLiteral("<z/>"));
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(viewer.lines(), (QList<ZTXmlLine>{{xmlTag("<z></z>")}, {}}));
    EXPECT_EQ(changed.size(), 1) << "the overtaken parse replaced nothing";
    EXPECT_EQ(viewer.sizeHintForRow(0), ZTXmlViewer::kRowHeight);
    EXPECT_EQ(viewer.model()->data(viewer.model()->index(0, 0)).toString(), u"<z></z>");
}

// A store-data link's path: from the stores without a call when they hold everything, else
// the server's stack; "--" without a branch name; a failure keeps the link and is reported.
class SymlinkViewerTest : public SignedInWidgetTest
{
protected:
    void SetUp() override
    {
        SignedInWidgetTest::SetUp();
        m_window = std::make_unique<testing::ScopeWindow>(*m_scope);
    }
    void TearDown() override
    {
        m_window.reset();
        SignedInWidgetTest::TearDown();
    }
    std::unique_ptr<testing::ScopeWindow> m_window;
};

TEST_F(SymlinkViewerTest, ShowsTheLinkedFilesPath)
{
    struct Case
    {
        const char *value;
        const char *shown;
    };
    for (const Case &c : {Case{"#dna:1040;", "DNA/Noord/1234.json, Porvelt Centrum"},
                          Case{"1010", "Documenten/leesmij.txt, --"}, Case{"winkel", "winkel"}}) {
        SCOPED_TRACE(c.value);
        auto *viewer = m_window->place<ZTFileSymlinkViewer>(testing::contextAt(m_window.get()),
                                                            QString::fromLatin1(c.value));
        EXPECT_EQ(viewer->text(), QString::fromLatin1(c.value)) << "the link until the path";
        EXPECT_TRUE(waitUntil([&] { return viewer->text() == QString::fromUtf8(c.shown); }));
        delete viewer;
    }

    QList<FatalErrorEvent> errors; // a failed call that is no server exception
    const ZTEventBusSubscription heard = m_bus.listen<FatalErrorEvent>(
        m_window.get(), [&errors](const FatalErrorEvent &e) { errors.append(e); });
    m_server.setAnswerSequence(QStringLiteral("corvaneFilePersister"),
                               QStringLiteral("getFileStack"), {answers::status(500)});
    auto *failing = m_window->place<ZTFileSymlinkViewer>(testing::contextAt(m_window.get()),
                                                         QStringLiteral("#dna:1040;"));
    ASSERT_TRUE(waitUntil([&] { return !errors.isEmpty(); }));
    EXPECT_EQ(failing->text(), u"#dna:1040;");
}

TEST_F(SymlinkViewerTest, TheStoresAnswerWithoutACall)
{
    SimpleCaching cache(m_bus);
    MetadataDefinitionsStore definitions(*m_client, m_bus, *m_model);
    FilesStore files(*m_client, m_bus, *m_model);
    FoldersStore folders(*m_client, m_bus, cache, *m_model, definitions);
    m_bus.fire(UserInfoModelEvent{});
    drainMicrotasks();
    runTask(files.fetchById(1040));
    runTask(folders.fetchById(1005));
    runTask(folders.fetchById(1004));
    m_window->scope().provideExternal<FilesStore>(&files);
    m_window->scope().provideExternal<FoldersStore>(&folders);
    m_server.clearRequests();
    auto *viewer = m_window->place<ZTFileSymlinkViewer>(testing::contextAt(m_window.get()),
                                                        QStringLiteral("#dna:1040;"));
    ASSERT_TRUE(waitUntil([&] { return viewer->text() != u"#dna:1040;"; }));
    EXPECT_EQ(viewer->text(), u"DNA/Noord/1234.json, Porvelt Centrum");
    EXPECT_EQ(calls("corvaneFilePersister", "getFileStack"), 0);
}

// The breadcrumb shows a selected store-data link through the symlink viewer.
TEST_F(SymlinkViewerTest, TheFolderPathShowsAStoreLinkAsItsPath)
{
    auto *path = m_window->place<ZTFolderPath>(
        testing::contextAt(m_window.get()),
        ZTFolderPathSettings{.folderId = 1006, .selectedName = QStringLiteral("#dna:1040;")});
    ASSERT_TRUE(waitUntil([&] {
        return path->symlinkViewer() &&
               path->symlinkViewer()->text() == u"DNA/Noord/1234.json, Porvelt Centrum" &&
               path->entryTexts().contains(u"Beeldbank"_qs);
    }));
    EXPECT_EQ(path->entryTexts().constLast(), u"DNA/Noord/1234.json, Porvelt Centrum");
    path->setSettings({.folderId = 1006, .selectedName = QStringLiteral("gewoon")});
    EXPECT_FALSE(path->symlinkViewer());
    EXPECT_EQ(path->entryTexts().constLast(), u"gewoon");
}

// Java and Dart words, texts and comments get their colours, one set for light and one for dark;
// a word inside a comment or a text is not a keyword.
TEST(ZTCodeHighlighter, ColoursWordsTextsAndComments)
{
    QTextDocument document(QStringLiteral("public class A { // return x\n  var s = \"if\"; }"));
    ZTCodeHighlighter highlighter(&document);
    highlighter.rehighlight(); // else on the next turn of the event loop
    const auto colourAt = [&document](int block, int position) {
        for (const QTextLayout::FormatRange &range :
             document.findBlockByNumber(block).layout()->formats())
            if (position >= range.start && position < range.start + range.length)
                return range.format.foreground().color();
        return QColor();
    };
    const QColor light = highlighter.keywordColor();
    EXPECT_EQ(colourAt(0, 0), light) << "public";
    EXPECT_NE(colourAt(0, 22), light) << "return inside the comment";
    EXPECT_NE(colourAt(1, 11), light) << "if inside the text";
    EXPECT_EQ(colourAt(1, 2), light) << "var";
    highlighter.setDark(true);
    EXPECT_NE(highlighter.keywordColor(), light);
    EXPECT_EQ(colourAt(0, 0), highlighter.keywordColor());
}

QImage viewerPageImage(QColor colour, QSize size = {400, 300})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Pages load when they come into view, at 0.8 of the fitting scale; animateToPage moves there
// eased in 500 ms; a key moves the user to a neighbour and is told; a drag past a fifth of the
// width as well.
TEST(ZTPagedImageView, LoadsPagesWhenShownAndMovesEased)
{
    ZTPagedImageView view({.page = {.initialScale = 0.8}});
    view.resize(200, 150);
    QList<int> asked;
    QList<ZTImagePage> pages;
    for (int i = 0; i < 3; ++i)
        pages.append(
            {QStringLiteral("plan [%1/3]").arg(i + 1), [&asked, i](ZTZoomableImageView *v) {
                 asked.append(i);
                 v->setImage(viewerPageImage(Qt::blue));
             }});
    view.setPages(pages);
    EXPECT_TRUE(asked.isEmpty()) << "nothing loads before it shows";
    view.show();
    EXPECT_EQ(asked, QList<int>{0});
    EXPECT_DOUBLE_EQ(view.pageView(0)->scale(), 0.8 * 0.5);

    QSignalSpy userMoves(&view, &ZTPagedImageView::pageChanged);
    QSignalSpy finished(&view, &ZTPagedImageView::animationFinished);
    QElapsedTimer clock;
    clock.start();
    view.animateToPage(2);
    EXPECT_EQ(view.currentPage(), 2);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_GE(clock.elapsed(), 450);
    EXPECT_EQ(view.pageView(2)->x(), 0);
    EXPECT_TRUE(view.isLoaded(1)) << "passed through on the way";
    EXPECT_EQ(userMoves.size(), 0) << "the owner's move is not the user's";

    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_EQ(userMoves.size(), 1);
    EXPECT_EQ(userMoves.first().first().toInt(), 1);
    view.setCurrentPage(1);
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(150, 75));
    QTest::mouseMove(&view, QPoint(80, 75));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(80, 75));
    EXPECT_EQ(view.currentPage(), 2);
    EXPECT_EQ(userMoves.size(), 2);
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(150, 75));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(140, 75));
    EXPECT_EQ(view.currentPage(), 2) << "a short drag stays";
}

// A page zooms about the pointer and pans only when larger than the view; a failed load shows
// its text; an SVG that does not read is a failed load too.
TEST(ZTZoomableImageView, ZoomsPansAndFails)
{
    ZTZoomableImageView view;
    view.resize(200, 100);
    view.show();
    view.setImage(viewerPageImage(Qt::red));
    EXPECT_DOUBLE_EQ(view.scale(), 1.0 / 3.0);
    EXPECT_FALSE(view.canPan());
    view.zoomBy(4, QPointF(100, 50));
    EXPECT_TRUE(view.canPan());
    view.setImage(viewerPageImage(Qt::green)); // another frame of the same size keeps the zoom
    EXPECT_TRUE(view.canPan());
    view.setSvg("<svg");
    EXPECT_EQ(view.state(), ZTZoomableImageView::State::failed);
    view.setFailed(QStringLiteral("Could not load the file"));
    EXPECT_EQ(view.failureText(), u"Could not load the file");
    ZTZoomableImageView small({.maxInitialScale = 1.0});
    small.resize(800, 800);
    small.show();
    small.setImage(viewerPageImage(Qt::red, {40, 20}));
    EXPECT_DOUBLE_EQ(small.scale(), 1.0) << "a small picture keeps its own size";
}

// A drawing read on a worker shows once read. A later picture wins over one still being read,
// whichever of them is ready first; a drawing that does not read fails; a view that went while
// it was read is not touched.
TEST(ZTZoomableImageView, ReadsADrawingOnAWorker)
{
    using State = ZTZoomableImageView::State;
    const auto drawing = [](int width) {
        return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                              "height=\"50\"><rect width=\"%1\" height=\"50\"/></svg>")
            .arg(width)
            .toUtf8();
    };
    // Every worker done and its answer delivered.
    const auto settle = [] {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
    };
    enum class Then { nothing, laterDrawing, drawingAtOnce, image, failure };
    struct Case
    {
        const char *what;
        QByteArray first;
        Then then;
        State state;
        QSize size;
    };
    const Case cases[] = {
        {"a drawing", drawing(300), Then::nothing, State::shown, {300, 50}},
        {"not a drawing", "<svg", Then::nothing, State::failed, {0, 0}},
        {"a later drawing", drawing(300), Then::laterDrawing, State::shown, {120, 50}},
        {"a drawing set at once", drawing(300), Then::drawingAtOnce, State::shown, {120, 50}},
        {"an image", drawing(300), Then::image, State::shown, {400, 300}},
        {"a failure", drawing(300), Then::failure, State::failed, {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ZTZoomableImageView view;
        view.resize(200, 100);
        view.show();
        QSignalSpy taken(&view, &ZTZoomableImageView::pictureChanged);
        view.setSvgInBackground(c.first);
        EXPECT_TRUE(view.isReading());
        switch (c.then) {
        case Then::nothing:
            break;
        case Then::laterDrawing:
            view.setSvgInBackground(drawing(120));
            break;
        case Then::drawingAtOnce:
            view.setSvg(drawing(120));
            break;
        case Then::image:
            view.setImage(viewerPageImage(Qt::red));
            break;
        case Then::failure:
            view.setFailed(QStringLiteral("Could not load the file"));
            break;
        }
        ASSERT_TRUE(waitUntil([&] { return !view.isReading(); }));
        settle();
        EXPECT_EQ(view.state(), c.state);
        EXPECT_EQ(view.pictureSize(), c.size);
        EXPECT_EQ(view.isSvg(), c.state == State::shown && c.then != Then::image);
        EXPECT_EQ(taken.size(), 1) << "one picture taken; a drawing read too late never shows";
    }
    auto *gone = new ZTZoomableImageView;
    gone->setSvgInBackground(drawing(300));
    delete gone;
    settle();
}

} // namespace
} // namespace zt

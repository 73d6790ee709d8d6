#include "viewer_world.h"

#include "application/l10n/application_text.h"
#include "application/slideouts/content_viewers/zt_file_content_viewers.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/models/zt_paging_model.h"
#include "core/services/content_viewer_service.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/json/zt_json_tree_model.h"
#include "test_server/answer_sequence.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/data_grid/zt_spreadsheet_data_grid.h"
#include "widgets/data_paging/zt_data_pager.h"
#include "widgets/viewers/zt_paged_image_view.h"
#include "widgets/viewers/zt_source_views.h"
#include "widgets/viewers/zt_xml_viewer.h"

#include <QMovie>
#include <QPlainTextEdit>
#include <QSysInfo>

#include <algorithm>

namespace zt {
namespace {

namespace Tags = ZTComponentTags;
using Viewer = ZTFileContentViewerSlideout;

QString viewerIdText(qint64 id)
{
    return QString::number(id);
}

class ContentViewersTest : public ViewerWorldTest
{
protected:
    // The viewer of the tag for the file, once its first load has ended.
    template <class W>
    W *open(const QString &tag, qint64 fileId, bool fullWidth = false)
    {
        W *viewer = make<W>(tag, viewerIdText(fileId), fullWidth);
        EXPECT_TRUE(viewer) << tag.toStdString();
        if (!viewer)
            return nullptr;
        QSignalSpy loaded(viewer, &Viewer::loadFinished);
        EXPECT_TRUE(loaded.wait(20000)) << tag.toStdString();
        return viewer;
    }
};

// Each kind opens by its registry tag with the record id the file pane gives, over the demo
// tenant's files, and shows what the file holds.
TEST_F(ContentViewersTest, EachKindShowsItsDemoFile)
{
    auto *txt = open<ZTFileContentViewerTxtSlideout>(Tags::fileContentViewerTxtSlideout, 1010);
    EXPECT_TRUE(txt->content().startsWith(u"Welkom in de map Documenten"));
    EXPECT_TRUE(txt->content().contains(u"[b]ook vet[/b]")) << "markup shows as typed";
    EXPECT_EQ(txt->view()->lineWrapMode(), QPlainTextEdit::WidgetWidth);

    auto *java = open<ZTFileContentViewerCodeSlideout>(Tags::fileContentViewerCodeSlideout, 1011);
    EXPECT_TRUE(java->content().contains(u"public final class Kassabon"));
    auto *dart = open<ZTFileContentViewerCodeSlideout>(Tags::fileContentViewerCodeSlideout, 1012);
    EXPECT_TRUE(dart->content().contains(u"class Prijsregel"));

    auto *xml = open<ZTFileContentViewerXmlSlideout>(Tags::fileContentViewerXmlSlideout, 1013);
    ASSERT_TRUE(waitUntil([xml] { return xml->view()->lines().size() > 2; }));
    EXPECT_EQ(xml->view()->lines().first().first().text,
              u"<assortiment filiaal=\"Centrum\" week=\"27\">");

    auto *json = open<ZTFileContentViewerJsonSlideout>(Tags::fileContentViewerJsonSlideout, 1014);
    EXPECT_EQ(json->content().keys(),
              (QStringList{u"filialen"_qs, u"bijgewerkt"_qs, u"contact"_qs}));
    auto *array = open<ZTFileContentViewerJsonSlideout>(Tags::fileContentViewerJsonSlideout, 1015);
    EXPECT_EQ(array->content().keys(), QStringList{u"objects"_qs}) << "a top-level array";
    EXPECT_EQ(array->model()->data(array->model()->index(0, 1)).toString(), u"[3]");

    auto *html = open<ZTFileContentViewerHtmlSlideout>(Tags::fileContentViewerHtmlSlideout, 1016);
    EXPECT_TRUE(html->content().startsWith(u"# Nieuwsbrief juli")) << html->content().toStdString();
    EXPECT_TRUE(html->content().contains(u"**zomeractie**"));
    EXPECT_TRUE(html->content().contains(u"(https://porvelt.example/acties)"));
    auto *markdown =
        open<ZTFileContentViewerMarkdownSlideout>(Tags::fileContentViewerMarkdownSlideout, 1017);
    EXPECT_TRUE(markdown->content().startsWith(u"# Huisregels"));
    EXPECT_TRUE(markdown->view()->toPlainText().contains(u"Groet elke klant."));

    auto *raster =
        open<ZTFileContentViewerImageSlideout>(Tags::fileContentViewerImageSlideout, 1020);
    EXPECT_EQ(raster->view()->state(), ZTZoomableImageView::State::shown);
    EXPECT_EQ(raster->view()->pictureSize(), QSize(640, 400));
    auto *svg = open<ZTFileContentViewerImageSlideout>(Tags::fileContentViewerImageSlideout, 1021);
    EXPECT_TRUE(svg->view()->isSvg());
    EXPECT_EQ(svg->view()->pictureSize(), QSize(480, 320));
    // The picture on the storage host loads without the session key.
    auto *elsewhere =
        open<ZTFileContentViewerImageSlideout>(Tags::fileContentViewerImageSlideout, 1023);
    EXPECT_EQ(elsewhere->view()->state(), ZTZoomableImageView::State::shown);
    EXPECT_TRUE(m_served->fileLinks.downloads().constLast().authorization.isEmpty());

    auto *video =
        open<ZTFileContentViewerVideoSlideout>(Tags::fileContentViewerVideoSlideout, 1030);
    EXPECT_FALSE(video->isWaiting());
    EXPECT_EQ(video->message(), u"An internal viewer for 'Video' is not available yet for "_qs +
                                    QSysInfo::kernelType() + u'.');
    EXPECT_FALSE(video->expandButton()) << "never for a video";

    auto *sheet = open<ZTFileContentViewerSpreadsheetSlideout>(
        Tags::fileContentViewerSpreadsheetSlideout, 505);
    EXPECT_EQ(sheet->grid()->fileId(), std::optional<qint64>(505));
    EXPECT_EQ(sheet->grid()->rows(), 4096);
    EXPECT_TRUE(waitUntil(
        [sheet] { return sheet->grid()->display() == ZTSpreadsheetDataGrid::Display::grid; },
        20000));

    auto *large = open<ZTFileContentViewerTxtSlideout>(Tags::fileContentViewerTxtSlideout, 1018);
    EXPECT_EQ(large->notice(), u"File too large to show (over 10 MB)");
    EXPECT_TRUE(large->content().isEmpty());
}

// A GIF (by the chosen file's name) plays its frames once and keeps the last; one animation is
// alive at a time.
TEST_F(ContentViewersTest, AGifPlaysOnce)
{
    auto *gif = open<ZTFileContentViewerImageSlideout>(Tags::fileContentViewerImageSlideout, 1022);
    EXPECT_EQ(gif->imageKind(), u"gif");
    ASSERT_TRUE(gif->movie());
    ASSERT_TRUE(waitUntil([gif] { return gif->movie()->state() == QMovie::Paused; }, 10000));
    EXPECT_EQ(gif->framesShown(), 3);
    EXPECT_EQ(gif->movie()->currentFrameNumber(), 2);
    EXPECT_EQ(gif->view()->pictureSize(), QSize(120, 80));
}

// The frame: caption from the store when drawn, expand/contract on the slideout's model (none at
// full width), close stops the viewer's own component id.
TEST_F(ContentViewersTest, CaptionButtonsAndClose)
{
    auto *viewer = make<ZTFileContentViewerTxtSlideout>(Tags::fileContentViewerTxtSlideout,
                                                        QStringLiteral("1010"));
    const std::function<QString()> caption = viewer->caption(viewer);
    EXPECT_EQ(caption(), u"File ''") << "the store does not hold the file yet";
    QSignalSpy loaded(viewer, &Viewer::loadFinished);
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_EQ(caption(), u"File 'leesmij.txt'");
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    EXPECT_EQ(caption(), u"Bestand 'leesmij.txt'");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    ASSERT_TRUE(viewer->expandButton());
    EXPECT_FALSE(viewer->expandButton()->isExpanded());
    viewer->expandButton()->press();
    drainMicrotasks();
    EXPECT_TRUE(m_scaffold.fullWidthSlideout());
    EXPECT_TRUE(viewer->expandButton()->isExpanded());
    viewer->expandButton()->press();
    drainMicrotasks();
    EXPECT_FALSE(m_scaffold.fullWidthSlideout());

    viewer->closeButton()->press();
    drainMicrotasks();
    EXPECT_EQ(stops, QStringList{u"viewer-1"_qs});

    auto *full = make<ZTFileContentViewerTxtSlideout>(Tags::fileContentViewerTxtSlideout,
                                                      QStringLiteral("1010"), true);
    EXPECT_FALSE(full->expandButton()) << "embedded at full width: the close button alone";
    EXPECT_TRUE(full->closeButton());
}

// What goes wrong is said where the viewer would stay empty: no file, a failed GET (204, 404),
// a body past the cap; the latest load wins.
TEST_F(ContentViewersTest, AFailedLoadSaysSo)
{
    struct Case
    {
        const char *what;
        QString payload;
        std::optional<HttpReply> reply;
    };
    const Case cases[] = {
        {"a file nobody has", QStringLiteral("999999"), std::nullopt},
        {"no payload", QString(), std::nullopt},
        {"204", QStringLiteral("1010"), HttpReply{204, {}, {}}},
        {"404", QStringLiteral("1010"), HttpReply{404, "gone", {}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.reply)
            m_served->fileLinks.setContent(1010, *c.reply);
        auto *viewer =
            make<ZTFileContentViewerTxtSlideout>(Tags::fileContentViewerTxtSlideout, c.payload);
        QSignalSpy loaded(viewer, &Viewer::loadFinished);
        ASSERT_TRUE(loaded.wait(10000));
        EXPECT_EQ(viewer->notice(), u"Could not load the file");
        delete viewer;
    }
    // An empty 200 is an empty text, no notice.
    m_served->fileLinks.setContent(1010, QByteArray());
    auto *empty = open<ZTFileContentViewerTxtSlideout>(Tags::fileContentViewerTxtSlideout, 1010);
    EXPECT_TRUE(empty->notice().isEmpty());
    EXPECT_TRUE(empty->content().isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << "the file's own failures are not the user's";
}

// Links open only as web addresses: anything else says "Could not launch <address>"; the
// slideout stays open either way; no resource a document names is ever fetched.
TEST_F(ContentViewersTest, LinksOpenOnlyAsWebAddressesAndNothingIsFetched)
{
    const QUrl image = m_server.offerDownload(QStringLiteral("spion.png"), QByteArray("x"), false);
    m_served->fileLinks.setContent(
        1016, QByteArray("<h1>Kop</h1><img src=\"") + image.toString().toUtf8() +
                  "\"><p><a href=\"https://porvelt.example/\">web</a></p>");
    m_served->fileLinks.setContent(1017, QByteArray("![beeld](") + image.toString().toUtf8() +
                                             ")\n\n[lokaal](/etc/hosts)");
    auto *html = open<ZTFileContentViewerHtmlSlideout>(Tags::fileContentViewerHtmlSlideout, 1016);
    auto *markdown =
        open<ZTFileContentViewerMarkdownSlideout>(Tags::fileContentViewerMarkdownSlideout, 1017);
    html->view()->grab(); // laid out and drawn: still nothing is fetched
    markdown->view()->grab();
    for (const RecordedRequest &request : m_server.requests())
        EXPECT_NE(request.http.path, image.path()) << "a document's picture was fetched";

    struct Case
    {
        const char *target;
        bool launched;
    };
    for (const Case &c : {Case{"HTTPS://porvelt.example/acties", true}, Case{"#kop", false},
                          Case{"huisregels.md", false}, Case{"file:///etc/hosts", false},
                          Case{"httpx://porvelt.example", false}}) {
        SCOPED_TRACE(c.target);
        m_launcher.launcher->launched.clear();
        errors.clear();
        html->onHyperlink(QString::fromLatin1(c.target));
        ASSERT_TRUE(waitUntil(
            [&] { return !m_launcher.launcher->launched.isEmpty() || !errors.isEmpty(); }));
        EXPECT_EQ(m_launcher.launcher->launched.size(), c.launched ? 1 : 0);
        EXPECT_EQ(errors, c.launched ? QStringList()
                                     : QStringList{u"Could not launch "_qs +
                                                   QString::fromLatin1(c.target)});
    }
    errors.clear();
    html->onHyperlink(QString());
    drainMicrotasks();
    EXPECT_TRUE(errors.isEmpty()) << "a link without a target does nothing";
    EXPECT_TRUE(stops.isEmpty()) << "the slideout stays open";
}

// The video's button hands only a web address to the system and stays open.
TEST_F(ContentViewersTest, TheVideoOpensOnlyAWebAddressOutside)
{
    auto *video =
        open<ZTFileContentViewerVideoSlideout>(Tags::fileContentViewerVideoSlideout, 1030);
    video->openButton()->press();
    ASSERT_TRUE(waitUntil([&] { return !m_launcher.launcher->launched.isEmpty(); }));
    EXPECT_EQ(m_launcher.launcher->launched.first().toString(), video->url());
    EXPECT_TRUE(stops.isEmpty());

    m_server.setAnswerSequence(QStringLiteral("corvaneStorage"), QStringLiteral("getFileLink"),
                               {HttpReply{200, "\"file:///tmp/winkeltour.mp4\""}});
    auto *local =
        open<ZTFileContentViewerVideoSlideout>(Tags::fileContentViewerVideoSlideout, 1031);
    m_launcher.launcher->launched.clear();
    local->onOpenExternal();
    ASSERT_TRUE(waitUntil([&] { return !errors.isEmpty(); }));
    EXPECT_EQ(errors.first(), u"Could not launch file:///tmp/winkeltour.mp4");
    EXPECT_TRUE(m_launcher.launcher->launched.isEmpty());
    EXPECT_TRUE(stops.isEmpty());
}

// The font's facts pick italic only for "italic" and weight 700 only for "bold", exactly; a
// family the registry does not hold shows in the default font with "Font not loaded".
TEST_F(ContentViewersTest, FontMapping)
{
    m_fonts->registerFamily(
        QStringLiteral("DejaVu Sans"),
        {ZTDynamicFont(2, QStringLiteral("00"), 1, QStringLiteral("DejaVu Sans"), 1050,
                       QStringLiteral("normal"), QStringLiteral("bold"))});
    struct Case
    {
        const char *style, *weight;
        bool italic;
        QFont::Weight shown;
    };
    for (const Case &c :
         {Case{"italic", "bold", true, QFont::Bold}, Case{"Italic", "Bold", false, QFont::Normal},
          Case{"normal", "bold", false, QFont::Bold},
          Case{"oblique", "light", false, QFont::Normal}}) {
        SCOPED_TRACE(std::string(c.style) + "/" + c.weight);
        CorvaneFontInfoResult info;
        info.familyParsed = QStringLiteral("DejaVu Sans");
        info.styleParsed = QString::fromLatin1(c.style);
        info.weightParsed = QString::fromLatin1(c.weight);
        const std::optional<QFont> font =
            ZTFileContentViewerFontSlideout::sampleFont(info, m_fonts.get());
        ASSERT_TRUE(font);
        EXPECT_EQ(font->italic(), c.italic);
        EXPECT_EQ(font->weight(), c.shown);
        EXPECT_EQ(font->pixelSize(), 42);
    }

    auto *bold = open<ZTFileContentViewerFontSlideout>(Tags::fileContentViewerFontSlideout, 1050);
    EXPECT_EQ(bold->sample()->text(), u"DejaVu Sans") << "the sample is the family's name";
    EXPECT_EQ(bold->information()->text(), u"DejaVu Sans - 42 - normal - w700");
    auto *unknown =
        open<ZTFileContentViewerFontSlideout>(Tags::fileContentViewerFontSlideout, 1052);
    EXPECT_EQ(unknown->sample()->text(), u"Kalmera");
    EXPECT_EQ(unknown->information()->text(), u"Font not loaded");
}

// How often the viewer asked the server to render a file's previews.
int previewGenerations(const LoopbackServer &server)
{
    return int(std::count_if(
        server.requests().cbegin(), server.requests().cend(), [](const RecordedRequest &request) {
            return request.endpoint == u"corvanePreviewGenerator" && request.method == u"create";
        }));
}

// A PDF shows the server's preview picture of each page, the pager only for more than one;
// the pager moves the pages and a swipe leaves the pager alone.
TEST_F(ContentViewersTest, APdfShowsTheServersPages)
{
    auto *pdf = open<ZTFileContentViewerPdfSlideout>(Tags::fileContentViewerPdfSlideout, 816);
    EXPECT_FALSE(pdf->isLoading());
    EXPECT_EQ(pdf->pageCount(), 3);
    EXPECT_EQ(pdf->pages()->pageCount(), 3);
    EXPECT_EQ(pdf->previewLinks().size(), 3);
    EXPECT_TRUE(std::none_of(pdf->previewLinks().cbegin(), pdf->previewLinks().cend(),
                             [](const QString &link) { return link.isEmpty(); }));
    EXPECT_FALSE(pdf->previewsRequested()) << "the server holds the pages";
    EXPECT_EQ(previewGenerations(m_server), 0);
    EXPECT_FALSE(pdf->pager()->isHidden());
    ASSERT_TRUE(waitUntil(
        [pdf] { return pdf->pages()->pageView(0)->state() == ZTZoomableImageView::State::shown; }));

    pdf->pagingModel().gotoPage(2);
    ASSERT_TRUE(waitUntil([pdf] { return pdf->pages()->currentPage() == 2; }));
    pdf->pages()->setCurrentPage(1); // as a swipe lands
    drainMicrotasks();
    EXPECT_EQ(pdf->pagingModel().currentPage(), 2);
}

// Previews the server does not hold are asked for once in the viewer's life, whether or not
// they come; a template shows its own stored file before its linked thumbnail file, but only
// when the storage holds it.
TEST_F(ContentViewersTest, APdfGeneratesPreviewsOnceAndPrefersATemplatesOwnFile)
{
    struct Case
    {
        qint64 fileId;
        qint64 shownId;
        int generations;
        int pages;
    };
    for (const Case &c :
         {Case{817, 817, 1, 1}, Case{818, 818, 1, 0}, Case{821, 821, 0, 1}, Case{822, 503, 0, 1}}) {
        SCOPED_TRACE(c.fileId);
        m_server.clearRequests();
        auto *pdf =
            open<ZTFileContentViewerPdfSlideout>(Tags::fileContentViewerPdfSlideout, c.fileId);
        ASSERT_TRUE(pdf->shownFile());
        EXPECT_EQ(pdf->shownFile()->id, std::optional<qint64>(c.shownId));
        EXPECT_EQ(previewGenerations(m_server), c.generations);
        EXPECT_EQ(pdf->previewsRequested(), c.generations > 0);
        EXPECT_FALSE(pdf->isLoading());
        EXPECT_EQ(pdf->pageCount(), c.pages);
        EXPECT_TRUE(pdf->pager()->isHidden()) << "one page or none: no pager";
        delete pdf;
    }
    EXPECT_TRUE(errors.isEmpty());
}

// A template opened while the definitions are still on their way (just after sign-in) shows
// its linked thumbnail file all the same: the viewer asks for the file's own definitions.
TEST_F(ContentViewersTest, ATemplateOpenedBeforeTheDefinitionsCameShowsItsLinkedFile)
{
    MetadataDefinitionsStore unloaded(*m_client, m_bus, *m_model, kPorvelt); // never fetched
    m_window->scope().provideExternal<MetadataDefinitionsStore>(&unloaded);
    ASSERT_FALSE(unloaded.findDefinitionById(810));
    auto *pdf = open<ZTFileContentViewerPdfSlideout>(Tags::fileContentViewerPdfSlideout, 822);
    ASSERT_TRUE(pdf && pdf->shownFile());
    EXPECT_EQ(pdf->shownFile()->id, std::optional<qint64>(503));
    delete pdf;
}

// The grid is made anew when the width mode or the file changes, and kept otherwise.
TEST_F(ContentViewersTest, TheSpreadsheetGridFollowsWidthAndFile)
{
    auto *sheet = open<ZTFileContentViewerSpreadsheetSlideout>(
        Tags::fileContentViewerSpreadsheetSlideout, 505);
    const int made = sheet->gridsMade();
    ZTSpreadsheetDataGrid *first = sheet->grid();
    m_bus.fire(UserInfoModelEvent{}); // a notification that changes neither
    drainMicrotasks();
    EXPECT_EQ(sheet->grid(), first);
    m_scaffold.setFullWidthSlideout(true);
    drainMicrotasks();
    EXPECT_EQ(sheet->gridsMade(), made + 1);
    EXPECT_EQ(sheet->grid()->fileId(), std::optional<qint64>(505));
    m_scaffold.setFullWidthSlideout(false);
    drainMicrotasks();
    EXPECT_EQ(sheet->gridsMade(), made + 2);
}

} // namespace
} // namespace zt

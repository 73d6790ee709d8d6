/*
 * Checks what the server tells about PDFs and what it makes of a layout's token tree. A tree is
 * built here or read from a golden file, turned into compact JSON and sent with toPDF. The result
 * is then followed to where it surfaces: the kept render, the file's content, its preview and
 * thumbnail, and the pushes. The served state is shared by the calls of a test, so its switches
 * and queued answers apply to the calls after them. Tests that watch pushes start listening before
 * they render.
 */
#include "demo_client_fixture.h"

#include "pkg_core/pdf_rect.h"
#include "pkg_core/zt_detach.h"
#include "pkg_pdflib_tokens/tokens.h"
#include "protocol/exceptions/corvane_exception.h"
#include "protocol/messages/push_messages.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"
#include "test_server/file_images.h"
#include "test_server/token_painter.h"

#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace zt {
namespace {

// The facts of the demo's PDFs and the renders of layouts, as the program's client asks them,
// signed in as Porvelt's anna.
class LayoutRendersTest : public DemoClientTest
{
protected:
    void SetUp() override
    {
        DemoClientTest::SetUp();
        ASSERT_TRUE(signIn(u"anna@porvelt.example"_qs, u"demo-anna-102"_qs));
    }
    // Boxes are compared as the text of a PdfRect, so the received and the expected numbers go
    // through the same formatting.
    static QString boxText(const PdfBoxFields &box)
    {
        return PdfRect(box.llx, box.lly, box.urx, box.ury).toString();
    }

    // The status and body of a GET with the session key, or of a POST of JSON to the server.
    std::pair<int, QByteArray> fetch(const QString &address, const QByteArray &post = {})
    {
        QNetworkRequest request{QUrl(address)};
        request.setRawHeader("Authorization",
                             runTask(m_client->authorizationFor(m_server.address())).value());
        // An empty body is what makes the request a GET, so a POST has to carry at least one byte.
        if (!post.isEmpty())
            request.setHeader(QNetworkRequest::ContentTypeHeader,
                              QByteArrayLiteral("application/json"));
        QNetworkReply *reply =
            post.isEmpty() ? m_network.get(request) : m_network.post(request, post);
        // EXPECT instead of ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(waitUntil([reply] { return reply->isFinished(); }));
        // The deletion waits for the event loop, so the status and body can still be read below. A
        // reply without an HTTP status gives 0.
        reply->deleteLater();
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                reply->readAll()};
    }
    // No slash is put between the two parts, so the server's address has to end in one.
    std::pair<int, QByteArray> control(const QByteArray &body)
    {
        return fetch(m_server.address().toString() + u"_control/render"_qs, body);
    }
    QImage preview(qint64 fileId, qint64 page = 0)
    {
        const std::optional<QString> link = runTask(m_client->corvaneStorage.getPreviewLink(
            m_server.address().toString(), StorageId::Persistent, kPorvelt, fileId, 1, page));
        // Without a link, or with bytes that are no picture, the image is null. Its size is then 0
        // by 0, which the tests that expect no drawn page tell apart from 300 by 200.
        return link ? QImage::fromData(fetch(*link).second) : QImage();
    }
    // Returns the list itself and not a copy, so a test that keeps the reference sees the pushes
    // that arrive later.
    QList<QString> &listenToImagePushes()
    {
        m_listening = m_client->corvaneEntityNotifier.notifications().listen(
            ZTStreamHandlers<std::any>{.onData = [this](const std::any &item) {
                // The pointer form of any_cast gives null for another type instead of throwing, so
                // other notifications are passed over.
                if (const auto *t = std::any_cast<CorvaneThumbnailChanged>(&item))
                    m_pushed.append(u"thumbnail "_qs + QString::number(t->id));
                else if (const auto *p = std::any_cast<CorvanePreviewChanged>(&item))
                    m_pushed.append(u"preview "_qs + QString::number(p->id));
            }});
        // Waits until the server has the stream open; a push sent before that could not reach this
        // client and a later count would fall short.
        EXPECT_TRUE(waitUntil([&] { return !m_server.sockets().openStreams().isEmpty(); }));
        return m_pushed;
    }
    JsonBlob blobOf(const pdflib::IToken &tree)
    {
        return JsonBlob::fromString(QByteArrayView(tree.toCompactJson()));
    }

    static constexpr qint64 kPorvelt = 2;
    static constexpr qint64 kWendrik = 3;
    // A PDF of three pages whose trim box and media box differ.
    static constexpr qint64 kCatalogue = 816;
    // The picture that the drawn layout refers to by its id.
    static constexpr qint64 kTulips = 503;
    static constexpr qint64 kShelfCard = 3930; // "Schapkaart actie.pdf" in Sjablonen/Acties
    static constexpr qint64 kActions = 3880;
    static constexpr qint64 kOtherCustomersFile = 2840;

    QNetworkAccessManager m_network;
    ZTStreamSubscription m_listening;
    QList<QString> m_pushed;
};

using namespace pdflib;

// A Pdflib root over one 300 by 200 point page (y up) with these tokens on its "Pagina" layer,
// a hidden "Snij-file" layer that would cover it all in green, the spot colour "blauw" and the
// layers as the client defines them.
TokenPtr pageTree(Tokens content)
{
    // The green rectangle comes after the content and spans the whole page, so if the hidden layer
    // were drawn it would cover each spot the tests look at.
    Tokens page = tokens(
        make<Layer>(u"Pagina"_qs, std::move(content)),
        make<Layer>(
            u"Snij-file"_qs,
            tokens(make<Strokefillcontext>(tokens(
                make<Fill>(1.0, 1.0, u"00FF00"_qs),
                make<Rectangle>(RectangleOptions{.llx = 0, .lly = 0, .urx = 300, .ury = 200}))))));
    // The second layer has its print state off but its view state on; since the tests expect it
    // not to be drawn, the print state decides. The names given to Makelayer match those of the
    // layers on the page. The spot colour is full cyan and magenta without yellow or black, which
    // comes out as pure blue, 0, 0, 255.
    return make<Pdflib>(tokens(make<Document>(tokens(
        make<Fonts>(),
        make<Colors>(tokens(make<Makespotcolor>(MakespotcolorOptions{
            .name = u"blauw"_qs, .c = u"1.0"_qs, .m = u"1.0"_qs, .y = u"0.0"_qs, .k = u"0.0"_qs}))),
        make<Graphicsstates>(tokens(make<Makegraphicsstate>())),
        make<Layers>(tokens(
            make<Makelayer>(u"Pagina"_qs),
            make<Makelayer>(u"Snij-file"_qs, u"initialprintstate=false initialviewstate=true"_qs))),
        make<Page>(PageOptions{.width = 300, .height = 200, .options = u"topdown=false"_qs},
                   std::move(page))))));
}

// The tint is the strength of the colour from 0 to 1: black at 0.5 becomes the grey 128. The
// surrounding Save keeps the fill from reaching the shapes that follow.
TokenPtr filled(const QString &color, double tint, TokenPtr shape)
{
    return make<Save>(
        tokens(make<Strokefillcontext>(tokens(make<Fill>(1.0, tint, color), std::move(shape)))));
}

// The server state's boxes and pages of a file, else its stored object's.
TEST_F(LayoutRendersTest, PdfBoxesAndPageCountsOfAFile)
{
    auto &info = m_client->corvanePdfInfo;
    EXPECT_EQ(runTask(info.getPageCount(kPorvelt, kCatalogue)), 3);
    EXPECT_EQ(boxText(runTask(info.getTrimbox(kPorvelt, kCatalogue))),
              PdfRect(0, 0, 595.2756, 841.8898).toString());
    // The media box is about 17.008 points wider and higher than the trim box, which is 8.504
    // points or 3 mm on each side.
    EXPECT_EQ(boxText(runTask(info.getMediabox(kPorvelt, kCatalogue))),
              PdfRect(0, 0, 612.2834645669291, 858.8976377952756).toString());

    // A file stored with two pages and a media box, no trim box.
    const JsonMapPtr file = m_served->records.record(u"CorvaneFile"_qs, 503);
    ASSERT_TRUE(file);
    // The text has no cross-reference table or trailer, so the answers below rest on the entries
    // as they stand. The second page has no box of its own, and the size expected is that of the
    // first.
    m_served->uploads.setObject(m_served->uploads.filePath(*file),
                                "%PDF-1.4\n1 0 obj << /Type /Pages /Count 2 >>\n"
                                "2 0 obj << /Type /Page /MediaBox [0 0 100.5 200] >>\n"
                                "3 0 obj << /Type/Page >>\n");
    EXPECT_EQ(runTask(info.getPageCount(kPorvelt, 503)), 2);
    EXPECT_EQ(boxText(runTask(info.getMediabox(kPorvelt, 503))),
              PdfRect(0, 0, 100.5, 200).toString());
    // A missing trim box is answered as the empty rectangle and not as the media box.
    EXPECT_EQ(boxText(runTask(info.getTrimbox(kPorvelt, 503))), PdfRect().toString());

    EXPECT_ANY_THROW(runTask(info.getMediabox(kWendrik, kCatalogue))) << "403";
    EXPECT_ANY_THROW(runTask(info.getPageCount(kWendrik, kCatalogue))) << "403";
    // One queued reply is used for the next call in place of the real answer.
    m_server.setAnswerSequence(u"corvanePdfInfo"_qs, u"getPageCount"_qs, {HttpReply{500, {}, {}}});
    EXPECT_ANY_THROW(runTask(info.getPageCount(kPorvelt, kCatalogue)));
    EXPECT_EQ(runTask(info.getPageCount(kPorvelt, kCatalogue)), 3) << "the sequence is used up";
}

// Each render is kept with the tree as the client wrote it; false and failures come from the
// switch and the answer sequences.
TEST_F(LayoutRendersTest, RendersAreAnsweredAndKept)
{
    // The same bytes are expected back from the kept render, so the long fraction must not be
    // rounded or rewritten on the way.
    const QByteArray tree = R"({"type":"Pdflib","gridsize":28.34645669291339,"children":[]})";
    auto &penrova = m_client->corvanePenrova;
    EXPECT_TRUE(
        runTask(penrova.toPDF(kPorvelt, 801, 821, JsonBlob::fromString(QByteArrayView(tree)))));
    // Switched off, the server still accepts the call and keeps it, but answers false.
    m_served->renders.rendered = false;
    EXPECT_FALSE(
        runTask(penrova.toPDF(kPorvelt, 801, 1600, JsonBlob::fromString(QByteArrayView(tree)))));
    EXPECT_ANY_THROW(
        runTask(penrova.toPDF(kWendrik, 801, 821, JsonBlob::fromString(QByteArrayView(tree)))));
    m_server.setAnswerSequence(u"corvanePenrova"_qs, u"toPDF"_qs, {HttpReply{500, {}, {}}});
    EXPECT_ANY_THROW(
        runTask(penrova.toPDF(kPorvelt, 801, 821, JsonBlob::fromString(QByteArrayView(tree)))));

    const QList<LayoutRenders::Render> &renders = m_served->renders.renders();
    // Four calls were made: the first and the one answered false are kept, in the order they came.
    ASSERT_EQ(renders.size(), 2) << "the refused and the failed are not kept";
    EXPECT_EQ(renders[0].customerId, kPorvelt);
    EXPECT_EQ(renders[0].parentId, 801);
    EXPECT_EQ(renders[0].fileId, 821);
    EXPECT_EQ(renders[0].pdflibTokens, tree);
    EXPECT_EQ(renders[1].fileId, 1600);
}

// A render draws the tree's page (y up, placed, turned, tinted, spot colours, the picture of
// the file it names; the hidden layer not) into the file's PDF, which its link then serves,
// and into its preview page and thumbnail, announced by the two pushes.
TEST_F(LayoutRendersTest, ADrawnLayoutBecomesTheFilesPdfPreviewsAndThumbnail)
{
    QList<QString> &pushed = listenToImagePushes();
    // An image token names its picture by this JSON in the place of a file name.
    const QString reference = u"{\"imageId\":\"503\",\"pageIndex\":0,\"pageCount\":1}"_qs;
    // The square is drawn around its own middle, which the Translate puts at 220, 100 before the
    // Rotate turns it. In the other order the shift itself would be turned and the square would
    // land elsewhere.
    const TokenPtr tree = pageTree(tokens(
        filled(u"FF0000"_qs, 1.0,
               make<Rectangle>(RectangleOptions{.llx = 20, .lly = 20, .urx = 120, .ury = 80})),
        make<Save>(tokens(
            make<Translate>(220, 100), make<Rotate>(45),
            make<Strokefillcontext>(tokens(
                make<Fill>(1.0, 1.0, u"blauw"_qs),
                make<Rectangle>(RectangleOptions{.llx = -30, .lly = -30, .urx = 30, .ury = 30}))))),
        filled(u"000000"_qs, 0.5,
               make<Ellipse>(EllipseOptions{.x = 60, .y = 160, .radiusx = 20, .radiusy = 20})),
        make<Save>(tokens(make<Image>(
            ImageOptions{.filename = reference,
                         .x = 150,
                         .y = 140,
                         .width = 60,
                         .height = 40,
                         .options = u"showborder=false position={center} fitmethod=entire"_qs})))));
    ASSERT_TRUE(
        runTask(m_client->corvanePenrova.toPDF(kPorvelt, kActions, kShelfCard, blobOf(*tree))));

    const LayoutRenders::Render &render = m_served->renders.renders().constLast();
    EXPECT_TRUE(render.answer);
    EXPECT_TRUE(render.pdf.startsWith("%PDF-"));
    const std::optional<QString> content = runTask(m_client->corvaneStorage.getFileLink(
        m_server.address().toString(), kPorvelt, kShelfCard, 1));
    ASSERT_TRUE(content);
    EXPECT_EQ(fetch(*content).second, render.pdf) << "the file's content is the PDF";
    const JsonMapPtr file = m_served->records.record(u"CorvaneFile"_qs, kShelfCard);
    EXPECT_EQ(m_served->uploads.object(m_served->uploads.filePath(*file)), render.pdf);

    // The tree has one page, so the file has one preview page.
    EXPECT_EQ(runTask(m_client->corvaneFilePersister.getPreviewCountById(kPorvelt, kShelfCard,
                                                                         StorageId::Persistent)),
              1);
    const QImage page = preview(kShelfCard);
    ASSERT_EQ(page.size(), QSize(300, 200)) << "a point a pixel";
    const JsonMapPtr tulips = m_served->records.record(u"CorvaneFile"_qs, kTulips);
    // The expected colour is read from the server's own preview of the picture, so the test does
    // not depend on how that picture is coloured.
    const QImage picture = m_served->images.previewImage(*tulips, 0);
    struct Spot
    {
        const char *what;
        QPointF at; // points, y up
        QColor expected;
    };
    // Image rows count down from the top while the spots count up from the bottom: y 50 is row
    // 150. A y of 0 would give row 200, one past the last, so spots have to lie above the bottom
    // edge.
    const auto pixel = [&](QPointF at) { return page.pixelColor(int(at.x()), int(200 - at.y())); };
    // Turned by 45 degrees, the square of half side 30 reaches 42.4 points along the axis, so 258
    // (38 from the middle) is inside. The spot 28 right and 28 up lies 39.6 along the turned
    // direction, past 30, and stays white. The picture's box spans y 140 to 180, its top fifth 172
    // to 180, and 176 is the middle of that band; x 153 is 3 points from the left edge.
    for (const Spot &spot : {
             Spot{"the red rectangle", {70, 50}, QColor(255, 0, 0)},
             Spot{"outside it", {15, 50}, QColor(255, 255, 255)},
             Spot{"the turned square's corner, on its axis", {258, 100}, QColor(0, 0, 255)},
             Spot{"where the square's corner would be unturned", {248, 128}, QColor(255, 255, 255)},
             Spot{"the black circle at half tint", {60, 160}, QColor(128, 128, 128)},
             // The preview's coloured band (its top fifth), stretched over the whole box: it
             // also reaches where a picture kept in proportion would leave the box empty.
             Spot{"the picture's band", {180, 176}, picture.pixelColor(picture.width() / 2, 60)},
             Spot{"the picture's band, stretched",
                  {153, 176},
                  picture.pixelColor(picture.width() / 2, 60)},
             Spot{"the hidden layer's corner", {5, 5}, QColor(255, 255, 255)},
         }) {
        // A channel may be 8 off, so that a half tint rounded to 127 passes as well as 128.
        const QColor got = pixel(spot.at);
        EXPECT_TRUE(std::abs(got.red() - spot.expected.red()) <= 8 &&
                    std::abs(got.green() - spot.expected.green()) <= 8 &&
                    std::abs(got.blue() - spot.expected.blue()) <= 8)
            << spot.what << ": " << got.name().toStdString() << " for "
            << spot.expected.name().toStdString();
    }

    const std::optional<QString> thumbnail = runTask(m_client->corvaneStorage.getThumbnailLink(
        m_server.address().toString(), kPorvelt, kShelfCard, 1));
    ASSERT_TRUE(thumbnail);
    const QImage tile = QImage::fromData(fetch(*thumbnail).second);
    EXPECT_EQ(tile.size(), QSize(FileImages::kWidth, FileImages::kHeight));
    // On the page the rectangle lies 30 to 130 points left of the middle and 20 to 80 below it, so
    // the tile is read left of and below its own middle.
    EXPECT_EQ(tile.pixelColor(FileImages::kWidth / 2 - 30, FileImages::kHeight / 2 + 17).red(), 255)
        << "the page's red rectangle in the tile";
    // The pushes come over the socket apart from the answer to toPDF, so they are waited for. The
    // comparison after it also fixes their order, preview first.
    ASSERT_TRUE(waitUntil([&] { return pushed.size() == 2; }));
    EXPECT_EQ(pushed, (QList<QString>{u"preview 3930"_qs, u"thumbnail 3930"_qs}));
}

// What draws nothing: false for a file of another customer, a tree without a "Pdflib" root and
// while the switch is off; the typed server error for a token or picture the server does not
// know. None of them stores content or pushes; each answered one is kept.
TEST_F(LayoutRendersTest, RefusedTreesDrawNothing)
{
    QList<QString> &pushed = listenToImagePushes();
    const auto unknownImage = [] {
        return pageTree(tokens(make<Image>(
            ImageOptions{.filename = u"{\"imageId\":\"999999\",\"pageIndex\":0,\"pageCount\":1}"_qs,
                         .width = 10,
                         .height = 10})));
    };
    const auto unknownToken = [] {
        return pageTree(tokens(make<Cdata>(u"<svg/>"_qs, TokenType::Svg)));
    };
    // The two ways to draw nothing: the call answers false, or it throws.
    enum class Outcome { no, typedError };
    struct Case
    {
        const char *what;
        qint64 fileId;
        // A function instead of a finished tree, so that each tree is built when its case runs.
        std::function<TokenPtr()> tree;
        bool switchedOff;
        Outcome outcome;
    };
    for (const Case &c : {
             Case{"another customer's file", kOtherCustomersFile, [] { return pageTree({}); },
                  false, Outcome::no},
             Case{"a tree without its root", kShelfCard,
                  [] { return make<Document>(tokens(make<Page>())); }, false, Outcome::no},
             Case{"the switch off", kShelfCard, [] { return pageTree({}); }, true, Outcome::no},
             Case{"an unknown token", kShelfCard, unknownToken, false, Outcome::typedError},
             Case{"an unknown picture", kShelfCard, unknownImage, false, Outcome::typedError},
             Case{"a page larger than a PDF's", kShelfCard,
                  [] {
                      // Ten million points are about 3.5 kilometres.
                      return make<Pdflib>(tokens(make<Document>(
                          tokens(make<Page>(PageOptions{.width = 1e7, .height = 100})))));
                  },
                  false, Outcome::typedError},
         }) {
        SCOPED_TRACE(c.what);
        // Set again for each case, so the switched-off one does not affect those after it.
        m_served->renders.rendered = !c.switchedOff;
        const qsizetype kept = m_served->renders.renders().size();
        const TokenPtr tree = c.tree();
        if (c.outcome == Outcome::typedError) {
            EXPECT_THROW(runTask(m_client->corvanePenrova.toPDF(kPorvelt, kActions, c.fileId,
                                                                blobOf(*tree))),
                         CorvaneException);
            // A render that ends in the typed error leaves no entry, unlike one answered false,
            // which is kept with an empty PDF.
            EXPECT_EQ(m_served->renders.renders().size(), kept);
        } else {
            EXPECT_FALSE(runTask(
                m_client->corvanePenrova.toPDF(kPorvelt, kActions, c.fileId, blobOf(*tree))));
            ASSERT_EQ(m_served->renders.renders().size(), kept + 1);
            EXPECT_TRUE(m_served->renders.renders().constLast().pdf.isEmpty());
        }
    }
    EXPECT_EQ(runTask(m_client->corvaneFilePersister.getPreviewCountById(kPorvelt, kShelfCard,
                                                                         StorageId::Persistent)),
              1);
    // With drawing off but rendering on, the answer is true although no PDF is made, so true alone
    // does not mean that the file changed.
    m_served->renders.rendered = true;
    m_served->renders.draws = false;
    const TokenPtr tree = pageTree({});
    EXPECT_TRUE(
        runTask(m_client->corvanePenrova.toPDF(kPorvelt, kActions, kShelfCard, blobOf(*tree))))
        << "answered without drawing";
    EXPECT_TRUE(m_served->renders.renders().constLast().pdf.isEmpty());
    EXPECT_NE(preview(kShelfCard).size(), QSize(300, 200)) << "still the drawn preview";
    EXPECT_TRUE(pushed.isEmpty());
}

// "/_control/render": a held answer waits until hold is switched off, a delayed one its delay;
// either stores and pushes only when it goes; "answer" false answers false.
TEST_F(LayoutRendersTest, TheControlCommandHoldsDelaysAndRefusesRenders)
{
    QList<QString> &pushed = listenToImagePushes();
    const TokenPtr tree = pageTree(tokens(
        filled(u"FF0000"_qs, 1.0,
               make<Rectangle>(RectangleOptions{.llx = 0, .lly = 0, .urx = 300, .ury = 200}))));
    const JsonBlob blob = blobOf(*tree);
    // Starts a render without waiting for it, so the test can go on while the server holds the
    // answer. The coroutine lambda captures nothing and takes what it needs as parameters: these
    // live in the coroutine's frame, while captures would be gone with the temporary lambda once
    // it suspends. The optional is taken by reference and has to exist until the answer is
    // written.
    const auto started = [&](std::optional<bool> &answer) {
        detach(
            [](Client &client, JsonBlob tokens, std::optional<bool> &out) -> QCoro::Task<void> {
                out = co_await client.corvanePenrova.toPDF(kPorvelt, kActions, kShelfCard, tokens);
            }(*m_client, blob, answer),
            "render");
    };

    auto [status, body] = control(R"({"hold": true})");
    EXPECT_EQ(status, 200);
    EXPECT_EQ(parseJson(QByteArrayView(body)).toMap()->value(u"hold").toBool(), true);
    std::optional<bool> held;
    started(held);
    // The request has to be at the server before the checks below mean anything.
    ASSERT_TRUE(waitUntil([&] { return m_served->renders.heldCount() == 1; }));
    // Tests whether an answer has come, not what it is: an optional that holds false would count
    // as true here. The answer itself is read with a star further down.
    EXPECT_FALSE(held);
    EXPECT_TRUE(pushed.isEmpty()) << "nothing is stored before the answer goes";
    EXPECT_NE(preview(kShelfCard).size(), QSize(300, 200));
    // Switching hold off lets the waiting answer go before the command replies, so the reply
    // already counts none held.
    EXPECT_EQ(parseJson(QByteArrayView(control(R"({"hold": false})").second))
                  .toMap()
                  ->value(u"held")
                  .toInt(),
              0);
    ASSERT_TRUE(waitUntil([&] { return held.has_value(); }));
    EXPECT_TRUE(*held);
    ASSERT_TRUE(waitUntil([&] { return pushed.size() == 2; }));
    // The tree fills the whole page with red, so the middle pixel shows that the held render was
    // stored once it was let go.
    EXPECT_EQ(preview(kShelfCard).pixelColor(150, 100), QColor(255, 0, 0));

    // Hold is already off, so this render waits for its delay alone and then answers false.
    control(R"({"delayMs": 50, "answer": false})");
    std::optional<bool> delayed;
    started(delayed);
    ASSERT_TRUE(waitUntil([&] { return delayed.has_value(); }));
    EXPECT_FALSE(*delayed);
    // The refused render is kept too: one entry for each of the two calls.
    EXPECT_EQ(m_served->renders.renders().size(), 2);
    EXPECT_EQ(pushed.size(), 2) << "a refused render pushes nothing";
    // The body is valid JSON but no object.
    EXPECT_EQ(control("[]").first, 400);
}

// The trees the client builds of the demo's layouts (its goldens) draw: every token kind the
// client writes, their texts in the installed Roboto, their pictures and PDF pages.
TEST_F(LayoutRendersTest, TheClientsTreesOfTheDemoLayoutsDraw)
{
    struct Case
    {
        const char *golden;
        qint64 fileId;
        qint64 parentId;
        int pages;
    };
    for (const Case &c : {Case{"schapkaart.tokens.json", 821, 801, 1},
                          Case{"winkelkaart.tokens.json", 1600, 801, 2},
                          Case{"wobbler-rond.tokens.json", 3881, kActions, 2}}) {
        SCOPED_TRACE(c.golden);
        // The directory is joined to the slash as adjacent string literals, so the macro has to be
        // a literal itself.
        QFile file(QStringLiteral(ZT_PENROVA_GOLDEN_DIR "/") + QLatin1String(c.golden));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The golden's bytes are sent as they stand, without being parsed into tokens here.
        const QByteArray tree = file.readAll();
        ASSERT_TRUE(runTask(m_client->corvanePenrova.toPDF(
            kPorvelt, c.parentId, c.fileId, JsonBlob::fromString(QByteArrayView(tree)))));
        const LayoutRenders::Render &render = m_served->renders.renders().constLast();
        EXPECT_TRUE(render.pdf.startsWith("%PDF-"));
        // An empty list means that each font the tree names was found and nothing fell back to the
        // substitute.
        EXPECT_TRUE(render.missingFonts.isEmpty()) << render.missingFonts.join(u' ').toStdString();
        EXPECT_EQ(runTask(m_client->corvaneFilePersister.getPreviewCountById(
                      kPorvelt, c.fileId, StorageId::Persistent)),
                  c.pages);
    }
}

// A font the tree names without a file anywhere is drawn in DejaVu Sans and listed.
TEST_F(LayoutRendersTest, AFontWithoutAFileIsDrawnInDejaVuSans)
{
    Tokens flow = tokens(
        make<Translate>(10, 10),
        make<Textflow>(TextflowOptions{.lly = 0,
                                       .urx = 200,
                                       .ury = 40,
                                       .textoptions = u"begoptlistchar=0x3c alignment=left "_qs},
                       tokens(make<Cdata>(
                           u"<fontname=Onbekend-Regular encoding=unicode fontsize=20>Hallo"_qs))));
    const TokenPtr tree = pageTree(std::move(flow));
    ASSERT_TRUE(
        runTask(m_client->corvanePenrova.toPDF(kPorvelt, kActions, kShelfCard, blobOf(*tree))));
    EXPECT_EQ(m_served->renders.renders().constLast().missingFonts,
              QStringList{u"Onbekend-Regular"_qs});
    const QImage page = preview(kShelfCard);
    bool ink = false;
    // Looks along one row, 17 points above the page's bottom edge and so 7 above the flow's lower
    // edge, from x 10, where the Translate puts the flow's origin. One dark pixel is enough, as
    // the shape of the letters is not the point.
    for (int x = 10; x < 80 && !ink; ++x)
        ink = page.pixelColor(x, 200 - 17).red() < 128;
    EXPECT_TRUE(ink) << "the text is drawn all the same";
}

// What a flow draws: its lines' characters without their option lists (whatever character opens
// them), character references read, a carriage return starting the next line.
TEST_F(LayoutRendersTest, AFlowDrawsItsCharactersWithoutTheirOptionLists)
{
    struct Case
    {
        const char *optionListCharacter;
        QStringList lines;
        QStringList drawn;
    };
    const QString bold = u"fontname=Roboto-Bold encoding=unicode fontsize=12"_qs;
    // An option list runs from its opening character to the next closing angle bracket and leaves
    // no gap, so the first line joins up as Actie 2,99. In the second case the bar opens the
    // lists, so the bracketed b read from the character references stays text. In the third, two
    // Cdata tokens give three lines, because the carriage return splits the first.
    for (const Case &c : {
             Case{"0x3c", {u"<"_qs + bold + u">Actie <fontsize=10>2,99"_qs}, {u"Actie 2,99"_qs}},
             Case{"0x7c",
                  {u"|save fillcolor={rgb 1 0 0}>&lt;b&gt;9 &amp; meer|restore>!"_qs},
                  {u"<b>9 & meer!"_qs}},
             Case{"0x3c",
                  {u"<"_qs + bold + u">een\rtwee"_qs, u"drie"_qs},
                  {u"een"_qs, u"twee"_qs, u"drie"_qs}},
         }) {
        SCOPED_TRACE(c.lines.join(u" | ").toStdString());
        Tokens cdata;
        for (const QString &line : c.lines)
            cdata.push_back(make<Cdata>(line));
        Tokens flow = tokens(
            make<Textflow>(TextflowOptions{.lly = 0,
                                           .urx = 200,
                                           .ury = 80,
                                           .textoptions = u"begoptlistchar="_qs +
                                                          QLatin1String(c.optionListCharacter) +
                                                          u" alignment=left "_qs + bold},
                           std::move(cdata)));
        // The painter reads a parsed map, so the tree goes through its JSON text here just as it
        // would on the way to the server, but without a request.
        const JsonMapPtr tree =
            parseJson(QByteArrayView(pageTree(std::move(flow))->toCompactJson())).toMap();
        ASSERT_TRUE(tree);
        EXPECT_EQ(TokenPainter::drawnTextsOf(*tree), c.drawn);
    }
}

} // namespace
} // namespace zt

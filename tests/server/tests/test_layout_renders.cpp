#include "demo_client_fixture.h"

#include "pkg_core/pdf_rect.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"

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
    static QString boxText(const PdfBoxFields &box)
    {
        return PdfRect(box.llx, box.lly, box.urx, box.ury).toString();
    }

    static constexpr qint64 kPorvelt = 2;
    static constexpr qint64 kWendrik = 3;
    static constexpr qint64 kCatalogue = 816;
};

// The server state's boxes and pages of a file, else its stored object's.
TEST_F(LayoutRendersTest, PdfBoxesAndPageCountsOfAFile)
{
    auto &info = m_client->corvanePdfInfo;
    EXPECT_EQ(runTask(info.getPageCount(kPorvelt, kCatalogue)), 3);
    EXPECT_EQ(boxText(runTask(info.getTrimbox(kPorvelt, kCatalogue))),
              PdfRect(0, 0, 595.2756, 841.8898).toString());
    EXPECT_EQ(boxText(runTask(info.getMediabox(kPorvelt, kCatalogue))),
              PdfRect(0, 0, 612.2834645669291, 858.8976377952756).toString());

    // A file stored with two pages and a media box, no trim box.
    const JsonMapPtr file = m_served->records.record(u"CorvaneFile"_qs, 503);
    ASSERT_TRUE(file);
    m_served->uploads.setObject(m_served->uploads.filePath(*file),
                                "%PDF-1.4\n1 0 obj << /Type /Pages /Count 2 >>\n"
                                "2 0 obj << /Type /Page /MediaBox [0 0 100.5 200] >>\n"
                                "3 0 obj << /Type/Page >>\n");
    EXPECT_EQ(runTask(info.getPageCount(kPorvelt, 503)), 2);
    EXPECT_EQ(boxText(runTask(info.getMediabox(kPorvelt, 503))),
              PdfRect(0, 0, 100.5, 200).toString());
    EXPECT_EQ(boxText(runTask(info.getTrimbox(kPorvelt, 503))), PdfRect().toString());

    EXPECT_ANY_THROW(runTask(info.getMediabox(kWendrik, kCatalogue))) << "403";
    EXPECT_ANY_THROW(runTask(info.getPageCount(kWendrik, kCatalogue))) << "403";
    m_server.setAnswerSequence(u"corvanePdfInfo"_qs, u"getPageCount"_qs, {HttpReply{500, {}, {}}});
    EXPECT_ANY_THROW(runTask(info.getPageCount(kPorvelt, kCatalogue)));
    EXPECT_EQ(runTask(info.getPageCount(kPorvelt, kCatalogue)), 3) << "the sequence is used up";
}

// Each render is kept with the tree as the client wrote it; false and failures come from the
// switch and the answer sequences.
TEST_F(LayoutRendersTest, RendersAreAnsweredAndKept)
{
    const QByteArray tree = R"({"type":"Pdflib","gridsize":28.34645669291339,"children":[]})";
    auto &penrova = m_client->corvanePenrova;
    EXPECT_TRUE(
        runTask(penrova.toPDF(kPorvelt, 801, 821, JsonBlob::fromString(QByteArrayView(tree)))));
    m_served->renders.rendered = false;
    EXPECT_FALSE(
        runTask(penrova.toPDF(kPorvelt, 801, 1600, JsonBlob::fromString(QByteArrayView(tree)))));
    EXPECT_ANY_THROW(
        runTask(penrova.toPDF(kWendrik, 801, 821, JsonBlob::fromString(QByteArrayView(tree)))));
    m_server.setAnswerSequence(u"corvanePenrova"_qs, u"toPDF"_qs, {HttpReply{500, {}, {}}});
    EXPECT_ANY_THROW(
        runTask(penrova.toPDF(kPorvelt, 801, 821, JsonBlob::fromString(QByteArrayView(tree)))));

    const QList<LayoutRenders::Render> &renders = m_served->renders.renders();
    ASSERT_EQ(renders.size(), 2) << "the refused and the failed are not kept";
    EXPECT_EQ(renders[0].customerId, kPorvelt);
    EXPECT_EQ(renders[0].parentId, 801);
    EXPECT_EQ(renders[0].fileId, 821);
    EXPECT_EQ(renders[0].pdflibTokens, tree);
    EXPECT_EQ(renders[1].fileId, 1600);
}

} // namespace
} // namespace zt

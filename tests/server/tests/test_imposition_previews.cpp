/*
 * Asks the server for drawings of an imposition sheet and checks the SVG that comes back by
 * counting class names and fill colours and by reading the page numbers. Each case appends its own
 * keys to one base definition and sends it through the signed-in client. The same text is loaded
 * into Qt's SVG renderer to show that it parses. The requests the server kept and the switches for
 * its answers are reached through the fixture's served state.
 */
#include "demo_client_fixture.h"

#include "protocol/exceptions/corvane_exception.h"

#include <QRegularExpression>
#include <QSvgRenderer>

namespace zt {
namespace test_imposition_previews {

using namespace Qt::StringLiterals;

constexpr qint64 kPorvelt = 2;
constexpr qint64 kVouwblad = 3981;

// The extra keys go in just before the closing brace, so a non-empty extra has to start with a
// comma. A key may then occur twice: with columns 4 appended the text holds columns 3 and later
// columns 4, and the cases expect the later one to count.
QString definition(const QString &extra)
{
    return u"{\"sheet-width\":320,\"sheet-height\":450,\"page-width\":105.0,"
           u"\"page-height\":148.0,\"bleed\":3,\"columns\":3,\"rows\":3"_s +
           extra + u"}"_s;
}

// The numbers of the pages in the order the document lists the cells.
QStringList numbers(const QString &svg)
{
    QStringList found;
    // The digits must run up to the next tag, so a text such as 12a is passed over.
    static const QRegularExpression number(QStringLiteral(R"(class="number"[^>]*>(\d+)<)"));
    for (const auto &match : number.globalMatch(svg))
        found << match.captured(1);
    return found;
}

class ImpositionPreviewsTest : public DemoClientTest
{
protected:
    void SetUp() override
    {
        DemoClientTest::SetUp();
        ASSERT_TRUE(signIn(demo_accounts::kAnna));
    }
    QString draw(const QString &text, bool debug = false, bool dimensions = false,
                 bool boxes = false)
    {
        return runTask(m_client->corvaneImpositionGenerator.createSvg(kPorvelt, kVouwblad, text,
                                                                      debug, dimensions, boxes));
    }
};

// The drawing is one Qt SVG reads, in millimetres: a cell per page, those off the sheet red,
// the pages numbered in flow order.
TEST_F(ImpositionPreviewsTest, TheDrawingFollowsTheDefinition)
{
    struct Case
    {
        const char *name;
        QString extra;
        int cells;
        int red;
        QString firstNumbers;
    };
    // Three columns of 105 mm take 315 of the 320 mm. Four take 420, and a centred grid then
    // sticks out 50 mm on both sides: two columns of three cells, six red. Centred, three columns
    // start at 2.5 mm; moved by 20 they end at 337.5, so one column is red. Numbered upwards from
    // the bottom right, the right column is 1 to 3 and the top row reads 9,6,3.
    const QList<Case> cases{
        {"three by three fits", QString(), 9, 0, u"1,2,3"_s},
        {"a fourth column runs off", u",\"columns\":4"_s, 12, 6, u"1,2,3"_s},
        {"from the bottom right, downwards",
         u",\"flow-start\":\"bottom-right\",\"flow-direction\":\"vertical\""_s, 9, 0, u"9,6,3"_s},
        {"an offset pushes the grid off", u",\"offset-x\":20"_s, 9, 3, u"1,2,3"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString svg = draw(definition(c.extra));
        QSvgRenderer renderer(svg.toUtf8());
        EXPECT_TRUE(renderer.isValid());
        EXPECT_EQ(renderer.viewBoxF().size(), QSizeF(320, 450));
        EXPECT_TRUE(svg.contains(u"width=\"320.00mm\""));
        EXPECT_EQ(svg.count(u"class=\"cell\""), c.cells);
        EXPECT_EQ(svg.count(u"fill:#ff0000"), c.red);
        EXPECT_EQ(numbers(svg).mid(0, 3).join(u','), c.firstNumbers);
        EXPECT_FALSE(svg.contains(u"href")) << "nothing is loaded from outside";
    }
    const QString marked = draw(definition(u",\"horizontal-lines\":[100,200]"_s));
    EXPECT_EQ(marked.count(u"class=\"cut\""), 2);
    // Eight marks for each of the nine cells.
    EXPECT_EQ(marked.count(u"class=\"cropmark\""), 9 * 8);
    EXPECT_EQ(marked.count(u"class=\"slug\""), 2);
}

// The switches add the page boxes, the definition's keys (escaped) and the dimensions.
TEST_F(ImpositionPreviewsTest, TheSwitchesAddWhatTheyName)
{
    const QString text = definition(u",\"note\":\"<b>&\""_s);
    const QString plain = draw(text);
    EXPECT_FALSE(plain.contains(u"trimbox") || plain.contains(u"class=\"debug\"") ||
                 plain.contains(u"class=\"dimensions\""));
    const QString all = draw(text, true, true, true);
    EXPECT_EQ(all.count(u"class=\"trimbox\""), 9);
    EXPECT_TRUE(all.contains(u">note: &lt;b&gt;&amp;</text>"));
    EXPECT_TRUE(all.contains(u"320.00 x 450.00 mm"));
    EXPECT_TRUE(QSvgRenderer(all.toUtf8()).isValid());
    // One request is kept per drawing, so the last one is the drawing with all the switches on.
    const auto &kept = m_served->previews.requests();
    ASSERT_EQ(kept.size(), 2);
    EXPECT_TRUE(kept.last().showDebugInfo && kept.last().showPageBoxes);
    EXPECT_EQ(kept.last().templateDefinition, text);
}

// A foreign customer is refused; a definition that is no object is the typed error; the
// control switches to empty answers.
TEST_F(ImpositionPreviewsTest, RefusalsAndAnswersOfTheControl)
{
    // The refusal may be any exception, while the definition that is an array has to arrive as
    // CorvaneException.
    EXPECT_ANY_THROW(runTask(m_client->corvaneImpositionGenerator.createSvg(
        1, kVouwblad, definition({}), false, false, false)));
    EXPECT_THROW(draw(u"[1]"_s), CorvaneException);
    m_served->previews.switches.answer = ImpositionPreviews::Answer::empty;
    EXPECT_EQ(draw(definition({})), QString());
    m_served->previews.switches.answer = ImpositionPreviews::Answer::fail;
    EXPECT_THROW(draw(definition({})), CorvaneException);
}

} // namespace test_imposition_previews
} // namespace zt

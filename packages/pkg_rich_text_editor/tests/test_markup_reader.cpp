// The markup reader: what each element, attribute and text does to the styles, the repair of
// older markup, and the markup that must not read (nothing partial comes out).
#include "pkg_rich_text_editor/parsers/spannable_text_parser_sync.h"
#include "pkg_rich_text_editor/parsers/xml_tag.h"

#include "zt_captured_log.h"

#include <gtest/gtest.h>

using namespace zt;

namespace {

// The default style, which equals Roboto at size 14 with height 1.2: the case with the old
// writer's markup sets these three values and still expects this style.
const SpannableStyle kReadPlain;

// The styles of a read, one letter per run: the text of each run and its style.
struct ReadRun
{
    QString text;
    SpannableStyle style;
};

// Joins the runs into one expected text and one style list, then compares both with the read. The
// caller can therefore split runs as it likes, as long as their order and lengths add up to the
// same text.
void expectRuns(const ZTMarkupRead &read, const QList<ReadRun> &runs, const char *what)
{
    QString text;
    SpannableList styles;
    for (const ReadRun &run : runs) {
        text += run.text;
        // The length is in UTF-16 units, the unit of QString, so the list has one style per QChar
        // of the text.
        styles.append(run.style, run.text.size());
    }
    EXPECT_EQ(read.text, text) << what;
    EXPECT_EQ(read.styles, styles) << what << ": " << read.styles.toString().toStdString();
}

} // namespace

TEST(MarkupReader, ElementsAttributesAndText)
{
    // The expected styles differ from the default in one field, so a case also fails when the
    // reader changes a second field by mistake.
    const SpannableStyle bold = kReadPlain.copyWith({.bold = true});
    const SpannableStyle red = kReadPlain.copyWith({.foregroundColor = QColor(255, 0, 0)});
    const SpannableStyle size20 = kReadPlain.copyWith({.fontSize = 20});
    struct Case
    {
        const char *what;
        QString markup;
        QList<ReadRun> runs;
    };
    // Flags and colours go back when their element ends, but a size stays: after the fs element
    // with value 20 ends, b is still read at 20. Flags are not counted either, so in the nested
    // case the inner end of b already clears bold and the second letter is plain, although the
    // outer element is still open. An empty value is not the same for every attribute: an empty
    // family changes nothing, while an empty background means white and "transparent" means none.
    const QList<Case> cases = {
        {"a flag ends with its element",
         u"<span><b>a</b>b</span>"_qs,
         {{u"a"_qs, bold}, {u"b"_qs, kReadPlain}}},
        {"a size stays after its element",
         u"<span><fs value=\"20\">a</fs>b</span>"_qs,
         {{u"ab"_qs, size20}}},
        {"a colour ends with its element",
         u"<span><fg value=\"FF0000\">a</fg>b</span>"_qs,
         {{u"a"_qs, red}, {u"b"_qs, kReadPlain}}},
        {"a reference", u"<span>1 &lt; 2</span>"_qs, {{u"1 < 2"_qs, kReadPlain}}},
        {"a line feed stays", u"<span>a\nb</span>"_qs, {{u"a\nb"_qs, kReadPlain}}},
        {"CRLF is one line feed", u"<span>a\r\nb</span>"_qs, {{u"a\nb"_qs, kReadPlain}}},
        {"a bare ampersand reads as typed",
         u"<span>Fish & Chips &nbsp;&amp;</span>"_qs,
         {{u"Fish & Chips &nbsp;&"_qs, kReadPlain}}},
        {"numeric references", u"<span>&#65;&#x42;</span>"_qs, {{u"AB"_qs, kReadPlain}}},
        {"a size that is no number keeps the size",
         u"<span><fs value=\"big\">a</fs></span>"_qs,
         {{u"a"_qs, kReadPlain}}},
        {"an empty family keeps the family",
         u"<span><ff value=\"\">a</ff></span>"_qs,
         {{u"a"_qs, kReadPlain}}},
        {"an empty background is white",
         u"<span><bg value=\"\">a</bg><bg value=\"transparent\">b</bg></span>"_qs,
         {{u"a"_qs, kReadPlain.copyWith({.backgroundColor = QColor(255, 255, 255)})},
          {u"b"_qs, kReadPlain}}},
        {"a nested flag's end clears the flag",
         u"<span><b><b>a</b>b</b></span>"_qs,
         {{u"a"_qs, bold}, {u"b"_qs, kReadPlain}}},
        {"character data", u"<span><![CDATA[<&>]]></span>"_qs, {{u"<&>"_qs, kReadPlain}}},
        {"the old writer's markup",
         u"<span><ff value=\"Roboto\"><fs value=\"14.0\"><h value=\"1.2\">a & b"
         "<i>c</i></h></fs></ff></span>"_qs,
         {{u"a & b"_qs, kReadPlain}, {u"c"_qs, kReadPlain.copyWith({.italic = true})}}},
        {"every flag and value",
         u"<span><ff value=\"Arial\"><fs value=\"9.5\"><h value=\"2\"><u><o><s><sup><sub>"
         "<bg value=\"00FF00\">x</bg></sub></sup></s></o></u></h></fs></ff></span>"_qs,
         {{u"x"_qs, kReadPlain.copyWith({.underline = true,
                                         .overline = true,
                                         .strikeThrough = true,
                                         .superscript = true,
                                         .subscript = true,
                                         .height = 2,
                                         .fontSize = 9.5,
                                         .fontFamily = u"Arial"_qs,
                                         .backgroundColor = QColor(0, 255, 0)})}}},
        {"an empty root", u"<span></span>"_qs, {}},
    };
    // The case's description goes along as the message, since all cases share the same two
    // expectations.
    for (const Case &c : cases)
        expectRuns(SpannableTextParserSync::fromString(c.markup), c.runs, c.what);
}

TEST(MarkupReader, TextWithoutTheRootTakesTheDefaults)
{
    // Text that has no span root is wrapped before it is parsed, and the given family and size go
    // into that wrapper.
    const ZTMarkupRead read = SpannableTextParserSync::fromString(
        u"Hello"_qs, {.defaultFamily = u"Arial"_qs, .defaultSize = 20});
    expectRuns(read,
               {{u"Hello"_qs, kReadPlain.copyWith({.fontSize = 20, .fontFamily = u"Arial"_qs})}},
               "wrapped");
    // The size comes from the wrapper's fs element. The wrapper has no h element, so no height was
    // read and the value stays empty.
    EXPECT_EQ(read.lastFontSize, 20);
    EXPECT_EQ(read.lastHeight, std::nullopt);
    expectRuns(SpannableTextParserSync::fromString(u"x"_qs), {{u"x"_qs, kReadPlain}},
               "Roboto 14 without defaults");
    // Shows the wrapper itself: the quote in the family is escaped to keep the attribute whole,
    // the size falls back to 14.0, and the pair CR LF shrinks to the CR, which the parser later
    // reads as one line feed.
    EXPECT_EQ(SpannableTextParserSync::repair(u"a<b>\r\nc</b>"_qs, {.defaultFamily = u"A\"B"_qs}),
              u"<span><ff value=\"A&quot;B\"><fs value=\"14.0\">a<b>\rc</b></fs></ff></span>"_qs);
}

TEST(MarkupReader, LastSizeAndHeightRead)
{
    const ZTMarkupRead read = SpannableTextParserSync::fromString(
        u"<span><fs value=\"12\"><h value=\"1.5\">a</h></fs><fs value=\"9\">b</fs></span>"_qs);
    // The last value read wins, even if its element has ended: 9 replaces 12, and 1.5 remains
    // because no later h element follows.
    EXPECT_EQ(read.lastFontSize, 9);
    EXPECT_EQ(read.lastHeight, 1.5);
}

TEST(MarkupReader, InstructionsAndCommentsAreSkippedAndLogged)
{
    // Has to exist before the read, as the messages are logged while parsing.
    zt::testing::CapturedLog log(u"SpannableTextParserSync"_qs);
    const ZTMarkupRead read = SpannableTextParserSync::fromString(
        u"<span>ab\r<?metrics pos=\"2\" width=\"1.0\"?><!-- note -->cd</span>"_qs);
    EXPECT_EQ(read.text, u"ab\ncd");
    // Two letters, one line feed made from the lone CR, and two letters: the skipped instruction
    // and comment take up no styles.
    EXPECT_EQ(read.styles.size(), 5);
    // The messages hold the source text of the skipped items, in document order.
    EXPECT_EQ(log.messages(u"SpannableTextParserSync"_qs, Level::SEVERE),
              (QStringList{u"UNHANDLED ELEMENT: <?metrics pos=\"2\" width=\"1.0\"?>"_qs,
                           u"UNHANDLED ELEMENT: <!-- note -->"_qs}));
}

TEST(MarkupReader, MarkupThatDoesNotReadThrows)
{
    // One broken rule per entry, so a failure points to the rule that is no longer enforced.
    const QString failing[] = {
        u"<span><x>a</x></span>"_qs,                 // an element outside the vocabulary
        u"<span><b value=\"1\">a</b></span>"_qs,     // a value on a flag
        u"<span><fs size=\"1\">a</fs></span>"_qs,    // an attribute outside the list
        u"<span><b>a</i></span>"_qs,                 // an end that closes another element
        u"<span>a</span><span>b</span>"_qs,          // two roots
        u"<span>a</span>b"_qs,                       // text after the root
        u"<span><fg value=\"red\">a</fg></span>"_qs, // not a colour
        u"<span><B>a</B></span>"_qs,                 // names are case-sensitive
        u"<span><b>a</span>"_qs,                     // an element left open
        u"<span><ff value=Arial>a</ff></span>"_qs,   // an unquoted value
    };
    for (const QString &markup : failing) {
        // The error is caught by hand instead of with EXPECT_THROW because its line is checked as
        // well; another exception type is not caught here and fails the test.
        bool thrown = false;
        try {
            (void)SpannableTextParserSync::fromString(markup);
        } catch (const ZTMarkupError &error) {
            thrown = true;
            // Lines count from 1, so 0 would mean an error without a position.
            EXPECT_GE(error.line(), 1) << markup.toStdString();
        }
        EXPECT_TRUE(thrown) << markup.toStdString();
    }
}

TEST(MarkupReader, TagAndAttributeNames)
{
    // toString puts the type name in front, whereas enumFromName takes the bare name.
    EXPECT_EQ(toString(XmlTag::sup), u"XmlTag.sup");
    EXPECT_EQ(toString(XmlAttribute::fsvalue), u"XmlAttribute.fsvalue");
    EXPECT_EQ(enumFromName<XmlTag>(u"bg"_qs), XmlTag::bg);
    // The flag b takes no value, so there is no such attribute name and the lookup returns nothing
    // rather than a default.
    EXPECT_EQ(enumFromName<XmlAttribute>(u"bvalue"_qs), std::nullopt);
}

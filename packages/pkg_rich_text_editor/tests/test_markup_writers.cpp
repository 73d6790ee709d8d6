// The markup and PDF text-flow writers as golden text, the tag stacks they write through, and
// read(write(x)) == x over random styled texts.
#include "pkg_rich_text_editor/parsers/spannable_text_parser_sync.h"
#include "pkg_rich_text_editor/writers/rich_text_writer.h"
#include "pkg_rich_text_editor/writers/tag_stack.h"

#include "pkg_colors/color_tables.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace zt;

namespace {

// The default style; the writers spell it out as family Roboto, size 14.0 and height 1.2, as in
// kOpen.
const SpannableStyle kWritePlain;

// A text and its styles, built run by run.
struct Styled
{
    QString text;
    SpannableList styles;

    // Adds a piece to the text and the same number of styles, counted in UTF-16 units, so the two
    // cannot drift apart. It returns the object itself so that runs can be chained.
    Styled &add(const QString &piece, const SpannableStyle &style = kWritePlain)
    {
        text += piece;
        styles.append(style, piece.size());
        return *this;
    }
};

// The options are taken by value and forPdflib is overwritten, so whatever a case passes, this
// gives markup and flowOf gives the PDF flow.
QString markupOf(const Styled &s, ZTRichTextWriteOptions options = {})
{
    options.forPdflib = false;
    return writeRichText(s.text, s.styles, options).text;
}

QString flowOf(const Styled &s, ZTRichTextWriteOptions options = {})
{
    options.forPdflib = true;
    return writeRichText(s.text, s.styles, options).text;
}

// Family, size and height are opened in this order around plain text, and kClose ends them in
// reverse. Most expected texts below are built from these two, so a change in the order shows up
// in many cases at once.
const QString kOpen = u"<span><ff value=\"Roboto\"><fs value=\"14.0\"><h value=\"1.2\">"_qs;
const QString kClose = u"</h></fs></ff></span>"_qs;
// The default font, size and leading of a flow whose option-list character is "<".
const QString kDefaults = u"<save fontname={Roboto-Regular} encoding=unicode>"
                          "<save fontsize=39.685039><save leading=47.622047>"_qs;

} // namespace

TEST(MarkupWriter, Goldens)
{
    // These styles differ from the default in one field, so the expected markup has one extra
    // element.
    const SpannableStyle bold = kWritePlain.copyWith({.bold = true});
    const SpannableStyle red = kWritePlain.copyWith({.foregroundColor = QColor(255, 0, 0)});
    struct Case
    {
        const char *what;
        Styled styled;
        QString markup;
    };
    // In the case from Arial to Roboto, the family is the outermost element. Popping it closes b,
    // h, fs and ff, then reopens fs, h and b. Bold ends next, with no text since it was reopened,
    // which leaves the empty b pair, and the new family is pushed innermost. Sizes are rounded to
    // 6 decimals, so 1.23456789 becomes 1.234568. The control character U+0001 is dropped while
    // tab and line feed stay, and a quote is escaped in an attribute but not in text. An empty
    // text opens no family, size or height.
    const QList<Case> cases = {
        {"Hi", Styled().add(u"Hi"_qs), kOpen + u"Hi"_qs + kClose},
        {"abc, b bold", Styled().add(u"a"_qs).add(u"b"_qs, bold).add(u"c"_qs),
         kOpen + u"a<b>b</b>c"_qs + kClose},
        {"red a, black b", Styled().add(u"a"_qs, red).add(u"b"_qs),
         kOpen + u"<fg value=\"FF0000\">a</fg>b"_qs + kClose},
        {"Arial bold to Roboto",
         Styled()
             .add(u"x"_qs, bold.copyWith({.fontFamily = u"Arial"_qs}))
             .add(u"y"_qs, kWritePlain),
         u"<span><ff value=\"Arial\"><fs value=\"14.0\"><h value=\"1.2\"><b>x</b></h></fs>"
         "</ff><fs value=\"14.0\"><h value=\"1.2\"><b></b><ff value=\"Roboto\">y</ff></h></fs>"
         "</span>"_qs},
        {"a background and sizes of 6 decimals",
         Styled()
             .add(u"a"_qs, kWritePlain.copyWith(
                               {.fontSize = 1.23456789, .backgroundColor = QColor(0, 0, 255)}))
             .add(u"b"_qs, kWritePlain.copyWith({.fontSize = 1.23456789})),
         u"<span><ff value=\"Roboto\"><fs value=\"1.234568\"><h value=\"1.2\">"
         "<bg value=\"0000FF\">a</bg>b"_qs +
             kClose},
        {"escapes and controls",
         Styled()
             .add(u"a<b>&\u0001\t\n"_qs)
             .add(u"\""_qs, kWritePlain.copyWith({.fontFamily = u"A&\"<"_qs})),
         kOpen + u"a&lt;b&gt;&amp;\t\n</h></fs></ff><fs value=\"14.0\"><h value=\"1.2\">"
                 "<ff value=\"A&amp;&quot;&lt;\">\"</ff></h></fs></span>"_qs},
        {"a text beginning with <span>", Styled().add(u"<span>x"_qs),
         kOpen + u"&lt;span&gt;x"_qs + kClose},
        {"an empty text", Styled(), u"<span></span>"_qs},
    };
    for (const Case &c : cases)
        EXPECT_EQ(markupOf(c.styled), c.markup) << c.what;
}

TEST(MarkupWriter, MetricsAndLineBreaks)
{
    // Five characters with the second line starting at index 3, the letter c.
    const Styled text = Styled().add(u"ab cd"_qs);
    // The first line's metrics do not appear in the markup; the instruction stands at the break
    // and carries the numbers of the line that begins there. The second line's width 12.3456789 is
    // written as 12.345679 and its dy of 6 as 6.0.
    const ZTRichTextWriteOptions options{
        .withMetrics = true,
        .lineStarts = {0, 3},
        .lines = {{.width = 10, .ascent = 3, .descent = 1},
                  {.width = 12.3456789, .ascent = 3.5, .descent = 1.25, .dx = 0.5, .dy = 6}}};
    EXPECT_EQ(markupOf(text, options),
              kOpen +
                  u"ab \r<?metrics pos=\"3\" width=\"12.345679\" ascent=\"3.5\" "
                  "descent=\"1.25\" dx=\"0.5\" dy=\"6.0\"?>cd"_qs +
                  kClose);
    EXPECT_EQ(markupOf(text, {.lineStarts = {0, 3}}), kOpen + u"ab cd"_qs + kClose)
        << "without metrics the markup has no breaks";
    // The break after a blank: the blank's no-break space goes, the carriage return stays.
    EXPECT_EQ(flowOf(text, {.lineStarts = {0, 3}}), u"<fillcolor={cmyk 0 0 0 1}>"_qs + kDefaults +
                                                        kDefaults + u"ab\rcd"_qs +
                                                        u"<restore>"_qs.repeated(6));
    // Stored without its carriage returns, as the owner reads it, it gives the text back.
    const QString stored = markupOf(text, options).remove(u'\r');
    // The reader turns a lone carriage return into a line feed, so one left in the markup would
    // add a sixth character. The metrics instruction needs no removal, because the reader skips
    // it.
    EXPECT_EQ(SpannableTextParserSync::fromString(stored).text, u"ab cd");
}

TEST(PdfFlowWriter, Goldens)
{
    // Superscript text is written at 55 % of the size around it: 39.685039 becomes 21.826772.
    const SpannableStyle sup = kWritePlain.copyWith({.superscript = true});
    const SpannableStyle arialBold =
        kWritePlain.copyWith({.bold = true, .fontFamily = u"Arial"_qs});
    const SpannableStyle arial = kWritePlain.copyWith({.fontFamily = u"Arial"_qs});
    const SpannableStyle redBackground =
        kWritePlain.copyWith({.backgroundColor = QColor(255, 0, 0)});
    // The name comes from the colour table, or is the hex text itself if the table has none, so
    // the expected flow does not depend on whether red has a name.
    const QString redName =
        colors::hex2name(u"FF0000"_qs).isEmpty() ? u"FF0000"_qs : colors::hex2name(u"FF0000"_qs);
    // The leading is the size times the height of 1.2: 39.685039 gives 47.622047.
    const QString arialDefaults = u"<save fontname={Arial-Bold} encoding=unicode>"
                                  "<save fontsize=39.685039><save leading=47.622047>"_qs;
    struct Case
    {
        const char *what;
        Styled styled;
        ZTRichTextWriteOptions options;
        QString flow;
    };
    // The number of restores at the end follows from the saves still open. The two blocks of
    // defaults hold three saves each, which makes six, and the leading fillcolor is no save, so it
    // needs none. A superscript open at the end makes seven. Bold writes fakebold, unless the bold
    // font is listed as available; then the save has no options but is still written, so it needs
    // its restore. A background that ends in the text writes matchbox=end in place of a restore,
    // while one still open at the end gets a plain restore.
    const QList<Case> cases = {
        {"Hi with spot colours",
         Styled().add(u"Hi"_qs),
         {.useSpotcolors = true},
         u"<fillcolor={spotname {black} 1}>"_qs + kDefaults + kDefaults + u"Hi"_qs +
             u"<restore>"_qs.repeated(6)},
        {"superscript 2 after x",
         Styled().add(u"x"_qs).add(u"2"_qs, sup),
         {},
         u"<fillcolor={cmyk 0 0 0 1}>"_qs + kDefaults + kDefaults +
             u"x<save textrise=58% fontsize=21.826772>2"_qs + u"<restore>"_qs.repeated(7)},
        {"Arial bold, then not bold",
         Styled().add(u"x"_qs, arialBold).add(u"y"_qs, arial),
         {},
         u"<fillcolor={cmyk 0 0 0 1}>"_qs + kDefaults + arialDefaults +
             u"<save fakebold>x<restore>y"_qs + u"<restore>"_qs.repeated(6)},
        {"Arial-Bold available",
         Styled().add(u"x"_qs, arialBold),
         {.availableFonts = {u"Arial-Bold"_qs}},
         u"<fillcolor={cmyk 0 0 0 1}>"_qs + kDefaults + arialDefaults + u"<save >x"_qs +
             u"<restore>"_qs.repeated(7)},
        {"a red background, ended and then open at the end",
         Styled().add(u"a"_qs, redBackground).add(u"b"_qs).add(u"c"_qs, redBackground),
         {.useSpotcolors = true},
         u"<fillcolor={spotname {black} 1}>"_qs + kDefaults + kDefaults +
             u"<save matchbox={fillcolor={spotname {"_qs + redName +
             u"} 1} boxheight={ascender descender}}>a<matchbox=end>b"
             "<save matchbox={fillcolor={spotname {"_qs +
             redName + u"} 1} boxheight={ascender descender}}>c"_qs + u"<restore>"_qs.repeated(7)},
        {"a red text in CMYK",
         Styled()
             .add(u"a"_qs, kWritePlain.copyWith({.foregroundColor = QColor(255, 0, 0)}))
             .add(u"b"_qs),
         {},
         u"<fillcolor={cmyk 0 0 0 1}>"_qs + kDefaults + kDefaults +
             u"<save fillcolor={cmyk 0.0 1.0 1.0 0.0 }>a<restore fillcolor={cmyk 0 0 0 1}>b"_qs +
             u"<restore>"_qs.repeated(6)},
        {"escapes as references, blanks unbroken",
         Styled().add(u"a & b"_qs),
         {},
         u"<fillcolor={cmyk 0 0 0 1}>"_qs + kDefaults + kDefaults + u"a\u00A0&amp;\u00A0b"_qs +
             u"<restore>"_qs.repeated(6)},
        {"a text beginning with <span> gets its flow",
         Styled().add(u"<span>"_qs),
         {},
         u":fillcolor={cmyk 0 0 0 1}>"_qs + QString(kDefaults).replace(u'<', u':') +
             QString(kDefaults).replace(u'<', u':') + u"&lt;span&gt;"_qs +
             u":restore>"_qs.repeated(6)},
    };
    // A text that itself holds "<" gets another option-list character, which is why the last case
    // replaces it in all of the expected option lists but leaves the references alone.
    for (const Case &c : cases)
        EXPECT_EQ(flowOf(c.styled, c.options), c.flow) << c.what;
}

TEST(PdfFlowWriter, OptionListCharacter)
{
    // Holds the codes 1 to 60, where 60 is "<", so none of them is free.
    QString all;
    for (char16_t code = 1; code <= 60; ++code)
        all += QChar(code);
    // With no free character the result falls back to "<".
    EXPECT_EQ(optionListCharacter(all), u'<');
    EXPECT_EQ(optionListCharacter(u"Hi"_qs), u'<');
    // The choice steps down from code 60: "<" is in the text, so 59, the semicolon, is next. The
    // second argument names further characters to avoid, which moves the result on to 58, the
    // colon.
    EXPECT_EQ(optionListCharacter(u"a<b"_qs), u';');
    EXPECT_EQ(optionListCharacter(u"a<b"_qs, u";"_qs), u':');

    // Codes 1 to 60 in the text: "<" still (every "<" of the text is a reference), and the
    // flow keeps the controls.
    const Styled every = Styled().add(all);
    const QString flow = flowOf(every);
    EXPECT_TRUE(flow.startsWith(u"<fillcolor={cmyk 0 0 0 1}>"_qs));
    EXPECT_TRUE(flow.contains(QChar(1)));
    // Never a character that the flow's own option lists or references hold: with "<" and ":"
    // in the text, not ";" (a reference's end) nor a digit (sizes hold them).
    EXPECT_EQ(flowOf(Styled().add(u"a<b:c"_qs)).front(), u'/');
}

TEST(RichTextWriter, UsedColoursAndTheListOutOfStep)
{
    // The three runs use red as a text colour, the default black, and red again as a background.
    const Styled styled =
        Styled()
            .add(u"a"_qs, kWritePlain.copyWith({.foregroundColor = QColor(255, 0, 0)}))
            .add(u"b"_qs)
            .add(u"c"_qs, kWritePlain.copyWith({.backgroundColor = QColor(255, 0, 0)}));
    const ZTRichTextWritten written = writeRichText(styled.text, styled.styles);
    // Colours are listed once, in the order of first use, with a run's text colour before its
    // background: the first run gives red and transparent, the second adds black, and the third
    // adds nothing new.
    ASSERT_EQ(written.usedColors.size(), 3);
    EXPECT_EQ(written.usedColors[0], QColor(255, 0, 0));
    EXPECT_EQ(written.usedColors[1].rgba(), 0u) << "transparent";
    EXPECT_EQ(written.usedColors[2], QColor(0, 0, 0));

    // Both writers have to refuse a style list whose length differs from the text, here 2 styles
    // for 3 characters.
    for (const bool pdf : {false, true}) {
        try {
            (void)writeRichText(u"abc"_qs, SpannableList::generate(2), {.forPdflib = pdf});
            // Reached when nothing was thrown, so a missing error is not passed over silently.
            ADD_FAILURE() << "no error";
        } catch (const ZTStyleListOutOfStep &error) {
            // The message is compared exactly, so rewording it breaks this test.
            EXPECT_STREQ(error.what(), "textLength != styleList.length : \"NOT IN SYNC");
            EXPECT_EQ(error.textLength(), 3);
            EXPECT_EQ(error.listLength(), 2);
        }
    }
}

TEST(TagStack, PopClosesAndReopensTheLaterElements)
{
    QString out;
    TagStackEditor editor;
    // The stack writes into the string given here and does not return text, so that string has to
    // outlive its use.
    editor.open(&out);
    editor.push(XmlTag::ff, u"<ff value=\"A\">"_qs);
    editor.push(XmlTag::b, u"<b>"_qs);
    editor.push(XmlTag::i, u"<i>"_qs);
    editor.write(u"x");
    editor.pop(XmlTag::u); // none open: nothing
    // The element i lies above b, so it is closed first and opened again after b has ended; ff
    // lies below and is not touched.
    editor.pop(XmlTag::b);
    EXPECT_EQ(out, u"<ff value=\"A\"><b><i>x</i></b><i>"_qs);
    // Ends what is left, innermost first: the reopened i, then ff.
    editor.close();
    EXPECT_EQ(out, u"<ff value=\"A\"><b><i>x</i></b><i></i></ff>"_qs);
    EXPECT_EQ(editor.openCount(), 0);

    QString flow;
    // A character other than "<" shows that it is used for the saves and restores the stack builds
    // itself.
    TagStackPdflib pdf(u'%');
    pdf.open(&flow);
    // The third argument is the complete closing text, written as it stands, so it has to begin
    // with the option-list character itself. The opening is passed without it, because the stack
    // puts "%save " in front and ">" behind.
    pdf.push(XmlTag::fg, u"fillcolor={x}"_qs, u"%restore fillcolor={y}>"_qs);
    pdf.push(XmlTag::b, u"fakebold"_qs);
    // The bold element has no closing text of its own and gets a plain restore, then the colour
    // gets the one it was pushed with, and bold is saved again.
    pdf.pop(XmlTag::fg);
    EXPECT_EQ(flow, u"%save fillcolor={x}>%save fakebold>%restore>%restore fillcolor={y}>"
                    "%save fakebold>"_qs);
    pdf.close();
    EXPECT_TRUE(flow.endsWith(u"%save fakebold>%restore>"_qs));
    pdf.push(XmlTag::b, u"fakebold"_qs);
    EXPECT_TRUE(pdf.isOpen(XmlTag::b));
    // Forgets the open elements without writing their ends, unlike close.
    pdf.clear();
    EXPECT_FALSE(pdf.isOpen(XmlTag::b));
}

// Whatever the markup can carry comes back as it was written: any text of carried characters
// (the basic plane and beyond), per character any flags, a family, positive sizes and heights
// of at most 6 decimals, opaque text colours and opaque or no backgrounds.
TEST(RichTextWriter, ReadingWhatWasWrittenGivesItBack)
{
    // A fixed seed gives the same sequence of numbers on every run, so a failing round can be
    // repeated.
    QRandomGenerator random(20260515);
    // One family holds the characters that have to be escaped in an attribute value.
    const QString families[] = {u"Roboto"_qs, u"Arial"_qs, u"A & \"B\" <C>"_qs, u"Fira Sans"_qs};
    // The pieces aim at the escaping: "&lt;" as typed text has to come back as four characters and
    // not as "<", and "<span>" must not be taken for the root. The emoji takes two UTF-16 units,
    // so it carries two styles.
    const QString pieces[] = {u"a"_qs, u"Z"_qs,          u" "_qs,    u"\n"_qs,    u"\t"_qs,
                              u"<"_qs, u">"_qs,          u"&"_qs,    u"\""_qs,    u"]]>"_qs,
                              u"é"_qs, u"\U0001F600"_qs, u"&lt;"_qs, u"<span>"_qs};
    // Builds a decimal from 1 up to, but not including, the given whole number, so 3 gives
    // 1.000000 to 2.999999. The fraction is padded with zeros to six digits, otherwise 42 would
    // read as .42 instead of .000042. Going through text gives the double that the written decimal
    // is read back to, which the exact comparison below needs.
    const auto number = [&random](int whole) {
        const QString text = QString::number(random.bounded(1, whole)) + u'.' +
                             QString::number(random.bounded(0, 1'000'000)).rightJustified(6, u'0');
        return text.toDouble();
    };
    const auto color = [&random] {
        return QColor(random.bounded(256), random.bounded(256), random.bounded(256));
    };
    for (int round = 0; round < 1000; ++round) {
        Styled styled;
        // The upper bound is excluded: 0 to 11 runs, where 0 tests the empty text.
        const int runs = random.bounded(0, 12);
        for (int r = 0; r < runs; ++r) {
            // Flags are drawn independently, so superscript and subscript can occur together. One
            // size in three or so is the default 14, which lets neighbouring runs share a size.
            const SpannableStyle style{
                .bold = random.bounded(2) == 1,
                .italic = random.bounded(2) == 1,
                .underline = random.bounded(2) == 1,
                .overline = random.bounded(4) == 1,
                .strikeThrough = random.bounded(4) == 1,
                .superscript = random.bounded(4) == 1,
                .subscript = random.bounded(4) == 1,
                .height = number(3),
                .fontSize = random.bounded(3) == 0 ? 14.0 : number(40),
                .fontFamily = families[random.bounded(4)],
                .foregroundColor = random.bounded(2) == 1 ? color() : QColor(0, 0, 0),
                .backgroundColor =
                    random.bounded(3) == 1 ? color() : SpannableStyle::transparent()};
            QString piece;
            // One to four pieces, so a run is never empty.
            const int count = random.bounded(1, 5);
            for (int k = 0; k < count; ++k)
                piece += pieces[random.bounded(int(std::size(pieces)))];
            styled.add(piece, style);
        }
        const QString markup = markupOf(styled);
        // Declared outside the try block because the comparisons after it need it.
        ZTMarkupRead read;
        try {
            read = SpannableTextParserSync::fromString(markup);
        } catch (const ZTMarkupError &error) {
            // Ends the test at the first markup that does not read and prints it along with the
            // round.
            FAIL() << "round " << round << ": " << error.what() << "\n" << markup.toStdString();
        }
        // The text is compared first, since a difference there would also shift the styles and
        // make their message hard to read.
        ASSERT_EQ(read.text, styled.text) << "round " << round << "\n" << markup.toStdString();
        ASSERT_EQ(read.styles, styled.styles) << "round " << round << "\n" << markup.toStdString();
    }
}

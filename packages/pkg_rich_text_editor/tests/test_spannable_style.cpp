// The per-character style model: equality and hashing, the runs of equal styles, the JSON and
// text forms, the single-style markup and the runs a painter draws.
#include "pkg_rich_text_editor/models/spannable_list.h"
#include "pkg_rich_text_editor/models/text_runs.h"

#include "pkg_core/json_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zt;

namespace {

// Every field at its default. The other styles in these tests are this one with named fields
// changed, so a new default also alters the expected strings, markup and pixel sizes further down,
// such as 28 for size 14 at scale 2.
const SpannableStyle kPlain;
const SpannableStyle kBold = SpannableStyle{}.copyWith({.bold = true});

// Appends the styles one at a time and merges nothing itself, so equal neighbours reach the list
// as separate entries and it is runs() that has to join them.
SpannableList listOf(std::initializer_list<SpannableStyle> styles)
{
    SpannableList list;
    for (const SpannableStyle &s : styles)
        list.append(s);
    return list;
}

} // namespace

TEST(SpannableStyle, DefaultsCopyWithAndEquality)
{
    EXPECT_FALSE(kPlain.bold || kPlain.italic || kPlain.underline || kPlain.overline ||
                 kPlain.strikeThrough || kPlain.superscript || kPlain.subscript);
    EXPECT_EQ(kPlain.height, 1.2);
    EXPECT_EQ(kPlain.fontSize, 14);
    EXPECT_EQ(kPlain.fontFamily, u"Roboto");
    // rgba() packs alpha in the top byte: 0xFF000000 is opaque black, while the background's 0 has
    // no alpha at all. That is why one is later written as 000000 and the other as transparent.
    EXPECT_EQ(kPlain.foregroundColor.rgba(), 0xFF000000u);
    EXPECT_EQ(kPlain.backgroundColor.rgba(), 0u);

    // Designated initialisers must follow the order in which the fields are declared, so fontSize
    // stands before fontFamily here; swapping them does not compile.
    const SpannableStyle changed = kPlain.copyWith({.fontSize = 20, .fontFamily = u"Arial"_qs});
    EXPECT_EQ(changed.fontSize, 20);
    EXPECT_EQ(changed.fontFamily, u"Arial");
    EXPECT_EQ(changed.height, 1.2) << "an omitted field keeps its value";
    EXPECT_EQ(changed.copyWith({}), changed);
    EXPECT_EQ(kPlain, SpannableStyle{});
    // Equal styles must hash alike or a hashed lookup would miss them. The reverse is not
    // required, so the differing styles below are checked with == alone.
    EXPECT_EQ(qHash(kPlain), qHash(SpannableStyle{}));

    struct Case
    {
        const char *what;
        SpannableStyle other;
    };
    // One field changes per case, so a field left out of the comparison fails under its own name.
    // The family differs only in the case of its first letter, and the foreground only by alpha
    // 254 against 255.
    const Case differing[] = {
        {"bold", kPlain.copyWith({.bold = true})},
        {"subscript", kPlain.copyWith({.subscript = true})},
        {"height", kPlain.copyWith({.height = 1.5})},
        {"family", kPlain.copyWith({.fontFamily = u"roboto"_qs})},
        {"foreground alpha only", kPlain.copyWith({.foregroundColor = QColor(0, 0, 0, 254)})},
        {"background", kPlain.copyWith({.backgroundColor = QColor(255, 0, 0)})},
    };
    for (const Case &c : differing)
        EXPECT_FALSE(kPlain == c.other) << c.what;

    const SpannableStyle nan =
        kPlain.copyWith({.height = std::numeric_limits<double>::quiet_NaN()});
    // Both sides are the same object, so a shortcut in == that returns true for equal addresses
    // would fail here.
    EXPECT_FALSE(nan == nan) << "a NaN equals nothing, not even itself";
    EXPECT_FALSE(nan == nan.copy());
}

TEST(SpannableStyle, RunsOfEqualStyles)
{
    // The odd one out in the run cases is italic, not bold.
    const SpannableStyle b = kPlain.copyWith({.italic = true});
    const SpannableStyle alpha = kPlain.copyWith({.foregroundColor = QColor(0, 0, 0, 128)});
    const SpannableStyle nan = kPlain.copyWith({.fontSize = std::nan("")});
    struct Case
    {
        const char *what;
        SpannableList list;
        QList<SpannableStyleGroup> runs;
    };
    // A run is style, start, length. Only neighbours join: in the first case the last plain entry
    // is equal to the first two but gets its own run at 3, because the run at 2 lies between. An
    // empty list still gives one run, with no style and length 0.
    const Case cases[] = {
        {"a a b a",
         listOf({kPlain, kPlain, b, kPlain}),
         {{kPlain, 0, 2}, {b, 2, 1}, {kPlain, 3, 1}}},
        {"alpha only", listOf({kPlain, alpha, alpha}), {{kPlain, 0, 1}, {alpha, 1, 2}}},
        {"one style", SpannableList::generate(3), {{kPlain, 0, 3}}},
        {"empty", SpannableList(), {{std::nullopt, 0, 0}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.list.runs(), c.runs) << c.what;

    // Every position of a NaN style is a run of its own (its runs compare unequal, so only
    // their places are checked).
    SpannableList nans;
    nans.append(nan, 3);
    const QList<SpannableStyleGroup> runs = nans.runs();
    // ASSERT rather than EXPECT, since the loop indexes three runs and must not start with fewer.
    ASSERT_EQ(runs.size(), 3);
    for (qsizetype i = 0; i < 3; ++i) {
        EXPECT_EQ(runs[i].start, i);
        EXPECT_EQ(runs[i].length, 1);
    }
}

TEST(SpannableList, GenerateCopyAndSharedTable)
{
    EXPECT_TRUE(SpannableList::generate(0).isEmpty());
    SpannableList three = SpannableList::generate(3);
    ASSERT_EQ(three.size(), 3);
    EXPECT_EQ(three[0], kPlain);
    EXPECT_EQ(three[2], kPlain);

    // A copy shares nothing that a change reaches: an undo snapshot stays as it was.
    const SpannableList snapshot = three.copy();
    three.set(1, kBold);
    three.append(kBold, 2);
    EXPECT_EQ(snapshot, SpannableList::generate(3));
    EXPECT_EQ(three[1], kBold);
    EXPECT_EQ(three.size(), 5);
    // The entries are now plain, bold, plain, bold, bold.
    EXPECT_EQ(three.tableSize(), 2) << "five entries over two distinct styles";
    // Entry 1 came through set() and entry 4 through append(); both must find the bold style
    // already in the table instead of adding it again.
    EXPECT_EQ(three.indexAt(1), three.indexAt(4));

    three.insert(0, kPlain.copyWith({.underline = true}));
    // The second argument is a count, not an end. After the insert there are six entries; removing
    // two from position 1 drops a plain and a bold one and leaves underlined, plain, bold, bold.
    three.remove(1, 2);
    ASSERT_EQ(three.size(), 4);
    EXPECT_TRUE(three[0].underline);
    EXPECT_EQ(three[1], kPlain);
    three.clear();
    EXPECT_TRUE(three.isEmpty());
}

TEST(SpannableStyle, JsonAndTextForms)
{
    const JsonMapPtr map = kPlain.toMap();
    // QStringList compares in order, so this fixes the order of the keys as well as their names.
    EXPECT_EQ(map->keys(), (QStringList{u"bold"_qs, u"italic"_qs, u"underline"_qs, u"overline"_qs,
                                        u"strikeThrough"_qs, u"superscript"_qs, u"subscript"_qs,
                                        u"height"_qs, u"fontSize"_qs, u"fontFamily"_qs,
                                        u"foregroundColor"_qs, u"backgroundColor"_qs}));
    EXPECT_EQ(map->value(u"foregroundColor").toString(), u"000000");
    EXPECT_EQ(map->value(u"backgroundColor").toString(), u"transparent");
    EXPECT_EQ(map->value(u"fontSize").toDouble(), 14);

    const SpannableList list = listOf({kPlain, kBold});
    EXPECT_EQ(list.toJson(true), list.toJson());
    EXPECT_TRUE(list.toJson().startsWith(u"[{\"bold\":false,\"italic\":false,"_qs))
        << list.toJson().toStdString();
    // A whole number keeps one decimal: size 14 is written as 14.0, in this form and in the markup
    // alike.
    EXPECT_EQ(kPlain.toString(),
              u"SpannableStyle(b: false, i: false, u: false, o: false, s: false, sup: false, "
              "sub: false, h: 1.2, f: 14.0, ff: Roboto, fg: 000000, bg: transparent)"_qs);
    EXPECT_TRUE(list.toString().startsWith(u"SpannableList(_list: [SpannableStyle(b: false"_qs));
    EXPECT_EQ(SpannableStyleGroup({kPlain, 0, 2}).toString(),
              u"SpannableStyleGroup(style: "_qs + kPlain.toString() + u", start: 0, length: 2)"_qs);
}

TEST(SpannableStyle, FormatWritesTheWholeTextInOneStyle)
{
    const QString open = u"<span><ff value=\"Roboto\"><fs value=\"14.0\"><h value=\"1.2\">"
                         "<fg value=\"000000\"><bg value=\"transparent\">"_qs;
    // Closes the tags of the opening string in reverse order; a tag added to one must be mirrored
    // in the other.
    const QString close = u"</bg></fg></h></fs></ff></span>"_qs;
    struct Case
    {
        const char *what;
        SpannableStyle style;
        QString text;
        QString markup;
    };
    const Case cases[] = {
        {"default", kPlain, u"x"_qs, open + u"x"_qs + close},
        {"bold outside subscript", kPlain.copyWith({.bold = true, .subscript = true}), u"x"_qs,
         open + u"<b><sub>x</sub></b>"_qs + close},
        {"plain text is escaped", kPlain, u"a<b> & \u0001c"_qs,
         open + u"a&lt;b&gt; &amp; c"_qs + close},
        {"a family is an escaped attribute", kPlain.copyWith({.fontFamily = u"A\"&B"_qs}), u"x"_qs,
         u"<span><ff value=\"A&quot;&amp;B\"><fs value=\"14.0\"><h value=\"1.2\">"
         "<fg value=\"000000\"><bg value=\"transparent\">x"_qs +
             close},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.style.format(c.text), c.markup) << c.what;
}

TEST(TextRuns, PlainBoxedAndEditingRuns)
{
    EXPECT_TRUE(toTextRuns(u"abc"_qs, SpannableList(), {}, false).isEmpty())
        << "an empty list shows no text";

    const SpannableStyle sup = kPlain.copyWith({.superscript = true});
    const SpannableStyle sub = kPlain.copyWith({.subscript = true, .fontSize = 10});
    const SpannableList list = listOf({kPlain, sup, sub});
    QTextCharFormat base;
    // Letter spacing is set only on the base, so finding it on a run shows that the style's format
    // was merged into the base and did not replace it.
    base.setFontLetterSpacing(120);

    // The last argument is the scale: size 14 becomes 28 pixels, and the subscript's 10 becomes
    // 20.
    const QList<ZTTextRun> shown = toTextRuns(u"x2y"_qs, list, base, false, 2);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0].kind, ZTTextRun::Kind::text);
    EXPECT_EQ(shown[0].text, u"x");
    EXPECT_EQ(shown[0].format.intProperty(QTextFormat::FontPixelSize), 28);
    EXPECT_EQ(shown[0].format.fontLetterSpacing(), 120) << "merged over the base";
    EXPECT_EQ(shown[1].kind, ZTTextRun::Kind::box);
    EXPECT_EQ(shown[1].scale, 0.7);
    // The shift follows the run's own scaled size: 0.2 * 28 = 5.6 for the superscript, 0.5 * 20 =
    // 10 for the subscript.
    EXPECT_DOUBLE_EQ(shown[1].dy, 0.2 * 28);
    EXPECT_EQ(shown[1].alignment, ZTTextRun::Alignment::aboveBaseline);
    // A box carries its shift and shrinking in dy and scale, so its character format stays at
    // normal alignment; a superscript format as well would apply the effect twice.
    EXPECT_EQ(shown[1].format.verticalAlignment(), QTextCharFormat::AlignNormal);
    EXPECT_EQ(shown[2].kind, ZTTextRun::Kind::box);
    EXPECT_DOUBLE_EQ(shown[2].dy, 0.5 * 20);
    EXPECT_EQ(shown[2].alignment, ZTTextRun::Alignment::bottom);

    // With editing on, the same list gives text runs in place of boxes, and the character format's
    // vertical alignment does the raising and lowering.
    const QList<ZTTextRun> edited = toTextRuns(u"x2y"_qs, list, base, true, 2);
    ASSERT_EQ(edited.size(), 3);
    EXPECT_EQ(edited[1].kind, ZTTextRun::Kind::text);
    EXPECT_EQ(edited[1].format.verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(edited[2].format.verticalAlignment(), QTextCharFormat::AlignSubScript);

    const QTextCharFormat bold =
        textFormatOf(kPlain.copyWith({.bold = true,
                                      .italic = true,
                                      .underline = true,
                                      .strikeThrough = true,
                                      .fontFamily = u"Arial"_qs,
                                      .backgroundColor = QColor(255, 0, 0)}));
    EXPECT_EQ(bold.fontWeight(), QFont::Bold);
    EXPECT_TRUE(bold.fontItalic() && bold.fontUnderline() && bold.fontStrikeOut());
    EXPECT_FALSE(bold.fontOverline());
    EXPECT_EQ(bold.fontFamilies().toStringList(), QStringList{u"Arial"_qs});
    EXPECT_EQ(bold.background().color(), QColor(255, 0, 0));
    // QTextCharFormat has no line height of its own, so the style's height travels as a custom
    // property.
    EXPECT_EQ(bold.doubleProperty(kLineHeightProperty), 1.2);

    // A list longer than its text shows what the text has.
    EXPECT_EQ(toTextRuns(u"x"_qs, SpannableList::generate(3), {}, false).first().text, u"x");
}

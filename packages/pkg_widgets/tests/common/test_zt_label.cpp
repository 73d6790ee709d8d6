/*
 * Exercises labels, their tooltips and the text widgets beneath them. Tables of cases go through
 * the static rules (tooltip, rendering, transformation) and then through a real label, so rule and
 * widget must agree. The text label keeps measures, layouts and faded lines; its tests set a label
 * that has already answered or painted beside a fresh one or a plain QLabel and demand equal
 * numbers and pixels. Because labels of one text share layouts, the order in which a test
 * measures, changes and paints is part of what it checks.
 */
#include "pkg_widgets/common/zt_label.h"

#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_small_controls.h"
#include "pkg_widgets/decorations/zt_border_decoration.h"
#include "pkg_widgets/theme/theme_qt.h"

#include "zt_captured_log.h"
#include "zt_until.h"

#include <QApplication>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

using namespace zt;
using namespace std::chrono_literals;

namespace {
// The returned function owns a QString made from the bytes, so the char pointer is needed only
// during this call and the label can ask for its text at any later time.
ZTTextProvider fixed(const char *text)
{
    return [t = QString::fromUtf8(text)] { return t; };
}
QString repeat(int n)
{
    // Cycles through the lowercase alphabet: repeat(28) ends in "zab". The result has no dash,
    // hash or brace, so the cases alone decide where a separator or JSON syntax stands.
    QString s;
    for (int i = 0; i < n; ++i)
        s += QLatin1Char(static_cast<char>('a' + i % 26));
    return s;
}
} // namespace

TEST(ZTLabel, TooltipRule)
{
    struct Case
    {
        const char *text;
        // No value means that no tooltip function is set at all; an empty string means one that is
        // set and returns nothing to show. Both leave the label without a tooltip.
        std::optional<QString> tooltip;
        bool shown;
    };
    // A hint is dropped when it is blank, when it is "--" or "--.", or when it equals the text
    // apart from case. The dash forms must match exactly, as "---" is shown, and an empty text
    // still takes a hint.
    const Case cases[] = {
        {"Name", std::nullopt, false},
        {"Name", QString(), false},
        {"Name", QStringLiteral("  \t "), false},
        {"Name", QStringLiteral("--"), false},
        {"Name", QStringLiteral("--."), false},
        {"Name", QStringLiteral("Name"), false},
        {"Name", QStringLiteral("NAME"), false},
        {"Name", QStringLiteral("name"), false},
        {"Name", QStringLiteral("The name of the file"), true},
        {"Name", QStringLiteral("---"), true},
        {"", QStringLiteral("hint"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.text << " / " << c.tooltip.value_or("<none>").toStdString());
        EXPECT_EQ(ZTLabel::hasTooltip(QString::fromUtf8(c.text), c.tooltip), c.shown);

        ZTLabelOptions options{.style = ZTTextStyle{QColor(Qt::blue), 12, std::nullopt}};
        if (c.tooltip)
            options.tooltip = [t = *c.tooltip] { return t; };
        ZTLabel label(fixed(c.text), ViewType::form, options);
        EXPECT_EQ(label.tooltip() != nullptr, c.shown);
        auto *text = qobject_cast<QLabel *>(label.content());
        ASSERT_NE(text, nullptr);
        // A tooltip recolours the text even over a colour given in the style: blue survives only
        // where no tooltip is shown.
        EXPECT_EQ(text->palette().color(QPalette::WindowText),
                  c.shown ? ZTLabel::tooltipColor() : QColor(Qt::blue));
    }
}

TEST(ZTLabel, RenderingPerViewType)
{
    using R = ZTLabel::Rendering;
    struct Case
    {
        const char *text;
        ViewType view;
        R rendering;
    };
    // The swatch cases have a hash and three or six hex digits in either case; four digits or a
    // lacking hash give text. JSON becomes a tree in the form view, while the same object in a
    // table is text.
    const Case cases[] = {
        {"#aBc123", ViewType::form, R::swatch}, {"#abc", ViewType::table, R::swatch},
        {"#ABC", ViewType::tile, R::swatch},    {"#abcdef", ViewType::shop, R::swatch},
        {"#abcdef", ViewType::grid, R::swatch}, {"#abcd", ViewType::form, R::text},
        {"abcdef", ViewType::table, R::text},   {"{\"a\":1}", ViewType::form, R::jsonTree},
        {"[1,2]", ViewType::form, R::jsonTree}, {"{\"a\":1}", ViewType::table, R::text},
        {"plain", ViewType::form, R::text},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.text << " " << enumToString(c.view).toStdString());
        EXPECT_EQ(ZTLabel::renderingFor(QString::fromUtf8(c.text), c.view, false), c.rendering);
        ZTLabel label(fixed(c.text), c.view);
        EXPECT_EQ(label.rendering(), c.rendering);
        if (c.rendering == R::swatch) {
            // The box is found by its object name, so renaming it in the label breaks this lookup.
            auto *box = label.content()->findChild<ZTDecoratedBox *>(QStringLiteral("swatch"));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->size(), QSize(18, 18));
            EXPECT_EQ(box->decoration().top, (ZTBorderSide{Qt::black, 2}));
            EXPECT_EQ(box->decoration().radii, (ZTCornerRadii{2.5, 2.5, 2.5, 2.5}));
            EXPECT_EQ(label.content()->layout()->contentsMargins().left(), 3);
        }
    }
    // With the last argument true even a colour code gives nothing instead of a swatch.
    EXPECT_EQ(ZTLabel::renderingFor(QStringLiteral("#abc"), ViewType::form, true), R::nothing);
}

TEST(ZTLabel, TransformationAndCutPerViewType)
{
    // 30 letters, two dashes and 38 letters make 70 characters, long enough to be cut at 64 and
    // with the dashes well inside the first 64.
    const QString seventy = repeat(30) + QStringLiteral("--") + repeat(38);
    ASSERT_EQ(seventy.size(), 70);
    // U+00AD is the soft hyphen, a break point that shows a hyphen only where a line breaks. One
    // such character replaces the two dashes, so this text has 69 characters.
    const QString soft = repeat(30) + QChar(0x00AD) + repeat(38);
    const QString json = QStringLiteral("{\"a\":1,\"b\":\"x\",\"c\":[\"p\",\"q\"]}");
    const QString spaced = QStringLiteral("{\"a\": 1, \"b\": \"x\", \"c\": [\"p\", \"q\"]}");
    struct Case
    {
        QString text;
        ViewType view;
        QString shown;
    };
    // Tables cut after 64 characters and keep the dashes; 64 characters pass whole, while 65
    // become 67, since the three dots come on top. Tile, shop and grid swap the dashes for a soft
    // hyphen and leave the plain text uncut. A text that is only "--" stays as it is.
    const Case cases[] = {
        {seventy, ViewType::table, seventy.left(64) + QStringLiteral("...")},
        {seventy, ViewType::tile, soft},
        {seventy, ViewType::shop, soft},
        {seventy, ViewType::grid, soft},
        {seventy.left(64), ViewType::table, seventy.left(64)},
        {seventy.left(65), ViewType::table, seventy.left(64) + QStringLiteral("...")},
        {QStringLiteral("--"), ViewType::tile, QStringLiteral("--")},
        {json, ViewType::table, spaced},
        {json, ViewType::tile, spaced},
        {QStringLiteral("{\"k\":\"") + repeat(70) + QStringLiteral("\"}"), ViewType::tile,
         QString(QStringLiteral("{\"k\": \"") + repeat(70)).left(64) + QStringLiteral("...")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.text.toStdString() << " " << enumToString(c.view).toStdString());
        // JSON gets a space after its colons and commas before it is cut, and it is cut in a tile
        // as well. In the last case the spaced prefix {"k": " takes 7 characters, so 57 of the 70
        // letters remain before the dots.
        EXPECT_EQ(ZTLabel::transformText(c.text, c.view), c.shown);
        ZTLabel label([t = c.text] { return t; }, c.view);
        EXPECT_EQ(label.shownText(), c.shown);
        auto *text = dynamic_cast<ZTTextLabel *>(label.content());
        ASSERT_NE(text, nullptr);
        // The text label is the label's one widget: none wraps it.
        EXPECT_EQ(label.findChildren<QWidget *>().size(), 1);
        EXPECT_FALSE(text->wordWrap()); // one line, fading
        EXPECT_EQ(text->overflow(), ZTTextOverflow::fade);
    }
    // The form view shows the text as given.
    ZTLabel form([&] { return seventy; }, ViewType::form);
    EXPECT_EQ(form.shownText(), seventy);
    EXPECT_EQ(ZTLabel(fixed("x"), ViewType::tile).width(), 220);
    EXPECT_EQ(ZTLabel(fixed("x"), ViewType::tile, {.width = 90}).width(), 90);
    EXPECT_EQ(ZTLabel(fixed("abc"), ViewType::table, {.toUpperCase = true}).shownText(), "ABC");
}

TEST(ZTLabel, JsonObjectsArraysAndErrors)
{
    // Prepares text for the tree, which lists the members of an object: an array is put under
    // "array" and text that does not parse under "error", with its quotes escaped so that the
    // result is valid JSON again.
    EXPECT_EQ(ZTLabel::jsonObjectText(QStringLiteral("{\"a\":1}")), "{\"a\":1}");
    EXPECT_EQ(ZTLabel::jsonObjectText(QStringLiteral("[1,2]")), "{\"array\":[1,2]}");
    EXPECT_EQ(ZTLabel::jsonObjectText(QStringLiteral("{\"a\":")), "{\"error\":\"{\\\"a\\\":\"}");
    ZTLabel array(fixed("[1,{\"b\":2}]"), ViewType::form);
    auto *tree = array.content()->findChild<QTreeView *>();
    ASSERT_NE(tree, nullptr);
    const QAbstractItemModel *model = tree->model();
    ASSERT_EQ(model->rowCount(), 1);
    // Column 0 holds the key and column 1 the value, and children hang below column 0. The path
    // goes from the added "array" row to its second element, an object with one member shown as
    // "{1}", and on to that member's value 2.
    const QModelIndex top = model->index(0, 0);
    EXPECT_EQ(model->data(top).toString(), "array");
    ASSERT_EQ(model->rowCount(top), 2);
    EXPECT_EQ(model->data(model->index(1, 1, top)).toString(), "{1}");
    EXPECT_EQ(model->data(model->index(0, 1, model->index(1, 0, top))).toString(), "2");
    EXPECT_TRUE(tree->isExpanded(model->index(1, 0, top))) << "everything open, as before";
    EXPECT_EQ(tree->font().family(), ZTMonospaceFont::family());
    EXPECT_NE(tree->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // An empty object shows an empty tree, without a scroll bar under it.
    ZTLabel empty(fixed("{}"), ViewType::form);
    auto *none = empty.content()->findChild<QTreeView *>();
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->model()->rowCount(), 0);
    EXPECT_EQ(none->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST(ZTLabel, HiddenDisabledMarkupAndUnsupportedViews)
{
    ZTLabel hidden(fixed("#abc"), ViewType::form, {.hidden = true});
    EXPECT_NE(dynamic_cast<ZTNothing *>(hidden.content()), nullptr);
    ZTLabel disabled(fixed("x"), ViewType::form, {.disabled = true});
    EXPECT_TRUE(disabled.disabledWrapper()->isDimming());
    EXPECT_TRUE(ZTDisabled::ignoresPointer(disabled.content()));

    ZTLabel markup(fixed("<b>x</b>"), ViewType::form);
    auto *text = qobject_cast<QLabel *>(markup.content());
    // With QLabel's automatic format the tags would be taken as rich text and vanish; plain text
    // shows them letter for letter.
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
    EXPECT_EQ(text->text(), "<b>x</b>");

    // Capturing starts before the labels are made, so a warning given while one is built is
    // counted. Three labels over two view types give two warnings: the second list label adds
    // none.
    zt::testing::CapturedLog captured(QStringLiteral("ZTLabel"));
    ZTLabel list(fixed("a--b"), ViewType::list);
    ZTLabel again(fixed("c"), ViewType::list);
    ZTLabel order(fixed("d"), ViewType::orderLine);
    EXPECT_EQ(list.shownText(), "a--b"); // plain, untransformed
    EXPECT_EQ(list.rendering(), ZTLabel::Rendering::text);
    int warnings = 0;
    for (const LogRecord &r : captured.records)
        warnings += r.level == Level::WARNING ? 1 : 0;
    EXPECT_EQ(warnings, 2); // once per view type
}

// A label's tooltip rests on its text, with no wrapper around it: the help cursor there, the box
// after the rest, gone when the pointer leaves.
TEST(ZTLabel, TooltipRestsOnTheText)
{
    ZTLabel label(fixed("Name"), ViewType::form,
                  {.tooltip = [] { return QStringLiteral("The file's name"); }});
    ASSERT_NE(label.tooltip(), nullptr);
    QWidget *text = label.content();
    EXPECT_EQ(label.findChildren<QWidget *>().size(), 1);
    EXPECT_EQ(text->cursor().shape(), Qt::WhatsThisCursor);
    label.show();
    // Enter and Leave are sent by hand to the text, so the test does not depend on where the real
    // pointer is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(text, &enter);
    ASSERT_TRUE(waitUntil([&] { return label.tooltip()->popup() != nullptr; }));
    EXPECT_EQ(label.tooltip()->popup()->text(), "The file's name");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(text, &leave);
    // Checked without waiting: the popup has to be gone by the time the Leave event has been
    // handled.
    EXPECT_EQ(label.tooltip()->popup(), nullptr);
}

TEST(ZTTooltip, ShowsAfterTheRestWithTextOnly)
{
    QString message = QStringLiteral("<i>help</i>");
    ZTTooltip tip([&] { return message; }, new QLabel(QStringLiteral("x")), nullptr, 10ms);
    tip.resize(50, 20);
    tip.show();
    EXPECT_EQ(tip.cursor().shape(), Qt::WhatsThisCursor);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&tip, &enter);
    // No event loop has run since the Enter event, so a timer cannot have fired yet, however slow
    // the machine; only the wait below lets the 10 ms rest pass.
    EXPECT_EQ(tip.popup(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return tip.popup() != nullptr; }));
    EXPECT_EQ(tip.popup()->textFormat(), Qt::PlainText);
    EXPECT_EQ(tip.popup()->text(), "<i>help</i>");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&tip, &leave);
    EXPECT_EQ(tip.popup(), nullptr);

    ZTTooltip empty([] { return QString(); }, new QLabel, nullptr, 1ms);
    EXPECT_FALSE(empty.hasMessage());
    EXPECT_NE(empty.cursor().shape(), Qt::WhatsThisCursor);
    QApplication::sendEvent(&empty, &enter);
    // Twenty times the 1 ms rest, so a popup that was due would have come by now and its absence
    // means something.
    QTest::qWait(20);
    EXPECT_EQ(empty.popup(), nullptr);
}

TEST(ZTTextControls, HeadingBadgeAndColourWrappers)
{
    ZTHeading heading(fixed("Title"));
    auto *title = qobject_cast<QLabel *>(heading.content());
    // If the theme has no size the expected value is -1, which is also what pixelSize returns for
    // a font that is not sized in pixels.
    EXPECT_EQ(title->font().pixelSize(),
              static_cast<int>(ThemeQt::current().textTheme.titleLarge.fontSize.value_or(-1)));
    ZTHeading sized(fixed("Title"), ZTTextStyle{std::nullopt, 30, std::nullopt});
    EXPECT_EQ(qobject_cast<QLabel *>(sized.content())->font().pixelSize(), 30);

    auto *child = new QWidget;
    child->setFixedSize(60, 40);
    ZTBadge badge(child, QStringLiteral("+"));
    badge.resize(60, 40);
    badge.show();
    EXPECT_GE(badge.badge()->width(), 16);
    EXPECT_GE(badge.badge()->height(), 16);
    // QRect counts its right edge as x + width - 1, so the corner of the 60 wide child is at 59:
    // the badge touches the corner without sticking out.
    EXPECT_EQ(badge.badge()->geometry().topRight(), QPoint(59, 0));

    ZTInverseIconTextColors inverse(new QLabel);
    // Alpha may be rounded to 8 bits, where half a step is about 0.002; the tolerance of 0.003
    // covers that. rgb() gives an opaque colour, so the next check compares the colour without its
    // alpha.
    EXPECT_NEAR(ZTInverseIconTextColors::colorFor(false).alphaF(), 0.87, 0.003);
    EXPECT_EQ(ZTInverseIconTextColors::colorFor(false).rgb(), QColor(Qt::black).rgb());
    EXPECT_NEAR(ZTInverseIconTextColors::colorFor(true).alphaF(), 0.70, 0.003);
    EXPECT_EQ(ZTInverseIconTextColors::colorFor(true).rgb(), QColor(Qt::white).rgb());
    // The child gets white at 0.70 under a dark theme and black at 0.87 otherwise, so the expected
    // colour is taken from the theme in force.
    EXPECT_EQ(inverse.child()->palette().color(QPalette::WindowText),
              ZTInverseIconTextColors::colorFor(ThemeQt::current().colorScheme.brightness ==
                                                ZTBrightness::dark));

    ZTMonospaceFont mono(new QLabel);
    // QFontInfo names the family really used after font matching, so this fails on a system where
    // the font cannot be found.
    EXPECT_EQ(QFontInfo(mono.child()->font()).family(), QStringLiteral("DejaVu Sans Mono"));

    // Also under an application style sheet, which stops fonts from being inherited, and down
    // to the text inside a wrapper; its size stays.
    const QString sheet = qApp->styleSheet();
    // The sheet applies to the whole application, hence the old one is put back at the end. Its
    // rule touches only menus: the mere presence of a sheet is what changes how fonts reach
    // children.
    qApp->setStyleSheet(QStringLiteral("QMenu { color: red; }"));
    {
        ZTMonospaceFont wrapped(
            new zt::ZTText(QStringLiteral("0123"), {.style = ZTTextStyle{std::nullopt, 20, {}}}));
        wrapped.show();
        const auto *text = wrapped.findChild<QLabel *>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(QFontInfo(text->font()).family(), QStringLiteral("DejaVu Sans Mono"));
        EXPECT_EQ(text->font().pixelSize(), 20);
    }
    qApp->setStyleSheet(sheet);
}

TEST(ZTLabel, SizeHintsGiveTheHeightAtTheWidthTheTextIsShownAt)
{
    // A short text: the width asked for holds it on one line, in any font.
    for (const char *text : {"0123456789 iiiWWW", "Filename preview", "W"}) {
        SCOPED_TRACE(text);
        zt::ZTText plain(QString::fromUtf8(text));
        const QSize hint = plain.sizeHint();
        // At 2000 the text is on one line. If the hint were too narrow, a text of several words
        // would wrap at it and the two heights would differ.
        EXPECT_EQ(plain.heightForWidth(hint.width()), plain.heightForWidth(2000));
        EXPECT_EQ(hint.height(), plain.heightForWidth(2000));
    }
    // A fixed-width label wraps at its own width however much room it is offered.
    ZTLabel label(fixed("A long description of a print product with a separated word at the end."),
                  ViewType::form);
    // A fixed width holds both limits at 220, so a height asked for 600 must be answered for 220;
    // otherwise a layout would reserve too little height and cut the wrapped text off.
    label.setFixedWidth(220);
    const int atOwnWidth = label.heightForWidth(220);
    const zt::ZTText oneLine(label.shownText());
    EXPECT_GT(atOwnWidth, oneLine.heightForWidth(2000)); // wrapped
    EXPECT_EQ(label.heightForWidth(600), atOwnWidth);
    EXPECT_EQ(label.sizeHint(), QSize(220, atOwnWidth));
}

TEST(ZTTextLabel, KeptMeasuresFollowEveryChangeOfWhatTheyMeasure)
{
    // Each change, made to a label that has answered already, against a fresh label set up the
    // same way: a kept answer that outlived what it was measured from shows as a difference.
    using Change = std::function<void(ZTTextLabel &)>;
    const QString words =
        QStringLiteral("A long description of a print product with a separated word at the end.");
    const struct Case
    {
        const char *name;
        Change change;
    } cases[] = {
        {"text", [&](ZTTextLabel &l) { l.setText(words + u' ' + words); }},
        {"shorter text", [](ZTTextLabel &l) { l.setText(QStringLiteral("Short")); }},
        {"font",
         [](ZTTextLabel &l) {
             QFont font = l.font();
             font.setPixelSize(23);
             l.setFont(font);
         }},
        {"contents margins", [](ZTTextLabel &l) { l.setContentsMargins(40, 3, 55, 7); }},
        {"margin", [](ZTTextLabel &l) { l.setMargin(17); }},
        {"indent", [](ZTTextLabel &l) { l.setIndent(60); }},
        {"frame",
         [](ZTTextLabel &l) {
             l.setFrameStyle(QFrame::Box | QFrame::Plain);
             l.setLineWidth(9);
         }},
        {"no wrap", [](ZTTextLabel &l) { l.setWordWrap(false); }},
        {"pixmap", [](ZTTextLabel &l) { l.setPixmap(QPixmap(40, 90)); }},
    };
    // From many short lines at 90 to a single line at 2000, so that the label has answered for
    // several widths before the change.
    const int widths[] = {90, 160, 220, 361, 2000};
    const auto setUp = [&](ZTTextLabel &l) {
        l.setWordWrap(true);
        l.setText(words);
    };
    // The size hint and the heights at every width, in one list.
    const auto measures = [&](const ZTTextLabel &l) {
        // Both labels are asked in the same order, the size hint before the heights, so a
        // difference comes from the change and not from the sequence of questions.
        QList<int> all{l.sizeHint().width(), l.sizeHint().height()};
        for (int width : widths)
            all.append(l.heightForWidth(width));
        return all;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ZTTextLabel used;
        setUp(used);
        // This first round fills whatever the label keeps; without it the change would have
        // nothing stale to leave behind.
        const QList<int> before = measures(used);
        c.change(used);
        ZTTextLabel fresh;
        setUp(fresh);
        // The fresh label is changed before it is measured, so its numbers cannot come from an
        // earlier state.
        c.change(fresh);
        const QList<int> after = measures(fresh);
        EXPECT_EQ(measures(used), after);
        // The change is one the measure sees (else the case proves nothing).
        EXPECT_NE(after, before);
    }
    // Asked again and again, the same answer as the first time.
    ZTTextLabel repeated;
    setUp(repeated);
    const int first = repeated.heightForWidth(160);
    // Asking for the other widths may displace the answer kept for 160; the result has to be the
    // same whether it is looked up or measured again.
    for (int width : widths)
        repeated.heightForWidth(width);
    EXPECT_EQ(repeated.heightForWidth(160), first);
    EXPECT_GT(first, repeated.heightForWidth(2000));
}

TEST(ZTTextLabel, MeasuresOfAOneLineTextAreQLabelsOwn)
{
    // A short wrapping text is measured once and its one line answers every wider width; each
    // answer must still be the one QLabel gives, also just below and at the line's own width.
    const struct Case
    {
        const char *text;
        QMargins margins;
        Qt::Alignment alignment;
    } cases[] = {
        {"Name", {}, Qt::AlignLeft},
        {"Bench field 17", {}, Qt::AlignLeft},
        {"Field name with words", {3, 2, 5, 4}, Qt::AlignLeft},
        {"Right aligned label", {}, Qt::AlignRight | Qt::AlignVCenter},
        {"W", {}, Qt::AlignLeft},
        {"Typeahead", {}, Qt::AlignLeft},
        {"Staff", {2, 0, 3, 0}, Qt::AlignRight | Qt::AlignVCenter},
        {"A long description of a print product with a separated word", {}, Qt::AlignLeft},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        ZTTextLabel kept;
        ZTTextLabel lean; // asked for the least height before any least size
        QLabel plain;
        // The braced list needs a single pointer type, hence the casts; all three labels are then
        // set up by the same calls.
        for (QLabel *l : {static_cast<QLabel *>(&kept), static_cast<QLabel *>(&lean), &plain}) {
            l->setWordWrap(true);
            l->setContentsMargins(c.margins);
            l->setAlignment(c.alignment);
            l->setText(QString::fromUtf8(c.text));
        }
        // The text's own line plus the side margins. The widths one below, at and one above it
        // surround the point where a kept one-line answer begins to hold; 20 leaves hardly any
        // room and 2000 far more than needed.
        const int own = plain.fontMetrics().horizontalAdvance(plain.text()) + c.margins.left() +
                        c.margins.right();
        for (int width : {20, own - 1, own, own + 1, own + 40, 2000}) {
            SCOPED_TRACE(width);
            EXPECT_EQ(kept.heightForWidth(width), plain.heightForWidth(width));
        }
        EXPECT_EQ(kept.minimumSizeHint(), plain.minimumSizeHint());
        // The least height without the least width's layout, and a hint that holds the least
        // width (surely so for a short text, one line narrower than the preferred width).
        const bool holds = lean.hintHoldsLeastWidth();
        // lean is asked for the height first and for the full size last, so the early height
        // cannot rest on a least size already worked out, nor may it spoil the later answer.
        EXPECT_EQ(lean.minimumHeightHint(), plain.minimumSizeHint().height());
        // The seven short texts, at most 21 characters, must answer true, while the long one of 59
        // may answer either way. Where the answer is true, the inequality below is checked for
        // long and short alike.
        if (std::string_view(c.text).size() < 25)
            EXPECT_TRUE(holds);
        if (holds)
            EXPECT_LE(plain.minimumSizeHint().width(), lean.sizeHint().width());
        EXPECT_EQ(lean.minimumSizeHint(), plain.minimumSizeHint());
    }
}

TEST(ZTTextLabel, HeightsOfAWrappedTextAreQLabelsOwnAlsoForAFreshLabelOfTheSameText)
{
    // A wrapping text of several lines is measured from the layout kept for its text, width and
    // font; each height must be the one QLabel gives, for a label that measured the text first
    // and for a fresh one that finds the layout kept, and inside one check as outside.
    const QString longText =
        QStringLiteral("A long description of a print product, with a separated word and an "
                       "Unbreakablewordthatrunsoverthelabel at the end.");
    const struct Case
    {
        const char *name;
        QString text;
        QMargins margins;
        Qt::Alignment alignment;
        // 0 here and in the next field leaves the label's own default untouched.
        int minimumWidth;
        int pixelSize;
    } cases[] = {
        {"plain", longText, {}, Qt::AlignLeft, 0, 0},
        {"line feeds",
         QStringLiteral("First line\nsecond line\n\nafter a blank one"),
         {},
         Qt::AlignLeft,
         0,
         0},
        {"margins, right", longText, {4, 3, 9, 6}, Qt::AlignRight | Qt::AlignVCenter, 0, 0},
        {"centred", longText, {}, Qt::AlignCenter, 0, 0},
        {"least width", longText, {}, Qt::AlignLeft, 150, 0},
        {"large font", longText, {}, Qt::AlignLeft, 0, 23},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto setUp = [&](QLabel &l) {
            l.setWordWrap(true);
            l.setContentsMargins(c.margins);
            l.setAlignment(c.alignment);
            if (c.minimumWidth)
                l.setMinimumWidth(c.minimumWidth);
            if (c.pixelSize) {
                QFont font = l.font();
                font.setPixelSize(c.pixelSize);
                l.setFont(font);
            }
            l.setText(c.text);
        };
        QLabel plain;
        ZTTextLabel first;
        setUp(plain);
        setUp(first);
        // 0 and 1 are degenerate widths that hold no word at all, yet the height has to match
        // QLabel's there too.
        for (int width : {0, 1, 40, 90, 160, 220, 361, 700}) {
            SCOPED_TRACE(width);
            const int expected = plain.heightForWidth(width);
            EXPECT_EQ(first.heightForWidth(width), expected);
            // Made after the first label has measured the same text at this width, so a layout
            // kept for that text can serve it.
            ZTTextLabel fresh;
            setUp(fresh);
            EXPECT_EQ(fresh.heightForWidth(width), expected);
            // The check lasts until the end of this round. It is declared after the label, so it
            // is destroyed before the label it was made from.
            const ZTTextLabel::OneCheck checked(fresh);
            EXPECT_EQ(fresh.heightForWidth(width), expected);
        }
        EXPECT_EQ(first.minimumSizeHint(), plain.minimumSizeHint());
    }
}

TEST(ZTTextLabel, KeptTextDrawsAsThePaintersOwnText)
{
    // The kept drawing of a text against the painter's own, pixel for pixel, drawn twice (the
    // second time from the kept layout), and the texts it leaves to the painter.
    const QString words = QStringLiteral("A long description of a print product, with words");
    QFont underlined;
    underlined.setUnderline(true);
    const struct Case
    {
        const char *name;
        QString text;
        int flags;
        // Without Qt::TextDontClip the painter cuts the text at this rectangle: the long text in
        // 90 by 30 has to end at the same pixels in both drawings.
        QRect rect;
        QFont font;
    } cases[] = {
        {"left, centred high",
         QStringLiteral("Validation hash: 5d41402a"),
         Qt::AlignLeft | Qt::AlignVCenter,
         {10, 0, 280, 40},
         {}},
        {"centred", QStringLiteral("Centred"), Qt::AlignCenter, {0, 0, 300, 60}, {}},
        {"right, bottom",
         QStringLiteral("Right"),
         Qt::AlignRight | Qt::AlignBottom,
         {5, 5, 200, 50},
         {}},
        {"wrapped", words, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, {0, 0, 120, 120}, {}},
        {"cut off", words, Qt::AlignLeft | Qt::AlignVCenter, {0, 0, 90, 30}, {}},
        {"tab", QStringLiteral("a\tb"), Qt::AlignLeft | Qt::TextExpandTabs, {0, 0, 200, 30}, {}},
        {"underlined", QStringLiteral("Under"), Qt::AlignLeft, {0, 0, 200, 30}, underlined},
    };
    const auto drawn = [](const Case &c, bool kept) {
        // The image contains each rectangle in the table, so nothing is lost at its edge. The
        // white fill is needed for the comparison, since a new QImage has undefined pixels.
        QImage image(300, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(c.font);
        painter.setPen(QColor(0x61, 0x61, 0x61));
        if (kept)
            drawKeptText(painter, c.rect, c.flags, c.text);
        else
            painter.drawText(c.rect, c.flags, c.text);
        return image;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage expected = drawn(c, false);
        EXPECT_EQ(drawn(c, true), expected);
        EXPECT_EQ(drawn(c, true), expected);
    }
}

TEST(ZTTextLabel, DrawsEveryTextAsQLabelDoesAndFollowsEveryChange)
{
    // Each text at widths about its own line's and well below it, wrapped or not, in boxes that
    // hold it or cut it off, aligned every way: the label's pixels against QLabel's own, also
    // when painted again after a change of text, font or width (a kept layout that outlived
    // what it was made from shows as a difference).
    const auto pixels = [](QLabel &l) { return l.grab().toImage(); };
    const auto setUp = [](QLabel &l, const QString &text, bool wrap, Qt::Alignment align,
                          QSize size) {
        l.setWordWrap(wrap);
        l.setAlignment(align);
        l.setText(text);
        l.resize(size);
    };
    const char *texts[] = {
        "Name",
        "Typeahead",
        "Staff",
        "E-mail address",
        "Field name with words",
        "Trailing space ",
        "Line one\nline two",
        "A long description of a print product with a separated word at the end."};
    const Qt::Alignment alignments[] = {Qt::AlignLeft | Qt::AlignVCenter,
                                        Qt::AlignRight | Qt::AlignTop,
                                        Qt::AlignHCenter | Qt::AlignBottom};
    QLabel probe;
    const int lineHeight = probe.fontMetrics().lineSpacing();
    int compared = 0;
    for (const char *utf8 : texts) {
        const QString text = QString::fromUtf8(utf8);
        const int own = probe.fontMetrics().horizontalAdvance(text);
        for (bool wrap : {true, false}) {
            for (Qt::Alignment align : alignments) {
                for (int width : {own - 1, own, own + 1, 60}) {
                    // Three lines of room, then one and a half: in the lower box a second line is
                    // cut through, and the vertical alignment decides which part is lost.
                    for (int height : {lineHeight * 3, lineHeight + lineHeight / 2}) {
                        SCOPED_TRACE(QStringLiteral("%1 wrap %2 align %3 %4x%5")
                                         .arg(text)
                                         .arg(wrap)
                                         .arg(align.toInt())
                                         .arg(width)
                                         .arg(height)
                                         .toStdString());
                        ZTTextLabel kept;
                        QLabel plain;
                        setUp(kept, text, wrap, align, {width, height});
                        setUp(plain, text, wrap, align, {width, height});
                        // Measured first, as a layout does, and as QLabel measures.
                        if (wrap) {
                            // Called for its effect, not its result: it makes the label lay its
                            // text out, so that the painting below may draw from a kept layout.
                            kept.heightForWidth(width);
                        } else {
                            EXPECT_EQ(kept.sizeHint(), plain.sizeHint());
                            EXPECT_EQ(kept.minimumSizeHint().height(),
                                      plain.minimumSizeHint().height());
                        }
                        kept.minimumSizeHint();
                        // overflows() looks at the unwrapped line even when the label wraps: at
                        // own - 1 it is true, at own it is false, since the line must be wider
                        // than the label.
                        EXPECT_EQ(kept.overflows(),
                                  plain.fontMetrics().horizontalAdvance(text) > width);
                        // ASSERT rather than EXPECT stops at the first differing picture; with 384
                        // combinations the output could otherwise be flooded.
                        ASSERT_EQ(pixels(kept), pixels(plain));
                        ASSERT_EQ(pixels(kept), pixels(plain)); // painted again
                        ++compared;
                    }
                }
            }
        }
    }
    // 8 texts, 2 wrap modes, 3 alignments, 4 widths and 2 heights make 384 rounds; the count fails
    // if a table grows or shrinks without it, so an emptied loop cannot pass unseen.
    EXPECT_EQ(compared, 8 * 2 * 3 * 4 * 2);

    // Changes to a label that has painted, against a fresh one set up the same way.
    const QString words = QString::fromUtf8(texts[7]);
    using Change = std::function<void(QLabel &)>;
    const struct Case
    {
        const char *name;
        // Takes a QLabel, so that one and the same change applies to the label under test and to
        // the plain one.
        Change change;
    } changes[] = {
        {"text", [](QLabel &l) { l.setText(QStringLiteral("Another text altogether")); }},
        {"font",
         [](QLabel &l) {
             QFont font = l.font();
             font.setPixelSize(19);
             l.setFont(font);
         }},
        {"narrower", [](QLabel &l) { l.resize(140, l.height()); }},
        {"wider", [](QLabel &l) { l.resize(700, l.height()); }},
        {"colour",
         [](QLabel &l) {
             QPalette palette = l.palette();
             palette.setColor(QPalette::WindowText, Qt::darkRed);
             l.setPalette(palette);
         }},
    };
    for (const Case &c : changes) {
        SCOPED_TRACE(c.name);
        ZTTextLabel used;
        setUp(used, words, true, Qt::AlignLeft | Qt::AlignTop, {300, lineHeight * 4});
        // Painting here gives the label a layout to keep; the grab after the change must not draw
        // from it where it no longer fits.
        const QImage before = pixels(used);
        c.change(used);
        QLabel fresh;
        setUp(fresh, words, true, Qt::AlignLeft | Qt::AlignTop, {300, lineHeight * 4});
        c.change(fresh);
        const QImage after = pixels(fresh);
        EXPECT_EQ(pixels(used), after);
        EXPECT_NE(after, before); // the change shows (else the case proves nothing)
    }
}

TEST(ZTTextLabel, LabelsOfOneTextDrawAsQLabelAtTheirOwnWidthsAlsoAfterManyOtherTexts)
{
    // Labels that show one text in one font share its layouts; each must still draw at its own
    // width and alignment, and draw so again once a screenful of other texts has been laid out
    // since (the layouts they drew from may have been made again in between).
    const auto pixels = [](QLabel &l) { return l.grab().toImage(); };
    const QString text = QStringLiteral("Shared words of one text");
    const struct Case
    {
        bool wrap;
        Qt::Alignment align;
        QSize size;
    } cases[] = {
        {true, Qt::AlignLeft | Qt::AlignTop, {60, 80}},
        {true, Qt::AlignRight | Qt::AlignVCenter, {90, 80}},
        {true, Qt::AlignLeft | Qt::AlignVCenter, {400, 30}},
        {false, Qt::AlignHCenter | Qt::AlignVCenter, {400, 30}},
        {false, Qt::AlignLeft | Qt::AlignVCenter, {50, 30}},
    };
    // Entry i of both lists belongs to cases[i], which compare relies on. Widgets cannot be moved,
    // so the lists hold pointers, and the labels live until the test ends.
    std::vector<std::unique_ptr<ZTTextLabel>> kept;
    std::vector<std::unique_ptr<QLabel>> plain;
    for (const Case &c : cases) {
        for (QLabel *l :
             {static_cast<QLabel *>(kept.emplace_back(std::make_unique<ZTTextLabel>()).get()),
              plain.emplace_back(std::make_unique<QLabel>()).get()}) {
            l->setWordWrap(c.wrap);
            l->setAlignment(c.align);
            l->setText(text);
            l->resize(c.size);
        }
    }
    const auto compare = [&] {
        for (size_t i = 0; i < kept.size(); ++i) {
            SCOPED_TRACE(i);
            // An unwrapped label may be shortened: only its least height is QLabel's.
            if (cases[i].wrap)
                EXPECT_EQ(kept[i]->minimumSizeHint(), plain[i]->minimumSizeHint());
            else
                EXPECT_EQ(kept[i]->minimumSizeHint().height(),
                          plain[i]->minimumSizeHint().height());
            EXPECT_EQ(pixels(*kept[i]), pixels(*plain[i]));
        }
    };
    compare();
    // 700 different texts, from "Other text 0" to "Other text 699". The shared text's layouts may
    // be dropped meanwhile, so the second compare must succeed with kept and with newly made ones.
    for (int i = 0; i < 700; ++i) {
        ZTTextLabel other;
        other.setWordWrap(true);
        other.setText(QStringLiteral("Other text %1").arg(i));
        // Makes the label measure its text without showing or painting it.
        other.sizeHint();
    }
    compare();
}

TEST(ZTTextLabel, FadedLinesDrawTheSameWhenDrawnAgainAndNeverAnotherLabelsLine)
{
    // A line too long for its label fades at its end; drawn again by a fresh label of the same
    // look it is the same picture, and a label differing in any one of what it draws shows its
    // own line, not one drawn before for another.
    const QString text = QStringLiteral("A label far too long for its narrow cell");
    using Change = std::function<void(ZTTextLabel &)>;
    const struct Case
    {
        const char *name;
        Change change;
    } cases[] = {
        {"as it is", [](ZTTextLabel &) {}},
        {"text", [](ZTTextLabel &l) { l.setText(QStringLiteral("Another label too long here")); }},
        {"colour",
         [](ZTTextLabel &l) {
             QPalette palette = l.palette();
             palette.setColor(QPalette::WindowText, Qt::darkRed);
             l.setPalette(palette);
         }},
        {"narrower", [](ZTTextLabel &l) { l.resize(90, l.height()); }},
        {"font",
         [](ZTTextLabel &l) {
             QFont font = l.font();
             font.setPixelSize(17);
             l.setFont(font);
         }},
        {"disabled", [](ZTTextLabel &l) { l.setEnabled(false); }},
    };
    const auto drawn = [&text](const Change &change) {
        ZTTextLabel label;
        label.setText(text);
        label.setOverflow(ZTTextOverflow::fade);
        label.resize(120, 24);
        // Applied last, so it can override the text and size set above. The label dies with this
        // call; whatever a second call finds can only have been kept outside the label.
        change(label);
        return label.grab().toImage();
    };
    QList<QImage> seen;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage first = drawn(c.change);
        EXPECT_EQ(drawn(c.change), first);
        // Each picture is compared with those of all earlier cases, 15 pairs for six cases, so a
        // line kept for one look and drawn for another is noticed. The narrower case already
        // differs by its image size.
        for (const QImage &other : seen)
            EXPECT_NE(first, other);
        seen.append(first);
    }
}

/*
 * Drives the check box, the tag flow and the boolean viewer with synthetic mouse events and
 * compares their reports, geometry and pixels. The controls pass user input to callbacks, while
 * the shown value or tag list moves only through setValue and setTags. Callbacks capture locals by
 * reference, so those locals are declared before the control is built. Tests that read laid-out
 * positions show the widget and process events first.
 */
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "zt_until.h"

#include <QPointer>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

using namespace zt;

namespace {

// The fallback is an icon that neither state of the box uses, so a box without an icon fails the
// comparison instead of passing as checked or unchecked.
ZTIcons shownIcon(const ZTCheckBox &box)
{
    return box.button()->icon().value_or(ZTControlIcons::add);
}

} // namespace

// A click reports the negated value and leaves the stored one alone. Starting at true, the first
// click reports false while value() stays true; only after setValue(false) does the next click
// report true.
TEST(ZTCheckBox, ReportsTheOppositeValueWithoutFlipping)
{
    QList<bool> reported;
    ZTCheckBox box({.value = true, .onChanged = [&](bool v) { reported.append(v); }});
    box.show();
    EXPECT_EQ(box.size(), QSize(24, 24));
    EXPECT_EQ(shownIcon(box), ZTControlIcons::checkboxChecked);
    QTest::mouseClick(box.button()->ink(), Qt::LeftButton);
    EXPECT_EQ(reported, QList<bool>{false});
    EXPECT_TRUE(box.value()); // the owner decides
    EXPECT_EQ(shownIcon(box), ZTControlIcons::checkboxChecked);
    box.setValue(false);
    EXPECT_EQ(shownIcon(box), ZTControlIcons::checkboxUnchecked);
    QTest::mouseClick(box.button()->ink(), Qt::LeftButton);
    EXPECT_EQ(reported, (QList<bool>{false, true}));
}

// Both boxes ignore the click but look different: the disabled one dims and has the arrow cursor,
// the one without a handler keeps the pointing hand.
TEST(ZTCheckBox, DisabledOrWithoutHandlerChangesNothing)
{
    int calls = 0;
    ZTCheckBox disabled({.value = true, .disabled = true, .onChanged = [&](bool) { ++calls; }});
    ZTCheckBox silent({.value = false});
    disabled.show();
    silent.show();
    QTest::mouseClick(disabled.button()->ink(), Qt::LeftButton);
    QTest::mouseClick(silent.button()->ink(), Qt::LeftButton);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(disabled.button()->isDimming());
    EXPECT_EQ(disabled.button()->ink()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(silent.button()->ink()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(silent.value());
}

TEST(ZTSimpleTags, FlowsIntoRowsWithSpacingAndNoRowGap)
{
    ZTSimpleTags tags({.tags = {QStringLiteral("alpha"), QStringLiteral("beta"),
                                QStringLiteral("gamma"), QStringLiteral("delta")},
                       .spacing = 10});
    const auto &c = tags.containers();
    ASSERT_EQ(c.size(), 4);
    // Text widths depend on the font, so the expected positions are built from the size hints. The
    // 5 spare pixels are less than the spacing of 10, so the third tag cannot join the first row.
    const int w0 = c[0]->sizeHint().width();
    const int w1 = c[1]->sizeHint().width();
    // Room for the first two only.
    tags.resize(w0 + 10 + w1 + 5, 400);
    tags.show();
    QApplication::processEvents();
    EXPECT_EQ(c[0]->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(c[1]->x(), w0 + 10);
    EXPECT_EQ(c[1]->y(), 0);
    EXPECT_EQ(c[2]->x(), 0);
    EXPECT_EQ(c[2]->y(), c[0]->sizeHint().height());
    // Padding 20/3 around the text and 10 above it.
    const QRect text = c[0]->textRect();
    // 20/3 is about 6.67 and lands on 7 in whole pixels, so the text starts 10 + 7 = 17 from the
    // top and 7 from the left.
    EXPECT_EQ(text.top(), 10 + 7);
    EXPECT_EQ(text.left(), 7);

    ZTSimpleTags empty({.spacing = 10});
    EXPECT_TRUE(empty.containers().isEmpty());
    EXPECT_EQ(empty.sizeHint(), QSize(0, 0));
}

// A flow inside a flow, one row of it wider than the outer row: it wraps at the outer width
// (not cut off at the edge, its rows 10 apart), and the outer flow makes room for its rows.
TEST(ZTFlowLayout, GivesANestedFlowTheRowsWidth)
{
    QWidget outer;
    auto *outerFlow = new ZTFlowLayout(&outer, 0);
    auto *inner = new QWidget(&outer);
    new ZTFlowLayout(inner, 0, 10);
    for (int i = 0; i < 6; ++i) {
        auto *box = new QWidget(inner);
        box->setFixedSize(100, 50);
        inner->layout()->addWidget(box);
    }
    outerFlow->addWidget(inner);
    // Three boxes of 100 fit in 320, so six make two rows: 50 + 10 + 50 = 110. At 700 all six fit
    // side by side in 600, which leaves one row of 50.
    EXPECT_EQ(outerFlow->heightForWidth(320), 110);
    outer.resize(320, 200);
    outer.show();
    QApplication::processEvents();
    EXPECT_EQ(inner->geometry(), QRect(0, 0, 320, 110));
    // Wide enough for one row: the nested flow keeps its own width.
    EXPECT_EQ(outerFlow->heightForWidth(700), 50);
}

// A tap on a tag is held back for doubleTapMs, because it may still turn into a double tap; a tap
// on the icon is reported at once. The 20 ms keeps the wait short.
TEST(ZTSimpleTags, RoutesTapsDoubleTapsAndIconTapsWithTheTagText)
{
    QStringList taps, icons, doubles;
    ZTSimpleTags tags({.tags = {QStringLiteral("one"), QStringLiteral("two")},
                       .onTagTap = [&](const QString &t) { taps.append(t); },
                       .onIconTap = [&](const QString &t) { icons.append(t); },
                       .onTagDoubleTap = [&](const QString &t) { doubles.append(t); },
                       .tagIcon = ZTControlIcons::close,
                       .doubleTapMs = 20});
    tags.show();
    QApplication::processEvents();
    auto *two = tags.containers()[1];
    QTest::mouseClick(two, Qt::LeftButton, {}, two->iconRect().center());
    EXPECT_EQ(icons, QStringList{QStringLiteral("two")});
    QTest::mouseClick(two, Qt::LeftButton);
    EXPECT_TRUE(taps.isEmpty()); // not before the double-tap wait
    EXPECT_TRUE(waitUntil([&] { return !taps.isEmpty(); }));
    EXPECT_EQ(taps, QStringList{QStringLiteral("two")});
    QTest::mouseDClick(tags.containers()[0], Qt::LeftButton);
    EXPECT_EQ(doubles, QStringList{QStringLiteral("one")});
    EXPECT_EQ(icons.size(), 1); // the icon tap was never a tag tap, nor the other way round
    EXPECT_EQ(taps.size(), 1);
}

TEST(ZTSimpleTags, DecorationBuilderWinsAndOnlyNewTagsFadeIn)
{
    ZTBoxDecoration plain;
    plain.color = QColor(Qt::gray);
    ZTBoxDecoration built;
    built.color = QColor(Qt::yellow);
    built.borderRadius = 4;
    // The one-minute fade cannot run out during the test, so isFading() tells whether a fade was
    // started or cut short, not how fast the machine is.
    ZTSimpleTags tags({.tags = {QStringLiteral("a")},
                       .tagDecoration = plain,
                       .tagDecorationBuilder = [&](const QString &) { return built; },
                       .fadeMs = 60'000});
    EXPECT_EQ(tags.containers()[0]->decoration(), built);
    EXPECT_EQ(tags.containers()[0]->iconRect().width(), 0); // no icon, no room for one
    tags.show();
    auto *first = tags.containers()[0];
    EXPECT_TRUE(first->isFading());
    tags.hide();
    tags.show();
    EXPECT_FALSE(first->isFading()); // once per tag, not per appearance
    EXPECT_EQ(first->opacity(), 1.0);
    // Tags that stay keep their container, so the pointer for "a" is unchanged and its finished
    // fade does not restart; only "b" gets a new container.
    tags.setTags({QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(tags.containers()[0], first);
    QApplication::processEvents();
    EXPECT_TRUE(tags.containers()[1]->isFading());
    EXPECT_FALSE(first->isFading());
}

// The handler calls setTags while the mouse event of the container being removed is still running.
// That container therefore leaves the list at once but is destroyed later through a deferred
// delete, or the event handler would return into a dead object.
TEST(ZTSimpleTags, AnIconTapMayRemoveItsOwnTag)
{
    std::unique_ptr<ZTSimpleTags> tags;
    tags = std::make_unique<ZTSimpleTags>(
        ZTSimpleTags::Options{.tags = {QStringLiteral("a"), QStringLiteral("b")},
                              .onIconTap =
                                  [&](const QString &tag) {
                                      QStringList rest = {QStringLiteral("a"), QStringLiteral("b")};
                                      rest.removeAll(tag);
                                      tags->setTags(rest);
                                  },
                              .tagIcon = ZTControlIcons::close});
    tags->show();
    QApplication::processEvents();
    QPointer<ZTSimpleTagsContainer> b = tags->containers()[1];
    QTest::mouseClick(b, Qt::LeftButton, {}, b->iconRect().center());
    ASSERT_EQ(tags->containers().size(), 1);
    EXPECT_EQ(tags->containers()[0]->tag(), QStringLiteral("a"));
    // No event loop runs here, so the deferred delete is delivered by hand; the QPointer turns
    // null once the container is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(b.isNull());
}

TEST(ZTBooleanViewer, ShowsTheValueAsABoxAndDimsItWhenDisabled)
{
    const auto picture = [](std::optional<bool> value, bool disabled) {
        ZTBooleanViewer viewer(value, disabled);
        return viewer.grab().toImage();
    };
    // An unset value draws the same picture as false.
    const QImage none = picture(std::nullopt, false);
    EXPECT_EQ(none, picture(false, false));
    EXPECT_NE(none, picture(true, false));

    // Dimmed: the darkest pixel of the tick is lighter than undimmed.
    const auto darkest = [](const QImage &image) {
        int darkest = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        return darkest;
    };
    EXPECT_GT(darkest(picture(true, true)), darkest(picture(true, false)));

    ZTBooleanViewer viewer(true);
    EXPECT_EQ(viewer.size(), QSize(24, 24));
    EXPECT_TRUE(viewer.testAttribute(Qt::WA_TransparentForMouseEvents));
}

/*
 * Checks that a disabled wrapper dims its child and keeps clicks from it, and that nested wrappers
 * dim once, with the outer disabled one in charge. One half nests two wrappers round a button and
 * counts the clicks that arrive; the other compares a dimmed text pixel by pixel with the same
 * text under an opacity effect. Both helper structs build and show their window in the
 * constructor, so the checks run on widgets that are laid out and on screen.
 */
#include "pkg_widgets/common/zt_disabled.h"

#include "pkg_widgets/common/zt_text.h"

#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

using namespace zt;

namespace {

// outer(ZTDisabled) > inner(ZTDisabled) > button, shown in a window so that clicks on the
// window go through its hit test like a user's.
struct Nest
{
    QWidget window;
    ZTDisabled *outer = nullptr;
    ZTDisabled *inner = nullptr;
    QPushButton *button = nullptr;

    Nest(bool outerDisabled, bool innerDisabled)
    {
        // Built from the inside out, so a disabled inner wrapper exists before it has an ancestor;
        // with both flags set it must give up its dimming when the outer one takes it in.
        button = new QPushButton(QStringLiteral("Tap"));
        inner = new ZTDisabled(button, innerDisabled);
        outer = new ZTDisabled(inner, outerDisabled);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(outer);
        window.resize(200, 100);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Sends two clicks and returns how many reached the button: 2 when neither wrapper is
    // disabled, 0 when either is, so the direct click is stopped too and not just the one that
    // passes the window's hit test.
    int clicks()
    {
        QSignalSpy spy(button, &QPushButton::clicked);
        const QPoint at = button->mapTo(&window, button->rect().center());
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at); // through the window
        QTest::mouseClick(button, Qt::LeftButton);                        // straight to it
        return static_cast<int>(spy.count());
    }
};

} // namespace

TEST(ZTDisabled, DimsOnceAndStopsThePointerWhereverItIsSet)
{
    struct Case
    {
        bool outer, inner;
        bool outerDims, innerDims;
        double buttonOpacity;
        int clicks;
    };
    const Case cases[] = {
        {false, false, false, false, 1.0, 2},
        {true, false, true, false, 0.5, 0},
        {false, true, false, true, 0.5, 0},
        {true, true, true, false, 0.5, 0}, // 0.5 once, never 0.25
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "outer " << c.outer << " inner " << c.inner);
        Nest nest(c.outer, c.inner);
        EXPECT_EQ(nest.outer->isDimming(), c.outerDims);
        EXPECT_EQ(nest.inner->isDimming(), c.innerDims);
        EXPECT_EQ(nest.outer->graphicsEffect() != nullptr, c.outerDims);
        EXPECT_EQ(nest.inner->graphicsEffect() != nullptr, c.innerDims);
        EXPECT_DOUBLE_EQ(ZTDisabled::inheritedOpacity(nest.button), c.buttonOpacity);
        EXPECT_EQ(nest.clicks(), c.clicks);
        EXPECT_TRUE(nest.button->isEnabled()); // keys still reach it
    }
}

TEST(ZTDisabled, InnerWrapperFollowsItsAncestor)
{
    Nest nest(false, true);
    EXPECT_TRUE(nest.inner->isDimming());
    // The inner flag stays set during these steps: only who dims changes, and clearing the outer
    // flag hands the dimming back to the inner wrapper.
    nest.outer->setDisabledFlag(true);
    EXPECT_TRUE(nest.outer->isDimming());
    EXPECT_FALSE(nest.inner->isDimming());
    nest.outer->setDisabledFlag(false);
    EXPECT_TRUE(nest.inner->isDimming());
    nest.inner->setDisabledFlag(false);
    EXPECT_FALSE(nest.inner->isDimming());
    EXPECT_EQ(nest.clicks(), 2);

    // Moved under a disabled wrapper, a disabled one stops dimming by itself.
    ZTDisabled dimmed(nullptr, true);
    auto *moved = new ZTDisabled(new QWidget, true);
    EXPECT_TRUE(moved->isDimming());
    dimmed.setChild(moved);
    EXPECT_FALSE(moved->isDimming());
}

namespace {

// A disabled text in a window, beside the same text drawn through the opacity effect every
// other child is dimmed with.
struct DimmedTexts
{
    QWidget window;
    ZTDisabled *wrapper = nullptr;
    QWidget *reference = nullptr;

    explicit DimmedTexts(const ZTTextOptions &options, int width)
    {
        const QString text = QStringLiteral("A disabled value that may run over its width");
        window.setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(&window);
        wrapper = new ZTDisabled(new ZTText(text, options), true);
        wrapper->setFixedWidth(width);
        reference = new QWidget;
        reference->setFixedWidth(width);
        auto *column = new QVBoxLayout(reference);
        // Without margins the text fills the reference exactly; an inset would shift it and the
        // pictures could not match.
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new ZTText(text, options));
        auto *effect = new QGraphicsOpacityEffect(reference);
        effect->setOpacity(ZTDisabled::kOpacity);
        reference->setGraphicsEffect(effect);
        layout->addWidget(wrapper);
        layout->addWidget(reference);
        layout->addStretch(1);
        window.resize(400, 200);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Grabs the part out of the whole window, so the picture holds the window's background under
    // the half-transparent text.
    QImage shot(const QWidget *part)
    {
        return window.grab(QRect(part->mapTo(&window, QPoint()), part->size())).toImage();
    }
};

// Whether the picture holds more than its background.
bool showsText(const QImage &image)
{
    // The top left pixel stands for the background, so no glyph may cover it. The check keeps two
    // empty pictures from passing as equal.
    const QRgb background = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background)
                return true;
        }
    }
    return false;
}

} // namespace

// A plain text dims itself, without an effect, to the very pixels the effect gives it;
// under a style sheet, which draws labels its own way, the effect stays.
TEST(ZTDisabled, APlainTextDimsItselfAsTheEffectWould)
{
    struct Case
    {
        const char *name;
        ZTTextOptions options;
        int width;
    };
    const Case cases[] = {
        {"wrapped", {}, 120},
        {"faded", {.fadeOverflow = true}, 120},
        {"elided", {.overflow = ZTTextOverflow::ellipsis, .softWrap = false}, 120},
        {"fitting", {.softWrap = false}, 380},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DimmedTexts texts(c.options, c.width);
        EXPECT_TRUE(texts.wrapper->isDimming());
        EXPECT_EQ(texts.wrapper->graphicsEffect(), nullptr);
        // Pictures of different sizes are never equal, so a layout difference stops the test here
        // instead of looking like a drawing difference.
        ASSERT_EQ(texts.wrapper->size(), texts.reference->size());
        const QImage dimmed = texts.shot(texts.wrapper);
        EXPECT_TRUE(showsText(dimmed));
        EXPECT_EQ(dimmed, texts.shot(texts.reference));
    }

    DimmedTexts styled({}, 120);
    // Same options and width as the wrapped case, which needs no effect, so the style sheet set on
    // the shown window is what brings the effect in.
    styled.window.setStyleSheet(QStringLiteral("QLabel { color: #204080; }"));
    EXPECT_TRUE(styled.wrapper->isDimming());
    EXPECT_NE(styled.wrapper->graphicsEffect(), nullptr);
}

#include "pkg_widgets/dialog/zt_dialog.h"

#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/base_theme.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "zt_until.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

using namespace zt;

namespace {

ZTDialogFooter *footerWith(QList<QWidget *> children, double radius = 10)
{
    return new ZTDialogFooter({.children = std::move(children), .cornerRadius = radius});
}

// Puts the theme of before back when a test that applies themes ends.
struct ThemeRestorer
{
    ThemeData saved = ThemeQt::current();
    ~ThemeRestorer()
    {
        ThemeQt::apply(saved);
        qApp->setStyleSheet(QString());
        QApplication::setPalette(QPalette());
    }
};

// A standard theme, light or dark, with the dialog extension that edit fills in.
template <class Edit>
ThemeData themedDialog(bool light, Edit edit)
{
    ThemeData theme = light ? ThemeData::standardLight() : ThemeData::standardDark();
    ZTDialogThemeExtension ext;
    edit(ext);
    theme.extensions = {ext};
    return theme;
}

} // namespace

TEST(ZTDialogFrame, BoxIsTheWidthAndTheHeightPlus22OrWrapsItsContent)
{
    struct Case
    {
        const char *name;
        std::optional<int> height;
        bool withParts;
        int expectedHeight; // -1: the content's own height
    };
    const Case cases[] = {
        {"height 400 gives 422", 400, true, 422},
        {"empty frame with a height", 100, false, 122},
        {"no height wraps header, body and footer", std::nullopt, true, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ZTDialogHeader *header = nullptr;
        ZTDialogBody *body = nullptr;
        ZTDialogFooter *footer = nullptr;
        auto *inside = new QWidget;
        inside->setFixedSize(200, 50);
        if (c.withParts) {
            header = new ZTDialogHeader([] { return QStringLiteral("Title"); });
            body = new ZTDialogBody({.children = {inside}, .flex = 0});
            footer = footerWith({new QPushButton(QStringLiteral("OK"))});
        } else {
            delete inside;
        }
        ZTDialog frame(
            {.width = 480, .height = c.height, .header = header, .body = body, .footer = footer});
        frame.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(frame.box()->width(), 480);
        // Header and footer bars are 72 high; the body pads its content by 20 on every side.
        const int wrapped = 72 + (50 + 40) + 72;
        EXPECT_EQ(frame.box()->height(), c.expectedHeight < 0 ? wrapped : c.expectedHeight);
        EXPECT_EQ(frame.width(), 480 + 2 * ZTDialog::kShadowMargin);
    }
}

TEST(ZTDialogFrame, FlexibleBodyFillsTheRoomLeftAndARigidOneKeepsItsHeight)
{
    for (const int flex : {0, 1}) {
        SCOPED_TRACE(flex);
        auto *inside = new QWidget;
        inside->setFixedSize(100, 30);
        auto *body = new ZTDialogBody({.children = {inside}, .flex = flex});
        ZTDialog frame({.width = 400,
                        .height = 400,
                        .header = new ZTDialogHeader([] { return QString(); }),
                        .body = body,
                        .footer = footerWith({})});
        frame.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(frame.header()->height(), 72);
        EXPECT_EQ(frame.footer()->height(), 72);
        EXPECT_EQ(body->height(), flex == 1 ? 422 - 2 * 72 : 30 + 40);
    }
}

// A wrapped text is taller at the dialog's width than its size hint says; the rows below it
// must still get their own height instead of being squeezed under it.
TEST(ZTDialogFrame, WrappedTextInABodyWithoutHeightLeavesTheRowsBelowTheirHeight)
{
    auto *text =
        new QLabel(QString(QStringLiteral("A long explanation that wraps. ")).repeated(12));
    text->setWordWrap(true);
    auto *row = new QWidget;
    row->setMinimumHeight(49);
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *body = new ZTDialogBody({.children = {text, row}, .flex = 0});
    ZTDialog frame({.width = 360,
                    .header = new ZTDialogHeader([] { return QStringLiteral("Title"); }),
                    .body = body,
                    .footer = footerWith({})});
    frame.resize(frame.sizeHint().width(), 900);
    frame.show();
    QCoreApplication::processEvents();
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
    EXPECT_EQ(row->height(), 49);
    EXPECT_GE(row->y(), text->geometry().bottom());
    EXPECT_LE(body->geometry().bottom(), frame.footer()->y());
}

// A frame placed aligned in a wider page (a sign-in page, a login dialog at the window's top
// left) is asked its height for the whole width of its cell: its box, of fixed width, answers for
// its own width, so that a wrapped text gets every line it is drawn on, whatever the page's width.
TEST(ZTDialogFrame, AFrameAlignedInAWiderPageGivesItsWrappedTextItsWholeHeight)
{
    for (const Qt::Alignment alignment :
         {Qt::Alignment(Qt::AlignCenter), Qt::Alignment(Qt::AlignLeft | Qt::AlignTop)}) {
        for (const int pageWidth : {500, 1280, 2000}) {
            SCOPED_TRACE(::testing::Message() << pageWidth << " " << alignment);
            QWidget page;
            auto *column = new QVBoxLayout(&page);
            auto *text =
                new QLabel(QString(QStringLiteral("A long explanation that wraps. ")).repeated(6));
            text->setWordWrap(true);
            auto *frame =
                new ZTDialog({.width = 400,
                              .header = new ZTDialogHeader([] { return QStringLiteral("Title"); }),
                              .body = new ZTDialogBody({.children = {text}, .flex = 0}),
                              .footer = footerWith({})});
            column->addWidget(frame, 0, alignment);
            if (alignment & Qt::AlignTop)
                column->addStretch(1);
            EXPECT_EQ(frame->heightForWidth(pageWidth),
                      frame->heightForWidth(frame->sizeHint().width()));
            page.resize(pageWidth, 800);
            page.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
            EXPECT_TRUE(QTest::qWaitFor([&] { return text->width() > 0; }));
            EXPECT_GE(text->height(), text->heightForWidth(text->width()));
            EXPECT_LE(frame->body()->geometry().bottom(), frame->footer()->y());
        }
    }
}

TEST(ZTDialogFrame, FooterSpacingIsAParameterAndAFlexibleSpaceSplitsTheGroups)
{
    auto *left = new QPushButton(QStringLiteral("Export"));
    auto *no = new QPushButton(QStringLiteral("No"));
    auto *yes = new QPushButton(QStringLiteral("Yes"));
    for (auto *b : {left, no, yes})
        b->setFixedWidth(80);
    auto *footer = new ZTDialogFooter(
        {.children = {left, ZTDialogFooter::flexibleSpace(), no, yes}, .spacing = 10});
    ZTDialog frame({.width = 640, .footer = footer});
    frame.show();
    QCoreApplication::processEvents();
    const QPoint leftAt = left->mapTo(footer, QPoint());
    const QPoint noAt = no->mapTo(footer, QPoint());
    const QPoint yesAt = yes->mapTo(footer, QPoint());
    EXPECT_EQ(leftAt.x(), 20);
    EXPECT_EQ(yesAt.x() - (noAt.x() + 80), 10);
    EXPECT_EQ(yesAt.x() + 80, 640 - 20);
    EXPECT_EQ(ZTDialogFooter({}).row()->spacing(), 20);
}

TEST(ZTDialogFrame, ProcessingDimsTheContentUnderAGreenSpinnerAndBlocksClicksAndKeys)
{
    auto *button = new QPushButton(QStringLiteral("Yes"));
    QSignalSpy clicks(button, &QPushButton::clicked);
    ZTDialog frame({.width = 400, .footer = footerWith({button})});
    frame.show();
    QCoreApplication::processEvents();
    button->setFocus();

    frame.setProcessing(true);
    QCoreApplication::processEvents();
    ASSERT_NE(frame.progressLayer(), nullptr);
    EXPECT_EQ(frame.progressLayer()->geometry(), frame.box()->rect());
    auto *spinner = frame.progressLayer()->findChild<ZTCircularProgressIndicator *>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->settings().size, 24);
    EXPECT_EQ(spinner->settings().strokeWidth, 4);
    EXPECT_EQ(spinner->settings().color, QColor(0xFF4CAF50));
    EXPECT_EQ(frame.box()->mapFromGlobal(spinner->mapToGlobal(spinner->rect().center())),
              frame.box()->rect().center());
    const auto *dim = qobject_cast<QGraphicsOpacityEffect *>(frame.content()->graphicsEffect());
    ASSERT_NE(dim, nullptr);
    EXPECT_DOUBLE_EQ(dim->opacity(), 0.8);

    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 0);

    frame.setProcessing(false);
    EXPECT_EQ(frame.progressLayer(), nullptr);
    EXPECT_EQ(frame.content()->graphicsEffect(), nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 2);
}

TEST(ZTDialogFrame, AGivenProgressControlReplacesTheSpinner)
{
    ZTDialog frame({.width = 300, .progress = [] {
                        auto *w = new QWidget;
                        w->setObjectName(QStringLiteral("own"));
                        return w;
                    }});
    frame.setProcessing(true);
    EXPECT_NE(frame.progressLayer()->findChild<QWidget *>(QStringLiteral("own")), nullptr);
    EXPECT_EQ(frame.progressLayer()->findChild<ZTCircularProgressIndicator *>(), nullptr);
}

TEST(ZTDialogLook, ColoursComeFromTheDialogExtensionElseTheTheme)
{
    ThemeData plain = ThemeData::standardLight();
    plain.extensions.clear();
    const ZTDialogLook fallback = ZTDialogLook::of(plain);
    EXPECT_EQ(fallback.header.color, plain.colorScheme.secondary);
    EXPECT_EQ(fallback.headerIcon, plain.colorScheme.onSecondary);
    EXPECT_EQ(fallback.headerText, plain.colorScheme.onPrimary);
    EXPECT_EQ(fallback.footer, plain.primaryColor);
    EXPECT_EQ(fallback.body, plain.dialogBackgroundColor);
    EXPECT_EQ(fallback.box, ZTBorderDecoration::shadowRound(
                                plain.dialogBackgroundColor.value_or(plain.colorScheme.surface)));
    ASSERT_TRUE(fallback.header.radii);
    EXPECT_EQ(fallback.header.radii->topLeft, 10);
    EXPECT_EQ(fallback.header.radii->bottomLeft, 0);

    ThemeData themed = plain;
    ZTDialogThemeExtension ext;
    ext.headerColor = QColor(Qt::darkBlue);
    ext.onHeader = QColor(Qt::yellow);
    ext.bodyColor = QColor(Qt::white);
    ext.footerColor = QColor(Qt::gray);
    ext.decoration = ZTBoxDecoration{QColor(Qt::cyan), std::nullopt, 0, 4};
    themed.extensions = {ext};
    const ZTDialogLook look = ZTDialogLook::of(themed);
    EXPECT_EQ(look.header.color, QColor(Qt::darkBlue));
    EXPECT_EQ(look.headerIcon, QColor(Qt::yellow));
    EXPECT_EQ(look.headerText, QColor(Qt::yellow));
    EXPECT_EQ(look.body, QColor(Qt::white));
    EXPECT_EQ(look.footer, QColor(Qt::gray));
    EXPECT_EQ(look.box.color, QColor(Qt::cyan));
    EXPECT_FALSE(look.box.shadow);
    ASSERT_TRUE(look.box.radii);
    EXPECT_EQ(look.box.radii->bottomRight, 4);
}

TEST(ZTDialogLook, FooterTextIsBlackOrWhiteWhicheverReadsBestOnTheFooter)
{
    struct Case
    {
        QRgb footer;
        QColor expected;
    };
    const Case cases[] = {
        {0xFF1565C0, Qt::white}, // a dark blue bar
        {0xFF90CAF9, Qt::black}, // a pale blue bar
        {0xFF000000, Qt::white},
        {0xFFFFFFFF, Qt::black},
    };
    ThemeData theme = ThemeData::standardLight();
    for (const Case &c : cases) {
        SCOPED_TRACE(QColor::fromRgba(c.footer).name().toStdString());
        ZTDialogThemeExtension ext;
        ext.footerColor = QColor::fromRgba(c.footer);
        theme.extensions = {ext};
        EXPECT_EQ(ZTDialogLook::of(theme).onFooter, c.expected);
    }
}

// A button without a colour of its own in the footer: its label and icon take the bar's black
// or white, and follow a theme with another bar (under the theme's style sheet, which keeps a
// parent's palette from reaching the label).
TEST(ZTDialogFrame, FooterGivesUncolouredButtonsItsReadableColour)
{
    const ThemeRestorer restorer;
    // Two themes apart in more than the bar, as real ones are: the same application palette
    // again sends no change to anybody.
    auto themed = [](QRgb bar) {
        return themedDialog(bar == 0xFF1565C0, [bar](ZTDialogThemeExtension &ext) {
            ext.footerColor = QColor::fromRgba(bar);
        });
    };
    ThemeQt::apply(themed(0xFF1565C0));
    {
        auto *button = new ZTIconButton({.icon = ZTAppIcons::login, .label = fixedText("Login")});
        ZTDialogFooter footer({.children = {button}});
        footer.show();
        QApplication::processEvents();
        auto labelColour = [&] { return button->labelColor(); };
        EXPECT_EQ(labelColour(), QColor(Qt::white));
        EXPECT_EQ(button->iconColor(), QColor(Qt::white));
        ThemeQt::apply(themed(0xFF90CAF9));
        QApplication::processEvents();
        EXPECT_EQ(labelColour(), QColor(Qt::black));
        EXPECT_EQ(button->iconColor(), QColor(Qt::black));
    }
}

// A dialog placed in a subtree marked flat: header, body and footer in the surface colour, the
// title bold in the primary colour, square corners and no shadow. Outside such a subtree the
// theme's look stays.
TEST(ZTDialogFrame, ASubtreeMarkedFlatDrawsItsDialogsFlat)
{
    const ThemeRestorer restorer;
    ThemeQt::apply(ThemeData::standardLight());
    const ThemeData &theme = ThemeQt::current();
    const ZTColorScheme &scheme = theme.colorScheme;
    const ZTDialogLook themed = ZTDialogLook::of(theme);
    for (const bool flat : {false, true}) {
        SCOPED_TRACE(flat ? "flat" : "themed");
        QWidget host;
        host.setProperty(kFlatDialogLook, flat);
        // Made first and placed after, as a form builds its dialog.
        auto *dialog =
            new ZTDialog({.width = 300,
                          .header = new ZTDialogHeader(fixedText("Sign in")),
                          .body = new ZTDialogBody({.children = {new QWidget}, .flex = 0}),
                          .footer = footerWith({})});
        auto *column = new QVBoxLayout(&host);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(dialog);
        host.show();
        ASSERT_TRUE(waitUntil([&] { return dialog->isVisible() && dialog->box()->height() > 0; }));
        const QImage picture = dialog->grab().toImage();
        const QRect box = dialog->box()->geometry();
        const auto at = [&](QPoint p) { return QColor(picture.pixel(p)); };
        const QPoint header = box.topLeft() + QPoint(box.width() / 2, 4);
        const QPoint footer = box.bottomLeft() + QPoint(box.width() / 2, -4);
        const QPoint corner = box.topLeft() + QPoint(1, 1);
        const QPoint shadow = box.bottomRight() + QPoint(6, 6);
        auto *title = qobject_cast<QLabel *>(dialog->header()->heading()->content());
        ASSERT_TRUE(title);
        if (flat) {
            EXPECT_EQ(at(header), scheme.surface);
            EXPECT_EQ(at(footer), scheme.surface);
            EXPECT_EQ(at(corner), scheme.surface) << "square corners";
            EXPECT_EQ(qAlpha(picture.pixel(shadow)), 0) << "no shadow";
            EXPECT_EQ(title->palette().color(QPalette::WindowText), scheme.primary);
            EXPECT_TRUE(title->font().bold());
            EXPECT_EQ(
                dialog->header()->property(ZTIconPainter::kInheritedIconColor).value<QColor>(),
                scheme.primary);
        } else {
            EXPECT_EQ(at(header), themed.header.color);
            EXPECT_EQ(at(footer), themed.footer);
            EXPECT_NE(at(corner), themed.header.color) << "round corners";
            EXPECT_GT(qAlpha(picture.pixel(shadow)), 0) << "a shadow";
        }
    }
}

TEST(ZTDialogFrame, ShadowMarginHoldsTheWholeBlurredShadow)
{
    for (const ThemeData &theme : {ThemeData::standardLight(), ThemeData::standardDark()})
        EXPECT_GE(ZTDialog::kShadowMargin,
                  static_cast<int>(std::ceil(ZTDialogLook::of(theme).box.shadowExtent())));
}

TEST(ZTDialogFrame, HeaderTitleIsPlainTextAndExtrasFollowItInTabOrder)
{
    auto *close = new QPushButton(QStringLiteral("x"));
    auto *help = new QPushButton(QStringLiteral("?"));
    ZTDialogHeader header([] { return QStringLiteral("<b>x</b>"); }, {close, help});
    header.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(header.heading()->shownText(), QStringLiteral("<b>x</b>"));
    EXPECT_EQ(close->nextInFocusChain(), help);
    EXPECT_LT(header.heading()->mapTo(&header, QPoint()).x(), close->mapTo(&header, QPoint()).x());
}

// A theme with another bar text colour makes the heading anew; the new one takes the old one's
// place in the row, and the old one goes.
TEST(ZTDialogFrame, HeaderHeadingIsMadeAnewInItsPlaceForAnotherTextColour)
{
    const ThemeRestorer restorer;
    auto themed = [](QRgb onHeader) {
        return themedDialog(onHeader == 0xFFFFFFFF, [onHeader](ZTDialogThemeExtension &ext) {
            ext.onHeader = QColor::fromRgba(onHeader);
        });
    };
    ThemeQt::apply(themed(0xFFFFFFFF));
    {
        auto *close = new QPushButton(QStringLiteral("x"));
        ZTDialogHeader header([] { return QStringLiteral("Title"); }, {close});
        header.show();
        QCoreApplication::processEvents();
        QPointer<ZTHeading> old = header.heading();
        ThemeQt::apply(themed(0xFF000000));
        ASSERT_TRUE(waitUntil([&] { return old.isNull(); }));
        ASSERT_NE(header.heading(), nullptr);
        EXPECT_TRUE(header.heading()->isVisibleTo(&header));
        EXPECT_LT(header.heading()->mapTo(&header, QPoint()).x(),
                  close->mapTo(&header, QPoint()).x());
    }
}

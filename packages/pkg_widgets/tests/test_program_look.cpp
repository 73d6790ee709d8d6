#include "pkg_widgets/theme/program_look.h"

#include "pkg_widgets/theme/theme_qt.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QRawFont>
#include <QSet>
#include <QStyle>
#include <QStyleOption>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zt;

namespace {

struct Face
{
    QFont::Weight weight;
    bool italic;
    const char *style;
};

constexpr Face kRegular{QFont::Normal, false, "Regular"};
constexpr Face kMedium{QFont::Medium, false, "Medium"};
constexpr Face kBold{QFont::Bold, false, "Bold"};
constexpr Face kItalic{QFont::Normal, true, "Italic"};

QFont robotoAt14(const Face &face)
{
    QFont font(QStringLiteral("Roboto"));
    font.setPixelSize(14);
    font.setWeight(face.weight);
    font.setItalic(face.italic);
    return font;
}

// No fonts of the machine's own (which may hold Roboto too): every face must come from the
// program. Fontconfig reads its configuration when the first font is looked up, so this comes
// before anything looks one up; each suite runs in a process of its own.
void useNoFontsOfTheMachine(const QTemporaryDir &dir)
{
    QFile config(dir.filePath(QStringLiteral("fonts.conf")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    config.close();
    qputenv("FONTCONFIG_FILE", QFile::encodeName(config.fileName()));
}

} // namespace

// The four faces the sign-in page draws with are registered each as its own face: one that
// took another's place would draw its text in the other's style.
TEST(ProgramLook, SetsFusionAndRobotoAndEachOfTheFourFacesIsItsOwn)
{
    QTemporaryDir dir;
    useNoFontsOfTheMachine(dir);
    EXPECT_TRUE(ProgramLook::install().isEmpty());
    const auto *program = qobject_cast<QProxyStyle *>(QApplication::style());
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->baseStyle()->name().toLower(), QStringLiteral("fusion"));
    EXPECT_EQ(QApplication::font().family(), QStringLiteral("Roboto"));
    EXPECT_EQ(QApplication::font().pixelSize(), 14);

    QSet<QByteArray> heads;
    for (const Face &face : {kRegular, kMedium, kBold, kItalic}) {
        const QFont font = robotoAt14(face);
        EXPECT_EQ(QFontInfo(font).styleName(), QString::fromLatin1(face.style));
        const QByteArray head = QRawFont::fromFont(font).fontTable("head");
        EXPECT_FALSE(head.isEmpty()) << face.style;
        heads.insert(head);
    }
    EXPECT_EQ(heads.size(), 4) << "every face has its own font file";
}

// The program registers the faces of the sign-in page's first picture first and the others
// once it is painted: until then a medium or bold text would be drawn in another face, after
// it in its own.
TEST(ProgramLookFirstPicture, LeavesMediumAndBoldUntilAskedForThem)
{
    QTemporaryDir dir;
    useNoFontsOfTheMachine(dir);
    // Registered faces stay for the process: run with the other suites in one process, this one
    // cannot see a face missing.
    if (QFontDatabase::styles(QStringLiteral("Roboto")).contains(QStringLiteral("Medium")))
        GTEST_SKIP() << "the faces were registered earlier in this process";
    EXPECT_TRUE(ProgramLook::install(ProgramLook::Faces::firstPicture).isEmpty());
    EXPECT_EQ(QApplication::font().family(), QStringLiteral("Roboto"));
    for (const Face &face : {kRegular, kItalic})
        EXPECT_EQ(QFontInfo(robotoAt14(face)).styleName(), QString::fromLatin1(face.style));
    for (const Face &face : {kMedium, kBold})
        EXPECT_NE(QFontInfo(robotoAt14(face)).styleName(), QString::fromLatin1(face.style));

    EXPECT_TRUE(ProgramLook::installPendingFaces().isEmpty());
    for (const Face &face : {kRegular, kMedium, kBold, kItalic})
        EXPECT_EQ(QFontInfo(robotoAt14(face)).styleName(), QString::fromLatin1(face.style));
}

// The tooltip box is the theme's: its fill, its border and its rounded corners, which the
// tooltip's mask cuts off.
TEST(ProgramLook, DrawsTheThemesTooltipBox)
{
    ProgramLook::install();
    ThemeData data = ThemeData::standardLight();
    data.tooltipTheme.decoration.color = QColor(0, 150, 136);
    data.tooltipTheme.decoration.borderColor = QColor(255, 0, 0);
    data.tooltipTheme.decoration.borderWidth = 2;
    data.tooltipTheme.decoration.borderRadius = 8;
    ThemeQt::apply(data);
    QStyle *style = QApplication::style();
    EXPECT_EQ(style->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth), 2);

    QImage image(60, 30, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QStyleOption option;
    option.rect = image.rect();
    option.palette = ThemeQt::tooltipPalette(data);
    {
        QPainter painter(&image);
        style->drawPrimitive(QStyle::PE_PanelTipLabel, &option, &painter);
    }
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);          // a cut corner
    EXPECT_EQ(image.pixelColor(30, 0), QColor(255, 0, 0)); // the border
    EXPECT_EQ(image.pixelColor(30, 15), QColor(0, 150, 136));

    QStyleHintReturnMask mask;
    ASSERT_TRUE(style->styleHint(QStyle::SH_ToolTip_Mask, &option, nullptr, &mask));
    EXPECT_FALSE(mask.region.contains(QPoint(0, 0)));
    EXPECT_TRUE(mask.region.contains(QPoint(30, 15)));
    ThemeQt::apply(ThemeData::standardLight());
}

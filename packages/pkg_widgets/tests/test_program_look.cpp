#include "pkg_widgets/theme/program_look.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QRawFont>
#include <QSet>
#include <QStyle>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zt;

// The four faces the sign-in page draws with are registered each as its own face: one that
// took another's place would draw its text in the other's style.
TEST(ProgramLook, SetsFusionAndRobotoAndEachOfTheFourFacesIsItsOwn)
{
    // No fonts of the machine's own (which may hold Roboto too): every face must come from the
    // program. Fontconfig reads its configuration when the first font is looked up.
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("fonts.conf")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    config.close();
    qputenv("FONTCONFIG_FILE", QFile::encodeName(config.fileName()));
    EXPECT_TRUE(ProgramLook::install().isEmpty());
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    EXPECT_EQ(QApplication::font().family(), QStringLiteral("Roboto"));
    EXPECT_EQ(QApplication::font().pixelSize(), 14);

    struct Face
    {
        QFont::Weight weight;
        bool italic;
        const char *style;
    };
    QSet<QByteArray> heads;
    for (const Face &face :
         {Face{QFont::Normal, false, "Regular"}, Face{QFont::Medium, false, "Medium"},
          Face{QFont::Bold, false, "Bold"}, Face{QFont::Normal, true, "Italic"}}) {
        QFont font(QStringLiteral("Roboto"));
        font.setPixelSize(14);
        font.setWeight(face.weight);
        font.setItalic(face.italic);
        EXPECT_EQ(QFontInfo(font).styleName(), QString::fromLatin1(face.style));
        const QByteArray head = QRawFont::fromFont(font).fontTable("head");
        EXPECT_FALSE(head.isEmpty()) << face.style;
        heads.insert(head);
    }
    EXPECT_EQ(heads.size(), 4) << "every face has its own font file";
}

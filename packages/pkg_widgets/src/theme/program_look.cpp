#include "pkg_widgets/theme/program_look.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QResource>
#include <QStyleFactory>

static void initPkgWidgetsTextFonts()
{
    Q_INIT_RESOURCE(pkg_widgets_text_fonts);
}

namespace zt::ProgramLook {
namespace {

// A face compiled in uncompressed is registered where it lies in the program: read as a file,
// its whole megabyte would be copied first, page by page.
int addFace(const QString &file)
{
    const QResource resource(file);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        return QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
            reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size())));
    return QFontDatabase::addApplicationFont(file);
}

} // namespace

QStringList install()
{
    initPkgWidgetsTextFonts();
    // The platform's own style (a desktop's theme under X11) would draw frames, scroll bars and
    // focus marks unlike the offscreen pictures.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    // The monospace face is not read here: ZTMonospaceFont::family() registers it where it is
    // first used, and every face read here costs start-up time.
    QStringList failed;
    for (const char *file :
         {":/pkg_widgets/fonts/Roboto-Regular.ttf", ":/pkg_widgets/fonts/Roboto-Medium.ttf",
          ":/pkg_widgets/fonts/Roboto-Bold.ttf", ":/pkg_widgets/fonts/Roboto-Italic.ttf"}) {
        if (addFace(QString::fromUtf8(file)) < 0)
            failed << QString::fromUtf8(file);
    }
    QFont font(QStringLiteral("Roboto"));
    font.setPixelSize(14);
    QApplication::setFont(font);
    return failed;
}

} // namespace zt::ProgramLook

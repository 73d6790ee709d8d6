#include "pkg_widgets/theme/program_look.h"

#include "pkg_widgets/theme/theme_qt.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QResource>
#include <QStyleFactory>
#include <QStyleOption>

#include <utility>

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

// The faces install(Faces::firstPicture) left for installPendingFaces(); the UI thread's only.
QStringList &pendingFaces()
{
    static QStringList files;
    return files;
}

QStringList addFaces(const QStringList &files)
{
    QStringList failed;
    for (const QString &file : files) {
        if (addFace(file) < 0)
            failed << file;
    }
    return failed;
}

// Fusion, with the theme's tooltip box: its border and rounded corners (the corners cut off by
// the tooltip's mask), read from the current theme when a tooltip is drawn.
class ProgramStyle final : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element != PE_PanelTipLabel) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const ZTBoxDecoration &box = ThemeQt::current().tooltipTheme.decoration;
        const double border = box.borderWidth;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(border > 0 ? QPen(box.borderColor.value_or(Qt::transparent), border)
                                   : QPen(Qt::NoPen));
        painter->setBrush(option->palette.toolTipBase());
        const double inset = border / 2;
        painter->drawRoundedRect(QRectF(option->rect).adjusted(inset, inset, -inset, -inset),
                                 box.borderRadius, box.borderRadius);
        painter->restore();
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        if (metric == PM_ToolTipLabelFrameWidth)
            return int(ThemeQt::current().tooltipTheme.decoration.borderWidth);
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        if (hint == SH_ToolTip_Mask && option) {
            const double radius = ThemeQt::current().tooltipTheme.decoration.borderRadius;
            auto *mask = qstyleoption_cast<QStyleHintReturnMask *>(returned);
            if (radius <= 0 || !mask)
                return 0;
            QPainterPath path;
            path.addRoundedRect(QRectF(option->rect), radius, radius);
            mask->region = QRegion(path.toFillPolygon().toPolygon());
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

QStringList install(Faces faces)
{
    initPkgWidgetsTextFonts();
    // The platform's own style (a desktop's theme under X11) would draw frames, scroll bars and
    // focus marks unlike the offscreen pictures.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(new ProgramStyle(fusion));
    // The monospace face is not read here: ZTMonospaceFont::family() registers it where it is
    // first used, and every face read here costs start-up time. The sign-in page's first
    // picture shows text in the regular and the italic face only ("forgot password"): with
    // Faces::firstPicture, medium and bold wait for installPendingFaces().
    QStringList now;
    QStringList later;
    for (const auto &[file, inFirstPicture] :
         {std::pair{":/pkg_widgets/fonts/Roboto-Regular.ttf", true},
          std::pair{":/pkg_widgets/fonts/Roboto-Medium.ttf", false},
          std::pair{":/pkg_widgets/fonts/Roboto-Bold.ttf", false},
          std::pair{":/pkg_widgets/fonts/Roboto-Italic.ttf", true}})
        (inFirstPicture || faces == Faces::all ? now : later) << QString::fromUtf8(file);
    pendingFaces() = later;
    const QStringList failed = addFaces(now);
    QFont font(QStringLiteral("Roboto"));
    font.setPixelSize(14);
    QApplication::setFont(font);
    return failed;
}

QStringList installPendingFaces()
{
    return addFaces(std::exchange(pendingFaces(), {}));
}

} // namespace zt::ProgramLook

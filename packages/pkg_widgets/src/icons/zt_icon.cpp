#include "pkg_widgets/icons/zt_icon.h"

#include "pkg_widgets/theme/theme_qt.h"

#include <QCache>
#include <QEvent>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <QTextLayout>

#include <cmath>

namespace zt {

namespace {

Logger &iconLogger()
{
    return ZTIcon::logger();
}

// Logs once per value, so that a missing drawing does not flood the log on every paint.
void logOnce(ZTIcons icon, const QString &what)
{
    static QSet<int> logged;
    if (logged.contains(static_cast<int>(icon)))
        return;
    logged.insert(static_cast<int>(icon));
    iconLogger().log(Level::WARNING,
                     QStringLiteral("paint(%1: %2)").arg(ZTIconTable::toString(icon), what));
}

int pixelSize(double size)
{
    return std::max(1, static_cast<int>(std::lround(size)));
}

// An icon's glyphs as the painter lays out its text centred in a box (one line, from the box's
// top left), kept by font, resolution, text and box size: drawText lays the text out and
// shapes it anew at every paint, which cost a toolbar most of its icons' drawing.
struct IconGlyphs
{
    QList<QGlyphRun> runs;
    QPointF offset;
};

std::optional<IconGlyphs> layOutIconText(const QFont &font, const QPaintDevice *device,
                                         const QString &text, QSizeF box)
{
    QTextLayout layout(text, font, const_cast<QPaintDevice *>(device));
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid())
        return std::nullopt;
    // As drawText lays out a line that does not wrap: far wider than any box.
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    const bool oneLine = !layout.createLine().isValid();
    layout.endLayout();
    if (!oneLine)
        return std::nullopt;
    // As drawText centres the line: its advance across, its height down.
    return IconGlyphs{layout.glyphRuns(), QPointF((box.width() - line.horizontalAdvance()) / 2,
                                                  (box.height() - line.height()) / 2)};
}

void drawIconText(QPainter &painter, const QRectF &box, const QString &text)
{
    const QPaintEngine *engine = painter.paintEngine();
    const QPaintDevice *device = painter.device();
    // Only where the kept glyphs are known to land where drawText would put them: a raster
    // device moved at most, a box of whole points, a text that runs left to right in a painter
    // that does not turn it round.
    if (!engine || engine->type() != QPaintEngine::Raster || !device ||
        painter.transform().type() > QTransform::TxTranslate ||
        box.width() != std::floor(box.width()) || box.height() != std::floor(box.height()) ||
        painter.layoutDirection() == Qt::RightToLeft || text.isRightToLeft()) {
        painter.drawText(box, Qt::AlignCenter, text);
        return;
    }
    static QCache<QString, std::optional<IconGlyphs>> kept(256);
    const QString key = painter.font().key() + u'|' + QString::number(device->logicalDpiX()) +
                        u'|' + QString::number(device->logicalDpiY()) + u'|' +
                        QString::number(box.width()) + u'|' + QString::number(box.height()) + u'|' +
                        text;
    std::optional<IconGlyphs> *glyphs = kept.object(key);
    if (!glyphs) {
        glyphs =
            new std::optional<IconGlyphs>(layOutIconText(painter.font(), device, text, box.size()));
        kept.insert(key, glyphs);
    }
    if (!*glyphs) {
        painter.drawText(box, Qt::AlignCenter, text);
        return;
    }
    const QPointF origin(box.x() + (*glyphs)->offset.x(), box.y() + (*glyphs)->offset.y());
    for (const QGlyphRun &run : std::as_const((*glyphs)->runs))
        painter.drawGlyphRun(origin, run);
}

} // namespace

QString ZTIconPainter::thinned(const QString &svg)
{
    static const QString from = QStringLiteral("stroke-width=\"2\"");
    QString out = svg;
    const qsizetype at = out.indexOf(from);
    if (at >= 0)
        out.replace(at, from.size(), QStringLiteral("stroke-width=\"1.6\""));
    return out;
}

QPixmap ZTIconPainter::svgPixmap(const QString &svg, const QColor &color, int size)
{
    static QCache<QString, QPixmap> cache(512);
    const QString key = QString::number(size) + QLatin1Char(':') +
                        QString::number(color.rgba(), 16) + QLatin1Char(':') + svg;
    if (const QPixmap *hit = cache.object(key))
        return *hit;
    QSvgRenderer renderer(thinned(svg).toUtf8());
    if (!renderer.isValid())
        return {};
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p, QRectF(0, 0, size, size));
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(image.rect(), color);
    }
    auto *pixmap = new QPixmap(QPixmap::fromImage(image));
    const QPixmap out = *pixmap;
    cache.insert(key, pixmap);
    return out;
}

void ZTIconPainter::paint(QPainter &painter, const QRectF &rect, ZTIcons icon, const QColor &color,
                          double size)
{
    try {
        const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const QRectF box(rect.center().x() - size / 2, rect.center().y() - size / 2, size, size);
        std::optional<ZTLucideIconsSvg> svg = ZTIconTable::svg(icon);
        if (!svg)
            svg = ZTIconTable::impositionSvg(icon);
        if (svg) {
            QPixmap pixmap = svgPixmap(svg->svg, color, pixelSize(size * dpr));
            if (pixmap.isNull()) {
                logOnce(icon, QStringLiteral("its SVG text does not render"));
                return;
            }
            pixmap.setDevicePixelRatio(dpr);
            painter.drawPixmap(box.topLeft(), pixmap);
            return;
        }
        const std::optional<ZTIconData> data = ZTIconTable::iconData(icon);
        if (!data || data->fontFamily.isEmpty()) {
            logOnce(icon, QStringLiteral("no drawing"));
            return;
        }
        QFont font(data->fontFamily);
        font.setPixelSize(pixelSize(size));
        painter.save();
        painter.setFont(font);
        painter.setPen(color);
        const QString text =
            data->codePoint ? QString::fromUcs4(&data->codePoint, 1) : data->glyphName;
        drawIconText(painter, box, text);
        painter.restore();
    } catch (const std::exception &e) {
        logOnce(icon, QString::fromUtf8(e.what()));
    }
}

ZTSvgIcon::ZTSvgIcon(ZTLucideIconsSvg icon, std::optional<QColor> color, double size,
                     QWidget *parent)
    : QWidget(parent)
    , m_icon(std::move(icon))
    , m_color(color)
    , m_size(size)
{
    setFixedSize(sizeHint());
}

std::optional<QColor> ZTIconPainter::inheritedColor(const QWidget *widget)
{
    for (const QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        // The colour is a dynamic property: a widget without any is passed without looking its
        // name up among the declared ones of every class it derives from.
        if (w->dynamicPropertyNames().isEmpty())
            continue;
        const QVariant color = w->property(kInheritedIconColor);
        if (color.isValid())
            return color.value<QColor>();
    }
    return std::nullopt;
}

QColor ZTSvgIcon::effectiveColor() const
{
    if (m_color)
        return *m_color;
    if (const auto inherited = ZTIconPainter::inheritedColor(this))
        return *inherited;
    return ThemeQt::current().iconTheme.color.value_or(QColor(Qt::black));
}

QSize ZTSvgIcon::sizeHint() const
{
    return {pixelSize(m_size), pixelSize(m_size)};
}

void ZTSvgIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const qreal dpr = devicePixelRatioF();
    QPixmap pixmap =
        ZTIconPainter::svgPixmap(m_icon.svg, effectiveColor(), pixelSize(m_size * dpr));
    if (pixmap.isNull())
        return;
    pixmap.setDevicePixelRatio(dpr);
    p.drawPixmap(0, 0, pixmap);
}

ZTIcon::ZTIcon(ZTIcons icon, std::optional<QColor> color, std::optional<double> size,
               QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_color(color)
    , m_size(size)
{
    setFixedSize(sizeHint());
}

void ZTIcon::setIcon(ZTIcons icon)
{
    if (icon == m_icon)
        return;
    m_icon = icon;
    update();
}

void ZTIcon::setColor(std::optional<QColor> color)
{
    m_color = color;
    update();
}

double ZTIcon::effectiveSize() const
{
    if (m_size)
        return *m_size;
    return ThemeQt::current().iconTheme.size.value_or(24.0);
}

QColor ZTIcon::effectiveColor() const
{
    if (m_color)
        return *m_color;
    if (const auto inherited = ZTIconPainter::inheritedColor(this))
        return *inherited;
    return ThemeQt::iconColor(ThemeQt::current());
}

QSize ZTIcon::sizeHint() const
{
    const int s = pixelSize(effectiveSize());
    return {s, s};
}

void ZTIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    ZTIconPainter::paint(p, rect(), m_icon, effectiveColor(), effectiveSize());
}

void ZTIcon::changeEvent(QEvent *event)
{
    // A new theme may bring another icon size.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        setFixedSize(sizeHint());
    QWidget::changeEvent(event);
}

} // namespace zt

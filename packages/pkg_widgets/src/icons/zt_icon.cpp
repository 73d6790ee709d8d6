#include "pkg_widgets/icons/zt_icon.h"

#include "pkg_widgets/theme/theme_qt.h"

#include <QCache>
#include <QEvent>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>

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
        painter.drawText(box, Qt::AlignCenter, text);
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

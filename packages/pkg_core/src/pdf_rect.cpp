/*
 * Holds a rectangle given by two corners in PDF points, converts it from and to JSON, and
 * describes its size in millimetres. Reading and printing both go through JsonValue's display
 * text.
 */
#include "pkg_core/pdf_rect.h"

#include "pkg_core/string_extension.h"

#include <cmath>

namespace zt {

namespace {

// 72 / 25.4, as the server and the stored folder names have it.
constexpr double pointsPerMm = 2.834645669291339;

// Rounded to the nearest half, halves away from zero; whole values without a fraction.
QString formatDimensions(double mm)
{
    if (!std::isfinite(mm))
        return JsonValue(mm).toDisplayString();
    // Doubling, rounding and halving gives steps of 0.5: 595 points are 209.9 mm, doubled 419.8,
    // rounded 420, so "210"; 297.3 mm gives 594.6, 595 and "297.5".
    const double v = std::round(mm * 2.0) / 2.0;
    return QString::number(v, 'f', v == std::floor(v) ? 0 : 1);
}

QString real(double value)
{
    return JsonValue(value).toDisplayString();
}

} // namespace

PdfRect PdfRect::fromJson(const JsonObjectV2 &map)
{
    const auto coordinate = [&map](const char16_t *key) {
        return StringExtension::toDouble(map[key].toDisplayString());
    };
    return PdfRect(coordinate(u"llx"), coordinate(u"lly"), coordinate(u"urx"), coordinate(u"ury"));
}

JsonObjectV2 PdfRect::toJson() const
{
    JsonObjectV2 o;
    o.set(QStringLiteral("llx"), llx);
    o.set(QStringLiteral("lly"), lly);
    o.set(QStringLiteral("urx"), urx);
    o.set(QStringLiteral("ury"), ury);
    return o;
}

double PdfRect::width() const
{
    // The absolute value gives the same size when the corners are swapped.
    return std::abs(urx - llx);
}

double PdfRect::height() const
{
    return std::abs(ury - lly);
}

bool PdfRect::isEmpty() const
{
    // True only if all four coordinates are zero; a rectangle without area elsewhere is not empty.
    return llx == 0.0 && lly == 0.0 && urx == 0.0 && ury == 0.0;
}

QString PdfRect::toDimensionsInMm() const
{
    return formatDimensions(width() / pointsPerMm) + QLatin1Char('x') +
           formatDimensions(height() / pointsPerMm);
}

QString PdfRect::toString() const
{
    return QStringLiteral("PdfRect(llx=") + real(llx) + QStringLiteral(", lly=") + real(lly) +
           QStringLiteral(", urx=") + real(urx) + QStringLiteral(", ury=") + real(ury) +
           QStringLiteral(", size: ") + toDimensionsInMm() + QLatin1Char(')');
}

} // namespace zt

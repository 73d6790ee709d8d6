/*
 * Converts numbers to display text and reads typed text back, by kind, with a full stop as decimal
 * sign and no grouping in either direction.
 */
#include "pkg_widgets/input/zt_number_format.h"

#include "pkg_core/double_extension.h"

#include <QLocale>

#include <cmath>

namespace zt::ZTNumberFormat {

QString format(double value, ZTNumberKind kind, std::optional<int> decimals)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // llround takes halves away from zero, so 2.5 shows as 3 and -2.5 as -3.
    if (kind == ZTNumberKind::whole)
        return QString::number(static_cast<qint64>(std::llround(value)));
    const double shown = decimals ? DoubleExtension::toPrecision(value, *decimals) : value;
    QString text = QString::number(shown, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

std::optional<double> read(const QString &text, ZTNumberKind kind)
{
    bool ok = false;
    if (text.trimmed().isEmpty())
        return std::nullopt;
    // Tried for both kinds: "12" ends here, while "1.5" fails and goes on to the real branch.
    const qlonglong whole = text.toLongLong(&ok);
    if (ok)
        return static_cast<double>(whole);
    if (kind == ZTNumberKind::whole)
        return std::nullopt;
    const double real = text.toDouble(&ok); // the C locale: a full stop, no grouping
    if (!ok || !std::isfinite(real))
        return std::nullopt;
    return real;
}

} // namespace zt::ZTNumberFormat

/*
 * Holds the colour and colour space chosen on a test page, next to a fixed list of swatches. Each
 * handler logs its call first; the colour, matches and swatches handlers then pass the text to
 * setHex, which emits changed() only for a new value. The range and palette handlers stop at the
 * log line.
 */
#include "core/test_workbench/zt_test_color_state.h"

#include "pkg_core/enum_names.h"

namespace zt {

ZTTestColorState::ZTTestColorState(QObject *parent)
    : QObject(parent)
{}

QString ZTTestColorState::controlsKey() const
{
    return m_hex + QStringLiteral(", ") + enumName(m_colorspace);
}

const QStringList &ZTTestColorState::swatches()
{
    static const QStringList all = {
        QStringLiteral("F0F8FF"), QStringLiteral("FAEBD7"), QStringLiteral("FFEFDB"),
        QStringLiteral("EEDFCC"), QStringLiteral("CDC0B0"), QStringLiteral("8B8378"),
        QStringLiteral("7FFFD4"), QStringLiteral("76EEC6"), QStringLiteral("458B74"),
        QStringLiteral("F0FFFF"), QStringLiteral("E0EEEE"), QStringLiteral("C1CDCD"),
        QStringLiteral("838B8B"), QStringLiteral("F5F5DC"), QStringLiteral("FFE4C4"),
        QStringLiteral("EED5B7"), QStringLiteral("CDB79E"), QStringLiteral("8B7D6B"),
        QStringLiteral("000000"), QStringLiteral("FFEBCD"), QStringLiteral("0000FF"),
        QStringLiteral("0000EE"), QStringLiteral("00008B"), QStringLiteral("8A2BE2"),
    };
    return all;
}

int ZTTestColorState::markedSwatch() const
{
    // The match is on exact text and relies on setHex keeping upper case, as in the list: "0000ff"
    // is held as "0000FF" and gives 20. A colour outside the list gives -1.
    return int(swatches().indexOf(m_hex));
}

void ZTTestColorState::ON_ColorTableNameChanged(Colorspace colorspace)
{
    trace("ON_ColorTableNameChanged", enumName(colorspace));
    // The trace comes before this test, so choosing the same colour space again shows in the log
    // but emits nothing.
    if (colorspace == m_colorspace)
        return;
    m_colorspace = colorspace;
    Q_EMIT changed();
}

void ZTTestColorState::ON_ColorClick()
{
    trace("ON_ColorClick");
}

void ZTTestColorState::ON_ColorChanged(const QString &hex)
{
    trace("ON_ColorChanged", hex);
    setHex(hex);
}

void ZTTestColorState::ON_ColorRangeChanging(const QString &hex)
{
    trace("ON_ColorRangeChanging", hex);
}

void ZTTestColorState::ON_ColorRangeChanged(const QString &hex)
{
    trace("ON_ColorRangeChanged", hex);
}

void ZTTestColorState::ON_ColorPaletteChanging(const QString &hex)
{
    trace("ON_ColorPaletteChanging", hex);
}

void ZTTestColorState::ON_ColorPaletteChanged(const QString &hex)
{
    trace("ON_ColorPaletteChanged", hex);
}

void ZTTestColorState::ON_ColorMatchesChanged(const QString &hex)
{
    trace("ON_ColorMatchesChanged", hex);
    setHex(hex);
}

void ZTTestColorState::ON_ColorSwatchesChanged(const QString &hex)
{
    trace("ON_ColorSwatchesChanged", hex);
    setHex(hex);
}

void ZTTestColorState::trace(const char *handler, const QString &value) const
{
    const QString name = QString::fromLatin1(handler);
    // An empty value leaves the bare handler name; otherwise the line reads like
    // ON_ColorChanged(ff0000), in the letter case that came in.
    logger().log(Level::INFO, value.isEmpty() ? name : name + QLatin1Char('(') + value + u')');
}

void ZTTestColorState::setHex(const QString &hex)
{
    // Folding the case before comparing makes "ff0000" and "FF0000" the same colour, so the second
    // one emits nothing.
    const QString upper = hex.toUpper();
    if (upper == m_hex)
        return;
    m_hex = upper;
    Q_EMIT changed();
}

} // namespace zt

#pragma once

#include "pkg_core/logging.h"
#include "pkg_core/shared_enums.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace zt {

// The colour page's two values, a colour as six hex digits and the table it is chosen from,
// and what each control's change does: a pick (combo box, popup, matches, swatches) makes the
// colour current, the table name its table; dragging in the palette or the range bar only
// writes a trace line. Trace lines at INFO under "ZTTestCoColor": "<handler>" or
// "<handler>(<value>)".
class ZTTestColorState final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTTestCoColor")

    static constexpr int kMatchesWidth = 430;
    static constexpr int kMatchWidth = 52;
    static constexpr int kMatchRows = 4;
    // (430 / 52, rounded down) x 4.
    static constexpr int kMatchCount = (kMatchesWidth / kMatchWidth) * kMatchRows;

    explicit ZTTestColorState(QObject *parent = nullptr);

    const QString &hex() const { return m_hex; }
    Colorspace colorspace() const { return m_colorspace; }
    // The key of the six controls remade when the colour or the table changes:
    // "000000, Named".
    QString controlsKey() const;
    // The 24 fixed swatches, and which one is the current colour (-1: none).
    static const QStringList &swatches();
    int markedSwatch() const;

    void ON_ColorTableNameChanged(Colorspace colorspace);
    void ON_ColorClick();
    // The combo box's and the popup's pick.
    void ON_ColorChanged(const QString &hex);
    void ON_ColorRangeChanging(const QString &hex);
    void ON_ColorRangeChanged(const QString &hex);
    void ON_ColorPaletteChanging(const QString &hex);
    void ON_ColorPaletteChanged(const QString &hex);
    void ON_ColorMatchesChanged(const QString &hex);
    void ON_ColorSwatchesChanged(const QString &hex);

Q_SIGNALS:
    // The colour or the table changed: the key changed with it.
    void changed();

private:
    void trace(const char *handler, const QString &value = {}) const;
    void setHex(const QString &hex);

    QString m_hex = QStringLiteral("000000");
    Colorspace m_colorspace = Colorspace::Named;
};

} // namespace zt

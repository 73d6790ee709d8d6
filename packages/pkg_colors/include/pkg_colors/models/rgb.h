#pragma once

#include <QString>

namespace zt::colors {

// An RGB colour with alpha. Channels are stored as given (a text with a red part of 300 keeps
// 300) and every reader sees them clamped to 0..255; alpha is stored and read unchanged.
class RGB final
{
public:
    RGB(int red, int green, int blue, int alpha = 255)
        : m_red(red)
        , m_green(green)
        , m_blue(blue)
        , m_alpha(alpha)
    {}

    int red() const { return clamp(m_red); }
    int green() const { return clamp(m_green); }
    int blue() const { return clamp(m_blue); }
    int alpha() const { return m_alpha; }

    // Six upper-case hex digits RRGGBB, or "transparent"; alpha is not written.
    QString toHex() const;
    bool isTransparent() const;
    // Rec. 601 grey, truncated toward zero, with this colour's alpha.
    RGB monochrome() const;
    RGB mostContrastingBlackOrWhite() const;
    // Per channel 255 below 128 and 0 from 128 up; opaque.
    RGB mostContrastingColor() const;

    QString toValues() const;
    QString toString() const;
    int compareTo(const RGB &other) const;

    // Six-digit or three-digit hex with an optional leading "#"; throws ColorFormatError.
    static RGB fromHex(const QString &hex);
    // Free colour text: a table row name, hex, or "rgb(r, g, b)" with numbers or percentages.
    static RGB fromString(const QString &text);

    friend bool operator==(const RGB &a, const RGB &b)
    {
        return a.red() == b.red() && a.green() == b.green() && a.blue() == b.blue() &&
               a.alpha() == b.alpha();
    }

private:
    static int clamp(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    int m_alpha = 255;
};

inline const RGB kOpaqueBlack{0, 0, 0, 255};
inline const RGB kTransparent{0, 0, 0, 0};

} // namespace zt::colors

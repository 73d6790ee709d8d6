#pragma once

#include "pkg_core/json_value.h"

#include <QColor>
#include <QString>

#include <cstddef>
#include <optional>

namespace zt {

// The fields of a SpannableStyle that a copy replaces; an unset one keeps the old value.
struct SpannableStyleChanges
{
    std::optional<bool> bold = std::nullopt;
    std::optional<bool> italic = std::nullopt;
    std::optional<bool> underline = std::nullopt;
    std::optional<bool> overline = std::nullopt;
    std::optional<bool> strikeThrough = std::nullopt;
    std::optional<bool> superscript = std::nullopt;
    std::optional<bool> subscript = std::nullopt;
    std::optional<double> height = std::nullopt;
    std::optional<double> fontSize = std::nullopt;
    std::optional<QString> fontFamily = std::nullopt;
    std::optional<QColor> foregroundColor = std::nullopt;
    std::optional<QColor> backgroundColor = std::nullopt;
};

// The style of one UTF-16 code unit of a rich text: a value that never changes once made.
// The field order is that of equality, the hash, toMap and the text form.
struct SpannableStyle
{
    static constexpr double kDefaultHeight = 1.2;
    static constexpr double kDefaultFontSize = 14;
    static QString defaultFamily() { return QStringLiteral("Roboto"); }
    // All four channels 0: what "no background" is.
    static QColor transparent() { return QColor(0, 0, 0, 0); }

    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool overline = false;
    bool strikeThrough = false;
    bool superscript = false;
    bool subscript = false;
    double height = kDefaultHeight;     // the line height as a multiple of the font size
    double fontSize = kDefaultFontSize; // in the host's length unit (millimetres in a layout)
    QString fontFamily = defaultFamily();
    QColor foregroundColor = QColor(0, 0, 0);
    QColor backgroundColor = transparent();

    SpannableStyle copy() const { return *this; }
    SpannableStyle copyWith(const SpannableStyleChanges &changes) const;

    // Every field equal; the reals by value, so a NaN equals nothing (not even itself); the
    // colours by their channels.
    bool operator==(const SpannableStyle &other) const;
    size_t hash(size_t seed = 0) const;

    // {"bold": false, ..., "foregroundColor": "000000", "backgroundColor": "transparent"}.
    JsonMapPtr toMap() const;
    // "SpannableStyle(b: false, i: false, ..., fg: 000000, bg: transparent)", for log lines.
    QString toString() const;
    // The markup of the whole text in this one style: span, ff, fs, h, fg and bg always, then
    // the flags that are set (b i u o s sup sub), around the text. The text is plain user
    // text: its & < > are written as references and the controls XML cannot carry are left
    // out, so that it reads back as typed.
    QString format(const QString &text) const;
};

inline size_t qHash(const SpannableStyle &style, size_t seed = 0)
{
    return style.hash(seed);
}

} // namespace zt

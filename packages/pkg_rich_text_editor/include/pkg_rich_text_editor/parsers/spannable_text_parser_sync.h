#pragma once

#include "pkg_core/logging.h"
#include "pkg_rich_text_editor/models/spannable_list.h"

#include <QString>

#include <optional>
#include <stdexcept>

namespace zt {

// What a markup without its root is read in: the owner's default family and size.
struct ZTMarkupDefaults
{
    std::optional<QString> defaultFamily = std::nullopt; // none or empty: "Roboto"
    std::optional<double> defaultSize = std::nullopt;    // none: 14
};

// A markup read whole: the plain text, one style per UTF-16 code unit of it, and the values of
// the last fs and h attributes read (which the owner's default style takes, once the read has
// succeeded).
struct ZTMarkupRead
{
    QString text;
    SpannableList styles;
    std::optional<double> lastFontSize;
    std::optional<double> lastHeight;
};

// A markup that does not read: not well formed, an element or attribute outside the
// vocabulary, a colour that is not one. Line and column are where the reading stopped.
class ZTMarkupError final : public std::runtime_error
{
public:
    ZTMarkupError(const QString &message, qint64 line, qint64 column);
    qint64 line() const { return m_line; }
    qint64 column() const { return m_column; }

private:
    qint64 m_line;
    qint64 m_column;
};

// The strict reader of the rich-text markup: a flat state machine over the XML events with one
// current style and no stack of styles. A start sets a flag or a value, an end clears a flag
// or resets a colour, text takes the current style; closing ff, fs or h brings no outer value
// back (the writer always opens explicit ones). Pure: it changes nothing but what it returns.
class SpannableTextParserSync final
{
public:
    ZT_DECLARE_LOGGER("SpannableTextParserSync")

    // Reads the whole markup or throws ZTMarkupError; nothing partial leaves the reader.
    // Comments, processing instructions (the metrics instruction) and declarations are skipped
    // with "UNHANDLED ELEMENT: <their text>" at SEVERE.
    static ZTMarkupRead fromString(const QString &markup, const ZTMarkupDefaults &defaults = {});

    // The text actually read: a markup that does not begin with "<span>" is wrapped in span,
    // ff and fs of the defaults; a bare "&" that begins no predefined or numeric reference
    // becomes "&amp;" (the old writer left them raw); controls XML cannot carry are left out;
    // every line end becomes a carriage return (read back as a line feed).
    static QString repair(const QString &markup, const ZTMarkupDefaults &defaults = {});
};

} // namespace zt

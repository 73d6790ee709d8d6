#pragma once

#include "pkg_rich_text_editor/models/spannable_list.h"

#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextFormat>

namespace zt {

// The line height of a run as a multiple of its font size (a character format has none of
// its own): a property of the formats textFormatOf makes.
inline constexpr int kLineHeightProperty = QTextFormat::UserProperty + 1;

// The character format of one style: its family, weight 700 when bold, italic, a pixel size of
// fontSize x unitsPerHostUnit (at least 1), the line height (kLineHeightProperty), the
// colours and the decorations. Superscript and subscript are the format's vertical alignment
// (a superscript wins when both are set), which is how the editing text shows them.
QTextCharFormat textFormatOf(const SpannableStyle &style, double unitsPerHostUnit = 1);

// One piece of a styled text as the painter draws it.
struct ZTTextRun
{
    enum class Kind { text, box };
    // Where a box stands against the line: above the baseline (a superscript) or at the bottom
    // of the line (a subscript).
    enum class Alignment { baseline, aboveBaseline, bottom };

    Kind kind = Kind::text;
    QString text;
    QTextCharFormat format; // the base format merged with the run's
    double scale = 1;       // a box's text is drawn at this scale
    double dy = 0;          // and moved down by this much (pixels of the format)
    Alignment alignment = Alignment::baseline;
};

// The runs of a text styled by `styles`: none when the list is empty (the text is then not
// shown). Each run of equal styles is one piece, its end cut at the text's end. Outside
// editing a superscript run is a box of plain text at scale 0.7 moved down 0.2 x its size and
// aligned above the baseline, a subscript run one moved down 0.5 x its size and aligned at the
// bottom; in editing every run is text and the alignment of its format shows them.
QList<ZTTextRun> toTextRuns(const QString &text, const SpannableList &styles,
                            const QTextCharFormat &base, bool editing, double unitsPerHostUnit = 1);

} // namespace zt

/*
 * Cuts a text into runs, one for each group of the style list, so that a layout can format them in
 * order. textFormatOf turns one style into a Qt character format, and toTextRuns merges that over
 * the caller's base format. When not editing, superscripts and subscripts become scaled boxes with
 * an offset and an alignment; while editing they stay ordinary text.
 */
#include "pkg_rich_text_editor/models/text_runs.h"

#include <QBrush>
#include <QFont>

#include <algorithm>
#include <cmath>

namespace zt {

namespace {

constexpr double kBoxScale = 0.7;
constexpr double kSuperscriptDrop = 0.2;
constexpr double kSubscriptDrop = 0.5;

} // namespace

QTextCharFormat textFormatOf(const SpannableStyle &style, double unitsPerHostUnit)
{
    QTextCharFormat format;
    format.setFontFamilies({style.fontFamily});
    if (style.bold)
        format.setFontWeight(QFont::Bold);
    if (style.italic)
        format.setFontItalic(true);
    const double pixels = style.fontSize * unitsPerHostUnit;
    // At least one pixel: a size of 0.02 at 10 units per host unit gives 0.2, which rounds to 0
    // and is raised to 1. A NaN or infinite size is caught first, as lround has no defined result
    // for it.
    format.setProperty(QTextFormat::FontPixelSize,
                       std::isfinite(pixels) ? std::max(1, int(std::lround(pixels))) : 1);
    format.setProperty(kLineHeightProperty, style.height);
    format.setForeground(QBrush(style.foregroundColor));
    format.setBackground(QBrush(style.backgroundColor));
    format.setFontUnderline(style.underline);
    format.setFontOverline(style.overline);
    format.setFontStrikeOut(style.strikeThrough);
    if (style.superscript)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (style.subscript)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    return format;
}

QList<ZTTextRun> toTextRuns(const QString &text, const SpannableList &styles,
                            const QTextCharFormat &base, bool editing, double unitsPerHostUnit)
{
    QList<ZTTextRun> runs;
    if (styles.isEmpty())
        return runs;
    for (const SpannableStyleGroup &group : styles.runs()) {
        const SpannableStyle &style = *group.style;
        ZTTextRun run;
        // A list longer than its text still draws what the text has (the owner keeps them in
        // step; painting must not fail when it did not).
        const qsizetype start = std::min(group.start, text.size());
        // Group 3..7 over a text of 5 gives start 3 and end 5; a group wholly past the text gives
        // an empty run.
        const qsizetype end = std::min(group.start + group.length, text.size());
        run.text = text.mid(start, end - start);
        run.format = base;
        run.format.merge(textFormatOf(style, unitsPerHostUnit));
        const bool boxed = !editing && (style.superscript || style.subscript);
        if (boxed) {
            run.kind = ZTTextRun::Kind::box;
            // Undoes the raised or lowered alignment that textFormatOf set, since the box is
            // placed by its own alignment.
            run.format.setVerticalAlignment(QTextCharFormat::AlignNormal);
            run.scale = kBoxScale;
            const double size = style.fontSize * unitsPerHostUnit;
            if (style.superscript) {
                run.dy = kSuperscriptDrop * size;
                run.alignment = ZTTextRun::Alignment::aboveBaseline;
            } else {
                run.dy = kSubscriptDrop * size;
                run.alignment = ZTTextRun::Alignment::bottom;
            }
        }
        runs.append(std::move(run));
    }
    return runs;
}

} // namespace zt

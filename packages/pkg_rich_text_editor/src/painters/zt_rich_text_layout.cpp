/*
 * Lays out a styled text once, in the constructor, and keeps the line metrics and the placed boxes
 * of superscripts and subscripts for painting. Runs from toTextRuns become format ranges of one
 * QTextLayout, in which box characters are invisible but still take up room. Lines are stacked by
 * the strut's height, and only then are the boxes measured alone and placed, because they need
 * finished lines. Qt works in enlarged layout units; results are divided by kUnits, and draw
 * scales the painter down to match.
 */
#include "pkg_rich_text_editor/painters/zt_rich_text_layout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

namespace zt {

namespace {

constexpr double kUnits = ZTRichTextLayout::kUnitsPerHostUnit;
// No width limit for a box laid out alone.
constexpr double kUnlimited = 1e9;

int pixelSizeOf(double size)
{
    // Same rounding and floor as in textFormatOf, so a font made here and a run of equal size get
    // the same pixel size.
    const double pixels = size * kUnits;
    return std::isfinite(pixels) ? std::max(1, int(std::lround(pixels))) : 1;
}

QFont layoutFont(const QString &family, double size)
{
    QFont font(family);
    font.setPixelSize(pixelSizeOf(size));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// A box's characters in the text's layout: at the box scale, drawn by nobody.
QTextCharFormat hiddenBoxFormat(QTextCharFormat format)
{
    const int pixels = format.property(QTextFormat::FontPixelSize).toInt();
    format.setProperty(QTextFormat::FontPixelSize,
                       std::max(1, int(std::lround(pixels * ZTRichTextLayout::kBoxScale))));
    // Transparent rather than removed: the characters keep their width and their place in line
    // breaking, while the box's visible text is painted separately from its own style.
    format.setForeground(Qt::transparent);
    format.clearBackground();
    format.setFontUnderline(false);
    format.setFontOverline(false);
    format.setFontStrikeOut(false);
    return format;
}

// The natural width of a box's text laid out alone in its format, in layout units.
double aloneWidth(const QString &text, const QTextCharFormat &format)
{
    QTextLayout alone(text, format.font());
    // Design metrics and no hinting, as in the main layout, so that the width measured here suits
    // the scaled text.
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::NoWrap);
    alone.setTextOption(option);
    alone.beginLayout();
    QTextLine line = alone.createLine();
    double width = 0;
    if (line.isValid()) {
        line.setLineWidth(kUnlimited);
        width = line.naturalTextWidth();
    }
    alone.endLayout();
    return width;
}

} // namespace

Qt::Alignment qtAlignmentOf(ZTTextAlign align)
{
    switch (align) {
    // start and end are fixed to left and right because the layout's direction is always left to
    // right.
    case ZTTextAlign::right:
    case ZTTextAlign::end:
        return Qt::AlignRight;
    case ZTTextAlign::center:
        return Qt::AlignHCenter;
    case ZTTextAlign::justify:
        return Qt::AlignJustify;
    case ZTTextAlign::left:
    case ZTTextAlign::start:
        break;
    }
    return Qt::AlignLeft;
}

ZTRichTextLayout::LineBox ZTRichTextLayout::lineBoxOf(const ZTRichTextStrut &strut, double scale)
{
    const double size = strut.fontSize * scale;
    const QFontMetricsF metrics(
        layoutFont(strut.fontFamily.value_or(SpannableStyle::defaultFamily()), size));
    const double height = size * strut.height * kUnits;
    // The strut's spare height is split evenly above and below: ascent 80, descent 20 and height
    // 120 leave 20, so the box gets 90 and 30. A height below the font's own makes the leading
    // negative and shrinks both parts.
    const double leading = height - (metrics.ascent() + metrics.descent());
    return {height / kUnits, (metrics.ascent() + leading / 2) / kUnits,
            (metrics.descent() + leading / 2) / kUnits};
}

ZTRichTextLayout::ZTRichTextLayout(const ZTRichTextLayoutInput &input)
    : m_input(input)
{
    const QString family = input.firstStyle.fontFamily.value_or(SpannableStyle::defaultFamily());
    QTextCharFormat base;
    base.setFontHintingPreference(QFont::PreferNoHinting);
    const QList<ZTTextRun> runs = toTextRuns(input.text, input.styles, base, input.editing, kUnits);

    // The laid-out text has the text's own positions: a line feed is a line separator, a blank
    // of a box one that does not break.
    QString laidOut = input.text;
    QList<QTextLayout::FormatRange> formats;
    formats.reserve(runs.size());
    struct PendingBox
    {
        qsizetype start;
        qsizetype length;
        QTextCharFormat format;
        ZTTextRun::Alignment alignment;
    };
    QList<PendingBox> pending;
    qsizetype position = 0;
    for (const ZTTextRun &run : runs) {
        const qsizetype length = run.text.size();
        if (run.kind == ZTTextRun::Kind::text) {
            formats.append({int(position), int(length), run.format});
        } else {
            const QTextCharFormat hidden = hiddenBoxFormat(run.format);
            formats.append({int(position), int(length), hidden});
            qsizetype pieceStart = position;
            // Goes one step past the run so that the last piece is closed too; the end test comes
            // first, so that step reads no character. A box run "a", line feed, "b" at position 5
            // gives the pieces (5, 1) and (7, 1), and two line feeds in a row give no empty piece.
            for (qsizetype i = position; i <= position + length; ++i) {
                const bool end = i == position + length || input.text.at(i) == u'\n';
                if (end) {
                    if (i > pieceStart)
                        pending.append({pieceStart, i - pieceStart, hidden, run.alignment});
                    pieceStart = i + 1;
                } else if (input.text.at(i) == u' ') {
                    // One character for one, as with the line separator below, so format ranges
                    // and box positions still index the input text.
                    laidOut[i] = QChar(0x00A0);
                }
            }
        }
        position += length;
    }
    laidOut.replace(u'\n', QChar::LineSeparator);

    m_layout =
        std::make_unique<QTextLayout>(laidOut, layoutFont(family, input.firstStyle.fontSize));
    QTextOption option(qtAlignmentOf(input.align));
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(Qt::LeftToRight);
    option.setUseDesignMetrics(true);
    m_layout->setTextOption(option);
    m_layout->setFormats(formats);

    const LineBox box = lineBoxOf(input.strut);
    // The painter subtracts an inset from its width, which can go below zero in a narrow widget.
    const double lineWidth = std::max(0.0, input.width) * kUnits;
    double top = 0;
    m_layout->beginLayout();
    for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
        line.setLineWidth(lineWidth);
        const double baseline = top + box.ascent * kUnits;
        // Puts the line's baseline where the strut wants it, whatever the fonts in the line, so
        // larger runs do not push lines apart.
        line.setPosition(QPointF(0, baseline - line.ascent()));
        const QRectF natural = line.naturalTextRect();
        m_lines.append({.start = line.textStart(),
                        .width = line.naturalTextWidth() / kUnits,
                        .ascent = box.ascent,
                        .descent = box.descent,
                        .height = box.height,
                        .left = natural.left() / kUnits,
                        .baseline = baseline / kUnits});
        top += box.height * kUnits;
    }
    m_layout->endLayout();

    // The boxes: their text alone at the box scale, the strut at that scale their height.
    const double boxHeight = lineBoxOf(input.strut, kBoxScale).height;
    for (const PendingBox &p : pending) {
        // Taken from the input, not from the laid-out text, so the box keeps its ordinary blanks.
        const QString text = input.text.mid(p.start, p.length);
        const QSizeF size(aloneWidth(text, p.format) / kUnits, boxHeight);
        // Added before the line is looked up, so a piece without a line leaves the two lists
        // unequal; the painter compares their sizes before it draws any box.
        m_dimensions.append({size, p.alignment});
        const QTextLine line = m_layout->lineForTextPosition(int(p.start));
        if (!line.isValid())
            continue;
        // The line number serves as index because the loop above appended exactly one entry for
        // each line it created.
        const ZTRichTextLine &metrics = m_lines.at(line.lineNumber());
        const double x = line.cursorToX(int(p.start)) / kUnits;
        // A superscript's box stands on the baseline, a subscript's ends at the bottom of the
        // strut: with baseline 90 and descent 30, at 90 and at 120.
        const double bottom = p.alignment == ZTTextRun::Alignment::aboveBaseline
                                  ? metrics.baseline
                                  : metrics.baseline + metrics.descent;
        m_boxes.append({.start = p.start,
                        .text = text,
                        .style = input.styles.at(p.start),
                        .rect = QRectF(x, bottom - size.height(), size.width(), size.height()),
                        .alignment = p.alignment});
    }
}

ZTRichTextLayout::~ZTRichTextLayout() = default;

void ZTRichTextLayout::draw(QPainter &painter) const
{
    painter.save();
    painter.scale(1 / kUnits, 1 / kUnits);
    m_layout->draw(&painter, QPointF(0, 0));
    painter.restore();
}

} // namespace zt

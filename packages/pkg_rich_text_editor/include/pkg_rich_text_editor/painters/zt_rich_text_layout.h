#pragma once

#include "pkg_rich_text_editor/controllers/zt_rich_text_value.h"
#include "pkg_rich_text_editor/models/text_runs.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

class QPainter;
class QTextLayout;

namespace zt {

// The alignment of a text's lines in Qt's terms (start and end are left and right).
Qt::Alignment qtAlignmentOf(ZTTextAlign align);

// What a text is laid out from. Lengths are in the host's unit (millimetres in a layout).
struct ZTRichTextLayoutInput
{
    QString text;
    SpannableList styles;
    ZTRichTextStrut strut;
    // The family and size of the text's first style (the layout's default font).
    ZTRichTextDefaultStyle firstStyle;
    ZTTextAlign align = ZTTextAlign::left;
    double width = 0;
    // In editing superscripts and subscripts are the runs' own vertical alignment, not boxes.
    bool editing = false;
};

// One laid-out line, in the host's unit: where it starts in the text, how wide its text is,
// its line box (the strut's, see ZTRichTextStrut), the left edge of its text and its baseline.
struct ZTRichTextLine
{
    qsizetype start = 0;
    double width = 0;
    double ascent = 0;
    double descent = 0;
    double height = 0;
    double left = 0;
    double baseline = 0;
};

// The size a box of a superscript or subscript run takes in its line: its text laid out alone
// at the box scale, as high as the strut at that scale.
struct ZTPlaceholderDimensions
{
    QSizeF size;
    ZTTextRun::Alignment alignment = ZTTextRun::Alignment::aboveBaseline;
};

// A superscript or subscript run outside editing: where its box lies (above the baseline, or
// at the bottom of its line), and its text and style, which the painter draws itself.
struct ZTRichTextBox
{
    qsizetype start = 0;
    QString text;
    SpannableStyle style;
    QRectF rect;
    ZTTextRun::Alignment alignment = ZTTextRun::Alignment::aboveBaseline;
};

// A text laid out at one width: Qt breaks the lines, the strut sets their boxes. Laid out at
// kUnitsPerHostUnit units per host unit with hinting off, so that the breaks and metrics do
// not depend on a screen's pixels; everything it hands out is in the host's unit again.
//
// A box's characters stay in the laid-out text (so that every position is the text's own), at
// the box scale, invisible and without a break among them; their rectangle is the box, and the
// painter draws their text there. A box ends at a line feed: each line has boxes of its own.
class ZTRichTextLayout final
{
public:
    static constexpr double kUnitsPerHostUnit = 100;
    static constexpr double kBoxScale = 0.7;

    explicit ZTRichTextLayout(const ZTRichTextLayoutInput &input);
    ~ZTRichTextLayout();
    ZTRichTextLayout(const ZTRichTextLayout &) = delete;
    ZTRichTextLayout &operator=(const ZTRichTextLayout &) = delete;

    const ZTRichTextLayoutInput &input() const { return m_input; }
    double width() const { return m_input.width; }
    const QList<ZTRichTextLine> &lines() const { return m_lines; }
    const QList<ZTRichTextBox> &boxes() const { return m_boxes; }
    const QList<ZTPlaceholderDimensions> &placeholderDimensions() const { return m_dimensions; }

    // Draws the text (not the boxes' texts) with its top left at the painter's origin, the
    // painter in the host's unit.
    void draw(QPainter &painter) const;

    // The line box of a strut: its height and its ascent and descent, in the host's unit.
    struct LineBox
    {
        double height = 0;
        double ascent = 0;
        double descent = 0;
    };
    static LineBox lineBoxOf(const ZTRichTextStrut &strut, double scale = 1);

private:
    ZTRichTextLayoutInput m_input;
    std::unique_ptr<QTextLayout> m_layout;
    QList<ZTRichTextLine> m_lines;
    QList<ZTRichTextBox> m_boxes;
    QList<ZTPlaceholderDimensions> m_dimensions;
};

} // namespace zt

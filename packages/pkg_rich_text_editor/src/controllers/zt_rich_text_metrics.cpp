// The controller's metrics and stored outputs: the layout outside editing, the five line
// lists, the insets and the three buffers.
#include "pkg_rich_text_editor/controllers/zt_rich_text_controller.h"
#include "pkg_rich_text_editor/painters/zt_rich_text_layout.h"

#include <algorithm>

namespace zt {

// Lays text out 3 units narrower than the given width but never below 20: 400 gives 397, while 22
// would give 19 and is raised to 20. The upper bound is itself at least 20, because std::clamp
// needs its low bound not to exceed its high one, so a width of 10 also gives 20.
double ZTRichTextController::metricsWidth(double layoutWidth)
{
    return std::clamp(layoutWidth - 3, 20.0, std::max(layoutWidth, 20.0));
}

void ZTRichTextController::setLayoutWidth(double width)
{
    if (width == m_layoutWidth)
        return;
    m_layoutWidth = width;
    scheduleRelayout();
}

ZTRichTextLayoutInput ZTRichTextController::layoutInput(double width) const
{
    return {.text = m_value.text,
            .styles = m_styles,
            .strut = m_strutStyle,
            .firstStyle = firstStyle(),
            .align = m_textAlign,
            .width = width,
            .editing = m_editing};
}

// Holds the generation counters, the editing flag and the width. A layout is reused only while all
// of them match, so a change to what it is built from must show up in one of them.
ZTRichTextController::LayoutKey ZTRichTextController::layoutKey(double width) const
{
    return {m_textGeneration, m_styleGeneration, m_paragraphGeneration, m_editing, width};
}

QList<ZTTextRun> ZTRichTextController::buildTextRuns(const QTextCharFormat &base) const
{
    if (!m_textReady)
        return {};
    return toTextRuns(m_value.text, m_styles, base, m_editing, ZTRichTextLayout::kUnitsPerHostUnit);
}

std::shared_ptr<const ZTRichTextLayout> ZTRichTextController::layoutFor(double width) const
{
    if (!m_textReady)
        return nullptr;
    const LayoutKey key = layoutKey(width);
    // The layout stored by relayout() is preferred. A miss fills a separate single slot and leaves
    // m_lastLayout alone, so that one stays the layout the line lists came from. Asking for two
    // other widths in turn rebuilds each time.
    if (m_lastLayout && m_lastLayoutKey == key)
        return m_lastLayout;
    if (!m_paintLayout || !(m_paintLayoutKey == key)) {
        m_paintLayout = std::make_shared<const ZTRichTextLayout>(layoutInput(width));
        m_paintLayoutKey = key;
    }
    return m_paintLayout;
}

QList<ZTPlaceholderDimensions> ZTRichTextController::getPlaceholderDimensions() const
{
    const auto layout = layoutFor(metricsWidth(m_layoutWidth));
    return layout ? layout->placeholderDimensions() : QList<ZTPlaceholderDimensions>{};
}

void ZTRichTextController::relayout()
{
    // Cleared ahead of the early return, so a skipped pass leaves no pending mark either.
    m_relayoutPending = false;
    if (m_editing || !m_textReady || isDisposed())
        return;
    const double width = metricsWidth(m_layoutWidth);
    const LayoutKey key = layoutKey(width);
    auto layout = std::make_shared<const ZTRichTextLayout>(layoutInput(width));
    m_lastLayout = layout;
    m_lastLayoutKey = key;
    const QList<ZTRichTextLine> &lines = layout->lines();
    m_linePositions.clear();
    m_lineWidths.clear();
    m_lineAscents.clear();
    m_lineDescents.clear();
    m_lineOffsets.clear();
    // Without lines the five lists stay empty, while the insets and buffers keep their former
    // values and nobody is notified.
    if (lines.isEmpty())
        return;
    const ZTRichTextLine &first = lines.first();
    // With height 20, ascent 16 and descent 4, the top inset is 12 with the flag set and 3 without
    // it.
    m_paddingTop = m_usePenrovaFixes ? first.height - first.ascent / 2 : first.descent - 1;
    m_paddingBottom = lines.last().descent;
    const bool justified = m_textAlign == ZTTextAlign::justify;
    for (const ZTRichTextLine &line : lines) {
        // A justified line reports the full layout width, not the narrower one it was laid out in:
        // 400 rather than 397.
        m_lineWidths.append(justified ? m_layoutWidth : line.width);
        m_lineOffsets.append(QPointF(line.left, line.baseline));
        m_lineAscents.append(line.ascent);
        m_lineDescents.append(line.descent);
        m_linePositions.append(line.start);
    }
    // Read before the buffer is overwritten: the finished callback runs only when this buffer goes
    // from empty to filled, not on every pass.
    const bool flowWasEmpty = m_pdflibBuffer.isEmpty();
    m_markupBuffer = m_storedMarkup;
    const QString previous = m_interpolatedBuffer;
    m_interpolatedBuffer = writeShown({.interpolated = true, .withMetrics = true});
    m_pdflibBuffer = writeShown({.forPdflib = true, .interpolated = true, .withMetrics = true});
    if (flowWasEmpty && !m_pdflibBuffer.isEmpty() && m_onComputationsFinished)
        m_onComputationsFinished();
    if (m_interpolatedBuffer != previous)
        notifyRedraw();
}

} // namespace zt

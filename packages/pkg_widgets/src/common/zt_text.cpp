#include "pkg_widgets/common/zt_text.h"

#include "common/text_dimming.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

namespace zt {

std::optional<QColor> inheritedTextColor(const QWidget *widget)
{
    for (const QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        // The colour is a dynamic property: a widget without any is passed without looking its
        // name up among the declared ones of every class it derives from.
        if (w->dynamicPropertyNames().isEmpty())
            continue;
        const QVariant color = w->property(kInheritedTextColor);
        if (color.isValid())
            return color.value<QColor>();
    }
    return std::nullopt;
}

namespace {
constexpr int kFadeWidth = 24;
constexpr int kTooltipGap = 4;

// Where a box of that size goes in the window: below the anchor, above it when there is no
// room below, and kept inside the window's sides.
QPoint placeBelow(const QWidget *anchor, QSize box, const QWidget *window)
{
    const QPoint top = anchor->mapTo(window, QPoint(0, 0));
    int y = top.y() + anchor->height() + kTooltipGap;
    if (y + box.height() > window->height() && top.y() - kTooltipGap - box.height() >= 0)
        y = top.y() - kTooltipGap - box.height();
    const int x = std::clamp(top.x(), 0, std::max(0, window->width() - box.width()));
    return QPoint(x, y);
}

// A plain text laid out as the painter and the font metrics lay it out for one line width (all
// of its lines): every layout shapes the whole text again, and a label is measured and painted
// many times over with the same text, font and width, as are the labels beside it and the ones
// made after it (a form's row labels, the viewers of one value). The layouts are kept here by
// text, font and resolution rather than in the label, so that the label's declaration, seen
// across the program, stays as it is.
struct KeptLines
{
    struct Line
    {
        qreal natural = 0; // its natural width
        qreal advance = 0; // its advance
        qreal bottom = 0;  // the height of the text down to its end
    };
    QTextLayout layout;
    qreal lineWidth = 0;
    QList<Line> lines;
    // Laid out at any width from its own (rounded up) on, the text is this one line.
    bool holdsWider = false;
    // A text without a place to break is this one line at any width.
    bool holdsAny = false;
};

struct KeptTextKey
{
    QString text;
    QFont font;
    int dpi = 0;
    friend bool operator==(const KeptTextKey &, const KeptTextKey &) = default;
};

struct KeptTextKeyHash
{
    size_t operator()(const KeptTextKey &key) const noexcept
    {
        return qHashMulti(0, key.text, key.font, key.dpi);
    }
};

struct KeptText
{
    std::shared_ptr<const KeptLines> widest; // made at the widest line width asked
    // Made at other widths, the latest first (a wrapped label: its cell's width and none).
    QList<std::shared_ptr<const KeptLines>> others;
};

// The texts kept at once, and their characters; past either the table starts again (a screen's
// labels stay well below both).
constexpr size_t kKeptTextLimit = 512;
constexpr qsizetype kKeptCharacterLimit = 64 * 1024;
constexpr qsizetype kKeptOtherWidths = 3;

struct KeptTexts
{
    std::unordered_map<KeptTextKey, KeptText, KeptTextKeyHash> texts;
    qsizetype characters = 0;
    void clear()
    {
        texts.clear();
        characters = 0;
    }
};

// A table of what was laid out or drawn from fonts, made once and never destroyed: what it
// keeps holds fonts that must not outlive the application's font caches at exit. A font
// installed or removed may change what a font resolves to: the table starts again then.
template <typename Table>
Table &fontTable()
{
    static auto *kept = [] {
        auto *table = new Table;
        if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app,
                             [table] { table->clear(); });
        return table;
    }();
    return *kept;
}

KeptTexts &keptTexts()
{
    return fontTable<KeptTexts>();
}

// Whether the text lays out the same way for the painter and for the font metrics and needs
// nothing of what the kept layout leaves out: a left-to-right text without tabs, length
// variants or decorations.
bool laysOutPlainly(const QString &text, const QFont &font)
{
    return !text.isEmpty() && !text.isRightToLeft() && !text.contains(u'\t') &&
           !text.contains(QChar(0x9c)) && !font.underline() && !font.overline() &&
           !font.strikeOut();
}

// The text's breaks into lines: the painter reads a line feed as a line separator and a
// carriage return as a space.
QString shownForLayout(QString text)
{
    for (QChar &c : text) {
        if (c == u'\r')
            c = u' ';
        else if (c == u'\n')
            c = QChar::LineSeparator;
    }
    return text;
}

// No place to break a line: no space, and the line breaking rules find none. Only scripts before
// Thai, whose breaks the layout may place by other rules than these.
bool cannotBreak(const QString &text)
{
    for (const QChar c : text) {
        if (c.isSpace() || c.unicode() >= 0x0E00)
            return false;
    }
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    return breaks.toNextBoundary() == text.size();
}

std::unique_ptr<KeptLines> layOutKept(const QString &text, const QFont &font, qreal lineWidth)
{
    auto kept = std::make_unique<KeptLines>();
    const QString shown = shownForLayout(text);
    kept->layout.setText(shown);
    kept->layout.setFont(font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft); // the lines are aligned where they are drawn
    kept->layout.setTextOption(option);
    kept->layout.setCacheEnabled(true);
    kept->lineWidth = lineWidth;
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = -leading;
    kept->layout.beginLayout();
    for (QTextLine line = kept->layout.createLine(); line.isValid();
         line = kept->layout.createLine()) {
        line.setLineWidth(lineWidth);
        height = std::ceil(height + leading); // each line on a whole pixel
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        kept->lines.append({line.naturalTextWidth(), line.horizontalAdvance(), height});
    }
    kept->layout.endLayout();
    const QChar last = shown.back();
    kept->holdsWider =
        kept->lines.size() == 1 && !last.isSpace() && !shown.contains(QChar::LineSeparator);
    kept->holdsAny = kept->holdsWider && cannotBreak(shown);
    return kept;
}

bool keptFits(const KeptLines &kept, qreal lineWidth)
{
    return kept.lineWidth == lineWidth || kept.holdsAny ||
           (kept.holdsWider && lineWidth >= std::ceil(kept.lines.first().natural));
}

// The text's layout at that line width in that font (at the device's resolution), made once
// for every label that shows it.
std::shared_ptr<const KeptLines> keptLines(const QString &text, const QFont &font, int dpi,
                                           qreal lineWidth)
{
    KeptTexts &all = keptTexts();
    KeptTextKey key{text, font, dpi};
    auto found = all.texts.find(key);
    if (found == all.texts.end()) {
        if (all.texts.size() >= kKeptTextLimit ||
            all.characters + key.text.size() > kKeptCharacterLimit)
            all.clear();
        all.characters += key.text.size();
        found = all.texts.emplace(std::move(key), KeptText{}).first;
    }
    KeptText &kept = found->second;
    if (kept.widest && keptFits(*kept.widest, lineWidth))
        return kept.widest;
    for (qsizetype i = 0; i < kept.others.size(); ++i) {
        if (keptFits(*kept.others.at(i), lineWidth)) {
            if (i > 0)
                kept.others.move(i, 0);
            return kept.others.first();
        }
    }
    std::shared_ptr<const KeptLines> made = layOutKept(found->first.text, font, lineWidth);
    if (!kept.widest || lineWidth > kept.widest->lineWidth)
        std::swap(kept.widest, made);
    if (made) {
        kept.others.prepend(std::move(made));
        if (kept.others.size() > kKeptOtherWidths)
            kept.others.removeLast();
    }
    return kept.widest->lineWidth == lineWidth ? kept.widest : kept.others.first();
}

// What the painter's text formatting makes of the kept lines in that rectangle: the box of the
// lines it lays out, and how many (drawing stops at the first line that reaches the bottom).
struct FormattedLines
{
    QRectF bounds;
    qreal yoff = 0;
    qsizetype count = 0;
};

FormattedLines formatKept(const KeptLines &kept, const QRectF &r, int flags, bool drawing)
{
    FormattedLines formatted;
    qreal width = 0;
    qreal height = 0;
    for (const KeptLines::Line &line : kept.lines) {
        ++formatted.count;
        width = std::max(width, line.natural);
        height = line.bottom;
        if (drawing && height >= r.height())
            break;
    }
    qreal yoff = 0;
    qreal xoff = 0;
    if (flags & Qt::AlignBottom)
        yoff = r.height() - height;
    else if (flags & Qt::AlignVCenter)
        yoff = (r.height() - height) / 2;
    if (flags & Qt::AlignRight)
        xoff = r.width() - width;
    else if (flags & Qt::AlignHCenter)
        xoff = (r.width() - width) / 2;
    formatted.bounds = QRectF(r.x() + xoff, r.y() + yoff, width, height);
    formatted.yoff = yoff;
    return formatted;
}

int keptLineFlags(int flags)
{
    return static_cast<int>(
        QStyle::visualAlignment(Qt::LeftToRight, Qt::Alignment::fromInt(flags)));
}

constexpr qreal kUnboundedLine = 0x01000000; // the painter's width of a line that never wraps

qreal keptLineWidth(const QRectF &r, int flags)
{
    return (flags & Qt::TextWordWrap) ? std::max<qreal>(0, r.width()) : kUnboundedLine;
}

std::shared_ptr<const KeptLines> keptLines(const QLabel &label, const QFont &font, int dpi,
                                           qreal lineWidth)
{
    return keptLines(label.text(), font, dpi, lineWidth);
}

// The font metrics' bounding box of the label's text in that rectangle, from the kept layout.
QRect keptBoundingRect(const QLabel &label, const QRect &rect, int flags)
{
    const QRectF r(rect);
    flags = keptLineFlags(flags);
    const std::shared_ptr<const KeptLines> kept =
        keptLines(label, label.font(), label.logicalDpiY(), keptLineWidth(r, flags));
    return formatKept(*kept, r, flags, false).bounds.toAlignedRect();
}

// The painter's drawing of the text in that rectangle, from the kept layout.
void drawKeptLines(const QString &text, QPainter &painter, const QRect &rect, int flags)
{
    const QRectF r(rect);
    if (r.isEmpty() || painter.pen().style() == Qt::NoPen)
        return;
    flags = keptLineFlags(flags);
    const std::shared_ptr<const KeptLines> kept =
        keptLines(text, painter.font(), painter.device()->logicalDpiY(), keptLineWidth(r, flags));
    const FormattedLines formatted = formatKept(*kept, r, flags, true);
    const bool clip = !r.contains(formatted.bounds);
    if (clip) {
        painter.save();
        painter.setClipRect(r, Qt::IntersectClip);
    }
    for (qsizetype i = 0; i < formatted.count; ++i) {
        const QTextLine line = kept->layout.lineAt(static_cast<int>(i));
        const qreal advance = line.horizontalAdvance();
        qreal xoff = 0;
        if (flags & Qt::AlignRight)
            xoff = r.width() - advance;
        else if (flags & Qt::AlignHCenter)
            xoff = (r.width() - advance) / 2;
        line.draw(&painter, QPointF(r.x() + xoff, r.y() + formatted.yoff));
    }
    if (clip)
        painter.restore();
}

// Whether QLabel measures the label's text as the kept lines measure it: a plain text without
// margin, indent, frame or shortcut, laid out plainly.
bool measuresKeptLines(const ZTTextLabel &label)
{
    return label.textFormat() == Qt::PlainText &&
           label.textInteractionFlags() == Qt::NoTextInteraction && label.margin() == 0 &&
           label.indent() <= 0 && label.frameWidth() == 0 && !label.buddy() &&
           laysOutPlainly(label.text(), label.font());
}

// QLabel's measure of the label's text asked at that width: wrapped at it when the label wraps
// (asked at no width, QLabel tries widths of its own, which this does not), else one line.
QSize keptLabelSize(const ZTTextLabel &label, int width)
{
    if (label.minimumWidth() > 0)
        width = std::max(width, label.minimumWidth());
    if (width < 0)
        width = 2000;
    const QMargins m = label.contentsMargins();
    int flags = static_cast<int>(label.alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter));
    if (label.wordWrap())
        flags |= Qt::TextWordWrap;
    const QRect box =
        keptBoundingRect(label, QRect(0, 0, width - (m.left() + m.right()), 2000), flags);
    return (box.size() + QSize(m.left() + m.right(), m.top() + m.bottom()))
        .expandedTo(label.minimumSize());
}

} // namespace

void drawKeptText(QPainter &painter, const QRect &rect, int flags, const QString &text)
{
    // Only what the kept lines draw as the painter's own formatting does: alignment and wrap,
    // a plain text laid out plainly, left to right, on a raster device.
    constexpr int kKeptFlags = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask | Qt::TextWordWrap;
    const QPaintEngine *engine = painter.paintEngine();
    if ((flags & ~kKeptFlags) != 0 || !engine || engine->type() != QPaintEngine::Raster ||
        painter.layoutDirection() != Qt::LeftToRight || !laysOutPlainly(text, painter.font())) {
        painter.drawText(rect, flags, text);
        return;
    }
    drawKeptLines(text, painter, rect, flags);
}

void applyTextStyle(QWidget *widget, const std::optional<ZTTextStyle> &style)
{
    if (!style)
        return;
    if (style->fontSize || style->fontWeight) {
        QFont font = widget->font();
        if (style->fontSize)
            font.setPixelSize(static_cast<int>(*style->fontSize));
        if (style->fontWeight)
            font.setWeight(static_cast<QFont::Weight>(*style->fontWeight));
        widget->setFont(font);
    }
    if (style->color) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, *style->color);
        palette.setColor(QPalette::Text, *style->color);
        widget->setPalette(palette);
    }
}

ZTTextLabel::ZTTextLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText); // data is never markup
    setTextInteractionFlags(Qt::NoTextInteraction);
}

void ZTTextLabel::setOverflow(ZTTextOverflow overflow)
{
    m_overflow = overflow;
    updateGeometry();
    update();
}

void ZTTextLabel::setMaxLines(std::optional<int> lines)
{
    m_maxLines = lines;
    if (lines && *lines > 1)
        setMaximumHeight(fontMetrics().lineSpacing() * *lines + contentsMargins().top() +
                         contentsMargins().bottom());
    else
        setMaximumHeight(QWIDGETSIZE_MAX);
    updateGeometry();
}

bool ZTTextLabel::overflows() const
{
    const QString shown = text();
    // The font metrics' advance is the line's, where the text is one line of scripts that read
    // left to right.
    const bool oneLine =
        laysOutPlainly(shown, font()) && std::all_of(shown.begin(), shown.end(), [](QChar c) {
            return c.unicode() < 0x0590 && c != u'\n' && c != u'\r';
        });
    if (oneLine) {
        const std::shared_ptr<const KeptLines> kept =
            keptLines(*this, font(), logicalDpiY(), kUnboundedLine);
        if (kept->holdsWider)
            return qRound(kept->lines.first().advance) > contentsRect().width();
    }
    return fontMetrics().horizontalAdvance(shown) > contentsRect().width();
}

ZTTextLabel::MeasureInputs ZTTextLabel::measureInputs() const
{
    // A label shows either a text or a picture (setting one clears the other), so a label
    // with a text needs no look at the picture, which is copied out of the label to be seen.
    QString shown = text();
    const bool textOnly = !shown.isEmpty() || (pixmap().isNull() && !movie() && picture().isNull());
    return {.text = std::move(shown),
            .textOnly = textOnly,
            .font = font(),
            .contents = contentsMargins(),
            .margin = margin(),
            .indent = indent(),
            .frame = frameWidth(),
            .alignment = alignment(),
            .wordWrap = wordWrap(),
            .format = textFormat(),
            .interaction = textInteractionFlags(),
            .direction = layoutDirection(),
            .least = minimumSize()};
}

ZTTextLabel::OneCheck::OneCheck(const ZTTextLabel &label)
    : m_label(label)
{
    // Polished first: the polish may still set the font or the margins.
    m_label.ensurePolished();
    m_label.checkMeasures();
    ++m_label.m_checkedScopes;
}

void ZTTextLabel::checkMeasures() const
{
    if (m_checkedScopes > 0)
        return;
    MeasureInputs now = measureInputs();
    if (now == m_measuredFrom)
        return;
    m_measuredFrom = std::move(now);
    m_measuredHint.reset();
    m_measuredMinimum.reset();
    m_measuredLine.reset();
    m_measuredHeights.clear();
}

const ZTTextLabel::LineMeasure &ZTTextLabel::lineMeasure() const
{
    if (m_measuredLine)
        return *m_measuredLine;
    const int flags =
        static_cast<int>(alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter)) | Qt::TextWordWrap;
    const QString shown = text();
    const QRect wide(0, 0, 2000, 2000);
    LineMeasure line{.box = laysOutPlainly(shown, font())
                                ? keptBoundingRect(*this, wide, flags)
                                : fontMetrics().boundingRect(wide, flags, shown)};
    // QLabel lays such a text out as this one, tabs apart (it expands them), and adds nothing
    // but the contents margins; a second line is at least one line spacing more.
    const MeasureInputs &in = m_measuredFrom;
    const bool plain = in.textOnly && in.wordWrap && in.format == Qt::PlainText &&
                       in.interaction == Qt::NoTextInteraction && in.margin == 0 &&
                       (in.indent == 0 || (in.indent < 0 && in.frame == 0)) &&
                       in.least == QSize(0, 0) && !shown.contains(u'\t');
    const bool oneLine = line.box.height() * 2 < fontMetrics().lineSpacing() * 3;
    m_measuredLine = line;
    // QLabel measures such a text with the same layout at its width; the line's box is its
    // width rounded up, so at the line's own width the text still fits on that one line, and
    // wider is never more lines: no second layout to check it.
    m_measuredLine->single = plain && oneLine;
    return *m_measuredLine;
}

int ZTTextLabel::oneLineHeight() const
{
    const QMargins &m = m_measuredFrom.contents;
    return m_measuredLine->box.height() + m.top() + m.bottom();
}

int ZTTextLabel::heightForWidth(int width) const
{
    checkMeasures();
    if (m_measuredFrom.wordWrap && lineMeasure().single) {
        const QMargins &m = m_measuredFrom.contents;
        if (width >= m_measuredLine->box.width() + m.left() + m.right())
            return oneLineHeight();
    }
    // The kept layout of the same text at that width, when QLabel would lay it out just so: a
    // fresh label of a text already shown measures without shaping it again.
    return m_measuredHeights.get(width, [this](int w) {
        return w >= 0 && measuresKeptLines(*this) ? keptLabelSize(*this, w).height()
                                                  : QLabel::heightForWidth(w);
    });
}

bool ZTTextLabel::event(QEvent *event)
{
    // The same font measures differently on a screen of another density, and a style may
    // measure differently as well.
    if (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::FontChange ||
        event->type() == QEvent::StyleChange) {
        m_measuredHint.reset();
        m_measuredMinimum.reset();
        m_measuredLine.reset();
        m_measuredHeights.clear();
    }
    return QLabel::event(event);
}

QSize ZTTextLabel::sizeHint() const
{
    if (!wordWrap()) {
        ensurePolished();
        return measuresKeptLines(*this) ? keptLabelSize(*this, -1) : QLabel::sizeHint();
    }
    checkMeasures();
    if (m_measuredHint)
        return *m_measuredHint;
    // QLabel guesses a narrow width for wrapping text; ask for one line up to a width instead.
    // The line measured as the label lays it out (rounded up), so that the width asked for
    // holds it on one line.
    const QMargins m = contentsMargins();
    const int extra = m.left() + m.right() + 2 * margin();
    const int line = lineMeasure().box.width();
    int width = std::min(line, kPreferredWrapWidth) + extra;
    if (line <= kPreferredWrapWidth) {
        const int oneLine = heightForWidth(2000 + extra);
        for (int more = 0; more < 8 && heightForWidth(width) > oneLine; ++more)
            ++width;
    }
    m_measuredHint = QSize(width, heightForWidth(width));
    return *m_measuredHint;
}

QSize ZTTextLabel::minimumSizeHint() const
{
    ensurePolished();
    if (!wordWrap()) {
        // QLabel's own: the one line's height at the widest width, its width at none.
        QSize least;
        if (measuresKeptLines(*this)) {
            least = QSize(keptLabelSize(*this, 0).width(),
                          std::min(keptLabelSize(*this, QWIDGETSIZE_MAX).height(),
                                   keptLabelSize(*this, -1).height()));
        } else {
            least = QLabel::minimumSizeHint();
        }
        // A shortened line may be narrower than its text.
        return m_overflow != ZTTextOverflow::visible ? QSize(0, least.height()) : least;
    }
    checkMeasures();
    if (m_measuredMinimum)
        return *m_measuredMinimum;
    if (!lineMeasure().single) {
        m_measuredMinimum = QLabel::minimumSizeHint();
        return *m_measuredMinimum;
    }
    // QLabel's own: as wide as the widest word (the text laid out at no width), one line
    // high (its height at any width the line fits in).
    const QMargins m = contentsMargins();
    const int flags =
        static_cast<int>(alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter)) | Qt::TextWordWrap;
    const QRect least(0, 0, -(m.left() + m.right()), 2000);
    const QString shown = text();
    // Laid out at no width as the font metrics lay it out, kept as every other width is (a
    // text that cannot break is its one line there too: the line's layout holds it).
    const QRect narrowest = laysOutPlainly(shown, font())
                                ? keptBoundingRect(*this, least, flags)
                                : fontMetrics().boundingRect(least, flags, shown);
    m_measuredMinimum = QSize(narrowest.width() + m.left() + m.right(), oneLineHeight());
    return *m_measuredMinimum;
}

int ZTTextLabel::minimumHeightHint() const
{
    if (!wordWrap())
        return minimumSizeHint().height();
    ensurePolished();
    checkMeasures();
    if (m_measuredMinimum)
        return m_measuredMinimum->height();
    if (!lineMeasure().single)
        return minimumSizeHint().height();
    return oneLineHeight();
}

bool ZTTextLabel::hintHoldsLeastWidth() const
{
    if (!wordWrap())
        return false;
    ensurePolished();
    checkMeasures();
    if (m_measuredMinimum)
        return m_measuredMinimum->width() <= sizeHint().width();
    // The widest word of one line is no wider than the line, which the hint holds up to the
    // preferred wrap width.
    return lineMeasure().single && m_measuredLine->box.width() <= kPreferredWrapWidth;
}

bool drawsItselfDimmed(const ZTTextLabel &label)
{
    return label.textFormat() == Qt::PlainText &&
           label.textInteractionFlags() == Qt::NoTextInteraction && label.pixmap().isNull() &&
           !label.movie() && label.picture().isNull() && label.margin() == 0 &&
           label.indent() <= 0 && label.frameWidth() == 0 &&
           !label.style()->inherits("QStyleSheetStyle");
}

namespace {

// Drawn as QLabel draws it: wrapped, or fitting, or cut off or left to run over.
bool drawnPlainly(const ZTTextLabel &label)
{
    // Whether the line overflows is asked last: it lays the text out.
    return label.wordWrap() || label.overflow() == ZTTextOverflow::visible ||
           label.overflow() == ZTTextOverflow::clip || !label.overflows();
}

// Whether the style's drawing of the text can be left to its kept lines: a plain text laid out
// plainly on a raster device, drawn the one way the style draws an enabled text (a disabled one
// may be etched or dithered) and without a shortcut to underline.
// The same, for a painter on a raster device in that font.
bool drawsKeptLinesInRaster(const ZTTextLabel &label, const QFont &font, const QString &shown)
{
    const QStyle *style = label.style();
    return laysOutPlainly(shown, font) && !label.buddy() &&
           (label.isEnabled() || (!style->styleHint(QStyle::SH_DitherDisabledText) &&
                                  !style->styleHint(QStyle::SH_EtchDisabledText)));
}

bool drawsKeptLines(const ZTTextLabel &label, const QPainter &painter, const QString &shown)
{
    const QPaintEngine *engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster &&
           drawsKeptLinesInRaster(label, painter.font(), shown);
}

// What QLabel draws for a plain text without margin, indent or frame.
void drawPlainText(const ZTTextLabel &label, QPainter &painter)
{
    const QString shown = label.text();
    const Qt::LayoutDirection direction = shown.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const int align = static_cast<int>(label.alignment()) | Qt::TextExpandTabs |
                      (label.wordWrap() ? Qt::TextWordWrap : 0);
    const int flags =
        static_cast<int>(QStyle::visualAlignment(direction, Qt::Alignment::fromInt(align))) |
        (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    QStyleOption option;
    option.initFrom(&label);
    if (!drawsKeptLines(label, painter, shown)) {
        label.style()->drawItemText(&painter, label.contentsRect(), flags, option.palette,
                                    label.isEnabled(), shown, label.foregroundRole());
        return;
    }
    // As the style draws an item's text: with the pen of the label's role, kept in width.
    const QPen saved = painter.pen();
    const QPalette::ColorRole role = label.foregroundRole();
    if (role != QPalette::NoRole)
        painter.setPen(QPen(option.palette.brush(role), saved.widthF()));
    drawKeptLines(shown, painter, label.contentsRect(), flags);
    if (role != QPalette::NoRole)
        painter.setPen(saved);
}

// A faded line as drawn off screen, by all that decides its pixels.
struct FadedLineKey
{
    QString text;
    QFont font;
    QRgb color = 0;
    QSize size;
    qreal ratio = 1;
    int flags = 0;
    bool kept = false; // drawn from the kept lines, not by the painter's own text formatting
    friend bool operator==(const FadedLineKey &, const FadedLineKey &) = default;
};

struct FadedLineKeyHash
{
    size_t operator()(const FadedLineKey &key) const noexcept
    {
        return qHashMulti(0, key.text, key.font, key.color, key.size.width(), key.size.height(),
                          key.ratio, key.flags, key.kept);
    }
};

// The faded lines drawn lately: a form shows the same long labels at every opening, and each
// faded line is a layer drawn, faded and laid down, three passes over its pixels. Past 4 MB of
// layers the table starts again; a font installed or removed empties it, as it does the kept
// layouts.
struct FadedLines
{
    std::unordered_map<FadedLineKey, QImage, FadedLineKeyHash> lines;
    qsizetype bytes = 0;
    void clear()
    {
        lines.clear();
        bytes = 0;
    }
};
constexpr qsizetype kFadedLineBytes = 4 * 1024 * 1024;

FadedLines &fadedLines()
{
    return fontTable<FadedLines>();
}

// A line wider than the label, faded or elided at its end.
void drawShortened(const ZTTextLabel &label, QPainter &painter)
{
    const QRect box = label.contentsRect();
    const QColor color = label.palette().color(
        label.isEnabled() ? QPalette::Active : QPalette::Disabled, label.foregroundRole());
    const int flags = static_cast<int>((label.alignment() & Qt::AlignVertical_Mask) |
                                       Qt::AlignLeft | Qt::TextSingleLine);
    if (label.overflow() == ZTTextOverflow::ellipsis) {
        painter.setPen(color);
        painter.drawText(box, flags,
                         label.fontMetrics().elidedText(label.text(), Qt::ElideRight, box.width()));
        return;
    }
    // Fade: the line drawn off screen, its right end faded to transparent.
    const qreal ratio = label.devicePixelRatio();
    const QString shown = label.text();
    // One line: the kept lines are the drawn ones where no line break was to be read.
    FadedLineKey key{.text = shown,
                     .font = label.font(),
                     .color = color.rgba(),
                     .size = box.size(),
                     .ratio = ratio,
                     .flags = flags,
                     .kept = drawsKeptLinesInRaster(label, label.font(), shown) &&
                             !shown.contains(u'\n') && !shown.contains(u'\r')};
    FadedLines &faded = fadedLines();
    if (const auto found = faded.lines.find(key); found != faded.lines.end()) {
        painter.drawImage(box.topLeft(), found->second);
        return;
    }
    QImage line(box.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    line.setDevicePixelRatio(ratio);
    line.fill(Qt::transparent);
    {
        QPainter p(&line);
        p.setFont(key.font);
        p.setPen(color);
        const QRect lineBox(QPoint(0, 0), box.size());
        if (key.kept)
            drawKeptLines(label.text(), p, lineBox, flags);
        else
            p.drawText(lineBox, flags, shown);
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QLinearGradient fade(box.width() - kFadeWidth, 0, box.width(), 0);
        fade.setColorAt(0, Qt::black);
        fade.setColorAt(1, Qt::transparent);
        p.fillRect(QRect(box.width() - kFadeWidth, 0, kFadeWidth, box.height()), fade);
    }
    painter.drawImage(box.topLeft(), line);
    if (line.sizeInBytes() > kFadedLineBytes)
        return;
    if (faded.bytes + line.sizeInBytes() > kFadedLineBytes)
        faded.clear();
    faded.bytes += line.sizeInBytes();
    faded.lines.emplace(std::move(key), std::move(line));
}

// As the wrapper's opacity effect lays its child down: drawn once on a clear layer, then that
// layer at the wrapper's opacity, so that every pixel is the one the effect gave.
void paintDimmed(ZTTextLabel &label)
{
    const qreal ratio = label.devicePixelRatioF();
    QImage layer(label.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        // What a painter begun on the label starts with.
        p.setPen(label.palette().color(label.foregroundRole()));
        p.setBrush(label.palette().brush(label.backgroundRole()));
        p.setFont(label.font());
        if (drawnPlainly(label))
            drawPlainText(label, p);
        else
            drawShortened(label, p);
    }
    QPainter painter(&label);
    painter.setOpacity(ZTDisabled::kOpacity);
    painter.drawImage(QPoint(0, 0), layer);
}

} // namespace

void ZTTextLabel::paintEvent(QPaintEvent *event)
{
    if (ZTDisabled::dimsByPainting(this)) {
        if (drawsItselfDimmed(*this)) {
            paintDimmed(*this);
            return;
        }
        // Something took the plain drawing away: the wrappers dim through their effect again.
        for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
            if (auto *wrapper = qobject_cast<ZTDisabled *>(w))
                QMetaObject::invokeMethod(wrapper, &ZTDisabled::refresh, Qt::QueuedConnection);
        }
    }
    if (drawnPlainly(*this)) {
        // Drawn as QLabel draws such a text, from the lines kept between paints.
        if (drawsItselfDimmed(*this) && frameShape() == QFrame::NoFrame) {
            QPainter painter(this);
            drawPlainText(*this, painter);
            return;
        }
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawShortened(*this, painter);
}

void configureTextLabel(ZTTextLabel *label, const QString &text, const ZTTextOptions &options)
{
    applyTextStyle(label, options.style);
    if (options.textAlign)
        label->setAlignment(*options.textAlign);
    if (options.fadeOverflow.value_or(false)) {
        label->setWordWrap(false);
        label->setOverflow(ZTTextOverflow::fade);
    } else {
        label->setWordWrap(options.softWrap.value_or(true) && options.maxLines.value_or(2) != 1);
        label->setOverflow(options.overflow.value_or(ZTTextOverflow::clip));
    }
    label->setMaxLines(options.maxLines);
    label->setText(text);
}

ZTText::ZTText(const QString &text, ZTTextOptions options, QWidget *parent)
    : QWidget(parent)
    , m_label(new ZTTextLabel)
    , m_disabled(options.disabled ? new ZTDisabled(m_label, true) : nullptr)
{
    // Only a disabled text has the wrapper that dims it: an enabled one would pass through.
    tightColumn(this)->addWidget(m_disabled ? static_cast<QWidget *>(m_disabled) : m_label);
    configureTextLabel(m_label, text, options);
    setSizePolicy(m_label->sizePolicy());
}

QString ZTText::text() const
{
    return m_label->text();
}

void ZTText::setText(const QString &text)
{
    m_label->setText(text);
}

ZTTooltipPopup::ZTTooltipPopup(QWidget *anchor, ZTTextProvider message,
                               std::chrono::milliseconds delay)
    : m_anchor(anchor)
    , m_message(std::move(message))
{
    m_rest.setSingleShot(true);
    m_rest.setInterval(delay);
    QObject::connect(&m_rest, &QTimer::timeout, anchor, [this] { showPopup(); });
}

ZTTooltipPopup::~ZTTooltipPopup()
{
    delete m_popup; // a child of the anchor's window, not of the anchor
}

QString ZTTooltipPopup::message() const
{
    if (!m_message)
        return {};
    try {
        return m_message();
    } catch (const std::exception &) {
        return {};
    }
}

QLabel *ZTTooltipPopup::popup() const
{
    // Shown, though not visible while the anchor's window is hidden.
    return m_popup && !m_popup->isHidden() ? m_popup.data() : nullptr;
}

void ZTTooltipPopup::showPopup()
{
    const QString text = message();
    if (text.isEmpty()) {
        hidePopup();
        return;
    }
    // A box inside the anchor's window, over everything in it (open dialogs too), never a
    // window of its own: it needs no compositing and no placement by the window system.
    QWidget *window = m_anchor->window();
    if (!m_popup) {
        m_popup = new QLabel(window);
        m_popup->setTextFormat(Qt::PlainText);
        m_popup->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_popup->setFocusPolicy(Qt::NoFocus);
        m_popup->setAccessibleName(QString()); // not part of the accessibility tree's content
    } else if (m_popup->parentWidget() != window) {
        m_popup->setParent(window);
    }
    const ZTColorScheme &scheme = ThemeQt::current().colorScheme;
    // The scheme has no on-surface-variant: the on-surface colour stands in.
    const QColor box = scheme.onSurface;
    const QColor ink = QColor::fromRgba(box.lightness() > 128 ? 0xFF000000 : 0xFFFFFFFF);
    m_popup->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 5px;"
                                          " padding: 8px 12px; }")
                               .arg(box.name(QColor::HexArgb), ink.name(QColor::HexArgb)));
    m_popup->setText(text);
    m_popup->adjustSize();
    m_popup->move(placeBelow(m_anchor, m_popup->size(), window));
    m_popup->show();
    m_popup->raise();
}

void ZTTooltipPopup::hidePopup()
{
    m_rest.stop();
    if (m_popup)
        m_popup->hide();
}

bool ZTTooltipPopup::handle(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        m_rest.start();
        break;
    case QEvent::Leave:
    case QEvent::Hide:
    case QEvent::MouseButtonPress:
        hidePopup();
        break;
    case QEvent::ToolTip:
        return true; // the kit's own box instead of the style's
    default:
        break;
    }
    return false;
}

ZTTooltip::ZTTooltip(ZTTextProvider message, QWidget *child, QWidget *parent,
                     std::chrono::milliseconds delay)
    : QWidget(parent)
    , m_child(child)
    , m_popup(this, std::move(message), delay)
{
    auto *layout = tightColumn(this);
    if (m_child)
        layout->addWidget(m_child);
    updateCursor();
}

void ZTTooltip::updateCursor()
{
    if (hasMessage())
        setCursor(Qt::WhatsThisCursor);
    else
        unsetCursor();
}

void ZTTooltip::showPopup()
{
    updateCursor();
    m_popup.showPopup();
}

bool ZTTooltip::event(QEvent *event)
{
    if (event->type() == QEvent::Enter)
        updateCursor();
    if (m_popup.handle(event))
        return true;
    return QWidget::event(event);
}

} // namespace zt

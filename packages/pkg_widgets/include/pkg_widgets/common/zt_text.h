#pragma once

#include "pkg_widgets/theme/theme_values.h"

#include "pkg_core/shared_enums.h"

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

class QPainter;
class QVBoxLayout;

namespace zt {

class ZTDisabled;

// A function without arguments that gives a text; controls call it each time they show it.
using ZTTextProvider = std::function<QString()>;

// A provider that always gives the same text.
// The colour a bar gives the texts below it that have none of their own (its readable black or
// white). A property read where a text is made: under the theme's style sheet a parent's palette
// does not reach its children's labels.
inline constexpr const char *kInheritedTextColor = "ztTextColor";
// The nearest such colour above the widget, if any.
std::optional<QColor> inheritedTextColor(const QWidget *widget);

inline ZTTextProvider fixedText(QString text)
{
    return [text = std::move(text)] { return text; };
}

enum class ZTTextOverflow { clip, ellipsis, fade, visible };

struct ZTTextOptions
{
    std::optional<ZTTextStyle> style = std::nullopt; // over the inherited font and colour
    std::optional<Qt::Alignment> textAlign = std::nullopt;
    std::optional<ZTTextOverflow> overflow = std::nullopt; // when fadeOverflow is not true
    bool disabled = false;
    std::optional<bool> fadeOverflow = std::nullopt; // true: one line, fading where it overflows
    std::optional<bool> softWrap = std::nullopt;     // when fadeOverflow is not true
    std::optional<int> maxLines = std::nullopt;
};

// A text's latest measures by the width each was taken at: every measure lays the whole text
// out and shapes it again, and layouts ask the same few widths many times over. Its owner
// clears it when what the measures were taken from changes.
template <typename T>
class ZTMeasuresByWidth
{
public:
    static constexpr qsizetype kKept = 8;

    // The kept measure at this width, else measure(width), kept.
    template <typename Measure>
    T get(int width, Measure &&measure)
    {
        for (const auto &[w, kept] : m_kept) {
            if (w == width)
                return kept;
        }
        T value = std::forward<Measure>(measure)(width);
        if (m_kept.size() == kKept)
            m_kept.removeFirst();
        m_kept.append({width, value});
        return value;
    }
    void clear() { m_kept.clear(); }

private:
    QList<std::pair<int, T>> m_kept;
};

// The line of text itself: always plain text, never markup; fades or elides its end.
class ZTTextLabel final : public QLabel
{
public:
    explicit ZTTextLabel(QWidget *parent = nullptr);
    void setOverflow(ZTTextOverflow overflow);
    ZTTextOverflow overflow() const { return m_overflow; }
    void setMaxLines(std::optional<int> lines);
    // Whether the text is wider than the label (what fade or ellipsis then shortens).
    bool overflows() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;
    // The height of minimumSizeHint(), without laying the text out for its least width.
    int minimumHeightHint() const;
    // Whether the least width is surely no wider than sizeHint(): a layout that takes the wider
    // of the two then needs no measure of the least width.
    bool hintHoldsLeastWidth() const;

    // A wrapping text asks for at most this width, so that it prefers one line up to it.
    static constexpr int kPreferredWrapWidth = 360;

    // While one lives, the label's measures are checked once, when it is made: the answers a
    // layout asks together (hint, least height, height for a width) read one state of the
    // label, which nothing they call changes, instead of reading every input for each answer.
    class OneCheck
    {
    public:
        explicit OneCheck(const ZTTextLabel &label);
        ~OneCheck() { --m_label.m_checkedScopes; }
        OneCheck(const OneCheck &) = delete;
        OneCheck &operator=(const OneCheck &) = delete;

    private:
        const ZTTextLabel &m_label;
    };

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // What QLabel's measure of a wrapping text reads; its answers hold while this stays equal.
    struct MeasureInputs
    {
        QString text;
        bool textOnly = true; // no picture, pixmap or movie
        QFont font;
        QMargins contents;
        int margin = 0;
        int indent = 0;
        int frame = 0;
        Qt::Alignment alignment;
        bool wordWrap = false;
        Qt::TextFormat format = Qt::PlainText;
        Qt::TextInteractionFlags interaction;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QSize least; // the minimum size, which QLabel's measure keeps to
        bool operator==(const MeasureInputs &) const = default;
    };
    MeasureInputs measureInputs() const;
    // Drops the kept answers when what they were measured from has changed.
    void checkMeasures() const;

    // The text laid out 2000 wide, once, and whether it is a single line that QLabel keeps on
    // one line from its own width on: then every wider height is that line's, without
    // another layout. Only for a plain wrapping text without tabs, margin, indent or minimum,
    // which QLabel measures exactly so.
    struct LineMeasure
    {
        QRect box;
        bool single = false;
    };
    const LineMeasure &lineMeasure() const;
    int oneLineHeight() const;

    ZTTextOverflow m_overflow = ZTTextOverflow::clip;
    std::optional<int> m_maxLines = std::nullopt;
    // QLabel lays the whole text out again (shaping it anew) for every width it is asked, and
    // the layouts ask the same text at the same few widths many times over: the latest answers.
    mutable MeasureInputs m_measuredFrom;
    mutable std::optional<QSize> m_measuredHint;
    mutable std::optional<QSize> m_measuredMinimum;
    mutable std::optional<LineMeasure> m_measuredLine;
    mutable ZTMeasuresByWidth<int> m_measuredHeights;
    mutable int m_checkedScopes = 0;
};

// A plain text, drawn disabled when asked.
class ZTText final : public QWidget
{
public:
    explicit ZTText(const QString &text, ZTTextOptions options = {}, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    ZTTextLabel *label() const { return m_label; }
    // The wrapper that dims a disabled text; none for an enabled one.
    ZTDisabled *disabledWrapper() const { return m_disabled; }

private:
    ZTTextLabel *m_label;
    ZTDisabled *m_disabled;
};

// Draws a text as painter.drawText(rect, flags, text) does; a plain one on a raster device from
// the layout kept for its text and the painter's font, so a text drawn at every paint is shaped
// once.
void drawKeptText(QPainter &painter, const QRect &rect, int flags, const QString &text);

// Applies a text style to a widget's font and text colour (unset parts keep the inherited ones).
void applyTextStyle(QWidget *widget, const std::optional<ZTTextStyle> &style);

// Gives a text label the text, look, wrapping and overflow of a ZTText with these options (what
// ZTText does to its own; a control that draws a plain text without the wrapper does the same).
void configureTextLabel(ZTTextLabel *label, const QString &text, const ZTTextOptions &options);

// The kit's tooltip box for one anchor widget, without a widget of its own: after the pointer
// rests `delay` over the anchor, a box with the message (plain text, padding 12 by 8, corner
// radius 5, on-surface-variant colour) below it. The anchor feeds it its events.
class ZTTooltipPopup final
{
public:
    static constexpr std::chrono::milliseconds kDelay{500};

    ZTTooltipPopup(QWidget *anchor, ZTTextProvider message,
                   std::chrono::milliseconds delay = kDelay);
    ~ZTTooltipPopup();
    ZTTooltipPopup(const ZTTooltipPopup &) = delete;
    ZTTooltipPopup &operator=(const ZTTooltipPopup &) = delete;

    // The message now ("" without one, or when its provider throws).
    QString message() const;
    bool hasMessage() const { return !message().isEmpty(); }
    // The box while it shows, else nullptr.
    QLabel *popup() const;
    void showPopup();
    void hidePopup();
    // Starts or ends the rest on the anchor's enter, leave, hide and press; swallows the
    // style's own tooltip event. True when the event is taken.
    bool handle(QEvent *event);

private:
    QWidget *m_anchor;
    ZTTextProvider m_message;
    QTimer m_rest;
    QPointer<QLabel> m_popup;
};

// The one tooltip of the kit around a child (see ZTTooltipPopup). An empty message gives no
// tooltip and no help cursor.
class ZTTooltip final : public QWidget
{
public:
    static constexpr std::chrono::milliseconds kDelay = ZTTooltipPopup::kDelay;

    ZTTooltip(ZTTextProvider message, QWidget *child, QWidget *parent = nullptr,
              std::chrono::milliseconds delay = kDelay);

    QWidget *child() const { return m_child; }
    // Whether the message now has text (and the help cursor shows).
    bool hasMessage() const { return m_popup.hasMessage(); }
    // The tooltip box while it shows, else nullptr.
    QLabel *popup() const { return m_popup.popup(); }
    void showPopup();
    void hidePopup() { m_popup.hidePopup(); }

protected:
    bool event(QEvent *event) override;

private:
    void updateCursor();

    QWidget *m_child;
    ZTTooltipPopup m_popup;
};

} // namespace zt

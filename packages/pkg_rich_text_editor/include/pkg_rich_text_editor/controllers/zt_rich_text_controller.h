#pragma once

#include "pkg_core/logging.h"
#include "pkg_rich_text_editor/controllers/zt_rich_text_value.h"
#include "pkg_rich_text_editor/models/spannable_list.h"
#include "pkg_rich_text_editor/models/text_runs.h"
#include "pkg_state_management/zt_change_notifier.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace zt {

class ZTRichTextController;
class ZTRichTextLayout;
struct ZTPlaceholderDimensions;
struct ZTRichTextLayoutInput;

// One undo or redo step: the whole value, the style list (shared with the controller's until
// one side changes) and the alignment.
struct ZTControllerHistory
{
    ZTTextEditingValue value;
    SpannableList styleList;
    ZTTextAlign textAlign = ZTTextAlign::left;

    // "ControllerHistory(text: ..., styleList: SpannableList(...), textAlign: TextAlign.left)".
    QString toString() const;
};

// The named arguments of a controller, with their defaults.
struct ZTRichTextControllerOptions
{
    QSet<QString> availableFonts = {};
    ZTRichTextDefaultStyle defaultStyle = {};
    bool editing = true;
    bool enabled = true;
    // Told when the PDF text flow first fills (the first layout, and the first after the
    // buffers were emptied).
    std::function<void()> onComputationsFinished = {};
    // Told of every focus change of the text field, with the controller.
    std::function<void(ZTRichTextController &)> onFocusChanged = {};
    // Fills the data placeholders of a markup; none gives the markup unchanged. The host
    // escapes what it inserts: data is never markup.
    std::function<QString(const QString &)> onInterpolate = {};
    QString text = {};
    ZTTextAlign textAlign = ZTTextAlign::left;
    bool usePenrovaFixes = false;
    bool useSpotcolors = false;
};

struct ZTGetTextOptions
{
    bool forPdflib = false;
    bool interpolated = false;
    bool withMetrics = false;
};

// The model of one rich text: a text-editing value (text, selection, composing range) with one
// SpannableStyle per UTF-16 code unit, a stored markup, two modes (editing the stored markup,
// or showing it interpolated, where its line metrics and three stored texts are computed), the
// style operations of the toolbar, and an undo and a redo queue of five steps each. Widget-free:
// the editor, field, static view and toolbar are views bound to it, the text field reports its
// edits to setValue and follows changed().
class ZTRichTextController final : public ZTChangeNotifier
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTRichTextController")
    static constexpr int kHistoryLimit = 5;
    using StyleChange = std::function<SpannableStyle(const SpannableStyle &)>;

    explicit ZTRichTextController(ZTRichTextControllerOptions options = {},
                                  QObject *parent = nullptr);
    ~ZTRichTextController() override;

    // ---- the value ------------------------------------------------------------------------
    const ZTTextEditingValue &value() const { return m_value; }
    const QString &text() const { return m_value.text; }
    const ZTTextSelection &selection() const { return m_value.selection; }
    // Every new value passes here (typing, deleting, pasting, the controller's own changes).
    // A new text records an undo step (unless a step is being applied), empties the redo queue
    // and moves the styles with it: `edit` is where the text changed (the field's
    // contentsChange); without it, or when it does not fit the two texts, the common prefix
    // and suffix locate the change. The same length keeps the styles; a longer text takes
    // composing-style entries at position + 1 (at the position when nothing was removed), a
    // shorter one loses entries at the position. Notifies when the value differs.
    void setValue(ZTTextEditingValue value, std::optional<ZTTextEdit> edit = std::nullopt);
    // The empty text, through setValue.
    void clear();

    // ---- modes and stored texts ------------------------------------------------------------
    bool editing() const { return m_editing; }
    // Leaving editing stores the current content as the markup; then the stored markup is read
    // again (interpolated when showing) with the caret at its end.
    void setEditing(bool editing);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    const std::optional<QColor> &cursorColor() const { return m_cursorColor; }
    void setCursorColor(const std::optional<QColor> &color);
    bool textReady() const { return m_textReady; }
    const QString &storedMarkup() const { return m_storedMarkup; }
    // Leaves editing first. With `interpolated`: the shown content written with the flags;
    // without it the stored markup (the other flags are then of no use). Throws
    // ZTStyleListOutOfStep where the writers do.
    QString getText(ZTGetTextOptions options = {});
    // Outside editing the stored markup is read again through onInterpolate.
    void forceUpdate();
    // The plain text in the style of the first character (the composing style when the text is
    // empty) becomes the stored markup; editing ends, the three buffers are emptied and it is
    // shown interpolated.
    void updateText(const QString &plainText);
    // The style list's JSON.
    QString toJson(bool sparse = false) const;
    void dispose() override;

    // ---- styles and selection --------------------------------------------------------------
    const SpannableList &styleList() const { return m_styles; }
    const SpannableStyle &composingStyle() const { return m_composingStyle; }
    void setComposingStyle(const SpannableStyle &style);
    // The selection changes: the composing style first becomes the style at the old one.
    void setSelection(const ZTTextSelection &selection);
    // Enabled: the style before a caret (of the first character at 0), else at the start of
    // the selection; the composing style with an invalid selection or an empty text. Not
    // enabled: the first character's style.
    SpannableStyle getSelectionStyle() const;
    // Enabled with a valid selection: one undo step, f on the selected entries. Not enabled: f
    // on every entry, nothing recorded.
    void setSelectionStyle(const StyleChange &change);
    // One undo step, f on every entry, a redraw request.
    void setAllStyle(const StyleChange &change);
    // The flag becomes the opposite of `spannableStyle`'s (else the selection style's) on the
    // selection and in the composing style; the field is asked for the focus.
    void toggleBold(std::optional<SpannableStyle> spannableStyle = std::nullopt);
    void toggleItalic(std::optional<SpannableStyle> spannableStyle = std::nullopt);
    ZTTextAlign textAlign() const { return m_textAlign; }
    // One undo step, a redraw request.
    void setTextAlign(ZTTextAlign align);
    ZTTextSelection getFullSelection() const { return {0, m_styles.size()}; }
    // The distinct families of the text, in order of first appearance.
    QStringList fonts() const;

    const ZTRichTextDefaultStyle &defaultStyle() const { return m_defaultStyle; }
    void setDefaultStyle(const ZTRichTextDefaultStyle &style);
    const ZTRichTextStrut &strutStyle() const { return m_strutStyle; }
    void setStrutStyle(const ZTRichTextStrut &strut);
    // The default style with the size and line height of the first character.
    ZTRichTextDefaultStyle firstStyle() const;

    // ---- history ---------------------------------------------------------------------------
    bool canUndo() const { return !m_undoHistory.empty(); }
    bool canRedo() const { return !m_redoHistory.empty(); }
    // Nothing on an empty queue.
    void undo();
    void redo();
    const std::deque<ZTControllerHistory> &undoHistory() const { return m_undoHistory; }
    const std::deque<ZTControllerHistory> &redoHistory() const { return m_redoHistory; }
    bool applyingHistory() const { return m_applyingHistory; }

    // ---- focus -----------------------------------------------------------------------------
    // Asks the text field for the focus (focusRequested).
    void requestFocus();
    // The text field's focus changes; onFocusChanged hears each one.
    void reportFocus(bool hasFocus);
    bool hasFocus() const { return m_hasFocus; }

    // ---- metrics and stored outputs --------------------------------------------------------
    double layoutWidth() const { return m_layoutWidth; }
    // The width the text may use, set by the editor view at each resize.
    void setLayoutWidth(double width);
    // The layout width of the metrics: layoutWidth - 3, at least 20 and at most
    // max(layoutWidth, 20).
    static double metricsWidth(double layoutWidth);
    double paddingTop() const { return m_paddingTop; }
    double paddingBottom() const { return m_paddingBottom; }
    const QList<qsizetype> &linePositions() const { return m_linePositions; }
    const QList<double> &lineWidths() const { return m_lineWidths; }
    const QList<double> &lineAscents() const { return m_lineAscents; }
    const QList<double> &lineDescents() const { return m_lineDescents; }
    const QList<QPointF> &lineOffsets() const { return m_lineOffsets; }
    const QList<QColor> &textColors() const { return m_textColors; }
    const QString &markupBuffer() const { return m_markupBuffer; }
    const QString &interpolatedBuffer() const { return m_interpolatedBuffer; }
    const QString &pdflibBuffer() const { return m_pdflibBuffer; }
    const QSet<QString> &availableFonts() const { return m_availableFonts; }
    bool useSpotcolors() const { return m_useSpotcolors; }
    bool usePenrovaFixes() const { return m_usePenrovaFixes; }

    // The runs the shown text is drawn in; none before a read.
    QList<ZTTextRun> buildTextRuns(const QTextCharFormat &base = {}) const;
    // The sizes of the superscript and subscript boxes at the metrics' width.
    QList<ZTPlaceholderDimensions> getPlaceholderDimensions() const;
    // Outside editing and once a markup has been read: the text laid out at metricsWidth, the
    // five line lists, the insets and the three buffers; onComputationsFinished when the PDF
    // flow first fills, a redraw request when the interpolated markup changed. Runs by itself
    // once per event-loop turn after a change of text, styles, alignment, width or mode
    // (never inside paint); headless.
    void relayout();
    bool isRelayoutPending() const { return m_relayoutPending; }
    // The text laid out at `width` for painting: the last layout when it is of this content
    // and width, else a new one (kept for the next paint). None before a read.
    std::shared_ptr<const ZTRichTextLayout> layoutFor(double width) const;

    // Installed by the editor view; run by notifyRedraw.
    void setOnRedrawRequested(std::function<void()> callback);
    // Runs the redraw callback in a deferred task, when there is one.
    void notifyRedraw();

    // Bumped whenever the text, the styles or the paragraph settings (alignment, default style,
    // strut) change, so that a view re-reads only what changed.
    quint64 textGeneration() const { return m_textGeneration; }
    quint64 styleGeneration() const { return m_styleGeneration; }
    quint64 paragraphGeneration() const { return m_paragraphGeneration; }

Q_SIGNALS:
    // The text field is asked to take the focus.
    void focusRequested();

private:
    bool readMarkup(const QString &markup);
    QString interpolate(const QString &markup) const;
    QString writeShown(ZTGetTextOptions options);
    ZTControllerHistory snapshot() const;
    void pushUndo(ZTControllerHistory step);
    void pushRedo(ZTControllerHistory step);
    void applyHistory(ZTControllerHistory step);
    void updateList(const QString &oldText, const QString &newText,
                    const std::optional<ZTTextEdit> &edit);
    void checkListLength();
    void applyToRange(qsizetype start, qsizetype end, const StyleChange &change);
    void toggleFlag(bool SpannableStyle::*flag, std::optional<SpannableStyle> spannableStyle);
    void stylesChanged();
    void scheduleRelayout();
    ZTRichTextLayoutInput layoutInput(double width) const;

    ZTRichTextDefaultStyle m_defaultStyle;
    ZTRichTextStrut m_strutStyle;
    std::function<void()> m_onRedrawRequested;
    std::function<void()> m_onComputationsFinished;
    std::optional<QColor> m_cursorColor;
    std::function<void(ZTRichTextController &)> m_onFocusChanged;
    std::function<QString(const QString &)> m_onInterpolate;
    bool m_useSpotcolors = false;
    bool m_usePenrovaFixes = false;
    QList<qsizetype> m_linePositions;
    QList<double> m_lineWidths;
    QList<double> m_lineAscents;
    QList<double> m_lineDescents;
    QList<QPointF> m_lineOffsets;
    QList<QColor> m_textColors;
    QString m_markupBuffer;
    QString m_interpolatedBuffer;
    QString m_pdflibBuffer;
    QSet<QString> m_availableFonts;
    std::deque<ZTControllerHistory> m_undoHistory;
    std::deque<ZTControllerHistory> m_redoHistory;
    SpannableList m_styles;
    SpannableStyle m_composingStyle;
    double m_layoutWidth = 0;
    double m_paddingTop = 0;
    double m_paddingBottom = 0;
    bool m_applyingHistory = false;
    bool m_enabled = true;
    bool m_editing = true;
    ZTTextAlign m_textAlign = ZTTextAlign::left;
    QString m_storedMarkup;
    bool m_textReady = false;

    ZTTextEditingValue m_value;
    bool m_hasFocus = false;
    bool m_relayoutPending = false;
    quint64 m_textGeneration = 0;
    quint64 m_styleGeneration = 0;
    quint64 m_paragraphGeneration = 0;
    // What a layout was made of: the generations, the mode and the width.
    struct LayoutKey
    {
        quint64 text = 0, styles = 0, paragraph = 0;
        bool editing = false;
        double width = -1;
        bool operator==(const LayoutKey &) const = default;
    };
    LayoutKey layoutKey(double width) const;
    // The layout of the last metrics, and of the last paint at another width.
    std::shared_ptr<const ZTRichTextLayout> m_lastLayout;
    LayoutKey m_lastLayoutKey;
    mutable std::shared_ptr<const ZTRichTextLayout> m_paintLayout;
    mutable LayoutKey m_paintLayoutKey;
};

} // namespace zt

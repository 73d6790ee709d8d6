#pragma once

#include "pkg_core/logging.h"

#include "pkg_rich_text_editor/controllers/zt_rich_text_controller.h"

#include <QPointer>
#include <QTextCharFormat>
#include <QTextEdit>

namespace zt {

// The editable face of a rich text: a multi-line text field whose document the controller
// fills. Each edit goes to the controller as (position, removed, inserted) from the document's
// contentsChange, and the styles of what was inserted follow the controller's list; the current
// character format follows the composing style. No key undoes (the history is the toolbar's):
// the document keeps none. Control+B and Control+I toggle bold and italic (Control alone; held
// keys repeat). Pasted text is plain and takes the composing style. Lines grow with the text;
// the line box is the strut's, the alignment the controller's, the caret 2 wide in the cursor
// colour; no frame, no fill. A click makes the style before the caret the composing style.
class ZTRichTextField final : public QTextEdit
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTRichTextField")
    static constexpr int kCursorWidth = 2;
    // The field breaks its lines this much before its right edge, as the metrics do.
    static constexpr double kWidthInset = 3;

    struct Options
    {
        // Takes input only when set and the controller is enabled.
        bool editable = true;
        // Pixels per host unit (a zoomed canvas).
        double displayScale = 1;
    };

    ZTRichTextField(ZTRichTextController *controller, Options options, QWidget *parent = nullptr);
    ~ZTRichTextField() override;

    ZTRichTextController *controller() const { return m_controller; }
    // Reads everything again from the controller (a redraw request) and takes the focus.
    void reread();
    void setDisplayScale(double scale);
    double displayScale() const { return m_options.displayScale; }
    void setEditable(bool editable);
    // Editable and the controller enabled.
    bool takesInput() const;
    // The document's text as the controller holds it (paragraph ends as line feeds).
    QString documentText() const;
    // The format a style is shown in at the field's scale.
    QTextCharFormat formatOf(const SpannableStyle &style) const;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    void fill();
    void applyFormats(qsizetype start, qsizetype end, bool onlyWhereDifferent);
    void applyBlockFormats();
    void flushPendingFormats();
    void syncSelection();
    void syncComposing();
    void syncLook();
    void rememberGenerations();
    void onContentsChange(int position, int removed, int added);
    void onCursorMoved();
    void onControllerChanged();
    void updateHeight();
    void updateWrapWidth();

    QPointer<ZTRichTextController> m_controller;
    Options m_options;
    // Set while the field changes its document from the controller, or reports to it.
    bool m_syncing = false;
    // What the controller last heard from the field or the field last read from it.
    QString m_text;
    quint64 m_textGeneration = 0;
    quint64 m_styleGeneration = 0;
    quint64 m_paragraphGeneration = 0;
    // The range whose styles are to follow the list once the edit that inserted it is done.
    qsizetype m_pendingStart = -1;
    qsizetype m_pendingEnd = -1;
    bool m_focusOnShow = true;
    // Inside a key, input-method or paste event of the user's, which flushes at its end.
    bool m_inUserEdit = false;
};

} // namespace zt

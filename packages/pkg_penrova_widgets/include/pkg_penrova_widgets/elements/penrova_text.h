#pragma once

#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core/zt_microtask_stream.h"
#include "pkg_penrova/models/element_model.h"
#include "pkg_rich_text_editor/controllers/zt_rich_text_controller.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRectF>

#include <optional>

class QPainter;

namespace zt::penrova {

class CanvasModel;
struct ReformatByIdAction;
struct UpdateStaticTextByIdAction;

// The state of one shown text element, made when its document is shown: its rich text
// controller (the element's markup and alignment, enabled without a static text, font size 5
// and line height 1.2 by default), its entry in the canvas's text renders (completed by the
// first reformat, which it asks for in a microtask), its answers to ReformatByIdAction and
// UpdateStaticTextByIdAction, and the editing switch that follows the element's flag (cursor
// colour, TextEditingControllerEvent, a reformat 500 ms after editing ends). A reformat
// copies the controller's results into the record without a notification. Its timers and
// subscriptions die with it.
class PenrovaTextState final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("PenrovaText")
    static constexpr int kReformatAfterEditingMs = 500;
    static constexpr int kReadyDelayMs = 5;
    static constexpr double kWarningSize = 24;
    static constexpr double kDefaultFontSize = 5.0;
    static constexpr double kDefaultHeight = 1.2;

    // Without `listens`, the owner routes the element's ReformatByIdAction and
    // UpdateStaticTextByIdAction to it (one listener for a document's many texts).
    PenrovaTextState(CanvasModel &canvas, ElementModel &element, QObject *parent = nullptr,
                     bool listens = true);
    ~PenrovaTextState() override;

    ZTRichTextController &controller() { return *m_controller; }
    const ZTRichTextController &controller() const { return *m_controller; }
    ElementModel *element() const { return m_element; }

    // The cursor on a fill: each channel of the first fill colour flipped at 128; none without
    // a fill or on a transparent one.
    static std::optional<QColor> cursorColorFor(const ElementProperties &properties);
    // Where the text lies in the element's box: inset by stroke width plus spacing, placed by
    // the vertical alignment.
    static QRectF textArea(const ElementProperties &properties, double textHeight);
    // Whether the last line's baseline lies below the box.
    static bool overflows(const ElementProperties &properties);
    // The overflow mark's box: 24 / scale beyond the text area's top right.
    static QRectF warningBox(const QRectF &area, double scale);

    // Follows the element's editing flag (the element notified).
    void followEditing();
    // Draws the text through the rich-text painter and the overflow mark, in the element's
    // box; while editing the editor over the canvas draws the text.
    void paint(QPainter &painter, double scale) const;
    double textHeight() const;
    // The actions for this text (others' ids are ignored).
    void ON_ReformatByIdAction(const ReformatByIdAction &action);
    void ON_UpdateStaticTextByIdAction(const UpdateStaticTextByIdAction &action);

Q_SIGNALS:
    // The drawing changed without a notification of the element (a reformat, a static text).
    void repaint();

private:
    void ON_UpdateProperties();
    QString ON_Interpolate(const QString &text) const;
    void copyMetrics();
    void fireReformat(std::function<void()> ready);

    CanvasModel &m_canvas;
    QPointer<ElementModel> m_element;
    QString m_id;
    ZTRichTextController *m_controller = nullptr;
    ZTCompletion m_rendered;
    ZTSubscription m_reformats;
    ZTSubscription m_staticTexts;
    bool m_reformatting = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace zt::penrova

#pragma once

#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_post_frame_callback_mixin.h"

#include <QPointer>
#include <QRectF>
#include <QTransform>
#include <QWidget>

#include <memory>

namespace zt {
class ZTMeasureSize;
class ZTRichTextEditor;
} // namespace zt

namespace zt::penrova {

class ElementModel;
class PenrovaCanvasState;
class PenrovaCanvasSurface;
class PenrovaPageLayout;
class PenrovaPointerInput;
class PenrovaSceneGeometry;
class PenrovaSceneStates;
class PenrovaSceneViews;

// The layout canvas: one widget over one canvas state, painting its document as a retained
// scene (the pages in rows with their trim marks, every element kind, the selected element's
// frame, handles and guides) on a light grey ground inside a frame, or the editor's logo while
// the document has no page. The scene geometry says where everything is; a change of one
// element repaints its old and new bounds (and its page while it is selected), a change of the
// canvas model repaints the whole, a pan scrolls what is drawn and paints the strip coming in.
// It measures itself for the state, gives the state its frames, and lays the pages out in its
// own size in canvas units. While a text is edited its rich-text editor lies over it. Its mouse
// and wheel events go to the pointer input as they come, with positions, keys and times; the
// input decides, the surface shows the cursor it asks for.
class PenrovaCanvas final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("PenrovaCanvas")
    static constexpr QRgb kBackground = 0xFFEEEEEEu;
    static constexpr QRgb kLogoColor = 0xFFBDBDBDu;

    explicit PenrovaCanvas(PenrovaCanvasState &state, QWidget *parent = nullptr);
    ~PenrovaCanvas() override;

    PenrovaCanvasState &state() const { return m_state; }
    PenrovaSceneGeometry &geometry() const { return *m_geometry; }
    PenrovaSceneStates &states() const { return *m_states; }
    PenrovaSceneViews &views() const { return *m_views; }
    PenrovaPageLayout &pageLayout() const { return *m_pageLayout; }
    // The pointer input the surface's mouse and wheel events are handed to.
    PenrovaPointerInput &pointerInput() const;
    // The painting surface inside the size measure.
    QWidget *surface() const;
    // The rich-text editor over the text being edited, none otherwise.
    ZTRichTextEditor *textEditor() const;

    // Canvas units to the surface's pixels: the canvas model's scale, then its offset.
    QTransform canvasTransform() const;
    // An area in canvas units on the surface, rounded out to whole pixels.
    QRect toSurface(const QRectF &world) const;

    // How often the surface painted all of itself, and only a part (diagnostics, tests).
    int wholePaints() const;
    int partPaints() const;

private:
    friend class PenrovaCanvasSurface;
    void ON_CanvasChanged();
    void ON_ElementChanged(const QRectF &before, const QRectF &after);
    void ON_RepaintElement(const QString &elementId);
    void ON_SizeChanged(QSize size);
    void watchElements();
    void followEditing(ElementModel &element);
    void placeEditor();
    void layoutPages();

    PenrovaCanvasState &m_state;
    std::unique_ptr<PenrovaSceneGeometry> m_geometry;
    std::unique_ptr<PenrovaSceneStates> m_states;
    std::unique_ptr<PenrovaSceneViews> m_views;
    std::unique_ptr<PenrovaPageLayout> m_pageLayout;
    // Gone first at destruction: it reads the geometry, and the surface's last events find none.
    QPointer<PenrovaPointerInput> m_input;
    ZTMeasureSize *m_measure = nullptr;
    PenrovaCanvasSurface *m_surface = nullptr;
    QPointer<ZTRichTextEditor> m_editor;
    QPointer<ElementModel> m_edited;
    quint64 m_generation = 0;
    double m_scale = 0;
    QPointF m_offset;
};

} // namespace zt::penrova

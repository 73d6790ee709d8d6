#pragma once

#include "pkg_penrova/vo/anchor_coords.h"
#include "pkg_penrova/vo/element_properties.h"
#include "pkg_state_management/zt_change_notifier.h"

#include <QList>
#include <QPointF>
#include <QSizeF>

#include <optional>

namespace zt::penrova {

class CanvasModel;

// What the text element writes into its record after every layout of its text: derived
// values, which no user sets, so they are written without a notification.
struct TextMetrics
{
    QString textInterpolated;
    QStringList textPdflib;
    QList<double> textAscents;
    QList<double> textDescents;
    QList<double> textOffsetsX;
    QList<double> textOffsetsY;
    QList<int> textPositions;
    QList<double> textWidths;
    double textComputedOffsetTop = 0.0;
    double textComputedOffsetBottom = 0.0;
    QStringList usedColors;
    QStringList usedFonts;
};

// The live model of one element of the open document. The canvas model makes every model of
// a document when it reads it (a generation) and drops them all at the next read; a model of
// an earlier generation changes nothing any more. Every change of a property goes through a
// setter, which compares (values, lists by value), assigns, runs notify() once, fires the
// moving, sizing or rotating event while the element is selected, and reports the change on
// CanvasModel::edited.
class ElementModel final : public ZTChangeNotifier
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ElementModel")

    // The canvas model's read makes models; the parent is the enclosing element's model.
    ElementModel(CanvasModel &canvas, ElementProperties properties, ElementModel *parent,
                 quint64 generation, QObject *owner);
    ~ElementModel() override;

    // Kept by the drag handlers; never written to the document.
    QPointF dragPointer;
    QPointF dragDownPosition;
    QPointF dragStartOffset;
    QSizeF dragStartSize{0.0, 0.0};
    double dragStartAngle = 0.0;

    CanvasModel &canvas() const { return m_canvas; }
    ElementModel *parentModel() const { return m_parent; }
    // In stacking order, first at the bottom.
    const QList<ElementModel *> &children() const { return m_children; }
    const ElementProperties &properties() const { return m_properties; }
    quint64 generation() const { return m_generation; }
    // Of the document the canvas shows now.
    bool isCurrent() const;

    const QString &id() const { return m_properties.id; }
    const QString &name() const { return m_properties.name; }
    ElementType type() const { return m_properties.type; }
    bool isSelected() const;
    // The record's flag, and the element is selected.
    bool withMove() const { return m_properties.withMove && isSelected(); }
    bool withSize() const { return m_properties.withSize && isSelected(); }
    bool withRotate() const { return m_properties.withRotate && isSelected(); }

    // The snap correction shown while dragged; being edited in place.
    QPointF moveSnap() const { return m_moveSnap; }
    bool editing() const { return m_editing; }

    void setAngle(double value);
    void setOffset(QPointF value);
    void setSize(QSizeF value);
    void setImageSize(QSizeF value);
    void setChildOrder(const QStringList &value);
    void setFillColors(const QList<QRgb> &value);
    void setFillTints(const QList<int> &value);
    void setEndAngle(double value);
    void setStartAngle(double value);
    void setImageScale(double value);
    void setScale(double value);
    void setRadius(double value);
    void setSpacing(double value);
    void setStrokeWidth(double value);
    void setImageAlpha(int value);
    void setPageIndex(int value);
    void setPageCount(int value);
    void setStrokeTint(int value);
    void setImageClipMode(ImageClipMode value);
    void setImageFit(ElementImageFit value);
    void setLineMode(LineMode value);
    void setStrokeCap(StrokeCap value);
    void setTextAlign(TextAlign value);
    void setVerticalAlignment(VerticalAlignment value);
    void setImageOffset(QPointF value);
    void setLocked(bool value);
    void setLockMovementX(bool value);
    void setLockMovementY(bool value);
    void setLockRotation(bool value);
    void setLockScaling(bool value);
    void setLockSizing(bool value);
    void setUseTrimbox(bool value);
    void setImageIsPdf(bool value);
    void setWithMove(bool value);
    void setWithSize(bool value);
    void setName(const QString &value);
    void setImageId(const QString &value);
    void setStrokeColor(QRgb value);
    void setMediabox(const PdfRect &value);
    void setTrimbox(const PdfRect &value);
    // View state, not document: they notify but are no edit.
    void setEditing(bool value);
    void setMoveSnap(QPointF value);
    // The selection's switch of a page's dragging (the record's withMove): it notifies, but a
    // selection is no edit.
    void setPageMovable(bool value);

    // Derived writes of the text element: no notification, no edit.
    void writeDerived(const TextMetrics &metrics);
    void writeDerivedMarkup(const QString &markup);
    void writeDerivedStaticText(const QString &text);
    // A script's derived write of the first fill colour (no notification, no edit).
    void writeDerivedFirstFillColor(QRgb color);
    // A colour picked in a colour toolbar joins the root's usedColors, without a notification,
    // until the next load makes a new root.
    void writeDerivedUsedColor(const QString &color);

    // The common change step: the scripts (once, not for their own changes), the
    // ElementChangedEvent (at once without a scripting provider, else after the next frame
    // with onAfterRender), then the listeners.
    void notify();

    // Itself when a page, else the nearest page above it, else null.
    ElementModel *getPage();
    const ElementModel *getPage() const;
    // Corners and centre (rotated), a grid's or text's extra points, then (recursive) those of
    // every unselected child; each point once.
    QList<QPointF> getAnchorOffsets(bool recursive = true) const;
    // The anchor points of a record alone (a page's in its own coordinates), each point once:
    // what getAnchorOffsets(false) gives for a model of that record.
    static QList<QPointF> ownAnchorOffsets(const ElementProperties &properties);
    // The page's guide lines within 5 mm of this element's anchor points.
    AnchorCoords getAnchorCoords() const;
    // The correction that puts the nearest anchor point onto a guide line; (0, 0) with
    // snapping off or nothing within 5 mm.
    QPointF getSnap(const std::optional<QList<QPointF>> &points = std::nullopt) const;
    // Moves the element back until it reaches the rectangle 3 mm inside its parent.
    void keepOnPage();
    // Whether its box lies wholly on another page than its parent.
    bool canMoveToPage() const;
    // Asks the canvas (ElementReparentNotification) to move it onto the page under it.
    void moveToPage();

    // The written element: defaults left out, "children" always.
    JsonMapPtr toMap() const;
    // "ElementType.<kind>, <id>"
    QString toString() const;

private:
    friend class CanvasModel;
    enum class Moved { none, rotating, moving, sizing };

    template <typename T>
    void change(T ElementProperties::*field, const T &value, const QString &key,
                Moved moved = Moved::none, bool edit = true);
    bool acceptsChange() const;
    ElementModel *pageTarget() const;

    CanvasModel &m_canvas;
    ElementModel *m_parent;
    ElementProperties m_properties;
    QList<ElementModel *> m_children;
    quint64 m_generation;
    QPointF m_moveSnap{0.0, 0.0};
    bool m_editing = false;
};

} // namespace zt::penrova

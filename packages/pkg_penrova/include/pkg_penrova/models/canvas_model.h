#pragma once

#include "pkg_penrova/bus/penrova_notification_chain.h"
#include "pkg_penrova/models/element_model.h"
#include "pkg_penrova/providers/penrova_editor_context.h"
#include "pkg_penrova/vo/element_properties.h"
#include "pkg_state_management/zt_change_notifier.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QSizeF>

#include <optional>
#include <utility>
#include <vector>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include "pkg_core/zt_microtask.h"
#endif

namespace zt::penrova {

// One element object read, with its children read likewise: what a read builds the models of.
struct ElementNode
{
    ElementProperties properties;
    std::vector<ElementNode> children;
};

// What a read of a document gave: nothing on success, else the error; the old document stays.
struct PenrovaReadResult
{
    std::optional<LayoutReadError> failure;
    bool ok() const { return !failure.has_value(); }
};

// The model of one open layout document and of the view state of the editor that shows it.
// A read (fromMap) builds the element models of the whole document, depth first, as a new
// generation, and swaps it in only when the whole document read; views observe changed()
// and the bus. Every user change of an element reaches its record through the element
// model's setters and is reported once on edited().
class CanvasModel final : public ZTChangeNotifier
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("CanvasModel")

    explicit CanvasModel(PenrovaEditorContext context, QObject *parent = nullptr);
    ~CanvasModel() override;

    const PenrovaEditorContext &context() const { return m_context; }
    // The canvas gives its frame hook here.
    void setFrameHook(std::shared_ptr<IPenrovaFrameHook> hook);
    // The document's notifications: the canvas state and the page layout listen on it.
    PenrovaNotificationChain &notifications() { return m_notifications; }

    double scale() const { return m_scale; }
    QPointF offset() const { return m_offset; }
    bool enabled() const { return m_enabled; }
    bool sizing() const { return m_sizing; }
    bool moving() const { return m_moving; }
    bool rotating() const { return m_rotating; }
    QSizeF layoutSize() const { return m_layoutSize; }
    bool skipLayout() const { return m_skipLayout; }
    bool withSnap() const { return m_withSnap; }
    Qt::CursorShape cursor() const { return m_cursor; }
    const QStringList &availableFonts() const { return m_availableFonts; }

    // Recorded by the page layout and the pan handler on every pass: no notification.
    QSizeF viewSize;
    QPointF panPointer;

    void setScale(double value);
    void setOffset(QPointF value);
    void setEnabled(bool value);
    void setSizing(bool value);
    void setMoving(bool value);
    void setRotating(bool value);
    void setCursor(Qt::CursorShape value);
    void setLayoutSize(QSizeF value);
    // Clears the flag a read with "skipLayout" set; nothing when it is clear.
    void setSkipLayout();
    // Fires CanvasWithSnapChangedEvent when it changes.
    void setWithSnap(bool value);
    void setAvailableFonts(const QStringList &fonts);
    void setSelected(const QList<ElementModel *> &selection);

    // A new copy at every call, in the order the elements were selected.
    QList<ElementModel *> selected() const { return m_selection; }
    bool isSelected(const ElementModel *model) const { return m_selection.contains(model); }
    // The root models (the document root first); empty while the document has no page.
    const QList<ElementModel *> &elementModels() const { return m_elementModels; }
    ElementModel *root() const { return m_elementModels.value(0); }
    // The page models, in document order.
    QList<ElementModel *> pages() const;
    // Every model of the document, depth first from the root.
    const QList<ElementModel *> &elements() const { return m_elements; }
    ElementModel *elementById(const QString &id) const { return m_elementsById.value(id); }
    bool isEditing() const;
    bool isEmpty() const { return m_elementModels.isEmpty(); }
    bool isNotEmpty() const { return !isEmpty(); }
    // Counts the reads that built a document; a model of an older one is stale.
    quint64 generation() const { return m_generation; }
    // The error of the last read when it failed (the host blocks Save while it is set);
    // cleared by a good read.
    const std::optional<LayoutReadError> &readFailure() const { return m_readFailure; }

    // The document map: with state, as the editor's own reloads read it.
    JsonMapPtr toMap(bool withState = false) const;
    // Reads a document ({} or of type "penrova") into a new generation and swaps it in; a
    // failure, or any other map, keeps the document shown and sets readFailure(). One
    // notification either way.
    PenrovaReadResult fromMap(const JsonMap &map);
    // The element objects of a list, their subtrees read too; objects without a kind (none,
    // penrova, absent or unknown) are skipped. LayoutReadError for the first that fails.
    static std::vector<ElementNode> parseElements(const JsonList &maps);
    // The colours of every element's record ("9E9E9E", "transparent"), first seen first.
    QStringList getDocumentColors() const;

    // The caches of the image and text elements, kept across reads.
    QHash<QString, std::optional<QImage>> images;
    QHash<QString, ZTCompletion> imageLoads;
    QHash<QString, ZTCompletion> textRenders;

    // The common change step: the scripts (or "No scripting provider found." at info), then
    // the listeners.
    void notify();
    // A structural edit by the canvas controller, reported like a setter's.
    void reportEdited(const QString &elementId, const QString &key);
    // While held (a press under way), each element's changed key is reported once, when the
    // last hold is released.
    void holdEdits();
    void releaseEdits();
    // While a script runs, the changes it makes notify but run no script and are no edit.
    bool isRunningScript() const { return m_runningScript; }

Q_SIGNALS:
    // A user's change of one property of one element (each change once).
    void edited(const QString &elementId, const QString &key);

private:
    friend class ElementModel;
    void runBeforeRender();
    void scheduleAfterRender();
    ElementModel *build(ElementNode &node, ElementModel *parent, QObject *owner);

    PenrovaEditorContext m_context;
    PenrovaNotificationChain m_notifications;
    double m_scale = 1.0;
    QPointF m_offset{0.0, 0.0};
    bool m_enabled = true;
    bool m_sizing = false;
    bool m_moving = false;
    bool m_rotating = false;
    QSizeF m_layoutSize{0.0, 0.0};
    bool m_skipLayout = false;
    bool m_withSnap = true;
    Qt::CursorShape m_cursor = Qt::ArrowCursor;
    QStringList m_availableFonts;
    QList<ElementModel *> m_selection;
    QList<ElementModel *> m_elementModels;
    QList<ElementModel *> m_elements;
    QHash<QString, ElementModel *> m_elementsById;
    QObject *m_generationOwner = nullptr;
    quint64 m_generation = 0;
    std::optional<LayoutReadError> m_readFailure;
    bool m_runningScript = false;
    int m_editHolds = 0;
    QList<std::pair<QString, QString>> m_heldEdits;
};

} // namespace zt::penrova

#pragma once

#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask_stream.h"
#include "pkg_penrova/conversions/pdflib_primitives.h"
#include "pkg_penrova/conversions/penrova_document_snapshot.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/providers/penrova_editor_context.h"

#include <QList>
#include <QObject>
#include <QSizeF>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace zt::penrova {

struct AddCircleAction;
struct AddEllipseAction;
struct AddGridAction;
struct AddImageAction;
struct AddLineAction;
struct AddPageAction;
struct AddPlaceholderAction;
struct AddRectangleAction;
struct AddTextAction;
struct AddTriangleAction;
struct CanvasToggleZoomAction;
struct CanvasZoomAction;
struct ClearCanvasAction;
struct ColorSelectedEvent;
struct ConvertAction;
struct DuplicateElementsAction;
struct EditByIdAction;
struct ElementChangedEvent;
struct GroupElementsAction;
struct LoadAction;
struct LowerElementsAction;
struct LowerElementsToBottomAction;
struct QueryCanvasWithSnapAction;
struct RaiseElementsAction;
struct RaiseElementsToTopAction;
struct ReformatAction;
struct ReloadAction;
struct ReloadAndSelectByIdAction;
struct RemoveElementsAction;
struct RemovePageAction;
struct RestoreImageAspectRatioAction;
struct SelectByIdAction;
struct SelectByIdAfterCanvasLoadAction;
struct StraightenElementsAction;
struct UngroupElementsByIdAction;
struct UnselectAllAction;
struct UnselectByIdAction;
struct WithSnapAction;
struct ContainerReparentNotification;
struct ElementReparentNotification;
struct PageSwapNotification;

class PenrovaFrameGate;
class PenrovaSettleWait;
class SelectionController;

// The settings a host gives the canvas; every host but the formatter dialog (disabled) keeps
// these.
struct PenrovaCanvasSettings
{
    double scale = 1.0;
    bool enabled = true;
    bool withSnap = true;
    QStringList availableFonts;
};

// How long the canvas waits where an answer may never come.
struct PenrovaCanvasTimeouts
{
    // Pictures and first text layouts still pending then are logged; the load counts as shown.
    std::chrono::milliseconds afterLoad{10'000};
    // Text elements that have not answered a reformat by then are named; onReady is called.
    std::chrono::milliseconds reformat{10'000};
    // Post-frame work runs then when no frame comes (a hidden tab).
    std::chrono::milliseconds frame{50};
};

// The state of the canvas that shows and edits one layout document, without a widget: it owns
// the document's canvas model and selection controller, answers the editor's bus and the
// document's notifications, and changes the document's structure only by the reload cycle
// (serialise with state, edit the map, load a deep copy), reporting each such edit once on
// CanvasModel::edited with its container's id and "children" after the reload. Every load
// ends with the after-load pass (CanvasLoadReadyEvent, CanvasPageCountEvent,
// DocumentColorsEvent), whatever becomes of its pictures and texts. The canvas widget is a
// view over it.
class PenrovaCanvasState final
{
public:
    ZT_DECLARE_LOGGER("PenrovaCanvas")

    // Attaches at once: the model with its settings, the selection controller, the bus's 38
    // subscriptions and the document's three notification handlers.
    explicit PenrovaCanvasState(PenrovaEditorContext context, PenrovaCanvasSettings settings = {},
                                PenrovaCanvasTimeouts timeouts = {});
    ~PenrovaCanvasState();
    PenrovaCanvasState(const PenrovaCanvasState &) = delete;
    PenrovaCanvasState &operator=(const PenrovaCanvasState &) = delete;

    // Ends every subscription and wait (post-frame work, one-shot waits, image choices);
    // nothing of this state runs afterwards. The destructor does it too.
    void dispose();
    bool isDisposed() const { return m_disposed; }

    CanvasModel &model() { return *m_model; }
    const CanvasModel &model() const { return *m_model; }
    SelectionController &selectionController() { return *m_selection; }

    // The canvas widget's frames: post-frame work runs after its next paint, or after the
    // frame time-out when none comes.
    void setFrameHook(std::shared_ptr<IPenrovaFrameHook> hook);

    // The document as a layout map; hosts save it without state.
    JsonMapPtr toMap(bool withState = false) const { return m_model->toMap(withState); }
    // The document's values for its PDF token tree, copied now on the UI thread; a host may
    // convert them on another thread.
    PenrovaDocumentSnapshot snapshot() const { return PenrovaDocumentSnapshot::of(*m_model); }
    // The document as the PDF token tree the server renders, with the font files the host has;
    // its font lines are written on the log here. Throws NotImplementedException when an image
    // has no picture reference.
    PdflibPrimitives::PdflibTree toPdflib(const QStringList &fontFiles) const
    {
        PdflibPrimitives::PdflibTree tree = PdflibPrimitives::toPdflib(snapshot(), fontFiles);
        tree.writeLog();
        return tree;
    }
    bool isEmpty() const { return m_model->isEmpty(); }
    bool isNotEmpty() const { return !isEmpty(); }
    // Loads a document map; every load counts (layoutVersion), a failed one too.
    void fromMap(const JsonMap &map);
    // Whether the last load failed, and why: the document shown is the earlier one (the host
    // keeps Save blocked while it is set).
    const std::optional<QString> &loadFailure() const { return m_loadFailure; }
    // Increases with every load; views key their content by it.
    int layoutVersion() const { return m_layoutVersion; }

    // The canvas's last measured size, set by the view after a layout that changed it.
    const std::optional<QSizeF> &lastMeasuredSize() const { return m_lastMeasuredSize; }
    void ON_SizeChanged(QSizeF size) { m_lastMeasuredSize = size; }

    // The document colours last reported to the colour toolbars.
    const QStringList &documentColors() const { return m_documentColors; }
    // The pages in drawing order: the selected element's page last.
    QList<ElementModel *> pagesInDrawingOrder() const;

private:
    friend class SelectionController;

    template <class M>
    void subscribe(void (PenrovaCanvasState::*handler)(const M &));
    template <class N>
    void listenTo(void (PenrovaCanvasState::*handler)(const N &), const char *name);
    // Runs a handler; an exception is logged and the document stays as it was.
    void guarded(const std::function<QString()> &what, const std::function<void()> &work);

    // The reload cycle's load: a deep copy of the map read as the document. False when the
    // copy or the read failed (the document shown stays).
    bool reloadWith(const JsonMapPtr &map);
    // A structural edit: the after-load pass registered first, then the reload; the changed
    // containers are reported after a good one. Runs `afterPass` after the pass has started.
    bool reloadEdited(const JsonMapPtr &map, const QStringList &changed,
                      std::function<void()> afterPass = {});
    void reportChildren(const QStringList &containers);
    // Registers the after-load pass for after the next frame, then runs `then`.
    void postFrameAfterLoad(std::function<void()> then = {});
    void runAfterLoadPass();
    void fireLoadReady();
    // The next CanvasLoadReadyEvent, once; cancelled at dispose.
    void afterNextLoad(std::function<void()> work);
    void keepWait(std::shared_ptr<PenrovaSettleWait> wait);
    void logDocument(const QString &what, const JsonMapPtr &map) const;

    // The document with state, the selection's container dissolved into its page first, so
    // that an edit beside a multi-selection leaves no container behind.
    JsonMapPtr documentWithoutContainer() const;
    void addElement(ElementType type);
    void removeSelectedElements();
    QCoro::Task<> chooseImage(QString elementId, QString currentImageId, std::weak_ptr<bool> alive);
    QCoro::Task<> loadImage(QString key, QString imageId, int pageCount, ZTCompletion done,
                            std::weak_ptr<bool> alive);

    void ON_AddCircleAction(const AddCircleAction &);
    void ON_AddEllipseAction(const AddEllipseAction &);
    void ON_AddGridAction(const AddGridAction &);
    void ON_AddImageAction(const AddImageAction &);
    void ON_AddLineAction(const AddLineAction &);
    void ON_AddPageAction(const AddPageAction &);
    void ON_AddPlaceholderAction(const AddPlaceholderAction &);
    void ON_AddRectangleAction(const AddRectangleAction &);
    void ON_AddTextAction(const AddTextAction &);
    void ON_AddTriangleAction(const AddTriangleAction &);
    void ON_CanvasToggleZoomAction(const CanvasToggleZoomAction &);
    void ON_CanvasZoomAction(const CanvasZoomAction &action);
    void ON_ClearCanvasAction(const ClearCanvasAction &);
    void ON_ColorSelectedEvent(const ColorSelectedEvent &event);
    void ON_DuplicateElementsAction(const DuplicateElementsAction &action);
    void ON_EditByIdAction(const EditByIdAction &action);
    void ON_ElementChangedEvent(const ElementChangedEvent &);
    // Fires DocumentColorsEvent when the document's colours are no longer those reported.
    void checkDocumentColors();
    void ON_GroupElementsAction(const GroupElementsAction &);
    void ON_LoadAction(const LoadAction &action);
    void ON_ConvertAction(const ConvertAction &);
    void ON_LowerElementsAction(const LowerElementsAction &);
    void ON_LowerElementsToBottomAction(const LowerElementsToBottomAction &);
    void ON_QueryCanvasWithSnapAction(const QueryCanvasWithSnapAction &);
    void ON_RaiseElementsAction(const RaiseElementsAction &);
    void ON_RaiseElementsToTopAction(const RaiseElementsToTopAction &);
    void ON_ReformatAction(const ReformatAction &action);
    void ON_ReloadAction(const ReloadAction &);
    void ON_ReloadAndSelectByIdAction(const ReloadAndSelectByIdAction &);
    void ON_RemoveElementsAction(const RemoveElementsAction &);
    void ON_RemovePageAction(const RemovePageAction &);
    void ON_RestoreImageAspectRatioAction(const RestoreImageAspectRatioAction &);
    void ON_SelectByIdAction(const SelectByIdAction &action);
    void ON_SelectByIdAfterCanvasLoadAction(const SelectByIdAfterCanvasLoadAction &action);
    void ON_StraightenElementsAction(const StraightenElementsAction &);
    void ON_UngroupElementsAction(const UngroupElementsByIdAction &action);
    void ON_UnselectAllAction(const UnselectAllAction &);
    void ON_UnselectByIdAction(const UnselectByIdAction &);
    void ON_WithSnapAction(const WithSnapAction &action);

    void ON_ElementReparentNotification(const ElementReparentNotification &notification);
    void ON_ContainerReparentNotification(const ContainerReparentNotification &);
    void ON_PageSwapNotification(const PageSwapNotification &notification);

    PenrovaCanvasTimeouts m_timeouts;
    std::unique_ptr<CanvasModel> m_model;
    std::shared_ptr<PenrovaFrameGate> m_frames;
    std::unique_ptr<SelectionController> m_selection;
    std::vector<ZTSubscription> m_subscriptions;
    std::vector<ZTSubscription> m_waits;
    std::vector<std::shared_ptr<PenrovaSettleWait>> m_settleWaits;
    // Given to deferred work as a weak reference: gone at dispose.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    int m_layoutVersion = 0;
    std::optional<QSizeF> m_lastMeasuredSize;
    QStringList m_documentColors;
    bool m_colorCheckPending = false;
    std::optional<QString> m_loadFailure;
    bool m_disposed = false;
};

} // namespace zt::penrova

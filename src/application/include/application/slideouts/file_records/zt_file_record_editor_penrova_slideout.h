#pragma once

#include "core/apps/zt_application_component_mixin.h"
#include "core/apps/zt_application_info.h"
#include "core/composition/zt_component_context.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_component_constructor.h"
#include "pkg_core_ui/zt_event_bus.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QLabel;

namespace zt {

class IDatabaseObject;
class ZTDatabaseObjectModel;
class ZTPenrovaRecordEditor;
class ZTRecordIdModel;
class ZTSelectionLock;
class ZTSlideout;
struct ZTFeatureRegistrar;

// "zt-file-record-editor-penrova-slideout": a layout-template file in the layout editor, in a
// full-width slideout captioned "Edit Penrova template '<name>'". The file is taken once from
// the launch (the files store's copy of the id, or the record's JSON); the editor gets a copy of
// it in a model of its own, its id, and a bus of its own: of what travels there only the error,
// OK and fatal-error messages reach the application's bus. The launcher's lock on the launched
// id is adopted and released once when the slideout goes (after a save under way), only while
// signed in. An id the store does not hold shows "File not found" with Close, and the lock goes
// at once.
class ZTFileRecordEditorPenrovaSlideout final : public QWidget, public ZTApplicationComponentMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileRecordEditorPdfTemplateSlideout")
    static ZTComponentConstructor create;
    ~ZTFileRecordEditorPenrovaSlideout() override;

    std::function<QString()> caption(QWidget *context) const override;

    const IDatabaseObject &record() const;
    ZTPenrovaRecordEditor *editor() const { return m_editor; }
    ZTSlideout *slideout() const { return m_slideout; }
    // The editor's own bus.
    ZTEventBus &editorBus() { return m_editorBus; }
    const std::shared_ptr<ZTDatabaseObjectModel> &recordModel() const { return m_model; }
    const std::shared_ptr<ZTRecordIdModel> &recordIdModel() const { return m_recordId; }
    // "File not found" for a launch whose id the store does not hold, else none.
    QLabel *notFound() const { return m_notFound; }

    // As the editor's close: the slideout asks the application bus to stop it.
    void close();

private:
    ZTFileRecordEditorPenrovaSlideout(const ZTComponentContext &context,
                                      std::optional<JsonMap> parameters, QWidget *parent);
    void adoptLock(qint64 id);
    void releaseLock();
    QWidget *buildNotFound();

    ZTComponentContext m_context;
    ZTApplicationInfo m_applicationInfo;
    std::shared_ptr<IDatabaseObject> m_record;
    ZTEventBus m_editorBus;
    std::vector<ZTEventBusSubscription> m_forwards;
    QObject m_forwarding;
    std::shared_ptr<ZTDatabaseObjectModel> m_model;
    std::shared_ptr<ZTRecordIdModel> m_recordId;
    std::shared_ptr<ZTSelectionLock> m_lock;
    ZTPenrovaRecordEditor *m_editor = nullptr;
    ZTSlideout *m_slideout = nullptr;
    QLabel *m_notFound = nullptr;
    bool m_stopped = false;
};

// The layout-template file's editor slideout, which the Files application's Edit launches.
void registerPenrovaEditorFeature(ZTFeatureRegistrar &registrar);

} // namespace zt

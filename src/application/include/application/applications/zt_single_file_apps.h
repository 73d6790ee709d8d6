#pragma once

#include "application/applications/zt_tab_frame.h"
#include "core/apps/zt_application_component_mixin.h"
#include "core/apps/zt_application_info.h"
#include "core/client_call/zt_client_call_mixin.h"
#include "core/composition/zt_component_context.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_latest_query.h"
#include "pkg_core_ui/zt_component_constructor.h"
#include "protocol/records/entity_records.h"

#include <QPointer>
#include <QWidget>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <optional>

class QLabel;

namespace zt {

class IContentViewerService;
class ZTApplicationScaffold;
class ZTEventBus;

// The part the three applications share: the launch parameters, the file they name (read
// anew at each use, never fetched: a record id the files store does not hold is the empty
// record) and the application scaffold around what each shows.
class ZTSingleFileApp : public ZTTabFrame
{
    Q_OBJECT
public:
    CorvaneFile file() const;

protected:
    ZTSingleFileApp(const ZTComponentContext &context, std::optional<QString> key,
                    std::optional<JsonMap> parameters, QWidget *parent);
    // The scaffold with no actions and no drawer; body and slideout are the application's.
    void buildScaffold(QWidget *body, QWidget *slideout);
    // The component of a registry tag built inside host with those parameters; the placeholder
    // slideout when the tag has no component yet; none without a registry.
    QWidget *buildComponent(const QString &tag, const JsonMap &parameters, QWidget *host) const;
    // A box whose scope holds a copy of the scaffold model above, with the given width mode.
    QWidget *slideoutHost(bool fullWidth);
};

// "zt-file-content-viewer-app": the file's content at full width, in the viewer of its kind
// (none for a kind without one, or until the server has answered whether the file exists).
class ZTFileContentViewerApp final : public ZTSingleFileApp
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileContentViewerApp")
    static ZTComponentConstructor create;
    std::function<QString()> caption(QWidget *context) const override;

    // "" until known.
    const QString &contentType() const { return m_contentType; }
    QWidget *viewer() const { return m_viewer; }

Q_SIGNALS:
    void contentTypeChanged();

private:
    ZTFileContentViewerApp(const ZTComponentContext &context, std::optional<QString> key,
                           std::optional<JsonMap> parameters, QWidget *parent);
    void readDependencies();
    QCoro::Task<> askType();
    void renderDrawer();

    IContentViewerService *m_viewers = nullptr; // the root scope's, outliving the app
    QString m_contentType;
    QWidget *m_host = nullptr;
    QPointer<QWidget> m_viewer;
    // Whether the file exists: asked again for another service; only the latest answer counts.
    ZTLatestQuery<CallResult<bool>> m_typeQuery{this, "content viewer application type"};
};

// "zt-file-record-viewer-app": the file record read-only, in the record viewer slideout.
class ZTFileRecordViewerApp final : public ZTSingleFileApp
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileRecordViewerApp")
    static ZTComponentConstructor create;
    std::function<QString()> caption(QWidget *context) const override;
    QWidget *viewer() const { return m_viewer; }

private:
    ZTFileRecordViewerApp(const ZTComponentContext &context, std::optional<QString> key,
                          std::optional<JsonMap> parameters, QWidget *parent);
    QWidget *m_viewer = nullptr;
};

// "zt-file-record-editor-user-dna-app": one store record of the user's shop in the file record
// editor. The file's lock has one owner, the editor inside, which releases it when the tab
// closes (after a save under way) while the user is still signed in.
class ZTFileRecordEditorUserDnaApp final : public ZTSingleFileApp
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileRecordEditorUserDnaApp")
    static ZTComponentConstructor create;
    std::function<QString()> caption(QWidget *context) const override;

    const CorvaneFile &dnaFile() const { return m_dnaFile; }
    QWidget *editor() const { return m_editor; }
    // "No shop record" for a file without id, else none.
    QLabel *emptyNotice() const { return m_empty; }

private:
    ZTFileRecordEditorUserDnaApp(const ZTComponentContext &context, std::optional<QString> key,
                                 std::optional<JsonMap> parameters, QWidget *parent);

    CorvaneFile m_dnaFile;
    QWidget *m_editor = nullptr;
    QLabel *m_empty = nullptr;
};

} // namespace zt

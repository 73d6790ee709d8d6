#pragma once

#include "core/edit/zt_record_edit_session.h"
#include "pkg_core/logging.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace zt {

class Client;
class IMetadataDefinitionLookup;
class IPenrovaCanvasPort;
class IStoreUserInfo;
class ValidationProvider;
class ZTPenrovaReformatQueue;
class ZTEventBus;

// What the layout record editor's flow calls and tells.
struct ZTPenrovaEditorServices
{
    QPointer<Client> client;
    // The editor's own bus: every message of the flow and of its session goes there.
    QPointer<ZTEventBus> bus;
    // The signed-in user's effective customer, for reading the stored file back.
    IStoreUserInfo *userInfo = nullptr;
    // The cached definitions whose "active", "name" and "sortKey" a saved file lists.
    const IMetadataDefinitionLookup *definitions = nullptr;
    // The customer edition's validation hook; none: no hook.
    std::shared_ptr<ValidationProvider> validation;
    // The font files the token tree is converted with.
    std::function<QStringList()> fontFiles;
    // The editor's text reformats: Save waits for those queued or in flight to settle, so the
    // PDF shows a value typed just before the press. None: nothing to wait for.
    QPointer<ZTPenrovaReformatQueue> reformats;
};

// The layout record editor without its widgets: the opening (the file's stored layout into the
// canvas), Validate, and Save's chain over the file's edit session: validation, the customer's
// hook, the layout definition (updated for an id above 0, else inserted), the file updated or
// inserted by its id, the default fields, the PDF render and the close. The document map and
// the token tree are taken at the press, once the reformats it finds queued or in flight have
// settled (each bounded by the queue's watchdog); the session is busy until the chain has settled,
// so a second press sends nothing, and the calls outlive the editor once they are under way (the
// lock waits for them through the session's whenSettled). Save is possible only once a load
// succeeded: an empty canvas is never stored over a layout that did not load.
class ZTPenrovaEditorFlow final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTPenrovaRecordEditor")

    enum class Load {
        loading,
        loaded,
        failed, // the lookup failed, or the canvas refused the stored layout
    };

    // The session edits the file; the canvas is the editor's. Both outlive the flow.
    ZTPenrovaEditorFlow(ZTRecordEditSession &session, IPenrovaCanvasPort &canvas,
                        ZTPenrovaEditorServices services, QObject *parent = nullptr);
    ~ZTPenrovaEditorFlow() override;

    // Reads the file's stored layout definition and loads it (an empty document when it has
    // none). Also Retry after a failed load. Ignored while busy or loading.
    QCoro::Task<Load> open();
    Load load() const { return m_load; }

    bool isBusy() const { return m_busy; }
    bool mayValidate() const;
    // Loaded, not busy, the session takes a press and shows no findings.
    bool maySave() const;

    QCoro::Task<ZTEditOutcome> validate(ZTEditLocale locale = ZTEditLocale::current());
    // Emits finished once the whole chain completed (the render's outcome aside); anything
    // short of that keeps the editor open.
    QCoro::Task<ZTEditOutcome> save(ZTEditLocale locale = ZTEditLocale::current());
    // Cancel: no press is taken from now on; a chain under way still settles.
    void cancel();

    ZTRecordEditSession *session() const { return m_session; }

Q_SIGNALS:
    void loadChanged(ZTPenrovaEditorFlow::Load load);
    void busyChanged(bool busy);
    // Save completed, or Cancel: the host closes the editor.
    void finished();

private:
    struct Chain;
    void setLoad(Load load);
    void setBusy(bool busy);
    ZTRecordEditOptions optionsFor(std::shared_ptr<Chain> chain) const;

    QPointer<ZTRecordEditSession> m_session;
    IPenrovaCanvasPort &m_canvas;
    ZTPenrovaEditorServices m_services;
    Load m_load = Load::loading;
    bool m_busy = false;
    bool m_opening = false;
    bool m_cancelled = false;
};

} // namespace zt

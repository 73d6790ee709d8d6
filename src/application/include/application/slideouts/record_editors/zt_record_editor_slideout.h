#pragma once

#include "core/apps/zt_application_component_mixin.h"
#include "core/apps/zt_application_info.h"
#include "core/composition/zt_component_context.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/metadata/metadata_components.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask_stream.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"
#include "widgets/metadata/zt_metadata_settings.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;

namespace zt {

class Client;
class FoldersStore;
class IMetadataDefinitionLookup;
class MetadataDefinitionsStore;
class SharedText;
class ZTCancelButton;
class ZTCloseButton;
class ZTEventBus;
class ZTMetadataContainer;
class ZTSaveButton;
class ZTSelectionLock;
class ZTSlideout;
class ZTUserInfoModel;
class ZTValidateButton;

// What differs between the entities that have a record editor and viewer.
struct ZTRecordSlideoutTraits
{
    EntityClass entityClass;
    // The singular word of the caption ("Folder" / "Map").
    std::function<QString(const SharedText &)> word;
    const Logger *editorLogger = nullptr;
    const Logger *viewerLogger = nullptr;
    // The stored record of that id in the entity's store of the context; null when none.
    std::function<std::shared_ptr<const IDatabaseObject>(const ZTComponentContext &context,
                                                         qint64 id)>
        findStored;
    // Calls back at every change of the entity's store of the context.
    std::function<ZTSubscription(const ZTComponentContext &context, std::function<void()> changed)>
        listen;
    // The record of a JSON object.
    std::function<std::unique_ptr<IDatabaseObject>(const JsonValue &map)> fromJson;
    // The fields the viewer always shows, by definition name.
    QStringList viewerFields;

    // The launch's record: a record id looked up in the store (the default record when the
    // store does not hold it), else the record of the payload's JSON object; the default
    // record for anything else.
    std::unique_ptr<IDatabaseObject> payloadRecord(const ZTComponentContext &context,
                                                   const QString &payload) const;
    // "<word>" for a record without an id above 0, else "<word> '<name>'"; named: always the
    // second form.
    QString caption(const SharedText &texts, const IDatabaseObject &record, bool named) const;
};

// The waits of the editors; tests set them to 0.
struct ZTRecordEditorWaits
{
    std::chrono::milliseconds delay{500}; // between a Validate or Save press and the call
};

// What the record editors and viewers share: the launch, the context's services they read, the
// caption, the frame with its form and progress pages, and the stop.
class ZTRecordSlideoutBase : public QWidget, public ZTApplicationComponentMixin
{
    Q_OBJECT
public:
    ~ZTRecordSlideoutBase() override;

    std::function<QString()> caption(QWidget *context) const override;

    const ZTRecordSlideoutTraits &traits() const { return m_traits; }
    const ZTComponentContext &context() const { return m_context; }
    ZTSlideout *slideout() const { return m_slideout; }

protected:
    // named: the caption always names the record (the viewers').
    ZTRecordSlideoutBase(const ZTComponentContext &context, const ZTRecordSlideoutTraits &traits,
                         std::optional<JsonMap> parameters, bool named, QWidget *parent);

    // The record the caption names.
    virtual const IDatabaseObject &shownRecord() const = 0;
    // Reads the services of the context.
    void readProvided();
    // The frame around the form (page 0 of the pages; page 1 the progress indicator).
    void makeFrame(QWidget *form, QList<QWidget *> buttons);
    void showProgress(bool busy);
    // Ends the slideout through the launch protocol.
    void stop();

    ZTComponentContext m_context;
    const ZTRecordSlideoutTraits &m_traits;
    std::optional<JsonMap> m_parameters;
    ZTApplicationInfo m_applicationInfo;
    QPointer<Client> m_client;
    QPointer<ZTEventBus> m_bus;
    QPointer<ZTUserInfoModel> m_userInfo;
    QPointer<MetadataDefinitionsStore> m_definitions;
    QPointer<FoldersStore> m_folders;

private:
    bool m_named;
    ZTSlideout *m_slideout = nullptr;
    QStackedWidget *m_pages = nullptr;
};

// The frame of every record editor: a pane over the record's edit session, whose fields a
// metadata container in edit mode shows, with Validate, Cancel and Save, which are the
// session's presses. The record is taken from the launch once; a change of language or theme
// only redraws. Validate and Save stay disabled while the session is busy; Cancel closes at
// once. A saved record closes the editor; findings stay at their fields, a failure is reported
// and the editor stays open. The lock the opener took for the record is released when the
// editor goes (after a save in flight has settled), once, only while signed in and never for a
// record without an id.
class ZTRecordEditorSlideout : public ZTRecordSlideoutBase
{
    Q_OBJECT
public:
    static ZTRecordEditorWaits &waits();

    ~ZTRecordEditorSlideout() override;

    // The record as the editor last read it back from the form.
    const IDatabaseObject &record() const { return *m_record; }
    ZTMetadataContainer *container() const { return m_container; }
    ZTRecordEditSession *session() const { return m_session.get(); }
    ZTValidateButton *validateButton() const { return m_validate; }
    ZTCancelButton *cancelButton() const { return m_cancel; }
    ZTSaveButton *saveButton() const { return m_save; }
    bool isBusy() const;
    // The server's findings of the last Validate or Save; none before.
    const std::optional<CorvaneValidationResult> &validationReport() const;

    void onValidateClick();
    void onSaveClick();
    virtual void onCancelClick();

Q_SIGNALS:
    // A Validate or Save press has been answered.
    void settled();

protected:
    // A member's own footer buttons, around the frame's.
    struct FooterExtras
    {
        QList<QWidget *> afterValidate; // before the space
        QList<QWidget *> afterSave;
    };
    ZTRecordEditorSlideout(const ZTComponentContext &context, const ZTRecordSlideoutTraits &traits,
                           std::optional<JsonMap> parameters, QWidget *parent,
                           FooterExtras extras = {});

    // Called by the member's constructor, once its own state is made.
    void start();

    // What the members add.
    virtual QList<CorvaneMetadataDefinition> extraDefinitions() const { return {}; }
    virtual QList<ZTMetadataItem> extraControls() { return {}; }
    // The member's own values written into a record read back from the form (picked ids).
    virtual void applyChoices(IDatabaseObject &) const {}
    // What the member writes into a copy the session sends, after its choices: what validation
    // sees, what a save validates and stores, what a clean validation changes before it is
    // stored.
    virtual void shapeSend(IDatabaseObject &, ZTSendStep) const {}
    // The definitions the form reads (a member may have its own).
    virtual const MetadataDefinitionsStore *definitions() const;
    // A member still loading what the form needs: busy as during a call.
    virtual bool isLoading() const { return false; }
    // A member's load failed: Validate and Save stay disabled.
    virtual bool isBlocked() const { return false; }
    // The dependencies were read (again).
    virtual void dependenciesRead() {}
    // The calls Validate and Save make (the entity's persister by default).
    virtual ZTRecordPersister persister() const;
    // What the server derives of a stored record before the save settles (nothing by default).
    virtual std::function<QCoro::Task<>(std::shared_ptr<const IDatabaseObject>, ZTSaveKind)>
    afterStore() const
    {
        return {};
    }
    // What follows a stored record (closing by default).
    virtual void saved(const ZTEditOutcome &outcome);
    // How a member fetches a launched id its store does not hold (none: the entity's default
    // record is edited); the session loads it.
    virtual std::function<QCoro::Task<std::shared_ptr<const IDatabaseObject>>(qint64 id)>
    launchedFetch()
    {
        return {};
    }
    // The fetch found no record.
    virtual void recordMissing() {}
    // What a member changes in the form's settings before they are shown.
    virtual void adjustSettings(ZTMetadataSettings &) const {}
    // Whether Save may be pressed besides the frame's own conditions.
    virtual bool saveAllowed() const { return true; }
    // False: no Validate button, and Save stores the record without asking the server to
    // validate it.
    virtual bool validates() const { return true; }
    // What the member shows of the launched record, before its edit session is made (the
    // record is the editor's own copy).
    virtual void prepareRecord(IDatabaseObject &) {}
    void close();

    // The edit session, for what keeps to it (a member's rules); null before the record is taken.
    const std::shared_ptr<ZTRecordEditSession> &sharedSession() const { return m_session; }
    // Builds the form again from the record (new settings, the same edit session).
    void showRecord();
    void updateBusy();
    // The caption names the record as launched, not the name being typed.
    const IDatabaseObject &shownRecord() const override;

    // The form's values with the member's choices; none when a field holds no value.
    std::shared_ptr<IDatabaseObject> readBack();

    std::shared_ptr<IDatabaseObject> m_record;

private:
    void readDependencies();
    void takeRecord();
    void onPhaseChanged(ZTRecordEditSession::Phase phase);
    void connectSession();
    void adoptLock();
    // Validate (or Save): the session's press, unless one is being answered.
    void press(bool saving);
    void finished(const ZTEditOutcome &outcome, bool saving);
    void onSessionValueChanged(const QString &key);

    bool m_taken = false;
    bool m_connected = false;
    std::shared_ptr<ZTRecordEditSession> m_session;
    std::shared_ptr<ZTSelectionLock> m_lock;
    bool m_lockAdopted = false;
    ZTMetadataContainer *m_container = nullptr;
    ZTValidateButton *m_validate = nullptr;
    ZTCancelButton *m_cancel = nullptr;
    ZTSaveButton *m_save = nullptr;
};

// The frame of every record viewer: the record read-only (its viewer fields always shown, on a
// copy), Close, and a later version in the store shown in its place.
class ZTRecordViewerSlideout : public ZTRecordSlideoutBase
{
    Q_OBJECT
public:
    ~ZTRecordViewerSlideout() override;

    const IDatabaseObject &record() const { return *m_record; }
    ZTMetadataContainer *container() const { return m_container; }
    ZTCloseButton *closeButton() const { return m_close; }
    void onCloseClick();

protected:
    // footerStart: the member's buttons before the space.
    ZTRecordViewerSlideout(const ZTComponentContext &context, const ZTRecordSlideoutTraits &traits,
                           std::optional<JsonMap> parameters, QWidget *parent,
                           QList<QWidget *> footerStart = {});
    void start();

    virtual QList<CorvaneMetadataDefinition> extraDefinitions() const { return {}; }
    virtual QList<ZTMetadataItem> extraControls() { return {}; }
    virtual const MetadataDefinitionsStore *definitions() const;
    virtual bool isLoading() const { return false; }
    virtual void dependenciesRead() {}
    // What the member shows of the launched record (the viewer's own copy).
    virtual void prepareRecord(IDatabaseObject &) {}
    // False: an inactive record is shown like an active one.
    virtual bool greysInactive() const { return true; }
    // Puts a part of the member's below the form.
    void addBelowForm(QWidget *part);

    void showRecord();
    const IDatabaseObject &shownRecord() const override { return *m_record; }

    std::shared_ptr<const IDatabaseObject> m_record;

private:
    void readDependencies();
    void onStoreChanged();

    bool m_taken = false;
    ZTSubscription m_listening;
    QString m_shownKey;
    QWidget *m_form = nullptr;
    ZTMetadataContainer *m_container = nullptr;
    ZTCloseButton *m_close = nullptr;
};

// What the metadata components of the client's registry have something for, for the fields a
// form leaves out.
const MetadataComponents &registryMetadataComponents();

} // namespace zt

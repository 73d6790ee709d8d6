#pragma once

#include "core/edit/zt_record_edit_session.h"
#include "pkg_core/logging.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace zt {

class Client;
class ValidationProvider;
class ZTEventBus;
class ZTFilenameComposerModel;
class ZTImpositionParametersModel;
class ZTValidationReportModel;

// What the imposition editor's Validate, Save and Cancel do, without a screen. Both presses
// send the session's record with "_templateDefinition" and "_filenameComposer" written from the
// models (the session keeps them, so the edited record holds what was last sent), validate it
// in the locale, await the customer's validation hook (its failure is reported and stops
// nothing), put the answer into the editor's own report model and, for a clean Save, update
// the file with its thumbnails and previews. A Save stored closes the editor's own tab; an
// update answering false, a failure or a time-out is reported and keeps it open. The presses
// are taken one at a time (busy until the last call settled); Cancel is always taken.
class ZTImpositionEditorFlow final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTImpositionEditorFlow")
    static const QString templateDefinitionField; // "_templateDefinition"
    static const QString filenameComposerField;   // "_filenameComposer"

    struct Options
    {
        QPointer<Client> client;
        QPointer<ZTEventBus> bus;
        // The customer's hook; none: nothing to await.
        ValidationProvider *hook = nullptr;
        // The editor's own report; none: the answer is not kept.
        ZTValidationReportModel *report = nullptr;
        // Closes the editor's own tab (never the active one's).
        std::function<void()> close;
    };

    // Both models outlive the flow; the session is the one the metadata form edits.
    ZTImpositionEditorFlow(std::shared_ptr<ZTRecordEditSession> session,
                           ZTImpositionParametersModel &parameters,
                           ZTFilenameComposerModel &composer, Options options,
                           QObject *parent = nullptr);
    ~ZTImpositionEditorFlow() override;

    const std::shared_ptr<ZTRecordEditSession> &session() const { return m_session; }
    // A press is under way: Validate and Save are not taken.
    bool isBusy() const { return m_session->isBusy(); }

    // Writes both definitions into the session's record.
    void prepare();
    QCoro::Task<ZTEditOutcome> validate(ZTEditLocale locale = ZTEditLocale::current());
    QCoro::Task<ZTEditOutcome> save(ZTEditLocale locale = ZTEditLocale::current());
    // Closes the tab without saving; a press in flight still settles.
    void cancel();

Q_SIGNALS:
    void busyChanged(bool busy);
    void settled(const ZTEditOutcome &outcome);

private:
    QCoro::Task<ZTEditOutcome> press(bool saves, ZTEditLocale locale);
    static ZTRecordPersister persisterFor(QPointer<Client> client, QPointer<ZTEventBus> bus,
                                          ValidationProvider *hook);
    void answered(const ZTEditOutcome &outcome);

    std::shared_ptr<ZTRecordEditSession> m_session;
    ZTImpositionParametersModel &m_parameters;
    ZTFilenameComposerModel &m_composer;
    Options m_options;
};

} // namespace zt

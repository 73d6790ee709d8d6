#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "core/edit/zt_record_persister.h"
#include "core/editors/zt_record_editor_rules.h"
#include "pkg_core/logging.h"
#include "pkg_server_utils/entity_class.h"
#include "protocol/results/results.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>

namespace zt {

class Client;
class ZTEventBus;

// How a Validate or Save press ended.
struct ZTRecordEditorOutcome
{
    enum class Kind {
        ignored,  // another press was still being answered: nothing was sent
        valid,    // validation found nothing (Validate only)
        findings, // validation found something; nothing was stored
        failed,   // a call failed; the failure was reported
        refused,  // the server stored nothing (update false, insert without an id)
        saved,
    };
    Kind kind = Kind::ignored;
    CorvaneValidationResult validation; // the answer, when validation answered
    qint64 savedId = 0;                 // the id stored, when saved

    bool isSaved() const { return kind == Kind::saved; }
};

// The record editors' Validate and Save, without a screen: the pause after the press, the
// server's validation with the locale, then insert or update by the record's id, and the
// messages on the bus. A press while another is being answered is ignored, until the last
// call has settled (not only until validation answered), so a record is never sent twice. The
// lock the editor holds is released after any save in flight has settled, also when the
// editor went meanwhile.
class ZTRecordEditorFlow final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTRecordEditorFlow")

    struct Options
    {
        ZTRecordPersister persister;
        QPointer<ZTEventBus> bus;
        std::chrono::milliseconds delay{500};
    };

    explicit ZTRecordEditorFlow(Options options, QObject *parent = nullptr);
    ~ZTRecordEditorFlow() override;

    bool isBusy() const;

    using Locale = ZTEditLocale;

    // Sends the record to validation: "All fields are valid" for an empty report, else the
    // findings' message as an error.
    QCoro::Task<ZTRecordEditorOutcome> validate(std::shared_ptr<const IDatabaseObject> record,
                                                Locale locale);
    // Validates the record and, without findings, stores it. beforeStore changes the record
    // stored after a clean validation (the customer editor's root ids).
    QCoro::Task<ZTRecordEditorOutcome>
    save(std::shared_ptr<const IDatabaseObject> record, Locale locale,
         std::function<void(IDatabaseObject &)> beforeStore = {});

    // Runs release once: now, or when the save in flight has settled.
    void releaseWhenSettled(std::function<void()> release);

Q_SIGNALS:
    void busyChanged(bool busy);

private:
    struct Shared;
    static QCoro::Task<ZTRecordEditorOutcome> run(std::shared_ptr<Shared> shared,
                                                  std::shared_ptr<const IDatabaseObject> record,
                                                  Locale locale, bool store,
                                                  std::function<void(IDatabaseObject &)> before);
    void setBusy(bool busy);

    std::shared_ptr<Shared> m_shared;
};

} // namespace zt

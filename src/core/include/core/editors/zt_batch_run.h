#pragma once

#include "core/edit/zt_record_persister.h"
#include "pkg_core/logging.h"
#include "pkg_server_utils/field_value.h"
#include "protocol/results/results.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace zt {

class ZTEventBus;

// The one field a batch changes.
struct ZTBatchField
{
    QString name;
    qint64 definitionId = 0;
    std::optional<QString> valueType;
};

// One record of a batch, as the store holds it, and the value it is to get.
struct ZTBatchItem
{
    std::shared_ptr<const IDatabaseObject> stored;
    FieldValue value;
};

// What became of one record in the last run.
struct ZTBatchRecordResult
{
    enum class Kind {
        valid,    // validation found nothing
        findings, // validation found something
        saved,
        refused, // the server stored nothing (update false, or the record is gone)
        failed,  // its call failed and ended the run
    };
    Kind kind = Kind::valid;
    CorvaneValidationResult validation;
};

// How a run ended, with real counts.
struct ZTBatchOutcome
{
    enum class End {
        ignored,   // another run was under way: nothing was sent
        done,      // every changed record had its call
        cancelled, // stopped before the next record
        failed,    // a call failed; the records before it keep their results
    };
    End end = End::ignored;
    int total = 0; // the changed records
    QHash<qint64, ZTBatchRecordResult> results;
    QList<qint64> savedIds;
    QList<qint64> failedIds; // findings, refusals and the failed call's record, in order
    // The saved files whose "fileType" is "penrova", in order.
    QList<qint64> layoutFileIds;

    // Every changed record was answered without findings or failure.
    bool isClean() const { return end == End::done && failedIds.isEmpty(); }
};

// Validate and Save of the batch record editor without a screen, each record through an edit
// session of its own (the one save path of the editors). Only the records whose value changes
// are sent, one after another, each call awaited before the next: validation gets a copy that
// names only the chosen field's definition; a save reads the record again, writes only the
// chosen field into that fresh copy and sends its version back (the server refuses a record
// changed meanwhile). A refused record is counted and the run goes on; a call that fails
// (a time-out too) ends the run. cancel() stops before the next record, after the call under
// way. Store records are never written. One message on the bus per run: "Validated" only when
// every answer was clean, else one summary of the invalid records; "Saved <s>, failed <f>" as
// OK only without failures.
class ZTBatchRun final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTBatchRun")

    struct Options
    {
        ZTRecordPersister persister;
        QPointer<ZTEventBus> bus;
        std::chrono::milliseconds delay{500}; // between the press and the first call
    };

    explicit ZTBatchRun(Options options, QObject *parent = nullptr);
    ~ZTBatchRun() override;

    // A copy of the record with the value written in; none when the value does not change it.
    static std::unique_ptr<IDatabaseObject>
    changedCopy(const IDatabaseObject &record, const ZTBatchField &field, const FieldValue &value);
    // How many of the items would change.
    static int changedCount(const QList<ZTBatchItem> &items, const ZTBatchField &field);

    bool isBusy() const;
    int progressCount() const;
    int progressTotal() const;

    QCoro::Task<ZTBatchOutcome> validate(QList<ZTBatchItem> items, ZTBatchField field,
                                         ZTEditLocale locale);
    QCoro::Task<ZTBatchOutcome> save(QList<ZTBatchItem> items, ZTBatchField field,
                                     SharedText::Language language);
    // Stops the run before its next record.
    void cancel();
    // Runs release once: now, or when the record under way has settled (also after the run
    // went, which stops it before its next record).
    void releaseWhenSettled(std::function<void()> release);

Q_SIGNALS:
    void busyChanged(bool busy);
    // After each answer, and at the start with 0.
    void progressChanged(int count, int total);

private:
    struct Shared;
    static QCoro::Task<ZTBatchOutcome> run(std::shared_ptr<Shared> shared, QList<ZTBatchItem> items,
                                           ZTBatchField field, ZTEditLocale locale, bool saving);

    std::shared_ptr<Shared> m_shared;
};

} // namespace zt

/*
 * Models the progress reports of long server jobs as records and keeps the latest one for a given
 * job. Column lists name the fields, and the record macros turn them into members, some of them
 * placed in a base struct that similar records share. A caller makes an address with
 * newTalkbackAddress, hands it to the job and to a TalkbackTracker, then feeds arriving records to
 * take or takeJsonText. The tracker replaces its state with a matching record and asks that record
 * isEnded, whose answer rests on a flag or a present result, or is a constant false where the
 * record has no end mark.
 */
#pragma once

#include "pkg_core/i_uuid_factory.h"
#include "protocol/generic/record_errors.h"
#include "protocol/results/results.h"
#include "protocol/wire/wire_record.h"

#include <optional>

// The progress records of long server jobs. Each carries the address that its caller gave to
// the job; a caller keeps only the records of its own address.
namespace zt {

// A column list is one logical line: each line but the last must end in a backslash. Notes inside
// it need the block form, because a line comment would swallow the columns joined on after it.
#define ZT_ADMIN_ACTIVATE_COLUMNS(C, X)                                                            \
    C(QString, talkbackAddress)                                                                    \
    /* Output of the run; may hold several lines. */                                               \
    C(QString, message)                                                                            \
    C(bool, ready)

// Holds the fields and the end test for both activation records, so the two cannot drift apart. It
// is not a wire record itself; the derived classes add that part.
struct AdminActivateFields
{
    ZT_RECORD_FIELDS(ZT_ADMIN_ACTIVATE_COLUMNS)

    bool isEnded() const { return ready; }
};

// Adds no fields of its own, yet stays a separate type from the scripts record. A typed stream
// call compares the exact type of an item, so one of these is not accepted where the other was
// asked for.
class CorvaneAdminActivateServerTalkback final
    : public AdminActivateFields,
      public WireRecord<CorvaneAdminActivateServerTalkback>
{
    ZT_WIRE_RECORD(CorvaneAdminActivateServerTalkback)
};

class CorvaneAdminActivateScriptsTalkback final
    : public AdminActivateFields,
      public WireRecord<CorvaneAdminActivateScriptsTalkback>
{
    ZT_WIRE_RECORD(CorvaneAdminActivateScriptsTalkback)
};

// The end mark is the ready flag, not the counters: a record with progressCurrent 10 of
// progressMaximum 10 and ready false still counts as running.
#define ZT_CORVANE_CAMPAIGN_CREATE_ALL_USER_ORDER_FOLDERS_TALKBACK_COLUMNS(C, X)                   \
    C(QString, talkbackAddress)                                                                    \
    C(QString, message)                                                                            \
    C(QString, path)                                                                               \
    C(qint64, progressCurrent)                                                                     \
    C(qint64, progressMaximum)                                                                     \
    C(bool, ready)

class CorvaneCampaignCreateAllUserOrderFoldersTalkback final
    : public WireRecord<CorvaneCampaignCreateAllUserOrderFoldersTalkback>
{
    ZT_WIRE_RECORD(CorvaneCampaignCreateAllUserOrderFoldersTalkback,
                   ZT_CORVANE_CAMPAIGN_CREATE_ALL_USER_ORDER_FOLDERS_TALKBACK_COLUMNS)

    bool isEnded() const { return ready; }
};

// Two counter pairs travel side by side, and each current value belongs with the maximum of the
// same pair when a percentage is worked out.
#define ZT_CORVANE_CAMPAIGN_CREATE_PRODUCTION_PACKAGE_TALKBACK_COLUMNS(C, X)                       \
    C(QString, talkbackAddress)                                                                    \
    C(QString, message)                                                                            \
    C(QString, path)                                                                               \
    C(qint64, progressCurrent)                                                                     \
    C(qint64, progressMaximum)                                                                     \
    C(qint64, progressSecondaryCurrent)                                                            \
    C(qint64, progressSecondaryMaximum)                                                            \
    /* The file of the finished package; set only in the record that ends the job. */              \
    C(std::optional<qint64>, zipFileId)

class CorvaneCampaignCreateProductionPackageTalkback final
    : public WireRecord<CorvaneCampaignCreateProductionPackageTalkback>
{
    ZT_WIRE_RECORD(CorvaneCampaignCreateProductionPackageTalkback,
                   ZT_CORVANE_CAMPAIGN_CREATE_PRODUCTION_PACKAGE_TALKBACK_COLUMNS)

    bool isEnded() const;
};

// The optional result doubles as the end mark: while it is absent the job runs, and its presence
// alone ends the job, whatever the counters say.
#define ZT_CORVANE_DNA_GET_HISTORY_CHANGES_TALKBACK_COLUMNS(C, X)                                  \
    C(QString, talkbackAddress)                                                                    \
    C(QString, message)                                                                            \
    C(qint64, progressCurrent)                                                                     \
    C(qint64, progressMaximum)                                                                     \
    C(qint64, customerId)                                                                          \
    C(qint64, userId)                                                                              \
    C(std::optional<CorvaneStorageDescriptionResult>, result)

class CorvaneDnaGetHistoryChangesTalkback final
    : public WireRecord<CorvaneDnaGetHistoryChangesTalkback>
{
    ZT_WIRE_RECORD(CorvaneDnaGetHistoryChangesTalkback,
                   ZT_CORVANE_DNA_GET_HISTORY_CHANGES_TALKBACK_COLUMNS)

    bool isEnded() const { return result.has_value(); }
};

#define ZT_CORVANE_ENTITY_TALKBACK_COLUMNS(C, X)                                                   \
    C(qint64, id)                                                                                  \
    C(qint64, customerId)                                                                          \
    C(QString, className)                                                                          \
    C(QString, message)                                                                            \
    C(QString, talkbackAddress)

// Progress about one record; the address is its last key. It carries no end mark.
class CorvaneEntityTalkback final : public WireRecord<CorvaneEntityTalkback>
{
    ZT_WIRE_RECORD(CorvaneEntityTalkback, ZT_CORVANE_ENTITY_TALKBACK_COLUMNS)

    bool isEnded() const { return false; }
};

// Everything but the address may be missing. A record replaces the one before it whole, so a
// message left out of a later record is gone from the tracked state, not carried over.
#define ZT_CORVANE_GENERIC_PROGRESS_TALKBACK_COLUMNS(C, X)                                         \
    C(QString, talkbackAddress)                                                                    \
    C(std::optional<qint64>, percent)                                                              \
    C(std::optional<QString>, message)                                                             \
    C(std::optional<bool>, ready)

// Here ready has three states, and isEnded tests its value, not its presence: missing gives false,
// a present false gives false, and only a present true ends the job. Testing has_value, as the
// result records do, would end the job on a present false.
class CorvaneGenericProgressTalkback final : public WireRecord<CorvaneGenericProgressTalkback>
{
    ZT_WIRE_RECORD(CorvaneGenericProgressTalkback, ZT_CORVANE_GENERIC_PROGRESS_TALKBACK_COLUMNS)

    bool isEnded() const { return ready.value_or(false); }
    // The percentage to show: a missing value counts as 0, and it is held within 0 to 100.
    int percentShown() const;
};

#define ZT_IMPORT_COUNTER_COLUMNS(C, X)                                                            \
    C(QString, talkbackAddress)                                                                    \
    C(qint64, invalid)                                                                             \
    C(qint64, created)                                                                             \
    C(qint64, saved)                                                                               \
    C(qint64, failed)                                                                              \
    C(qint64, unhandled)

// The counters of an import so far; totals, not increments.
struct ImportCounterFields
{
    ZT_RECORD_FIELDS(ZT_IMPORT_COUNTER_COLUMNS)
};

// X entries give just a name, because ImportCounterFields already declares those members with
// their types; C entries declare new ones. A counter added to the base list has to be named here
// and in the spreadsheet list as well to be part of both records.
#define ZT_CORVANE_JSON_IMPORTER_TALKBACK_COLUMNS(C, X)                                            \
    X(talkbackAddress)                                                                             \
    X(invalid)                                                                                     \
    X(created)                                                                                     \
    X(saved)                                                                                       \
    X(failed)                                                                                      \
    X(unhandled)                                                                                   \
    C(std::optional<CorvaneJsonImporterResult>, result)

// The counters come from the base and the end mark from the result, so the record that ends the
// import still carries its own totals beside the result.
class CorvaneJsonImporterTalkback final : public ImportCounterFields,
                                          public WireRecord<CorvaneJsonImporterTalkback>
{
    ZT_WIRE_RECORD(CorvaneJsonImporterTalkback, ZT_CORVANE_JSON_IMPORTER_TALKBACK_COLUMNS)

    bool isEnded() const { return result.has_value(); }
};

#define ZT_CORVANE_SPREADSHEET_IMPORT_TALKBACK_COLUMNS(C, X)                                       \
    X(talkbackAddress)                                                                             \
    X(invalid)                                                                                     \
    X(created)                                                                                     \
    X(saved)                                                                                       \
    X(failed)                                                                                      \
    X(unhandled)                                                                                   \
    C(QString, message)                                                                            \
    C(std::optional<CorvaneSpreadsheetImportResult>, result)

class CorvaneSpreadsheetImportTalkback final : public ImportCounterFields,
                                               public WireRecord<CorvaneSpreadsheetImportTalkback>
{
    ZT_WIRE_RECORD(CorvaneSpreadsheetImportTalkback, ZT_CORVANE_SPREADSHEET_IMPORT_TALKBACK_COLUMNS)

    bool isEnded() const { return result.has_value(); }
};

// There is no flag or result here, so isEnded stays false even when both counters are equal. Code
// that waits for the end of this job needs another signal, such as the end of the call itself.
#define ZT_CORVANE_WARMUP_FILE_CACHE_TALKBACK_COLUMNS(C, X)                                        \
    C(QString, talkbackAddress)                                                                    \
    C(qint64, progressCurrent)                                                                     \
    C(qint64, progressMaximum)

class CorvaneWarmupFileCacheTalkback final : public WireRecord<CorvaneWarmupFileCacheTalkback>
{
    ZT_WIRE_RECORD(CorvaneWarmupFileCacheTalkback, ZT_CORVANE_WARMUP_FILE_CACHE_TALKBACK_COLUMNS)

    bool isEnded() const { return false; }
};

// A counter pair as a whole percentage within 0 to 100; 0 for a maximum of 0.
int progressPercent(qint64 current, qint64 maximum);

// A fresh address for one job: a random version-4 UUID text, so that the jobs of different
// windows or users never mix.
QString newTalkbackAddress(IUuidFactory &factory);

// The state of one job as its talkbacks report it. Only records of exactly the job's address
// are taken; a later record replaces an earlier one whole. A record that cannot be decoded is
// dropped and changes nothing.
template <class T>
class TalkbackTracker
{
public:
    // The address is fixed for the tracker's life, so another job needs another tracker. T must
    // offer talkbackAddress, isEnded and a static fromJsonText, and must be copyable.
    explicit TalkbackTracker(QString address)
        : m_address(std::move(address))
    {}

    const QString &address() const { return m_address; }
    // True when the record is the job's own and was taken.
    bool take(const T &record)
    {
        // The match is exact and case-sensitive. With address "a1", a record for "b2" returns
        // false here and leaves the current record as it was.
        if (record.talkbackAddress != m_address)
            return false;
        // Stores a copy, so the caller's record need not outlive the call. Nothing is merged or
        // compared with the old state: if a record with 7 of 10 is followed by one with 5 of 10,
        // the tracker shows 5.
        m_current = record;
        return true;
    }
    // The same for a record still in its JSON text.
    bool takeJsonText(const QByteArray &text)
    {
        try {
            // Decoding finishes before take touches the state, so a failure halfway through the
            // text cannot leave a partly filled record behind.
            return take(T::fromJsonText(text));
        } catch (const RecordDecodeError &) {
            // Callers get the same false for unreadable text as for another job's record. Other
            // kinds of exception are not caught and reach the caller.
            return false;
        }
    }
    // Empty until the first matching record. The reference is to the tracker's own member, so it
    // shows later records too and must not be used after the tracker is gone.
    const std::optional<T> &current() const { return m_current; }
    // Judges the latest record alone and is false before the first one. The end is not latched: a
    // later matching record without an end mark turns the answer back to false.
    bool isEnded() const { return m_current && m_current->isEnded(); }

private:
    QString m_address;
    std::optional<T> m_current;
};

} // namespace zt

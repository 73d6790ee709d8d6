#pragma once

#include "pkg_core/i_uuid_factory.h"
#include "protocol/generic/record_errors.h"
#include "protocol/results/results.h"
#include "protocol/wire/wire_columns.h"

#include <optional>

// The progress records of long server jobs. Each carries the address that its caller gave to
// the job; a caller keeps only the records of its own address.
namespace zt {

struct AdminActivateFields
{
    QString talkbackAddress;
    // Output of the run; may hold several lines.
    QString message;
    bool ready = false;

    bool isEnded() const { return ready; }
};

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

class CorvaneCampaignCreateAllUserOrderFoldersTalkback final
    : public WireRecord<CorvaneCampaignCreateAllUserOrderFoldersTalkback>
{
    ZT_WIRE_RECORD(CorvaneCampaignCreateAllUserOrderFoldersTalkback)

    QString talkbackAddress;
    QString message;
    QString path;
    qint64 progressCurrent = 0;
    qint64 progressMaximum = 0;
    bool ready = false;

    bool isEnded() const { return ready; }
};

class CorvaneCampaignCreateProductionPackageTalkback final
    : public WireRecord<CorvaneCampaignCreateProductionPackageTalkback>
{
    ZT_WIRE_RECORD(CorvaneCampaignCreateProductionPackageTalkback)

    QString talkbackAddress;
    QString message;
    QString path;
    qint64 progressCurrent = 0;
    qint64 progressMaximum = 0;
    qint64 progressSecondaryCurrent = 0;
    qint64 progressSecondaryMaximum = 0;
    // The file of the finished package; set only in the record that ends the job.
    std::optional<qint64> zipFileId;

    bool isEnded() const;
};

class CorvaneDnaGetHistoryChangesTalkback final
    : public WireRecord<CorvaneDnaGetHistoryChangesTalkback>
{
    ZT_WIRE_RECORD(CorvaneDnaGetHistoryChangesTalkback)

    QString talkbackAddress;
    QString message;
    qint64 progressCurrent = 0;
    qint64 progressMaximum = 0;
    qint64 customerId = 0;
    qint64 userId = 0;
    std::optional<CorvaneStorageDescriptionResult> result;

    bool isEnded() const { return result.has_value(); }
};

// Progress about one record; the address is its last key. It carries no end mark.
class CorvaneEntityTalkback final : public WireRecord<CorvaneEntityTalkback>
{
    ZT_WIRE_RECORD(CorvaneEntityTalkback)

    qint64 id = 0;
    qint64 customerId = 0;
    QString className;
    QString message;
    QString talkbackAddress;

    bool isEnded() const { return false; }
};

class CorvaneGenericProgressTalkback final : public WireRecord<CorvaneGenericProgressTalkback>
{
    ZT_WIRE_RECORD(CorvaneGenericProgressTalkback)

    QString talkbackAddress;
    std::optional<qint64> percent;
    std::optional<QString> message;
    std::optional<bool> ready;

    bool isEnded() const { return ready.value_or(false); }
    // The percentage to show: a missing value counts as 0, and it is held within 0 to 100.
    int percentShown() const;
};

// The counters of an import so far; totals, not increments.
struct ImportCounterFields
{
    QString talkbackAddress;
    qint64 invalid = 0;
    qint64 created = 0;
    qint64 saved = 0;
    qint64 failed = 0;
    qint64 unhandled = 0;
};

class CorvaneJsonImporterTalkback final : public ImportCounterFields,
                                          public WireRecord<CorvaneJsonImporterTalkback>
{
    ZT_WIRE_RECORD(CorvaneJsonImporterTalkback)

    std::optional<CorvaneJsonImporterResult> result;

    bool isEnded() const { return result.has_value(); }
};

class CorvaneSpreadsheetImportTalkback final : public ImportCounterFields,
                                               public WireRecord<CorvaneSpreadsheetImportTalkback>
{
    ZT_WIRE_RECORD(CorvaneSpreadsheetImportTalkback)

    QString message;
    std::optional<CorvaneSpreadsheetImportResult> result;

    bool isEnded() const { return result.has_value(); }
};

class CorvaneWarmupFileCacheTalkback final : public WireRecord<CorvaneWarmupFileCacheTalkback>
{
    ZT_WIRE_RECORD(CorvaneWarmupFileCacheTalkback)

    QString talkbackAddress;
    qint64 progressCurrent = 0;
    qint64 progressMaximum = 0;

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
    explicit TalkbackTracker(QString address)
        : m_address(std::move(address))
    {}

    const QString &address() const { return m_address; }
    // True when the record is the job's own and was taken.
    bool take(const T &record)
    {
        if (record.talkbackAddress != m_address)
            return false;
        m_current = record;
        return true;
    }
    // The same for a record still in its JSON text.
    bool takeJsonText(const QByteArray &text)
    {
        try {
            return take(T::fromJsonText(text));
        } catch (const RecordDecodeError &) {
            return false;
        }
    }
    const std::optional<T> &current() const { return m_current; }
    bool isEnded() const { return m_current && m_current->isEnded(); }

private:
    QString m_address;
    std::optional<T> m_current;
};

} // namespace zt

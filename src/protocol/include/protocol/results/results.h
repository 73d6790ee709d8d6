#pragma once

#include "protocol/enums/wire_enums.h"
#include "protocol/records/entity_records.h"
#include "protocol/wire/wire_columns.h"

#include <QList>

// The answers of server calls that are not stored records.
namespace zt {

class CorvaneValidationError final : public WireRecord<CorvaneValidationError>
{
    ZT_WIRE_RECORD(CorvaneValidationError)

    std::optional<QString> instancePath;
    std::optional<QString> schemaPath;
    QString message;
};

class CorvaneValidationResult final : public WireRecord<CorvaneValidationResult>
{
    ZT_WIRE_RECORD(CorvaneValidationResult)

    QList<CorvaneValidationError> report;

    // Valid exactly when there are no findings.
    bool isValid() const { return report.isEmpty(); }
};

class CorvaneStorageDescriptionResult final : public WireRecord<CorvaneStorageDescriptionResult>
{
    ZT_WIRE_RECORD(CorvaneStorageDescriptionResult)

    QString name;
    qint64 customerId = 0;
    qint64 folderId = 0;
    CorvaneFileStorageEnum storageId = CorvaneFileStorageEnum::persistent;
    QString pathFragment;
    qint64 fileSize = 0;
    QString uploadDescriptionData;
};

class CorvaneDnaHistoryChangesResult final : public WireRecord<CorvaneDnaHistoryChangesResult>
{
    ZT_WIRE_RECORD(CorvaneDnaHistoryChangesResult)

    QString name;
    qint64 customerId = 0;
    qint64 folderId = 0;
    CorvaneFileStorageEnum storageId = CorvaneFileStorageEnum::persistent;
    QString pathFragment;
    QString uploadDescriptionData;
};

class CorvaneStockItemHistoryFetchResult final
    : public WireRecord<CorvaneStockItemHistoryFetchResult>
{
    ZT_WIRE_RECORD(CorvaneStockItemHistoryFetchResult)

    JsonBlob label;
    qint64 value = 0;
};

class CorvaneSpreadsheetImportResult final : public WireRecord<CorvaneSpreadsheetImportResult>
{
    ZT_WIRE_RECORD(CorvaneSpreadsheetImportResult)

    std::optional<QList<qint64>> ids;
    std::optional<qint64> created;
    std::optional<qint64> skipped;
    std::optional<qint64> updated;
    std::optional<qint64> rows;
    std::optional<QList<QString>> messages;
    std::optional<QList<QString>> errors;
};

class CorvaneJsonImporterResult final : public WireRecord<CorvaneJsonImporterResult>
{
    ZT_WIRE_RECORD(CorvaneJsonImporterResult)

    qint64 count = 0;
    qint64 customerId = 0;
    QList<qint64> ids;
    QString message;
    std::optional<JsonBlob> object;
    qint64 rows = 0;
};

class CorvaneSimpleOrderProcessorResult final : public WireRecord<CorvaneSimpleOrderProcessorResult>
{
    ZT_WIRE_RECORD(CorvaneSimpleOrderProcessorResult)

    CorvaneSimpleOrderProcessorStatusEnum status = CorvaneSimpleOrderProcessorStatusEnum::ok;
};

// A box of a PDF page in PDF points; its JSON form is that of PdfRect.
struct PdfBoxFields
{
    double llx = 0;
    double lly = 0;
    double urx = 0;
    double ury = 0;
};

class CorvanePdfTrimboxResult final : public PdfBoxFields,
                                      public WireRecord<CorvanePdfTrimboxResult>
{
    ZT_WIRE_RECORD(CorvanePdfTrimboxResult)
};

class CorvanePdfMediaboxResult final : public PdfBoxFields,
                                       public WireRecord<CorvanePdfMediaboxResult>
{
    ZT_WIRE_RECORD(CorvanePdfMediaboxResult)
};

class CorvanePdfBlockDim final : public WireRecord<CorvanePdfBlockDim>
{
    ZT_WIRE_RECORD(CorvanePdfBlockDim)

    qint64 pageIndex = 0;
    QString field;
    QString name;
    QString subType;
    QString type;
    double llx = 0;
    double lly = 0;
    double urx = 0;
    double ury = 0;
    double width = 0;
    double height = 0;
};

class CorvaneFileStackResult final : public WireRecord<CorvaneFileStackResult>
{
    ZT_WIRE_RECORD(CorvaneFileStackResult)

    CorvaneFile file;
    // From the top of the tree down to the file's own folder.
    QList<CorvaneFolder> folders;
};

class CorvaneEntityLocksIsLockedResult final : public WireRecord<CorvaneEntityLocksIsLockedResult>
{
    ZT_WIRE_RECORD(CorvaneEntityLocksIsLockedResult)

    bool locked = false;
    qint64 lockedBy = 0;
};

class CorvaneEntityLocksAreLockedResult final : public WireRecord<CorvaneEntityLocksAreLockedResult>
{
    ZT_WIRE_RECORD(CorvaneEntityLocksAreLockedResult)

    // Record id to lock value, written as a list of {"k", "v"} pairs.
    IntPairMap locked;

    // A value other than 0 marks the record as locked; an id not listed is not locked.
    bool isLocked(qint64 recordId) const { return locked.value(recordId).value_or(0) != 0; }
};

class CorvaneDeleteRecursiveResult final : public WireRecord<CorvaneDeleteRecursiveResult>
{
    ZT_WIRE_RECORD(CorvaneDeleteRecursiveResult)

    qint64 files = 0;
    qint64 folders = 0;
    qint64 bytes = 0;
};

class CorvaneFontInfoResult final : public WireRecord<CorvaneFontInfoResult>
{
    ZT_WIRE_RECORD(CorvaneFontInfoResult)

    QString name;
    QString postscriptName;
    QString family;
    QString familyParsed;
    QString style;
    QString styleParsed;
    QString weight;
    QString weightParsed;
    bool symbol = false;
    QString sha256hash;
    qint64 length = 0;
};

} // namespace zt

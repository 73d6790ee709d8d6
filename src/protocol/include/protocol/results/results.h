#pragma once

#include "protocol/enums/wire_enums.h"
#include "protocol/records/entity_records.h"
#include "protocol/wire/wire_record.h"

#include <QList>

// The answers of server calls that are not stored records.
namespace zt {

#define ZT_CORVANE_VALIDATION_ERROR_COLUMNS(C, X)                                                  \
    C(std::optional<QString>, instancePath)                                                        \
    C(std::optional<QString>, schemaPath)                                                          \
    C(QString, message)

class CorvaneValidationError final : public WireRecord<CorvaneValidationError>
{
    ZT_WIRE_RECORD(CorvaneValidationError, ZT_CORVANE_VALIDATION_ERROR_COLUMNS)
};

#define ZT_CORVANE_VALIDATION_RESULT_COLUMNS(C, X) C(QList<CorvaneValidationError>, report)

class CorvaneValidationResult final : public WireRecord<CorvaneValidationResult>
{
    ZT_WIRE_RECORD(CorvaneValidationResult, ZT_CORVANE_VALIDATION_RESULT_COLUMNS)

    // Valid exactly when there are no findings.
    bool isValid() const { return report.isEmpty(); }
};

#define ZT_CORVANE_STORAGE_DESCRIPTION_RESULT_COLUMNS(C, X)                                        \
    C(QString, name)                                                                               \
    C(qint64, customerId)                                                                          \
    C(qint64, folderId)                                                                            \
    C(CorvaneFileStorageEnum, storageId)                                                           \
    C(QString, pathFragment)                                                                       \
    C(qint64, fileSize)                                                                            \
    C(QString, uploadDescriptionData)

class CorvaneStorageDescriptionResult final : public WireRecord<CorvaneStorageDescriptionResult>
{
    ZT_WIRE_RECORD(CorvaneStorageDescriptionResult, ZT_CORVANE_STORAGE_DESCRIPTION_RESULT_COLUMNS)
};

#define ZT_CORVANE_DNA_HISTORY_CHANGES_RESULT_COLUMNS(C, X)                                        \
    C(QString, name)                                                                               \
    C(qint64, customerId)                                                                          \
    C(qint64, folderId)                                                                            \
    C(CorvaneFileStorageEnum, storageId)                                                           \
    C(QString, pathFragment)                                                                       \
    C(QString, uploadDescriptionData)

class CorvaneDnaHistoryChangesResult final : public WireRecord<CorvaneDnaHistoryChangesResult>
{
    ZT_WIRE_RECORD(CorvaneDnaHistoryChangesResult, ZT_CORVANE_DNA_HISTORY_CHANGES_RESULT_COLUMNS)
};

#define ZT_CORVANE_STOCK_ITEM_HISTORY_FETCH_RESULT_COLUMNS(C, X)                                   \
    C(JsonBlob, label)                                                                             \
    C(qint64, value)

class CorvaneStockItemHistoryFetchResult final
    : public WireRecord<CorvaneStockItemHistoryFetchResult>
{
    ZT_WIRE_RECORD(CorvaneStockItemHistoryFetchResult,
                   ZT_CORVANE_STOCK_ITEM_HISTORY_FETCH_RESULT_COLUMNS)
};

#define ZT_CORVANE_SPREADSHEET_IMPORT_RESULT_COLUMNS(C, X)                                         \
    C(std::optional<QList<qint64>>, ids)                                                           \
    C(std::optional<qint64>, created)                                                              \
    C(std::optional<qint64>, skipped)                                                              \
    C(std::optional<qint64>, updated)                                                              \
    C(std::optional<qint64>, rows)                                                                 \
    C(std::optional<QList<QString>>, messages)                                                     \
    C(std::optional<QList<QString>>, errors)

class CorvaneSpreadsheetImportResult final : public WireRecord<CorvaneSpreadsheetImportResult>
{
    ZT_WIRE_RECORD(CorvaneSpreadsheetImportResult, ZT_CORVANE_SPREADSHEET_IMPORT_RESULT_COLUMNS)
};

#define ZT_CORVANE_JSON_IMPORTER_RESULT_COLUMNS(C, X)                                              \
    C(qint64, count)                                                                               \
    C(qint64, customerId)                                                                          \
    C(QList<qint64>, ids)                                                                          \
    C(QString, message)                                                                            \
    C(std::optional<JsonBlob>, object)                                                             \
    C(qint64, rows)

class CorvaneJsonImporterResult final : public WireRecord<CorvaneJsonImporterResult>
{
    ZT_WIRE_RECORD(CorvaneJsonImporterResult, ZT_CORVANE_JSON_IMPORTER_RESULT_COLUMNS)
};

#define ZT_CORVANE_SIMPLE_ORDER_PROCESSOR_RESULT_COLUMNS(C, X)                                     \
    C(CorvaneSimpleOrderProcessorStatusEnum, status)

class CorvaneSimpleOrderProcessorResult final : public WireRecord<CorvaneSimpleOrderProcessorResult>
{
    ZT_WIRE_RECORD(CorvaneSimpleOrderProcessorResult,
                   ZT_CORVANE_SIMPLE_ORDER_PROCESSOR_RESULT_COLUMNS)
};

#define ZT_PDF_BOX_COLUMNS(C, X)                                                                   \
    C(double, llx)                                                                                 \
    C(double, lly)                                                                                 \
    C(double, urx)                                                                                 \
    C(double, ury)

// A box of a PDF page in PDF points; its JSON form is that of PdfRect.
struct PdfBoxFields
{
    ZT_RECORD_FIELDS(ZT_PDF_BOX_COLUMNS)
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

#define ZT_CORVANE_PDF_BLOCK_DIM_COLUMNS(C, X)                                                     \
    C(qint64, pageIndex)                                                                           \
    C(QString, field)                                                                              \
    C(QString, name)                                                                               \
    C(QString, subType)                                                                            \
    C(QString, type)                                                                               \
    C(double, llx)                                                                                 \
    C(double, lly)                                                                                 \
    C(double, urx)                                                                                 \
    C(double, ury)                                                                                 \
    C(double, width)                                                                               \
    C(double, height)

class CorvanePdfBlockDim final : public WireRecord<CorvanePdfBlockDim>
{
    ZT_WIRE_RECORD(CorvanePdfBlockDim, ZT_CORVANE_PDF_BLOCK_DIM_COLUMNS)
};

#define ZT_CORVANE_FILE_STACK_RESULT_COLUMNS(C, X)                                                 \
    C(CorvaneFile, file)                                                                           \
    /* From the top of the tree down to the file's own folder. */                                  \
    C(QList<CorvaneFolder>, folders)

class CorvaneFileStackResult final : public WireRecord<CorvaneFileStackResult>
{
    ZT_WIRE_RECORD(CorvaneFileStackResult, ZT_CORVANE_FILE_STACK_RESULT_COLUMNS)
};

#define ZT_CORVANE_ENTITY_LOCKS_IS_LOCKED_RESULT_COLUMNS(C, X)                                     \
    /* Record id to lock value, written as a list of {"k", "v"} pairs. */                          \
    C(bool, locked)                                                                                \
    C(qint64, lockedBy)

class CorvaneEntityLocksIsLockedResult final : public WireRecord<CorvaneEntityLocksIsLockedResult>
{
    ZT_WIRE_RECORD(CorvaneEntityLocksIsLockedResult,
                   ZT_CORVANE_ENTITY_LOCKS_IS_LOCKED_RESULT_COLUMNS)
};

#define ZT_CORVANE_ENTITY_LOCKS_ARE_LOCKED_RESULT_COLUMNS(C, X) C(IntPairMap, locked)

class CorvaneEntityLocksAreLockedResult final : public WireRecord<CorvaneEntityLocksAreLockedResult>
{
    ZT_WIRE_RECORD(CorvaneEntityLocksAreLockedResult,
                   ZT_CORVANE_ENTITY_LOCKS_ARE_LOCKED_RESULT_COLUMNS)

    // A value other than 0 marks the record as locked; an id not listed is not locked.
    bool isLocked(qint64 recordId) const { return locked.value(recordId).value_or(0) != 0; }
};

#define ZT_CORVANE_DELETE_RECURSIVE_RESULT_COLUMNS(C, X)                                           \
    C(qint64, files)                                                                               \
    C(qint64, folders)                                                                             \
    C(qint64, bytes)

class CorvaneDeleteRecursiveResult final : public WireRecord<CorvaneDeleteRecursiveResult>
{
    ZT_WIRE_RECORD(CorvaneDeleteRecursiveResult, ZT_CORVANE_DELETE_RECURSIVE_RESULT_COLUMNS)
};

#define ZT_CORVANE_FONT_INFO_RESULT_COLUMNS(C, X)                                                  \
    C(QString, name)                                                                               \
    C(QString, postscriptName)                                                                     \
    C(QString, family)                                                                             \
    C(QString, familyParsed)                                                                       \
    C(QString, style)                                                                              \
    C(QString, styleParsed)                                                                        \
    C(QString, weight)                                                                             \
    C(QString, weightParsed)                                                                       \
    C(bool, symbol)                                                                                \
    C(QString, sha256hash)                                                                         \
    C(qint64, length)

class CorvaneFontInfoResult final : public WireRecord<CorvaneFontInfoResult>
{
    ZT_WIRE_RECORD(CorvaneFontInfoResult, ZT_CORVANE_FONT_INFO_RESULT_COLUMNS)
};

} // namespace zt

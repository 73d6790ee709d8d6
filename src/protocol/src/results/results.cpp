/*
 * Describes for each result type which members travel and under which keys. The columns() methods
 * all work alike: the first call builds a table from the class name and pairs of key and member
 * pointer, keeps it in a function-local static and returns a reference to it. The table is thus
 * built once, even when several threads call at the same time, and callers may hold on to the
 * reference. The two PDF box results share a builder function; the others list their columns in
 * place.
 */
#include "protocol/results/results.h"

namespace zt {

namespace {

// R has to derive from PdfBoxFields, because the member pointers belong to that base and must
// apply to an R. The class name is a parameter since each box result passes its own, while the
// four columns are the same for both.
template <class R>
ColumnTable<R> pdfBoxTable(const char *className)
{
    return WireTableBuilder<R>(className)
        .add("llx", &PdfBoxFields::llx)
        .add("lly", &PdfBoxFields::lly)
        .add("urx", &PdfBoxFields::urx)
        .add("ury", &PdfBoxFields::ury)
        .build();
}

} // namespace

const ColumnTable<CorvaneValidationError> &CorvaneValidationError::columns()
{
    using R = CorvaneValidationError;
    // The compiler does not tie the key to the member: renaming a member leaves the key as it is,
    // while changing the text changes the name that the other side has to use. A member without an
    // add() is not part of the table.
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("instancePath", &R::instancePath)
                                            .add("schemaPath", &R::schemaPath)
                                            .add("message", &R::message)
                                            .build();
    return table;
}

const ColumnTable<CorvaneValidationResult> &CorvaneValidationResult::columns()
{
    // With auto the static has the type that build() returns. That has to be the ColumnTable
    // itself, because the method returns a reference to this object; a type that merely converts
    // would leave the reference bound to a temporary.
    static const auto table = WireTableBuilder<CorvaneValidationResult>(kClassName)
                                  .add("report", &CorvaneValidationResult::report)
                                  .build();
    return table;
}

const ColumnTable<CorvaneStorageDescriptionResult> &CorvaneStorageDescriptionResult::columns()
{
    using R = CorvaneStorageDescriptionResult;
    // Has the columns of CorvaneDnaHistoryChangesResult plus fileSize. The two tables are
    // separate, so a column meant for both has to be added in both.
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("name", &R::name)
                                            .add("customerId", &R::customerId)
                                            .add("folderId", &R::folderId)
                                            .add("storageId", &R::storageId)
                                            .add("pathFragment", &R::pathFragment)
                                            .add("fileSize", &R::fileSize)
                                            .add("uploadDescriptionData", &R::uploadDescriptionData)
                                            .build();
    return table;
}

const ColumnTable<CorvaneDnaHistoryChangesResult> &CorvaneDnaHistoryChangesResult::columns()
{
    using R = CorvaneDnaHistoryChangesResult;
    // Follows the order of CorvaneStorageDescriptionResult, with fileSize left out between
    // pathFragment and uploadDescriptionData.
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("name", &R::name)
                                            .add("customerId", &R::customerId)
                                            .add("folderId", &R::folderId)
                                            .add("storageId", &R::storageId)
                                            .add("pathFragment", &R::pathFragment)
                                            .add("uploadDescriptionData", &R::uploadDescriptionData)
                                            .build();
    return table;
}

const ColumnTable<CorvaneStockItemHistoryFetchResult> &CorvaneStockItemHistoryFetchResult::columns()
{
    using R = CorvaneStockItemHistoryFetchResult;
    // kClassName is looked up in the class whose columns() this is, so the same spelling gives
    // each table its own name.
    static const ColumnTable<R> table =
        WireTableBuilder<R>(kClassName).add("label", &R::label).add("value", &R::value).build();
    return table;
}

const ColumnTable<CorvaneSpreadsheetImportResult> &CorvaneSpreadsheetImportResult::columns()
{
    using R = CorvaneSpreadsheetImportResult;
    // messages and errors are separate columns and neither is derived from the other here, so an
    // empty messages says nothing about errors.
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("ids", &R::ids)
                                            .add("created", &R::created)
                                            .add("skipped", &R::skipped)
                                            .add("updated", &R::updated)
                                            .add("rows", &R::rows)
                                            .add("messages", &R::messages)
                                            .add("errors", &R::errors)
                                            .build();
    return table;
}

const ColumnTable<CorvaneJsonImporterResult> &CorvaneJsonImporterResult::columns()
{
    using R = CorvaneJsonImporterResult;
    // The key is message, in the singular, where the spreadsheet import has messages. The keys
    // that the two import results have in common are ids and rows.
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("count", &R::count)
                                            .add("customerId", &R::customerId)
                                            .add("ids", &R::ids)
                                            .add("message", &R::message)
                                            .add("object", &R::object)
                                            .add("rows", &R::rows)
                                            .build();
    return table;
}

const ColumnTable<CorvaneSimpleOrderProcessorResult> &CorvaneSimpleOrderProcessorResult::columns()
{
    static const auto table = WireTableBuilder<CorvaneSimpleOrderProcessorResult>(kClassName)
                                  .add("status", &CorvaneSimpleOrderProcessorResult::status)
                                  .build();
    return table;
}

const ColumnTable<CorvanePdfTrimboxResult> &CorvanePdfTrimboxResult::columns()
{
    // kClassName has to be passed from here, as pdfBoxTable() stands outside the class and cannot
    // look it up without qualifying it.
    static const auto table = pdfBoxTable<CorvanePdfTrimboxResult>(kClassName);
    return table;
}

const ColumnTable<CorvanePdfMediaboxResult> &CorvanePdfMediaboxResult::columns()
{
    // Trimbox and mediabox have the same four keys, so the class name is what tells the two tables
    // apart.
    static const auto table = pdfBoxTable<CorvanePdfMediaboxResult>(kClassName);
    return table;
}

const ColumnTable<CorvanePdfBlockDim> &CorvanePdfBlockDim::columns()
{
    using R = CorvanePdfBlockDim;
    // Lists the four box edges itself, because pdfBoxTable() returns a finished table. Width and
    // height are columns of their own and are not worked out from the edges: a block with llx 10,
    // urx 110 and a width left at 0 is described with width 0, so whoever fills the record has to
    // keep them in step.
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("pageIndex", &R::pageIndex)
                                            .add("field", &R::field)
                                            .add("name", &R::name)
                                            .add("subType", &R::subType)
                                            .add("type", &R::type)
                                            .add("llx", &R::llx)
                                            .add("lly", &R::lly)
                                            .add("urx", &R::urx)
                                            .add("ury", &R::ury)
                                            .add("width", &R::width)
                                            .add("height", &R::height)
                                            .build();
    return table;
}

const ColumnTable<CorvaneFileStackResult> &CorvaneFileStackResult::columns()
{
    using R = CorvaneFileStackResult;
    // The key is file, in the singular, while CorvaneDeleteRecursiveResult has files; folders is
    // spelled the same in both.
    static const ColumnTable<R> table =
        WireTableBuilder<R>(kClassName).add("file", &R::file).add("folders", &R::folders).build();
    return table;
}

const ColumnTable<CorvaneEntityLocksIsLockedResult> &CorvaneEntityLocksIsLockedResult::columns()
{
    using R = CorvaneEntityLocksIsLockedResult;
    // CorvaneEntityLocksAreLockedResult has a locked key too but no lockedBy, so code that needs
    // lockedBy has to ask for this result.
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("locked", &R::locked)
                                            .add("lockedBy", &R::lockedBy)
                                            .build();
    return table;
}

const ColumnTable<CorvaneEntityLocksAreLockedResult> &CorvaneEntityLocksAreLockedResult::columns()
{
    // The member pointer carries the type of the column, so locked may hold another type here than
    // under the same key in CorvaneEntityLocksIsLockedResult.
    static const auto table = WireTableBuilder<CorvaneEntityLocksAreLockedResult>(kClassName)
                                  .add("locked", &CorvaneEntityLocksAreLockedResult::locked)
                                  .build();
    return table;
}

const ColumnTable<CorvaneDeleteRecursiveResult> &CorvaneDeleteRecursiveResult::columns()
{
    using R = CorvaneDeleteRecursiveResult;
    // The three values are taken as the record holds them; nothing is added up here.
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("files", &R::files)
                                            .add("folders", &R::folders)
                                            .add("bytes", &R::bytes)
                                            .build();
    return table;
}

const ColumnTable<CorvaneFontInfoResult> &CorvaneFontInfoResult::columns()
{
    using R = CorvaneFontInfoResult;
    // Family, style and weight each have a second column ending in Parsed. The table does no
    // parsing, so both members of a pair have to be filled beforehand. The key sha256hash is all
    // lower case, unlike the camel case of postscriptName.
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("name", &R::name)
                                            .add("postscriptName", &R::postscriptName)
                                            .add("family", &R::family)
                                            .add("familyParsed", &R::familyParsed)
                                            .add("style", &R::style)
                                            .add("styleParsed", &R::styleParsed)
                                            .add("weight", &R::weight)
                                            .add("weightParsed", &R::weightParsed)
                                            .add("symbol", &R::symbol)
                                            .add("sha256hash", &R::sha256hash)
                                            .add("length", &R::length)
                                            .build();
    return table;
}

} // namespace zt

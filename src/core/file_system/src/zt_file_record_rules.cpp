/*
 * Holds the rules for file records that need neither server nor form: they work on the values
 * passed in and return a result. They cover the file name check, the sort key, the change of
 * region, the visibility of campaign fields and tabs, and the choice of the file whose pages are
 * previewed. That choice takes two steps: previewSource reads the link from the record, then the
 * caller fetches the linked file and passes it to previewFile.
 */
#include "core/file_system/zt_file_record_rules.h"

#include "core/services/content_viewer_service.h"
#include "core/stores/i_metadata_definition_lookup.h"
#include "pkg_server_utils/record_util.h"

#include <algorithm>

namespace zt {

namespace file_record_rules {

const QString kPdfExtension = QStringLiteral("pdf");

} // namespace file_record_rules

namespace ZTFileRecordRules {

using namespace file_record_rules;

const QStringList &pdfFileTypes()
{
    static const QStringList types{QStringLiteral("penrova"), QStringLiteral("blocks"),
                                   QStringLiteral("imposition")};
    return types;
}

std::optional<CorvaneValidationError> fileNameRule(const CorvaneFile &record,
                                                   const QStringList &types, const QString &message)
{
    // A record without a file type is looked up as an empty string, which is not in pdfFileTypes,
    // so no finding results.
    if (!types.contains(record.fileType.value_or(QString())))
        return std::nullopt;
    // This is the part after the last dot: "Poster.v2.pdf" gives "pdf". A name without a dot is
    // compared whole, so "Poster" gets a finding.
    const QString extension = record.name.section(u'.', -1);
    // Lower case only: the server's PDF pipeline may not take "Poster.PDF" for a PDF.
    if (extension == kPdfExtension)
        return std::nullopt;
    CorvaneValidationError finding;
    finding.instancePath = QStringLiteral("/name");
    finding.schemaPath = QStringLiteral("/properties/name");
    finding.message = message;
    return finding;
}

QString sortKeyFromName(const QString &name, const QString &region)
{
    // Only the name is put in upper case; the region is appended as it is.
    return name.toUpper() + region;
}

CorvaneFile regionDefinitionSwap(const CorvaneFile &record, const QString &previous,
                                 const QString &next,
                                 const QList<RecordPtr<CorvaneMetadataDefinition>> &definitions)
{
    CorvaneFile swapped = record;
    QList<qint64> ids = swapped.metadataDefinitionIds.value_or(QList<qint64>());
    // The underscore belongs to the prefix, so the region "nord" does not match a definition named
    // "nordwest_price".
    const QString leaving = previous + u'_';
    const QString joining = next + u'_';
    // Removal runs over the full list before anything is added. With ids {4, 7}, definition 7
    // "nord_price" and definition 9 "sued_price", a change from "nord" to "sued" leaves {4} and
    // then gives {4, 9}. Ids that match neither prefix keep their place.
    for (const RecordPtr<CorvaneMetadataDefinition> &definition : definitions) {
        if (!definition || !definition->id)
            continue;
        if (definition->name.startsWith(leaving))
            ids.removeAll(*definition->id);
    }
    for (const RecordPtr<CorvaneMetadataDefinition> &definition : definitions) {
        if (!definition || !definition->id)
            continue;
        if (definition->name.startsWith(joining) && !ids.contains(*definition->id))
            ids.append(*definition->id);
    }
    swapped.metadataDefinitionIds = ids;
    swapped.sortKey = sortKeyFromName(swapped.name, next);
    return swapped;
}

bool campaignUserHides(const ZTCampaignUserFacts &facts)
{
    // All four facts must hold: impersonating someone or being a manager is enough to see the
    // fields.
    return facts.inCampaignGroup && facts.validStoreUser && !facts.impersonating && !facts.manager;
}

bool showsTabs(const CorvaneFolder *root, std::optional<qint64> parentId,
               const QStringList &tabFolders, bool directOnly)
{
    if (!root || !isRecordId(root->id))
        return false;
    // With directOnly the parent must be the root itself; otherwise the depth below the root does
    // not matter.
    if (directOnly && parentId != root->id)
        return false;
    return tabFolders.contains(root->name);
}

QStringList campaignHiddenFields(const CorvaneFile &record, const QString &shopTypeField)
{
    QStringList fields;
    if (const JsonMapPtr own = record.toMap())
        fields = own->keys();
    fields << shopTypeField << QStringLiteral("campaignWeekPublished")
           << QStringLiteral("campaignWeekApproved") << QStringLiteral("campaignOrderClosed")
           << QStringLiteral("campaignItemFileLink")
           << QStringLiteral("campaignItemOrderAmountOriginalViewer")
           << QStringLiteral("campaignItemOrderAmountFixed")
           << QStringLiteral("campaignItemOrderAmountMaximum") << QStringLiteral("active")
           << QStringLiteral("fileType") << QStringLiteral("fileGroup");
    // The record's own keys can already contain some of the names added above.
    fields.removeDuplicates();
    return fields;
}

ZTPreviewSource previewSource(const CorvaneFile &record,
                              const IMetadataDefinitionLookup &definitions)
{
    ZTPreviewSource source;
    const RecordPtr<CorvaneMetadataDefinition> link =
        ZTContentViewerRules::thumbnailDefinitionOf(record, definitions);
    if (!link)
        return source;
    const FieldValue value = record.getField(link->name);
    // The link can be stored as a number or as text: 42 and " 42 " both give 42, while 0, negative
    // numbers and "abc" give no link.
    if (const qint64 *id = std::get_if<qint64>(&value); id && *id > 0)
        source.linkedId = *id;
    else if (const QString *text = std::get_if<QString>(&value)) {
        bool ok = false;
        const qint64 parsed = text->trimmed().toLongLong(&ok);
        if (ok && parsed > 0)
            source.linkedId = parsed;
    }
    source.onlyWithoutOwnContent =
        source.linkedId && pdfFileTypes().contains(record.fileType.value_or(QString()));
    return source;
}

// The result refers to one of the two files passed in, so the caller must copy it or keep both
// alive.
const CorvaneFile &previewFile(const CorvaneFile &record, const ZTPreviewSource &source,
                               const CorvaneFile *linked, bool ownContentStored)
{
    if (!source.linkedId || !linked)
        return record;
    if (source.onlyWithoutOwnContent && ownContentStored)
        return record;
    return *linked;
}

} // namespace ZTFileRecordRules

} // namespace zt

#pragma once

#include "core/stores/i_record_provider.h"
#include "pkg_core/json_value.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zt {

class IDatabaseObject;
class IMetadataDefinitionLookup;

// The file record editor's and viewer's decisions, without a screen. No rule throws.
namespace ZTFileRecordRules {

// The file types whose files must be PDF files, for Validate and Save alike, so that a clean
// Validate predicts a clean Save.
const QStringList &pdfFileTypes();

// The finding at "/name" (and "/properties/name") when the record's file type is one of the
// types and its name does not end in ".pdf" in lower case ("Poster.PDF" has the finding); a
// name without "." is tested whole. None otherwise.
// message: the finding's text in the language of the moment.
std::optional<CorvaneValidationError>
fileNameRule(const CorvaneFile &record, const QStringList &types, const QString &message);

// A store record's sort key: the upper-case of its name followed by its region.
QString sortKeyFromName(const QString &name, const QString &region);

// The record after a change of its region from `previous` to `next`: the ids of the
// definitions named "<previous>_..." leave its definition list, those named "<next>_..." join
// it (once each), and its sort key follows the name and the new region. On a clone: the
// record given stays as it is.
CorvaneFile regionDefinitionSwap(const CorvaneFile &record, const QString &previous,
                                 const QString &next,
                                 const QList<RecordPtr<CorvaneMetadataDefinition>> &definitions);

// Whether a campaign user is editing: inside the campaign application only, a member of the
// "campaign" group who is a valid store user, not impersonating and not a manager. Such a user
// sees neither the record's own rows nor the campaign fields of a "blocks" file.
struct ZTCampaignUserFacts
{
    bool inCampaignGroup = false;
    bool validStoreUser = false;
    bool impersonating = false;
    bool manager = false;
};
bool campaignUserHides(const ZTCampaignUserFacts &facts);

// Whether a file's form is laid out in tabs: its root folder is found and named among the
// folders whose files show tabs; directOnly (the viewer) also
// needs the file to lie in that folder itself, not below it.
bool showsTabs(const CorvaneFolder *root, std::optional<qint64> parentId,
               const QStringList &tabFolders, bool directOnly);

// The fields a campaign user does not see on a "blocks" file: the record's own columns, then
// the campaign fields (the shop-type field named by the customer's configuration).
QStringList campaignHiddenFields(const CorvaneFile &record, const QString &shopTypeField);

// Where the previews of a record come from: the record itself, or the file its thumbnail link
// names (the first of its definitions the lookup knows whose input type is "FileLink" with
// "useAsItemThumbnail" set, when the record has a value there). The linked file is the source
// for a template file only while the template has no stored content of its own.
struct ZTPreviewSource
{
    // The linked file's id, when the record names one.
    std::optional<qint64> linkedId;
    // Whether that needs the template's own stored content to be missing.
    bool onlyWithoutOwnContent = false;
};
ZTPreviewSource previewSource(const CorvaneFile &record,
                              const IMetadataDefinitionLookup &definitions);
// The file whose previews show: the linked file when there is one and it may be used.
const CorvaneFile &previewFile(const CorvaneFile &record, const ZTPreviewSource &source,
                               const CorvaneFile *linked, bool ownContentStored);

} // namespace ZTFileRecordRules

} // namespace zt

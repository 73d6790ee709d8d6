/*
 * Describes the child components that the file system view opens: the list of their tags, and the
 * launch data for the file and folder viewers. Both viewers share one template that serialises the
 * record into the payload, and the file viewer adds a push value of its own.
 */
#include "core/file_system/zt_file_system_children.h"

#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/services/content_viewer_service.h"

namespace zt {

namespace {

template <class Record>
ZTApplicationInfo viewerOf(const Record &stored, QList<qint64> definitionIds, const QString &tag)
{
    // The ids are replaced on a copy, so the viewer gets the definitions passed in while the
    // stored record stays as it was.
    Record record = stored;
    record.metadataDefinitionIds = std::move(definitionIds);
    ZTApplicationInfo info;
    info.componentTag = tag;
    info.payload = QString::fromUtf8(record.toJsonText());
    return info;
}

} // namespace

const std::array<QString, ZTFileSystemChildren::kTagCount> &ZTFileSystemChildren::componentTags()
{
    namespace Tags = ZTComponentTags;
    // The array has a fixed size: a surplus tag does not compile, but a missing one leaves an
    // empty string at the end, so kTagCount must change with the list.
    static const std::array<QString, kTagCount> tags = {
        Tags::batchMetadataConnectorSlideout,
        Tags::batchRecordEditorSlideout,
        Tags::batchUserConnectorSlideout,
        Tags::batchUserGroupConnectorSlideout,
        ZTContentViewerRules::kViewerTagPrefix,
        Tags::fileCopyToSlideout,
        Tags::fileRecordEditorSlideout,
        Tags::fileRecordViewerSlideout,
        Tags::folderCopyToSlideout,
        Tags::folderRecordEditorSlideout,
        Tags::folderRecordViewerSlideout,
        Tags::jsonImportApp,
        Tags::spreadsheetImportSlideout,
        Tags::metadataConnectorSlideout,
        Tags::userConnectorSlideout,
        Tags::userGroupConnectorSlideout,
        Tags::penrovaDefinitionReplaceSlideout,
    };
    return tags;
}

ZTApplicationInfo ZTFileSystemChildren::fileViewer(const CorvaneFile &stored,
                                                   QList<qint64> definitionIds)
{
    ZTApplicationInfo info =
        viewerOf(stored, std::move(definitionIds), ZTComponentTags::fileRecordViewerSlideout);
    info.pushValue = QStringLiteral("{\"readOnly\":true}");
    return info;
}

ZTApplicationInfo ZTFileSystemChildren::folderViewer(const CorvaneFolder &stored,
                                                     QList<qint64> definitionIds)
{
    return viewerOf(stored, std::move(definitionIds), ZTComponentTags::folderRecordViewerSlideout);
}

} // namespace zt

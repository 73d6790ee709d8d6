/*
 * Enters the slideout classes into a component registrar, each under its tag from ZTComponentTags.
 * Part of them are added directly, one line per class; connectors, metadata definitions,
 * spreadsheet import, template replacement and import definitions are added by functions of their
 * own, which receive the same registrar.
 */
#include "application/slideouts/zt_slideout_components.h"

#include "application/applications/file_system/zt_file_copy_to_slideout.h"
#include "application/slideouts/batch_editor/zt_batch_record_editor_slideout.h"
#include "application/slideouts/connectors/zt_connector_slideouts.h"
#include "application/slideouts/content_viewers/zt_file_content_viewers.h"
#include "application/slideouts/file_records/zt_file_record_editor_slideout.h"
#include "application/slideouts/file_records/zt_file_record_viewer_slideout.h"
#include "application/slideouts/imports/zt_spreadsheet_import_slideout.h"
#include "application/slideouts/imports/zt_template_replace_slideout.h"
#include "application/slideouts/record_editors/import_definition/zt_import_definition_slideouts.h"
#include "application/slideouts/record_editors/metadata_definition/zt_metadata_definition_record_slideouts.h"
#include "application/slideouts/record_editors/zt_record_editor_members.h"
#include "application/slideouts/zt_shop_order_trunk_form_slideout.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "pkg_core_ui/zt_component_registrar.h"

namespace zt {

// Keeps nothing itself, so each registrar needs its own call. A new slideout needs its header
// included above, a tag and a line here, or a place in one of the functions called at the end.
void registerSlideoutComponents(ZTComponentRegistrar &registrar)
{
    namespace Tags = ZTComponentTags;
    registrar.add<ZTBatchRecordEditorSlideout>(Tags::batchRecordEditorSlideout);
    // One class per kind of content. The tag is the class name without ZT and with a small first
    // letter: ZTFileContentViewerCodeSlideout goes under fileContentViewerCodeSlideout. When a
    // line is copied, both halves have to be changed, since the tag alone decides under which name
    // the class is entered.
    registrar.add<ZTFileContentViewerCodeSlideout>(Tags::fileContentViewerCodeSlideout);
    registrar.add<ZTFileContentViewerFontSlideout>(Tags::fileContentViewerFontSlideout);
    registrar.add<ZTFileContentViewerHtmlSlideout>(Tags::fileContentViewerHtmlSlideout);
    registrar.add<ZTFileContentViewerImageSlideout>(Tags::fileContentViewerImageSlideout);
    registrar.add<ZTFileContentViewerJsonSlideout>(Tags::fileContentViewerJsonSlideout);
    registrar.add<ZTFileContentViewerMarkdownSlideout>(Tags::fileContentViewerMarkdownSlideout);
    registrar.add<ZTFileContentViewerPdfSlideout>(Tags::fileContentViewerPdfSlideout);
    registrar.add<ZTFileContentViewerSpreadsheetSlideout>(
        Tags::fileContentViewerSpreadsheetSlideout);
    registrar.add<ZTFileContentViewerTxtSlideout>(Tags::fileContentViewerTxtSlideout);
    registrar.add<ZTFileContentViewerVideoSlideout>(Tags::fileContentViewerVideoSlideout);
    registrar.add<ZTFileContentViewerXmlSlideout>(Tags::fileContentViewerXmlSlideout);
    registrar.add<ZTFileCopyToSlideout>(Tags::fileCopyToSlideout);
    // The email editor has a class and a tag apart from the general file editor, so neither stands
    // in for the other.
    registrar.add<ZTFileRecordEditorEmailSlideout>(Tags::fileRecordEditorEmailSlideout);
    registrar.add<ZTFileRecordEditorSlideout>(Tags::fileRecordEditorSlideout);
    registrar.add<ZTFileRecordViewerSlideout>(Tags::fileRecordViewerSlideout);
    // Record editors and viewers come in pairs with separate tags, so a record type needs both
    // lines to be open to editing and to viewing.
    registrar.add<ZTCustomerRecordEditorSlideout>(Tags::customerRecordEditorSlideout);
    registrar.add<ZTCustomerRecordViewerSlideout>(Tags::customerRecordViewerSlideout);
    registrar.add<ZTFolderRecordEditorSlideout>(Tags::folderRecordEditorSlideout);
    registrar.add<ZTFolderRecordViewerSlideout>(Tags::folderRecordViewerSlideout);
    registrar.add<ZTShopOrderTrunkFormSlideout>(Tags::shopOrderTrunkFormSlideout);
    registrar.add<ZTUserGroupRecordEditorSlideout>(Tags::userGroupRecordEditorSlideout);
    registrar.add<ZTUserGroupRecordViewerSlideout>(Tags::userGroupRecordViewerSlideout);
    registrar.add<ZTUserRecordEditorSlideout>(Tags::userRecordEditorSlideout);
    registrar.add<ZTUserRecordViewerSlideout>(Tags::userRecordViewerSlideout);
    registrar.add<ZTUserSettingRecordEditorSlideout>(Tags::userSettingRecordEditorSlideout);
    registrar.add<ZTUserSettingRecordViewerSlideout>(Tags::userSettingRecordViewerSlideout);
    // The classes and tags of these groups are not named here. Each function gets only the
    // registrar, so nothing else passes from one call to the next.
    registerConnectorSlideouts(registrar);
    registerMetadataDefinitionSlideouts(registrar);
    registerSpreadsheetImportSlideout(registrar);
    registerTemplateReplaceSlideout(registrar);
    registerImportDefinitionSlideouts(registrar);
}

} // namespace zt

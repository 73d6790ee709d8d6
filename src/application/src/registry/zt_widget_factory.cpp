#include "application/registry/zt_widget_factory.h"

#include "application/registry/zt_unknown_components.h"
#include "core/apps/zt_component_tags.h"
#include "pkg_core_ui/zt_component_table.h"

#include <QHash>

namespace zt {

namespace {

using Constructor = IWidgetFactory::Constructor;

// Every component class offers a static create(key, parameters).
template <class T>
Constructor make()
{
    return [](const std::optional<QString> &key, const std::optional<JsonMap> &parameters) {
        return T::create(key, parameters);
    };
}

// A tag whose component does not exist yet.
const Constructor pending;

QList<ZTWidgetFactory::Row> buildTable()
{
    namespace Tags = ZTComponentTags;
    using Kind = ZTComponentKind;
    return {
        // Application
        {Tags::adminApp, Kind::Application, pending},
        {Tags::campaignApp, Kind::Application, pending},
        {Tags::chatRoomApp, Kind::Application, pending},
        {Tags::customersApp, Kind::Application, pending},
        {Tags::dashboardApp, Kind::Application, pending},
        {Tags::fileContentViewerApp, Kind::Application, pending},
        {Tags::fileRecordEditorImpositionApp, Kind::Application, pending},
        {Tags::fileRecordEditorUserDnaApp, Kind::Application, pending},
        {Tags::fileRecordViewerApp, Kind::Application, pending},
        {Tags::fileSystemApp, Kind::Application, pending},
        {Tags::importDefinitionsApp, Kind::Application, pending},
        {Tags::jsonImportApp, Kind::Application, pending},
        {Tags::metadataDefinitionsApp, Kind::Application, pending},
        {Tags::metricsMachineApp, Kind::Application, pending},
        {Tags::metricsQueueApp, Kind::Application, pending},
        {Tags::shopApp, Kind::Application, pending},
        {Tags::shopCartApp, Kind::Application, pending},
        {Tags::shopOrdersApp, Kind::Application, pending},
        {Tags::simpleOrderProcessorApp, Kind::Application, pending},
        {Tags::testApp, Kind::Application, pending},
        {Tags::unknownApp, Kind::Application, make<ZTUnknownApp>()},
        {Tags::userGroupsApp, Kind::Application, pending},
        {Tags::userSettingsApp, Kind::Application, pending},
        {Tags::usersApp, Kind::Application, pending},
        // DashboardTile
        {Tags::dashboardAllUserCount, Kind::DashboardTile, pending},
        {Tags::dashboardCampaignHeader, Kind::DashboardTile, pending},
        {Tags::dashboardCampaignManagerStatus, Kind::DashboardTile, pending},
        {Tags::dashboardCampaignUploaderStatus, Kind::DashboardTile, pending},
        {Tags::dashboardCampaignUserStatus, Kind::DashboardTile, pending},
        {Tags::dashboardCustomerStorage, Kind::DashboardTile, pending},
        {Tags::dashboardUserCount, Kind::DashboardTile, pending},
        // Slideout
        {Tags::dashboardEmailLijstDnaItemsSlideout, Kind::Slideout, pending},
        {Tags::batchMetadataConnectorSlideout, Kind::Slideout, pending},
        {Tags::batchRecordEditorSlideout, Kind::Slideout, pending},
        {Tags::batchUserConnectorSlideout, Kind::Slideout, pending},
        {Tags::batchUserGroupConnectorSlideout, Kind::Slideout, pending},
        {Tags::customerRecordEditorSlideout, Kind::Slideout, pending},
        {Tags::customerRecordViewerSlideout, Kind::Slideout, pending},
        {Tags::fileContentViewerCodeSlideout, Kind::Slideout, pending},
        {Tags::fileContentViewerFontSlideout, Kind::Slideout, pending},
        {Tags::fileContentViewerHtmlSlideout, Kind::Slideout, pending},
        {Tags::fileContentViewerImageSlideout, Kind::Slideout, pending},
        {Tags::fileContentViewerJsonSlideout, Kind::Slideout, pending},
        {Tags::fileContentViewerMarkdownSlideout, Kind::Slideout, pending},
        {Tags::fileContentViewerPdfSlideout, Kind::Slideout, pending},
        {Tags::fileContentViewerSpreadsheetSlideout, Kind::Slideout, pending},
        {Tags::fileContentViewerTxtSlideout, Kind::Slideout, pending},
        {Tags::fileContentViewerVideoSlideout, Kind::Slideout, pending},
        {Tags::fileContentViewerXmlSlideout, Kind::Slideout, pending},
        {Tags::fileCopyToSlideout, Kind::Slideout, pending},
        {Tags::fileRecordEditorEmailSlideout, Kind::Slideout, pending},
        {Tags::fileRecordEditorPenrovaSlideout, Kind::Slideout, pending},
        {Tags::fileRecordEditorSlideout, Kind::Slideout, pending},
        {Tags::fileRecordViewerSlideout, Kind::Slideout, pending},
        {Tags::folderRecordEditorSlideout, Kind::Slideout, pending},
        {Tags::folderRecordViewerSlideout, Kind::Slideout, pending},
        {Tags::importDefinitionRecordEditorSlideout, Kind::Slideout, pending},
        {Tags::importDefinitionRecordViewerSlideout, Kind::Slideout, pending},
        {Tags::metadataConnectorSlideout, Kind::Slideout, pending},
        {Tags::metadataDefinitionRecordEditorSlideout, Kind::Slideout, pending},
        {Tags::metadataDefinitionRecordViewerSlideout, Kind::Slideout, pending},
        {Tags::penrovaDefinitionReplaceSlideout, Kind::Slideout, pending},
        {Tags::shopCartFinalizeSlideout, Kind::Slideout, pending},
        {Tags::shopOrderRecordEditorSlideout, Kind::Slideout, pending},
        {Tags::shopOrderRecordViewerSlideout, Kind::Slideout, pending},
        {Tags::shopOrderTrunkFormSlideout, Kind::Slideout, pending},
        {Tags::spreadsheetImportSlideout, Kind::Slideout, pending},
        {Tags::unknownSlideout, Kind::Slideout, make<ZTUnknownSlideout>()},
        {Tags::userConnectorSlideout, Kind::Slideout, pending},
        {Tags::userGroupConnectorSlideout, Kind::Slideout, pending},
        {Tags::userGroupRecordEditorSlideout, Kind::Slideout, pending},
        {Tags::userGroupRecordViewerSlideout, Kind::Slideout, pending},
        {Tags::userRecordEditorSlideout, Kind::Slideout, pending},
        {Tags::userRecordViewerSlideout, Kind::Slideout, pending},
        {Tags::userSettingRecordEditorSlideout, Kind::Slideout, pending},
        {Tags::userSettingRecordViewerSlideout, Kind::Slideout, pending},
        // Dialog
        {Tags::loginDialog, Kind::Dialog, pending},
        {Tags::penrovaFormatterDialog, Kind::Dialog, pending},
        // DesktopPart
        {Tags::desktopBackground, Kind::DesktopPart, pending},
        {Tags::selectableDesktopBackground, Kind::DesktopPart, pending},
        {Tags::about, Kind::DesktopPart, pending},
        {Tags::buildVersion, Kind::DesktopPart, pending},
        {Tags::chatListener, Kind::DesktopPart, pending},
        {Tags::developmentIndicator, Kind::DesktopPart, pending},
        {Tags::errorHandler, Kind::DesktopPart, pending},
        {Tags::futureCallsInfo, Kind::DesktopPart, pending},
        {Tags::mailQueue, Kind::DesktopPart, pending},
        {Tags::maintenancePoller, Kind::DesktopPart, pending},
        {Tags::notifications, Kind::DesktopPart, pending},
        {Tags::serverTime, Kind::DesktopPart, pending},
        {Tags::spacer, Kind::DesktopPart, pending},
        {Tags::statusPanel, Kind::DesktopPart, pending},
        {Tags::usedStorage, Kind::DesktopPart, pending},
        {Tags::webSocketInfo, Kind::DesktopPart, pending},
        {Tags::selectableCustomerLogo, Kind::DesktopPart, pending},
        {Tags::selectableCustomerTitle, Kind::DesktopPart, pending},
        {Tags::userInfo, Kind::DesktopPart, pending},
        // EditionPart
        {Tags::defaultScaffold, Kind::EditionPart, pending},
        {Tags::defaultTabbedApplicationContainer, Kind::EditionPart, pending},
        {Tags::fandelCoScaffold, Kind::EditionPart, pending},
        {Tags::fandelCoTabbedApplicationContainer, Kind::EditionPart, pending},
        {Tags::fandelCoLoginDialog, Kind::EditionPart, pending},
        {Tags::fandelCoLoginBackground, Kind::EditionPart, pending},
        {Tags::rqScaffold, Kind::EditionPart, pending},
        {Tags::rqTabbedApplicationContainer, Kind::EditionPart, pending},
        {Tags::rqLoginDialog, Kind::EditionPart, pending},
        {Tags::rqLoginBackground, Kind::EditionPart, pending},
        {Tags::porveltScaffold, Kind::EditionPart, pending},
        {Tags::porveltTabbedApplicationContainer, Kind::EditionPart, pending},
        {Tags::porveltLoginDialog, Kind::EditionPart, pending},
        {Tags::porveltLoginBackground, Kind::EditionPart, pending},
        {Tags::tovaniScaffold, Kind::EditionPart, pending},
        {Tags::tovaniTabbedApplicationContainer, Kind::EditionPart, pending},
        {Tags::tovaniDesktopBackground, Kind::EditionPart, pending},
        {Tags::zelmoTarrowinScaffold, Kind::EditionPart, pending},
        {Tags::zelmoTarrowinTabbedApplicationContainer, Kind::EditionPart, pending},
        {Tags::zelmoTarrowinDesktopBackground, Kind::EditionPart, pending},
        {Tags::zelmoTarrowinHomepage, Kind::EditionPart, pending},
        {Tags::zelmoTarrowinLinkedin, Kind::EditionPart, pending},
        // MetadataControl
        {Tags::metadataEditorBrandList, Kind::MetadataControl, pending},
        {Tags::metadataFormBrandList, Kind::MetadataControl, pending},
        {Tags::metadataViewerBrandList, Kind::MetadataControl, pending},
        {Tags::metadataEditorCheckBox, Kind::MetadataControl, pending},
        {Tags::metadataFormCheckBox, Kind::MetadataControl, pending},
        {Tags::metadataViewerCheckBox, Kind::MetadataControl, pending},
        {Tags::metadataEditorComboBox, Kind::MetadataControl, pending},
        {Tags::metadataFormComboBox, Kind::MetadataControl, pending},
        {Tags::metadataViewerComboBox, Kind::MetadataControl, pending},
        {Tags::metadataEditorCurrencyInput, Kind::MetadataControl, pending},
        {Tags::metadataFormCurrencyInput, Kind::MetadataControl, pending},
        {Tags::metadataViewerCurrencyInput, Kind::MetadataControl, pending},
        {Tags::metadataEditorDateInput, Kind::MetadataControl, pending},
        {Tags::metadataFormDateInput, Kind::MetadataControl, pending},
        {Tags::metadataViewerDateInput, Kind::MetadataControl, pending},
        {Tags::metadataEditorDateTimeInput, Kind::MetadataControl, pending},
        {Tags::metadataFormDateTimeInput, Kind::MetadataControl, pending},
        {Tags::metadataViewerDateTimeInput, Kind::MetadataControl, pending},
        {Tags::metadataEditorDnaLink, Kind::MetadataControl, pending},
        {Tags::metadataFormDnaLink, Kind::MetadataControl, pending},
        {Tags::metadataViewerDnaLink, Kind::MetadataControl, pending},
        {Tags::metadataEditorDnaLinks, Kind::MetadataControl, pending},
        {Tags::metadataFormDnaLinks, Kind::MetadataControl, pending},
        {Tags::metadataViewerDnaLinks, Kind::MetadataControl, pending},
        {Tags::metadataEditorDummy, Kind::MetadataControl, pending},
        {Tags::metadataFormDummy, Kind::MetadataControl, pending},
        {Tags::metadataViewerDummy, Kind::MetadataControl, pending},
        {Tags::metadataEditorEMailInput, Kind::MetadataControl, pending},
        {Tags::metadataFormEMailInput, Kind::MetadataControl, pending},
        {Tags::metadataViewerEMailInput, Kind::MetadataControl, pending},
        {Tags::metadataEditorFieldSyncGroup, Kind::MetadataControl, pending},
        {Tags::metadataFormFieldSyncGroup, Kind::MetadataControl, pending},
        {Tags::metadataViewerFieldSyncGroup, Kind::MetadataControl, pending},
        {Tags::metadataEditorFileLink, Kind::MetadataControl, pending},
        {Tags::metadataFormFileLink, Kind::MetadataControl, pending},
        {Tags::metadataViewerFileLink, Kind::MetadataControl, pending},
        {Tags::metadataEditorFloatInput, Kind::MetadataControl, pending},
        {Tags::metadataFormFloatInput, Kind::MetadataControl, pending},
        {Tags::metadataViewerFloatInput, Kind::MetadataControl, pending},
        {Tags::metadataEditorFolderLink, Kind::MetadataControl, pending},
        {Tags::metadataFormFolderLink, Kind::MetadataControl, pending},
        {Tags::metadataViewerFolderLink, Kind::MetadataControl, pending},
        {Tags::metadataEditorIntegerCheckBox, Kind::MetadataControl, pending},
        {Tags::metadataFormIntegerCheckBox, Kind::MetadataControl, pending},
        {Tags::metadataViewerIntegerCheckBox, Kind::MetadataControl, pending},
        {Tags::metadataEditorIntegerInput, Kind::MetadataControl, pending},
        {Tags::metadataFormIntegerInput, Kind::MetadataControl, pending},
        {Tags::metadataViewerIntegerInput, Kind::MetadataControl, pending},
        {Tags::metadataEditorJsonProperty, Kind::MetadataControl, pending},
        {Tags::metadataFormJsonProperty, Kind::MetadataControl, pending},
        {Tags::metadataViewerJsonProperty, Kind::MetadataControl, pending},
        {Tags::metadataEditorLocaleTextAreaInput, Kind::MetadataControl, pending},
        {Tags::metadataFormLocaleTextAreaInput, Kind::MetadataControl, pending},
        {Tags::metadataViewerLocaleTextAreaInput, Kind::MetadataControl, pending},
        {Tags::metadataEditorLocaleTextInput, Kind::MetadataControl, pending},
        {Tags::metadataFormLocaleTextInput, Kind::MetadataControl, pending},
        {Tags::metadataViewerLocaleTextInput, Kind::MetadataControl, pending},
        {Tags::metadataEditorLockedByApprovalCheckBox, Kind::MetadataControl, pending},
        {Tags::metadataFormLockedByApprovalCheckBox, Kind::MetadataControl, pending},
        {Tags::metadataViewerLockedByApprovalCheckBox, Kind::MetadataControl, pending},
        {Tags::metadataEditorMultiComboBox, Kind::MetadataControl, pending},
        {Tags::metadataFormMultiComboBox, Kind::MetadataControl, pending},
        {Tags::metadataViewerMultiComboBox, Kind::MetadataControl, pending},
        {Tags::metadataEditorPdflibBlocksFieldMapping, Kind::MetadataControl, pending},
        {Tags::metadataFormPdflibBlocksFieldMapping, Kind::MetadataControl, pending},
        {Tags::metadataViewerPdflibBlocksFieldMapping, Kind::MetadataControl, pending},
        {Tags::metadataEditorPdflibBlocksTemplateLink, Kind::MetadataControl, pending},
        {Tags::metadataFormPdflibBlocksTemplateLink, Kind::MetadataControl, pending},
        {Tags::metadataViewerPdflibBlocksTemplateLink, Kind::MetadataControl, pending},
        {Tags::metadataEditorReadOnlyJsonProperty, Kind::MetadataControl, pending},
        {Tags::metadataFormReadOnlyJsonProperty, Kind::MetadataControl, pending},
        {Tags::metadataViewerReadOnlyJsonProperty, Kind::MetadataControl, pending},
        {Tags::metadataEditorShopTrunkOrderButton, Kind::MetadataControl, pending},
        {Tags::metadataFormShopTrunkOrderButton, Kind::MetadataControl, pending},
        {Tags::metadataViewerShopTrunkOrderButton, Kind::MetadataControl, pending},
        {Tags::metadataEditorShopUserItemOrderButton, Kind::MetadataControl, pending},
        {Tags::metadataFormShopUserItemOrderButton, Kind::MetadataControl, pending},
        {Tags::metadataViewerShopUserItemOrderButton, Kind::MetadataControl, pending},
        {Tags::metadataEditorStockItem, Kind::MetadataControl, pending},
        {Tags::metadataFormStockItem, Kind::MetadataControl, pending},
        {Tags::metadataViewerStockItem, Kind::MetadataControl, pending},
        {Tags::metadataEditorStockItemViewer, Kind::MetadataControl, pending},
        {Tags::metadataFormStockItemViewer, Kind::MetadataControl, pending},
        {Tags::metadataViewerStockItemViewer, Kind::MetadataControl, pending},
        {Tags::metadataEditorTextArea, Kind::MetadataControl, pending},
        {Tags::metadataFormTextArea, Kind::MetadataControl, pending},
        {Tags::metadataViewerTextArea, Kind::MetadataControl, pending},
        {Tags::metadataEditorTextInput, Kind::MetadataControl, pending},
        {Tags::metadataFormTextInput, Kind::MetadataControl, pending},
        {Tags::metadataViewerTextInput, Kind::MetadataControl, pending},
        {Tags::metadataEditorWorkflowSelect, Kind::MetadataControl, pending},
        {Tags::metadataFormWorkflowSelect, Kind::MetadataControl, pending},
        {Tags::metadataViewerWorkflowSelect, Kind::MetadataControl, pending},
        {Tags::metadataFormProductionTypeGroup, Kind::MetadataControl, pending},
        {Tags::metadataViewerProductionTypeGroup, Kind::MetadataControl, pending},
        {Tags::metadataFormShopItemOrderButton, Kind::MetadataControl, pending},
        {Tags::metadataViewerShopItemOrderButton, Kind::MetadataControl, pending},
        {Tags::metadataFormUserLink, Kind::MetadataControl, pending},
        {Tags::metadataViewerUserLink, Kind::MetadataControl, pending},
        {Tags::metadataEditorFileType, Kind::MetadataControl, pending},
        {Tags::metadataViewerFileType, Kind::MetadataControl, pending},
        {Tags::metadataFormShopOrderAmountLimitInput, Kind::MetadataControl, pending},
        {Tags::metadataEditorDummyError, Kind::MetadataControl, pending},
        {Tags::metadataViewerFileDrop, Kind::MetadataControl, pending},
        {Tags::metadataViewerLoginTime, Kind::MetadataControl, pending},
        {Tags::metadataViewerPersistTime, Kind::MetadataControl, pending},
        {Tags::metadataViewerSystemDummy, Kind::MetadataControl, pending},
        // Slideout
        {Tags::folderCopyToSlideout, Kind::Slideout, pending},
        {Tags::userSettingMetadataConnectorSlideout, Kind::Slideout, pending},
        {Tags::shopOrderUserItemFormPenrovaSlideout, Kind::Slideout, pending},
        // MetadataControl
        {Tags::metadataEditorFileDrop, Kind::MetadataControl, pending},
        // DashboardTile
        {Tags::dashboardCampaignStatus, Kind::DashboardTile, pending},
    };
}

// The registered rows, looked up by tag; built once from the table.
const ZTComponentTable &registered()
{
    static const ZTComponentTable lookup = [] {
        QList<ZTComponentTable::Row> rows;
        for (const ZTWidgetFactory::Row &row : ZTWidgetFactory::table()) {
            if (row.constructor)
                rows.append({row.tag, row.constructor});
        }
        return ZTComponentTable(rows);
    }();
    return lookup;
}

} // namespace

const QList<ZTWidgetFactory::Row> &ZTWidgetFactory::table()
{
    static const QList<Row> rows = buildTable();
    return rows;
}

const ZTWidgetFactory::Row *ZTWidgetFactory::row(const QString &tag)
{
    static const QHash<QString, const Row *> byTag = [] {
        QHash<QString, const Row *> index;
        for (const Row &entry : table())
            index.insert(entry.tag, &entry);
        return index;
    }();
    return byTag.value(tag, nullptr);
}

std::optional<IWidgetFactory::Constructor> ZTWidgetFactory::factory(const QString &tag) const
{
    return registered().factory(tag);
}

QWidget *ZTWidgetFactory::create(const QString &tag, const std::optional<QString> &key,
                                 const std::optional<JsonMap> &parameters) const
{
    return registered().create(tag, key, parameters);
}

bool ZTWidgetFactory::isRegistered(const QString &tag) const
{
    return registered().isRegistered(tag);
}

} // namespace zt

#include "application/registry/zt_widget_factory.h"

#include "application/desktop/zt_maintenance_poller.h"
#include "application/footer/zt_error_handler.h"
#include "application/login/zt_login_dialog.h"
#include "application/notifications/zt_notifications.h"
#include "application/registry/zt_unknown_components.h"
#include "application/scaffold/zt_default_scaffold.h"
#include "application/scaffold/zt_default_tabbed_application_container.h"
#include "core/apps/zt_component_tags.h"
#include "pkg_core_ui/zt_component_table.h"
#include "widgets/desktop/zt_customer_header.h"
#include "widgets/desktop/zt_desktop_background.h"
#include "widgets/desktop/zt_user_info.h"
#include "widgets/footer/zt_about.h"
#include "widgets/footer/zt_chat_listener.h"
#include "widgets/footer/zt_development_indicator.h"
#include "widgets/footer/zt_footer_indicators.h"
#include "widgets/footer/zt_status_panel.h"

#include <QHash>

namespace zt {

namespace {

using ComponentConstructor = IWidgetFactory::Constructor;

// Every component class offers a static create(key, parameters).
template <class T>
ComponentConstructor makeComponent()
{
    return [](const std::optional<QString> &key, const std::optional<JsonMap> &parameters) {
        return T::create(key, parameters);
    };
}

// A tag whose component does not exist yet.
const ComponentConstructor kPendingComponent;

QList<ZTWidgetFactory::Row> buildRegistryTable()
{
    namespace Tags = ZTComponentTags;
    using Kind = ZTComponentKind;
    return {
        // Application
        {Tags::adminApp, Kind::Application, kPendingComponent},
        {Tags::campaignApp, Kind::Application, kPendingComponent},
        {Tags::chatRoomApp, Kind::Application, kPendingComponent},
        {Tags::customersApp, Kind::Application, kPendingComponent},
        {Tags::dashboardApp, Kind::Application, kPendingComponent},
        {Tags::fileContentViewerApp, Kind::Application, kPendingComponent},
        {Tags::fileRecordEditorImpositionApp, Kind::Application, kPendingComponent},
        {Tags::fileRecordEditorUserDnaApp, Kind::Application, kPendingComponent},
        {Tags::fileRecordViewerApp, Kind::Application, kPendingComponent},
        {Tags::fileSystemApp, Kind::Application, kPendingComponent},
        {Tags::importDefinitionsApp, Kind::Application, kPendingComponent},
        {Tags::jsonImportApp, Kind::Application, kPendingComponent},
        {Tags::metadataDefinitionsApp, Kind::Application, kPendingComponent},
        {Tags::metricsMachineApp, Kind::Application, kPendingComponent},
        {Tags::metricsQueueApp, Kind::Application, kPendingComponent},
        {Tags::shopApp, Kind::Application, kPendingComponent},
        {Tags::shopCartApp, Kind::Application, kPendingComponent},
        {Tags::shopOrdersApp, Kind::Application, kPendingComponent},
        {Tags::simpleOrderProcessorApp, Kind::Application, kPendingComponent},
        {Tags::testApp, Kind::Application, kPendingComponent},
        {Tags::unknownApp, Kind::Application, makeComponent<ZTUnknownApp>()},
        {Tags::userGroupsApp, Kind::Application, kPendingComponent},
        {Tags::userSettingsApp, Kind::Application, kPendingComponent},
        {Tags::usersApp, Kind::Application, kPendingComponent},
        // DashboardTile
        {Tags::dashboardAllUserCount, Kind::DashboardTile, kPendingComponent},
        {Tags::dashboardCampaignHeader, Kind::DashboardTile, kPendingComponent},
        {Tags::dashboardCampaignManagerStatus, Kind::DashboardTile, kPendingComponent},
        {Tags::dashboardCampaignUploaderStatus, Kind::DashboardTile, kPendingComponent},
        {Tags::dashboardCampaignUserStatus, Kind::DashboardTile, kPendingComponent},
        {Tags::dashboardCustomerStorage, Kind::DashboardTile, kPendingComponent},
        {Tags::dashboardUserCount, Kind::DashboardTile, kPendingComponent},
        // Slideout
        {Tags::dashboardEmailLijstDnaItemsSlideout, Kind::Slideout, kPendingComponent},
        {Tags::batchMetadataConnectorSlideout, Kind::Slideout, kPendingComponent},
        {Tags::batchRecordEditorSlideout, Kind::Slideout, kPendingComponent},
        {Tags::batchUserConnectorSlideout, Kind::Slideout, kPendingComponent},
        {Tags::batchUserGroupConnectorSlideout, Kind::Slideout, kPendingComponent},
        {Tags::customerRecordEditorSlideout, Kind::Slideout, kPendingComponent},
        {Tags::customerRecordViewerSlideout, Kind::Slideout, kPendingComponent},
        {Tags::fileContentViewerCodeSlideout, Kind::Slideout, kPendingComponent},
        {Tags::fileContentViewerFontSlideout, Kind::Slideout, kPendingComponent},
        {Tags::fileContentViewerHtmlSlideout, Kind::Slideout, kPendingComponent},
        {Tags::fileContentViewerImageSlideout, Kind::Slideout, kPendingComponent},
        {Tags::fileContentViewerJsonSlideout, Kind::Slideout, kPendingComponent},
        {Tags::fileContentViewerMarkdownSlideout, Kind::Slideout, kPendingComponent},
        {Tags::fileContentViewerPdfSlideout, Kind::Slideout, kPendingComponent},
        {Tags::fileContentViewerSpreadsheetSlideout, Kind::Slideout, kPendingComponent},
        {Tags::fileContentViewerTxtSlideout, Kind::Slideout, kPendingComponent},
        {Tags::fileContentViewerVideoSlideout, Kind::Slideout, kPendingComponent},
        {Tags::fileContentViewerXmlSlideout, Kind::Slideout, kPendingComponent},
        {Tags::fileCopyToSlideout, Kind::Slideout, kPendingComponent},
        {Tags::fileRecordEditorEmailSlideout, Kind::Slideout, kPendingComponent},
        {Tags::fileRecordEditorPenrovaSlideout, Kind::Slideout, kPendingComponent},
        {Tags::fileRecordEditorSlideout, Kind::Slideout, kPendingComponent},
        {Tags::fileRecordViewerSlideout, Kind::Slideout, kPendingComponent},
        {Tags::folderRecordEditorSlideout, Kind::Slideout, kPendingComponent},
        {Tags::folderRecordViewerSlideout, Kind::Slideout, kPendingComponent},
        {Tags::importDefinitionRecordEditorSlideout, Kind::Slideout, kPendingComponent},
        {Tags::importDefinitionRecordViewerSlideout, Kind::Slideout, kPendingComponent},
        {Tags::metadataConnectorSlideout, Kind::Slideout, kPendingComponent},
        {Tags::metadataDefinitionRecordEditorSlideout, Kind::Slideout, kPendingComponent},
        {Tags::metadataDefinitionRecordViewerSlideout, Kind::Slideout, kPendingComponent},
        {Tags::penrovaDefinitionReplaceSlideout, Kind::Slideout, kPendingComponent},
        {Tags::shopCartFinalizeSlideout, Kind::Slideout, kPendingComponent},
        {Tags::shopOrderRecordEditorSlideout, Kind::Slideout, kPendingComponent},
        {Tags::shopOrderRecordViewerSlideout, Kind::Slideout, kPendingComponent},
        {Tags::shopOrderTrunkFormSlideout, Kind::Slideout, kPendingComponent},
        {Tags::spreadsheetImportSlideout, Kind::Slideout, kPendingComponent},
        {Tags::unknownSlideout, Kind::Slideout, makeComponent<ZTUnknownSlideout>()},
        {Tags::userConnectorSlideout, Kind::Slideout, kPendingComponent},
        {Tags::userGroupConnectorSlideout, Kind::Slideout, kPendingComponent},
        {Tags::userGroupRecordEditorSlideout, Kind::Slideout, kPendingComponent},
        {Tags::userGroupRecordViewerSlideout, Kind::Slideout, kPendingComponent},
        {Tags::userRecordEditorSlideout, Kind::Slideout, kPendingComponent},
        {Tags::userRecordViewerSlideout, Kind::Slideout, kPendingComponent},
        {Tags::userSettingRecordEditorSlideout, Kind::Slideout, kPendingComponent},
        {Tags::userSettingRecordViewerSlideout, Kind::Slideout, kPendingComponent},
        // Dialog
        {Tags::loginDialog, Kind::Dialog, makeComponent<ZTLoginDialog>()},
        {Tags::penrovaFormatterDialog, Kind::Dialog, kPendingComponent},
        // DesktopPart
        {Tags::desktopBackground, Kind::DesktopPart, makeComponent<ZTDesktopBackground>()},
        {Tags::selectableDesktopBackground, Kind::DesktopPart,
         makeComponent<ZTSelectableDesktopBackground>()},
        {Tags::about, Kind::DesktopPart, makeComponent<ZTAbout>()},
        {Tags::buildVersion, Kind::DesktopPart, makeComponent<ZTBuildVersion>()},
        {Tags::chatListener, Kind::DesktopPart, makeComponent<ZTChatListener>()},
        {Tags::developmentIndicator, Kind::DesktopPart, makeComponent<ZTDevelopmentIndicator>()},
        {Tags::errorHandler, Kind::DesktopPart, makeComponent<ZTErrorHandler>()},
        {Tags::futureCallsInfo, Kind::DesktopPart, makeComponent<ZTFutureCallsInfo>()},
        {Tags::mailQueue, Kind::DesktopPart, makeComponent<ZTMailQueue>()},
        {Tags::maintenancePoller, Kind::DesktopPart, makeComponent<ZTMaintenancePoller>()},
        {Tags::notifications, Kind::DesktopPart, makeComponent<ZTNotifications>()},
        {Tags::serverTime, Kind::DesktopPart, makeComponent<ZTServerTime>()},
        {Tags::spacer, Kind::DesktopPart, makeComponent<ZTSpacer>()},
        {Tags::statusPanel, Kind::DesktopPart, makeComponent<ZTStatusPanel>()},
        {Tags::usedStorage, Kind::DesktopPart, makeComponent<ZTUsedStorage>()},
        {Tags::webSocketInfo, Kind::DesktopPart, makeComponent<ZTWebSocketInfo>()},
        {Tags::selectableCustomerLogo, Kind::DesktopPart,
         makeComponent<ZTSelectableCustomerLogo>()},
        {Tags::selectableCustomerTitle, Kind::DesktopPart,
         makeComponent<ZTSelectableCustomerTitle>()},
        {Tags::userInfo, Kind::DesktopPart, makeComponent<ZTUserInfo>()},
        // EditionPart
        {Tags::defaultScaffold, Kind::EditionPart, makeComponent<ZTDefaultScaffold>()},
        {Tags::defaultTabbedApplicationContainer, Kind::EditionPart,
         makeComponent<ZTDefaultTabbedApplicationContainer>()},
        {Tags::fandelCoScaffold, Kind::EditionPart, kPendingComponent},
        {Tags::fandelCoTabbedApplicationContainer, Kind::EditionPart, kPendingComponent},
        {Tags::fandelCoLoginDialog, Kind::EditionPart, kPendingComponent},
        {Tags::fandelCoLoginBackground, Kind::EditionPart, kPendingComponent},
        {Tags::rqScaffold, Kind::EditionPart, kPendingComponent},
        {Tags::rqTabbedApplicationContainer, Kind::EditionPart, kPendingComponent},
        {Tags::rqLoginDialog, Kind::EditionPart, kPendingComponent},
        {Tags::rqLoginBackground, Kind::EditionPart, kPendingComponent},
        {Tags::porveltScaffold, Kind::EditionPart, kPendingComponent},
        {Tags::porveltTabbedApplicationContainer, Kind::EditionPart, kPendingComponent},
        {Tags::porveltLoginDialog, Kind::EditionPart, kPendingComponent},
        {Tags::porveltLoginBackground, Kind::EditionPart, kPendingComponent},
        {Tags::tovaniScaffold, Kind::EditionPart, kPendingComponent},
        {Tags::tovaniTabbedApplicationContainer, Kind::EditionPart, kPendingComponent},
        {Tags::tovaniDesktopBackground, Kind::EditionPart, kPendingComponent},
        {Tags::zelmoTarrowinScaffold, Kind::EditionPart, kPendingComponent},
        {Tags::zelmoTarrowinTabbedApplicationContainer, Kind::EditionPart, kPendingComponent},
        {Tags::zelmoTarrowinDesktopBackground, Kind::EditionPart, kPendingComponent},
        {Tags::zelmoTarrowinHomepage, Kind::EditionPart, kPendingComponent},
        {Tags::zelmoTarrowinLinkedin, Kind::EditionPart, kPendingComponent},
        // MetadataControl
        {Tags::metadataEditorBrandList, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormBrandList, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerBrandList, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorCheckBox, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormCheckBox, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerCheckBox, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorComboBox, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormComboBox, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerComboBox, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorCurrencyInput, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormCurrencyInput, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerCurrencyInput, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorDateInput, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormDateInput, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerDateInput, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorDateTimeInput, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormDateTimeInput, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerDateTimeInput, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorDnaLink, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormDnaLink, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerDnaLink, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorDnaLinks, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormDnaLinks, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerDnaLinks, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorDummy, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormDummy, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerDummy, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorEMailInput, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormEMailInput, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerEMailInput, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorFieldSyncGroup, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormFieldSyncGroup, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerFieldSyncGroup, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorFileLink, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormFileLink, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerFileLink, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorFloatInput, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormFloatInput, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerFloatInput, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorFolderLink, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormFolderLink, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerFolderLink, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorIntegerCheckBox, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormIntegerCheckBox, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerIntegerCheckBox, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorIntegerInput, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormIntegerInput, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerIntegerInput, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorJsonProperty, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormJsonProperty, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerJsonProperty, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorLocaleTextAreaInput, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormLocaleTextAreaInput, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerLocaleTextAreaInput, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorLocaleTextInput, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormLocaleTextInput, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerLocaleTextInput, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorLockedByApprovalCheckBox, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormLockedByApprovalCheckBox, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerLockedByApprovalCheckBox, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorMultiComboBox, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormMultiComboBox, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerMultiComboBox, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorPdflibBlocksFieldMapping, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormPdflibBlocksFieldMapping, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerPdflibBlocksFieldMapping, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorPdflibBlocksTemplateLink, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormPdflibBlocksTemplateLink, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerPdflibBlocksTemplateLink, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorReadOnlyJsonProperty, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormReadOnlyJsonProperty, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerReadOnlyJsonProperty, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorShopTrunkOrderButton, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormShopTrunkOrderButton, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerShopTrunkOrderButton, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorShopUserItemOrderButton, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormShopUserItemOrderButton, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerShopUserItemOrderButton, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorStockItem, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormStockItem, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerStockItem, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorStockItemViewer, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormStockItemViewer, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerStockItemViewer, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorTextArea, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormTextArea, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerTextArea, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorTextInput, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormTextInput, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerTextInput, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorWorkflowSelect, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormWorkflowSelect, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerWorkflowSelect, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormProductionTypeGroup, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerProductionTypeGroup, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormShopItemOrderButton, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerShopItemOrderButton, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormUserLink, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerUserLink, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorFileType, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerFileType, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataFormShopOrderAmountLimitInput, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataEditorDummyError, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerFileDrop, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerLoginTime, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerPersistTime, Kind::MetadataControl, kPendingComponent},
        {Tags::metadataViewerSystemDummy, Kind::MetadataControl, kPendingComponent},
        // Slideout
        {Tags::folderCopyToSlideout, Kind::Slideout, kPendingComponent},
        {Tags::userSettingMetadataConnectorSlideout, Kind::Slideout, kPendingComponent},
        {Tags::shopOrderUserItemFormPenrovaSlideout, Kind::Slideout, kPendingComponent},
        // MetadataControl
        {Tags::metadataEditorFileDrop, Kind::MetadataControl, kPendingComponent},
        // DashboardTile
        {Tags::dashboardCampaignStatus, Kind::DashboardTile, kPendingComponent},
    };
}

// The rows with a component, looked up by tag; built once from the table.
const ZTComponentTable &registeredComponents()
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
    static const QList<Row> rows = buildRegistryTable();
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
    return registeredComponents().factory(tag);
}

QWidget *ZTWidgetFactory::create(const QString &tag, const std::optional<QString> &key,
                                 const std::optional<JsonMap> &parameters) const
{
    return registeredComponents().create(tag, key, parameters);
}

bool ZTWidgetFactory::isRegistered(const QString &tag) const
{
    return registeredComponents().isRegistered(tag);
}

} // namespace zt

#include "application/registry/zt_widget_factory.h"

#include "application/applications/zt_applications_components.h"
#include "application/desktop/zt_application_desktop_components.h"
#include "application/footer/zt_application_footer_components.h"
#include "application/login/zt_login_components.h"
#include "application/notifications/zt_notifications_components.h"
#include "application/registry/zt_placeholder_components.h"
#include "application/scaffold/zt_scaffold_components.h"
#include "application/slideouts/zt_slideout_components.h"
#include "core/apps/zt_component_tags.h"
#include "pkg_core_ui/zt_component_registrar.h"
#include "pkg_core_ui/zt_component_table.h"
#include "widgets/desktop/zt_desktop_components.h"
#include "widgets/footer/zt_footer_components.h"
#include "widgets/metadata/metadata_type_registrations.h"

#include <QHash>

namespace zt {

namespace {

using ComponentConstructor = IWidgetFactory::Constructor;

// The constructors of ZTWidgetFactory::areaComponents() by tag.
const QHash<QString, ComponentConstructor> &areaConstructors()
{
    static const QHash<QString, ComponentConstructor> byTag = [] {
        QHash<QString, ComponentConstructor> index;
        for (const ZTComponentTable::Row &row : ZTWidgetFactory::areaComponents()) {
            if (!index.contains(row.tag))
                index.insert(row.tag, row.constructor);
        }
        return index;
    }();
    return byTag;
}

// Every tag the client names, with its kind.
struct NamedTag
{
    QString tag;
    ZTComponentKind kind;
};

QList<NamedTag> namedTags()
{
    namespace Tags = ZTComponentTags;
    using Kind = ZTComponentKind;
    return {
        // Application
        {Tags::adminApp, Kind::Application},
        {Tags::campaignApp, Kind::Application},
        {Tags::chatRoomApp, Kind::Application},
        {Tags::customersApp, Kind::Application},
        {Tags::dashboardApp, Kind::Application},
        {Tags::fileContentViewerApp, Kind::Application},
        {Tags::fileRecordEditorImpositionApp, Kind::Application},
        {Tags::fileRecordEditorUserDnaApp, Kind::Application},
        {Tags::fileRecordViewerApp, Kind::Application},
        {Tags::fileSystemApp, Kind::Application},
        {Tags::importDefinitionsApp, Kind::Application},
        {Tags::jsonImportApp, Kind::Application},
        {Tags::metadataDefinitionsApp, Kind::Application},
        {Tags::metricsMachineApp, Kind::Application},
        {Tags::metricsQueueApp, Kind::Application},
        {Tags::shopApp, Kind::Application},
        {Tags::shopCartApp, Kind::Application},
        {Tags::shopOrdersApp, Kind::Application},
        {Tags::simpleOrderProcessorApp, Kind::Application},
        {Tags::testApp, Kind::Application},
        {Tags::unknownApp, Kind::Application},
        {Tags::userGroupsApp, Kind::Application},
        {Tags::userSettingsApp, Kind::Application},
        {Tags::usersApp, Kind::Application},
        // DashboardTile
        {Tags::dashboardAllUserCount, Kind::DashboardTile},
        {Tags::dashboardCampaignHeader, Kind::DashboardTile},
        {Tags::dashboardCampaignManagerStatus, Kind::DashboardTile},
        {Tags::dashboardCampaignUploaderStatus, Kind::DashboardTile},
        {Tags::dashboardCampaignUserStatus, Kind::DashboardTile},
        {Tags::dashboardCustomerStorage, Kind::DashboardTile},
        {Tags::dashboardUserCount, Kind::DashboardTile},
        // Slideout
        {Tags::dashboardEmailLijstDnaItemsSlideout, Kind::Slideout},
        {Tags::batchMetadataConnectorSlideout, Kind::Slideout},
        {Tags::batchRecordEditorSlideout, Kind::Slideout},
        {Tags::batchUserConnectorSlideout, Kind::Slideout},
        {Tags::batchUserGroupConnectorSlideout, Kind::Slideout},
        {Tags::customerRecordEditorSlideout, Kind::Slideout},
        {Tags::customerRecordViewerSlideout, Kind::Slideout},
        {Tags::fileContentViewerCodeSlideout, Kind::Slideout},
        {Tags::fileContentViewerFontSlideout, Kind::Slideout},
        {Tags::fileContentViewerHtmlSlideout, Kind::Slideout},
        {Tags::fileContentViewerImageSlideout, Kind::Slideout},
        {Tags::fileContentViewerJsonSlideout, Kind::Slideout},
        {Tags::fileContentViewerMarkdownSlideout, Kind::Slideout},
        {Tags::fileContentViewerPdfSlideout, Kind::Slideout},
        {Tags::fileContentViewerSpreadsheetSlideout, Kind::Slideout},
        {Tags::fileContentViewerTxtSlideout, Kind::Slideout},
        {Tags::fileContentViewerVideoSlideout, Kind::Slideout},
        {Tags::fileContentViewerXmlSlideout, Kind::Slideout},
        {Tags::fileCopyToSlideout, Kind::Slideout},
        {Tags::fileRecordEditorEmailSlideout, Kind::Slideout},
        {Tags::fileRecordEditorPenrovaSlideout, Kind::Slideout},
        {Tags::fileRecordEditorSlideout, Kind::Slideout},
        {Tags::fileRecordViewerSlideout, Kind::Slideout},
        {Tags::folderRecordEditorSlideout, Kind::Slideout},
        {Tags::folderRecordViewerSlideout, Kind::Slideout},
        {Tags::importDefinitionRecordEditorSlideout, Kind::Slideout},
        {Tags::importDefinitionRecordViewerSlideout, Kind::Slideout},
        {Tags::metadataConnectorSlideout, Kind::Slideout},
        {Tags::metadataDefinitionRecordEditorSlideout, Kind::Slideout},
        {Tags::metadataDefinitionRecordViewerSlideout, Kind::Slideout},
        {Tags::penrovaDefinitionReplaceSlideout, Kind::Slideout},
        {Tags::shopCartFinalizeSlideout, Kind::Slideout},
        {Tags::shopOrderRecordEditorSlideout, Kind::Slideout},
        {Tags::shopOrderRecordViewerSlideout, Kind::Slideout},
        {Tags::shopOrderTrunkFormSlideout, Kind::Slideout},
        {Tags::spreadsheetImportSlideout, Kind::Slideout},
        {Tags::unknownSlideout, Kind::Slideout},
        {Tags::userConnectorSlideout, Kind::Slideout},
        {Tags::userGroupConnectorSlideout, Kind::Slideout},
        {Tags::userGroupRecordEditorSlideout, Kind::Slideout},
        {Tags::userGroupRecordViewerSlideout, Kind::Slideout},
        {Tags::userRecordEditorSlideout, Kind::Slideout},
        {Tags::userRecordViewerSlideout, Kind::Slideout},
        {Tags::userSettingRecordEditorSlideout, Kind::Slideout},
        {Tags::userSettingRecordViewerSlideout, Kind::Slideout},
        // Dialog
        {Tags::loginDialog, Kind::Dialog},
        {Tags::penrovaFormatterDialog, Kind::Dialog},
        {Tags::programLogDialog, Kind::Dialog},
        // DesktopPart
        {Tags::desktopBackground, Kind::DesktopPart},
        {Tags::selectableDesktopBackground, Kind::DesktopPart},
        {Tags::about, Kind::DesktopPart},
        {Tags::buildVersion, Kind::DesktopPart},
        {Tags::chatListener, Kind::DesktopPart},
        {Tags::developmentIndicator, Kind::DesktopPart},
        {Tags::errorHandler, Kind::DesktopPart},
        {Tags::futureCallsInfo, Kind::DesktopPart},
        {Tags::mailQueue, Kind::DesktopPart},
        {Tags::maintenancePoller, Kind::DesktopPart},
        {Tags::notifications, Kind::DesktopPart},
        {Tags::serverTime, Kind::DesktopPart},
        {Tags::spacer, Kind::DesktopPart},
        {Tags::statusPanel, Kind::DesktopPart},
        {Tags::usedStorage, Kind::DesktopPart},
        {Tags::webSocketInfo, Kind::DesktopPart},
        {Tags::selectableCustomerLogo, Kind::DesktopPart},
        {Tags::selectableCustomerTitle, Kind::DesktopPart},
        {Tags::userInfo, Kind::DesktopPart},
        // EditionPart
        {Tags::defaultScaffold, Kind::EditionPart},
        {Tags::defaultTabbedApplicationContainer, Kind::EditionPart},
        {Tags::fandelCoScaffold, Kind::EditionPart},
        {Tags::fandelCoTabbedApplicationContainer, Kind::EditionPart},
        {Tags::fandelCoLoginDialog, Kind::EditionPart},
        {Tags::fandelCoLoginBackground, Kind::EditionPart},
        {Tags::rqScaffold, Kind::EditionPart},
        {Tags::rqTabbedApplicationContainer, Kind::EditionPart},
        {Tags::rqLoginDialog, Kind::EditionPart},
        {Tags::rqLoginBackground, Kind::EditionPart},
        {Tags::porveltScaffold, Kind::EditionPart},
        {Tags::porveltTabbedApplicationContainer, Kind::EditionPart},
        {Tags::porveltLoginDialog, Kind::EditionPart},
        {Tags::porveltLoginBackground, Kind::EditionPart},
        {Tags::tovaniScaffold, Kind::EditionPart},
        {Tags::tovaniTabbedApplicationContainer, Kind::EditionPart},
        {Tags::tovaniDesktopBackground, Kind::EditionPart},
        {Tags::zelmoTarrowinScaffold, Kind::EditionPart},
        {Tags::zelmoTarrowinTabbedApplicationContainer, Kind::EditionPart},
        {Tags::zelmoTarrowinDesktopBackground, Kind::EditionPart},
        {Tags::zelmoTarrowinHomepage, Kind::EditionPart},
        {Tags::zelmoTarrowinLinkedin, Kind::EditionPart},
        // MetadataControl
        {Tags::metadataEditorBrandList, Kind::MetadataControl},
        {Tags::metadataFormBrandList, Kind::MetadataControl},
        {Tags::metadataViewerBrandList, Kind::MetadataControl},
        {Tags::metadataEditorCheckBox, Kind::MetadataControl},
        {Tags::metadataFormCheckBox, Kind::MetadataControl},
        {Tags::metadataViewerCheckBox, Kind::MetadataControl},
        {Tags::metadataEditorComboBox, Kind::MetadataControl},
        {Tags::metadataFormComboBox, Kind::MetadataControl},
        {Tags::metadataViewerComboBox, Kind::MetadataControl},
        {Tags::metadataEditorCurrencyInput, Kind::MetadataControl},
        {Tags::metadataFormCurrencyInput, Kind::MetadataControl},
        {Tags::metadataViewerCurrencyInput, Kind::MetadataControl},
        {Tags::metadataEditorDateInput, Kind::MetadataControl},
        {Tags::metadataFormDateInput, Kind::MetadataControl},
        {Tags::metadataViewerDateInput, Kind::MetadataControl},
        {Tags::metadataEditorDateTimeInput, Kind::MetadataControl},
        {Tags::metadataFormDateTimeInput, Kind::MetadataControl},
        {Tags::metadataViewerDateTimeInput, Kind::MetadataControl},
        {Tags::metadataEditorDnaLink, Kind::MetadataControl},
        {Tags::metadataFormDnaLink, Kind::MetadataControl},
        {Tags::metadataViewerDnaLink, Kind::MetadataControl},
        {Tags::metadataEditorDnaLinks, Kind::MetadataControl},
        {Tags::metadataFormDnaLinks, Kind::MetadataControl},
        {Tags::metadataViewerDnaLinks, Kind::MetadataControl},
        {Tags::metadataEditorDummy, Kind::MetadataControl},
        {Tags::metadataFormDummy, Kind::MetadataControl},
        {Tags::metadataViewerDummy, Kind::MetadataControl},
        {Tags::metadataEditorEMailInput, Kind::MetadataControl},
        {Tags::metadataFormEMailInput, Kind::MetadataControl},
        {Tags::metadataViewerEMailInput, Kind::MetadataControl},
        {Tags::metadataEditorFieldSyncGroup, Kind::MetadataControl},
        {Tags::metadataFormFieldSyncGroup, Kind::MetadataControl},
        {Tags::metadataViewerFieldSyncGroup, Kind::MetadataControl},
        {Tags::metadataEditorFileLink, Kind::MetadataControl},
        {Tags::metadataFormFileLink, Kind::MetadataControl},
        {Tags::metadataViewerFileLink, Kind::MetadataControl},
        {Tags::metadataEditorFloatInput, Kind::MetadataControl},
        {Tags::metadataFormFloatInput, Kind::MetadataControl},
        {Tags::metadataViewerFloatInput, Kind::MetadataControl},
        {Tags::metadataEditorFolderLink, Kind::MetadataControl},
        {Tags::metadataFormFolderLink, Kind::MetadataControl},
        {Tags::metadataViewerFolderLink, Kind::MetadataControl},
        {Tags::metadataEditorIntegerCheckBox, Kind::MetadataControl},
        {Tags::metadataFormIntegerCheckBox, Kind::MetadataControl},
        {Tags::metadataViewerIntegerCheckBox, Kind::MetadataControl},
        {Tags::metadataEditorIntegerInput, Kind::MetadataControl},
        {Tags::metadataFormIntegerInput, Kind::MetadataControl},
        {Tags::metadataViewerIntegerInput, Kind::MetadataControl},
        {Tags::metadataEditorJsonProperty, Kind::MetadataControl},
        {Tags::metadataFormJsonProperty, Kind::MetadataControl},
        {Tags::metadataViewerJsonProperty, Kind::MetadataControl},
        {Tags::metadataEditorLocaleTextAreaInput, Kind::MetadataControl},
        {Tags::metadataFormLocaleTextAreaInput, Kind::MetadataControl},
        {Tags::metadataViewerLocaleTextAreaInput, Kind::MetadataControl},
        {Tags::metadataEditorLocaleTextInput, Kind::MetadataControl},
        {Tags::metadataFormLocaleTextInput, Kind::MetadataControl},
        {Tags::metadataViewerLocaleTextInput, Kind::MetadataControl},
        {Tags::metadataEditorLockedByApprovalCheckBox, Kind::MetadataControl},
        {Tags::metadataFormLockedByApprovalCheckBox, Kind::MetadataControl},
        {Tags::metadataViewerLockedByApprovalCheckBox, Kind::MetadataControl},
        {Tags::metadataEditorMultiComboBox, Kind::MetadataControl},
        {Tags::metadataFormMultiComboBox, Kind::MetadataControl},
        {Tags::metadataViewerMultiComboBox, Kind::MetadataControl},
        {Tags::metadataEditorPdflibBlocksFieldMapping, Kind::MetadataControl},
        {Tags::metadataFormPdflibBlocksFieldMapping, Kind::MetadataControl},
        {Tags::metadataViewerPdflibBlocksFieldMapping, Kind::MetadataControl},
        {Tags::metadataEditorPdflibBlocksTemplateLink, Kind::MetadataControl},
        {Tags::metadataFormPdflibBlocksTemplateLink, Kind::MetadataControl},
        {Tags::metadataViewerPdflibBlocksTemplateLink, Kind::MetadataControl},
        {Tags::metadataEditorReadOnlyJsonProperty, Kind::MetadataControl},
        {Tags::metadataFormReadOnlyJsonProperty, Kind::MetadataControl},
        {Tags::metadataViewerReadOnlyJsonProperty, Kind::MetadataControl},
        {Tags::metadataEditorShopTrunkOrderButton, Kind::MetadataControl},
        {Tags::metadataFormShopTrunkOrderButton, Kind::MetadataControl},
        {Tags::metadataViewerShopTrunkOrderButton, Kind::MetadataControl},
        {Tags::metadataEditorShopUserItemOrderButton, Kind::MetadataControl},
        {Tags::metadataFormShopUserItemOrderButton, Kind::MetadataControl},
        {Tags::metadataViewerShopUserItemOrderButton, Kind::MetadataControl},
        {Tags::metadataEditorStockItem, Kind::MetadataControl},
        {Tags::metadataFormStockItem, Kind::MetadataControl},
        {Tags::metadataViewerStockItem, Kind::MetadataControl},
        {Tags::metadataEditorStockItemViewer, Kind::MetadataControl},
        {Tags::metadataFormStockItemViewer, Kind::MetadataControl},
        {Tags::metadataViewerStockItemViewer, Kind::MetadataControl},
        {Tags::metadataEditorTextArea, Kind::MetadataControl},
        {Tags::metadataFormTextArea, Kind::MetadataControl},
        {Tags::metadataViewerTextArea, Kind::MetadataControl},
        {Tags::metadataEditorTextInput, Kind::MetadataControl},
        {Tags::metadataFormTextInput, Kind::MetadataControl},
        {Tags::metadataViewerTextInput, Kind::MetadataControl},
        {Tags::metadataEditorWorkflowSelect, Kind::MetadataControl},
        {Tags::metadataFormWorkflowSelect, Kind::MetadataControl},
        {Tags::metadataViewerWorkflowSelect, Kind::MetadataControl},
        {Tags::metadataFormProductionTypeGroup, Kind::MetadataControl},
        {Tags::metadataViewerProductionTypeGroup, Kind::MetadataControl},
        {Tags::metadataFormShopItemOrderButton, Kind::MetadataControl},
        {Tags::metadataViewerShopItemOrderButton, Kind::MetadataControl},
        {Tags::metadataFormUserLink, Kind::MetadataControl},
        {Tags::metadataViewerUserLink, Kind::MetadataControl},
        {Tags::metadataEditorFileType, Kind::MetadataControl},
        {Tags::metadataViewerFileType, Kind::MetadataControl},
        {Tags::metadataFormShopOrderAmountLimitInput, Kind::MetadataControl},
        {Tags::metadataEditorDummyError, Kind::MetadataControl},
        {Tags::metadataViewerFileDrop, Kind::MetadataControl},
        {Tags::metadataViewerLoginTime, Kind::MetadataControl},
        {Tags::metadataViewerPersistTime, Kind::MetadataControl},
        {Tags::metadataViewerSystemDummy, Kind::MetadataControl},
        // Slideout
        {Tags::folderCopyToSlideout, Kind::Slideout},
        {Tags::userSettingMetadataConnectorSlideout, Kind::Slideout},
        {Tags::shopOrderUserItemFormPenrovaSlideout, Kind::Slideout},
        // MetadataControl
        {Tags::metadataEditorFileDrop, Kind::MetadataControl},
        // DashboardTile
        {Tags::dashboardCampaignStatus, Kind::DashboardTile},
    };
}

// A tag has a component when an area registered it; the others are pending.
QList<ZTWidgetFactory::Row> buildRegistryTable()
{
    QList<ZTWidgetFactory::Row> rows;
    for (NamedTag &named : namedTags()) {
        ComponentConstructor constructor = areaConstructors().value(named.tag);
        rows.append({std::move(named.tag), named.kind, std::move(constructor)});
    }
    return rows;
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

const QList<ZTComponentTable::Row> &ZTWidgetFactory::areaComponents()
{
    // One line per folder that has components.
    static const QList<ZTComponentTable::Row> rows = [] {
        ZTComponentRegistrar registrar;
        registerPlaceholderComponents(registrar);
        registerLoginComponents(registrar);
        registerDesktopComponents(registrar);
        registerApplicationDesktopComponents(registrar);
        registerFooterComponents(registrar);
        registerApplicationFooterComponents(registrar);
        registerNotificationsComponents(registrar);
        registerScaffoldComponents(registrar);
        registerMetadataComponents(registrar);
        registerApplicationsComponents(registrar);
        registerSlideoutComponents(registrar);
        return registrar.rows();
    }();
    return rows;
}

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
                                 const std::optional<JsonMap> &parameters, QWidget *parent) const
{
    return registeredComponents().create(tag, key, parameters, parent);
}

bool ZTWidgetFactory::isRegistered(const QString &tag) const
{
    return registeredComponents().isRegistered(tag);
}

} // namespace zt

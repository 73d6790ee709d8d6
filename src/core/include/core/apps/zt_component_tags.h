#pragma once

#include <QString>
#include <QStringList>

namespace zt {

// Every component tag the client names, one constant each, so that no code spells a tag
// itself. The registry's table gives each one its kind and, once it exists, its component.
namespace ZTComponentTags {

// Applications
inline const QString adminApp = QStringLiteral("zt-admin-app");
inline const QString campaignApp = QStringLiteral("zt-campaign-app");
inline const QString chatRoomApp = QStringLiteral("zt-chat-room-app");
inline const QString customersApp = QStringLiteral("zt-customers-app");
inline const QString dashboardApp = QStringLiteral("zt-dashboard-app");
inline const QString fileContentViewerApp = QStringLiteral("zt-file-content-viewer-app");
inline const QString fileRecordEditorImpositionApp =
    QStringLiteral("zt-file-record-editor-imposition-app");
inline const QString fileRecordEditorUserDnaApp =
    QStringLiteral("zt-file-record-editor-user-dna-app");
inline const QString fileRecordViewerApp = QStringLiteral("zt-file-record-viewer-app");
inline const QString fileSystemApp = QStringLiteral("zt-file-system-app");
inline const QString importDefinitionsApp = QStringLiteral("zt-import-definitions-app");
inline const QString jsonImportApp = QStringLiteral("zt-json-import-app");
inline const QString metadataDefinitionsApp = QStringLiteral("zt-metadata-definitions-app");
inline const QString metricsMachineApp = QStringLiteral("zt-metrics-machine-app");
inline const QString metricsQueueApp = QStringLiteral("zt-metrics-queue-app");
inline const QString shopApp = QStringLiteral("zt-shop-app");
inline const QString shopCartApp = QStringLiteral("zt-shop-cart-app");
inline const QString shopOrdersApp = QStringLiteral("zt-shop-orders-app");
inline const QString simpleOrderProcessorApp = QStringLiteral("zt-simple-order-processor-app");
inline const QString testApp = QStringLiteral("zt-test-app");
inline const QString unknownApp = QStringLiteral("zt-unknown-app");
inline const QString userGroupsApp = QStringLiteral("zt-user-groups-app");
inline const QString userSettingsApp = QStringLiteral("zt-user-settings-app");
inline const QString usersApp = QStringLiteral("zt-users-app");

// Dashboard tiles
inline const QString dashboardAllUserCount = QStringLiteral("zt-dashboard-all-user-count");
inline const QString dashboardCampaignHeader = QStringLiteral("zt-dashboard-campaign-header");
inline const QString dashboardCampaignManagerStatus =
    QStringLiteral("zt-dashboard-campaign-manager-status");
inline const QString dashboardCampaignUploaderStatus =
    QStringLiteral("zt-dashboard-campaign-uploader-status");
inline const QString dashboardCampaignUserStatus =
    QStringLiteral("zt-dashboard-campaign-user-status");
inline const QString dashboardCustomerStorage = QStringLiteral("zt-dashboard-customer-storage");
inline const QString dashboardUserCount = QStringLiteral("zt-dashboard-user-count");

// Slideouts
inline const QString dashboardEmailLijstDnaItemsSlideout =
    QStringLiteral("zt-dashboard-email-lijst-dna-items-slideout");
inline const QString batchMetadataConnectorSlideout =
    QStringLiteral("zt-batch-metadata-connector-slideout");
inline const QString batchRecordEditorSlideout = QStringLiteral("zt-batch-record-editor-slideout");
inline const QString batchUserConnectorSlideout =
    QStringLiteral("zt-batch-user-connector-slideout");
inline const QString batchUserGroupConnectorSlideout =
    QStringLiteral("zt-batch-user-group-connector-slideout");
inline const QString customerRecordEditorSlideout =
    QStringLiteral("zt-customer-record-editor-slideout");
inline const QString customerRecordViewerSlideout =
    QStringLiteral("zt-customer-record-viewer-slideout");
inline const QString fileContentViewerCodeSlideout =
    QStringLiteral("zt-file-content-viewer-code-slideout");
inline const QString fileContentViewerFontSlideout =
    QStringLiteral("zt-file-content-viewer-font-slideout");
inline const QString fileContentViewerHtmlSlideout =
    QStringLiteral("zt-file-content-viewer-html-slideout");
inline const QString fileContentViewerImageSlideout =
    QStringLiteral("zt-file-content-viewer-image-slideout");
inline const QString fileContentViewerJsonSlideout =
    QStringLiteral("zt-file-content-viewer-json-slideout");
inline const QString fileContentViewerMarkdownSlideout =
    QStringLiteral("zt-file-content-viewer-markdown-slideout");
inline const QString fileContentViewerPdfSlideout =
    QStringLiteral("zt-file-content-viewer-pdf-slideout");
inline const QString fileContentViewerSpreadsheetSlideout =
    QStringLiteral("zt-file-content-viewer-spreadsheet-slideout");
inline const QString fileContentViewerTxtSlideout =
    QStringLiteral("zt-file-content-viewer-txt-slideout");
inline const QString fileContentViewerVideoSlideout =
    QStringLiteral("zt-file-content-viewer-video-slideout");
inline const QString fileContentViewerXmlSlideout =
    QStringLiteral("zt-file-content-viewer-xml-slideout");
inline const QString fileCopyToSlideout = QStringLiteral("zt-file-copy-to-slideout");
inline const QString fileRecordEditorEmailSlideout =
    QStringLiteral("zt-file-record-editor-email-slideout");
inline const QString fileRecordEditorPenrovaSlideout =
    QStringLiteral("zt-file-record-editor-penrova-slideout");
inline const QString fileRecordEditorSlideout = QStringLiteral("zt-file-record-editor-slideout");
inline const QString fileRecordViewerSlideout = QStringLiteral("zt-file-record-viewer-slideout");
inline const QString folderRecordEditorSlideout =
    QStringLiteral("zt-folder-record-editor-slideout");
inline const QString folderRecordViewerSlideout =
    QStringLiteral("zt-folder-record-viewer-slideout");
inline const QString importDefinitionRecordEditorSlideout =
    QStringLiteral("zt-import-definition-record-editor-slideout");
inline const QString importDefinitionRecordViewerSlideout =
    QStringLiteral("zt-import-definition-record-viewer-slideout");
inline const QString metadataConnectorSlideout = QStringLiteral("zt-metadata-connector-slideout");
inline const QString metadataDefinitionRecordEditorSlideout =
    QStringLiteral("zt-metadata-definition-record-editor-slideout");
inline const QString metadataDefinitionRecordViewerSlideout =
    QStringLiteral("zt-metadata-definition-record-viewer-slideout");
inline const QString penrovaDefinitionReplaceSlideout =
    QStringLiteral("zt-penrova-definition-replace-slideout");
inline const QString shopCartFinalizeSlideout = QStringLiteral("zt-shop-cart-finalize-slideout");
inline const QString shopOrderRecordEditorSlideout =
    QStringLiteral("zt-shop-order-record-editor-slideout");
inline const QString shopOrderRecordViewerSlideout =
    QStringLiteral("zt-shop-order-record-viewer-slideout");
inline const QString shopOrderTrunkFormSlideout =
    QStringLiteral("zt-shop-order-trunk-form-slideout");
inline const QString spreadsheetImportSlideout = QStringLiteral("zt-spreadsheet-import-slideout");
inline const QString unknownSlideout = QStringLiteral("zt-unknown-slideout");
inline const QString userConnectorSlideout = QStringLiteral("zt-user-connector-slideout");
inline const QString userGroupConnectorSlideout =
    QStringLiteral("zt-user-group-connector-slideout");
inline const QString userGroupRecordEditorSlideout =
    QStringLiteral("zt-user-group-record-editor-slideout");
inline const QString userGroupRecordViewerSlideout =
    QStringLiteral("zt-user-group-record-viewer-slideout");
inline const QString userRecordEditorSlideout = QStringLiteral("zt-user-record-editor-slideout");
inline const QString userRecordViewerSlideout = QStringLiteral("zt-user-record-viewer-slideout");
inline const QString userSettingRecordEditorSlideout =
    QStringLiteral("zt-user-setting-record-editor-slideout");
inline const QString userSettingRecordViewerSlideout =
    QStringLiteral("zt-user-setting-record-viewer-slideout");

// Dialogs
inline const QString loginDialog = QStringLiteral("zt-login-dialog");
inline const QString penrovaFormatterDialog = QStringLiteral("zt-penrova-formatter-dialog");
inline const QString programLogDialog = QStringLiteral("zt-program-log-dialog");

// Desktop parts
inline const QString desktopBackground = QStringLiteral("zt-desktop-background");
inline const QString selectableDesktopBackground =
    QStringLiteral("zt-selectable-desktop-background");
inline const QString about = QStringLiteral("zt-about");
inline const QString buildVersion = QStringLiteral("zt-build-version");
inline const QString chatListener = QStringLiteral("zt-chat-listener");
inline const QString developmentIndicator = QStringLiteral("zt-development-indicator");
inline const QString errorHandler = QStringLiteral("zt-error-handler");
inline const QString futureCallsInfo = QStringLiteral("zt-future-calls-info");
inline const QString mailQueue = QStringLiteral("zt-mail-queue");
inline const QString maintenancePoller = QStringLiteral("zt-maintenance-poller");
inline const QString notifications = QStringLiteral("zt-notifications");
inline const QString serverTime = QStringLiteral("zt-server-time");
inline const QString spacer = QStringLiteral("zt-spacer");
inline const QString statusPanel = QStringLiteral("zt-status-panel");
inline const QString usedStorage = QStringLiteral("zt-used-storage");
inline const QString webSocketInfo = QStringLiteral("zt-web-socket-info");
inline const QString selectableCustomerLogo = QStringLiteral("zt-selectable-customer-logo");
inline const QString selectableCustomerTitle = QStringLiteral("zt-selectable-customer-title");
inline const QString userInfo = QStringLiteral("zt-user-info");

// Customer-edition parts
inline const QString defaultScaffold = QStringLiteral("zt-default-scaffold");
inline const QString defaultTabbedApplicationContainer =
    QStringLiteral("zt-default-tabbed-application-container");
inline const QString fandelCoScaffold = QStringLiteral("zt-fandel-co-scaffold");
inline const QString fandelCoTabbedApplicationContainer =
    QStringLiteral("zt-fandel-co-tabbed-application-container");
inline const QString fandelCoLoginDialog = QStringLiteral("zt-fandel-co-login-dialog");
inline const QString fandelCoLoginBackground = QStringLiteral("zt-fandel-co-login-background");
inline const QString rqScaffold = QStringLiteral("zt-rq-scaffold");
inline const QString rqTabbedApplicationContainer =
    QStringLiteral("zt-rq-tabbed-application-container");
inline const QString rqLoginDialog = QStringLiteral("zt-rq-login-dialog");
inline const QString rqLoginBackground = QStringLiteral("zt-rq-login-background");
inline const QString porveltScaffold = QStringLiteral("zt-porvelt-scaffold");
inline const QString porveltTabbedApplicationContainer =
    QStringLiteral("zt-porvelt-tabbed-application-container");
inline const QString porveltLoginDialog = QStringLiteral("zt-porvelt-login-dialog");
inline const QString porveltLoginBackground = QStringLiteral("zt-porvelt-login-background");
inline const QString tovaniScaffold = QStringLiteral("zt-tovani-scaffold");
inline const QString tovaniTabbedApplicationContainer =
    QStringLiteral("zt-tovani-tabbed-application-container");
inline const QString tovaniDesktopBackground = QStringLiteral("zt-tovani-desktop-background");
inline const QString zelmoTarrowinScaffold = QStringLiteral("zt-zelmo-tarrowin-scaffold");
inline const QString zelmoTarrowinTabbedApplicationContainer =
    QStringLiteral("zt-zelmo-tarrowin-tabbed-application-container");
inline const QString zelmoTarrowinDesktopBackground =
    QStringLiteral("zt-zelmo-tarrowin-desktop-background");
inline const QString zelmoTarrowinHomepage = QStringLiteral("zt-zelmo-tarrowin-homepage");
inline const QString zelmoTarrowinLinkedin = QStringLiteral("zt-zelmo-tarrowin-linkedin");

// Metadata controls
inline const QString metadataEditorBrandList = QStringLiteral("zt-metadata-editor-brand-list");
inline const QString metadataFormBrandList = QStringLiteral("zt-metadata-form-brand-list");
inline const QString metadataViewerBrandList = QStringLiteral("zt-metadata-viewer-brand-list");
inline const QString metadataEditorCheckBox = QStringLiteral("zt-metadata-editor-check-box");
inline const QString metadataFormCheckBox = QStringLiteral("zt-metadata-form-check-box");
inline const QString metadataViewerCheckBox = QStringLiteral("zt-metadata-viewer-check-box");
inline const QString metadataEditorComboBox = QStringLiteral("zt-metadata-editor-combo-box");
inline const QString metadataFormComboBox = QStringLiteral("zt-metadata-form-combo-box");
inline const QString metadataViewerComboBox = QStringLiteral("zt-metadata-viewer-combo-box");
inline const QString metadataEditorCurrencyInput =
    QStringLiteral("zt-metadata-editor-currency-input");
inline const QString metadataFormCurrencyInput = QStringLiteral("zt-metadata-form-currency-input");
inline const QString metadataViewerCurrencyInput =
    QStringLiteral("zt-metadata-viewer-currency-input");
inline const QString metadataEditorDateInput = QStringLiteral("zt-metadata-editor-date-input");
inline const QString metadataFormDateInput = QStringLiteral("zt-metadata-form-date-input");
inline const QString metadataViewerDateInput = QStringLiteral("zt-metadata-viewer-date-input");
inline const QString metadataEditorDateTimeInput =
    QStringLiteral("zt-metadata-editor-date-time-input");
inline const QString metadataFormDateTimeInput = QStringLiteral("zt-metadata-form-date-time-input");
inline const QString metadataViewerDateTimeInput =
    QStringLiteral("zt-metadata-viewer-date-time-input");
inline const QString metadataEditorDnaLink = QStringLiteral("zt-metadata-editor-dna-link");
inline const QString metadataFormDnaLink = QStringLiteral("zt-metadata-form-dna-link");
inline const QString metadataViewerDnaLink = QStringLiteral("zt-metadata-viewer-dna-link");
inline const QString metadataEditorDnaLinks = QStringLiteral("zt-metadata-editor-dna-links");
inline const QString metadataFormDnaLinks = QStringLiteral("zt-metadata-form-dna-links");
inline const QString metadataViewerDnaLinks = QStringLiteral("zt-metadata-viewer-dna-links");
inline const QString metadataEditorDummy = QStringLiteral("zt-metadata-editor-dummy");
inline const QString metadataFormDummy = QStringLiteral("zt-metadata-form-dummy");
inline const QString metadataViewerDummy = QStringLiteral("zt-metadata-viewer-dummy");
inline const QString metadataEditorEMailInput = QStringLiteral("zt-metadata-editor-e-mail-input");
inline const QString metadataFormEMailInput = QStringLiteral("zt-metadata-form-e-mail-input");
inline const QString metadataViewerEMailInput = QStringLiteral("zt-metadata-viewer-e-mail-input");
inline const QString metadataEditorFieldSyncGroup =
    QStringLiteral("zt-metadata-editor-field-sync-group");
inline const QString metadataFormFieldSyncGroup =
    QStringLiteral("zt-metadata-form-field-sync-group");
inline const QString metadataViewerFieldSyncGroup =
    QStringLiteral("zt-metadata-viewer-field-sync-group");
inline const QString metadataEditorFileLink = QStringLiteral("zt-metadata-editor-file-link");
inline const QString metadataFormFileLink = QStringLiteral("zt-metadata-form-file-link");
inline const QString metadataViewerFileLink = QStringLiteral("zt-metadata-viewer-file-link");
inline const QString metadataEditorFloatInput = QStringLiteral("zt-metadata-editor-float-input");
inline const QString metadataFormFloatInput = QStringLiteral("zt-metadata-form-float-input");
inline const QString metadataViewerFloatInput = QStringLiteral("zt-metadata-viewer-float-input");
inline const QString metadataEditorFolderLink = QStringLiteral("zt-metadata-editor-folder-link");
inline const QString metadataFormFolderLink = QStringLiteral("zt-metadata-form-folder-link");
inline const QString metadataViewerFolderLink = QStringLiteral("zt-metadata-viewer-folder-link");
inline const QString metadataEditorIntegerCheckBox =
    QStringLiteral("zt-metadata-editor-integer-check-box");
inline const QString metadataFormIntegerCheckBox =
    QStringLiteral("zt-metadata-form-integer-check-box");
inline const QString metadataViewerIntegerCheckBox =
    QStringLiteral("zt-metadata-viewer-integer-check-box");
inline const QString metadataEditorIntegerInput =
    QStringLiteral("zt-metadata-editor-integer-input");
inline const QString metadataFormIntegerInput = QStringLiteral("zt-metadata-form-integer-input");
inline const QString metadataViewerIntegerInput =
    QStringLiteral("zt-metadata-viewer-integer-input");
inline const QString metadataEditorJsonProperty =
    QStringLiteral("zt-metadata-editor-json-property");
inline const QString metadataFormJsonProperty = QStringLiteral("zt-metadata-form-json-property");
inline const QString metadataViewerJsonProperty =
    QStringLiteral("zt-metadata-viewer-json-property");
inline const QString metadataEditorLocaleTextAreaInput =
    QStringLiteral("zt-metadata-editor-locale-text-area-input");
inline const QString metadataFormLocaleTextAreaInput =
    QStringLiteral("zt-metadata-form-locale-text-area-input");
inline const QString metadataViewerLocaleTextAreaInput =
    QStringLiteral("zt-metadata-viewer-locale-text-area-input");
inline const QString metadataEditorLocaleTextInput =
    QStringLiteral("zt-metadata-editor-locale-text-input");
inline const QString metadataFormLocaleTextInput =
    QStringLiteral("zt-metadata-form-locale-text-input");
inline const QString metadataViewerLocaleTextInput =
    QStringLiteral("zt-metadata-viewer-locale-text-input");
inline const QString metadataEditorLockedByApprovalCheckBox =
    QStringLiteral("zt-metadata-editor-locked-by-approval-check-box");
inline const QString metadataFormLockedByApprovalCheckBox =
    QStringLiteral("zt-metadata-form-locked-by-approval-check-box");
inline const QString metadataViewerLockedByApprovalCheckBox =
    QStringLiteral("zt-metadata-viewer-locked-by-approval-check-box");
inline const QString metadataEditorMultiComboBox =
    QStringLiteral("zt-metadata-editor-multi-combo-box");
inline const QString metadataFormMultiComboBox = QStringLiteral("zt-metadata-form-multi-combo-box");
inline const QString metadataViewerMultiComboBox =
    QStringLiteral("zt-metadata-viewer-multi-combo-box");
inline const QString metadataEditorPdflibBlocksFieldMapping =
    QStringLiteral("zt-metadata-editor-pdflib-blocks-field-mapping");
inline const QString metadataFormPdflibBlocksFieldMapping =
    QStringLiteral("zt-metadata-form-pdflib-blocks-field-mapping");
inline const QString metadataViewerPdflibBlocksFieldMapping =
    QStringLiteral("zt-metadata-viewer-pdflib-blocks-field-mapping");
inline const QString metadataEditorPdflibBlocksTemplateLink =
    QStringLiteral("zt-metadata-editor-pdflib-blocks-template-link");
inline const QString metadataFormPdflibBlocksTemplateLink =
    QStringLiteral("zt-metadata-form-pdflib-blocks-template-link");
inline const QString metadataViewerPdflibBlocksTemplateLink =
    QStringLiteral("zt-metadata-viewer-pdflib-blocks-template-link");
inline const QString metadataEditorReadOnlyJsonProperty =
    QStringLiteral("zt-metadata-editor-read-only-json-property");
inline const QString metadataFormReadOnlyJsonProperty =
    QStringLiteral("zt-metadata-form-read-only-json-property");
inline const QString metadataViewerReadOnlyJsonProperty =
    QStringLiteral("zt-metadata-viewer-read-only-json-property");
inline const QString metadataEditorShopTrunkOrderButton =
    QStringLiteral("zt-metadata-editor-shop-trunk-order-button");
inline const QString metadataFormShopTrunkOrderButton =
    QStringLiteral("zt-metadata-form-shop-trunk-order-button");
inline const QString metadataViewerShopTrunkOrderButton =
    QStringLiteral("zt-metadata-viewer-shop-trunk-order-button");
inline const QString metadataEditorShopUserItemOrderButton =
    QStringLiteral("zt-metadata-editor-shop-user-item-order-button");
inline const QString metadataFormShopUserItemOrderButton =
    QStringLiteral("zt-metadata-form-shop-user-item-order-button");
inline const QString metadataViewerShopUserItemOrderButton =
    QStringLiteral("zt-metadata-viewer-shop-user-item-order-button");
inline const QString metadataEditorStockItem = QStringLiteral("zt-metadata-editor-stock-item");
inline const QString metadataFormStockItem = QStringLiteral("zt-metadata-form-stock-item");
inline const QString metadataViewerStockItem = QStringLiteral("zt-metadata-viewer-stock-item");
inline const QString metadataEditorStockItemViewer =
    QStringLiteral("zt-metadata-editor-stock-item-viewer");
inline const QString metadataFormStockItemViewer =
    QStringLiteral("zt-metadata-form-stock-item-viewer");
inline const QString metadataViewerStockItemViewer =
    QStringLiteral("zt-metadata-viewer-stock-item-viewer");
inline const QString metadataEditorTextArea = QStringLiteral("zt-metadata-editor-text-area");
inline const QString metadataFormTextArea = QStringLiteral("zt-metadata-form-text-area");
inline const QString metadataViewerTextArea = QStringLiteral("zt-metadata-viewer-text-area");
inline const QString metadataEditorTextInput = QStringLiteral("zt-metadata-editor-text-input");
inline const QString metadataFormTextInput = QStringLiteral("zt-metadata-form-text-input");
inline const QString metadataViewerTextInput = QStringLiteral("zt-metadata-viewer-text-input");
inline const QString metadataEditorWorkflowSelect =
    QStringLiteral("zt-metadata-editor-workflow-select");
inline const QString metadataFormWorkflowSelect =
    QStringLiteral("zt-metadata-form-workflow-select");
inline const QString metadataViewerWorkflowSelect =
    QStringLiteral("zt-metadata-viewer-workflow-select");
inline const QString metadataFormProductionTypeGroup =
    QStringLiteral("zt-metadata-form-production-type-group");
inline const QString metadataViewerProductionTypeGroup =
    QStringLiteral("zt-metadata-viewer-production-type-group");
inline const QString metadataFormShopItemOrderButton =
    QStringLiteral("zt-metadata-form-shop-item-order-button");
inline const QString metadataViewerShopItemOrderButton =
    QStringLiteral("zt-metadata-viewer-shop-item-order-button");
inline const QString metadataFormUserLink = QStringLiteral("zt-metadata-form-user-link");
inline const QString metadataViewerUserLink = QStringLiteral("zt-metadata-viewer-user-link");
inline const QString metadataEditorFileType = QStringLiteral("zt-metadata-editor-file-type");
inline const QString metadataViewerFileType = QStringLiteral("zt-metadata-viewer-file-type");
inline const QString metadataFormShopOrderAmountLimitInput =
    QStringLiteral("zt-metadata-form-shop-order-amount-limit-input");
inline const QString metadataEditorDummyError = QStringLiteral("zt-metadata-editor-dummy-error");
inline const QString metadataViewerFileDrop = QStringLiteral("zt-metadata-viewer-file-drop");
inline const QString metadataViewerLoginTime = QStringLiteral("zt-metadata-viewer-login-time");
inline const QString metadataViewerPersistTime = QStringLiteral("zt-metadata-viewer-persist-time");
inline const QString metadataViewerSystemDummy = QStringLiteral("zt-metadata-viewer-system-dummy");

// Named by components, without a component of their own yet
inline const QString folderCopyToSlideout = QStringLiteral("zt-folder-copy-to-slideout");
inline const QString userSettingMetadataConnectorSlideout =
    QStringLiteral("zt-user-setting-metadata-connector-slideout");
inline const QString shopOrderUserItemFormPenrovaSlideout =
    QStringLiteral("zt-shop-order-user-item-form-penrova-slideout");

// Named by components, without a component of their own yet
inline const QString metadataEditorFileDrop = QStringLiteral("zt-metadata-editor-file-drop");

// Named by components, without a component of their own yet
inline const QString dashboardCampaignStatus = QStringLiteral("zt-dashboard-campaign-status");

// The tags above, in the order above.
const QStringList &all();

} // namespace ZTComponentTags

} // namespace zt

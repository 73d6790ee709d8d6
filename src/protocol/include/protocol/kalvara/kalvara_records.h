#pragma once

#include "protocol/kalvara/employees_records.h"
#include "protocol/kalvara/html_records.h"
#include "protocol/kalvara/internet_records.h"
#include "protocol/kalvara/jobs_records.h"
#include "protocol/kalvara/relations_get_relation_info_query.h"
#include "protocol/kalvara/relations_records.h"
#include "protocol/kalvara/system_records.h"

// Every record of the production-management module, in the order of its class names, with
// the list form it also travels in: single (none), list ("List<Name>") or nullableList
// ("List<Name>?").
#define ZT_KALVARA_RECORD_TYPES(X)                                                                 \
    X(EmployeesGetEmployeeInfoResponse, single)                                                    \
    X(EmployeesGetEmployeeInfoResponseOperation, nullableList)                                     \
    X(EmployeesGetEmployeesListResponse, single)                                                   \
    X(EmployeesGetEmployeesListResponseEmployee, list)                                             \
    X(EmployeesGetOperationsListResponse, single)                                                  \
    X(EmployeesGetOperationsListResponseOperation, list)                                           \
    X(EmployeesHandleOperationsGetResponse, single)                                                \
    X(EmployeesHandleOperationsGetResponseOperation, list)                                         \
    X(EmployeesHandleWorksheetsGetResponse, nullableList)                                          \
    X(EmployeesHandleWorksheetsPayload, single)                                                    \
    X(HtmlCreateUserSessionPayload, single)                                                        \
    X(HtmlCreateUserSessionResponse, single)                                                       \
    X(HtmlGetUserStylesheetsResponse, single)                                                      \
    X(HtmlGetUserStylesheetsResponseBackground, single)                                            \
    X(HtmlGetUserStylesheetsResponseGeneral, single)                                               \
    X(HtmlGetUserStylesheetsResponseLogo, single)                                                  \
    X(HtmlGetUserStylesheetsResponseStyle, nullableList)                                           \
    X(InternetAutoFillAttributesResponseItem, nullableList)                                        \
    X(InternetCreateUserSessionPayload, single)                                                    \
    X(InternetCreateUserSessionResponse, single)                                                   \
    X(InternetGetBufferLinesResponse, single)                                                      \
    X(InternetGetBufferLinesResponseItem, list)                                                    \
    X(InternetHandleBufferLineDeleteResponse, single)                                              \
    X(InternetHandleBufferLineError, single)                                                       \
    X(InternetHandleBufferLineGetResponse, single)                                                 \
    X(InternetHandleBufferLineGetResponseAutofill, single)                                         \
    X(InternetHandleBufferLineGetResponseAutofillFinishing, list)                                  \
    X(InternetHandleBufferLineGetResponseAutofillProductionline, list)                             \
    X(InternetHandleBufferLineGetResponseDelivery, single)                                         \
    X(InternetHandleBufferLineGetResponseJoblink, single)                                          \
    X(InternetHandleBufferLinePayload, single)                                                     \
    X(InternetHandleBufferLinePayloadAutofill, single)                                             \
    X(InternetHandleBufferLinePayloadAutofillFinishing, list)                                      \
    X(InternetHandleBufferLinePayloadAutofillProductionline, list)                                 \
    X(InternetHandleBufferLinePayloadDelivery, single)                                             \
    X(InternetHandleBufferLinePayloadJoblink, single)                                              \
    X(InternetHandleBufferLinePostResponse, single)                                                \
    X(InternetHandleBufferLinePutResponse, single)                                                 \
    X(JobsGetDeliveryLinesResponse, nullableList)                                                  \
    X(JobsGetJobsQuotationsResponse, single)                                                       \
    X(JobsGetJobsQuotationsResponseJob, list)                                                      \
    X(JobsGetPostCalculationResponse, single)                                                      \
    X(JobsGetPostCalculationResponseMaterial, list)                                                \
    X(JobsGetPostCalculationResponseOperation, list)                                               \
    X(JobsGetPostCalculationResponseSubcontractors, list)                                          \
    X(JobsGetProjectsResponse, single)                                                             \
    X(JobsGetProjectsResponseProject, nullableList)                                                \
    X(JobsGetProjectsResponseSubProject, nullableList)                                             \
    X(JobsGetProjectsResponseSubProjectSubjobs, single)                                            \
    X(JobsGetPurchasesResponse, single)                                                            \
    X(JobsGetPurchasesResponsePurchase, nullableList)                                              \
    X(JobsGetPurchasesResponsePurchaseDetail, nullableList)                                        \
    X(JobsGetRelationArticlesResponse, single)                                                     \
    X(JobsGetRelationArticlesResponseSubJob, nullableList)                                         \
    X(JobsGetStandardQuotationsResponse, single)                                                   \
    X(JobsGetStandardQuotationsResponseSubJob, nullableList)                                       \
    X(RelationsGetRelationInfoResponse, single)                                                    \
    X(RelationsGetRelationInfoResponseArrangement1, list)                                          \
    X(RelationsGetRelationInfoResponseCompanyarticle, list)                                        \
    X(RelationsGetRelationInfoResponseCompanytype, list)                                           \
    X(RelationsGetRelationInfoResponseDeliveryAddress, list)                                       \
    X(RelationsGetRelationInfoResponseInvoiceAddress, list)                                        \
    X(RelationsGetRelationInfoResponseMailcode, list)                                              \
    X(RelationsGetRelationInfoResponsePartnership, list)                                           \
    X(RelationsGetRelationInfoResponseRelationContact, list)                                       \
    X(RelationsGetRelationInfoResponseRelationContactMailcode, list)                               \
    X(RelationsGetRelationInfoResponseRelationStock, list)                                         \
    X(RelationsGetRelationsListResponse, single)                                                   \
    X(RelationsGetRelationsListResponseRelation, list)                                             \
    X(SystemGetChecklistResponse, single)                                                          \
    X(SystemGetChecklistResponseDetails, nullableList)                                             \
    X(SystemGetChecklistResponseDetailsChoice, list)                                               \
    X(SystemGetChecklistResponseItem, nullableList)                                                \
    X(SystemGetDefaultsResponse, single)                                                           \
    X(SystemGetDefaultsResponseCountry, list)                                                      \
    X(SystemGetDefaultsResponseCurrency, single)                                                   \
    X(SystemGetDefaultsResponseFiles, single)                                                      \
    X(SystemGetDefaultsResponseGeneral, single)                                                    \
    X(SystemGetDefaultsResponseHolding, list)                                                      \
    X(SystemGetDefaultsResponseLanguage, list)                                                     \
    X(SystemGetDefaultsResponseLanguageFemale, single)                                             \
    X(SystemGetDefaultsResponseLanguageMale, single)                                               \
    X(SystemGetDefaultsResponseLanguageUnknown, single)                                            \
    X(SystemGetDefaultsResponseMargins, single)                                                    \
    X(SystemGetDefaultsResponseMeasurement, single)                                                \
    X(SystemGetDefaultsResponsePrinter, list)                                                      \
    X(SystemGetDefaultsResponseTemplates, single)                                                  \
    X(SystemGetDefaultsResponseUser, single)                                                       \
    X(SystemGetInfoResponse, single)                                                               \
    X(SystemGetProductTypesResponse, single)                                                       \
    X(SystemGetProductTypesResponseItem, list)                                                     \
    X(SystemGetPulldownlistResponse, single)                                                       \
    X(SystemGetPulldownlistResponseItem, list)                                                     \
    X(SystemGetPurchaseTypesResponse, single)                                                      \
    X(SystemGetPurchaseTypesResponseItem, list)

#pragma once

#include "protocol/kalvara/kalvara_record.h"

// The jobs area: standard quotations, relation articles, jobs with quotations, delivery lines,
// post-calculation, projects and purchases.
// Each column list gives the keys in the order in which the record writes them. Twins that
// share a list are distinct types all the same.

namespace zt {

#define ZT_JOBS_GET_DELIVERY_LINES_RESPONSE_COLUMNS(C, X)                                          \
    C(qint64, id)                                                                                  \
    C(qint64, deliveryNumber)                                                                      \
    C(qint64, run)                                                                                 \
    C(qint64, packedPer)                                                                           \
    C(QString, description)                                                                        \
    C(qint64, numberOfPackaging)                                                                   \
    C(qint64, pallets)                                                                             \
    C(qint64, jobNumber)                                                                           \
    C(QString, remark)                                                                             \
    C(qint64, stillToDeliver)                                                                      \
    C(qint64, delivered)                                                                           \
    C(qint64, deliveryAddressId)                                                                   \
    C(QString, deliveryMethod)                                                                     \
    C(QString, articleNumber)                                                                      \
    C(QString, typeOfPallet)                                                                       \
    C(QString, extraInfo)                                                                          \
    C(double, weight)                                                                              \
    C(ZTDateTime, date)                                                                            \
    C(QString, status)                                                                             \
    C(QString, extraAddress1)                                                                      \
    C(QString, extraAddress2)                                                                      \
    C(QString, extraAddress3)                                                                      \
    C(QString, extraAddress4)                                                                      \
    C(QString, extraAddress5)                                                                      \
    C(qint64, purchaseId)

ZT_KALVARA_RECORD(JobsGetDeliveryLinesResponse, ZT_JOBS_GET_DELIVERY_LINES_RESPONSE_COLUMNS)

#define ZT_JOBS_GET_JOBS_QUOTATIONS_RESPONSE_JOB_COLUMNS(C, X)                                     \
    C(qint64, id)                                                                                  \
    C(qint64, jobNumber)                                                                           \
    C(QString, description)                                                                        \
    C(QString, jobStatus)                                                                          \
    C(ZTDateTime, jobDate)                                                                         \
    C(ZTDateTime, quotationDate)                                                                   \
    C(qint64, quotationNumber)                                                                     \
    C(QString, quotationStatus)

ZT_KALVARA_RECORD(JobsGetJobsQuotationsResponseJob,
                  ZT_JOBS_GET_JOBS_QUOTATIONS_RESPONSE_JOB_COLUMNS)

#define ZT_JOBS_GET_JOBS_QUOTATIONS_RESPONSE_COLUMNS(C, X)                                         \
    ZT_KALVARA_ERROR_COLUMNS(C)                                                                    \
    C(QList<JobsGetJobsQuotationsResponseJob>, jobs)

ZT_KALVARA_RECORD(JobsGetJobsQuotationsResponse, ZT_JOBS_GET_JOBS_QUOTATIONS_RESPONSE_COLUMNS)

#define ZT_JOBS_GET_POST_CALCULATION_RESPONSE_OPERATION_COLUMNS(C, X)                              \
    C(qint64, number)                                                                              \
    C(QString, operation)                                                                          \
    C(double, jobHour)                                                                             \
    C(double, jobCostprice)                                                                        \
    C(double, productionCostprice)                                                                 \
    C(double, jobSalesprice)                                                                       \
    C(double, productionSalesprice)                                                                \
    C(double, productionHour)                                                                      \
    C(double, quotationHour)                                                                       \
    C(double, quotationCostprice)                                                                  \
    C(double, quotationSalesprice)

ZT_KALVARA_RECORD(JobsGetPostCalculationResponseOperation,
                  ZT_JOBS_GET_POST_CALCULATION_RESPONSE_OPERATION_COLUMNS)

#define ZT_JOBS_GET_POST_CALCULATION_RESPONSE_MATERIAL_COLUMNS(C, X)                               \
    C(qint64, number)                                                                              \
    C(QString, material)                                                                           \
    C(double, jobCount)                                                                            \
    C(double, jobCostprice)                                                                        \
    C(double, productionCostprice)                                                                 \
    C(double, jobSalesprice)                                                                       \
    C(double, productionSalesprice)                                                                \
    C(double, productionCount)                                                                     \
    C(double, quotationCount)                                                                      \
    C(double, quotationCostprice)                                                                  \
    C(double, quotationSalesprice)                                                                 \
    C(QString, articleNumber)

ZT_KALVARA_RECORD(JobsGetPostCalculationResponseMaterial,
                  ZT_JOBS_GET_POST_CALCULATION_RESPONSE_MATERIAL_COLUMNS)

#define ZT_JOBS_GET_POST_CALCULATION_RESPONSE_SUBCONTRACTORS_COLUMNS(C, X)                         \
    C(double, jobCostprice)                                                                        \
    C(double, productionCostprice)                                                                 \
    C(QString, subcontractor)                                                                      \
    C(double, jobSalesprice)                                                                       \
    C(QString, description)                                                                        \
    C(double, productionSalesprice)                                                                \
    C(qint64, productionCount)                                                                     \
    C(double, quotationCostprice)                                                                  \
    C(double, quotationSalesprice)

ZT_KALVARA_RECORD(JobsGetPostCalculationResponseSubcontractors,
                  ZT_JOBS_GET_POST_CALCULATION_RESPONSE_SUBCONTRACTORS_COLUMNS)

#define ZT_JOBS_GET_POST_CALCULATION_RESPONSE_COLUMNS(C, X)                                        \
    C(qint64, quotationNumber)                                                                     \
    C(ZTDateTime, quotationDate)                                                                   \
    C(QString, company)                                                                            \
    C(QString, contactName)                                                                        \
    C(QString, description)                                                                        \
    C(QString, fax)                                                                                \
    C(QString, phone)                                                                              \
    C(double, price)                                                                               \
    C(QString, timestamp)                                                                          \
    C(qint64, jobStatusNumber)                                                                     \
    C(double, quotationPrice1)                                                                     \
    C(double, quotationPrice2)                                                                     \
    C(double, quotationPrice3)                                                                     \
    C(qint64, jobNumber)                                                                           \
    C(QString, jobStatus)                                                                          \
    C(ZTDateTime, jobDate)                                                                         \
    C(ZTDateTime, deliveryDate)                                                                    \
    C(QString, reference)                                                                          \
    C(QString, invoiceStatus)                                                                      \
    C(QString, infoDigital)                                                                        \
    C(qint64, deliveryWeek)                                                                        \
    C(qint64, relationNumber)                                                                      \
    C(QString, searchCode)                                                                         \
    C(QString, salesman)                                                                           \
    C(QString, quotationStatus)                                                                    \
    C(QString, email)                                                                              \
    C(QString, jobmanager)                                                                         \
    C(QString, infoGeneral)                                                                        \
    C(QString, infoPrepress)                                                                       \
    C(QString, infoPrint)                                                                          \
    C(QString, infoFinishing)                                                                      \
    C(QString, infoSubcontract)                                                                    \
    C(QString, infoExpedition)                                                                     \
    C(bool, deliveryDateLocked)                                                                    \
    C(QString, jobStatusHistory)                                                                   \
    C(bool, planned)                                                                               \
    C(QString, delivered)                                                                          \
    C(QString, calculator)                                                                         \
    C(ZTDateTime, recallDate)                                                                      \
    C(QString, infoPlanning)                                                                       \
    C(ZTDateTime, artworkDate)                                                                     \
    C(ZTDateTime, proofDate)                                                                       \
    C(QString, holding)                                                                            \
    C(ZTDateTime, returnDate)                                                                      \
    C(QString, creator)                                                                            \
    C(QString, quotationStatusHistory)                                                             \
    C(QString, invoiceAddress)                                                                     \
    C(QString, invoiceCompany)                                                                     \
    C(qint64, invoiceNumber)                                                                       \
    C(ZTDateTime, sendingDate)                                                                     \
    C(QString, paperCertificate)                                                                   \
    C(QString, productionPlant)                                                                    \
    C(QString, invoiceData)                                                                        \
    C(QString, freeChoice1)                                                                        \
    C(QString, freeChoice2)                                                                        \
    C(QString, freeChoice3)                                                                        \
    C(bool, filesDelivered)                                                                        \
    C(QList<JobsGetPostCalculationResponseOperation>, operations)                                  \
    C(QList<JobsGetPostCalculationResponseMaterial>, materials)                                    \
    C(QList<JobsGetPostCalculationResponseSubcontractors>, subcontractors)

ZT_KALVARA_RECORD(JobsGetPostCalculationResponse, ZT_JOBS_GET_POST_CALCULATION_RESPONSE_COLUMNS)

#define ZT_JOBS_GET_PROJECTS_RESPONSE_PROJECT_COLUMNS(C, X)                                        \
    C(qint64, id)                                                                                  \
    C(qint64, number)                                                                              \
    C(std::optional<QString>, description)                                                         \
    C(ZTDateTime, date)

ZT_KALVARA_RECORD(JobsGetProjectsResponseProject, ZT_JOBS_GET_PROJECTS_RESPONSE_PROJECT_COLUMNS)

#define ZT_JOBS_GET_PROJECTS_RESPONSE_SUB_PROJECT_SUBJOBS_COLUMNS(C, X)                            \
    C(qint64, id)                                                                                  \
    C(qint64, jobNumber)

ZT_KALVARA_RECORD(JobsGetProjectsResponseSubProjectSubjobs,
                  ZT_JOBS_GET_PROJECTS_RESPONSE_SUB_PROJECT_SUBJOBS_COLUMNS)

#define ZT_JOBS_GET_PROJECTS_RESPONSE_SUB_PROJECT_COLUMNS(C, X)                                    \
    C(QString, routing)                                                                            \
    C(QString, description)                                                                        \
    C(ZTDateTime, startdate)                                                                       \
    C(ZTDateTime, stopdate)                                                                        \
    C(QString, status)                                                                             \
    C(double, basePrice)                                                                           \
    C(double, unitPrice)                                                                           \
    C(QString, unit)                                                                               \
    C(qint64, run)                                                                                 \
    C(double, price)                                                                               \
    C(QString, remark)                                                                             \
    C(JobsGetProjectsResponseSubProjectSubjobs, subjobs)

ZT_KALVARA_RECORD(JobsGetProjectsResponseSubProject,
                  ZT_JOBS_GET_PROJECTS_RESPONSE_SUB_PROJECT_COLUMNS)

#define ZT_JOBS_GET_PROJECTS_RESPONSE_COLUMNS(C, X)                                                \
    C(std::optional<qint64>, id)                                                                   \
    ZT_KALVARA_ERROR_COLUMNS(C)                                                                    \
    C(std::optional<QList<JobsGetProjectsResponseProject>>, projects)                              \
    C(std::optional<qint64>, number)                                                               \
    C(std::optional<ZTDateTime>, date)                                                             \
    C(std::optional<QString>, project)                                                             \
    C(std::optional<QString>, company)                                                             \
    C(std::optional<qint64>, relationNumber)                                                       \
    C(std::optional<QString>, contactName)                                                         \
    C(std::optional<QString>, phone)                                                               \
    C(std::optional<QString>, fax)                                                                 \
    C(std::optional<QString>, email)                                                               \
    C(std::optional<QString>, employee)                                                            \
    C(std::optional<QString>, holding)                                                             \
    C(std::optional<ZTDateTime>, startdate)                                                        \
    C(std::optional<ZTDateTime>, stopdate)                                                         \
    C(std::optional<double>, total)                                                                \
    C(std::optional<QString>, description)                                                         \
    C(std::optional<QList<JobsGetProjectsResponseSubProject>>, subprojects)

ZT_KALVARA_RECORD(JobsGetProjectsResponse, ZT_JOBS_GET_PROJECTS_RESPONSE_COLUMNS)

#define ZT_JOBS_GET_PURCHASES_RESPONSE_PURCHASE_COLUMNS(C, X)                                      \
    C(qint64, purchaseId)                                                                          \
    C(ZTDateTime, purchaseDate)                                                                    \
    C(qint64, relationNumber)

ZT_KALVARA_RECORD(JobsGetPurchasesResponsePurchase, ZT_JOBS_GET_PURCHASES_RESPONSE_PURCHASE_COLUMNS)

#define ZT_JOBS_GET_PURCHASES_RESPONSE_PURCHASE_DETAIL_COLUMNS(C, X)                               \
    C(QString, id)                                                                                 \
    C(qint64, purchaseSubId)                                                                       \
    C(qint64, orderedAmount)                                                                       \
    C(double, price)                                                                               \
    C(double, piecePrice)                                                                          \
    C(qint64, jobNumber)                                                                           \
    C(QString, articleDescription)                                                                 \
    C(QString, pieceUnit)                                                                          \
    C(QString, articleNumber)                                                                      \
    C(double, weight)                                                                              \
    C(QString, warehouse)                                                                          \
    C(QString, unit)                                                                               \
    C(qint64, deliveredAmount)                                                                     \
    C(qint64, deliveryReady)                                                                       \
    C(qint64, purchaseReady)                                                                       \
    C(qint64, invoiceReady)                                                                        \
    C(QString, remark)                                                                             \
    C(qint64, typeId)                                                                              \
    C(QString, description)                                                                        \
    C(ZTDateTime, deliveryDate)                                                                    \
    C(QString, extraInfo)                                                                          \
    C(QString, customer)                                                                           \
    C(QString, status)                                                                             \
    C(qint64, notDelivered)                                                                        \
    C(QString, claim)                                                                              \
    C(qint64, customerNumber)                                                                      \
    C(QString, timestamp)                                                                          \
    C(QString, externalNumber)                                                                     \
    C(QString, typeCosts)                                                                          \
    C(bool, manufactered)                                                                          \
    C(bool, deliverySupplier)

ZT_KALVARA_RECORD(JobsGetPurchasesResponsePurchaseDetail,
                  ZT_JOBS_GET_PURCHASES_RESPONSE_PURCHASE_DETAIL_COLUMNS)

#define ZT_JOBS_GET_PURCHASES_RESPONSE_COLUMNS(C, X)                                               \
    ZT_KALVARA_ERROR_COLUMNS(C)                                                                    \
    C(std::optional<QList<JobsGetPurchasesResponsePurchase>>, purchases)                           \
    C(std::optional<qint64>, purchaseId)                                                           \
    C(std::optional<QString>, relation)                                                            \
    C(std::optional<QString>, phone)                                                               \
    C(std::optional<qint64>, relationNumber)                                                       \
    C(std::optional<QString>, fax)                                                                 \
    C(std::optional<QString>, email)                                                               \
    C(std::optional<QString>, purchaser)                                                           \
    C(std::optional<QString>, contactName)                                                         \
    C(std::optional<QString>, searchCode)                                                          \
    C(std::optional<ZTDateTime>, purchaseDate)                                                     \
    C(std::optional<QString>, deliveryCompany)                                                     \
    C(std::optional<qint64>, deliveryRelationNumber)                                               \
    C(std::optional<QString>, deliveryBranch)                                                      \
    C(std::optional<QString>, deliveryAddress)                                                     \
    C(std::optional<QString>, deliveryAddressNumber)                                               \
    C(std::optional<QString>, deliveryZipcode)                                                     \
    C(std::optional<QString>, deliveryCity)                                                        \
    C(std::optional<QString>, deliveryCountry)                                                     \
    C(std::optional<QString>, deliveryContact)                                                     \
    C(std::optional<QString>, deliveryTowards)                                                     \
    C(std::optional<QString>, deliveryAddressee)                                                   \
    C(std::optional<QString>, deliveryFirstname)                                                   \
    C(std::optional<QString>, deliveryRelation)                                                    \
    C(std::optional<QString>, deliveryCountryCode)                                                 \
    C(std::optional<double>, price)                                                                \
    C(std::optional<QString>, remark)                                                              \
    C(std::optional<QString>, deliveryMethod)                                                      \
    C(std::optional<QString>, reference)                                                           \
    C(std::optional<QString>, deliveryExtraAddress1)                                               \
    C(std::optional<QString>, deliveryExtraAddress2)                                               \
    C(std::optional<QString>, deliveryExtraAddress3)                                               \
    C(std::optional<QString>, deliveryExtraAddress4)                                               \
    C(std::optional<QString>, deliveryExtraAddress5)                                               \
    C(std::optional<QString>, timestamp)                                                           \
    C(std::optional<QList<JobsGetPurchasesResponsePurchaseDetail>>, purchasesDetail)

ZT_KALVARA_RECORD(JobsGetPurchasesResponse, ZT_JOBS_GET_PURCHASES_RESPONSE_COLUMNS)

#define ZT_JOBS_GET_RELATION_ARTICLES_RESPONSE_SUB_JOB_COLUMNS(C, X)                               \
    C(qint64, standardQuotation)                                                                   \
    C(QString, description)                                                                        \
    C(QString, productType)                                                                        \
    C(qint64, productNumber)                                                                       \
    C(QString, articleType)                                                                        \
    C(QString, articleNumber)

ZT_KALVARA_RECORD(JobsGetRelationArticlesResponseSubJob,
                  ZT_JOBS_GET_RELATION_ARTICLES_RESPONSE_SUB_JOB_COLUMNS)

#define ZT_JOBS_GET_RELATION_ARTICLES_RESPONSE_COLUMNS(C, X)                                       \
    ZT_KALVARA_ERROR_COLUMNS(C)                                                                    \
    C(std::optional<QList<JobsGetRelationArticlesResponseSubJob>>, subJobs)                        \
    C(std::optional<qint64>, run01)                                                                \
    C(std::optional<qint64>, run02)                                                                \
    C(std::optional<QString>, text02)                                                              \
    C(std::optional<QString>, text03)                                                              \
    C(std::optional<QString>, text04)                                                              \
    C(std::optional<QString>, text05)                                                              \
    C(std::optional<QString>, text06)                                                              \
    C(std::optional<QString>, text07)                                                              \
    C(std::optional<QString>, text08)                                                              \
    C(std::optional<QString>, text09)                                                              \
    C(std::optional<qint64>, run03)                                                                \
    C(std::optional<QString>, text12)                                                              \
    C(std::optional<QString>, text01)                                                              \
    C(std::optional<qint64>, numberOfAddresses)                                                    \
    C(std::optional<double>, price1)                                                               \
    C(std::optional<double>, price2)                                                               \
    C(std::optional<double>, price3)                                                               \
    C(std::optional<qint64>, standardQuotation)                                                    \
    C(std::optional<double>, total1)                                                               \
    C(std::optional<double>, total2)                                                               \
    C(std::optional<double>, total3)                                                               \
    C(std::optional<qint64>, additionalRuns)                                                       \
    C(std::optional<QString>, description)                                                         \
    C(std::optional<qint64>, discountPercentage1)                                                  \
    C(std::optional<qint64>, discountPercentage2)                                                  \
    C(std::optional<qint64>, discountPercentage3)                                                  \
    C(std::optional<double>, additionalPrice1)                                                     \
    C(std::optional<double>, discountPrice1)                                                       \
    C(std::optional<double>, discountPrice2)                                                       \
    C(std::optional<double>, discountPrice3)                                                       \
    C(std::optional<double>, additionalPrice2)                                                     \
    C(std::optional<double>, jobPrice)                                                             \
    C(std::optional<qint64>, deliveredRuns)                                                        \
    C(std::optional<double>, lastJobPrice)                                                         \
    C(std::optional<double>, jobAdditionalPrice)                                                   \
    C(std::optional<double>, transportCosts1)                                                      \
    C(std::optional<double>, transportCosts2)                                                      \
    C(std::optional<double>, transportCosts3)                                                      \
    C(std::optional<qint64>, lastJobRun)                                                           \
    C(std::optional<double>, feePercentage)                                                        \
    C(std::optional<double>, feePrice1)                                                            \
    C(std::optional<double>, feePrice2)                                                            \
    C(std::optional<double>, feePrice3)                                                            \
    C(std::optional<qint64>, transportDistance)                                                    \
    C(std::optional<double>, brutoWeight1)                                                         \
    C(std::optional<double>, brutoWeight2)                                                         \
    C(std::optional<double>, brutoWeight3)                                                         \
    C(std::optional<qint64>, checklist)                                                            \
    C(std::optional<qint64>, lastJobNumber)                                                        \
    C(std::optional<qint64>, productNumber)                                                        \
    C(std::optional<QString>, productType)                                                         \
    C(std::optional<QString>, articleNumber)                                                       \
    C(std::optional<QString>, articleType)                                                         \
    C(std::optional<QString>, internalRemark1)                                                     \
    C(std::optional<QString>, internalRemark2)                                                     \
    C(std::optional<double>, unitPrice1)                                                           \
    C(std::optional<double>, unitPrice2)                                                           \
    C(std::optional<double>, unitPrice3)                                                           \
    C(std::optional<double>, unitPriceJob)                                                         \
    C(std::optional<QString>, reprint)                                                             \
    C(std::optional<QString>, filingCode)                                                          \
    C(std::optional<QString>, lastFilingCode)                                                      \
    C(std::optional<double>, costPrice1)                                                           \
    C(std::optional<double>, fixedCosts)                                                           \
    C(std::optional<QString>, text10)                                                              \
    C(std::optional<QString>, text11)                                                              \
    C(std::optional<bool>, holdPrice)                                                              \
    C(std::optional<double>, costPrice2)                                                           \
    C(std::optional<double>, costPrice3)                                                           \
    C(std::optional<ZTDateTime>, lastJobDate)                                                      \
    C(std::optional<QString>, freeChoice1)                                                         \
    C(std::optional<QString>, freeChoice2)                                                         \
    C(std::optional<QString>, freeChoice3)                                                         \
    C(std::optional<qint64>, unitFactor)                                                           \
    C(std::optional<qint64>, originalSubQuotation)                                                 \
    C(std::optional<double>, nettoWeight1)                                                         \
    C(std::optional<double>, nettoWeight2)                                                         \
    C(std::optional<double>, nettoWeight3)                                                         \
    C(std::optional<double>, variableCosts1)                                                       \
    C(std::optional<double>, variableCosts2)                                                       \
    C(std::optional<double>, variableCosts3)                                                       \
    C(std::optional<double>, variableCostsJob)                                                     \
    C(std::optional<QString>, paperClaim)                                                          \
    C(std::optional<bool>, alternative)

ZT_KALVARA_RECORD(JobsGetRelationArticlesResponse, ZT_JOBS_GET_RELATION_ARTICLES_RESPONSE_COLUMNS)

#define ZT_JOBS_GET_STANDARD_QUOTATIONS_RESPONSE_SUB_JOB_COLUMNS(C, X)                             \
    C(qint64, standardQuotation)                                                                   \
    C(QString, description)                                                                        \
    C(QString, productType)                                                                        \
    C(qint64, productNumber)

ZT_KALVARA_RECORD(JobsGetStandardQuotationsResponseSubJob,
                  ZT_JOBS_GET_STANDARD_QUOTATIONS_RESPONSE_SUB_JOB_COLUMNS)

#define ZT_JOBS_GET_STANDARD_QUOTATIONS_RESPONSE_COLUMNS(C, X)                                     \
    ZT_KALVARA_ERROR_COLUMNS(C)                                                                    \
    C(std::optional<QList<JobsGetStandardQuotationsResponseSubJob>>, subJobs)                      \
    C(std::optional<qint64>, run01)                                                                \
    C(std::optional<qint64>, run02)                                                                \
    C(std::optional<QString>, text02)                                                              \
    C(std::optional<QString>, text03)                                                              \
    C(std::optional<QString>, text04)                                                              \
    C(std::optional<QString>, text05)                                                              \
    C(std::optional<QString>, text06)                                                              \
    C(std::optional<QString>, text07)                                                              \
    C(std::optional<QString>, text08)                                                              \
    C(std::optional<QString>, text09)                                                              \
    C(std::optional<qint64>, run03)                                                                \
    C(std::optional<QString>, text12)                                                              \
    C(std::optional<QString>, text01)                                                              \
    C(std::optional<qint64>, numberOfAddresses)                                                    \
    C(std::optional<double>, price1)                                                               \
    C(std::optional<double>, price2)                                                               \
    C(std::optional<double>, price3)                                                               \
    C(std::optional<qint64>, standardQuotation)                                                    \
    C(std::optional<double>, total1)                                                               \
    C(std::optional<double>, total2)                                                               \
    C(std::optional<double>, total3)                                                               \
    C(std::optional<qint64>, additionalRuns)                                                       \
    C(std::optional<QString>, description)                                                         \
    C(std::optional<double>, discountPercentage1)                                                  \
    C(std::optional<double>, discountPercentage2)                                                  \
    C(std::optional<double>, discountPercentage3)                                                  \
    C(std::optional<double>, additionalPrice1)                                                     \
    C(std::optional<double>, discountPrice1)                                                       \
    C(std::optional<double>, discountPrice2)                                                       \
    C(std::optional<double>, discountPrice3)                                                       \
    C(std::optional<double>, additionalPrice2)                                                     \
    C(std::optional<double>, jobPrice)                                                             \
    C(std::optional<qint64>, deliveredRuns)                                                        \
    C(std::optional<double>, lastJobPrice)                                                         \
    C(std::optional<double>, jobAdditionalPrice)                                                   \
    C(std::optional<double>, transportCosts1)                                                      \
    C(std::optional<double>, transportCosts2)                                                      \
    C(std::optional<double>, transportCosts3)                                                      \
    C(std::optional<qint64>, lastJobRun)                                                           \
    C(std::optional<qint64>, feePercentage)                                                        \
    C(std::optional<double>, feePrice1)                                                            \
    C(std::optional<double>, feePrice2)                                                            \
    C(std::optional<double>, feePrice3)                                                            \
    C(std::optional<qint64>, transportDistance)                                                    \
    C(std::optional<double>, brutoWeight1)                                                         \
    C(std::optional<double>, brutoWeight2)                                                         \
    C(std::optional<double>, brutoWeight3)                                                         \
    C(std::optional<qint64>, checklist)                                                            \
    C(std::optional<qint64>, lastJobNumber)                                                        \
    C(std::optional<qint64>, productNumber)                                                        \
    C(std::optional<QString>, productType)                                                         \
    C(std::optional<QString>, articleNumber)                                                       \
    C(std::optional<QString>, articleType)                                                         \
    C(std::optional<QString>, internalRemark1)                                                     \
    C(std::optional<QString>, internalRemark2)                                                     \
    C(std::optional<double>, unitPrice1)                                                           \
    C(std::optional<double>, unitPrice2)                                                           \
    C(std::optional<double>, unitPrice3)                                                           \
    C(std::optional<double>, unitPriceJob)                                                         \
    C(std::optional<QString>, reprint)                                                             \
    C(std::optional<QString>, filingCode)                                                          \
    C(std::optional<QString>, lastFilingCode)                                                      \
    C(std::optional<double>, costPrice1)                                                           \
    C(std::optional<double>, fixedCosts)                                                           \
    C(std::optional<QString>, text10)                                                              \
    C(std::optional<QString>, text11)                                                              \
    C(std::optional<bool>, holdPrice)                                                              \
    C(std::optional<double>, costPrice2)                                                           \
    C(std::optional<double>, costPrice3)                                                           \
    C(std::optional<ZTDateTime>, lastJobDate)                                                      \
    C(std::optional<QString>, freeChoice1)                                                         \
    C(std::optional<QString>, freeChoice2)                                                         \
    C(std::optional<QString>, freeChoice3)                                                         \
    C(std::optional<double>, unitFactor)                                                           \
    C(std::optional<qint64>, originalSubQuotation)                                                 \
    C(std::optional<double>, nettoWeight1)                                                         \
    C(std::optional<double>, nettoWeight2)                                                         \
    C(std::optional<double>, nettoWeight3)                                                         \
    C(std::optional<double>, variableCosts1)                                                       \
    C(std::optional<double>, variableCosts2)                                                       \
    C(std::optional<double>, variableCosts3)                                                       \
    C(std::optional<double>, variableCostsJob)                                                     \
    C(std::optional<QString>, paperClaim)                                                          \
    C(std::optional<bool>, alternative)                                                            \
    C(std::optional<bool>, largeformat)

ZT_KALVARA_RECORD(JobsGetStandardQuotationsResponse,
                  ZT_JOBS_GET_STANDARD_QUOTATIONS_RESPONSE_COLUMNS)

} // namespace zt

#pragma once

#include "protocol/kalvara/kalvara_record.h"

// The system area: back-end information, defaults, checklists and the pick lists.
// Each column list gives the keys in the order in which the record writes them. Twins that
// share a list are distinct types all the same.

namespace zt {

#define ZT_SYSTEM_GET_CHECKLIST_RESPONSE_ITEM_COLUMNS(C, X)                                        \
    C(qint64, checklist)                                                                           \
    C(QString, description)                                                                        \
    C(bool, active)                                                                                \
    C(QString, language)                                                                           \
    C(bool, notOnWeb)                                                                              \
    C(QString, header01)                                                                           \
    C(QString, header02)                                                                           \
    C(QString, header03)                                                                           \
    C(QString, header04)                                                                           \
    C(QString, header05)                                                                           \
    C(QString, header06)                                                                           \
    C(QString, header07)                                                                           \
    C(QString, header08)                                                                           \
    C(QString, header09)                                                                           \
    C(QString, header10)                                                                           \
    C(QString, header11)                                                                           \
    C(QString, header12)

ZT_KALVARA_RECORD(SystemGetChecklistResponseItem, ZT_SYSTEM_GET_CHECKLIST_RESPONSE_ITEM_COLUMNS)

#define ZT_SYSTEM_GET_CHECKLIST_RESPONSE_DETAILS_CHOICE_COLUMNS(C, X)                              \
    C(QString, description)                                                                        \
    C(QString, choice)

ZT_KALVARA_RECORD(SystemGetChecklistResponseDetailsChoice,
                  ZT_SYSTEM_GET_CHECKLIST_RESPONSE_DETAILS_CHOICE_COLUMNS)

#define ZT_SYSTEM_GET_CHECKLIST_RESPONSE_DETAILS_COLUMNS(C, X)                                     \
    C(QString, header01)                                                                           \
    C(QString, header02)                                                                           \
    C(QString, header03)                                                                           \
    C(QString, header04)                                                                           \
    C(QString, header05)                                                                           \
    C(QString, header06)                                                                           \
    C(QString, header07)                                                                           \
    C(QString, header08)                                                                           \
    C(QString, header09)                                                                           \
    C(QString, header10)                                                                           \
    C(QString, header11)                                                                           \
    C(QString, header12)                                                                           \
    C(QList<SystemGetChecklistResponseDetailsChoice>, choose)

ZT_KALVARA_RECORD(SystemGetChecklistResponseDetails,
                  ZT_SYSTEM_GET_CHECKLIST_RESPONSE_DETAILS_COLUMNS)

#define ZT_SYSTEM_GET_CHECKLIST_RESPONSE_COLUMNS(C, X)                                             \
    ZT_KALVARA_ERROR_COLUMNS(C)                                                                    \
    C(std::optional<QList<SystemGetChecklistResponseItem>>, checklists)                            \
    C(std::optional<QList<SystemGetChecklistResponseDetails>>, checklistDetails)                   \
    C(qint64, checklist)                                                                           \
    C(QString, description)                                                                        \
    C(bool, active)                                                                                \
    C(QString, language)                                                                           \
    C(bool, notOnWeb)

ZT_KALVARA_RECORD(SystemGetChecklistResponse, ZT_SYSTEM_GET_CHECKLIST_RESPONSE_COLUMNS)

#define ZT_SYSTEM_GET_DEFAULTS_RESPONSE_USER_COLUMNS(C, X)                                         \
    C(QString, company)                                                                            \
    C(QString, city)

ZT_KALVARA_RECORD(SystemGetDefaultsResponseUser, ZT_SYSTEM_GET_DEFAULTS_RESPONSE_USER_COLUMNS)

#define ZT_SYSTEM_GET_DEFAULTS_RESPONSE_FILES_COLUMNS(C, X)                                        \
    C(QList<QString>, mimetypes)                                                                   \
    C(QList<QString>, extensions)                                                                  \
    C(qint64, filesize)                                                                            \
    C(qint64, filecount)

ZT_KALVARA_RECORD(SystemGetDefaultsResponseFiles, ZT_SYSTEM_GET_DEFAULTS_RESPONSE_FILES_COLUMNS)

#define ZT_SYSTEM_GET_DEFAULTS_RESPONSE_MEASUREMENT_COLUMNS(C, X)                                  \
    C(QString, unit)                                                                               \
    C(qint64, rounding)

ZT_KALVARA_RECORD(SystemGetDefaultsResponseMeasurement,
                  ZT_SYSTEM_GET_DEFAULTS_RESPONSE_MEASUREMENT_COLUMNS)

ZT_KALVARA_RECORD(SystemGetDefaultsResponseCurrency,
                  ZT_SYSTEM_GET_DEFAULTS_RESPONSE_MEASUREMENT_COLUMNS)

#define ZT_SYSTEM_GET_DEFAULTS_RESPONSE_GENERAL_COLUMNS(C, X) C(QString, ipaddress)

ZT_KALVARA_RECORD(SystemGetDefaultsResponseGeneral, ZT_SYSTEM_GET_DEFAULTS_RESPONSE_GENERAL_COLUMNS)

#define ZT_SYSTEM_GET_DEFAULTS_RESPONSE_MARGINS_COLUMNS(C, X)                                      \
    C(qint64, bleed)                                                                               \
    C(qint64, milling)                                                                             \
    C(qint64, overfold)                                                                            \
    C(bool, overfoldSide)

ZT_KALVARA_RECORD(SystemGetDefaultsResponseMargins, ZT_SYSTEM_GET_DEFAULTS_RESPONSE_MARGINS_COLUMNS)

#define ZT_SYSTEM_GET_DEFAULTS_RESPONSE_HOLDING_COLUMNS(C, X)                                      \
    C(QString, description)                                                                        \
    C(bool, active)                                                                                \
    C(QString, ordering)

ZT_KALVARA_RECORD(SystemGetDefaultsResponseHolding, ZT_SYSTEM_GET_DEFAULTS_RESPONSE_HOLDING_COLUMNS)

#define ZT_SYSTEM_GET_DEFAULTS_RESPONSE_COUNTRY_COLUMNS(C, X)                                      \
    C(QString, description)                                                                        \
    C(bool, standard)                                                                              \
    C(QString, code)                                                                               \
    C(QString, extraAddress1)                                                                      \
    C(QString, extraAddress2)                                                                      \
    C(QString, extraAddress3)                                                                      \
    C(QString, extraAddress4)                                                                      \
    C(QString, extraAddress5)

ZT_KALVARA_RECORD(SystemGetDefaultsResponseCountry, ZT_SYSTEM_GET_DEFAULTS_RESPONSE_COUNTRY_COLUMNS)

#define ZT_SYSTEM_GET_DEFAULTS_RESPONSE_LANGUAGE_MALE_COLUMNS(C, X)                                \
    C(QString, addressee)                                                                          \
    C(QString, towards)                                                                            \
    C(QString, opening)                                                                            \
    C(QString, title)

ZT_KALVARA_RECORD(SystemGetDefaultsResponseLanguageMale,
                  ZT_SYSTEM_GET_DEFAULTS_RESPONSE_LANGUAGE_MALE_COLUMNS)

ZT_KALVARA_RECORD(SystemGetDefaultsResponseLanguageFemale,
                  ZT_SYSTEM_GET_DEFAULTS_RESPONSE_LANGUAGE_MALE_COLUMNS)

ZT_KALVARA_RECORD(SystemGetDefaultsResponseLanguageUnknown,
                  ZT_SYSTEM_GET_DEFAULTS_RESPONSE_LANGUAGE_MALE_COLUMNS)

#define ZT_SYSTEM_GET_DEFAULTS_RESPONSE_LANGUAGE_COLUMNS(C, X)                                     \
    C(QString, description)                                                                        \
    C(bool, standard)                                                                              \
    C(QString, code)                                                                               \
    C(SystemGetDefaultsResponseLanguageMale, male)                                                 \
    C(SystemGetDefaultsResponseLanguageFemale, female)                                             \
    C(SystemGetDefaultsResponseLanguageUnknown, unknown)

ZT_KALVARA_RECORD(SystemGetDefaultsResponseLanguage,
                  ZT_SYSTEM_GET_DEFAULTS_RESPONSE_LANGUAGE_COLUMNS)

#define ZT_SYSTEM_GET_DEFAULTS_RESPONSE_PRINTER_COLUMNS(C, X)                                      \
    C(QString, name)                                                                               \
    C(QString, location)                                                                           \
    C(QString, model)

ZT_KALVARA_RECORD(SystemGetDefaultsResponsePrinter, ZT_SYSTEM_GET_DEFAULTS_RESPONSE_PRINTER_COLUMNS)

#define ZT_SYSTEM_GET_DEFAULTS_RESPONSE_TEMPLATES_COLUMNS(C, X)                                    \
    C(QList<QString>, quotations)                                                                  \
    C(QList<QString>, confirmations)                                                               \
    C(QList<QString>, deliveryforms)                                                               \
    C(QList<QString>, invoices)                                                                    \
    C(QList<QString>, palletcards)                                                                 \
    C(QList<QString>, customsinglejobbags)                                                         \
    C(QList<QString>, custommultiplejobbags)

ZT_KALVARA_RECORD(SystemGetDefaultsResponseTemplates,
                  ZT_SYSTEM_GET_DEFAULTS_RESPONSE_TEMPLATES_COLUMNS)

#define ZT_SYSTEM_GET_DEFAULTS_RESPONSE_COLUMNS(C, X)                                              \
    ZT_KALVARA_ERROR_COLUMNS(C)                                                                    \
    C(SystemGetDefaultsResponseUser, user)                                                         \
    C(SystemGetDefaultsResponseFiles, files)                                                       \
    C(SystemGetDefaultsResponseMeasurement, measurement)                                           \
    C(SystemGetDefaultsResponseCurrency, currency)                                                 \
    C(SystemGetDefaultsResponseGeneral, general)                                                   \
    C(SystemGetDefaultsResponseMargins, margins)                                                   \
    C(QList<SystemGetDefaultsResponseHolding>, holdings)                                           \
    C(QList<SystemGetDefaultsResponseCountry>, countries)                                          \
    C(QList<SystemGetDefaultsResponseLanguage>, languages)                                         \
    C(QList<SystemGetDefaultsResponsePrinter>, printers)                                           \
    C(SystemGetDefaultsResponseTemplates, templates)

ZT_KALVARA_RECORD(SystemGetDefaultsResponse, ZT_SYSTEM_GET_DEFAULTS_RESPONSE_COLUMNS)

#define ZT_SYSTEM_GET_INFO_RESPONSE_COLUMNS(C, X)                                                  \
    ZT_KALVARA_ERROR_COLUMNS(C)                                                                    \
    C(QString, program)                                                                            \
    C(QString, version)                                                                            \
    C(ZTDateTime, date)                                                                            \
    C(QString, currency)                                                                           \
    C(QString, symbol)                                                                             \
    C(QString, language)                                                                           \
    C(qint64, rounding)                                                                            \
    C(QString, application)                                                                        \
    C(QString, platform)

ZT_KALVARA_RECORD(SystemGetInfoResponse, ZT_SYSTEM_GET_INFO_RESPONSE_COLUMNS)

#define ZT_SYSTEM_GET_PRODUCT_TYPES_RESPONSE_ITEM_COLUMNS(C, X)                                    \
    C(QString, id)                                                                                 \
    C(QString, productType)                                                                        \
    C(QString, group)                                                                              \
    C(qint64, productNumber)                                                                       \
    C(QString, vat)

ZT_KALVARA_RECORD(SystemGetProductTypesResponseItem,
                  ZT_SYSTEM_GET_PRODUCT_TYPES_RESPONSE_ITEM_COLUMNS)

#define ZT_SYSTEM_GET_PRODUCT_TYPES_RESPONSE_COLUMNS(C, X)                                         \
    ZT_KALVARA_ERROR_COLUMNS(C)                                                                    \
    C(QList<SystemGetProductTypesResponseItem>, productTypes)

ZT_KALVARA_RECORD(SystemGetProductTypesResponse, ZT_SYSTEM_GET_PRODUCT_TYPES_RESPONSE_COLUMNS)

#define ZT_SYSTEM_GET_PULLDOWNLIST_RESPONSE_ITEM_COLUMNS(C, X)                                     \
    C(qint64, id)                                                                                  \
    C(QString, pulldownlist)

ZT_KALVARA_RECORD(SystemGetPulldownlistResponseItem,
                  ZT_SYSTEM_GET_PULLDOWNLIST_RESPONSE_ITEM_COLUMNS)

#define ZT_SYSTEM_GET_PULLDOWNLIST_RESPONSE_COLUMNS(C, X)                                          \
    ZT_KALVARA_ERROR_COLUMNS(C)                                                                    \
    C(QList<SystemGetPulldownlistResponseItem>, pulldownlists)

ZT_KALVARA_RECORD(SystemGetPulldownlistResponse, ZT_SYSTEM_GET_PULLDOWNLIST_RESPONSE_COLUMNS)

#define ZT_SYSTEM_GET_PURCHASE_TYPES_RESPONSE_ITEM_COLUMNS(C, X)                                   \
    C(QString, typeCosts)                                                                          \
    C(QString, group)                                                                              \
    C(qint64, typeNumber)                                                                          \
    C(QString, vat)                                                                                \
    C(qint64, typeId)

ZT_KALVARA_RECORD(SystemGetPurchaseTypesResponseItem,
                  ZT_SYSTEM_GET_PURCHASE_TYPES_RESPONSE_ITEM_COLUMNS)

#define ZT_SYSTEM_GET_PURCHASE_TYPES_RESPONSE_COLUMNS(C, X)                                        \
    ZT_KALVARA_ERROR_COLUMNS(C)                                                                    \
    C(QList<SystemGetPurchaseTypesResponseItem>, purchaseProduct)

ZT_KALVARA_RECORD(SystemGetPurchaseTypesResponse, ZT_SYSTEM_GET_PURCHASE_TYPES_RESPONSE_COLUMNS)

} // namespace zt

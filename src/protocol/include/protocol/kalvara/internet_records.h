#pragma once

#include "protocol/kalvara/html_records.h"
#include "protocol/kalvara/kalvara_record.h"

// The Internet area: the buffer lines of the back end's web shop (one line, its answers and
// errors, the list), user sessions and auto-fill attributes.
// Each column list gives the keys in the order in which the record writes them. Twins that
// share a list are distinct types all the same.

namespace zt {

#define ZT_INTERNET_AUTO_FILL_ATTRIBUTES_RESPONSE_ITEM_COLUMNS(C, X)                               \
    C(qint64, id)                                                                                  \
    C(QString, description)                                                                        \
    C(qint64, maximumPage)                                                                         \
    C(qint64, minimumPage)                                                                         \
    C(bool, doublesided)                                                                           \
    C(bool, singlesided)                                                                           \
    C(qint64, checklist)                                                                           \
    C(QString, productType)                                                                        \
    C(qint64, productNumber)                                                                       \
    C(QString, remark)                                                                             \
    C(bool, multiple)

ZT_KALVARA_RECORD(InternetAutoFillAttributesResponseItem,
                  ZT_INTERNET_AUTO_FILL_ATTRIBUTES_RESPONSE_ITEM_COLUMNS)

#define ZT_INTERNET_CREATE_USER_SESSION_PAYLOAD_COLUMNS(C, X)                                      \
    C(qint64, relationNumber)                                                                      \
    C(QString, contact)

ZT_KALVARA_RECORD(InternetCreateUserSessionPayload, ZT_INTERNET_CREATE_USER_SESSION_PAYLOAD_COLUMNS)

ZT_KALVARA_RECORD(InternetCreateUserSessionResponse, ZT_HTML_CREATE_USER_SESSION_RESPONSE_COLUMNS)

#define ZT_INTERNET_GET_BUFFER_LINES_RESPONSE_ITEM_COLUMNS(C, X)                                   \
    C(qint64, id)                                                                                  \
    C(qint64, relationNumber)                                                                      \
    C(qint64, type)                                                                                \
    C(QString, processed)

ZT_KALVARA_RECORD(InternetGetBufferLinesResponseItem,
                  ZT_INTERNET_GET_BUFFER_LINES_RESPONSE_ITEM_COLUMNS)

#define ZT_INTERNET_GET_BUFFER_LINES_RESPONSE_COLUMNS(C, X)                                        \
    ZT_KALVARA_ERROR_COLUMNS(C)                                                                    \
    C(QList<InternetGetBufferLinesResponseItem>, internetBuffer)

ZT_KALVARA_RECORD(InternetGetBufferLinesResponse, ZT_INTERNET_GET_BUFFER_LINES_RESPONSE_COLUMNS)

#define ZT_INTERNET_HANDLE_BUFFER_LINE_PUT_RESPONSE_COLUMNS(C, X)                                  \
    C(qint64, id)                                                                                  \
    ZT_KALVARA_ERROR_COLUMNS(C)                                                                    \
    C(QString, result)

ZT_KALVARA_RECORD(InternetHandleBufferLineDeleteResponse,
                  ZT_INTERNET_HANDLE_BUFFER_LINE_PUT_RESPONSE_COLUMNS)

#define ZT_INTERNET_HANDLE_BUFFER_LINE_ERROR_COLUMNS(C, X) ZT_KALVARA_ERROR_COLUMNS(C)

ZT_KALVARA_RECORD(InternetHandleBufferLineError, ZT_INTERNET_HANDLE_BUFFER_LINE_ERROR_COLUMNS)

#define ZT_INTERNET_HANDLE_BUFFER_LINE_GET_RESPONSE_DELIVERY_COLUMNS(C, X)                         \
    C(QString, company)                                                                            \
    C(QString, address)                                                                            \
    C(QString, addressNumber)                                                                      \
    C(QString, contactName)                                                                        \
    C(QString, zipcode)                                                                            \
    C(QString, city)                                                                               \
    C(QString, phone)                                                                              \
    C(QString, branch)                                                                             \
    C(QString, country)                                                                            \
    C(QString, remark)                                                                             \
    C(QString, deliveryMethod)                                                                     \
    C(QString, countryCode)

ZT_KALVARA_RECORD(InternetHandleBufferLineGetResponseDelivery,
                  ZT_INTERNET_HANDLE_BUFFER_LINE_GET_RESPONSE_DELIVERY_COLUMNS)

#define ZT_INTERNET_HANDLE_BUFFER_LINE_GET_RESPONSE_AUTOFILL_PRODUCTIONLINE_COLUMNS(C, X)          \
    C(QString, printingsheet)                                                                      \
    C(QString, method)                                                                             \
    C(QString, printingmatter)                                                                     \
    C(qint64, pages)                                                                               \
    C(QString, offset)                                                                             \
    C(QString, webb)                                                                               \
    C(QString, silkscreen)                                                                         \
    C(QString, digital)                                                                            \
    C(QString, largeformat)                                                                        \
    C(qint64, current)                                                                             \
    C(QString, material)                                                                           \
    C(QString, colorlist)                                                                          \
    C(QString, colordetail)

ZT_KALVARA_RECORD(InternetHandleBufferLineGetResponseAutofillProductionline,
                  ZT_INTERNET_HANDLE_BUFFER_LINE_GET_RESPONSE_AUTOFILL_PRODUCTIONLINE_COLUMNS)

#define ZT_INTERNET_HANDLE_BUFFER_LINE_GET_RESPONSE_AUTOFILL_FINISHING_COLUMNS(C, X)               \
    C(QString, description)

ZT_KALVARA_RECORD(InternetHandleBufferLineGetResponseAutofillFinishing,
                  ZT_INTERNET_HANDLE_BUFFER_LINE_GET_RESPONSE_AUTOFILL_FINISHING_COLUMNS)

#define ZT_INTERNET_HANDLE_BUFFER_LINE_GET_RESPONSE_AUTOFILL_COLUMNS(C, X)                         \
    C(qint64, pdflink)                                                                             \
    C(QString, description)                                                                        \
    C(qint64, modelheight)                                                                         \
    C(qint64, modelwidth)                                                                          \
    C(qint64, pages)                                                                               \
    C(bool, doublesided)                                                                           \
    C(qint64, bleed)                                                                               \
    C(QString, grain)                                                                              \
    C(bool, combination)                                                                           \
    C(bool, noproduction)                                                                          \
    C(QList<InternetHandleBufferLineGetResponseAutofillProductionline>, productionlines)           \
    C(QList<InternetHandleBufferLineGetResponseAutofillFinishing>, finishing)                      \
    C(QString, packaging)                                                                          \
    C(QString, materials)                                                                          \
    C(QString, remark)

ZT_KALVARA_RECORD(InternetHandleBufferLineGetResponseAutofill,
                  ZT_INTERNET_HANDLE_BUFFER_LINE_GET_RESPONSE_AUTOFILL_COLUMNS)

#define ZT_INTERNET_HANDLE_BUFFER_LINE_GET_RESPONSE_JOBLINK_COLUMNS(C, X)                          \
    C(qint64, id)                                                                                  \
    C(qint64, jobNumber)                                                                           \
    C(qint64, quotationNumber)

ZT_KALVARA_RECORD(InternetHandleBufferLineGetResponseJoblink,
                  ZT_INTERNET_HANDLE_BUFFER_LINE_GET_RESPONSE_JOBLINK_COLUMNS)

#define ZT_INTERNET_HANDLE_BUFFER_LINE_GET_RESPONSE_COLUMNS(C, X)                                  \
    C(qint64, id)                                                                                  \
    ZT_KALVARA_ERROR_COLUMNS(C)                                                                    \
    C(qint64, type)                                                                                \
    C(qint64, checklist)                                                                           \
    C(QString, text01)                                                                             \
    C(qint64, run01)                                                                               \
    C(QString, text02)                                                                             \
    C(QString, text03)                                                                             \
    C(QString, text04)                                                                             \
    C(QString, text05)                                                                             \
    C(QString, text06)                                                                             \
    C(qint64, run02)                                                                               \
    C(QString, text07)                                                                             \
    C(QString, text08)                                                                             \
    C(QString, text09)                                                                             \
    C(QString, text10)                                                                             \
    C(QString, phone)                                                                              \
    C(QString, fax)                                                                                \
    C(QString, email)                                                                              \
    C(QString, zipcode)                                                                            \
    C(QString, addressNumber)                                                                      \
    C(QString, address)                                                                            \
    C(QString, contactName)                                                                        \
    C(QString, description)                                                                        \
    C(QString, company)                                                                            \
    C(qint64, run03)                                                                               \
    C(QString, city)                                                                               \
    C(QString, reference)                                                                          \
    C(qint64, standardQuotation)                                                                   \
    C(qint64, relationNumber)                                                                      \
    C(QString, country)                                                                            \
    C(double, price)                                                                               \
    C(QString, text11)                                                                             \
    C(QString, text12)                                                                             \
    C(ZTDateTime, deliveryDate)                                                                    \
    C(QString, language)                                                                           \
    C(QString, countryCode)                                                                        \
    C(QString, languageCode)                                                                       \
    C(QString, artworkDate)                                                                        \
    C(QString, remark)                                                                             \
    C(bool, files)                                                                                 \
    C(QString, paymentType)                                                                        \
    C(QString, paymentRemark)                                                                      \
    C(QString, productType)                                                                        \
    C(qint64, productNumber)                                                                       \
    C(QString, vat)                                                                                \
    C(bool, holdPrice)                                                                             \
    C(qint64, webJobNr)                                                                            \
    C(QString, extraAddress1)                                                                      \
    C(QString, extraAddress2)                                                                      \
    C(QString, extraAddress3)                                                                      \
    C(QString, extraAddress4)                                                                      \
    C(QString, extraAddress5)                                                                      \
    C(qint64, parameter2)                                                                          \
    C(qint64, parameter1)                                                                          \
    C(QString, holding)                                                                            \
    C(qint64, invoiceNumber)                                                                       \
    C(QString, invoiceAddress)                                                                     \
    C(QString, invoiceCompany)                                                                     \
    C(QString, productionPlant)                                                                    \
    C(InternetHandleBufferLineGetResponseDelivery, delivery)                                       \
    C(InternetHandleBufferLineGetResponseAutofill, autofill)                                       \
    C(QString, processed)                                                                          \
    C(InternetHandleBufferLineGetResponseJoblink, joblink)

ZT_KALVARA_RECORD(InternetHandleBufferLineGetResponse,
                  ZT_INTERNET_HANDLE_BUFFER_LINE_GET_RESPONSE_COLUMNS)

ZT_KALVARA_RECORD(InternetHandleBufferLinePayloadDelivery,
                  ZT_INTERNET_HANDLE_BUFFER_LINE_GET_RESPONSE_DELIVERY_COLUMNS)

ZT_KALVARA_RECORD(InternetHandleBufferLinePayloadAutofillProductionline,
                  ZT_INTERNET_HANDLE_BUFFER_LINE_GET_RESPONSE_AUTOFILL_PRODUCTIONLINE_COLUMNS)

ZT_KALVARA_RECORD(InternetHandleBufferLinePayloadAutofillFinishing,
                  ZT_INTERNET_HANDLE_BUFFER_LINE_GET_RESPONSE_AUTOFILL_FINISHING_COLUMNS)

#define ZT_INTERNET_HANDLE_BUFFER_LINE_PAYLOAD_AUTOFILL_COLUMNS(C, X)                              \
    C(qint64, pdflink)                                                                             \
    C(QString, description)                                                                        \
    C(qint64, modelheight)                                                                         \
    C(qint64, modelwidth)                                                                          \
    C(qint64, pages)                                                                               \
    C(bool, doublesided)                                                                           \
    C(qint64, bleed)                                                                               \
    C(QString, grain)                                                                              \
    C(bool, combination)                                                                           \
    C(bool, noproduction)                                                                          \
    C(QList<InternetHandleBufferLinePayloadAutofillProductionline>, productionlines)               \
    C(QList<InternetHandleBufferLinePayloadAutofillFinishing>, finishing)                          \
    C(QString, packaging)                                                                          \
    C(QString, materials)                                                                          \
    C(QString, remark)

ZT_KALVARA_RECORD(InternetHandleBufferLinePayloadAutofill,
                  ZT_INTERNET_HANDLE_BUFFER_LINE_PAYLOAD_AUTOFILL_COLUMNS)

ZT_KALVARA_RECORD(InternetHandleBufferLinePayloadJoblink,
                  ZT_INTERNET_HANDLE_BUFFER_LINE_GET_RESPONSE_JOBLINK_COLUMNS)

#define ZT_INTERNET_HANDLE_BUFFER_LINE_PAYLOAD_COLUMNS(C, X)                                       \
    C(qint64, id)                                                                                  \
    C(qint64, type)                                                                                \
    C(qint64, checklist)                                                                           \
    C(qint64, run01)                                                                               \
    C(qint64, run02)                                                                               \
    C(qint64, run03)                                                                               \
    C(QString, text01)                                                                             \
    C(QString, text02)                                                                             \
    C(QString, text03)                                                                             \
    C(QString, text04)                                                                             \
    C(QString, text05)                                                                             \
    C(QString, text06)                                                                             \
    C(QString, text07)                                                                             \
    C(QString, text08)                                                                             \
    C(QString, text09)                                                                             \
    C(QString, text10)                                                                             \
    C(QString, text11)                                                                             \
    C(QString, text12)                                                                             \
    C(QString, phone)                                                                              \
    C(QString, fax)                                                                                \
    C(QString, email)                                                                              \
    C(QString, zipcode)                                                                            \
    C(QString, addressNumber)                                                                      \
    C(QString, address)                                                                            \
    C(QString, contactName)                                                                        \
    C(QString, description)                                                                        \
    C(QString, company)                                                                            \
    C(QString, city)                                                                               \
    C(QString, reference)                                                                          \
    C(qint64, standardQuotation)                                                                   \
    C(qint64, relationNumber)                                                                      \
    C(QString, country)                                                                            \
    C(double, price)                                                                               \
    C(ZTDateTime, deliveryDate)                                                                    \
    C(QString, language)                                                                           \
    C(QString, countryCode)                                                                        \
    C(QString, languageCode)                                                                       \
    C(QString, artworkDate)                                                                        \
    C(QString, remark)                                                                             \
    C(bool, files)                                                                                 \
    C(QString, paymentType)                                                                        \
    C(QString, paymentRemark)                                                                      \
    C(QString, productType)                                                                        \
    C(qint64, productNumber)                                                                       \
    C(QString, vat)                                                                                \
    C(bool, holdPrice)                                                                             \
    C(qint64, webJobNr)                                                                            \
    C(QString, extraAddress1)                                                                      \
    C(QString, extraAddress2)                                                                      \
    C(QString, extraAddress3)                                                                      \
    C(QString, extraAddress4)                                                                      \
    C(QString, extraAddress5)                                                                      \
    C(qint64, parameter2)                                                                          \
    C(qint64, parameter1)                                                                          \
    C(QString, holding)                                                                            \
    C(qint64, invoiceNumber)                                                                       \
    C(QString, invoiceAddress)                                                                     \
    C(QString, invoiceCompany)                                                                     \
    C(QString, productionPlant)                                                                    \
    C(InternetHandleBufferLinePayloadDelivery, delivery)                                           \
    C(std::optional<InternetHandleBufferLinePayloadAutofill>, autofill)                            \
    C(QString, processed)                                                                          \
    C(std::optional<InternetHandleBufferLinePayloadJoblink>, joblink)

ZT_KALVARA_RECORD(InternetHandleBufferLinePayload, ZT_INTERNET_HANDLE_BUFFER_LINE_PAYLOAD_COLUMNS)

ZT_KALVARA_RECORD(InternetHandleBufferLinePostResponse,
                  ZT_INTERNET_HANDLE_BUFFER_LINE_PUT_RESPONSE_COLUMNS)

ZT_KALVARA_RECORD(InternetHandleBufferLinePutResponse,
                  ZT_INTERNET_HANDLE_BUFFER_LINE_PUT_RESPONSE_COLUMNS)

} // namespace zt

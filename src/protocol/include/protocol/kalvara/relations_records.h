#pragma once

#include "protocol/kalvara/kalvara_record.h"

// The relations area: one relation's data with its contacts and code lists, and the list of
// relations.
// Each column list gives the keys in the order in which the record writes them. Twins that
// share a list are distinct types all the same.

namespace zt {

#define ZT_RELATIONS_GET_RELATION_INFO_RESPONSE_MAILCODE_COLUMNS(C, X)                             \
    C(QString, id)                                                                                 \
    C(qint64, number)                                                                              \
    C(QString, description)

ZT_KALVARA_RECORD(RelationsGetRelationInfoResponseMailcode,
                  ZT_RELATIONS_GET_RELATION_INFO_RESPONSE_MAILCODE_COLUMNS)

ZT_KALVARA_RECORD(RelationsGetRelationInfoResponseCompanytype,
                  ZT_RELATIONS_GET_RELATION_INFO_RESPONSE_MAILCODE_COLUMNS)

ZT_KALVARA_RECORD(RelationsGetRelationInfoResponseCompanyarticle,
                  ZT_RELATIONS_GET_RELATION_INFO_RESPONSE_MAILCODE_COLUMNS)

ZT_KALVARA_RECORD(RelationsGetRelationInfoResponseRelationContactMailcode,
                  ZT_RELATIONS_GET_RELATION_INFO_RESPONSE_MAILCODE_COLUMNS)

#define ZT_RELATIONS_GET_RELATION_INFO_RESPONSE_RELATION_CONTACT_COLUMNS(C, X)                     \
    C(QString, id)                                                                                 \
    C(qint64, relationNumber)                                                                      \
    C(bool, mailBusiness)                                                                          \
    C(QString, lastname)                                                                           \
    C(qint64, sequence)                                                                            \
    C(QString, fax)                                                                                \
    C(QString, mobilePhone)                                                                        \
    C(QString, email)                                                                              \
    C(QString, functionX)                                                                          \
    C(QString, phone)                                                                              \
    C(QString, completeName)                                                                       \
    C(QString, title)                                                                              \
    C(QString, opening)                                                                            \
    C(QString, initials)                                                                           \
    C(QString, middlename)                                                                         \
    C(QString, completeLastname)                                                                   \
    C(QString, firstname)                                                                          \
    C(QString, towards)                                                                            \
    C(QString, addressee)                                                                          \
    C(QString, privatePhone)                                                                       \
    C(QString, contactData)                                                                        \
    C(ZTDateTime, birthdate)                                                                       \
    C(bool, authorized)                                                                            \
    C(QString, privateAddress)                                                                     \
    C(QString, privateAddressNumber)                                                               \
    C(QString, privateZipcode)                                                                     \
    C(QString, privateCity)                                                                        \
    C(bool, mailPrivate)                                                                           \
    C(QString, gender)                                                                             \
    C(QString, department)                                                                         \
    C(QString, businessAddress)                                                                    \
    C(QString, businessZipcode)                                                                    \
    C(QString, businessAddressNumber)                                                              \
    C(QString, businessCity)                                                                       \
    C(bool, notOnWeb)                                                                              \
    C(bool, internetActive)                                                                        \
    C(QString, contactSince)                                                                       \
    C(QString, language)                                                                           \
    C(QString, freeChoice1)                                                                        \
    C(QString, freeChoice2)                                                                        \
    C(QString, freeChoice3)                                                                        \
    C(QString, freeChoice4)                                                                        \
    C(QString, freeChoice5)                                                                        \
    C(QString, freeChoice6)                                                                        \
    C(QString, businessCountry)                                                                    \
    C(QString, businessCountryCode)                                                                \
    C(QString, privateCountry)                                                                     \
    C(QString, privateCountryCode)                                                                 \
    C(QString, extraAddress1Business)                                                              \
    C(QString, extraAddress2Business)                                                              \
    C(QString, extraAddress3Business)                                                              \
    C(QString, extraAddress4Business)                                                              \
    C(QString, extraAddress5Business)                                                              \
    C(QString, extraAddress1Private)                                                               \
    C(QString, extraAddress2Private)                                                               \
    C(QString, extraAddress3Private)                                                               \
    C(QString, extraAddress4Private)                                                               \
    C(QString, extraAddress5Private)                                                               \
    C(bool, stockManager)                                                                          \
    C(bool, copyEmailConfirmation)                                                                 \
    C(bool, receivesReminder)                                                                      \
    C(QString, privateMail)                                                                        \
    C(bool, receivesProofs)                                                                        \
    C(qint64, birthdateMmdd)                                                                       \
    C(QList<RelationsGetRelationInfoResponseRelationContactMailcode>, mailcode)

ZT_KALVARA_RECORD(RelationsGetRelationInfoResponseRelationContact,
                  ZT_RELATIONS_GET_RELATION_INFO_RESPONSE_RELATION_CONTACT_COLUMNS)

ZT_KALVARA_RECORD(RelationsGetRelationInfoResponseDeliveryAddress,
                  ZT_RELATIONS_GET_RELATION_INFO_RESPONSE_MAILCODE_COLUMNS)

ZT_KALVARA_RECORD(RelationsGetRelationInfoResponseInvoiceAddress,
                  ZT_RELATIONS_GET_RELATION_INFO_RESPONSE_MAILCODE_COLUMNS)

ZT_KALVARA_RECORD(RelationsGetRelationInfoResponseArrangement1,
                  ZT_RELATIONS_GET_RELATION_INFO_RESPONSE_MAILCODE_COLUMNS)

ZT_KALVARA_RECORD(RelationsGetRelationInfoResponseRelationStock,
                  ZT_RELATIONS_GET_RELATION_INFO_RESPONSE_MAILCODE_COLUMNS)

ZT_KALVARA_RECORD(RelationsGetRelationInfoResponsePartnership,
                  ZT_RELATIONS_GET_RELATION_INFO_RESPONSE_MAILCODE_COLUMNS)

#define ZT_RELATIONS_GET_RELATION_INFO_RESPONSE_COLUMNS(C, X)                                      \
    C(QString, id)                                                                                 \
    ZT_KALVARA_ERROR_COLUMNS(C)                                                                    \
    C(qint64, relationNumber)                                                                      \
    C(QString, company)                                                                            \
    C(QString, visitAddress)                                                                       \
    C(QString, visitZipcode)                                                                       \
    C(QString, visitCity)                                                                          \
    C(qint64, postboxNumber)                                                                       \
    C(QString, postboxZipcode)                                                                     \
    C(QString, postboxCity)                                                                        \
    C(QString, phone)                                                                              \
    C(QString, fax)                                                                                \
    C(QString, arrangementFromCompany)                                                             \
    C(QString, jobData)                                                                            \
    C(qint64, scoring)                                                                             \
    C(QString, freeChoice1)                                                                        \
    C(QString, freeChoice2)                                                                        \
    C(QString, mobilePhone)                                                                        \
    C(QString, email)                                                                              \
    C(QString, salesman)                                                                           \
    C(QString, jobmanager)                                                                         \
    C(QString, searchCode)                                                                         \
    C(QString, visitAddressNumber)                                                                 \
    C(QString, bankname2)                                                                          \
    C(QString, printAddress)                                                                       \
    C(QString, printZipcode)                                                                       \
    C(QString, printCity)                                                                          \
    C(qint64, surchargePercentage)                                                                 \
    C(qint64, paymentTerm)                                                                         \
    C(qint64, feePercentage)                                                                       \
    C(qint64, feeNumber)                                                                           \
    C(QString, layoutDeliveryform)                                                                 \
    C(QString, labelAttribute8)                                                                    \
    C(QString, printAddressNumber)                                                                 \
    C(qint64, exportX)                                                                             \
    C(QString, printingColors)                                                                     \
    C(qint64, surplusPercentage)                                                                   \
    C(QString, freeChoice3)                                                                        \
    C(QString, freeChoice4)                                                                        \
    C(QString, visitCode)                                                                          \
    C(qint64, customer)                                                                            \
    C(QString, visitCountry)                                                                       \
    C(QString, vatNumber)                                                                          \
    C(QString, bankAccount1)                                                                       \
    C(QString, bankname1)                                                                          \
    C(qint64, creditLimit)                                                                         \
    C(QString, feeCompany)                                                                         \
    C(qint64, creditDays)                                                                          \
    C(QString, relationData)                                                                       \
    C(qint64, invoiceDiscount)                                                                     \
    C(qint64, supplier)                                                                            \
    C(QString, relationCode)                                                                       \
    C(QString, kindOfRelation)                                                                     \
    C(QString, legalStatus)                                                                        \
    C(QString, companySize)                                                                        \
    C(QString, relationVia)                                                                        \
    C(ZTDateTime, relationSince)                                                                   \
    C(QString, businessRegistration)                                                               \
    C(QString, invoiceData)                                                                        \
    C(QString, turnoverCode)                                                                       \
    C(QString, isdn1)                                                                              \
    C(qint64, distance)                                                                            \
    C(QString, currency)                                                                           \
    C(QString, isdn2)                                                                              \
    C(QString, bankAccount2)                                                                       \
    C(QString, payPer)                                                                             \
    C(qint64, arrangementFromNumber)                                                               \
    C(qint64, jobmanagerId)                                                                        \
    C(qint64, salesmanId)                                                                          \
    C(double, creditPrice)                                                                         \
    C(QString, kindOfBusiness)                                                                     \
    C(QString, vatPercentage)                                                                      \
    C(qint64, creditPercentage)                                                                    \
    C(QString, labelAttribute5)                                                                    \
    C(QString, invoiceCode)                                                                        \
    C(QString, internet)                                                                           \
    C(QString, ownRelationNo)                                                                      \
    C(qint64, accountNumber)                                                                       \
    C(QString, accountDescription)                                                                 \
    C(QString, typeCosts)                                                                          \
    C(QString, vatRegime)                                                                          \
    C(QString, language)                                                                           \
    C(bool, internetActive)                                                                        \
    C(qint64, oldRelation)                                                                         \
    C(qint64, numberOfInvoices)                                                                    \
    C(QString, visitCountryCode)                                                                   \
    C(QString, quotationData)                                                                      \
    C(QString, freeChoice5)                                                                        \
    C(QString, freeChoice6)                                                                        \
    C(QString, freeText1)                                                                          \
    C(QString, freeText2)                                                                          \
    C(QString, freeText3)                                                                          \
    C(QString, salesmanInternal)                                                                   \
    C(qint64, salesmanInternalId)                                                                  \
    C(qint64, expirationDate)                                                                      \
    C(QString, timestamp)                                                                          \
    C(QString, bankIban1)                                                                          \
    C(QString, bankBic1)                                                                           \
    C(QString, bankIban2)                                                                          \
    C(QString, bankBic2)                                                                           \
    C(QString, layoutInvoice)                                                                      \
    C(QString, labelAttribute2)                                                                    \
    C(QString, labelAttribute1)                                                                    \
    C(qint64, eInvoice)                                                                            \
    C(qint64, deliveryDays)                                                                        \
    C(QString, labelAttribute4)                                                                    \
    C(QString, labelAttribute3)                                                                    \
    C(QString, extraAddress1)                                                                      \
    C(QString, extraAddress2)                                                                      \
    C(QString, extraAddress3)                                                                      \
    C(QString, extraAddress4)                                                                      \
    C(QString, extraAddress5)                                                                      \
    C(QString, layoutPalletcard)                                                                   \
    C(bool, noReminders)                                                                           \
    C(bool, blocked)                                                                               \
    C(QString, labelAttribute7)                                                                    \
    C(QString, labelAttribute6)                                                                    \
    C(qint64, minimalJobAmount)                                                                    \
    C(QString, layoutLabel)                                                                        \
    C(QString, holding)                                                                            \
    C(bool, sendNeutral)                                                                           \
    C(QString, commodityCode)                                                                      \
    C(QString, internetUser)                                                                       \
    C(QList<RelationsGetRelationInfoResponseMailcode>, mailcode)                                   \
    C(QList<RelationsGetRelationInfoResponseCompanytype>, companytypes)                            \
    C(QList<RelationsGetRelationInfoResponseCompanyarticle>, companyarticles)                      \
    C(QList<RelationsGetRelationInfoResponseRelationContact>, relationContacts)                    \
    C(QList<RelationsGetRelationInfoResponseDeliveryAddress>, deliveryAddress)                     \
    C(QList<RelationsGetRelationInfoResponseInvoiceAddress>, invoiceAddresses)                     \
    C(QList<RelationsGetRelationInfoResponseArrangement1>, arrangement1)                           \
    C(QList<RelationsGetRelationInfoResponseRelationStock>, relationStock)                         \
    C(QList<RelationsGetRelationInfoResponsePartnership>, partnerships)

ZT_KALVARA_RECORD(RelationsGetRelationInfoResponse, ZT_RELATIONS_GET_RELATION_INFO_RESPONSE_COLUMNS)

#define ZT_RELATIONS_GET_RELATIONS_LIST_RESPONSE_RELATION_COLUMNS(C, X)                            \
    C(QString, id)                                                                                 \
    C(QString, company)                                                                            \
    C(QString, searchCode)                                                                         \
    C(QString, relationCode)                                                                       \
    C(qint64, relationNumber)

ZT_KALVARA_RECORD(RelationsGetRelationsListResponseRelation,
                  ZT_RELATIONS_GET_RELATIONS_LIST_RESPONSE_RELATION_COLUMNS)

#define ZT_RELATIONS_GET_RELATIONS_LIST_RESPONSE_COLUMNS(C, X)                                     \
    ZT_KALVARA_ERROR_COLUMNS(C)                                                                    \
    C(QList<RelationsGetRelationsListResponseRelation>, relations)                                 \
    C(QString, timestamp)

ZT_KALVARA_RECORD(RelationsGetRelationsListResponse,
                  ZT_RELATIONS_GET_RELATIONS_LIST_RESPONSE_COLUMNS)

} // namespace zt

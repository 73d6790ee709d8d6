#pragma once

#include "protocol/kalvara/kalvara_record.h"

// The employees area: employees, their operations and worksheets.
// Each column list gives the keys in the order in which the record writes them. Twins that
// share a list are distinct types all the same.

namespace zt {

#define ZT_EMPLOYEES_GET_EMPLOYEE_INFO_RESPONSE_OPERATION_COLUMNS(C, X)                            \
    C(qint64, operationNumber)                                                                     \
    C(QString, operation)                                                                          \
    C(qint64, type)                                                                                \
    C(bool, standard)

ZT_KALVARA_RECORD(EmployeesGetEmployeeInfoResponseOperation,
                  ZT_EMPLOYEES_GET_EMPLOYEE_INFO_RESPONSE_OPERATION_COLUMNS)

#define ZT_EMPLOYEES_GET_EMPLOYEE_INFO_RESPONSE_COLUMNS(C, X)                                      \
    C(std::optional<QString>, id)                                                                  \
    ZT_KALVARA_ERROR_COLUMNS(C)                                                                    \
    C(std::optional<QString>, name)                                                                \
    C(std::optional<QString>, address)                                                             \
    C(std::optional<QString>, zipcode)                                                             \
    C(std::optional<QString>, city)                                                                \
    C(std::optional<QString>, phone)                                                               \
    C(std::optional<ZTDateTime>, hireddate)                                                        \
    C(std::optional<ZTDateTime>, birthdate)                                                        \
    C(std::optional<QString>, position)                                                            \
    C(std::optional<qint64>, employeeNumber)                                                       \
    C(std::optional<QString>, department)                                                          \
    C(std::optional<QString>, internalPhone)                                                       \
    C(std::optional<QString>, addressNumber)                                                       \
    C(std::optional<ZTDateTime>, outofservicedate)                                                 \
    C(std::optional<bool>, calendarActive)                                                         \
    C(std::optional<bool>, messageActive)                                                          \
    C(std::optional<QString>, bankAccount)                                                         \
    C(std::optional<QString>, bankname)                                                            \
    C(std::optional<QString>, email)                                                               \
    C(std::optional<QString>, gender)                                                              \
    C(std::optional<QString>, mobilePhone)                                                         \
    C(std::optional<QString>, fax)                                                                 \
    C(std::optional<QString>, productionPlant)                                                     \
    C(std::optional<QString>, freeChoice1)                                                         \
    C(std::optional<QString>, freeChoice2)                                                         \
    C(std::optional<QString>, freeChoice3)                                                         \
    C(std::optional<QString>, country)                                                             \
    C(std::optional<QString>, countryCode)                                                         \
    C(std::optional<QString>, extraAddress1)                                                       \
    C(std::optional<QString>, extraAddress2)                                                       \
    C(std::optional<QString>, extraAddress3)                                                       \
    C(std::optional<QString>, extraAddress4)                                                       \
    C(std::optional<QString>, extraAddress5)                                                       \
    C(std::optional<QString>, holding)                                                             \
    C(std::optional<QString>, timestamp)                                                           \
    C(std::optional<QString>, bankIban)                                                            \
    C(std::optional<QString>, bankBic)                                                             \
    C(std::optional<qint64>, birthdateMmdd)                                                        \
    C(std::optional<QList<EmployeesGetEmployeeInfoResponseOperation>>, operations)

ZT_KALVARA_RECORD(EmployeesGetEmployeeInfoResponse, ZT_EMPLOYEES_GET_EMPLOYEE_INFO_RESPONSE_COLUMNS)

#define ZT_EMPLOYEES_GET_EMPLOYEES_LIST_RESPONSE_EMPLOYEE_COLUMNS(C, X)                            \
    C(QString, id)                                                                                 \
    C(qint64, employeeNumber)                                                                      \
    C(QString, name)                                                                               \
    C(QString, department)

ZT_KALVARA_RECORD(EmployeesGetEmployeesListResponseEmployee,
                  ZT_EMPLOYEES_GET_EMPLOYEES_LIST_RESPONSE_EMPLOYEE_COLUMNS)

#define ZT_EMPLOYEES_GET_EMPLOYEES_LIST_RESPONSE_COLUMNS(C, X)                                     \
    ZT_KALVARA_ERROR_COLUMNS(C)                                                                    \
    C(QList<EmployeesGetEmployeesListResponseEmployee>, employees)                                 \
    C(QString, timestamp)

ZT_KALVARA_RECORD(EmployeesGetEmployeesListResponse,
                  ZT_EMPLOYEES_GET_EMPLOYEES_LIST_RESPONSE_COLUMNS)

#define ZT_EMPLOYEES_GET_OPERATIONS_LIST_RESPONSE_OPERATION_COLUMNS(C, X)                          \
    C(QString, operation)                                                                          \
    C(qint64, operationNumber)                                                                     \
    C(bool, askMaterial)                                                                           \
    C(bool, askCost)                                                                               \
    C(bool, production)                                                                            \
    C(bool, active)

ZT_KALVARA_RECORD(EmployeesGetOperationsListResponseOperation,
                  ZT_EMPLOYEES_GET_OPERATIONS_LIST_RESPONSE_OPERATION_COLUMNS)

#define ZT_EMPLOYEES_GET_OPERATIONS_LIST_RESPONSE_COLUMNS(C, X)                                    \
    ZT_KALVARA_ERROR_COLUMNS(C)                                                                    \
    C(QList<EmployeesGetOperationsListResponseOperation>, operations)

ZT_KALVARA_RECORD(EmployeesGetOperationsListResponse,
                  ZT_EMPLOYEES_GET_OPERATIONS_LIST_RESPONSE_COLUMNS)

#define ZT_EMPLOYEES_HANDLE_OPERATIONS_GET_RESPONSE_OPERATION_COLUMNS(C, X)                        \
    C(QString, id)                                                                                 \
    C(qint64, type)                                                                                \
    C(qint64, operationNumber)                                                                     \
    C(QString, operation)                                                                          \
    C(bool, standard)

ZT_KALVARA_RECORD(EmployeesHandleOperationsGetResponseOperation,
                  ZT_EMPLOYEES_HANDLE_OPERATIONS_GET_RESPONSE_OPERATION_COLUMNS)

#define ZT_EMPLOYEES_HANDLE_OPERATIONS_GET_RESPONSE_COLUMNS(C, X)                                  \
    ZT_KALVARA_ERROR_COLUMNS(C)                                                                    \
    C(QList<EmployeesHandleOperationsGetResponseOperation>, operations)

ZT_KALVARA_RECORD(EmployeesHandleOperationsGetResponse,
                  ZT_EMPLOYEES_HANDLE_OPERATIONS_GET_RESPONSE_COLUMNS)

#define ZT_EMPLOYEES_HANDLE_WORKSHEETS_GET_RESPONSE_COLUMNS(C, X)                                  \
    C(QString, id)                                                                                 \
    ZT_KALVARA_ERROR_COLUMNS(C)                                                                    \
    C(qint64, jobNumber)                                                                           \
    C(ZTDateTime, date)                                                                            \
    C(QString, employee)                                                                           \
    C(QString, operation)                                                                          \
    C(qint64, startTime)                                                                           \
    C(qint64, stopTime)                                                                            \
    C(double, timeProduction)                                                                      \
    C(QString, company)                                                                            \
    C(QString, description)                                                                        \
    C(QString, materialDescription1)                                                               \
    C(qint64, materialProduction1)                                                                 \
    C(qint64, materialOwnmistake1)                                                                 \
    C(qint64, materialCustomer1)                                                                   \
    C(std::optional<QString>, materialType1)                                                       \
    C(QString, materialDescription2)                                                               \
    C(qint64, materialProduction2)                                                                 \
    C(qint64, materialOwnmistake2)                                                                 \
    C(qint64, materialCustomer2)                                                                   \
    C(std::optional<QString>, materialType2)                                                       \
    C(qint64, employeeNumber)                                                                      \
    C(qint64, timeCustomer)                                                                        \
    C(qint64, operationNumber)                                                                     \
    C(qint64, materialTypenr1)                                                                     \
    C(qint64, materialTypenr2)                                                                     \
    C(double, totalTime)                                                                           \
    C(QString, department)                                                                         \
    C(qint64, materialTypenr3)                                                                     \
    C(QString, materialDescription3)                                                               \
    C(QString, materialType3)                                                                      \
    C(qint64, materialProduction3)                                                                 \
    C(qint64, materialOwnmistake3)                                                                 \
    C(qint64, materialCustomer3)                                                                   \
    C(QString, remark)                                                                             \
    C(qint64, relationNumber)                                                                      \
    C(qint64, countSettings)                                                                       \
    C(qint64, countRuns)                                                                           \
    C(bool, operationReady)                                                                        \
    C(QString, costplace)                                                                          \
    C(qint64, costplaceNr)                                                                         \
    C(qint64, assistances)

ZT_KALVARA_RECORD(EmployeesHandleWorksheetsGetResponse,
                  ZT_EMPLOYEES_HANDLE_WORKSHEETS_GET_RESPONSE_COLUMNS)

#define ZT_EMPLOYEES_HANDLE_WORKSHEETS_PAYLOAD_COLUMNS(C, X)                                       \
    C(std::optional<QString>, id)                                                                  \
    C(std::optional<qint64>, jobNumber)                                                            \
    C(std::optional<ZTDateTime>, date)                                                             \
    C(std::optional<QString>, employee)                                                            \
    C(std::optional<QString>, operation)                                                           \
    C(std::optional<qint64>, startTime)                                                            \
    C(std::optional<qint64>, stopTime)                                                             \
    C(std::optional<double>, timeProduction)                                                       \
    C(std::optional<QString>, company)                                                             \
    C(std::optional<QString>, description)                                                         \
    C(std::optional<QString>, materialDescription1)                                                \
    C(std::optional<qint64>, materialProduction1)                                                  \
    C(std::optional<qint64>, materialOwnmistake1)                                                  \
    C(std::optional<qint64>, materialCustomer1)                                                    \
    C(std::optional<QString>, materialType1)                                                       \
    C(std::optional<QString>, materialDescription2)                                                \
    C(std::optional<qint64>, materialProduction2)                                                  \
    C(std::optional<qint64>, materialOwnmistake2)                                                  \
    C(std::optional<qint64>, materialCustomer2)                                                    \
    C(std::optional<QString>, materialType2)                                                       \
    C(std::optional<qint64>, employeeNumber)                                                       \
    C(std::optional<qint64>, timeCustomer)                                                         \
    C(std::optional<qint64>, operationNumber)                                                      \
    C(std::optional<qint64>, materialTypenr1)                                                      \
    C(std::optional<qint64>, materialTypenr2)                                                      \
    C(std::optional<double>, totalTime)                                                            \
    C(std::optional<QString>, department)                                                          \
    C(std::optional<qint64>, materialTypenr3)                                                      \
    C(std::optional<QString>, materialDescription3)                                                \
    C(std::optional<QString>, materialType3)                                                       \
    C(std::optional<qint64>, materialProduction3)                                                  \
    C(std::optional<qint64>, materialOwnmistake3)                                                  \
    C(std::optional<qint64>, materialCustomer3)                                                    \
    C(std::optional<QString>, remark)                                                              \
    C(std::optional<qint64>, relationNumber)                                                       \
    C(std::optional<qint64>, countSettings)                                                        \
    C(std::optional<qint64>, countRuns)                                                            \
    C(std::optional<bool>, operationReady)                                                         \
    C(std::optional<QString>, costplace)                                                           \
    C(std::optional<qint64>, costplaceNr)                                                          \
    C(std::optional<qint64>, assistances)

ZT_KALVARA_RECORD(EmployeesHandleWorksheetsPayload, ZT_EMPLOYEES_HANDLE_WORKSHEETS_PAYLOAD_COLUMNS)

} // namespace zt

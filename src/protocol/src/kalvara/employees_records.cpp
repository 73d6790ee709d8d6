/*
 * Expands the column macro for the employee responses, their nested elements and the worksheet
 * payload, tying each record type to the column list named beside it. There is no other logic
 * here: a record's columns are changed in its list macro, not in this place.
 */
#include "protocol/kalvara/employees_records.h"

namespace zt {

// Each record names its own list macro, even the three operation records with similar names, so
// check which list belongs to the record before editing one.
ZT_KALVARA_COLUMNS(EmployeesGetEmployeeInfoResponseOperation,
                   ZT_EMPLOYEES_GET_EMPLOYEE_INFO_RESPONSE_OPERATION_COLUMNS)
ZT_KALVARA_COLUMNS(EmployeesGetEmployeeInfoResponse,
                   ZT_EMPLOYEES_GET_EMPLOYEE_INFO_RESPONSE_COLUMNS)
ZT_KALVARA_COLUMNS(EmployeesGetEmployeesListResponseEmployee,
                   ZT_EMPLOYEES_GET_EMPLOYEES_LIST_RESPONSE_EMPLOYEE_COLUMNS)
ZT_KALVARA_COLUMNS(EmployeesGetEmployeesListResponse,
                   ZT_EMPLOYEES_GET_EMPLOYEES_LIST_RESPONSE_COLUMNS)
ZT_KALVARA_COLUMNS(EmployeesGetOperationsListResponseOperation,
                   ZT_EMPLOYEES_GET_OPERATIONS_LIST_RESPONSE_OPERATION_COLUMNS)
ZT_KALVARA_COLUMNS(EmployeesGetOperationsListResponse,
                   ZT_EMPLOYEES_GET_OPERATIONS_LIST_RESPONSE_COLUMNS)
ZT_KALVARA_COLUMNS(EmployeesHandleOperationsGetResponseOperation,
                   ZT_EMPLOYEES_HANDLE_OPERATIONS_GET_RESPONSE_OPERATION_COLUMNS)
ZT_KALVARA_COLUMNS(EmployeesHandleOperationsGetResponse,
                   ZT_EMPLOYEES_HANDLE_OPERATIONS_GET_RESPONSE_COLUMNS)
ZT_KALVARA_COLUMNS(EmployeesHandleWorksheetsGetResponse,
                   ZT_EMPLOYEES_HANDLE_WORKSHEETS_GET_RESPONSE_COLUMNS)
ZT_KALVARA_COLUMNS(EmployeesHandleWorksheetsPayload, ZT_EMPLOYEES_HANDLE_WORKSHEETS_PAYLOAD_COLUMNS)

} // namespace zt

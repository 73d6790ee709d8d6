/*
 * Ties each relations record to the list of columns it is read and written by. Nine of the records
 * have the same columns and share ZT_RELATIONS_GET_RELATION_INFO_RESPONSE_MAILCODE_COLUMNS; the
 * contact, the two responses and the relation in the list response have lists of their own.
 */
#include "protocol/kalvara/relations_records.h"

namespace zt {

// The shared list is named after this record but is not private to it: a column added there
// reaches the company type, the addresses, the stock, the partnership and the others as well. To
// change one of them alone, give it a list of its own first.
ZT_KALVARA_COLUMNS(RelationsGetRelationInfoResponseMailcode,
                   ZT_RELATIONS_GET_RELATION_INFO_RESPONSE_MAILCODE_COLUMNS)
ZT_KALVARA_COLUMNS(RelationsGetRelationInfoResponseCompanytype,
                   ZT_RELATIONS_GET_RELATION_INFO_RESPONSE_MAILCODE_COLUMNS)
ZT_KALVARA_COLUMNS(RelationsGetRelationInfoResponseCompanyarticle,
                   ZT_RELATIONS_GET_RELATION_INFO_RESPONSE_MAILCODE_COLUMNS)
ZT_KALVARA_COLUMNS(RelationsGetRelationInfoResponseRelationContactMailcode,
                   ZT_RELATIONS_GET_RELATION_INFO_RESPONSE_MAILCODE_COLUMNS)
ZT_KALVARA_COLUMNS(RelationsGetRelationInfoResponseRelationContact,
                   ZT_RELATIONS_GET_RELATION_INFO_RESPONSE_RELATION_CONTACT_COLUMNS)
ZT_KALVARA_COLUMNS(RelationsGetRelationInfoResponseDeliveryAddress,
                   ZT_RELATIONS_GET_RELATION_INFO_RESPONSE_MAILCODE_COLUMNS)
ZT_KALVARA_COLUMNS(RelationsGetRelationInfoResponseInvoiceAddress,
                   ZT_RELATIONS_GET_RELATION_INFO_RESPONSE_MAILCODE_COLUMNS)
ZT_KALVARA_COLUMNS(RelationsGetRelationInfoResponseArrangement1,
                   ZT_RELATIONS_GET_RELATION_INFO_RESPONSE_MAILCODE_COLUMNS)
ZT_KALVARA_COLUMNS(RelationsGetRelationInfoResponseRelationStock,
                   ZT_RELATIONS_GET_RELATION_INFO_RESPONSE_MAILCODE_COLUMNS)
ZT_KALVARA_COLUMNS(RelationsGetRelationInfoResponsePartnership,
                   ZT_RELATIONS_GET_RELATION_INFO_RESPONSE_MAILCODE_COLUMNS)
ZT_KALVARA_COLUMNS(RelationsGetRelationInfoResponse,
                   ZT_RELATIONS_GET_RELATION_INFO_RESPONSE_COLUMNS)
ZT_KALVARA_COLUMNS(RelationsGetRelationsListResponseRelation,
                   ZT_RELATIONS_GET_RELATIONS_LIST_RESPONSE_RELATION_COLUMNS)
ZT_KALVARA_COLUMNS(RelationsGetRelationsListResponse,
                   ZT_RELATIONS_GET_RELATIONS_LIST_RESPONSE_COLUMNS)

} // namespace zt

/*
 * Turns raw text into JSON values and strings for the kalvara records, and names into the query
 * enum.
 */
#include "protocol/kalvara/kalvara_record.h"
#include "protocol/kalvara/relations_get_relation_info_query.h"

namespace zt {

namespace kalvara_detail {

JsonValue parseRecordText(const QByteArray &text)
{
    return parseJson(QByteArrayView(text));
}

QString textOf(const QByteArray &text)
{
    return QString::fromUtf8(text);
}

} // namespace kalvara_detail

// A name that matches no enumerator gives brief, so an unknown query is accepted and not reported.
RelationsGetRelationInfoQuery RelationsGetRelationInfoQueries::fromJson(const QString &name)
{
    return enumFromName<RelationsGetRelationInfoQuery>(name).value_or(
        RelationsGetRelationInfoQuery::brief);
}

} // namespace zt

#include "protocol/kalvara/kalvara_records.h"
#include "protocol/serialization/protocol.h"

#include <QSet>

namespace zt {

namespace {

// The list forms in which the module's values travel; the other form of each goes on to the
// plain values (and is not found there).
constexpr QStringView kRequiredLists[] = {
    u"EmployeesGetEmployeesListResponseEmployee",
    u"EmployeesGetOperationsListResponseOperation",
    u"EmployeesHandleOperationsGetResponseOperation",
    u"InternetGetBufferLinesResponseItem",
    u"InternetHandleBufferLineGetResponseAutofillFinishing",
    u"InternetHandleBufferLineGetResponseAutofillProductionline",
    u"InternetHandleBufferLinePayloadAutofillFinishing",
    u"InternetHandleBufferLinePayloadAutofillProductionline",
    u"JobsGetJobsQuotationsResponseJob",
    u"JobsGetPostCalculationResponseMaterial",
    u"JobsGetPostCalculationResponseOperation",
    u"JobsGetPostCalculationResponseSubcontractors",
    u"RelationsGetRelationInfoResponseArrangement1",
    u"RelationsGetRelationInfoResponseCompanyarticle",
    u"RelationsGetRelationInfoResponseCompanytype",
    u"RelationsGetRelationInfoResponseDeliveryAddress",
    u"RelationsGetRelationInfoResponseInvoiceAddress",
    u"RelationsGetRelationInfoResponseMailcode",
    u"RelationsGetRelationInfoResponsePartnership",
    u"RelationsGetRelationInfoResponseRelationContact",
    u"RelationsGetRelationInfoResponseRelationContactMailcode",
    u"RelationsGetRelationInfoResponseRelationStock",
    u"RelationsGetRelationsListResponseRelation",
    u"SystemGetChecklistResponseDetailsChoice",
    u"SystemGetDefaultsResponseCountry",
    u"SystemGetDefaultsResponseHolding",
    u"SystemGetDefaultsResponseLanguage",
    u"SystemGetDefaultsResponsePrinter",
    u"SystemGetProductTypesResponseItem",
    u"SystemGetPulldownlistResponseItem",
    u"SystemGetPurchaseTypesResponseItem",
    u"String",
};
constexpr QStringView kOptionalLists[] = {
    u"EmployeesGetEmployeeInfoResponseOperation",
    u"EmployeesHandleWorksheetsGetResponse",
    u"HtmlGetUserStylesheetsResponseStyle",
    u"InternetAutoFillAttributesResponseItem",
    u"JobsGetDeliveryLinesResponse",
    u"JobsGetProjectsResponseProject",
    u"JobsGetProjectsResponseSubProject",
    u"JobsGetPurchasesResponsePurchase",
    u"JobsGetPurchasesResponsePurchaseDetail",
    u"JobsGetRelationArticlesResponseSubJob",
    u"JobsGetStandardQuotationsResponseSubJob",
    u"SystemGetChecklistResponseDetails",
    u"SystemGetChecklistResponseItem",
    u"int",
};

const QString &queryName()
{
    static const QString name = QString::fromLatin1(EnumNames<RelationsGetRelationInfoQuery>::type);
    return name;
}

// A JSON object whose values stay as they are.
const QString &optionalMapName()
{
    static const QString name = QStringLiteral("Map<String,dynamic>?");
    return name;
}

QString listName(QStringView element)
{
    return QStringLiteral("List<") + element + QLatin1Char('>');
}

} // namespace

KalvaraModuleProtocol::KalvaraModuleProtocol()
{
#define ZT_REGISTER_KALVARA_RECORD(Name) registerRecord<Name>(QStringLiteral(#Name));
    ZT_KALVARA_RECORD_TYPES(ZT_REGISTER_KALVARA_RECORD)
#undef ZT_REGISTER_KALVARA_RECORD

    registerReader<RelationsGetRelationInfoQuery>(
        queryName(), JsonKind::Any,
        [](const JsonValue &data) {
            const QString *name = data.stringIf();
            if (!name)
                serialization_detail::failKind(QStringLiteral("a text"), queryName(), data);
            return RelationsGetRelationInfoQueries::fromJson(*name);
        },
        [](const RelationsGetRelationInfoQuery &value) {
            return RelationsGetRelationInfoQueries::toJson(value);
        });

    registerList<QString>(QStringLiteral("String"));
    registerList<qint64>(QStringLiteral("int"));
    addDecoder(optionalMapName(), [this](const JsonValue &data) {
        using Map = OrderedMap<QString, JsonValue>;
        if (data.isNull())
            return std::any(std::optional<Map>());
        const JsonMap *map = data.mapIf();
        if (!map)
            serialization_detail::failKind(QStringLiteral("an object"), optionalMapName(), data);
        Map result;
        result.reserve(static_cast<size_t>(map->size()));
        for (const auto &[key, value] : *map)
            result.emplace_back(key, deserialize<JsonValue>(value));
        return std::any(std::optional<Map>(std::move(result)));
    });
}

KalvaraModuleProtocol &KalvaraModuleProtocol::instance()
{
    static KalvaraModuleProtocol protocol;
    return protocol;
}

std::optional<QString> KalvaraModuleProtocol::classNameOf(const std::any &value) const
{
    return SerializationManager::classNameOf(value);
}

bool KalvaraModuleProtocol::serves(const QString &typeName) const
{
    static const QSet<QString> served = [] {
        QSet<QString> names;
        auto add = [&names](const QString &name) {
            names.insert(name);
            names.insert(name + QLatin1Char('?'));
        };
#define ZT_SERVE_KALVARA_RECORD(Name) add(QStringLiteral(#Name));
        ZT_KALVARA_RECORD_TYPES(ZT_SERVE_KALVARA_RECORD)
#undef ZT_SERVE_KALVARA_RECORD
        add(queryName());
        for (QStringView element : kRequiredLists)
            names.insert(listName(element));
        for (QStringView element : kOptionalLists)
            names.insert(listName(element) + QLatin1Char('?'));
        names.insert(optionalMapName());
        return names;
    }();
    return served.contains(typeName);
}

} // namespace zt

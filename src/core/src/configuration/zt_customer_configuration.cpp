/*
 * Holds the customer settings as one replaceable provider function per setting and reads them by
 * member, by key or as JSON. The constructor, the import, the key list, the JSON output and the
 * lookup tables are all generated from the one settings macro, which applies a given macro to each
 * type, key and fallback. A setting added there reaches all of them, provided its type has a
 * jsonOf overload.
 */
#include "core/configuration/zt_customer_configuration.h"

#include <QHash>
#include <QSet>

namespace zt {

using namespace Qt::StringLiterals;

namespace {

JsonValue jsonOf(bool value)
{
    return value;
}
JsonValue jsonOf(const QString &value)
{
    return value;
}
JsonValue jsonOf(CampaignMode value)
{
    return enumName(value);
}
JsonValue jsonOf(const QStringList &value)
{
    JsonListPtr list = makeJsonList();
    list->reserve(value.size());
    for (const QString &item : value)
        list->push_back(item);
    return list;
}

// A pointer to member names a setting without an object, so one shared table serves all
// configurations.
template <class T>
using Member = ZTCustomerConfiguration::Provider<T> ZTCustomerConfiguration::*;

// The text and list settings by key, for the endpoints' lookups.
struct MemberTables
{
    QHash<QString, Member<QString>> texts;
    QHash<QString, Member<QStringList>> lists;

    void add(const QString &key, Member<QString> member) { texts.insert(key, member); }
    void add(const QString &key, Member<QStringList> member) { lists.insert(key, member); }
    // Takes the settings that are neither text nor list, so the macro compiles for them while they
    // stay out of the tables.
    template <class T>
    void add(const QString &, Member<T>)
    {}
};

const MemberTables &memberTables()
{
    static const MemberTables tables = [] {
        MemberTables out;
#define ZT_CUSTOMER_CONFIGURATION_TABLE(type, key, fallback)                                       \
    out.add(QStringLiteral(#key), &ZTCustomerConfiguration::key);
        ZT_CUSTOMER_CONFIGURATION_SETTINGS(ZT_CUSTOMER_CONFIGURATION_TABLE)
#undef ZT_CUSTOMER_CONFIGURATION_TABLE
        return out;
    }();
    return tables;
}

} // namespace

ZTCustomerConfiguration::ZTCustomerConfiguration()
{
// The fallback sits inside the lambda and is evaluated at each call of the provider, not during
// construction.
#define ZT_CUSTOMER_CONFIGURATION_DEFAULT(type, key, fallback)                                     \
    key = []() -> type { return fallback; };
    ZT_CUSTOMER_CONFIGURATION_SETTINGS(ZT_CUSTOMER_CONFIGURATION_DEFAULT)
#undef ZT_CUSTOMER_CONFIGURATION_DEFAULT
}

ZTCustomerConfiguration::~ZTCustomerConfiguration() = default;

void ZTCustomerConfiguration::importFrom(const ZTCustomerConfiguration &other)
{
    if (&other == this)
        return;
#define ZT_CUSTOMER_CONFIGURATION_IMPORT(type, key, fallback) key = other.key;
    ZT_CUSTOMER_CONFIGURATION_SETTINGS(ZT_CUSTOMER_CONFIGURATION_IMPORT)
#undef ZT_CUSTOMER_CONFIGURATION_IMPORT
}

void ZTCustomerConfiguration::reset()
{
    // Replaced providers give way to the fallbacks of a fresh configuration.
    importFrom(ZTCustomerConfiguration());
}

const QStringList &ZTCustomerConfiguration::keys()
{
#define ZT_CUSTOMER_CONFIGURATION_KEY(type, key, fallback) QStringLiteral(#key),
    static const QStringList all{ZT_CUSTOMER_CONFIGURATION_SETTINGS(ZT_CUSTOMER_CONFIGURATION_KEY)};
#undef ZT_CUSTOMER_CONFIGURATION_KEY
    return all;
}

bool ZTCustomerConfiguration::isKey(const QString &key)
{
    // Both iterators must belong to one list, which holds because keys() returns a reference to
    // the same static list each time.
    static const QSet<QString> all(keys().begin(), keys().end());
    return all.contains(key);
}

JsonMapPtr ZTCustomerConfiguration::toJson() const
{
    JsonMapPtr map = makeJsonMap();
// Calls the current providers, so the map shows their values at this moment, in the order of the
// settings list.
#define ZT_CUSTOMER_CONFIGURATION_JSON(type, key, fallback)                                        \
    map->append(QStringLiteral(#key), jsonOf(key()));
    ZT_CUSTOMER_CONFIGURATION_SETTINGS(ZT_CUSTOMER_CONFIGURATION_JSON)
#undef ZT_CUSTOMER_CONFIGURATION_JSON
    return map;
}

QString ZTCustomerConfiguration::toString() const
{
    return QString::fromUtf8(writeJson(JsonValue(toJson()), 2));
}

QString ZTCustomerConfiguration::metaValue(const QString &configurationKey) const
{
    // An unknown key, or one of a setting that is not text, yields a null member pointer and so an
    // empty text.
    const auto member = memberTables().texts.value(configurationKey);
    return member ? (this->*member)() : QString();
}

QStringList ZTCustomerConfiguration::metaValues(const QString &configurationKey) const
{
    // List settings are tried first; a text setting then counts as a list of one, and an empty
    // text as an empty list.
    if (const auto member = memberTables().lists.value(configurationKey))
        return (this->*member)();
    const QString text = metaValue(configurationKey);
    return text.isEmpty() ? QStringList() : QStringList{text};
}

} // namespace zt

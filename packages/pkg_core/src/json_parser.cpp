#include "pkg_core/json_object_v2.h"
#include "pkg_core/json_simdjson.h"
#include "pkg_core/json_value.h"

#include <simdjson.h>

#include <deque>
#include <string>
#include <unordered_map>

namespace zt {

namespace {

// Streams of records repeat the same keys thousands of times; sharing one QString per key
// saves an allocation and a UTF-16 conversion for each repeat.
class KeyCache
{
public:
    const QString &get(std::string_view key)
    {
        if (key.size() > kMaxKeyLength)
            return store(key);
        auto it = m_keys.find(key);
        if (it != m_keys.end())
            return it->second;
        if (m_keys.size() >= kMaxKeys)
            return store(key);
        // The stored key owns its bytes: views into the parser's buffer would not outlive it.
        m_owned.emplace_back(key);
        const std::string &owned = m_owned.back();
        return m_keys.emplace(std::string_view(owned), toQString(key)).first->second;
    }

    static QString toQString(std::string_view s)
    {
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    }

private:
    static constexpr size_t kMaxKeyLength = 64;
    static constexpr size_t kMaxKeys = 4096;

    const QString &store(std::string_view key)
    {
        m_scratch = toQString(key);
        return m_scratch;
    }

    std::unordered_map<std::string_view, QString> m_keys;
    std::deque<std::string> m_owned;
    QString m_scratch;
};

class DomBuilder
{
public:
    explicit DomBuilder(JsonParseOptions options)
        : m_options(options)
    {}

    JsonValue build(simdjson::dom::element e)
    {
        using simdjson::dom::element_type;
        switch (e.type()) {
        case element_type::OBJECT: {
            const simdjson::dom::object object = e.get_object().value_unsafe();
            auto map = std::make_shared<JsonMap>();
            map->reserve(static_cast<qsizetype>(object.size()));
            const size_t n = object.size();
            if (n <= kScanLimit) {
                // Duplicate keys are rare but legal (the last one wins, in the first one's
                // place); a scan of the raw keys finds them without hashing.
                std::string_view seen[kScanLimit];
                size_t count = 0;
                for (const simdjson::dom::key_value_pair field : object) {
                    size_t at = 0;
                    while (at < count && seen[at] != field.key)
                        ++at;
                    if (at < count) {
                        *map->find(m_keys.get(field.key)) = build(field.value);
                        continue;
                    }
                    seen[count++] = field.key;
                    map->append(m_keys.get(field.key), build(field.value));
                }
            } else {
                for (const simdjson::dom::key_value_pair field : object)
                    map->set(m_keys.get(field.key), build(field.value));
            }
            if (m_options.wrapMaps)
                return JsonValue(JsonObjectV2::fromMap(JsonValue(std::move(map)), false));
            return JsonValue(std::move(map));
        }
        case element_type::ARRAY: {
            const simdjson::dom::array array = e.get_array().value_unsafe();
            auto list = std::make_shared<JsonList>();
            list->reserve(array.size());
            for (const simdjson::dom::element item : array)
                list->push_back(build(item));
            return JsonValue(std::move(list));
        }
        case element_type::STRING:
            return JsonValue(KeyCache::toQString(e.get_string().value_unsafe()));
        case element_type::INT64:
            return JsonValue(static_cast<qint64>(e.get_int64().value_unsafe()));
        case element_type::UINT64:
            // Beyond the signed range: kept as a real, the nearest the value type can hold.
            return JsonValue(static_cast<double>(e.get_uint64().value_unsafe()));
        case element_type::DOUBLE:
            return JsonValue(e.get_double().value_unsafe());
        case element_type::BOOL:
            return JsonValue(e.get_bool().value_unsafe());
        case element_type::NULL_VALUE:
            return JsonValue();
        }
        return JsonValue();
    }

private:
    static constexpr size_t kScanLimit = 32;

    JsonParseOptions m_options;
    KeyCache m_keys;
};

simdjson::dom::parser &domParser()
{
    // One UI thread; reusing the parser keeps its buffers across calls.
    thread_local simdjson::dom::parser parser;
    return parser;
}

[[noreturn]] void throwParseError(simdjson::error_code code)
{
    throw JsonParseError(std::string("FormatException: ") + simdjson::error_message(code));
}

} // namespace

JsonValue jsonValueFromDom(simdjson::dom::element element, JsonParseOptions options)
{
    return DomBuilder(options).build(element);
}

JsonValue parseJson(QByteArrayView utf8, JsonParseOptions options)
{
    return parseJson(std::string_view(utf8.data(), static_cast<size_t>(utf8.size())), options);
}

JsonValue parseJson(std::string_view utf8, JsonParseOptions options)
{
    // simdjson reads a little past the end; copy into a padded buffer.
    simdjson::dom::element root;
    const simdjson::error_code code = domParser().parse(utf8.data(), utf8.size(), true).get(root);
    if (code != simdjson::SUCCESS)
        throwParseError(code);
    return jsonValueFromDom(root, options);
}

JsonValue parseJson(const QString &text, JsonParseOptions options)
{
    return parseJson(QByteArrayView(text.toUtf8()), options);
}

namespace {

class OnDemandBuilder
{
public:
    explicit OnDemandBuilder(JsonParseOptions options)
        : m_options(options)
    {}

    JsonValue build(simdjson::ondemand::value v)
    {
        using simdjson::ondemand::json_type;
        json_type t;
        check(v.type().get(t));
        switch (t) {
        case json_type::object: {
            simdjson::ondemand::object object;
            check(v.get_object().get(object));
            auto map = std::make_shared<JsonMap>();
            for (auto field : object) {
                std::string_view key;
                check(field.unescaped_key().get(key));
                QString k = m_keys.get(key);
                simdjson::ondemand::value fv;
                check(field.value().get(fv));
                map->set(k, build(fv));
            }
            if (m_options.wrapMaps)
                return JsonValue(JsonObjectV2::fromMap(JsonValue(std::move(map)), false));
            return JsonValue(std::move(map));
        }
        case json_type::array: {
            simdjson::ondemand::array array;
            check(v.get_array().get(array));
            auto list = std::make_shared<JsonList>();
            for (auto item : array) {
                simdjson::ondemand::value iv;
                check(item.get(iv));
                list->push_back(build(iv));
            }
            return JsonValue(std::move(list));
        }
        case json_type::string: {
            std::string_view s;
            check(v.get_string().get(s));
            return JsonValue(KeyCache::toQString(s));
        }
        case json_type::number: {
            simdjson::ondemand::number n;
            check(v.get_number().get(n));
            switch (n.get_number_type()) {
            case simdjson::ondemand::number_type::signed_integer:
                return JsonValue(static_cast<qint64>(n.get_int64()));
            case simdjson::ondemand::number_type::unsigned_integer:
                return JsonValue(static_cast<double>(n.get_uint64()));
            case simdjson::ondemand::number_type::floating_point_number:
                return JsonValue(n.get_double());
            }
            return JsonValue();
        }
        case json_type::boolean: {
            bool b = false;
            check(v.get_bool().get(b));
            return JsonValue(b);
        }
        case json_type::null:
            return JsonValue();
        }
        return JsonValue();
    }

private:
    static void check(simdjson::error_code code)
    {
        if (code != simdjson::SUCCESS)
            throwParseError(code);
    }

    JsonParseOptions m_options;
    KeyCache m_keys;
};

} // namespace

JsonValue jsonValueFromOnDemand(simdjson::ondemand::value value, JsonParseOptions options)
{
    return OnDemandBuilder(options).build(value);
}

} // namespace zt

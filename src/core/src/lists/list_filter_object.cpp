/*
 * Describes the rows of a list filter and applies them to records. A row holds a field, a
 * condition name, a value and an id, and travels as JSON through toJson() and fromMap().
 * ListFilterConditions translates the condition names by way of one table and tests texts with
 * them. ListFilterApply::keepMask() runs the valid rows over the records, taking each field as
 * text, and a record stays only if it passes all rows with a known condition.
 */
#include "core/lists/list_filter_object.h"

#include "pkg_core/i_uuid_factory.h"
#include "pkg_server_utils/type_helper.h"

#include <array>

namespace zt {

namespace {

using namespace Qt::StringLiterals;

// A row with exactly this value text is not valid and filters nothing.
const QString kNvt = u"n_v_t"_s;

enum class Condition {
    contains,
    endsWith,
    equals,
    greaterThan,
    isEmpty,
    lessThan,
    notContains,
    notEmpty,
    notEndsWith,
    notEquals,
    notStartsWith,
    startsWith,
};

// The names are matched exactly, including case, and are what the stored rows contain. The order
// matters just for toList(), which returns them as they stand here. A new enumerator needs an
// entry here and a case in test().
constexpr std::array<std::pair<Condition, const char16_t *>, 12> kConditions = {{
    {Condition::contains, u"contains"},
    {Condition::endsWith, u"endsWith"},
    {Condition::equals, u"equals"},
    {Condition::greaterThan, u"greaterThan"},
    {Condition::isEmpty, u"isEmpty"},
    {Condition::lessThan, u"lessThan"},
    {Condition::notContains, u"notContains"},
    {Condition::notEmpty, u"notEmpty"},
    {Condition::notEndsWith, u"notEndsWith"},
    {Condition::notEquals, u"notEquals"},
    {Condition::notStartsWith, u"notStartsWith"},
    {Condition::startsWith, u"startsWith"},
}};

std::optional<Condition> conditionOf(const QString &name)
{
    for (const auto &[condition, text] : kConditions) {
        if (name == QStringView(text))
            return condition;
    }
    return std::nullopt;
}

// Case is ignored on both sides (Qt's case folding), which orders and matches texts as the
// lower-cased texts do without making a lower-cased copy of every record's text.
bool test(Condition condition, const QString &text, const QString &operand)
{
    constexpr Qt::CaseSensitivity cs = Qt::CaseInsensitive;
    switch (condition) {
    case Condition::contains:
        return text.contains(operand, cs);
    case Condition::notContains:
        return !text.contains(operand, cs);
    case Condition::equals:
        return text.compare(operand, cs) == 0;
    case Condition::notEquals:
        return text.compare(operand, cs) != 0;
    case Condition::startsWith:
        return text.startsWith(operand, cs);
    case Condition::notStartsWith:
        return !text.startsWith(operand, cs);
    case Condition::endsWith:
        return text.endsWith(operand, cs);
    case Condition::notEndsWith:
        return !text.endsWith(operand, cs);
    case Condition::lessThan:
        // Texts are compared, not numbers: "10" is less than "9", because '1' sorts before '9'.
        return text.compare(operand, cs) < 0;
    case Condition::greaterThan:
        return text.compare(operand, cs) > 0;
    case Condition::isEmpty:
        return text.isEmpty();
    case Condition::notEmpty:
        return !text.isEmpty();
    }
    return false;
}

// A key's value in its text form, as fromMap reads "field", "condition" and "id".
QString textOf(const JsonMap *map, QStringView key)
{
    // A missing key, or no map at all, gives the text "null" and not an empty one.
    const JsonValue *value = map ? map->find(key) : nullptr;
    return value ? value->toDisplayString() : u"null"_s;
}

QString fieldValueText(const FieldValue &value)
{
    // A field without a value takes part as the text "null", so equals with operand "null" matches
    // it.
    if (isNone(value))
        return u"null"_s;
    if (const auto *text = std::get_if<QString>(&value))
        return *text;
    if (const auto *json = std::get_if<JsonValue>(&value))
        return json->toDisplayString();
    return ClientTypeHelper::instance().stringify(value).value_or(u"null"_s);
}

void finest(const QString &message)
{
    const Logger &logger = ListFilterApply::logger();
    // The message has been built by the time it gets here, so this is called per row and not per
    // record.
    if (logger.isLoggable(Level::FINEST))
        logger.log(Level::FINEST, message);
}

QString rowLine(const char *kind, const ListFilterObject &row)
{
    return u"ListFilterEditSheet "_s + QLatin1StringView(kind) + u": "_s +
           row.field.value_or(u"null"_s) + u" : "_s + row.condition + u" : "_s + row.valueText();
}

} // namespace

QString ListFilterObject::valueText() const
{
    return value.toDisplayString();
}

bool ListFilterObject::isValid() const
{
    // A row that is not valid need not be empty: with a field but no condition, both isValid() and
    // isEmpty() are false.
    const QString text = valueText();
    return field && !field->isEmpty() && !condition.isEmpty() && !text.isEmpty() && text != kNvt;
}

bool ListFilterObject::isEmpty() const
{
    return (!field || field->isEmpty()) && condition.isEmpty() && valueText().isEmpty();
}

JsonValue ListFilterObject::toJson() const
{
    JsonMapPtr map = JsonMap::create();
    // An unset field is written as an empty text. fromMap() always sets the field, so unset does
    // not survive a round trip.
    map->append(u"field"_s, field.value_or(QString()));
    map->append(u"condition"_s, condition);
    map->append(u"value"_s, value);
    map->append(u"id"_s, id);
    return map;
}

QString ListFilterObject::toString() const
{
    return QString::fromUtf8(writeJson(toJson()));
}

ListFilterObject ListFilterObject::fromMap(const JsonValue &map)
{
    const JsonMap *entries = map.isObject() ? map.toObject().toMap().get() : map.mapIf();
    ListFilterObject row;
    row.field = textOf(entries, u"field");
    row.condition = textOf(entries, u"condition");
    row.value = entries ? entries->value(u"value") : JsonValue();
    row.id = textOf(entries, u"id");
    return row;
}

ListFilterObject ListFilterObject::defaultRow(IUuidFactory &uuids)
{
    // The value is still empty, so the new row is not valid and hides no records until something
    // is typed.
    return ListFilterObject{
        .field = u"name"_s, .condition = u"contains"_s, .value = QString(), .id = uuids.newUuid()};
}

QString ListFilterObject::listToJsonText(const QList<ListFilterObject> &rows)
{
    JsonListPtr list = std::make_shared<JsonList>();
    list->reserve(size_t(rows.size()));
    for (const ListFilterObject &row : rows)
        list->push_back(row.toJson());
    return QString::fromUtf8(writeJson(JsonValue(list)));
}

QList<ListFilterObject> ListFilterObject::listFromJsonText(const QString &text)
{
    const JsonValue parsed = parseJson(text);
    const JsonList *list = parsed.listIf();
    // Errors of the parser pass through as well, so a caller with text from outside has to be
    // ready for exceptions.
    if (!list)
        throw JsonTypeError("the filters are no JSON array");
    QList<ListFilterObject> rows;
    rows.reserve(qsizetype(list->size()));
    for (const JsonValue &entry : *list)
        rows.append(fromMap(entry));
    return rows;
}

bool operator==(const ListFilterObject &a, const ListFilterObject &b)
{
    return a.field == b.field && a.condition == b.condition && a.value == b.value && a.id == b.id;
}

size_t qHash(const ListFilterObject &row, size_t seed)
{
    // Must cover the same members as operator==. An unset field and an empty one are unequal but
    // give the same text here, so has_value() is mixed in to tell them apart.
    return qHashMulti(seed, row.field.value_or(QString()), row.field.has_value(), row.condition,
                      row.value.hash(), row.id);
}

const QStringList &ListFilterConditions::toList()
{
    static const QStringList names = [] {
        QStringList list;
        for (const auto &entry : kConditions)
            list.append(QString::fromUtf16(entry.second));
        return list;
    }();
    return names;
}

bool ListFilterConditions::isKnown(const QString &condition)
{
    return conditionOf(condition).has_value();
}

bool ListFilterConditions::passes(const QString &condition, const QString &recordText,
                                  const QString &operand)
{
    const std::optional<Condition> known = conditionOf(condition);
    // An unknown condition lets nothing pass here, whereas keepMask() skips such a row and drops
    // no record for it.
    return known && test(*known, recordText, operand);
}

QString ListFilterApply::recordText(const IDatabaseObject &record, const QString &field)
{
    return fieldValueText(record.getField(field));
}

std::vector<char> ListFilterApply::keepMask(std::span<const IDatabaseObject *const> records,
                                            const QList<ListFilterObject> *rows)
{
    // One entry per record, in the same order, 1 to keep and 0 to drop. Null records start at 0
    // and are thereby left alone further down. With the names "Alpha" and "Beta", the row contains
    // "a" keeps both, and a second row startsWith "b" turns the mask into 0, 1.
    std::vector<char> keep(records.size(), 1);
    for (size_t i = 0; i < records.size(); ++i)
        keep[i] = records[i] ? 1 : 0;
    if (!rows || rows->isEmpty()) {
        finest(u"no list filters"_s);
        return keep;
    }
    for (const ListFilterObject &row : *rows) {
        // Rows that are not valid are passed over, whether fresh or not; the test for a fresh row
        // merely decides if a log line is written.
        if (!row.isValid()) {
            // A freshly added row whose value is not typed yet says nothing.
            const bool fresh = rows->size() == 1 && row.field && !row.field->trimmed().isEmpty() &&
                               !row.condition.trimmed().isEmpty() &&
                               row.valueText().trimmed().isEmpty();
            if (!fresh)
                finest(rowLine("invalid", row));
            continue;
        }
        finest(rowLine("valid", row));
        const std::optional<Condition> condition = conditionOf(row.condition);
        if (!condition)
            continue;
        // Taken once per row, as the loop below may run over many records.
        const QString operand = row.valueText();
        const QString &field = *row.field;
        for (size_t i = 0; i < records.size(); ++i) {
            // The mask is tested first: it guards the dereference of null records and saves
            // reading the field of records that an earlier row dropped.
            if (keep[i] && !test(*condition, recordText(*records[i], field), operand))
                keep[i] = 0;
        }
    }
    return keep;
}

} // namespace zt

/*
 * Compares two JSON values and lists the changes that turn the first into the second, in the form
 * of JSON Patch operations. jsonDiff starts diffInto at the root with an empty path; it descends
 * through maps and lists and leaves the remaining pairs to jsonDeepEquals. Both treat a
 * JsonObjectV2 and the data inside it as the same thing, so wrapping alone is no difference.
 */
#include "pkg_core/json_diff.h"

#include "pkg_core/json_object_v2.h"

namespace zt {

namespace {

// A JsonObjectV2 is compared as the data it wraps.
JsonValue unwrapped(const JsonValue &value)
{
    return value.isObject() ? value.toObject().data() : value;
}

QString escapeToken(QString token)
{
    // The tilde has to go first; otherwise the "~" of a fresh "~1" would be escaped again. The key
    // "a/b~c" becomes "a~1b~0c".
    token.replace(u'~', QStringLiteral("~0"));
    token.replace(u'/', QStringLiteral("~1"));
    return token;
}

void diffInto(const JsonValue &fromValue, const JsonValue &toValue, const QString &path,
              QList<JsonPatchOperation> &out)
{
    const JsonValue from = unwrapped(fromValue);
    const JsonValue to = unwrapped(toValue);
    // Entries of the first map come first, as removals or nested changes, and then the keys found
    // only in the second. The order of keys does not count as a change.
    if (from.isMap() && to.isMap()) {
        const JsonMap &a = *from.mapIf();
        const JsonMap &b = *to.mapIf();
        for (const auto &[key, value] : a) {
            const JsonValue *other = b.find(key);
            const QString child = path + u'/' + escapeToken(key);
            if (!other)
                out.append({QStringLiteral("remove"), child, {}});
            else
                diffInto(value, *other, child, out);
        }
        for (const auto &[key, value] : b) {
            if (!a.contains(key))
                out.append({QStringLiteral("add"), path + u'/' + escapeToken(key), value});
        }
        return;
    }
    if (from.isList() && to.isList()) {
        const JsonList &a = *from.listIf();
        const JsonList &b = *to.listIf();
        // Lists are compared position by position, without searching for moved items: from [1, 2]
        // to [0, 1, 2] gives two replacements and one addition at index 2.
        const size_t common = std::min(a.size(), b.size());
        for (size_t i = 0; i < common; ++i)
            diffInto(a[i], b[i], path + u'/' + QString::number(i), out);
        // Removal runs from the end so that the indexes still to be removed stay valid: from [1,
        // 2, 3] to [1] removes /2 and then /1.
        for (size_t i = a.size(); i > common; --i)
            out.append({QStringLiteral("remove"), path + u'/' + QString::number(i - 1), {}});
        // Ascending order makes each index equal to the list's length at the moment its item is
        // added.
        for (size_t i = common; i < b.size(); ++i)
            out.append({QStringLiteral("add"), path + u'/' + QString::number(i), b[i]});
        return;
    }
    // Reached by plain values and by pairs of different kinds, such as a map against a list, which
    // are replaced whole. At the root the path is empty.
    if (!jsonDeepEquals(from, to))
        out.append({QStringLiteral("replace"), path, to});
}

} // namespace

bool jsonDeepEquals(const JsonValue &aValue, const JsonValue &bValue)
{
    const JsonValue a = unwrapped(aValue);
    const JsonValue b = unwrapped(bValue);
    if (a.isNumber() && b.isNumber()) {
        // Two integers are compared exactly, because large ones can become equal as doubles. An
        // integer and a double meet as doubles, so 1 equals 1.0.
        if (a.isInt() && b.isInt())
            return a.toInt() == b.toInt();
        return a.toDouble() == b.toDouble();
    }
    if (a.isMap() && b.isMap()) {
        const JsonMap &x = *a.mapIf();
        const JsonMap &y = *b.mapIf();
        // With equal sizes, finding each key of x in y is enough to know that y has no others.
        if (x.size() != y.size())
            return false;
        for (const auto &[key, value] : x) {
            const JsonValue *other = y.find(key);
            if (!other || !jsonDeepEquals(value, *other))
                return false;
        }
        return true;
    }
    if (a.isList() && b.isList()) {
        const JsonList &x = *a.listIf();
        const JsonList &y = *b.listIf();
        if (x.size() != y.size())
            return false;
        for (size_t i = 0; i < x.size(); ++i) {
            if (!jsonDeepEquals(x[i], y[i]))
                return false;
        }
        return true;
    }
    // A container on one side only cannot be equal to the other side.
    if (a.isMap() || a.isList() || b.isMap() || b.isList())
        return false;
    return a == b;
}

QList<JsonPatchOperation> jsonDiff(const JsonValue &from, const JsonValue &to)
{
    QList<JsonPatchOperation> out;
    diffInto(from, to, QString(), out);
    return out;
}

JsonMap JsonPatchOperation::toMap() const
{
    JsonMap map;
    map.append(QStringLiteral("op"), op);
    map.append(QStringLiteral("path"), path);
    // Keyed on the operation and not on the value, so an addition or replacement with null still
    // writes its value.
    if (op != u"remove")
        map.append(QStringLiteral("value"), value);
    return map;
}

bool operator==(const JsonPatchOperation &a, const JsonPatchOperation &b)
{
    return a.op == b.op && a.path == b.path && jsonDeepEquals(a.value, b.value);
}

} // namespace zt

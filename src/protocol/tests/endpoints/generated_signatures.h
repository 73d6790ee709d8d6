/*
 * Turns the C++ type of a proxy member function into a line of text, so that generated signatures
 * can be compared with the endpoint table. signatureText deduces result and arguments from a
 * member pointer, and the helpers in signature_detail name each part at compile time. No proxy
 * object is needed and no call is made.
 */
#pragma once

#include "pkg_core/zt_microtask_stream.h"
#include "pkg_server_utils/json_blob.h"
#include "protocol/endpoints/endpoint_table.h"
#include "protocol/serialization/wire_types.h"

#include <QStringList>

#include <qcoro/qcorotask.h>

#include <any>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace zt {

// One generated proxy member function, described from its C++ types by the compiler:
//   "unary <result>(<argument>, ...)" or "stream <item>(<argument>, ...)"
// where a result is its wire type name ("void", "Any" for std::any) and an argument is the
// table's kind of the C++ type ("Int", "Text?", "Record CorvaneFolder", "RecordList ...").
struct GeneratedSignature
{
    // Views do not own their text, so both names must refer to storage that outlives the
    // signature.
    std::string_view group;
    std::string_view method;
    QString text;
};

std::vector<GeneratedSignature> generatedServerSignatures();
std::vector<GeneratedSignature> generatedAuthModuleSignatures();

namespace signature_detail {

template <typename T>
struct IsNullable : std::false_type
{};
template <typename T>
struct IsNullable<std::optional<T>> : std::true_type
{};

template <typename T>
struct IsList : std::false_type
{};
// Item exists only in this specialization, so it may be named only after IsList has proved true.
template <typename T>
struct IsList<QList<T>> : std::true_type
{
    using Item = T;
};

// The order matters. An optional is unwrapped first, so std::optional<QString> gives "Text?". The
// lists of ids, texts and blobs come before the general list test, which would otherwise call them
// RecordList. Whatever is left counts as a record.
template <typename T>
QString argumentKind()
{
    if constexpr (IsNullable<T>::value)
        return argumentKind<typename T::value_type>() + QLatin1Char('?');
    else if constexpr (std::is_same_v<T, qint64>)
        return QStringLiteral("Int");
    else if constexpr (std::is_same_v<T, bool>)
        return QStringLiteral("Bool");
    else if constexpr (std::is_same_v<T, QString>)
        return QStringLiteral("Text");
    else if constexpr (std::is_same_v<T, QList<qint64>>)
        return QStringLiteral("IntList");
    else if constexpr (std::is_same_v<T, QStringList>)
        return QStringLiteral("TextList");
    else if constexpr (std::is_same_v<T, JsonBlob>)
        return QStringLiteral("JsonBlob");
    else if constexpr (std::is_same_v<T, QList<JsonBlob>>)
        return QStringLiteral("JsonBlobList");
    else if constexpr (std::is_same_v<T, StorageId>)
        return QStringLiteral("StorageEnum");
    else if constexpr (std::is_same_v<T, ZTDateTime>)
        return QStringLiteral("DateTime");
    else if constexpr (IsList<T>::value)
        return QStringLiteral("RecordList ") + wireTypeName<typename IsList<T>::Item>();
    else
        return QStringLiteral("Record ") + wireTypeName<T>();
}

// void and std::any are settled first, so wireTypeName is not instantiated for them.
template <typename T>
QString resultName()
{
    if constexpr (std::is_void_v<T>)
        return QStringLiteral("void");
    else if constexpr (std::is_same_v<T, std::any>)
        return QStringLiteral("Any");
    else
        return wireTypeName<T>();
}

template <typename... Args>
QString argumentList()
{
    // References and const are stripped, so const QString & counts as Text; an empty pack gives
    // "()".
    const QStringList kinds{argumentKind<std::remove_cvref_t<Args>>()...};
    return QLatin1Char('(') + kinds.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace signature_detail

// The return type selects the overload: a const member returning QCoro::Task<void> with (const
// QString &, qint64) gives "unary void(Text, Int)".
template <typename Class, typename Result, typename... Args>
QString signatureText(QCoro::Task<Result> (Class::*)(Args...) const)
{
    return QStringLiteral("unary ") + signature_detail::resultName<Result>() +
           signature_detail::argumentList<Args...>();
}

template <typename Class, typename Item, typename... Args>
QString signatureText(ZTStream<Item> (Class::*)(Args...) const)
{
    return QStringLiteral("stream ") + signature_detail::resultName<Item>() +
           signature_detail::argumentList<Args...>();
}

} // namespace zt

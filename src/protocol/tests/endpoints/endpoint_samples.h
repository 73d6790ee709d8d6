/*
 * Supplies the endpoint tests with predictable inputs and a comparison against stored text.
 * sampleArguments walks the parameters a caller passes for a method and builds one value for each
 * from its kind and position, while KeyEchoConfiguration answers for configuration keys. Lines
 * made from these can go to expectGolden, which compares them with a file in the source tree or
 * rewrites that file when the environment asks for it.
 */
#pragma once

#include "pkg_core/json_value.h"
#include "pkg_core/zt_date_time.h"
#include "protocol/endpoints/endpoint_call.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace zt {

// Every configuration key answers "cfg:<key>", so a parameter map shows which key was asked.
class KeyEchoConfiguration final : public IMetaParameterSource
{
public:
    QString metaValue(const QString &key) const override { return QStringLiteral("cfg:") + key; }
    QStringList metaValues(const QString &key) const override
    {
        return {QStringLiteral("cfg:") + key};
    }
};

inline JsonValue sampleList(JsonList items)
{
    return JsonValue(std::make_shared<JsonList>(std::move(items)));
}

// One argument per caller parameter, distinct by position so that a swap shows in the body.
inline JsonValue sampleArgument(const EndpointParameter &p, int position)
{
    const auto text = [position](const char *prefix) -> QString {
        return QString::fromLatin1(prefix) + QString::number(position);
    };
    // At position 3 an Int is 103, a Text "t3" and an IntList [3,4]. Bool only alternates, and
    // StorageEnum and DateTime are the same at any position.
    switch (p.kind) {
    case EndpointValueKind::Int:
        return 100 + position;
    case EndpointValueKind::Bool:
        return position % 2 == 0;
    case EndpointValueKind::Text:
        return text("t");
    case EndpointValueKind::IntList:
        return sampleList({position, position + 1});
    case EndpointValueKind::TextList:
        return sampleList({text("a")});
    case EndpointValueKind::Record:
        return JsonValue(JsonMap::create({{QStringLiteral("record"), tableText(p.recordType)}}));
    case EndpointValueKind::RecordList:
        return sampleList(
            {JsonValue(JsonMap::create({{QStringLiteral("record"), tableText(p.recordType)}}))});
    case EndpointValueKind::JsonBlob:
        return JsonValue(JsonMap::create({{QStringLiteral("blob"), position}}));
    case EndpointValueKind::JsonBlobList:
        return sampleList({JsonValue(JsonMap::create({{QStringLiteral("blob"), position}}))});
    case EndpointValueKind::StorageEnum:
        return static_cast<qint64>(StorageId::Volatile);
    case EndpointValueKind::DateTime:
        return JsonValue(*ZTDateTime::utc(2026, 1, 2, 3, 4, 5, 6));
    }
    // Reached only by a kind without a case above; the switch has no default, so compilers can
    // warn about one.
    return {};
}

inline std::vector<JsonValue> sampleArguments(const EndpointMethod &method)
{
    std::vector<JsonValue> out;
    // Counts caller parameters only, from 0, so parameters filled in elsewhere do not shift the
    // values.
    int position = 0;
    for (const EndpointParameter *p : method.callerParameters())
        out.push_back(sampleArgument(*p, position++));
    return out;
}

// Compares the lines with the file of that name beside the endpoint tests; ZT_UPDATE_GOLDEN=1
// rewrites it instead (review its diff).
inline void expectGolden(const QString &fileName, const QStringList &lines)
{
    const QString path = QStringLiteral(QT_TESTCASE_SOURCEDIR "/tests/endpoints/") + fileName;
    // The final newline makes split() yield an empty last element, which the stored file must have
    // too.
    const QByteArray actual = lines.join(u'\n').toUtf8() + '\n';
    QFile golden(path);
    if (qEnvironmentVariableIsSet("ZT_UPDATE_GOLDEN")) {
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly | QIODevice::Truncate));
        golden.write(actual);
        return;
    }
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << path.toStdString();
    const QList<QByteArray> expectedLines = golden.readAll().split('\n');
    const QList<QByteArray> actualLines = actual.split('\n');
    // Checked first because the loop uses one index for both lists; ASSERT leaves this function,
    // not the calling test.
    ASSERT_EQ(actualLines.size(), expectedLines.size());
    for (qsizetype i = 0; i < actualLines.size(); ++i)
        EXPECT_EQ(actualLines[i], expectedLines[i]);
}

} // namespace zt

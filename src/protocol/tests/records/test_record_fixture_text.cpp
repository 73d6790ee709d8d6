#include "pkg_core/json_value.h"
#include "protocol/records/entity_records.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <exception>

using namespace zt;

// Every stored record of the test server's fixtures, read and written back, against the text
// that the record writer gave before its headers were split from the codec
// (fixture_records_written.txt). A change of key order, of a number's or a date's form, or of
// an escape shows up as the first differing line.
namespace {

template <class R>
QByteArray writtenBack(const JsonValue &value)
{
    return R::fromJson(value).toJsonText();
}

struct FixtureClass
{
    const char *name;
    QByteArray (*write)(const JsonValue &);
};

const FixtureClass kFixtureClasses[] = {
    {"CorvaneCard", writtenBack<CorvaneCard>},
    {"CorvaneCustomer", writtenBack<CorvaneCustomer>},
    {"CorvaneDummyRecord", writtenBack<CorvaneDummyRecord>},
    {"CorvaneFile", writtenBack<CorvaneFile>},
    {"CorvaneFolder", writtenBack<CorvaneFolder>},
    {"CorvaneHistory", writtenBack<CorvaneHistory>},
    {"CorvaneImportDefinition", writtenBack<CorvaneImportDefinition>},
    {"CorvaneMetadataDefinition", writtenBack<CorvaneMetadataDefinition>},
    {"CorvanePenrovaDefinition", writtenBack<CorvanePenrovaDefinition>},
    {"CorvaneShopCart", writtenBack<CorvaneShopCart>},
    {"CorvaneShopCartItem", writtenBack<CorvaneShopCartItem>},
    {"CorvaneUser", writtenBack<CorvaneUser>},
    {"CorvaneUserGroup", writtenBack<CorvaneUserGroup>},
    {"CorvaneUserSetting", writtenBack<CorvaneUserSetting>},
};

const FixtureClass *fixtureClass(const QString &name)
{
    for (const FixtureClass &c : kFixtureClasses) {
        if (name == QLatin1StringView(c.name))
            return &c;
    }
    return nullptr;
}

// One line per record: fixture file, class, index and the text written (or the error).
QByteArray writeEveryFixtureRecord(int &records)
{
    QByteArray out;
    const QDir dir(QStringLiteral(ZT_DEMO_FIXTURES "/records"));
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        QFile in(dir.filePath(file));
        if (!in.open(QIODevice::ReadOnly))
            ADD_FAILURE() << "cannot read " << file.toStdString();
        const JsonMapPtr root = parseJson(QByteArrayView(in.readAll())).toMap();
        if (!root)
            continue;
        for (const auto &[key, value] : *root) {
            const FixtureClass *c = fixtureClass(key);
            const JsonListPtr list = value.toList();
            if (c == nullptr || !list)
                continue;
            for (std::size_t i = 0; i < list->size(); ++i) {
                out +=
                    file.toUtf8() + '\t' + c->name + '\t' + QByteArray::number(qsizetype(i)) + '\t';
                try {
                    out += c->write((*list)[i]);
                } catch (const std::exception &error) {
                    out += QByteArray("error: ") + error.what();
                }
                out += '\n';
                ++records;
            }
        }
    }
    return out;
}

TEST(RecordFixtureText, EveryFixtureRecordIsWrittenAsBefore)
{
    int records = 0;
    const QByteArray written = writeEveryFixtureRecord(records);
    QFile golden(QStringLiteral(ZT_PROTOCOL_TEST_DATA "/records/fixture_records_written.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QList<QByteArray> expected = golden.readAll().split('\n');
    const QList<QByteArray> actual = written.split('\n');
    EXPECT_GT(records, 100); // the fixtures were found and read
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const QByteArray e = i < expected.size() ? expected[i] : QByteArray("(none)");
        const QByteArray a = i < actual.size() ? actual[i] : QByteArray("(none)");
        ASSERT_EQ(a.toStdString(), e.toStdString()) << "line " << i + 1;
    }
}

} // namespace

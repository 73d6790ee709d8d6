#include "pkg_core/json_value.h"
#include "protocol/generic/record_codec_fwd.h"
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

// The record's length in plain notation as the stores count it, column by column, against the
// count over its written text.
template <class R>
std::pair<qint64, qint64> plainLengths(const JsonValue &value)
{
    const R record = R::fromJson(value);
    return {recordPlainLength(record), jsonPlainNotationLength(record.toJsonText())};
}

struct FixtureClass
{
    const char *name;
    QByteArray (*write)(const JsonValue &);
    std::pair<qint64, qint64> (*lengths)(const JsonValue &);
};

const FixtureClass kFixtureClasses[] = {
    {"CorvaneCard", writtenBack<CorvaneCard>, plainLengths<CorvaneCard>},
    {"CorvaneCustomer", writtenBack<CorvaneCustomer>, plainLengths<CorvaneCustomer>},
    {"CorvaneDummyRecord", writtenBack<CorvaneDummyRecord>, plainLengths<CorvaneDummyRecord>},
    {"CorvaneFile", writtenBack<CorvaneFile>, plainLengths<CorvaneFile>},
    {"CorvaneFolder", writtenBack<CorvaneFolder>, plainLengths<CorvaneFolder>},
    {"CorvaneHistory", writtenBack<CorvaneHistory>, plainLengths<CorvaneHistory>},
    {"CorvaneImportDefinition", writtenBack<CorvaneImportDefinition>,
     plainLengths<CorvaneImportDefinition>},
    {"CorvaneMetadataDefinition", writtenBack<CorvaneMetadataDefinition>,
     plainLengths<CorvaneMetadataDefinition>},
    {"CorvanePenrovaDefinition", writtenBack<CorvanePenrovaDefinition>,
     plainLengths<CorvanePenrovaDefinition>},
    {"CorvaneShopCart", writtenBack<CorvaneShopCart>, plainLengths<CorvaneShopCart>},
    {"CorvaneShopCartItem", writtenBack<CorvaneShopCartItem>, plainLengths<CorvaneShopCartItem>},
    {"CorvaneUser", writtenBack<CorvaneUser>, plainLengths<CorvaneUser>},
    {"CorvaneUserGroup", writtenBack<CorvaneUserGroup>, plainLengths<CorvaneUserGroup>},
    {"CorvaneUserSetting", writtenBack<CorvaneUserSetting>, plainLengths<CorvaneUserSetting>},
};

const FixtureClass *fixtureClass(const QString &name)
{
    for (const FixtureClass &c : kFixtureClasses) {
        if (name == QLatin1StringView(c.name))
            return &c;
    }
    return nullptr;
}

// Calls visit(file, class, record) for every record of a fixture class in the fixtures.
template <class Visit>
void forEveryFixtureRecord(Visit visit)
{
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
            for (std::size_t i = 0; i < list->size(); ++i)
                visit(file, *c, i, (*list)[i]);
        }
    }
}

// One line per record: fixture file, class, index and the text written (or the error).
QByteArray writeEveryFixtureRecord(int &records)
{
    QByteArray out;
    forEveryFixtureRecord(
        [&](const QString &file, const FixtureClass &c, std::size_t i, const JsonValue &value) {
            out += file.toUtf8() + '\t' + c.name + '\t' + QByteArray::number(qsizetype(i)) + '\t';
            try {
                out += c.write(value);
            } catch (const std::exception &error) {
                out += QByteArray("error: ") + error.what();
            }
            out += '\n';
            ++records;
        });
    return out;
}

TEST(RecordFixtureText, EveryFixtureRecordIsWrittenAsBefore)
{
    int records = 0;
    const QByteArray written = writeEveryFixtureRecord(records);
    QFile golden(QStringLiteral(ZT_PROTOCOL_TEST_DATA "/records/fixture_records_written.txt"));
    // After a deliberate fixture change: ZT_REWRITE_GOLDEN=1 writes the text anew; review the diff.
    if (qEnvironmentVariableIsSet("ZT_REWRITE_GOLDEN")) {
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly | QIODevice::Truncate));
        golden.write(written);
        GTEST_SKIP() << "rewrote " << golden.fileName().toStdString();
    }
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

// The stores count a record's size without writing its text; every fixture record (nested
// records, lists, blobs, escapes, texts beyond the first plane) counts as its text does.
TEST(RecordFixtureText, EveryFixtureRecordCountsItsPlainLengthAsItsTextDoes)
{
    int records = 0;
    forEveryFixtureRecord(
        [&](const QString &file, const FixtureClass &c, std::size_t i, const JsonValue &value) {
            try {
                const auto [counted, fromText] = c.lengths(value);
                EXPECT_EQ(counted, fromText) << file.toStdString() << ' ' << c.name << ' ' << i;
                ++records;
            } catch (const std::exception &) {
                // A record that does not decode has no length; the golden text shows its error.
            }
        });
    EXPECT_GT(records, 100);
}

} // namespace

/*
 * Checks list filters at two levels: condition rows that test the text of a record's field, and a
 * chain of filter functions held in numbered slots. Rows are applied one after another to what the
 * previous row kept, and a row that is not valid lets everything through. The same five records
 * feed both levels, and most results are compared as lists of names, so order counts too. The rows
 * are also checked for their JSON form, their equality and the diagnostics they log.
 */
#include "core/lists/list_filter_object.h"
#include "core/lists/zt_list_filtering_model.h"
#include "core/mixins/zt_list_filtering_mixin.h"
#include "pkg_core/i_uuid_factory.h"
#include "protocol/records/entity_records.h"
#include "zt_captured_log.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using namespace Qt::StringLiterals;
using Files = QList<RecordPtr<CorvaneFile>>;

// Names and a "status" field: "" on apple, "done" on Banana, missing on the others.
Files records()
{
    Files files;
    qint64 id = 1;
    for (const char16_t *name : {u"apple", u"Abc", u"b", u"Banana", u"Café"}) {
        CorvaneFile file = CorvaneFile::empty();
        file.id = id++;
        file.name = QString::fromUtf16(name);
        // An empty status is not the same as no status: apple gets the first, while Abc, b and
        // Café keep no such field at all.
        if (file.name == u"apple")
            file.setField(u"status"_s, QString());
        if (file.name == u"Banana")
            file.setField(u"status"_s, u"done"_s);
        files.append(std::make_shared<const CorvaneFile>(file));
    }
    return files;
}

QStringList names(const Files &files)
{
    QStringList out;
    for (const auto &file : files)
        out << file->name;
    return out;
}

// The id is the same for each row made here, so two rows differ only in what the caller passes.
ListFilterObject row(std::optional<QString> field, const QString &condition, JsonValue value)
{
    return ListFilterObject{
        .field = std::move(field), .condition = condition, .value = std::move(value), .id = u"r"_s};
}

TEST(ListFilters, EachConditionKeepsTheRecordsWhoseFieldTextPasses)
{
    struct Case
    {
        std::optional<QString> field;
        QString condition;
        QString value;
        QStringList kept;
    };
    const QStringList all{u"apple"_s, u"Abc"_s, u"b"_s, u"Banana"_s, u"Café"_s};
    // Comparisons ignore case, also beyond ASCII, and lessThan and greaterThan follow text order
    // and leave out equal names: below "B" come apple and Abc, but not b. isEmpty and notEmpty do
    // not use their value, yet they need one: with "x" isEmpty keeps only apple, while with "" the
    // row is not valid and keeps all five.
    const QList<Case> cases{
        {u"name"_s, u"contains"_s, u"AN"_s, {u"Banana"_s}},
        {u"name"_s, u"notContains"_s, u"a"_s, {u"b"_s}},
        {u"name"_s, u"equals"_s, u"ABC"_s, {u"Abc"_s}},
        {u"name"_s, u"notEquals"_s, u"abc"_s, {u"apple"_s, u"b"_s, u"Banana"_s, u"Café"_s}},
        {u"name"_s, u"startsWith"_s, u"B"_s, {u"b"_s, u"Banana"_s}},
        {u"name"_s, u"notStartsWith"_s, u"b"_s, {u"apple"_s, u"Abc"_s, u"Café"_s}},
        {u"name"_s, u"endsWith"_s, u"É"_s, {u"Café"_s}},
        {u"name"_s, u"notEndsWith"_s, u"A"_s, {u"apple"_s, u"Abc"_s, u"b"_s, u"Café"_s}},
        {u"name"_s, u"lessThan"_s, u"B"_s, {u"apple"_s, u"Abc"_s}},
        {u"name"_s, u"greaterThan"_s, u"b"_s, {u"Banana"_s, u"Café"_s}},
        // A field the record lacks reads as "null".
        {u"status"_s, u"isEmpty"_s, u"x"_s, {u"apple"_s}},
        {u"status"_s, u"notEmpty"_s, u"x"_s, {u"Abc"_s, u"b"_s, u"Banana"_s, u"Café"_s}},
        {u"status"_s, u"contains"_s, u"NU"_s, {u"Abc"_s, u"b"_s, u"Café"_s}},
        // Rows that are not valid, or name no condition, keep everything.
        {u"status"_s, u"isEmpty"_s, u""_s, all},
        {u"name"_s, u"contains"_s, u"n_v_t"_s, all},
        {std::nullopt, u"contains"_s, u"a"_s, all},
        {u""_s, u"contains"_s, u"a"_s, all},
        {u"name"_s, u""_s, u"a"_s, all},
        {u"name"_s, u"matches"_s, u"a"_s, all},
    };
    const Files files = records();
    for (const Case &c : cases) {
        SCOPED_TRACE(
            QString(c.field.value_or(u"<none>"_s) + u" "_s + c.condition + u" "_s + c.value)
                .toStdString());
        const QList<ListFilterObject> rows{row(c.field, c.condition, c.value)};
        EXPECT_EQ(names(doApplyFilter(files, rows)), c.kept);
    }
    // Rows work one after another on what is left.
    const QList<ListFilterObject> two{row(u"name"_s, u"startsWith"_s, u"b"_s),
                                      row(u"name"_s, u"contains"_s, u"n"_s)};
    // The first row leaves b and Banana, and the second then drops b, which has no n.
    EXPECT_EQ(names(doApplyFilter(files, two)), QStringList{u"Banana"_s});
    // Nothing dropped: the list itself comes back.
    EXPECT_TRUE(doApplyFilter(files, std::nullopt).isSharedWith(files));
    // isSharedWith looks at the storage and not at the contents, so an equal list built anew would
    // fail.
    EXPECT_TRUE(doApplyFilter(files, QList<ListFilterObject>{}).isSharedWith(files));
}

TEST(ListFilters, DiagnosticsAreFinestRecordsAndAFreshRowSaysNothing)
{
    const Files files = records();
    const QString sheet = u"ListFilterEditSheet"_s;
    // Has to exist before the calls below, as it collects what they log.
    testing::CapturedLog log(sheet);
    doApplyFilter(files, std::nullopt);
    // A single row with the default field and condition and no value yet logs nothing.
    doApplyFilter(files, QList<ListFilterObject>{row(u"name"_s, u"contains"_s, u""_s)});
    // The same unfinished row is reported once another row stands beside it, so its silence above
    // depends on being alone.
    doApplyFilter(files, QList<ListFilterObject>{row(u"name"_s, u"contains"_s, u""_s),
                                                 row(u"name"_s, u"equals"_s, u"b"_s)});
    EXPECT_EQ(
        log.messages(sheet, Level::FINEST),
        (QStringList{u"no list filters"_s, u"ListFilterEditSheet invalid: name : contains : "_s,
                     u"ListFilterEditSheet valid: name : equals : b"_s}));
    // Counts the records of all levels, so nothing beyond the three messages was logged.
    EXPECT_EQ(log.records.size(), 3u);
}

// Makes the ids predictable: counted up before use, so the first is uuid-1.
struct Counting final : IUuidFactory
{
    QString newUuid() override { return u"uuid-"_s + QString::number(++made); }
    int made = 0;
};

TEST(ListFilters, RowsKeepTheirJsonFormAndTellValidFromEmpty)
{
    Counting uuids;
    const ListFilterObject fresh = ListFilterObject::defaultRow(uuids);
    EXPECT_EQ(fresh.toString(),
              uR"({"field":"name","condition":"contains","value":"","id":"uuid-1"})"_s);
    EXPECT_FALSE(fresh.isValid());
    // Not valid is not the same as empty. The new row lacks a value, but its field and condition
    // are filled in.
    EXPECT_FALSE(fresh.isEmpty());
    EXPECT_NE(ListFilterObject::defaultRow(uuids).id, fresh.id);
    // The row still has the id "r", so an id alone does not keep it from being empty.
    EXPECT_TRUE(row(std::nullopt, u""_s, u""_s).isEmpty());
    // A field that is not set is written as an empty text and not left out.
    EXPECT_EQ(row(std::nullopt, u"equals"_s, u"x"_s).toString(),
              uR"({"field":"","condition":"equals","value":"x","id":"r"})"_s);
    // Any value counts through its text form.
    EXPECT_TRUE(row(u"pages"_s, u"equals"_s, qint64(3)).isValid());
    EXPECT_EQ(row(u"pages"_s, u"equals"_s, qint64(3)).valueText(), u"3"_s);

    // Missing keys read as the text "null"; the value is taken as it is.
    const ListFilterObject read = ListFilterObject::fromMap(
        parseJson(QByteArrayView(R"({"condition":"lessThan","value":7})")));
    EXPECT_EQ(read.field, u"null"_s);
    EXPECT_EQ(read.id, u"null"_s);
    EXPECT_EQ(read.condition, u"lessThan"_s);
    // The value stays a number and is not turned into the text "7".
    EXPECT_EQ(read.value, JsonValue(qint64(7)));
    // The missing field was read as the text "null", which is enough of a field for the row to be
    // valid.
    EXPECT_TRUE(read.isValid());

    // A list makes the round trip; equality and hash take all four members.
    const QList<ListFilterObject> rows{fresh, row(u"name"_s, u"equals"_s, u"b"_s)};
    const QList<ListFilterObject> back =
        ListFilterObject::listFromJsonText(ListFilterObject::listToJsonText(rows));
    EXPECT_EQ(back, rows);
    EXPECT_EQ(qHash(back.first()), qHash(fresh));
    ListFilterObject other = fresh;
    // Only the id changes, which is enough to make the rows unequal.
    other.id = u"else"_s;
    EXPECT_NE(other, fresh);
    // A list that breaks off, an object, and a string that merely contains a list: each must throw
    // and not come back as an empty list.
    for (const char *bad : {"[{", "{}", "\"[]\""}) {
        SCOPED_TRACE(bad);
        EXPECT_ANY_THROW(ListFilterObject::listFromJsonText(QString::fromLatin1(bad)));
    }
    // As many as the different conditions in the table of the first test, without its "matches",
    // which is no condition.
    EXPECT_EQ(ListFilterConditions::toList().size(), 12);
    EXPECT_EQ(ListFilterConditions::toList().first(), u"contains"_s);
    EXPECT_EQ(ListFilterConditions::toList().last(), u"startsWith"_s);
}

TEST(ListFilters, TheFilteringModelHandsOutItsSlotsAndTheChainRunsThemInOrder)
{
    ZTListFilteringModel<CorvaneFile> model;
    int told = 0;
    QObject::connect(&model, &ZTChangeNotifier::changed, [&told] { ++told; });
    const auto dropFirst = [](const Files &files) { return files.mid(1); };
    const auto reverse = [](const Files &files) {
        Files out(files.crbegin(), files.crend());
        return out;
    };
    // Slot 3 is filled before slot 1, so the result below can come only from the slot order and
    // not from the order of setting.
    model.setListFilterImpl3(reverse);
    model.setListFilterImpl1(dropFirst);
    // Each setter has sent its signal by the time it returns; there is no debounce here.
    EXPECT_EQ(told, 2);
    const auto slots = model.asList();
    ASSERT_EQ(slots.size(), 4);
    // Index 1 is slot 2, which was never set and converts to false. The chain has to step over it.
    EXPECT_FALSE(slots[1]);
    // The order shows in the result: reversing first would make the drop take Café and leave apple
    // at the end.
    const Files files = records();
    // Slot order: slot 1 drops apple, then slot 3 reverses.
    EXPECT_EQ(names(ZTListFilteringMixin::listFilter(files, slots)),
              (QStringList{u"Café"_s, u"Banana"_s, u"b"_s, u"Abc"_s}));
    // No filter, or only empty ones: a copy in the same order.
    EXPECT_EQ(ZTListFilteringMixin::listFilter(files, QList<ZTListFilter<CorvaneFile>>{}), files);
    // Four empty slots must be skipped and not called.
    EXPECT_EQ(ZTListFilteringMixin::listFilter(files, QList<ZTListFilter<CorvaneFile>>(4)), files);
}

} // namespace
} // namespace zt

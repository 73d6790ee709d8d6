/*
 * Opens filter edit sheets over stored settings and checks the rows they show, what they hand to
 * their owner and what they store. An edit passes two quiet times, first the row's (30 ms) and
 * then the sheet's (60 ms), before the owner's callback gets the whole list; Apply, Undo, Cancel
 * and deletion cut this short. The waits in the tests are chosen against the sum of 90 ms. Opened
 * sheets are kept in a list and deleted at teardown, before the fixture members that their
 * callbacks use.
 */
#include "../../../widgets/tests/lists_test_support.h"

#include "application/dialogs/zt_list_filter_edit_sheet.h"
#include "pkg_core/i_uuid_factory.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/dialogs/zt_dialog_factories.h"
#include "widgets/fabs/zt_fabs.h"
#include "widgets/filters/zt_list_filter_list.h"

#include <QTest>

#include <gtest/gtest.h>

namespace zt::lists_test {
namespace {

using namespace std::chrono_literals;
using Rows = QList<ListFilterObject>;

// Gives predictable ids, "row-1", "row-2" and so on, so a row made by a sheet can be told from a
// seeded one such as "a". Sheets of one test share the count.
struct Numbered final : IUuidFactory
{
    QString newUuid() override { return u"row-%1"_s.arg(++made); }
    int made = 0;
};

// The stored form holds JSON within JSON: the value of "filters" is the list as text, not an
// array. It serves both to seed a setting and as the exact text expected after a save.
QString filtersText(const Rows &rows)
{
    JsonObjectV2 settings;
    settings.set(u"filters"_s, ListFilterObject::listToJsonText(rows));
    return settings.toString();
}

ListFilterObject row(const QString &id, const QString &value)
{
    return ListFilterObject{
        .field = u"name"_s, .condition = u"contains"_s, .value = value, .id = id};
}

class ListFilterSheetTest : public SignedInSettingsTest
{
protected:
    ZTListFilterEditSheet *open(const QString &name, const ZTDialogFactories *factories = nullptr)
    {
        ZTComponentContext sheetContext = context();
        // The sheet gets a pointer to the fixture's factory, so the factory must live longer than
        // the sheet.
        sheetContext.uuids = &m_uuids;
        // Null by default, which leaves the sheet without makers for its Save and Load dialogs.
        sheetContext.dialogs = factories;
        auto *sheet = new ZTListFilterEditSheet(
            {.settingsName = name,
             .onChanged = [this](const Rows &rows) { m_handed.append(rows); },
             .handOverDelay = 60ms,
             .rowReportDelay = 30ms,
             .context = sheetContext},
            m_host.get());
        m_sheets.append(sheet);
        // A setting read before is answered from the cache, within the constructor.
        EXPECT_TRUE(QTest::qWaitFor([sheet] { return sheet->isLoaded(); }, 5000));
        return sheet;
    }
    void TearDown() override
    {
        // A sheet can hand over rows while it is being destroyed, so this happens while the list
        // of received rows still exists. A sheet that a test has already deleted is null here, and
        // deleting null does nothing.
        for (const QPointer<ZTListFilterEditSheet> &sheet : std::as_const(m_sheets))
            delete sheet.data();
        SignedInSettingsTest::TearDown();
    }
    static QStringList values(const Rows &rows)
    {
        QStringList out;
        for (const ListFilterObject &r : rows)
            out.append(r.valueText());
        return out;
    }

    Numbered m_uuids;
    // One entry per hand-over, so its size counts the calls and its last entry is what the owner
    // knows now.
    QList<Rows> m_handed;
    QList<QPointer<ZTListFilterEditSheet>> m_sheets;
};

TEST_F(ListFilterSheetTest, TheStoredRowsAreShownAndABadStoreFailsThatLoadOnly)
{
    struct Case
    {
        const char *name;
        // No value means the setting was never written, which differs from a stored empty list.
        std::optional<QString> stored;
        QStringList values;
    };
    const QList<Case> cases{
        {"never", std::nullopt, {u""_s}},             // one default row
        {"empty", uR"({"filters":"[]"})"_s, {u""_s}}, // likewise
        {"nokey", uR"({"other":1})"_s, {}},           // no rows
        {"bad", uR"({"filters":"[{"})"_s, {}},        // the load fails
        {"notext", uR"({"filters":[1]})"_s, {}},      // no JSON text: fails too
        {"two", filtersText({row(u"a"_s, u"x"_s), row(u"b"_s, u"y"_s)}), {u"x"_s, u"y"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The case name becomes part of the settings key, so no case reads the cached setting of
        // another.
        const QString name = QString::fromLatin1(c.name);
        if (c.stored)
            seed(u"zt-list-filter-"_s + name + u"-desktop"_s, *c.stored);
        ZTListFilterEditSheet *sheet = open(name);
        EXPECT_EQ(values(sheet->rows()), c.values);
        EXPECT_EQ(sheet->list()->items().size(), c.values.size());
    }
    // The demo's stored set of anna: two rows.
    EXPECT_EQ(open(u"gallery-voorjaar"_s)->rows().size(), 2);
    // 120 ms is longer than both quiet times together, so a hand-over caused by loading would have
    // arrived.
    QTest::qWait(120);
    EXPECT_TRUE(m_handed.isEmpty()) << "loading hands nothing to the owner";
}

TEST_F(ListFilterSheetTest, EditsReachTheOwnerAfterTheQuietTimeAndUndoGoesBackAtOnce)
{
    seed(u"zt-list-filter-edit-desktop"_s, filtersText({row(u"a"_s, u"x"_s)}));
    ZTListFilterEditSheet *sheet = open(u"edit"_s);
    sheet->addButton()->press();
    sheet->addButton()->press();
    EXPECT_TRUE(m_handed.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_handed.isEmpty(); }, 5000));
    // Leaves time for a second hand-over to show up, should the two presses not be merged.
    QTest::qWait(100);
    ASSERT_EQ(m_handed.size(), 1) << "one hand-over for the burst";
    EXPECT_EQ(values(m_handed.last()), (QStringList{u"x"_s, u""_s, u""_s}));

    // Removing the last row leaves a default row; Clear leaves exactly one.
    for (ZTListFilterListItem *item : sheet->list()->items())
        item->remove();
    QTest::qWait(20);
    ASSERT_EQ(sheet->rows().size(), 1);
    // The new prefix shows a freshly made row; the seeded row "a" has really gone.
    EXPECT_TRUE(sheet->rows().first().id.startsWith(u"row-"_s));
    // This edit is still in the row's quiet time when Clear is pressed, and it must not turn up in
    // the cleared row.
    sheet->list()->items().first()->editValue(u"z"_s);
    sheet->clearButton()->press();
    ASSERT_EQ(sheet->rows().size(), 1);
    EXPECT_EQ(sheet->rows().first().valueText(), QString());

    // Undo: the stored rows, handed over at once; the pending edit is dropped.
    sheet->list()->items().first()->editValue(u"w"_s);
    // Counted here because earlier edits may already have been handed over, so the number is not
    // fixed.
    const qsizetype before = m_handed.size();
    sheet->undoButton()->press();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_handed.size() == before + 1; }, 5000));
    EXPECT_EQ(values(m_handed.last()), QStringList{u"x"_s});
    // Longer than 30 + 60 ms: the edit to "w" would have reached the owner by now had Undo not
    // dropped it.
    QTest::qWait(150);
    EXPECT_EQ(m_handed.size(), before + 1);
    EXPECT_EQ(values(sheet->rows()), QStringList{u"x"_s});
    EXPECT_FALSE(sheet->answer().isAnswered()) << "undo leaves the sheet open";
}

TEST_F(ListFilterSheetTest, ApplyDeliversPendingEditsThenStoresAndCancelRestoresAndCloses)
{
    ZTListFilterEditSheet *sheet = open(u"apply"_s);
    // An edit still in the row's quiet time, Apply at once: the owner and the store get it.
    sheet->list()->items().first()->editValue(u"poster"_s);
    sheet->applyButton()->press();
    // Checked without waiting: Apply hands over within the press.
    ASSERT_EQ(m_handed.size(), 1);
    EXPECT_EQ(values(m_handed.last()), QStringList{u"poster"_s});
    EXPECT_TRUE(sheet->answer().isAnswered());
    // The write to the server ends later than the press, so it is waited for. The texts must match
    // completely, row ids included.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return stored(u"zt-list-filter-apply-desktop"_s) == filtersText(sheet->rows()); },
        5000));

    // Cancel: back to the stored rows, handed over, then closed.
    ZTListFilterEditSheet *again = open(u"apply"_s);
    EXPECT_EQ(values(again->rows()), QStringList{u"poster"_s});
    again->addButton()->press();
    again->cancelButton()->press();
    ASSERT_TRUE(QTest::qWaitFor([&] { return again->answer().isAnswered(); }, 5000));
    // The added row was never handed over. The two calls so far are Apply's and Cancel's, both
    // with the one stored row.
    EXPECT_EQ(values(m_handed.last()), QStringList{u"poster"_s});
    EXPECT_EQ(m_handed.size(), 2);

    // A sheet that goes with a hand-over pending delivers it.
    ZTListFilterEditSheet *gone = open(u"apply"_s);
    gone->addButton()->press();
    delete gone;
    ASSERT_EQ(m_handed.size(), 3);
    // The stored "poster" row and the one just added, delivered by the destructor before delete
    // returns.
    EXPECT_EQ(m_handed.last().size(), 2);
}

TEST_F(ListFilterSheetTest, SaveAndLoadNeedTheirMakers)
{
    ZTListFilterEditSheet *plain = open(u"makers"_s);
    EXPECT_TRUE(plain->saveButton()->isDisabledButton());
    EXPECT_TRUE(plain->loadButton()->isDisabledButton());
    EXPECT_FALSE(plain->applyButton()->isDisabledButton());
    // These makers return empty results because they are not called here; their presence is what
    // enables the buttons.
    const ZTDialogFactories factories{
        .listFilterSave = [](const QString &, const Rows &) { return ZTMadeDialog{}; },
        .listFilterLoad = [](const QString &) { return ZTMadeDialog{}; }};
    ZTListFilterEditSheet *made = open(u"makers"_s, &factories);
    EXPECT_FALSE(made->saveButton()->isDisabledButton());
    EXPECT_FALSE(made->loadButton()->isDisabledButton());
    // The name without the "-desktop" ending that the stored key has.
    EXPECT_EQ(made->cookieSettingsName(), u"zt-list-filter-makers"_s);
}

} // namespace
} // namespace zt::lists_test

/*
 * Checks the page list of the workbench, with its order, steps, scrolling, box text and dash-case
 * names, and the suggestions of the type-ahead. The functions are called on the types themselves
 * with plain arguments, so the tests need no set-up and mostly run over tables of input and
 * expected result.
 */
#include "core/test_workbench/zt_test_page_list.h"
#include "core/test_workbench/zt_test_type_ahead.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace zt;

TEST(TestPageList, EntriesInOrderAsSpelled)
{
    const QStringList &entries = ZTTestPageList::entries();
    // Stops the test on a short list, because the at() calls below would read out of range. The 38
    // are ten CO entries at 0 to 9, IO vertx at 10, 26 MD entries at 11 to 36, and RS icons at 37.
    ASSERT_EQ(entries.size(), 38);
    EXPECT_EQ(entries.first(), ZTTestPageList::kFirstEntry);
    EXPECT_EQ(entries.at(10), QStringLiteral("IO vertx"));
    EXPECT_EQ(entries.at(11), QStringLiteral("MD brandsList"));
    EXPECT_EQ(entries.at(22), QStringLiteral("MD integerCheckbox"));
    EXPECT_EQ(entries.last(), QStringLiteral("RS icons"));
    EXPECT_EQ(entries.filter(QRegularExpression(QStringLiteral("^MD "))).size(), 26);
    EXPECT_EQ(entries.filter(QRegularExpression(QStringLiteral("^CO "))).size(), 10);
}

// At an end of the list the step is disabled and answers the entry itself: previous of the first
// entry is the first entry. kNoEntry isn't in the list, so both steps are disabled and give it
// back.
TEST(TestPageList, EndsStepsScrollingAndBoxText)
{
    struct Row
    {
        QString entry;
        bool previous;
        bool next;
        QString before;
        QString after;
    };
    const QList<Row> rows = {
        {QStringLiteral("CO customerConfiguration"), false, true,
         QStringLiteral("CO customerConfiguration"), QStringLiteral("CO buttons")},
        {QStringLiteral("CO userGroupsSelector"), true, true, QStringLiteral("CO tabbedPages"),
         QStringLiteral("IO vertx")},
        {QStringLiteral("IO vertx"), true, true, QStringLiteral("CO userGroupsSelector"),
         QStringLiteral("MD brandsList")},
        {QStringLiteral("RS icons"), true, false, QStringLiteral("MD workflowSelect"),
         QStringLiteral("RS icons")},
        {ZTTestPageList::kNoEntry, false, false, ZTTestPageList::kNoEntry,
         ZTTestPageList::kNoEntry},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.entry.toStdString());
        EXPECT_EQ(ZTTestPageList::previousEnabled(row.entry), row.previous);
        EXPECT_EQ(ZTTestPageList::nextEnabled(row.entry), row.next);
        EXPECT_EQ(ZTTestPageList::previous(row.entry), row.before);
        EXPECT_EQ(ZTTestPageList::next(row.entry), row.after);
    }
    // Runs over the whole list, so a newly added page is expected to scroll unless it is excepted
    // here.
    for (const QString &entry : ZTTestPageList::entries())
        EXPECT_EQ(ZTTestPageList::scrolls(entry), entry != QLatin1StringView("CO penrova"));
    EXPECT_EQ(ZTTestPageList::notImplementedText(QStringLiteral("IO vertx")),
              QStringLiteral("IO vertx not implemented yet"));
    EXPECT_EQ(ZTTestPageList::notImplementedText(ZTTestPageList::kNoEntry),
              QStringLiteral("-- not implemented yet"));
}

TEST(TestPageList, DashCaseNames)
{
    // The space and each capital inside the name start a new part, while the two capitals of the
    // group stay together: "MD integerCheckbox" gives md, integer and checkbox.
    const QList<std::pair<QString, QString>> rows = {
        {QStringLiteral("MD checkBox"), QStringLiteral("md-check-box")},
        {QStringLiteral("MD integerCheckbox"), QStringLiteral("md-integer-checkbox")},
        {QStringLiteral("IO vertx"), QStringLiteral("io-vertx")},
        {QStringLiteral("MD pdflibBlocksFieldMapping"),
         QStringLiteral("md-pdflib-blocks-field-mapping")},
    };
    for (const auto &[entry, slug] : rows)
        EXPECT_EQ(ZTTestPageList::dashCase(entry), slug);
}

// Matching heeds case and looks anywhere in the name: "N" finds only "Name", and "name" finds
// "name" and "filename". Typing "filename" offers nothing, since its only match is the text
// already typed. Empty text offers all names.
TEST(TestTypeAhead, ActiveNamesHoldingTheTypedText)
{
    const QStringList names = {QStringLiteral("name"), QStringLiteral("Name"),
                               QStringLiteral("filename")};
    const QList<std::pair<QString, QStringList>> rows = {
        {QStringLiteral("name"), {QStringLiteral("name"), QStringLiteral("filename")}},
        {QStringLiteral("filename"), {}},
        {QString(), names},
        {QStringLiteral("x"), {}},
        {QStringLiteral("N"), {QStringLiteral("Name")}},
    };
    for (const auto &[typed, expected] : rows)
        EXPECT_EQ(ZTTestTypeAhead::suggestions(names, typed), expected) << typed.toStdString();
    EXPECT_TRUE(ZTTestTypeAhead::suggestions({}, QStringLiteral("a")).isEmpty());
}

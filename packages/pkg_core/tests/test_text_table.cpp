/*
 * Feeds hand-written rows to ZTTextTable::problems and compares the returned messages with an
 * exact list, so a missing, extra or reordered message fails. An empty list means the rows pass.
 * Single rows are checked first, then a pair that is faulty just as a pair.
 */
#include "pkg_core/zt_text_table.h"

#include <gtest/gtest.h>

using namespace zt;

namespace {
constexpr ZTTextKind constant = ZTTextKind::constant;
constexpr ZTTextKind arguments = ZTTextKind::arguments;
constexpr ZTTextKind counted = ZTTextKind::counted;
} // namespace

// The check that every table's test runs: each fault of a row is named, a whole row passes.
TEST(ZTTextTableProblems, NameEachFaultOfARow)
{
    struct Case
    {
        const char *what;
        ZTTextRow row;
        QStringList expected;
    };
    // Forms are numbered from 0: a counted row has none, one and other, so a missing Dutch other
    // form is reported as form 2. An empty string and nullptr both count as missing text. In a
    // counted row the number follows the row's own arguments: "files" has one argument, so %1 is
    // that argument and %2 the number, while "n" has none and its number is %1.
    const Case cases[] = {
        {"a whole constant", {"ok", constant, 0, {"Yes"}, {"Ja"}}, {}},
        {"a whole counted text, its number absent from the zero form",
         {"files",
          counted,
          1,
          {"%1: none", "%1: %2 file", "%1: %2 files"},
          {"%1: geen", "%1: %2 bestand", "%1: %2 bestanden"}},
         {}},
        {"no English", {"e", constant, 0, {""}, {"Ja"}}, {"e: no English text (form 0)"}},
        {"no Dutch", {"d", constant, 0, {"Yes"}, {nullptr}}, {"d: no Dutch text (form 0)"}},
        {"a counted text without its Dutch other form",
         {"n", counted, 0, {"none", "one", "%1 many"}, {"geen", "een", ""}},
         {"n: no Dutch text (form 2)"}},
        {"a counted text without its English one form",
         {"n", counted, 0, {"none", nullptr, "%1 many"}, {"geen", "een", "%1 veel"}},
         {"n: no English text (form 1)"}},
        {"an argument only in English",
         {"a", arguments, 1, {"Say %1"}, {"Zeg het"}},
         {"a: English and Dutch placeholders differ (form 0)"}},
        {"an argument never shown", {"a", arguments, 2, {"%1"}, {"%1"}}, {"a: %2 is never shown"}},
        {"a placeholder without a value",
         {"a", arguments, 1, {"%1 of %2"}, {"%1 van %2"}},
         {"a: %2 has no value"}},
        {"a percent sign that is no placeholder",
         {"p", constant, 0, {"100% sure (%, #)"}, {"100% zeker (%, #)"}},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ZTTextTable::problems(std::span(&c.row, 1)), c.expected);
    }
    // Each row is whole by itself, so the single message comes from the repeated key, reported
    // once for the two rows.
    const ZTTextRow twice[] = {{"yes", constant, 0, {"Yes"}, {"Ja"}},
                               {"yes", constant, 0, {"Yes"}, {"Ja"}}};
    EXPECT_EQ(ZTTextTable::problems(twice), QStringList{QStringLiteral("yes: given twice")});
}

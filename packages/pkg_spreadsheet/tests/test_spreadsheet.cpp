/*
 * Pins the extensions with their order, and runs file names through the test from a table of
 * cases.
 */
#include "pkg_spreadsheet/spreadsheet.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(Spreadsheet, TheTypesAreTheFiveInTheirOrder)
{
    EXPECT_EQ(Spreadsheet::getSupportedFileExtensions(),
              QStringList({QStringLiteral("xlsx"), QStringLiteral("xlsm"), QStringLiteral("ods"),
                           QStringLiteral("csv"), QStringLiteral("tsv")}));
}

TEST(Spreadsheet, ANameIsTestedByTheLowerCasedTextAfterItsLastDot)
{
    struct Case
    {
        const char *name;
        bool supported;
    };
    // "xlsx" alone has no dot and therefore no type, and "data.xlsx.pdf" fails because just the
    // part after the last dot counts.
    const Case cases[] = {
        {"data.XLSX", true},      {"prijs.lijst.ods", true}, {"data.Tsv", true},
        {"data.xls", false},      {"data", false},           {"xlsx", false},
        {"data.xlsx.pdf", false}, {"data.", false},          {"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Spreadsheet::isSupportedFileName(QString::fromUtf8(c.name)), c.supported);
    }
}

} // namespace
} // namespace zt

/*
 * Checks which JSON values count as a record id. Whole numbers pass with either sign, while text
 * passes only when it is digits alone and fits 64 signed bits: -3 as a number is an id, "-4" as
 * text is not. The largest value is accepted and the next one is refused rather than wrapped. The
 * double 12.0 is refused although it has no fraction.
 */
#include "core/lists/zt_record_ids.h"
#include "pkg_core/json_value.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using namespace Qt::StringLiterals;

TEST(RecordIds, OnlyPlainIntegersNameARecord)
{
    struct Case
    {
        JsonValue value;
        std::optional<qint64> id;
    };
    const Case cases[] = {
        {JsonValue(qint64(402)), 402},
        {JsonValue(qint64(-3)), -3},
        {JsonValue(u"402"_s), 402},
        {JsonValue(u"0"_s), 0},
        {JsonValue(u"9223372036854775807"_s), std::numeric_limits<qint64>::max()},
        {JsonValue(u"9223372036854775808"_s), std::nullopt},
        {JsonValue(u"2 KB"_s), std::nullopt},
        {JsonValue(u"12.7"_s), std::nullopt},
        {JsonValue(u"1e3"_s), std::nullopt},
        {JsonValue(u" 4"_s), std::nullopt},
        {JsonValue(u"-4"_s), std::nullopt},
        {JsonValue(u""_s), std::nullopt},
        {JsonValue(12.0), std::nullopt},
        {JsonValue(), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.isString() ? c.value.toString().toStdString() : "non-text");
        EXPECT_EQ(ZTRecordIds::plainInteger(c.value), c.id);
    }
}

} // namespace
} // namespace zt

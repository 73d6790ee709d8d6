/*
 * Sends variants of one stored metadata definition through the persister's validate call to the
 * loopback server and compares the findings. The definition is read from the served records after
 * sign-in; each table row then copies it, replaces settings and name, and sends its own locale.
 * Paths and messages are compared as ordered lists, so a finding in the wrong place fails too.
 */
#include "../../../../tests/server/tests/demo_client_fixture.h"

#include "core/edit/zt_record_persister.h"

#include <gtest/gtest.h>

namespace zt {
namespace test_metadata_definition_validate {

using namespace Qt::StringLiterals;

class MetadataDefinitionValidateTest : public DemoClientTest
{};

// The loopback server's validation of definitions: a negative maximum length in the settings is
// found at its settings path, in the request's language; the name as for every record.
TEST_F(MetadataDefinitionValidateTest, DefinitionSettingsAreValidatedAtTheirPath)
{
    ASSERT_TRUE(signIn(u"anna@porvelt.example"_s, u"demo-anna-102"_s));
    const ZTRecordPersister persister =
        ZTRecordPersister::of(EntityClass::CorvaneMetadataDefinition, m_client.get());
    const CorvaneMetadataDefinition stored = CorvaneMetadataDefinition::fromJson(
        JsonValue(m_served->records.record(u"CorvaneMetadataDefinition"_s, 2790)));
    struct Case
    {
        const char *what;
        QString settings;
        QString name;
        QString locale;
        QStringList paths;
        QStringList messages;
    };
    // The negative value is found as a number and as text ("-3"), and zero is the lowest value
    // that passes. The name finding comes before the settings finding.
    const Case cases[] = {
        {"as stored", stored.settings.toString(), stored.name, u"en_US"_s, {}, {}},
        {"negative, English",
         uR"({"maximumLength":-1})"_s,
         stored.name,
         u"en_US"_s,
         {u"/settings/maximumLength"_s},
         {u"The maximum length may not be negative"_s}},
        {"negative as text, Dutch, no name",
         uR"({"maximumLength":"-3"})"_s,
         QString(),
         u"nl_NL"_s,
         {u"/name"_s, u"/settings/maximumLength"_s},
         {u"Naam is verplicht"_s, u"De maximale lengte mag niet negatief zijn"_s}},
        {"zero", uR"({"maximumLength":0})"_s, stored.name, u"nl_NL"_s, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy per row keeps one row's settings and name out of the next.
        auto record = std::make_shared<CorvaneMetadataDefinition>(stored);
        record->settings = JsonBlob::fromString(c.settings);
        record->name = c.name;
        const CallResult<CorvaneValidationResult> answer =
            runTask(persister.validate(record, c.locale));
        ASSERT_TRUE(answer.isAnswered());
        QStringList paths;
        QStringList messages;
        // A finding without a path adds an empty string, so both lists keep equal length and the
        // same index means the same finding.
        for (const CorvaneValidationError &error : answer->report) {
            paths << error.instancePath.value_or(QString());
            messages << error.message;
        }
        EXPECT_EQ(paths, c.paths);
        EXPECT_EQ(messages, c.messages);
    }
}

} // namespace test_metadata_definition_validate
} // namespace zt

/*
 * Signs a demo client in and runs the validation of a record edit session for a table of header
 * and start rows. A new import definition is built for each case, validated in that case's locale,
 * and the reported instance paths and messages are compared with the expected ones. The fixture's
 * client and event bus are shared by the sessions of the loop.
 */
#include "../../../../tests/server/tests/demo_client_fixture.h"

#include "core/edit/zt_record_edit_session.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "test_server/record_edits.h"

#include <gtest/gtest.h>

namespace zt {
namespace test_import_definition_validate {

using namespace Qt::StringLiterals;

// The server's check of an import definition's rows: the data must start below the header
// row of a sheet with a header, said at "/startrow" in the locale sent.
class ImportDefinitionValidateTest : public DemoClientTest
{
protected:
    void SetUp() override
    {
        DemoClientTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no case is tried without a
        // signed-in client.
        ASSERT_TRUE(signIn(u"anna@porvelt.example"_s, u"demo-anna-102"_s));
    }

    ZTEventBus m_bus;
};

TEST_F(ImportDefinitionValidateTest, TheDataMustStartBelowTheHeaderRow)
{
    struct Case
    {
        const char *what;
        qint64 headerRow;
        qint64 startRow;
        bool hasHeader;
        ZTEditLocale locale;
        QStringList paths;
    };
    const ZTEditLocale english{u"en_US"_s, SharedText::Language::en};
    const ZTEditLocale dutch{u"nl_NL"_s, SharedText::Language::nl};
    // Start row 2 with header row 2 is refused because equal is not below, and 0 with 0 passes
    // only because hasHeader is false.
    const Case cases[] = {
        {"below the header", 0, 1, true, english, {}},
        {"on the header row", 2, 2, true, english, {u"/startrow"_s}},
        {"above it, in Dutch", 3, 1, true, dutch, {u"/startrow"_s}},
        {"no header to start below", 0, 0, false, english, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto record = std::make_shared<CorvaneImportDefinition>(CorvaneImportDefinition::empty());
        record->customerId = 2;
        record->name = u"Rijen"_s;
        record->setField(u"headerrow"_s, c.headerRow);
        record->setField(u"startrow"_s, c.startRow);
        record->setField(u"hasheader"_s, c.hasHeader);
        ZTRecordEditSession session(
            record, {.persister = ZTRecordPersister::of(EntityClass::CorvaneImportDefinition,
                                                        m_client.get()),
                     .bus = &m_bus});
        const ZTEditOutcome outcome = runTask(session.validate(c.locale));
        QStringList paths;
        for (const CorvaneValidationError &error : outcome.validation.report) {
            paths << error.instancePath.value_or(QString());
            // Runs once per reported error, so a missing error is caught only by the path
            // comparison after the loop.
            EXPECT_EQ(error.message, RecordEdits::startRowMessage(c.locale.name));
        }
        EXPECT_EQ(paths, c.paths);
    }
}

} // namespace test_import_definition_validate
} // namespace zt

/*
 * Presses Validate, Save and Cancel of the imposition editor flow against the demo server and
 * checks outcome, bus messages, kept report, update calls and tab closes. open() reads a stored
 * file, parses the parameters model from its template definition and gives the flow pointers to
 * the fixture's bus, hook and report, plus a callback that counts closes. A test then edits that
 * model, runs a press and reads the results from the same fixture members. Those members outlive
 * one press, so a test that opens or presses again has to empty or compare the counts and messages
 * left from before.
 */
#include "../../../../tests/server/tests/demo_client_fixture.h"
#include "../heard_on_bus.h"

#include "core/configuration/zt_customer_callback_providers.h"
#include "core/events/app_events.h"
#include "core/imposition/zt_imposition_editor_flow.h"
#include "core/imposition/zt_imposition_parameters_model.h"
#include "pkg_core/json_object_v2.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_shared_models.h"
#include "pkg_filename_composer/zt_filename_composer_model.h"
#include "protocol/serialization/wire_encoding.h"

#include <stdexcept>

namespace zt {
namespace test_imposition_editor_flow {

using namespace Qt::StringLiterals;
using Outcome = ZTEditOutcome::Kind;

const ZTEditLocale kEnglish{u"en_US"_s, SharedText::Language::en};
// As stored, this file passes the demo's own rules, so a press without a scripted reply ends as
// valid or saved.
constexpr qint64 kVouwblad = 3981;
// As stored, this file breaks one demo rule, its bleed, so the findings test needs no scripted
// reply.
constexpr qint64 kFlyer = 3982;

// A hook that counts its calls and fails when told to.
class CountingHook final : public ValidationProvider
{
public:
    // The count goes up before the throw, so a failing call is counted as well. A null result
    // still lets the press end as valid or saved.
    QCoro::Task<std::unique_ptr<IDatabaseObject>> doValidate(const IDatabaseObject &) override
    {
        ++calls;
        if (fails)
            throw std::runtime_error("hook down");
        // The co_return makes this a coroutine, so the exception above is kept in the task and
        // rethrown where it is awaited, not at the call itself.
        co_return std::unique_ptr<IDatabaseObject>();
    }
    int calls = 0;
    bool fails = false;
};

// Makes a 200 reply with a validation result in wire form. Order and repeated paths are kept, so
// two findings on one field stay two entries in the report.
HttpReply validationReply(const QList<std::pair<QString, QString>> &findings)
{
    CorvaneValidationResult result;
    for (const auto &[path, message] : findings) {
        CorvaneValidationError error;
        error.instancePath = path;
        error.message = message;
        result.report.append(error);
    }
    return HttpReply{200, writeJson(toWireValue(JsonValue(result.toJson())))};
}

class ImpositionEditorFlowTest : public DemoClientTest
{
protected:
    void SetUp() override
    {
        DemoClientTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no press is made without a
        // signed-in client.
        ASSERT_TRUE(signIn(demo_accounts::kAnna));
    }
    // Reads the server's own records, so after a save it shows what was stored and not what the
    // client holds. An unknown id gives null, and open() needs an id that exists.
    std::shared_ptr<CorvaneFile> stored(qint64 id) const
    {
        const JsonMapPtr map = m_served->records.record(u"CorvaneFile"_s, id);
        return map ? std::make_shared<CorvaneFile>(CorvaneFile::fromJson(JsonValue(map))) : nullptr;
    }
    // The flow over the stored file, its models read from it.
    void open(qint64 id)
    {
        const auto file = stored(id);
        m_parameters = ZTImpositionParametersModel::fromJsonObject(JsonObjectV2::fromJsonString(
            file->getString(ZTImpositionEditorFlow::templateDefinitionField)));
        // A second open() replaces the flow but keeps the composer, the report, the hook and
        // m_closes, so closes add up over several opens in one test.
        m_flow = std::make_unique<ZTImpositionEditorFlow>(
            std::make_shared<ZTRecordEditSession>(file), *m_parameters, m_composer,
            ZTImpositionEditorFlow::Options{.client = m_client.get(),
                                            .bus = &m_bus,
                                            .hook = &m_hook,
                                            .report = &m_report,
                                            .close = [this] { ++m_closes; }});
    }
    // This fixture does not reset the server's call list, which is why the table test compares
    // with a count taken before the press.
    int calls(const QString &method) const
    {
        return int(m_server.calls(u"corvaneFilePersister"_s, method).size());
    }
    // The messages the bus delivered since the last call, OK ones first.
    QStringList heard(qsizetype count = 0)
    {
        // EXPECT and not ASSERT, since a fatal assertion cannot return from a function with a
        // result. With count 0 the condition already holds, and the call just takes what has come.
        EXPECT_TRUE(
            waitUntil([&] { return m_ok.events.size() + m_errors.events.size() >= count; }));
        QStringList texts;
        // The exchange empties the listener's list while reading it, so a message is returned by
        // one call of heard() and not again by the next.
        for (const SimpleOkEvent &e : std::exchange(m_ok.events, {}))
            texts << u"ok: "_s + e.message;
        for (const SimpleErrorEvent &e : std::exchange(m_errors.events, {}))
            texts << u"error: "_s + e.message;
        return texts;
    }
    // Gives -1 when no report was set, apart from 0 for a report with an empty list. A press that
    // never reports thus fails a case that expects 0.
    qsizetype reportedFindings() const
    {
        if (!m_report.report())
            return -1;
        const JsonListPtr list = m_report.report()->value(u"report").toList();
        return list ? list->size() : 0;
    }

    // Members are destroyed in reverse order: the flow goes before the models, hook and bus it was
    // given, and the listeners before the bus they listen on.
    ZTEventBus m_bus;
    HeardOnBus<SimpleOkEvent> m_ok{m_bus};
    HeardOnBus<SimpleErrorEvent> m_errors{m_bus};
    CountingHook m_hook;
    ZTValidationReportModel m_report;
    ZTFilenameComposerModel m_composer;
    std::shared_ptr<ZTImpositionParametersModel> m_parameters;
    std::unique_ptr<ZTImpositionEditorFlow> m_flow;
    int m_closes = 0;
};

// Validate and Save by what the server answers: the message, the report kept, whether the file
// was updated and the tab closed.
TEST_F(ImpositionEditorFlowTest, PressesFollowTheServersAnswer)
{
    struct Case
    {
        const char *name;
        bool save;
        std::optional<HttpReply> validation; // none: the demo's own rules
        std::optional<HttpReply> update;
        Outcome outcome;
        QStringList messages;
        qsizetype findings;
        // Counts calls sent, not records changed: the refused save has 1 here, because the update
        // went out and was answered with false.
        int updates;
        int closes;
    };
    // The message counts distinct paths while the report keeps all findings: /sheet-width once and
    // /bleed twice say "2 invalid fields" but leave 3 entries. A finding without a path belongs to
    // no field, so its own text is the message.
    const QList<Case> cases{
        {"a clean validate stores nothing",
         false,
         {},
         {},
         Outcome::valid,
         {u"ok: All fields are valid"_s},
         0,
         0,
         0},
        {"fields with findings are counted once each",
         false,
         validationReply({{u"/sheet-width"_s, u"too wide"_s},
                          {u"/bleed"_s, u"too much"_s},
                          {u"/bleed"_s, u"far too much"_s}}),
         {},
         Outcome::findings,
         {u"error: 2 invalid fields"_s},
         3,
         0,
         0},
        {"a finding without a path is an error too",
         true,
         validationReply({{QString(), u"Not today"_s}}),
         {},
         Outcome::findings,
         {u"error: Not today"_s},
         1,
         0,
         0},
        {"findings save nothing",
         true,
         validationReply({{u"/bleed"_s, u"too much"_s}}),
         {},
         Outcome::findings,
         {u"error: 1 invalid field"_s},
         1,
         0,
         0},
        {"an update answering false keeps the tab",
         true,
         {},
         HttpReply{200, "false"},
         Outcome::refused,
         {u"error: The record was not saved"_s},
         0,
         1,
         0},
        {"a clean save closes its own tab", true, {}, {}, Outcome::saved, {}, 0, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Scripted replies and a saved file would otherwise reach the next case, so both are put
        // back before open() reads the record again.
        m_server.clearScripts();
        ASSERT_TRUE(m_served->install()); // the answers and records as the demo has them
        ASSERT_TRUE(signIn(demo_accounts::kAnna));
        if (c.validation)
            m_server.setReply(u"corvaneFilePersister"_s, u"validate"_s, *c.validation);
        if (c.update)
            m_server.setReply(u"corvaneFilePersister"_s, u"update"_s, *c.update);
        m_closes = 0;
        // Clears the report of the case before, which could otherwise pass for this one's.
        m_report.setReport(std::nullopt);
        m_hook.calls = 0;
        const int updatesBefore = calls(u"update"_s);
        open(kVouwblad);
        const ZTEditOutcome outcome =
            runTask(c.save ? m_flow->save(kEnglish) : m_flow->validate(kEnglish));
        EXPECT_EQ(outcome.kind, c.outcome);
        EXPECT_EQ(heard(c.messages.size()), c.messages);
        EXPECT_EQ(reportedFindings(), c.findings);
        EXPECT_EQ(calls(u"update"_s) - updatesBefore, c.updates);
        EXPECT_EQ(m_closes, c.closes);
        // The hook runs once per press whatever the server answers, with findings and a refused
        // update too.
        EXPECT_EQ(m_hook.calls, 1);
        EXPECT_FALSE(m_flow->isBusy());
    }
}

// A save sends both definitions as the models hold them, with the file's images made anew.
TEST_F(ImpositionEditorFlowTest, SaveStoresBothDefinitions)
{
    open(kVouwblad);
    // Changes the model after open(), so the 4 can reach the server only if the save writes the
    // model and not the text first read.
    m_parameters->setColumns(ZTImpositionNumber::integer(4));
    ASSERT_EQ(runTask(m_flow->save(kEnglish)).kind, Outcome::saved);
    const auto updates = m_server.calls(u"corvaneFilePersister"_s, u"update"_s);
    ASSERT_EQ(updates.size(), 1);
    EXPECT_TRUE(updates.first().argument(u"withThumbnailsAndPreviews").toBool());
    const auto file = stored(kVouwblad);
    const JsonObjectV2 definition = JsonObjectV2::fromJsonString(
        file->getString(ZTImpositionEditorFlow::templateDefinitionField));
    EXPECT_EQ(definition.toMap()->value(u"columns").toInt(), 4);
    // Compares the exact JSON text, so key order and number form count as well.
    EXPECT_EQ(file->getString(ZTImpositionEditorFlow::filenameComposerField),
              QString::fromUtf8(writeJson(JsonValue(m_composer.toJson()))));
}

// The demo's own rules, in the request's locale: a bleed above 50 is a finding.
TEST_F(ImpositionEditorFlowTest, TheServersFindingsOfATemplate)
{
    open(kFlyer);
    const ZTEditOutcome dutch = runTask(m_flow->validate({u"nl_NL"_s, SharedText::Language::nl}));
    ASSERT_EQ(dutch.kind, Outcome::findings);
    ASSERT_EQ(dutch.validation.report.size(), 1);
    EXPECT_EQ(dutch.validation.report.first().instancePath, u"/bleed"_s);
    // One finding takes the singular, and the language is that of the locale passed with this
    // press.
    EXPECT_EQ(heard(1), QStringList{u"error: 1 foutief veld"_s});

    // A bleed of 3 clears the first finding and a width of 500 exceeds 350, so the next report
    // holds just the new one.
    m_parameters->setBleed(ZTImpositionNumber::integer(3));
    m_parameters->setSheetWidth(ZTImpositionNumber::integer(500));
    const ZTEditOutcome wide = runTask(m_flow->validate(kEnglish));
    ASSERT_EQ(wide.validation.report.size(), 1);
    EXPECT_EQ(wide.validation.report.first().instancePath, u"/sheet-width"_s);
    EXPECT_EQ(wide.validation.report.first().message, u"Sheet width too large (<= 350)"_s);
}

// One press at a time; a failure and a failing hook are said, and busy ends; Cancel always
// closes, without a call.
TEST_F(ImpositionEditorFlowTest, BusyFailuresAndCancel)
{
    open(kVouwblad);
    m_served->edits.holdValidate = true;
    bool settled = false;
    // Connected before the press, so the signal cannot be missed. The next open() destroys this
    // flow and the connection to the local flag with it.
    QObject::connect(m_flow.get(), &ZTImpositionEditorFlow::settled,
                     [&settled] { settled = true; });
    // Detached, because the answer is held back and waiting for the save here would never reach
    // the release below.
    detach(m_flow->save(kEnglish), "first save");
    ASSERT_TRUE(waitUntil([&] { return m_served->records.heldCount() == 1; }));
    EXPECT_TRUE(m_flow->isBusy());
    // The second press returns at once as ignored and sends nothing, so the server still counts
    // one validate.
    EXPECT_EQ(runTask(m_flow->validate(kEnglish)).kind, Outcome::ignored);
    EXPECT_EQ(calls(u"validate"_s), 1);
    m_served->records.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return settled; }));
    EXPECT_EQ(m_closes, 1);
    m_served->edits.holdValidate = false;

    open(kVouwblad);
    m_hook.fails = true;
    // Drops what the held save left on the bus, so the next heard() sees the following press
    // alone.
    std::ignore = heard();
    // The throwing hook does not change the outcome: the server found nothing, so it stays valid.
    EXPECT_EQ(runTask(m_flow->validate(kEnglish)).kind, Outcome::valid);
    EXPECT_EQ(heard(1), QStringList{u"ok: All fields are valid"_s});
    m_hook.fails = false;

    m_server.setReply(u"corvaneFilePersister"_s, u"validate"_s, HttpReply{500, "{}"});
    EXPECT_EQ(runTask(m_flow->save(kEnglish)).kind, Outcome::failed);
    EXPECT_FALSE(m_flow->isBusy());
    EXPECT_EQ(m_closes, 1);

    // Counts requests of every kind, so a call to another service during Cancel would show as
    // well.
    const int before = int(m_server.requests().size());
    m_flow->cancel();
    EXPECT_EQ(m_closes, 2);
    EXPECT_EQ(int(m_server.requests().size()), before);
}

} // namespace test_imposition_editor_flow
} // namespace zt

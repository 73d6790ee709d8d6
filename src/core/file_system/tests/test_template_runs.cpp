#include "file_system_client_test.h"

#include "core/configuration/zt_customer_callback_providers.h"
#include "core/file_system/zt_template_actions.h"
#include "l10n/corvane_text.h"
#include "protocol/exceptions/corvane_exception.h"
#include "protocol/records/entity_records.h"
#include "test_server/answer_sequence.h"

namespace zt {
namespace {

// "Sjablonen": the layout "schapkaart.json" (821), the
// blocks "prijskaart.pdf" (822) and the layout "winkelkaart.json" (1600) that bas holds;
// "folder-voorjaar.pdf" (501) is a plain file of "Voorjaar 2027".
const QString kRunsFileClass = QStringLiteral("CorvaneFile");

// The sort key becomes the upper-cased name below "Sjablonen".
class UpperSortKeys final : public FormulaProvider
{
public:
    QStringList formulaFields(const QString &rootFolder) const override
    {
        return rootFolder == u"Sjablonen" ? QStringList{u"sortKey"_qs} : QStringList{};
    }
    void recalculate(const QString &rootFolder, IDatabaseObject &record) const override
    {
        if (rootFolder == u"Sjablonen")
            record.sortKey = record.name.toUpper();
    }
};

class TemplateRunTest : public FileSystemClientTest
{
protected:
    void SetUp() override
    {
        FileSystemClientTest::SetUp();
        for (const qint64 id : {501, 821, 822, 1600})
            m_cache.insert(id, storedFile(id));
    }

    std::shared_ptr<CorvaneFile> storedFile(qint64 id) const
    {
        return std::make_shared<CorvaneFile>(
            CorvaneFile::fromJson(JsonValue(m_served->records.record(kRunsFileClass, id))));
    }
    ZTCachedFile cache() const
    {
        return
            [this](qint64 id) -> std::shared_ptr<const CorvaneFile> { return m_cache.value(id); };
    }
    QList<qint64> heldByAnna() const
    {
        QList<qint64> held;
        for (const EntityLocks::Lock &lock : heldBy(kAnnaRecord))
            held.append(lock.recordId);
        return held;
    }

    HeardOnBus<SimpleOkEvent> m_oks{m_bus};
    QHash<qint64, std::shared_ptr<const CorvaneFile>> m_cache;
};

// The blocks go first; layouts go to the server only with the flag and a consumer, else to
// the formatter with the layouts held for it, else they are named unformatted. Locked files are
// left out and named; a failed update is named and shows no snackbar; exactly the ids taken
// are released, and nothing stays locked.
TEST_F(TemplateRunTest, FormatLocksWhatItSendsAndNamesWhatItLeftOut)
{
    using Update = TemplateGenerators::Update;
    const Update blocks{u"corvanePdflibBlocks"_qs, 822};
    const Update layout{u"corvanePenrova"_qs, 821};
    struct Case
    {
        const char *what;
        QList<qint64> selection;
        bool flag;
        qint64 consumers;
        bool withFormatter;
        bool blocksFail;
        QList<Update> updates;
        int snackbars;
        std::optional<QList<qint64>> formatted; // what the formatter got, none: not opened
        QList<QList<qint64>> released;
        QString error;
    };
    const QString locked = u"Not formatted, locked by another user: winkelkaart.json"_qs;
    const Case cases[] = {
        {"generator running",
         {1600, 821, 9999, 822},
         true,
         1,
         true,
         false,
         {blocks, layout},
         2,
         std::nullopt,
         {{822}, {821}},
         locked},
        {"no consumer: the formatter",
         {821, 822, 1600},
         true,
         0,
         true,
         false,
         {blocks},
         1,
         QList<qint64>{821},
         {{822}, {821}},
         locked},
        {"flag off", {821}, false, 3, true, false, {}, 0, QList<qint64>{821}, {{821}}, {}},
        {"every layout locked", {1600}, true, 0, true, false, {}, 0, QList<qint64>{}, {}, locked},
        {"no generator, no formatter",
         {821, 822},
         true,
         0,
         false,
         false,
         {blocks},
         1,
         std::nullopt,
         {{822}},
         u"Not formatted, no layout generator is running: schapkaart.json"_qs},
        {"a failing update",
         {822, 821},
         true,
         1,
         false,
         true,
         {layout},
         1,
         std::nullopt,
         {{822}, {821}},
         u"Formatting failed: prijskaart.pdf"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startGeneratorRound(c.consumers);
        if (c.blocksFail)
            m_server.setAnswerSequence(u"corvanePdflibBlocks"_qs, u"update"_qs,
                                       {answers::serverException(CorvaneException(
                                           CorvaneExceptionEnum::unknown, u"down"_qs))});
        int snackbars = 0;
        std::optional<QList<qint64>> formatted;
        QList<qint64> heldWhileFormatting;
        ZTPdfFormatJob job{c.selection, cache(), c.flag, {}, [&snackbars](const QString &text) {
                               EXPECT_EQ(text, u"Rebuilding PDF files on the server..."_qs);
                               ++snackbars;
                           }};
        if (c.withFormatter) {
            job.formatter = [&](QList<qint64> ids) -> QCoro::Task<> {
                formatted = ids;
                heldWhileFormatting = heldByAnna();
                co_return;
            };
        }
        const ZTPdfFormatOutcome outcome = runTask(ZTPdfFormat::run(context(), job));
        EXPECT_EQ(m_served->generators.updates(), c.updates);
        EXPECT_EQ(snackbars, c.snackbars);
        EXPECT_EQ(formatted, c.formatted);
        if (formatted)
            EXPECT_EQ(heldWhileFormatting, *formatted);
        EXPECT_EQ(unlocks(), c.released);
        EXPECT_TRUE(heldByAnna().isEmpty());
        EXPECT_EQ(outcome.message(CorvaneText::of(ZTTextLanguage::en)), c.error);
        EXPECT_EQ(errors(), c.error.isEmpty() ? QStringList{} : QStringList{c.error});
    }

    // Nothing to format: folders' ids only or files of other types.
    m_server.clearRequests();
    runTask(ZTPdfFormat::run(context(), ZTPdfFormatJob{{501, 402}, cache()}));
    EXPECT_EQ(messagesOf(m_oks), QStringList{u"No PDF templates to format"_qs});
    EXPECT_TRUE(m_server.calls(u"corvaneEntityLocks"_qs, u"lock"_qs).isEmpty());
}

// The default provider changes nothing and asks nothing; with a provider that changes files a
// "no" stores nothing, a "yes" locks, stores and releases each file one after the other,
// skips the one bas holds, names a failed or outdated update and counts the stored ones.
TEST_F(TemplateRunTest, TouchUpStoresEachChangedFileUnderItsLock)
{
    const ZTCustomerCallbackProviders providers;
    int questions = 0;
    const auto answer = [&questions](bool yes) {
        return [&questions, yes](const ZTTouchUpReport &) -> QCoro::Task<bool> {
            ++questions;
            co_return yes;
        };
    };
    runTask(ZTFormulaTouchUp::run(
        context(),
        {{821, 822}, cache(), providers.formulaProvider.get(), u"Sjablonen"_qs, answer(true)}));
    EXPECT_EQ(messagesOf(m_oks), QStringList{u"All calculated fields are up-to-date"_qs});
    EXPECT_EQ(questions, 0);

    const UpperSortKeys formulas;
    m_oks.events.clear();
    ZTTouchUpResult result = runTask(ZTFormulaTouchUp::run(
        context(), {{821, 1600}, cache(), &formulas, u"Sjablonen"_qs, answer(false)}));
    EXPECT_TRUE(result.asked);
    EXPECT_FALSE(result.confirmed);
    EXPECT_TRUE(m_server.calls(u"corvaneFilePersister"_qs, u"update"_qs).isEmpty());
    EXPECT_TRUE(messagesOf(m_oks).isEmpty());

    // 501 is stored, 822 fails, 1600 is bas's, 821's copy is older than the server's.
    auto outdated = std::make_shared<CorvaneFile>(*m_cache.value(821));
    outdated->version -= 1;
    m_cache.insert(821, outdated);
    m_server.setAnswerSequence(u"corvaneFilePersister"_qs, u"update"_qs,
                               {answers::serverException(CorvaneException(
                                   CorvaneExceptionEnum::unknown, u"disk full"_qs))});
    ZTTouchUpJob job{{822, 1600, 501, 821}, cache(), &formulas, u"Sjablonen"_qs, answer(true)};
    const ZTTouchUpReport report =
        ZTFormulaTouchUp::report(job.selectedFileIds, job.cached, formulas, job.rootFolder);
    EXPECT_EQ(ZTFormulaTouchUp::questionText(report, CorvaneText::of(ZTTextLanguage::en)),
              u"This will change 4 records (out of 4).\nUpdate"_qs);
    result = runTask(ZTFormulaTouchUp::run(context(), job));
    EXPECT_EQ(result.stored, 1);
    EXPECT_EQ(result.skipped, QStringList{u"winkelkaart.json"_qs});
    EXPECT_EQ(result.failed, (QStringList{u"prijskaart.pdf"_qs, u"schapkaart.json"_qs}));
    EXPECT_EQ(storedFile(501)->sortKey, std::optional(u"FOLDER-VOORJAAR.PDF"_qs));
    EXPECT_EQ(storedFile(821)->sortKey, outdated->sortKey); // the server kept its copy
    // Each stored file was locked just before and released right after its update.
    EXPECT_EQ(unlocks(), (QList<QList<qint64>>{{822}, {501}, {821}}));
    EXPECT_TRUE(heldByAnna().isEmpty());
    EXPECT_EQ(messagesOf(m_oks), QStringList{u"Formulas touched-up on 1 record"_qs});
    EXPECT_EQ(errors().value(1), u"Not touched-up, locked by another user: winkelkaart.json\n"
                                 "Touch-up failed: prijskaart.pdf, schapkaart.json"_qs);
    EXPECT_EQ(m_errors.events.value(0).detail, std::optional(u"disk full"_qs));
    EXPECT_EQ(CorvaneText::of(ZTTextLanguage::nl).touchUpDone(2),
              u"Berekende velden in 2 records bijgewerkt"_qs);
    EXPECT_EQ(CorvaneText::of(ZTTextLanguage::en).touchUpDone(0), u"No formulas touched-up"_qs);
}

// A lock call that fails may have locked the file all the same: both runs release the file they
// asked for, leave it out and keep nothing locked, whatever ended the call.
TEST_F(TemplateRunTest, AFailedLockCallReleasesTheFileItAsked)
{
    const UpperSortKeys formulas;
    const auto touchUp = [&] {
        const auto yes = [](const ZTTouchUpReport &) -> QCoro::Task<bool> { co_return true; };
        const ZTTouchUpResult result = runTask(
            ZTFormulaTouchUp::run(context(), {{822}, cache(), &formulas, u"Sjablonen"_qs, yes}));
        EXPECT_EQ(result.skipped, QStringList{u"prijskaart.pdf"_qs});
        EXPECT_EQ(result.stored, 0);
    };
    const auto format = [&] {
        const ZTPdfFormatOutcome outcome =
            runTask(ZTPdfFormat::run(context(), ZTPdfFormatJob{{822}, cache()}));
        EXPECT_EQ(outcome.locked, QStringList{u"prijskaart.pdf"_qs});
        EXPECT_TRUE(m_served->generators.updates().isEmpty());
    };
    struct Case
    {
        const char *what;
        HttpReply answer;
    };
    const Case cases[] = {
        {"the server's error", answers::serverException(CorvaneException(
                                   CorvaneExceptionEnum::unknown, u"locks down"_qs))},
        {"a bad status", answers::status(503)},
    };
    for (const auto &[flow, run] :
         {std::pair<const char *, std::function<void()>>{"touch-up", touchUp},
          std::pair<const char *, std::function<void()>>{"format", format}}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(flow) + ": " + c.what);
            m_served->generators.clear();
            m_server.clearRequests();
            // What the server took before the call failed.
            m_served->locks.lock({kPorvelt, kRunsFileClass, 822, kAnnaRecord});
            m_server.setAnswerSequence(u"corvaneEntityLocks"_qs, u"lock"_qs, {c.answer});
            run();
            EXPECT_EQ(unlocks(), (QList<QList<qint64>>{{822}}));
            EXPECT_TRUE(heldByAnna().isEmpty());
            EXPECT_TRUE(m_server.calls(u"corvaneFilePersister"_qs, u"update"_qs).isEmpty());
        }
    }
}

} // namespace
} // namespace zt

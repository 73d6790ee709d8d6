#include "file_system_client_test.h"

#include "core/file_system/zt_template_replace_run.h"
#include "pkg_core/zt_detach.h"
#include "pkg_server_utils/type_helper.h"
#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"
#include "zt_until.h"

namespace zt {
namespace test_template_replace_run {

using namespace std::chrono_literals;
using Ids = QList<qint64>;

// "schapkaart.json" (821) has the layout definition 2650, "prijskaart.pdf" (822) two PDF
// blocks; "folder-voorjaar.pdf" (501) and "poster-a2.pdf" (502) are plain files of "Voorjaar
// 2027", "poster-a1.pdf" (600) also carries the link field "typePdflibBlocksTemplateLink"
// (362).
constexpr qint64 kLayout = 821;
constexpr qint64 kBlocks = 822;
constexpr qint64 kLayoutDefinition = 2650;
const QString kFileClass = QStringLiteral("CorvaneFile");
const QString kDefinitionClass = QStringLiteral("CorvanePenrovaDefinition");

QCoro::Task<> formatterClosed()
{
    co_return;
}

class TemplateReplaceRunTest : public FileSystemClientTest
{
protected:
    CorvaneFile stored(qint64 id) const
    {
        return CorvaneFile::fromJson(JsonValue(m_served->records.record(kFileClass, id)));
    }
    // The layout definitions that belong to the file, as the server holds them.
    QList<CorvanePenrovaDefinition> definitionsOf(qint64 fileId) const
    {
        QList<CorvanePenrovaDefinition> found;
        for (const JsonMapPtr &record : m_served->records.recordsOf(kDefinitionClass)) {
            if (record->value(u"belongsToId").toInt() == fileId)
                found.append(CorvanePenrovaDefinition::fromJson(JsonValue(record)));
        }
        return found;
    }
    // The store that heard of every write: the server's records as they are.
    std::unique_ptr<ZTTemplateReplaceRun> makeRun(ZTTemplateReplaceRun::Options options = {})
    {
        options.client = m_client.get();
        options.bus = &m_bus;
        options.customerId = kPorvelt;
        options.step = 1ms;
        options.language = ZTTextLanguage::en;
        if (!options.cached) {
            options.cached = [this](qint64 id) -> std::shared_ptr<const CorvaneFile> {
                const JsonMapPtr record = m_served->records.record(kFileClass, id);
                return record
                           ? std::make_shared<CorvaneFile>(CorvaneFile::fromJson(JsonValue(record)))
                           : nullptr;
            };
        }
        options.linkDefinitions = [this] {
            return QList<CorvaneMetadataDefinition>{CorvaneMetadataDefinition::fromJson(
                JsonValue(m_served->records.record(u"CorvaneMetadataDefinition"_qs, 362)))};
        };
        if (!options.generatorFlag)
            options.generatorFlag = [] { return true; };
        options.snackbar = [this](const QString &text) { snackbars.append(text); };
        return std::make_unique<ZTTemplateReplaceRun>(std::move(options));
    }
    void chooseTemplate(ZTTemplateReplaceRun &run, qint64 templateId)
    {
        runTask(run.lookUp(templateId));
    }

    QStringList snackbars;
    HeardOnBus<SimpleWarningEvent> m_warnings{m_bus};
};

// The lookups are numbered: the held first answer (a layout) comes after the second's (blocks)
// and is dropped; the kind follows the latest lookup. A template without either is none.
TEST_F(TemplateReplaceRunTest, TheLatestTemplateLookupWins)
{
    const auto run = makeRun();
    int changes = 0;
    QObject::connect(run.get(), &ZTTemplateReplaceRun::choiceChanged, [&changes] { ++changes; });
    m_served->generators.switches.holdDefinitionLookups = 1;
    detach(run->lookUp(kLayout), "first lookup");
    ASSERT_TRUE(waitUntil([this] { return m_served->records.heldCount() == 1; }));
    runTask(run->lookUp(kBlocks));
    EXPECT_EQ(run->choice().kind(), ZTTemplateKind::blocks);
    EXPECT_EQ(run->choice().blocks.size(), 2);
    EXPECT_EQ(run->choice().templateId, kBlocks);
    const int before = changes;
    EXPECT_EQ(m_served->records.releaseHeld(), 1);
    runEventsFor(50);
    EXPECT_EQ(changes, before) << "the overtaken answer changes nothing";
    EXPECT_EQ(run->choice().kind(), ZTTemplateKind::blocks);

    chooseTemplate(*run, kLayout);
    EXPECT_EQ(run->choice().kind(), ZTTemplateKind::penrova);
    EXPECT_EQ(run->choice().definition->id, kLayoutDefinition);
    EXPECT_TRUE(m_server.calls(u"corvanePdfInfo"_qs, u"getBlockDim"_qs).size() == 1)
        << "a layout's blocks are never asked for";
    chooseTemplate(*run, 501);
    EXPECT_EQ(run->choice().kind(), ZTTemplateKind::none);
    EXPECT_EQ(templateKindName(run->choice().kind()), u"--");
}

// A layout run without the only-existing switch: each file gets a definition of its own (one it
// has is updated, a new one inserted) before the file itself becomes "penrova"; with the
// switch, files of another type are counted but left.
TEST_F(TemplateReplaceRunTest, ALayoutRunSavesEachDefinitionBeforeItsFile)
{
    const auto run = makeRun();
    chooseTemplate(*run, kLayout);
    const CorvanePenrovaDefinition layout = *run->choice().definition;
    // 502 already has a definition of its own, which is to be kept and updated.
    const JsonMapPtr own = JsonMap::create();
    for (const auto &[key, value] :
         *m_served->records.record(kDefinitionClass, kLayoutDefinition)) {
        if (key != u"id" && key != u"version")
            own->append(key, value);
    }
    own->set(u"belongsToId"_qs, JsonValue(qint64(502)));
    own->set(u"definition"_qs, JsonValue(JsonMap::create()));
    const qint64 ownId = m_served->records.write(kDefinitionClass, own);

    const ZTTemplateReplaceSummary existing = runTask(run->run({501, 502}, true));
    EXPECT_EQ(existing.unchanged, 2);
    EXPECT_TRUE(existing.nothingToFormat);
    EXPECT_EQ(messagesOf(m_warnings), QStringList{u"No PDF templates to format"_qs});

    const qint64 version = stored(501).version;
    const ZTTemplateReplaceSummary summary = runTask(run->run({501, 502}, false));
    EXPECT_EQ(summary.changed, 2);
    EXPECT_FALSE(summary.nothingToFormat);
    for (const qint64 id : {501, 502}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(stored(id).fileType, u"penrova"_qs);
        const QList<CorvanePenrovaDefinition> definitions = definitionsOf(id);
        ASSERT_EQ(definitions.size(), 1);
        EXPECT_EQ(definitions.first().copyOfId, kLayoutDefinition);
        EXPECT_EQ(definitions.first().definition.toString(), layout.definition.toString());
    }
    EXPECT_EQ(definitionsOf(502).first().id, ownId);
    EXPECT_EQ(stored(501).version, version + 1);
    const QList<RecordedRequest> calls = m_server.requests();
    qsizetype definitionAt = -1, fileAt = -1;
    for (qsizetype i = 0; i < calls.size(); ++i) {
        if (calls[i].method == u"insert" && definitionAt < 0)
            definitionAt = i;
        if (calls[i].endpoint == u"corvaneFilePersister" && calls[i].method == u"update" &&
            fileAt < 0)
            fileAt = i;
    }
    EXPECT_LT(definitionAt, fileAt) << "the definition is saved before its file";
    EXPECT_EQ(snackbars, QStringList{u"Rebuilding PDF files on the server..."_qs});
}

// A failed definition save or a refused file update is reported and counted; the file is left
// as it was (no "penrova" without its layout) and the run goes on with the next.
TEST_F(TemplateReplaceRunTest, AFailedSaveLeavesTheFileAndTheRunGoesOn)
{
    struct Case
    {
        const char *what;
        qint64 failing, next;
        std::function<void()> arrange;
        QString error; // empty: the server's own
    };
    const Case cases[] = {
        {"the definition's insert fails",
         501,
         502,
         [this] {
             m_server.setAnswerSequence(u"corvanePenrovaDefinitionPersister"_qs, u"insert"_qs,
                                        {answers::serverException(CorvaneException(
                                            CorvaneExceptionEnum::unknown, u"disk full"_qs))});
         },
         {}},
        {"another client wrote the file meanwhile", 503, 600,
         [this] { m_served->records.switches.changeBeforeUpdateOf = 503; },
         u"The record was not saved"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_errors.events.clear();
        const auto run = makeRun();
        chooseTemplate(*run, kLayout);
        c.arrange();
        const CorvaneFile before = stored(c.failing);
        const ZTTemplateReplaceSummary summary = runTask(run->run({c.failing, c.next}, false));
        EXPECT_EQ(summary.failed, 1);
        EXPECT_EQ(summary.changed, 1);
        EXPECT_EQ(stored(c.failing).fileType, before.fileType);
        EXPECT_EQ(stored(c.failing).name, before.name);
        EXPECT_EQ(stored(c.next).fileType, u"penrova"_qs);
        const QStringList reported = errors();
        ASSERT_EQ(reported.size(), 1) << reported.join(u'\n').toStdString();
        if (!c.error.isEmpty())
            EXPECT_EQ(reported.first(), c.error);
    }
}

// Blocks point the file's link field at the template; a file without one is not saved. After
// the run the layouts go to the server, the formatter or are named, as the generator allows.
TEST_F(TemplateReplaceRunTest, TheRebuildFollowsTheGeneratorAndTheFormatter)
{
    const auto blocksRun = makeRun();
    chooseTemplate(*blocksRun, kBlocks);
    const ZTTemplateReplaceSummary blocks = runTask(blocksRun->run({600, 501}, false));
    EXPECT_EQ(blocks.changed, 1);
    EXPECT_EQ(blocks.unchanged, 1);
    const CorvaneFile poster = stored(600);
    EXPECT_EQ(poster.fileType, u"blocks"_qs);
    EXPECT_EQ(
        ClientTypeHelper::instance().stringify(poster.getField(u"typePdflibBlocksTemplateLink"_qs)),
        u"822"_qs);
    EXPECT_FALSE(stored(501).fileType.has_value());
    EXPECT_EQ(snackbars.size(), 1) << "blocks only: the server rebuilds them";

    struct Case
    {
        const char *what;
        bool flag;
        qint64 consumers;
        bool withFormatter;
        int snackbars;
        std::optional<Ids> formatted;
        QString error;
    };
    const Case cases[] = {
        {"generator running", true, 1, true, 1, std::nullopt, {}},
        {"no consumer", true, 0, true, 0, Ids{501}, {}},
        {"flag off", false, 2, true, 0, Ids{501}, {}},
        {"no formatter", true, 0, false, 0, std::nullopt,
         u"Not formatted, no layout generator is running: folder-voorjaar.pdf"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        snackbars.clear();
        m_errors.events.clear();
        m_served->generators.switches.consumers = c.consumers;
        std::optional<Ids> formatted;
        ZTTemplateReplaceRun::Options options;
        options.generatorFlag = [flag = c.flag] { return flag; };
        if (c.withFormatter) {
            options.formatter = [&formatted](Ids layouts) {
                formatted = layouts;
                return formatterClosed();
            };
        }
        const auto run = makeRun(std::move(options));
        chooseTemplate(*run, kLayout);
        runTask(run->run({501}, false));
        EXPECT_EQ(snackbars.size(), c.snackbars);
        EXPECT_EQ(formatted, c.formatted);
        EXPECT_EQ(errors(), c.error.isEmpty() ? QStringList{} : QStringList{c.error});
    }
}

} // namespace test_template_replace_run
} // namespace zt

/*
 * Checks two decisions of ZTFileEditorSave, each with a table of cases. The first test runs the
 * rebuild of an inserted file's PDF against the test server and compares the way chosen with its
 * visible effects: generator updates, snackbars, formatter calls and errors. The second calls the
 * cancel rule directly on plain values, so it needs neither client nor server.
 */
#include "file_system_client_test.h"

#include "core/file_system/zt_file_editor_save.h"
#include "protocol/records/entity_records.h"

namespace zt {

namespace test_file_editor_save {

// "schapkaart.json" (821) is a layout file, "prijskaart.pdf" (822) a blocks file.
class FileEditorSaveTest : public FileSystemClientTest
{
protected:
    // Builds the file from the server's present record without sending a request.
    CorvaneFile served(qint64 id) const
    {
        return CorvaneFile::fromJson(JsonValue(m_served->records.record(u"CorvaneFile"_qs, id)));
    }
};

// The PDF of an inserted file: only a layout's, on the server while its generator has a
// consumer, else in the formatter, else said to be left unformatted.
TEST_F(FileEditorSaveTest, AnInsertedLayoutIsRebuiltOnTheServerOrInTheFormatter)
{
    using Update = TemplateGenerators::Update;
    struct Case
    {
        const char *what;
        qint64 fileId;
        bool flag;
        qint64 consumers;
        bool withFormatter;
        ZTLayoutRebuildWay way;
        QList<Update> updates;
        int snackbars;
        QStringList errors;
    };
    // The server way needs both the flag and a consumer: flag on with 0 consumers, or flag off
    // with 2, goes to the formatter. "neither" and "a blocks file" both end in none, but only the
    // layout left unformatted gives an error.
    const Case cases[] = {
        {"generator",
         821,
         true,
         2,
         true,
         ZTLayoutRebuildWay::server,
         {{u"corvanePenrova"_qs, 821}},
         1,
         {}},
        {"no consumer", 821, true, 0, true, ZTLayoutRebuildWay::formatter, {}, 0, {}},
        {"generator off", 821, false, 2, true, ZTLayoutRebuildWay::formatter, {}, 0, {}},
        {"neither",
         821,
         true,
         0,
         false,
         ZTLayoutRebuildWay::none,
         {},
         0,
         {u"Not formatted, no layout generator is running: schapkaart.json"_qs}},
        {"a blocks file", 822, true, 2, true, ZTLayoutRebuildWay::none, {}, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh round: "no consumer" expects no updates right after "generator"
        // caused one.
        startGeneratorRound(c.consumers);
        int snackbars = 0;
        // Empty means the formatter was never called, which differs from a call with no ids.
        std::optional<QList<qint64>> formatted;
        ZTLayoutRebuildJob job{.client = m_client.get(),
                               .bus = &m_bus,
                               .inserted = served(c.fileId),
                               .generatorFlag = c.flag,
                               .snackbar =
                                   [&snackbars](const QString &text) {
                                       EXPECT_EQ(text, u"Rebuilding PDF files on the server..."_qs);
                                       ++snackbars;
                                   },
                               .language = ZTTextLanguage::en};
        // Left unset otherwise, which is how the job says that there is no formatter.
        if (c.withFormatter) {
            job.formatter = [&formatted](QList<qint64> ids) -> QCoro::Task<> {
                formatted = ids;
                co_return;
            };
        }
        EXPECT_EQ(runTask(ZTFileEditorSave::rebuildInsertedLayout(std::move(job))), c.way);
        // The update may reach the generator after the task has ended, so a case that expects one
        // waits for it before comparing.
        if (!c.updates.isEmpty())
            ASSERT_TRUE(waitUntil([&] { return !m_served->generators.updates().isEmpty(); }));
        EXPECT_EQ(m_served->generators.updates(), c.updates);
        EXPECT_EQ(snackbars, c.snackbars);
        EXPECT_EQ(formatted.has_value(), c.way == ZTLayoutRebuildWay::formatter);
        if (formatted)
            EXPECT_EQ(*formatted, QList<qint64>{c.fileId});
        EXPECT_EQ(errors(), c.errors);
    }
}

// Cancel writes back only a rendered "blocks" file that has an id and whose stored version moved
// since it was opened, under the stored version.
TEST(FileEditorSaveRule, CancelWritesBackARenderedBlocksFileOnlyWhenItsVersionMoved)
{
    const auto file = [](std::optional<qint64> id, const QString &type, qint64 version) {
        CorvaneFile made = CorvaneFile::empty();
        made.id = id;
        made.fileType = type;
        made.name = u"etalage.pdf"_qs;
        made.version = version;
        return made;
    };
    // The table points at this object, so it must outlive the loop.
    const CorvaneFile stored = file(7, u"blocks"_qs, 5);
    struct Case
    {
        const char *what;
        CorvaneFile original;
        const CorvaneFile *stored;
        bool rendered;
        // The version the written file must carry; empty when nothing may be sent.
        std::optional<qint64> sentVersion;
    };
    // Opened at version 3 and stored at 5, the file is sent as 5; opened at 5, nothing is sent. In
    // the last case the stored file is a blocks file with a newer version, yet the original's own
    // type rules the write out.
    const Case cases[] = {
        {"rendered, the version moved", file(7, u"blocks"_qs, 3), &stored, true, 5},
        {"rendered, the version as opened", file(7, u"blocks"_qs, 5), &stored, true, std::nullopt},
        {"not in the store", file(7, u"blocks"_qs, 3), nullptr, true, std::nullopt},
        {"never rendered", file(7, u"blocks"_qs, 3), &stored, false, std::nullopt},
        {"a new file", file(std::nullopt, u"blocks"_qs, 0), nullptr, true, std::nullopt},
        {"id 0", file(0, u"blocks"_qs, 0), nullptr, true, std::nullopt},
        {"a layout file", file(7, u"penrova"_qs, 3), &stored, true, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<CorvaneFile> sent =
            ZTFileEditorSave::cancelWriteBack(c.original, c.stored, c.rendered);
        // Stops the test on a mismatch, so the expected version is not read below when there is
        // none.
        ASSERT_EQ(sent.has_value(), c.sentVersion.has_value());
        if (!sent)
            continue;
        // The version comes from the stored file, while name and id must match the original.
        EXPECT_EQ(sent->version, *c.sentVersion);
        EXPECT_EQ(sent->name, c.original.name);
        EXPECT_EQ(sent->id, c.original.id);
    }
}

} // namespace test_file_editor_save

} // namespace zt

/*
 * Runs the folder path and the parent-folder navigator against the test server and a folder store.
 * A path asks for its folder stack when it is made, and again when its settings name another
 * folder or its language changes; the tests wait for the answer and then read the entries by
 * index. The navigator takes its label from the store in the scope, so its test loads that store
 * one folder at a time. The widgets are children of the fixture's host.
 */
#include "../signed_in_widget_test.h"

#include "core/stores/folders_store.h"
#include "core/stores/i_metadata_definition_lookup.h"
#include "core/stores/simple_caching.h"
#include "test_server/answer_sequence.h"
#include "widgets/folders/zt_folder_path.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTest>

namespace zt {
namespace {

constexpr qint64 kVoorjaar = 402; // Porvelt's "Campagnes/Voorjaar 2027"
// Its chain has three folders too, so after a switch from 402 the count alone cannot tell which
// answer is shown; the last name can.
constexpr qint64 kNajaar = 403;

class FolderPathTest : public SignedInWidgetTest
{
protected:
    // The host is the parent and deletes the path with itself, so a test needs no clean-up unless
    // the path has to go earlier.
    ZTFolderPath &place(ZTFolderPath::Settings settings)
    {
        return *new ZTFolderPath(context(), std::move(settings), m_host.get());
    }
};

TEST_F(FolderPathTest, ShowsTheChainAfterTheRootAndTheSelectedNameLast)
{
    QList<CorvaneFolder> handed;
    ZTFolderPath &path =
        place({.folderId = kVoorjaar,
               .selectedName = u"<b>flyer</b>.pdf"_qs,
               .onFolderStack = [&](const QList<CorvaneFolder> &f) { handed = f; }});
    ASSERT_TRUE(waitUntil([&] { return path.folders().size() == 3; }));
    // Names stand at the even indices and slashes between them: 0 has no text, 2 is the root, 4
    // and 6 are the folders, 8 is the selected name.
    EXPECT_EQ(path.entryTexts(),
              (QStringList{u""_qs, u"/"_qs, u"root"_qs, u"/"_qs, u"Campagnes"_qs, u"/"_qs,
                           u"Voorjaar 2027"_qs, u"/"_qs, u"<b>flyer</b>.pdf"_qs}));
    // With QLabel's default format the tags would be taken as markup and vanish from the shown
    // file name.
    EXPECT_EQ(path.entry(8)->textFormat(), Qt::PlainText);
    EXPECT_EQ(handed.size(), 3);
    const QList<RecordedRequest> asked =
        m_server.calls(u"corvaneFolderPersister"_qs, u"getFolderStack"_qs);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().argument(u"customerId").toInt(), 2);
    EXPECT_EQ(asked.first().argument(u"folderId").toInt(), kVoorjaar);
}

TEST_F(FolderPathTest, AFailedAnswerShowsTheRootAloneOrNothingWithHideRoot)
{
    struct Case
    {
        bool hideRoot;
        QStringList texts;
    };
    for (const Case &c :
         {Case{false, {u""_qs, u"/"_qs, u"root"_qs}}, Case{true, {u""_qs, u"/"_qs, u"a.pdf"_qs}}}) {
        SCOPED_TRACE(c.hideRoot);
        m_server.setAnswerSequence(u"corvaneFolderPersister"_qs, u"getFolderStack"_qs,
                                   {answers::status(500)});
        // Cleared before the path is made, or the wait below would be met by the previous case's
        // request.
        m_server.clearRequests();
        bool handed = false;
        ZTFolderPath &path =
            place({.folderId = kVoorjaar,
                   .selectedName = c.hideRoot ? std::optional(u"a.pdf"_qs) : std::nullopt,
                   .hideRoot = c.hideRoot,
                   .onFolderStack = [&](const QList<CorvaneFolder> &) { handed = true; }});
        ASSERT_TRUE(waitUntil([&] {
            return !m_server.calls(u"corvaneFolderPersister"_qs, u"getFolderStack"_qs).isEmpty();
        }));
        // The wait above ends when the server has the request; the refusal still needs some events
        // to reach the path.
        runEventsFor(50);
        EXPECT_EQ(path.entryTexts(), c.texts);
        // The callback refers to a local of this round, so the path must go before the round ends.
        delete &path;
    }
}

TEST_F(FolderPathTest, TheRootHandsAFolderWithoutIdAndFollowsTheLanguage)
{
    QList<CorvaneFolder> clicked;
    ZTFolderPath &path = place({.folderId = kVoorjaar,
                                .onClick = [&](const CorvaneFolder &f) { clicked.append(f); },
                                .clickable = true});
    ASSERT_TRUE(waitUntil([&] { return path.folders().size() == 3; }));
    QTest::mouseClick(path.entry(2), Qt::LeftButton);
    QTest::mouseClick(path.entry(4), Qt::LeftButton);
    ASSERT_EQ(clicked.size(), 2);
    // Accepts a missing id as well as zero.
    EXPECT_EQ(clicked[0].id.value_or(0), 0);
    EXPECT_EQ(clicked[1].id, 401);

    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    // QLocale::setDefault() sends no event to widgets, so the path is told by hand.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&path, &change);
    // Asked again, and the answer shown under the renamed root.
    const bool renamed = waitUntil([&] {
        return m_server.calls(u"corvaneFolderPersister"_qs, u"getFolderStack"_qs).size() == 2 &&
               path.entryTexts().value(2) == u"basis"_qs && path.folders().size() == 3;
    });
    QLocale::setDefault(before);
    EXPECT_TRUE(renamed);
}

TEST_F(FolderPathTest, TheLatestRequestWins)
{
    // The first folder's answer is held until the second one's was shown.
    auto stack = std::make_shared<JsonList>();
    for (const qint64 id : {401, 402})
        stack->push_back(JsonValue(m_served->records.record(u"CorvaneFolder"_qs, id)));
    HttpReply first{200, writeJson(JsonValue(stack))};
    std::function<void()> release;
    // Keeps the function that sends the reply, so the answer for 402 goes out when release() is
    // called. The sequence has this one reply; the request for 403 is answered as usual.
    first.hold = [&release](std::function<void()> send) { release = std::move(send); };
    m_server.setAnswerSequence(u"corvaneFolderPersister"_qs, u"getFolderStack"_qs, {first});
    ZTFolderPath &path = place({.folderId = kVoorjaar});
    path.setSettings({.folderId = kNajaar});
    ASSERT_TRUE(waitUntil([&] { return path.folders().size() == 3; }));
    EXPECT_EQ(path.folders().last().name, u"Najaar 2027"_qs);
    // Calling an empty std::function throws, and an empty one means that the first request never
    // took the held reply.
    ASSERT_TRUE(release);
    release();
    runEventsFor(100);
    EXPECT_EQ(path.folders().last().name, u"Najaar 2027"_qs);
    // Callbacks alone ask nothing.
    m_server.clearRequests();
    path.setSettings({.folderId = kNajaar, .onClick = [](const CorvaneFolder &) {}});
    runEventsFor(30);
    EXPECT_TRUE(m_server.calls(u"corvaneFolderPersister"_qs, u"getFolderStack"_qs).isEmpty());
}

TEST_F(FolderPathTest, TheNavigatorNamesTheParentOfTheStoreOrTheRoot)
{
    ZTParentFolderNavigator none(context(), {.folderId = 0}, m_host.get());
    EXPECT_EQ(none.button(), nullptr);

    struct NoDefinitions final : IMetadataDefinitionLookup
    {
        QList<RecordPtr<CorvaneMetadataDefinition>>
        findAllByInputType(const QString &) const override
        {
            return {};
        }
        RecordPtr<CorvaneMetadataDefinition> findDefinitionById(qint64) const override
        {
            return {};
        }
    } definitions;
    SimpleCaching cache(m_bus);
    FoldersStore folders(*m_client, m_bus, cache, *m_model, definitions, kPorvelt);
    // The store stays owned by this test. The navigator below is declared after it and so is
    // destroyed before it.
    m_scope->provideExternal<FoldersStore>(&folders);
    QList<CorvaneFolder> navigated;
    ZTParentFolderNavigator back(
        context(),
        {.folderId = kVoorjaar, .onNavigate = [&](const CorvaneFolder &f) { navigated.append(f); }},
        m_host.get());
    ASSERT_NE(back.button(), nullptr);
    // Not loaded: the root, and an empty record handed on.
    EXPECT_EQ(back.label(), u"Back to 'root'"_qs);
    back.press();
    // This gives the parent's id, 401, but not its name, so the label stays on the root until 401
    // is loaded as well.
    ASSERT_TRUE(runTask(folders.fetchById(kVoorjaar)));
    EXPECT_EQ(back.label(), u"Back to 'root'"_qs); // its parent is not loaded
    ASSERT_TRUE(runTask(folders.fetchById(401)));
    EXPECT_EQ(back.label(), u"Back to 'Campagnes'"_qs);
    back.press();
    ASSERT_EQ(navigated.size(), 2);
    EXPECT_EQ(navigated[0].id.value_or(0), 0);
    // The press hands on the folder the navigator stands in, 402, and not the parent 401 whose
    // name the label shows.
    EXPECT_EQ(navigated[1].id, kVoorjaar);
}

} // namespace
} // namespace zt

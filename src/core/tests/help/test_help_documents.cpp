/*
 * Checks the list of help documents that belongs to a root folder, and the opening of one of them.
 * ZTHelpDocuments takes the root folder's name, looks for a folder of that name below "Help" and
 * lists its files; opening a file asks whether its content is stored and then starts a viewer over
 * the bus, or reports an error there. HelpSource plays the folder and file store from plain lists
 * that a test may change, and its gates hold back an answer until the test releases it. Loads and
 * bus deliveries end later than the call, so the tests wait or drain before they look.
 */
#include "core/apps/applications_store.h"
#include "core/apps/zt_application_events.h"
#include "core/events/app_events.h"
#include "core/help/zt_help_documents.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "zt_captured_log.h"
#include "zt_until.h"

#include "../heard_on_bus.h"

#include <QHash>
#include <QLocale>

#include <gtest/gtest.h>

namespace zt {
namespace {

using namespace Qt::StringLiterals;

// "Campagnes" and "Shop" exist twice, at the top and below "Help", so a lookup by name alone could
// hit the wrong one. No id is 0, because helpFolderId() gives 0 when there is no folder.
constexpr qint64 kCampagnesTop = 1;
constexpr qint64 kHelpTop = 2;
constexpr qint64 kCampagnesHelp = 3;
constexpr qint64 kShopTop = 4;
constexpr qint64 kShopHelp = 5;

// A parent of nullopt makes a top folder. The record is const and shared, as the source hands it
// out.
RecordPtr<CorvaneFolder> helpFolder(qint64 id, std::optional<qint64> parent, const char *name)
{
    CorvaneFolder folder = CorvaneFolder::empty();
    folder.id = id;
    folder.parentId = parent;
    folder.name = QString::fromUtf8(name);
    folder.active = true;
    return std::make_shared<const CorvaneFolder>(folder);
}

// Returned by value, so a test can still change a field, such as active, before add() turns it
// into a const record.
CorvaneFile helpFile(qint64 id, qint64 parent, const char *name, const char *sortKey)
{
    CorvaneFile file = CorvaneFile::empty();
    file.id = id;
    file.parentId = parent;
    file.name = QString::fromUtf8(name);
    file.sortKey = QString::fromUtf8(sortKey);
    file.active = true;
    return file;
}

// The folders "Campagnes", "Help", "Help/Campagnes", "Shop" and "Help/Shop" and their files.
// The sub-folders of "Help" are cached only once fetched; a folder's files wait for its gate
// when one is set.
class HelpSource final : public IHelpDocumentSource
{
public:
    HelpSource()
    {
        // The test cases remove folders by position: index 0 is "Campagnes" and index 1 is "Help".
        // Keep this order, and that of the list below it.
        top = {helpFolder(kCampagnesTop, std::nullopt, "Campagnes"),
               helpFolder(kHelpTop, std::nullopt, "Help"),
               helpFolder(kShopTop, std::nullopt, "Shop")};
        below = {helpFolder(kCampagnesHelp, kHelpTop, "Campagnes"),
                 helpFolder(kShopHelp, kHelpTop, "Shop")};
    }

    RecordPtr<CorvaneFolder> cachedFolder(std::optional<qint64> parentId,
                                          const QString &name) const override
    {
        // Without a parent the top folders are searched. With one, the sub-folders are, or the
        // empty list as long as they have not been fetched, so a load that skips fetchFolders
        // finds nothing.
        for (const auto &folder : parentId ? (subFoldersFetched ? below : none) : top) {
            if (folder->name == name)
                return folder;
        }
        return nullptr;
    }
    QCoro::Task<> fetchFolders(qint64 parentId) override
    {
        ++folderFetches;
        if (parentId == kHelpTop)
            subFoldersFetched = true;
        co_return;
    }
    QCoro::Task<QList<RecordPtr<CorvaneFile>>> fetchFiles(qint64 folderId) override
    {
        // Both lookups happen now, and the coroutine gets copies. What a test changes in the maps
        // afterwards does not alter an answer under way. A folder without a gate gets one that is
        // already completed, so it does not wait.
        return filesOf(gates.value(folderId, ZTCompletion::completed()), files.value(folderId));
    }
    RecordPtr<CorvaneFile> cachedFile(qint64 id) const override
    {
        // Looks through the files of each folder; an unknown id such as 12345 gives null.
        for (const auto &list : files) {
            for (const auto &file : list) {
                if (file->id == id)
                    return file;
            }
        }
        return nullptr;
    }
    bool mayView(const CorvaneFile &file) const override { return !hidden.contains(*file.id); }
    QCoro::Task<CallResult<bool>> hasStoredContent(qint64 folderId, qint64 fileId) override
    {
        // Notes the folder before answering, so a test can tell that the question was asked, and
        // with which folder. A file id absent from stored gives a failed call, which differs from
        // an answered false.
        askedFolders.append(folderId);
        co_return stored.contains(fileId) ? CallResult<bool>::answered(*stored.find(fileId))
                                          : CallResult<bool>::failed(CallFailure{});
    }

    void add(CorvaneFile file)
    {
        // The file must have a parent id; a folder without files yet gets its list here.
        files[*file.parentId].append(std::make_shared<const CorvaneFile>(file));
    }

    QList<RecordPtr<CorvaneFolder>> top, below, none;
    bool subFoldersFetched = false;
    int folderFetches = 0;
    QHash<qint64, QList<RecordPtr<CorvaneFile>>> files;
    // Copies of a ZTCompletion share their state: a test puts a copy here and completes its own to
    // let the files through.
    QHash<qint64, ZTCompletion> gates;
    QSet<qint64> hidden;
    QHash<qint64, bool> stored;
    QList<qint64> askedFolders;

private:
    // Static and with parameters by value, so the waiting coroutine owns its gate and list and
    // does not depend on the source object.
    static QCoro::Task<QList<RecordPtr<CorvaneFile>>> filesOf(ZTCompletion gate,
                                                              QList<RecordPtr<CorvaneFile>> listed)
    {
        co_await gate;
        co_return listed;
    }
};

class CountingUuids final : public IUuidFactory
{
public:
    // Counts before it formats, so the first id is "uuid-1" and count is the number of the latest
    // one.
    QString newUuid() override { return QStringLiteral("uuid-%1").arg(++count); }
    int count = 0;
};

QStringList labelsOf(const ZTHelpDocuments &documents)
{
    QStringList labels;
    for (const ZTHelpDocument &document : documents.documents())
        labels << document.label;
    return labels;
}

// Two documents in "Help/Campagnes", one in "Help/Shop".
std::shared_ptr<HelpSource> helpWorld()
{
    auto source = std::make_shared<HelpSource>();
    // The sort keys run against the ids: "a" belongs to 11 and "b" to 10, so a list left in the
    // order of adding would show.
    source->add(helpFile(10, kCampagnesHelp, "Handleiding Campagnes.pdf", "b"));
    source->add(helpFile(11, kCampagnesHelp, "Werkwijze.v2.md", "a"));
    source->add(helpFile(20, kShopHelp, "Bestellen.pdf", ""));
    return source;
}

struct HelpDocumentsTest : ::testing::Test
{
    // The messages in English, whatever the machine's language.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(m_locale); }

    ZTHelpDocuments &make()
    {
        // Binds to the source of this moment and destroys the previous list. A test that replaces
        // source has to call make() again.
        documents = std::make_unique<ZTHelpDocuments>(
            source,
            ZTHelpOpenServices{.bus = &bus, .applications = &applications, .uuids = &uuids});
        return *documents;
    }

    // The order matters: applications needs the bus when it is built, and documents, which points
    // to the bus, the store and the id factory, comes after them and so is destroyed before them.
    ZTEventBus bus;
    ApplicationsStore applications{bus};
    CountingUuids uuids;
    std::shared_ptr<HelpSource> source = helpWorld();
    std::unique_ptr<ZTHelpDocuments> documents;
    const QLocale m_locale; // the default before, put back at the end
};

TEST(HelpRules, TheLabelIsTheNameUpToItsLastPoint)
{
    // With its only point in front, ".verborgen" leaves an empty label. A name without a point is
    // taken whole.
    const std::pair<const char *, const char *> cases[] = {
        {"Handleiding.pdf", "Handleiding"},
        {"Werkwijze.v2.md", "Werkwijze.v2"},
        {"Zonder punt", "Zonder punt"},
        {".verborgen", ""},
    };
    for (const auto &[name, label] : cases)
        EXPECT_EQ(ZTHelpRules::labelOf(QString::fromUtf8(name)), QString::fromUtf8(label)) << name;
}

// Each case changes the help world once and loads its root folder.
TEST_F(HelpDocumentsTest, ListsTheActiveVisibleDocumentsOfTheRootFoldersHelpFolderBySortKey)
{
    struct Case
    {
        const char *name;
        std::function<void(HelpSource &)> change;
        const char *rootFolder;
        QStringList labels;
    };
    // In the case without a cached top folder, "Help/Campagnes" still exists and yet nothing is
    // listed: the root folder itself has to be found first.
    const Case cases[] = {
        {"by sort key, a name with two points up to its last point",
         [](HelpSource &) {},
         "Campagnes",
         {u"Werkwijze.v2"_s, u"Handleiding Campagnes"_s}},
        {"equal sort keys by name, ignoring case",
         [](HelpSource &s) {
             s.files.clear();
             // By character code "Beta" would come before "alfa", as capitals have lower codes.
             // The expected order therefore shows that case is ignored.
             s.add(helpFile(12, kCampagnesHelp, "Beta.pdf", ""));
             s.add(helpFile(13, kCampagnesHelp, "alfa.pdf", ""));
         },
         "Campagnes",
         {u"alfa"_s, u"Beta"_s}},
        {"an inactive document is left out",
         [](HelpSource &s) {
             // The key "0" sorts before "a", so this file would head the list if it were not
             // filtered out.
             CorvaneFile old = helpFile(14, kCampagnesHelp, "Oud.pdf", "0");
             old.active = false;
             s.add(old);
         },
         "Campagnes",
         {u"Werkwijze.v2"_s, u"Handleiding Campagnes"_s}},
        {"a document the user may not see is left out",
         [](HelpSource &s) { s.hidden = {11}; },
         "Campagnes",
         {u"Handleiding Campagnes"_s}},
        {"another root folder lists its own", [](HelpSource &) {}, "Shop", {u"Bestellen"_s}},
        {"no root folder", [](HelpSource &) {}, "", {}},
        {"a root folder that is no cached top folder",
         [](HelpSource &s) { s.top.removeAt(0); },
         "Campagnes",
         {}},
        {"no Help top folder", [](HelpSource &s) { s.top.removeAt(1); }, "Campagnes", {}},
        {"no sub-folder of the root folder's name",
         [](HelpSource &s) { s.below.removeAt(0); },
         "Campagnes",
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, since change() alters it for good. make() follows the
        // change, so the list starts from the altered source.
        source = helpWorld();
        c.change(*source);
        ZTHelpDocuments &help = make();
        help.load(QString::fromUtf8(c.rootFolder));
        ASSERT_TRUE(waitUntil([&] { return !help.isLoading(); }));
        drainMicrotasks();
        EXPECT_EQ(labelsOf(help), c.labels);
        // Holds because each case with no labels fails to find a folder. A folder that is found
        // but empty would not fit this check.
        EXPECT_EQ(help.helpFolderId() != 0, !c.labels.isEmpty());
    }
}

TEST_F(HelpDocumentsTest, TheLatestLoadWinsAndAReloadStartsEmpty)
{
    ZTCompletion campagnes;
    ZTCompletion shop;
    // Holds back the files of both folders, so the test decides which answer comes first.
    source->gates = {{kCampagnesHelp, campagnes}, {kShopHelp, shop}};
    ZTHelpDocuments &help = make();
    int changes = 0;
    QObject::connect(&help, &ZTHelpDocuments::documentsChanged, [&] { ++changes; });

    help.load(u"Campagnes"_s);
    help.load(u"Shop"_s);
    // The later load is answered first, and the earlier one only after its list is in place.
    shop.complete();
    ASSERT_TRUE(waitUntil([&] { return labelsOf(help) == QStringList{u"Bestellen"_s}; }));
    campagnes.complete();
    // Gives the late answer the chance to do harm; without the drain the check would pass before
    // it arrived.
    drainMicrotasks();
    EXPECT_EQ(labelsOf(help), QStringList{u"Bestellen"_s})
        << "the earlier load's answer is dropped";
    EXPECT_EQ(help.helpFolderId(), kShopHelp);

    // A new load empties the list at once, before its answer.
    changes = 0;
    source->gates.clear();
    // A new gate that stays closed. The old one is completed and would let the files through at
    // once, which would blur whether the list was emptied before the answer.
    source->gates.insert(kCampagnesHelp, ZTCompletion());
    help.load(u"Campagnes"_s);
    EXPECT_TRUE(help.documents().isEmpty());
    EXPECT_EQ(changes, 1);
}

TEST_F(HelpDocumentsTest, ALoadThatEndsAfterTheListWentChangesNothing)
{
    ZTCompletion gate;
    source->gates = {{kCampagnesHelp, gate}};
    make().load(u"Campagnes"_s);
    // The load is still waiting at its gate. Completing the gate resumes it after its list is
    // destroyed, while the fixture keeps the source alive.
    documents.reset();
    gate.complete();
    drainMicrotasks();
    SUCCEED() << "no access to the gone list";
}

TEST_F(HelpDocumentsTest, OpeningChecksTheStoredContentThenLaunchesTheViewerOfItsKind)
{
    source->add(helpFile(15, kCampagnesHelp, "Notities.xyz", "c"));
    source->add(helpFile(16, kCampagnesHelp, "Planning.pdf", "d"));
    source->add(helpFile(17, kCampagnesHelp, "Fout.pdf", "e"));
    // File 17 is absent on purpose, so its check fails, whereas 16 gets the answer false. The user
    // is told the same in both cases.
    source->stored = {{10, true}, {11, true}, {15, true}, {16, false}};
    ZTApplicationInfo tab;
    tab.componentId = u"tab-1"_s;
    tab.componentTag = u"zt-file-system-app"_s;
    applications.add(std::make_shared<ZTTabbedApplication>(tab.componentId, tab));
    // The active tab becomes the parent of the viewer that is launched, checked below as "tab-1".
    applications.activate(tab.componentId);
    ZTHelpDocuments &help = make();
    help.load(u"Campagnes"_s);
    ASSERT_TRUE(waitUntil([&] { return !help.isLoading(); }));

    struct Case
    {
        const char *name;
        qint64 fileId;
        const char *tag; // launched; none: nothing
        const char *error;
    };
    const Case cases[] = {
        {"a PDF", 10, "zt-file-content-viewer-pdf-slideout", nullptr},
        {"markdown", 11, "zt-file-content-viewer-markdown-slideout", nullptr},
        {"no viewer kind: nothing, and the server is not asked", 15, nullptr, nullptr},
        {"no stored content", 16, nullptr, "Physical file 'Planning.pdf' does not exist"},
        {"a failed check", 17, nullptr, "Physical file 'Fout.pdf' does not exist"},
        {"a file that is not cached", 12345, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // New listeners in each round, so the events of an earlier case do not count.
        HeardOnBus<ZTApplicationStartEvent> starts(bus);
        HeardOnBus<SimpleErrorEvent> errors(bus);
        testing::CapturedLog log(u"ZTHelpDocuments"_s);
        source->askedFolders.clear();
        bool ended = false;
        // The lambda captures nothing, because its closure is gone at the end of this statement
        // while the coroutine may still run. The parameters live in the coroutine itself, and the
        // objects they refer to outlast the wait for ended.
        [](ZTHelpDocuments &h, qint64 id, bool &done) -> QCoro::Task<> {
            co_await h.open(id, u"zt-file-content-viewer"_s);
            done = true;
        }(help, c.fileId, ended);
        ASSERT_TRUE(waitUntil([&] { return ended; }));
        drainMicrotasks(); // the bus delivers in deferred tasks
        if (c.tag) {
            ASSERT_TRUE(waitUntil([&] { return !starts.events.isEmpty(); }));
            const ZTApplicationInfo &info = starts.events.first().info;
            // The tag is the prefix given to open() with the viewer kind and "-slideout" behind
            // it, so a PDF gives "zt-file-content-viewer-pdf-slideout".
            EXPECT_EQ(info.componentTag, QString::fromUtf8(c.tag));
            EXPECT_EQ(info.payload, QString::number(c.fileId));
            EXPECT_EQ(info.parentId, std::optional<QString>(u"tab-1"_s));
            // count is the number of the latest id handed out, so the launch must carry that one,
            // whatever earlier cases used.
            EXPECT_EQ(info.componentId, u"uuid-%1"_s.arg(uuids.count));
            EXPECT_FALSE(info.modal);
            EXPECT_EQ(source->askedFolders, QList<qint64>{kCampagnesHelp});
        } else {
            EXPECT_TRUE(starts.events.isEmpty());
        }
        // Also checks that silence is meant: a file without a viewer kind and one that is not
        // cached give no error event.
        ASSERT_EQ(errors.events.size(), c.error ? 1 : 0);
        if (c.error)
            EXPECT_EQ(errors.events.first().message, QString::fromUtf8(c.error));
        // The extension is looked at before the server is asked, and an unknown one leaves a
        // single warning in the log.
        if (c.fileId == 15) {
            EXPECT_TRUE(source->askedFolders.isEmpty());
            EXPECT_EQ(log.messages(u"ZTHelpDocuments"_s, Level::WARNING).size(), 1);
        }
    }
}

} // namespace
} // namespace zt

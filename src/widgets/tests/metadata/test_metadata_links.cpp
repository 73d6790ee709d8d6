#include "metadata_fixture.h"

#include "core/services/storage_usage_service.h"
#include "core/stores/simple_caching.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_label.h"
#include "widgets/buttons/zt_download_buttons.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/metadata/zt_metadata_links.h"
#include "zt_until.h"

#include <QHash>

namespace zt {
namespace {

using namespace metadata_test;

// The stacks the viewers ask, by id, with the calls counted.
class LinkStacks final : public IFolderStackService
{
public:
    QCoro::Task<CallResult<QList<CorvaneFolder>>> folderStack(qint64, qint64 folderId) override
    {
        // An unknown folder id counts as a call too and is answered with an empty chain, whereas
        // fileStack answers an unknown id with nothing.
        ++folderCalls;
        QList<CorvaneFolder> chain;
        for (const QString &name : folders.value(folderId)) {
            CorvaneFolder folder;
            folder.name = name;
            chain.append(folder);
        }
        co_return CallResult<QList<CorvaneFolder>>::answered(chain);
    }
    QCoro::Task<CallResult<std::optional<CorvaneFileStackResult>>> fileStack(qint64 customerId,
                                                                             qint64 fileId) override
    {
        ++fileCalls;
        // The customer is noted before the lookup, so a call for an unknown file leaves its trace
        // as well.
        askedCustomers.append(customerId);
        if (!files.contains(fileId))
            co_return CallResult<std::optional<CorvaneFileStackResult>>::nothing();
        co_return CallResult<std::optional<CorvaneFileStackResult>>::answered(files.value(fileId));
    }
    QHash<qint64, QStringList> folders;
    QHash<qint64, CorvaneFileStackResult> files;
    QList<qint64> askedCustomers;
    int fileCalls = 0;
    int folderCalls = 0;
};

CorvaneFileStackResult linkViewerStack(const QStringList &folders, const QString &file,
                                       const QString &branch = {})
{
    CorvaneFileStackResult stack;
    for (const QString &name : folders) {
        CorvaneFolder folder;
        folder.name = name;
        stack.folders.append(folder);
    }
    stack.file.name = file;
    // The field is set only for a given branch. File 13 therefore ends in ", Centrum", while file
    // 12 has no such field and its path ends at the file name.
    if (!branch.isEmpty())
        stack.file.setField(u"filiaalnaam"_s, branch);
    return stack;
}

class MetadataLinksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The scope gets bare pointers to members of the fixture, which keeps owning them.
        m_scope.provideExternal<IFolderStackService>(&m_stacks);
        m_scope.provideExternal<SimpleCaching>(&m_cache);
        m_stacks.files.insert(12, linkViewerStack({u"Media"_s, u"Posters"_s}, u"a.pdf"_s));
        m_stacks.files.insert(13, linkViewerStack({u"Media"_s}, u"b.pdf"_s, u"Centrum"_s));
        // The second folder has an empty name on purpose: it must stay a segment of its own, so
        // the path reads "DNA//1.json" with two slashes.
        m_stacks.files.insert(40, linkViewerStack({u"DNA"_s, u""_s}, u"1.json"_s, u"Noord"_s));
        m_stacks.folders.insert(7, {u"Media"_s, u"Posters"_s});
    }

    // A viewer of one field "link" of that input type on a file record, placed and shown.
    QWidget *place(const QString &inputType, const FieldValue &value, ViewType viewType,
                   bool downloads = false, std::shared_ptr<CorvaneFile> record = {})
    {
        CorvaneMetadataDefinition definition = m_definitions.add(u"link"_s, inputType);
        if (downloads)
            definition.settings = JsonBlob::fromString(u"{\"downloadAllowed\":true}"_s);
        // Without a record handed in, each call makes a new one connected to the definition, so no
        // value of an earlier case is left in it.
        if (!record)
            record = fileWith({definition});
        // A none value is not stored at all, so that case shows a record without the field.
        if (!isNone(value))
            record->setField(u"link"_s, value);
        JsonMap map;
        map.set(u"viewtype"_s, MetadataViewerParameters::viewTypeValue(viewType));
        map.set(u"entity"_s, MetadataViewerParameters::entityValue(record));
        map.set(u"metadataDefinitionId"_s, MetadataViewerParameters::definitionValue(definition));
        // Kept so that a test can look at the record after its viewer has resolved the link.
        m_record = record;
        QWidget *viewer = nullptr;
        // The viewer is made by the registered constructor, so this also checks that the input
        // type is registered. The result stays null when no row of that type has a viewer.
        for (const ZTMetadataTypeRegistration &row :
             ZTMetadataTypeRegistrations::instance().rows()) {
            if (row.inputType == inputType && row.viewer)
                viewer = row.viewer(componentContextOf(m_scope), u"k"_s, map, &m_host);
        }
        m_host.show();
        if (viewer)
            viewer->show();
        return viewer;
    }

    // The host is declared before the scope built on it and the bus before the cache built on it,
    // since members are destroyed in reverse order.
    QWidget m_host;
    ZTProvider m_scope{&m_host};
    ZTEventBus m_bus;
    SimpleCaching m_cache{m_bus};
    LinkStacks m_stacks;
    FakeDefinitions m_definitions;
    std::shared_ptr<CorvaneFile> m_record;
};

QString linkShown(const QWidget *viewer)
{
    // A null viewer fails the cast as well, so a missing viewer shows up as a readable text in a
    // failed comparison and not as a crash.
    if (const auto *link = dynamic_cast<const ZTMetadataLinkViewerBase *>(viewer))
        return link->shownValue();
    return u"(no link viewer)"_s;
}

// Each link kind resolves its path once; the download button's place is in the form only and
// only with "downloadAllowed"; the shown record's cache entry holds the path.
TEST_F(MetadataLinksTest, PathsOfEachKindWithTheDownloadButtonInTheFormOnly)
{
    struct Case
    {
        const char *name;
        QString inputType;
        FieldValue value;
        ViewType viewType;
        bool downloads;
        QString path;
        QString button; // "file" or "folder": the download button shown; empty: none
    };
    const std::vector<Case> cases = {
        {"file in a form", u"FileLink"_s, qint64(12), ViewType::form, true,
         u"Media/Posters/a.pdf"_s, u"file"_s},
        {"file in a table",
         u"FileLink"_s,
         qint64(12),
         ViewType::table,
         true,
         u"Media/Posters/a.pdf"_s,
         {}},
        {"no downloads",
         u"FileLink"_s,
         qint64(13),
         ViewType::form,
         false,
         u"Media/b.pdf, Centrum"_s,
         {}},
        {"template",
         u"PdflibBlocksTemplateLink"_s,
         u"12"_s,
         ViewType::list,
         false,
         u"Media/Posters/a.pdf"_s,
         {}},
        {"folder", u"FolderLink"_s, qint64(7), ViewType::form, true, u"Media/Posters/"_s,
         u"folder"_s},
        {"store data",
         u"DnaLink"_s,
         u"#dna:40;"_s,
         ViewType::form,
         false,
         u"DNA//1.json, Noord"_s,
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the viewer exists, so a call made while it is being built would count too.
        const int before = m_stacks.fileCalls + m_stacks.folderCalls;
        QWidget *viewer = place(c.inputType, c.value, c.viewType, c.downloads);
        ASSERT_TRUE(viewer);
        ASSERT_TRUE(waitUntil([&] { return linkShown(viewer) == c.path; }))
            << linkShown(viewer).toStdString();
        // The sum of both counters grows by one, so a link asks for a file or a folder stack, not
        // both. The second case links file 12 again under the same cache key and still makes its
        // own call.
        EXPECT_EQ(m_stacks.fileCalls + m_stacks.folderCalls, before + 1);
        EXPECT_EQ(viewer->findChild<ZTFileDownloadButton *>() != nullptr, c.button == u"file");
        EXPECT_EQ(viewer->findChild<ZTFolderDownloadButton *>() != nullptr, c.button == u"folder");
        // The number in the key stays 900 while the linked ids are 12, 13, 7 and 40: the entry
        // belongs to the record that shows the link, not to its target.
        EXPECT_EQ(m_cache.value(u"CorvaneFile_900"_s).toString(), c.path);
        delete viewer;
    }
    EXPECT_FALSE(ZTMetadataViewerFileLink::hasComponentForViewType(ViewType::shop));
    EXPECT_TRUE(ZTMetadataViewerFileLink::hasComponentForViewType(ViewType::table));
}

// No value, no id, or a text that is no whole number: "--" or the text, and nothing asked.
TEST_F(MetadataLinksTest, ValuesThatLinkNothingAskNothing)
{
    struct Case
    {
        QString inputType;
        FieldValue value;
        QString shown;
    };
    // The ids -1 and "0" are whole numbers and still link nothing; they are shown as they stand.
    const std::vector<Case> cases = {
        {u"FileLink"_s, FieldValue(), u"--"_s}, {u"FileLink"_s, qint64(-1), u"-1"_s},
        {u"FolderLink"_s, u"abc"_s, u"abc"_s},  {u"DnaLink"_s, u"0"_s, u"0"_s},
        {u"DnaLink"_s, u"--"_s, u"--"_s},       {u"DnaLink"_s, u"Noord"_s, u"Noord"_s},
    };
    for (const Case &c : cases) {
        QWidget *viewer = place(c.inputType, c.value, ViewType::form, true);
        ASSERT_TRUE(viewer);
        // There is no waiting here: a value that links nothing has its text as soon as the viewer
        // is placed.
        EXPECT_EQ(linkShown(viewer), c.shown) << c.inputType.toStdString();
        EXPECT_FALSE(viewer->findChild<ZTFileDownloadButton *>());
        delete viewer;
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(m_stacks.fileCalls + m_stacks.folderCalls, 0);
}

// A stored record is never written; an editor's copy gets "__<field>". A customer record's
// links are resolved for that customer.
TEST_F(MetadataLinksTest, OnlyAnEditorsCopyGetsThePathAndCustomersAskForThemselves)
{
    QWidget *stored = place(u"FileLink"_s, qint64(12), ViewType::form);
    ASSERT_TRUE(waitUntil([&] { return linkShown(stored) == u"Media/Posters/a.pdf"_s; }));
    // Looked at only after the path is shown, when the viewer has the text it could have written.
    EXPECT_FALSE(m_record->keys().contains(u"__link"_s));
    delete stored;

    CorvaneMetadataDefinition definition = m_definitions.add(u"link"_s, u"FileLink"_s);
    auto copy = fileWith({definition});
    copy->customerId = 4;
    copy->setField(u"link"_s, qint64(13));
    JsonMap map;
    // The entity is wrapped by the editor's parameters here, not the viewer's as in place(). That
    // is what marks the record as an editor's copy, although the viewer is of the same kind.
    map.set(u"entity"_s, MetadataEditorParameters::entityValue(copy));
    map.set(u"metadataDefinitionId"_s, MetadataViewerParameters::definitionValue(definition));
    QWidget *edited =
        ZTMetadataViewerFileLink::create(componentContextOf(m_scope), u"e"_s, map, &m_host);
    edited->show();
    ASSERT_TRUE(waitUntil([&] { return linkShown(edited) == u"Media/b.pdf, Centrum"_s; }));
    // The field is called "link", so the path lands in "__link".
    EXPECT_EQ(copy->getString(u"__link"_s), u"Media/b.pdf, Centrum"_s);
    // The stored record's viewer has asked earlier in this test, so the last entry is the one of
    // the copy.
    EXPECT_EQ(m_stacks.askedCustomers.last(), 4);
    delete edited;
}

// A list in the table shows one store-data viewer per linked item (a table item: the file's
// name); a viewer that goes before its first resolution asks nothing.
TEST_F(MetadataLinksTest, AListShowsItsLinkedFilesAndAViewerGoneEarlyAsksNothing)
{
    // The value is a JSON list written as text. Its "x" is no id and gets no viewer, which leaves
    // one viewer for 40.
    QWidget *viewer = place(u"DnaLinks"_s, u"[40, \"x\"]"_s, ViewType::table);
    ASSERT_TRUE(viewer);
    // The viewers are no Q_OBJECTs: found by their type, not by findChildren's cast.
    QList<ZTMetadataViewerDnaLink *> links;
    for (QWidget *child : viewer->findChildren<QWidget *>()) {
        if (auto *link = dynamic_cast<ZTMetadataViewerDnaLink *>(child))
            links.append(link);
    }
    ASSERT_EQ(links.size(), 1);
    // The same file reads "DNA//1.json, Noord" in a form; inside the table's list the folders and
    // the branch are left off.
    ASSERT_TRUE(waitUntil([&] { return links.first()->shownValue() == u"1.json"_s; }))
        << "a table item shows the file's name";
    delete viewer;

    QWidget *gone = place(u"DnaLink"_s, qint64(40), ViewType::form);
    delete gone; // before its queued start: nothing asked
    // Read after the list's own call for file 40, so the comparison covers just what the event
    // loop still delivers.
    const int before = m_stacks.fileCalls;
    QCoreApplication::processEvents();
    EXPECT_EQ(m_stacks.fileCalls, before);
}

} // namespace
} // namespace zt

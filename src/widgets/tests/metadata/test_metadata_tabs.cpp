#include "../lists/demo_list_host.h"

#include "core/configuration/zt_customer_callback_providers.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/edit/zt_record_edit_session.h"
#include "widgets/lists/zt_record_list.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/metadata/zt_metadata_tab_media.h"
#include "widgets/metadata/zt_metadata_tab_section.h"
#include "widgets/metadata/zt_metadata_tabs.h"
#include "widgets/tabs/zt_tabbed_pages.h"

#include <QLabel>
#include <QTest>

namespace zt {
namespace metadata_tabs_test {

using namespace Qt::StringLiterals;

// The demo's stores: 1240 (Noord) has a media folder (1285), 1244 (Zuid) none.
constexpr qint64 kNoordStore = 1240;
constexpr qint64 kZuidStore = 1244;
constexpr qint64 kMediaFolder = 1285;

// The demo's label tree in short: address and general tabs with sub-tabs and sections, the
// default media tab and the Noord region's tab.
const char *const kLabels = R"({
  "xx": {"_text": "Algemeen", "_sortKey": "#1",
         "winkel": {"_text": "Winkel", "_sortKey": "1",
                    "kenmerk": {"_text": "Kenmerken", "_sortKey": "1", "_footnote": ""}}},
  "ff": {"_text": "Media", "_sortKey": "#2"},
  "ad": {"_text": "Adres", "_sortKey": "#3",
         "bezoek": {"_text": "Bezoekadres", "_sortKey": "1",
                    "adres": {"_text": "Straat en huisnummer", "_sortKey": "1",
                              "_footnote": "Zoals op de gevel vermeld."},
                    "plaats": {"_text": "", "_sortKey": "2"}}},
  "rsNoord": {"_text": "Regio Noord", "_sortKey": "#5",
              "actie": {"_text": "Acties", "_sortKey": "1",
                        "folder": {"_text": "Folder", "_sortKey": "1"}}}
})";

class MetadataTabsTest : public DemoListHostTest
{
protected:
    void SetUp() override
    {
        DemoListHostTest::SetUp();
        m_context.customerConfiguration = &m_configuration;
        m_context.callbacks = &m_callbacks;
        m_host->resize(1400, 900);
    }

    std::shared_ptr<const CorvaneFile> store(qint64 id)
    {
        std::optional<CorvaneFile> file =
            runTask(m_client->corvaneFilePersister.findById(kPorvelt, id));
        EXPECT_TRUE(file);
        return file ? std::make_shared<const CorvaneFile>(*file) : nullptr;
    }

    ZTMetadataContainer *show(std::shared_ptr<const CorvaneFile> file,
                              ZTMetadataContainerMode mode = ZTMetadataContainerMode::view)
    {
        auto s = std::make_shared<ZTMetadataSettings>();
        s->mode = mode;
        s->viewType = ViewType::form;
        s->withTabs = true;
        s->readOnly = mode == ZTMetadataContainerMode::view;
        s->labels = *parseJson(QByteArrayView(kLabels)).toMap();
        s->metadataDefinitionsStore = m_definitions.get();
        s->parentFolderNames = ZTMetadataSettings::fromFoldersStore(*m_folders);
        if (mode == ZTMetadataContainerMode::edit)
            s->setEntity(std::shared_ptr<IDatabaseObject>(file->cloneObject()));
        else
            s->setEntity(std::shared_ptr<const IDatabaseObject>(file));
        auto *container = new ZTMetadataContainer(m_context, s, {}, m_host.get());
        m_host->layout()->addWidget(container);
        return container;
    }

    static ZTMetadataTabs *tabsOf(const ZTMetadataContainer &container)
    {
        return container.findChild<ZTMetadataTabs *>();
    }

    static QStringList tabIds(const ZTMetadataTabs &tabs)
    {
        QStringList ids;
        for (const ZTMetadataTabsPage &page : tabs.plan().tabs)
            ids.append(page.id);
        return ids;
    }

    // Every entry of the layout stands in exactly one section of the tabs.
    static void expectEveryEntryPlacedOnce(const ZTMetadataContainer &container,
                                           const ZTMetadataTabs &tabs)
    {
        QStringList keys = container.layout().keys();
        QStringList placed = tabs.plan().placedKeys();
        std::sort(keys.begin(), keys.end());
        std::sort(placed.begin(), placed.end());
        EXPECT_EQ(placed, keys);
        for (const QString &key : container.layout().keys()) {
            QWidget *entry = tabs.entry(key);
            if (!entry)
                continue;
            const QWidget *at = entry->parentWidget();
            while (at && !qobject_cast<const ZTMetadataTabSection *>(at))
                at = at->parentWidget();
            EXPECT_TRUE(at) << key.toStdString() << " stands in no section";
        }
    }

    ZTCustomerConfiguration m_configuration;
    ZTCustomerCallbackProviders m_callbacks;
};

// Viewing a store finds its media folder read-only, makes and updates no folder, and shows the
// label tree's tabs with every field in one place and the folder's files in the media tab.
TEST_F(MetadataTabsTest, ViewingAStoreShowsItsTabsAndFilesAndCreatesNothing)
{
    ZTMetadataContainer *container = show(store(kNoordStore));
    ZTMetadataTabs *tabs = tabsOf(*container);
    ASSERT_TRUE(tabs);
    ASSERT_TRUE(waitUntil([&] { return tabs->phase() == ZTMetadataTabs::Phase::tabs; }, 10000));
    EXPECT_EQ(tabIds(*tabs), (QStringList{u"xxNoord"_s, u"ff"_s, u"ad"_s, u"rsNoord"_s}));
    ASSERT_TRUE(tabs->mediaFolder());
    EXPECT_EQ(tabs->mediaFolder()->id, kMediaFolder);
    expectEveryEntryPlacedOnce(*container, *tabs);

    auto *media = tabs->findChild<ZTMetadataTabMedia *>();
    ASSERT_TRUE(media);
    ASSERT_TRUE(media->list());
    ASSERT_TRUE(waitUntil([&] { return media->list()->model()->rowCount() == 3; }, 10000));
    EXPECT_EQ(calls("corvaneFolderPersister", "findByPathFragment"), 1);
    EXPECT_EQ(calls("corvaneFolderPersister", "createByPathFragment"), 0);
    EXPECT_EQ(calls("corvaneFolderPersister", "update"), 0);

    // The captions are the tree's, upper case, "???" for an empty one.
    const ZTMetadataTabsPage &address = tabs->plan().tabs.at(2);
    EXPECT_EQ(address.caption, u"ADRES"_s);
    ASSERT_EQ(address.subTabs.size(), 1);
    QStringList captions;
    for (const ZTMetadataTabsSection &section : address.subTabs.first().sections)
        captions.append(section.caption.value_or(QString()));
    EXPECT_EQ(captions, (QStringList{u"STRAAT EN HUISNUMMER"_s, u"???"_s}));
}

// A store without media folder says so; the first upload makes the folder, once, and later
// ones find it made.
TEST_F(MetadataTabsTest, AStoreWithoutMediaFolderGetsOneOnlyWhenUploading)
{
    ZTMetadataContainer *container = show(store(kZuidStore), ZTMetadataContainerMode::edit);
    ZTMetadataTabs *tabs = tabsOf(*container);
    ASSERT_TRUE(tabs);
    ASSERT_TRUE(waitUntil([&] { return tabs->phase() == ZTMetadataTabs::Phase::tabs; }, 10000));
    EXPECT_FALSE(tabs->mediaFolder());
    EXPECT_FALSE(tabIds(*tabs).contains(u"rsNoord"_s)) << "Zuid shows no Noord tab";
    auto *media = tabs->findChild<ZTMetadataTabMedia *>();
    ASSERT_TRUE(media);
    EXPECT_FALSE(media->showsList());
    EXPECT_EQ(media->noFolderLabel()->text(), u"No media folder yet"_s);
    EXPECT_EQ(calls("corvaneFolderPersister", "createByPathFragment"), 0);

    const auto &ensure = media->state().services().ensureFolder;
    ASSERT_TRUE(ensure);
    const std::optional<CorvaneFolder> made = runTask(ensure());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name, u"#"_s + QString::number(kZuidStore) + u';');
    EXPECT_EQ(runTask(ensure())->id, made->id);
    EXPECT_EQ(calls("corvaneFolderPersister", "createByPathFragment"), 1);
}

// Another region re-plans over the same entry widgets: what was typed stays, the region's tab
// goes and comes back.
TEST_F(MetadataTabsTest, ARegionChangePlansAgainOverTheSameEntries)
{
    ZTMetadataContainer *container = show(store(kNoordStore), ZTMetadataContainerMode::edit);
    ZTMetadataTabs *tabs = tabsOf(*container);
    ASSERT_TRUE(tabs);
    ASSERT_TRUE(waitUntil([&] { return tabs->phase() == ZTMetadataTabs::Phase::tabs; }));
    ASSERT_TRUE(tabIds(*tabs).contains(u"rsNoord"_s));
    QPointer<QWidget> street = tabs->entry(u"dna_ad_bezoek_adres_straat"_s);
    ASSERT_TRUE(street);
    ASSERT_TRUE(container->session());
    container->session()->setValue(u"regio"_s, u"Zuid"_s);
    ASSERT_TRUE(waitUntil([&] { return !tabIds(*tabs).contains(u"rsNoord"_s); }));
    EXPECT_EQ(tabs->entry(u"dna_ad_bezoek_adres_straat"_s), street.data());
    expectEveryEntryPlacedOnce(*container, *tabs);
    container->session()->setValue(u"regio"_s, u"Noord"_s);
    ASSERT_TRUE(waitUntil([&] { return tabIds(*tabs).contains(u"rsNoord"_s); }));
    EXPECT_TRUE(street);
    expectEveryEntryPlacedOnce(*container, *tabs);
}

// Without a root folder (a record the folders store cannot place) the fields show as one
// plain section, and nothing is looked up.
TEST_F(MetadataTabsTest, WithoutARootFolderTheFieldsShowPlainly)
{
    auto file = std::make_shared<CorvaneFile>(*store(kNoordStore));
    file->parentId = 987654;
    ZTMetadataContainer *container = show(file);
    ZTMetadataTabs *tabs = tabsOf(*container);
    ASSERT_TRUE(tabs);
    ASSERT_TRUE(waitUntil([&] { return tabs->phase() == ZTMetadataTabs::Phase::plain; }, 10000));
    EXPECT_FALSE(tabs->tabs());
    EXPECT_EQ(calls("corvaneFolderPersister", "findByPathFragment"), 0);
    const auto *section = tabs->findChild<ZTMetadataTabSection *>();
    ASSERT_TRUE(section);
    EXPECT_EQ(section->entryCount(), container->layout().entries.size());
}

} // namespace metadata_tabs_test
} // namespace zt

#include "../../../core/tests/cells/cell_world_fixture.h"

#include "core/models/zt_paging_model.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "widgets/lists/zt_record_list.h"
#include "widgets/metadata/zt_metadata_tab_media.h"

#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>

namespace zt {
namespace metadata_tab_media_test {

// Porvelt's "Voorjaar 2027" (402) stands in for a store record's media folder.
constexpr qint64 kMediaFolder = 402;

class MetadataTabMediaTest : public CellWorldTest
{
protected:
    void SetUp() override
    {
        CellWorldTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_host = std::make_unique<QWidget>();
        auto *scope = new ZTProvider(m_host.get());
        scope->provideExternal<IRecordCellService>(m_service.get());
        scope->provideExternal<ZTEventBus>(&m_bus);
        scope->provideExternal<ZTUserInfoModel>(m_model.get());
        scope->provideExternal<FilesStore>(m_files.get());
        scope->provideExternal<FoldersStore>(m_folders.get());
        scope->provideExternal<MetadataDefinitionsStore>(m_definitions.get());
        scope->provideExternal<SimpleCaching>(m_cache.get());
        scope->provideExternal<ZTImageCache>(&m_images);
        new QVBoxLayout(m_host.get());
        m_host->resize(1000, 700);
        m_host->show();
    }
    void TearDown() override
    {
        m_host.reset();
        drainMicrotasks();
        CellWorldTest::TearDown();
        QLocale::setDefault(m_locale);
    }
    ZTMetadataTabMedia *make(std::optional<CorvaneFolder> folder, bool readOnly)
    {
        ZTMetadataTabMediaServices services{.client = m_client.get(),
                                            .userInfo = m_model.get(),
                                            .files = m_files.get(),
                                            .bus = &m_bus};
        auto *tab = new ZTMetadataTabMedia(services, std::move(folder), readOnly, m_host.get());
        m_host->layout()->addWidget(tab);
        return tab;
    }
    static QList<int> menuValues(const ZTMetadataTabMedia &tab)
    {
        QList<int> out;
        for (const ZTDropdownOption &option : tab.menu()->options().options)
            out.append(option.value.toInt());
        return out;
    }

    const QLocale m_locale;
    std::unique_ptr<QWidget> m_host;
};

// The media folder's files show as tiles; a selected tile brings Download into the menu.
TEST_F(MetadataTabMediaTest, TheFolderShowsItsFilesAndASelectedTileOffersDownload)
{
    std::optional<CorvaneFolder> folder =
        runTask(m_client->corvaneFolderPersister.findById(kPorvelt, kMediaFolder));
    ASSERT_TRUE(folder);
    ZTMetadataTabMedia *tab = make(folder, true);
    ASSERT_TRUE(tab->showsList());
    ASSERT_NE(tab->list(), nullptr);
    EXPECT_EQ(tab->list()->params().viewType, ViewType::tile);
    QTRY_VERIFY_WITH_TIMEOUT(tab->list()->model()->rowCount() > 0, 10000);
    EXPECT_TRUE(menuValues(*tab).isEmpty()) << "read-only, nothing selected";

    const qint64 first = tab->list()->pageIds().first();
    tab->list()->selectionUpdate(first, true);
    QTRY_COMPARE_WITH_TIMEOUT(tab->state().selectedIds(), QList<qint64>{first}, 5000);
    EXPECT_EQ(menuValues(*tab), QList<int>{ZTMetadataTabMediaState::download});
    EXPECT_TRUE(tab->menu()->isActive());
}

TEST_F(MetadataTabMediaTest, WithoutAFolderItSaysSoAndStillOffersUpload)
{
    ZTMetadataTabMedia *tab = make(std::nullopt, false);
    EXPECT_FALSE(tab->showsList());
    EXPECT_EQ(tab->list(), nullptr);
    EXPECT_EQ(tab->noFolderLabel()->text(), u"No media folder yet"_qs);
    EXPECT_EQ(menuValues(*tab), QList<int>{ZTMetadataTabMediaState::upload});
}

} // namespace metadata_tab_media_test
} // namespace zt

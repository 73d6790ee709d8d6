#include "../lists/demo_list_host.h"

#include "core/models/zt_paging_model.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "widgets/lists/zt_record_list.h"
#include "widgets/metadata/zt_metadata_tab_media.h"
#include "zt_until.h"

#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>

namespace zt {
namespace metadata_tab_media_test {

// Porvelt's "Voorjaar 2027" (402) stands in for a store record's media folder.
constexpr qint64 kMediaFolder = 402;

class MetadataTabMediaTest : public DemoListHostTest
{
protected:
    ZTMetadataTabMedia *make(std::optional<CorvaneFolder> folder, bool readOnly)
    {
        ZTMetadataTabMediaServices services;
        services.server = m_calls.get();
        services.userInfo = m_model.get();
        services.files = m_files.get();
        services.bus = &m_bus;
        auto *tab =
            new ZTMetadataTabMedia(m_context, services, std::move(folder), readOnly, m_host.get());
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
    ASSERT_TRUE(waitUntil([&] { return tab->list()->model()->rowCount() > 0; }, 10000));
    EXPECT_TRUE(menuValues(*tab).isEmpty()) << "read-only, nothing selected";

    const qint64 first = tab->list()->pageIds().first();
    tab->list()->selectionUpdate(first, true);
    ASSERT_TRUE(
        waitUntil([&] { return tab->state().selectedIds() == QList<qint64>{first}; }, 5000));
    EXPECT_EQ(menuValues(*tab), QList<int>{ZTMetadataTabMediaState::menuDownload});
    EXPECT_TRUE(tab->menu()->isActive());
}

TEST_F(MetadataTabMediaTest, WithoutAFolderItSaysSoAndStillOffersUpload)
{
    ZTMetadataTabMedia *tab = make(std::nullopt, false);
    EXPECT_FALSE(tab->showsList());
    EXPECT_EQ(tab->list(), nullptr);
    EXPECT_EQ(tab->noFolderLabel()->text(), u"No media folder yet"_qs);
    EXPECT_EQ(menuValues(*tab), QList<int>{ZTMetadataTabMediaState::menuUpload});
}

} // namespace metadata_tab_media_test
} // namespace zt

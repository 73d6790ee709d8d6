#pragma once

#include "../../../core/tests/cells/cell_world_fixture.h"

#include "pkg_state_management/zt_provider.h"

#include <QLocale>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace zt {

// Signed in as anna (an administrator of Porvelt) on the demo server, in English: a shown host
// whose scope provides what the program's root scope provides to the lists placed in it.
class DemoListHostTest : public CellWorldTest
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
        m_host->resize(1000, 600);
        m_host->show();
    }
    void TearDown() override
    {
        m_host.reset();
        drainMicrotasks();
        CellWorldTest::TearDown();
        QLocale::setDefault(m_locale);
    }

    const QLocale m_locale;
    std::unique_ptr<QWidget> m_host;
};

} // namespace zt

#pragma once

#include "../../../core/file_system/tests/file_system_world.h"

#include "application/applications/file_system/zt_file_system_app.h"
#include "application/registry/zt_widget_factory.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/zt_application_events.h"
#include "pkg_core/zt_uuid_factory.h"
#include "pkg_state_management/zt_provider.h"
#include "zt_context_at.h"
#include "zt_scope_window.h"

#include <memory>

namespace zt {

// The Files application over the demo tenant in a window of its own: the signed-in world and an
// id factory in the window's scope, the launches and error messages heard on the bus.
class FileSystemAppWindowTest : public FileSystemWorldTest
{
protected:
    void TearDown() override
    {
        m_window.reset();
        drainMicrotasks();
        FileSystemWorldTest::TearDown();
    }

    // Once signed in: the world in the root scope, and what the bus carries heard.
    void provideWindowWorld()
    {
        provideWorld(m_root);
        m_root.provideExternal<IUuidFactory>(&m_uuids);
        m_starts = m_bus.listen<ZTApplicationStartEvent>(
            &m_context, [this](const ZTApplicationStartEvent &e) { starts.append(e); });
        m_errors = m_bus.listen<SimpleErrorEvent>(
            &m_context, [this](const SimpleErrorEvent &e) { errors.append(e.message); });
    }

    // The application of that component id and payload, made in a new window and shown; its
    // settings and folders still load.
    ZTFileSystemApp &showFiles(const QString &componentId, const QString &payload)
    {
        m_window = std::make_unique<testing::ScopeWindow>(m_root);
        ZTApplicationInfo info;
        info.componentId = componentId;
        info.componentTag = ZTComponentTags::fileSystemApp;
        info.payload = payload;
        auto *app = static_cast<ZTFileSystemApp *>(ZTFileSystemApp::create(
            testing::contextAt(m_window.get()), componentId, info.toMap(), m_window.get()));
        m_window->adopt(app);
        m_window->resize(1200, 700);
        m_window->show();
        return *app;
    }

    // The registry's component of the launch, made in a new window and shown; null when the
    // registry makes none of that tag.
    QWidget *showComponent(ZTWidgetFactory &registry, const ZTApplicationInfo &info,
                           QSize size = {1000, 700})
    {
        m_window = std::make_unique<testing::ScopeWindow>(m_root);
        QWidget *built = registry.create(info.componentTag, testing::contextAt(m_window.get()),
                                         info.componentId, info.toMap());
        if (!built)
            return nullptr;
        m_window->adopt(built);
        m_window->resize(size);
        m_window->show();
        drainMicrotasks();
        return built;
    }

    // The record ids of every unlockMultiple the server answered, in order.
    QList<qint64> unlocked() const
    {
        QList<qint64> ids;
        for (const EntityLocks::Lock &lock : m_served->locks.unlocked())
            ids << lock.recordId;
        return ids;
    }

    ZTUuidFactory m_uuids;
    ZTProvider m_root;
    QObject m_context;
    ZTEventBusSubscription m_starts;
    ZTEventBusSubscription m_errors;
    QList<ZTApplicationStartEvent> starts;
    QStringList errors;
    std::unique_ptr<testing::ScopeWindow> m_window;
};

} // namespace zt

/*
 * Gives viewer tests a signed-in world with a real window, so that a component can be built from
 * its tag and payload and then inspected. SetUp creates the stores, fires the user event at them,
 * and lends them by bare pointer to the window's scope, from which the components read them.
 * make() builds into that window, while stop and error events collect in two lists for the test to
 * compare.
 */
#pragma once

#include "../../../widgets/tests/signed_in_widget_test.h"

#include "application/registry/zt_widget_factory.h"
#include "core/apps/zt_application_events.h"
#include "core/events/app_events.h"
#include "core/fonts/zt_font_registry.h"
#include "core/stores/files_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "widgets/scaffold/zt_scaffold_model.h"
#include "zt_context_at.h"
#include "zt_fake_url_launcher.h"
#include "zt_scope_window.h"

#include <QSignalSpy>

namespace zt {

// Porvelt's anna over the demo tenant with what the viewers read above them: the files and
// definitions stores, the registry, a scaffold model and the font registry, in the scope of a
// shown window; the URL launcher is a fake. make() builds a component by its tag as the
// tabbed container does, with the launch's map form.
class ViewerWorldTest : public SignedInWidgetTest
{
protected:
    void SetUp() override
    {
        SignedInWidgetTest::SetUp();
        m_files = std::make_unique<FilesStore>(*m_client, m_bus, *m_model);
        m_definitions = std::make_unique<MetadataDefinitionsStore>(*m_client, m_bus, *m_model);
        m_fonts = std::make_unique<ZTFontRegistry>(*m_client);
        m_bus.fire(UserInfoModelEvent{});
        drainMicrotasks();
        m_window = std::make_unique<testing::ScopeWindow>(*m_scope);
        ZTProvider &scope = m_window->scope();
        scope.provideExternal<FilesStore>(m_files.get());
        scope.provideExternal<MetadataDefinitionsStore>(m_definitions.get());
        scope.provideExternal<IWidgetFactory>(&m_registry);
        scope.provideExternal<ZTScaffoldModel>(&m_scaffold);
        scope.provideExternal<ZTFontRegistry>(m_fonts.get());
        m_window->resize(900, 700);
        m_window->show();
        m_stops = m_bus.listen<ZTApplicationStopEvent>(
            m_window.get(),
            [this](const ZTApplicationStopEvent &e) { stops.append(e.componentId); });
        m_errors = m_bus.listen<SimpleErrorEvent>(
            m_window.get(), [this](const SimpleErrorEvent &e) { errors.append(e.message); });
    }

    void TearDown() override
    {
        // Widgets in the window may still use the stores and the font registry, so they go first,
        // and the work they leave queued runs before those are reset.
        m_window.reset();
        drainMicrotasks();
        m_fonts.reset();
        m_definitions.reset();
        m_files.reset();
        SignedInWidgetTest::TearDown();
    }

    // The component id here must stay the same as the one make() passes to the registry, since
    // both describe one launch.
    static ZTApplicationInfo launchOf(const QString &tag, const QString &payload,
                                      bool fullWidth = false)
    {
        ZTApplicationInfo info;
        info.componentId = QStringLiteral("viewer-1");
        info.componentTag = tag;
        info.parentId = QStringLiteral("files-app");
        info.payload = payload;
        info.fullWidth = fullWidth;
        return info;
    }

    // Returns null when the registry builds nothing for the tag, and also when the widget built is
    // not a W. In the second case the window has already adopted the widget, so it does not leak.
    template <class W = QWidget>
    W *make(const QString &tag, const QString &payload, bool fullWidth = false)
    {
        QWidget *built =
            m_registry.create(tag, testing::contextAt(m_window.get()), QStringLiteral("viewer-1"),
                              launchOf(tag, payload, fullWidth).toMap(), m_window.get());
        if (built)
            m_window->adopt(built);
        return qobject_cast<W *>(built);
    }

    ZTWidgetFactory m_registry;
    ZTScaffoldModel m_scaffold;
    std::unique_ptr<FilesStore> m_files;
    std::unique_ptr<MetadataDefinitionsStore> m_definitions;
    std::unique_ptr<ZTFontRegistry> m_fonts;
    // Declared after the objects its scope points to, so it is destroyed before them even when
    // TearDown has not reset it.
    std::unique_ptr<testing::ScopeWindow> m_window;
    testing::InstalledUrlLauncher m_launcher;
    QStringList stops;
    QStringList errors;
    ZTEventBusSubscription m_stops;
    ZTEventBusSubscription m_errors;
};

} // namespace zt

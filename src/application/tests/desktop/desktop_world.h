#pragma once

// The desktop configuration model and the objects its loads read, over a given client, bus
// and application object. install() loads an asset as for a visitor, which reads no server
// data; provideIn() publishes the model, and with the load inputs everything a desktop needs
// to load by itself.
#include "core/configuration/zt_customer_configuration.h"
#include "core/desktop/zt_desktop_configuration_model.h"
#include "core/fonts/zt_font_registry.h"
#include "core/models/zt_font_availability_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/i_store_user_info.h"
#include "core/stores/metadata_definitions_store.h"

#include "pkg_state_management/zt_provider.h"
#include "zt_run_task.h"
#include <optional>

namespace zt::app_test {

class DesktopWorld
{
public:
    DesktopWorld(Client &client, ZTEventBus &bus, IApplication &application)
        : m_client(client)
        , m_bus(bus)
        , m_application(application)
        , m_fonts(client)
        , m_model(m_fonts)
        , m_definitions(client, bus, m_visitor)
    {}

    void provideIn(ZTProvider &scope, bool withLoadInputs)
    {
        scope.provideExternal<ZTDesktopConfigurationModel>(&m_model);
        if (!withLoadInputs)
            return;
        scope.provideExternal<ZTCustomerConfiguration>(&m_customerConfiguration);
        scope.provideExternal<ZTFontAvailabilityModel>(&m_availability);
        scope.provideExternal<MetadataDefinitionsStore>(&m_definitions);
        // The loader reads the user-info model the scope already provides.
        m_loader.emplace(
            ZTDesktopConfigurationInputs{.model = m_model,
                                         .client = m_client,
                                         .bus = m_bus,
                                         .application = m_application,
                                         .userInfo = scope.read<ZTUserInfoModel>(),
                                         .customerConfiguration = m_customerConfiguration,
                                         .fontAvailability = m_availability,
                                         .definitions = m_definitions});
        scope.provideExternal<ZTDesktopConfigurationLoader>(&*m_loader);
    }

    // Installs the asset of that name, forced; true when it was there.
    bool install(const QString &name)
    {
        return runTask(m_model.loadConfiguration(
            m_client, m_bus, m_application, m_visitor, m_customerConfiguration, m_availability,
            m_definitions, {.customerName = name, .force = true}));
    }

    ZTDesktopConfigurationModel &model() { return m_model; }

private:
    struct Visitor final : IStoreUserInfo
    {
        bool isSignedIn() const override { return false; }
        std::optional<qint64> customerId() const override { return std::nullopt; }
        std::optional<qint64> userId() const override { return std::nullopt; }
    };

    Client &m_client;
    ZTEventBus &m_bus;
    IApplication &m_application;
    Visitor m_visitor;
    ZTFontRegistry m_fonts;
    ZTDesktopConfigurationModel m_model;
    ZTCustomerConfiguration m_customerConfiguration;
    ZTFontAvailabilityModel m_availability;
    MetadataDefinitionsStore m_definitions;
    std::optional<ZTDesktopConfigurationLoader> m_loader;
};

} // namespace zt::app_test

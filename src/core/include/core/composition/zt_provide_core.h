#pragma once

#include "core/desktop/zt_desktop_configuration_model.h"
#include "core/fonts/zt_font_registry.h"

namespace zt {

class Client;
class ZTConfigurationModel;
class ZTEventBus;
class ZTProvider;
class ZTSessionManager;

// What the program's long-lived models and stores are made from; it all outlives the scope.
struct ZTCoreDeps
{
    Client &client;
    ZTSessionManager &sessionManager;
    ZTEventBus &bus;
    ZTConfigurationModel &configuration;
    ZTDesktopConfigurationOptions desktop = {};
    ZTFontRegistryOptions fonts = {};
};

// The composition of the program's root scope, one function per area. Each makes its objects
// in the order a later one needs them and provides them into the scope, which owns them (and
// lets them go in the reverse order); a new store or model is one line in its area's function.
// None of them calls the server.

// The theme, the customer configuration (also the client's source of metadata field names),
// the fonts and the desktop configuration.
void provideConfiguration(ZTProvider &scope, const ZTCoreDeps &deps);
// The application object (preferences and labels), the user-info model and every record store,
// wired to each other, and the desktop configuration's loader over them. Needs
// provideConfiguration's objects in the scope.
void provideStores(ZTProvider &scope, const ZTCoreDeps &deps);
// The services screens ask the server through, each under its interface, over the client
// (which outlives the scope), and the server-call wrapper the core objects a screen builds take.
void provideServices(ZTProvider &scope, Client &client);

} // namespace zt

#pragma once

namespace zt {

class ZTComponentRegistrar;

// The footer's parts: the logo, the indicators, the status panel, the chat listener.
void registerFooterComponents(ZTComponentRegistrar &registrar);

} // namespace zt

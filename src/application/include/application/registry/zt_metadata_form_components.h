#pragma once

namespace zt {

class ZTComponentRegistrar;

// The definition settings forms, each under "zt-metadata-form-" and its input type in dash
// case.
void registerMetadataFormComponents(ZTComponentRegistrar &registrar);

} // namespace zt

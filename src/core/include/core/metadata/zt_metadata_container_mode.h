#pragma once

namespace zt {

// Whether a metadata container edits its record's fields or only shows them.
enum class ZTMetadataContainerMode { edit, view };

} // namespace zt

#pragma once

#include "pkg_core/shared_enums.h"

namespace zt {

// Implemented by the component a metadata input type's viewer tag builds.
class IMetadataViewerComponent
{
public:
    virtual ~IMetadataViewerComponent() = default;
    // Whether the viewer shows its value in that view type; the answer is the viewer's own.
    virtual bool hasComponentForViewType(ViewType viewType) const = 0;
};

// Implemented by the component a metadata input type's editor tag builds.
class IMetadataEditorComponent
{
public:
    virtual ~IMetadataEditorComponent() = default;
    // Whether the editor edits its value in that view type; the answer is the editor's own.
    virtual bool hasComponentForViewType(ViewType viewType) const = 0;
};

} // namespace zt

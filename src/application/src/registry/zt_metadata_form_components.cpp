/*
 * Registers one constructor per metadata form kind, under the tag derived from that kind's input
 * type, so the list in metadataFormKinds() decides what is registered.
 */
#include "application/registry/zt_metadata_form_components.h"

#include "core/metadata/zt_metadata_forms.h"
#include "pkg_core_ui/zt_component_registrar.h"
#include "widgets/metadata_forms/zt_metadata_forms.h"

namespace zt {

void registerMetadataFormComponents(ZTComponentRegistrar &registrar)
{
    for (const ZTMetadataFormKind kind : metadataFormKinds())
        registrar.add(metadataFormTag(metadataFormDescription(kind).inputType),
                      metadataFormConstructor(kind));
}

} // namespace zt

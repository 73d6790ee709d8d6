#pragma once

#include "widgets/metadata/zt_metadata_frames.h"

#include <QWidget>

#include <optional>

namespace zt {

// The registry's constructor of a viewer class: the key and a copy of the map.
template <class Viewer>
QWidget *createMetadataViewer(const std::optional<QString> &key, const std::optional<JsonMap> &map,
                              QWidget *parent)
{
    auto *viewer = new Viewer(key.value_or(QString()), MetadataViewerParameters::fromMap(map));
    if (parent)
        viewer->setParent(parent);
    return viewer;
}

} // namespace zt

// The constructor and `create` of a class declared by ZT_METADATA_VIEWER: the content is made
// when the viewer is made.
#define ZT_METADATA_VIEWER_BASICS(Name)                                                            \
    Name::Name(QString key, MetadataViewerParameters parameters)                                   \
        : ZTMetadataRenderedViewer(std::move(key), std::move(parameters))                          \
    {                                                                                              \
        rebuild();                                                                                 \
    }                                                                                              \
    QWidget *Name::create(const std::optional<QString> &key,                                       \
                          const std::optional<JsonMap> &parameters, QWidget *parent)               \
    {                                                                                              \
        return createMetadataViewer<Name>(key, parameters, parent);                                \
    }

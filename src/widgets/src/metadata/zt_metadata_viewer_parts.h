#pragma once

#include "widgets/metadata/zt_metadata_frames.h"

#include <QWidget>

// The constructor of a class declared by ZT_METADATA_VIEWER: the content is made when the
// viewer is made.
#define ZT_METADATA_VIEWER_BASICS(Name)                                                            \
    Name::Name(QString key, MetadataViewerParameters parameters)                                   \
        : ZTMetadataRenderedViewer(std::move(key), std::move(parameters))                          \
    {                                                                                              \
        rebuild();                                                                                 \
    }

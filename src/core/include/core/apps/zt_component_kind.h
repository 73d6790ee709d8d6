#pragma once

namespace zt {

// What a component is; the launch protocol opens applications as tabs and slideouts inside
// them, the others are built by their hosts (desktop, editions, metadata renderer, dashboard).
enum class ZTComponentKind {
    Application,
    DashboardTile,
    Slideout,
    Dialog,
    DesktopPart,
    EditionPart,
    MetadataControl,
};

} // namespace zt

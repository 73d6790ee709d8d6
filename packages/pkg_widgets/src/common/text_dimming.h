#pragma once

namespace zt {

class ZTTextLabel;

// Whether the label can draw itself dimmed as a disabled wrapper's opacity effect would: a
// plain text without picture, margin, indent or frame, and no style sheet to draw it.
bool drawsItselfDimmed(const ZTTextLabel &label);

} // namespace zt

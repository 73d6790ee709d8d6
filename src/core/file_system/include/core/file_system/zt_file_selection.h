#pragma once

#include "core/edit/zt_selection_lock.h"
#include "core/enums/zt_enums.h"

namespace zt {

// The Files selection: the focused pane's ids, of class "CorvaneFolder" under folder focus and
// "CorvaneFile" under file focus.
ZTSelection fileSystemSelection(FileSystemFocusMode focus, QList<qint64> ids);
// The focus a Files selection was made under.
FileSystemFocusMode focusOf(const ZTSelection &selection);

} // namespace zt

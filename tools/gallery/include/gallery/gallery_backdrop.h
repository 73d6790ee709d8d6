#pragma once

#include <QWidget>

namespace zt::gallery {

// A dialog shown as it opens over its window: centred on the modal barrier's dark layer.
QWidget *onBarrier(QWidget *dialog);

} // namespace zt::gallery

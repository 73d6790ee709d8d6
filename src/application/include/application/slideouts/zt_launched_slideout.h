#pragma once

#include "widgets/slideout/zt_slideout.h"

#include <QString>

namespace zt {

struct ZTComponentContext;

// The frame of a slideout launched as an application: the settings given, with the launch's
// caption in the header, side padding and the context's applications store.
ZTSlideout *launchedSlideout(const ZTComponentContext &context, const QString &componentId,
                             ZTSlideoutSettings settings, QWidget *parent);

} // namespace zt

#pragma once

#include "pkg_core/json_value.h"

#include <QString>

#include <optional>

class QWidget;

namespace zt {

struct ZTComponentContext;

// The registry's constructor of a component: builds it with the services of the context it is
// given as a child of the parent; the key and the parameters are the launch's. A component
// declares its own once, as `static ZTComponentConstructor create;`, and defines it in full.
using ZTComponentConstructor = QWidget *(const ZTComponentContext &context,
                                         const std::optional<QString> &key,
                                         const std::optional<JsonMap> &parameters, QWidget *parent);

} // namespace zt

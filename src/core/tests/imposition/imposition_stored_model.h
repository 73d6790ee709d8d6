#pragma once

#include "core/imposition/zt_imposition_parameters_model.h"

#include "pkg_core/json_object_v2.h"

#include <memory>

namespace zt::imposition_test {

// A model read from a stored definition's JSON text, as the editor opens one.
inline std::shared_ptr<ZTImpositionParametersModel> readStored(const char *json)
{
    return ZTImpositionParametersModel::fromJsonObject(
        JsonObjectV2::fromJsonString(QString::fromUtf8(json)));
}

} // namespace zt::imposition_test

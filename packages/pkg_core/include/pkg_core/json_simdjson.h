#pragma once

#include "pkg_core/json_value.h"

#include <simdjson.h>

namespace zt {

// Builds a JsonValue from an element that simdjson has already parsed, for readers that
// decode records straight from simdjson and keep free-form columns as JsonValue.
// Integers beyond the 64-bit signed range become reals.
JsonValue jsonValueFromDom(simdjson::dom::element element, JsonParseOptions options = {});

// The same for an on-demand value; consumes it. Throws JsonParseError on malformed input.
JsonValue jsonValueFromOnDemand(simdjson::ondemand::value value, JsonParseOptions options = {});

} // namespace zt

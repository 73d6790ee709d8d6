# cmake -DZT_ROOT=<source dir> -P ZtHeaderCheck.cmake
# Fails when a header of the client's upper layers reaches, through any chain of the project's
# own includes, a header that only code decoding or writing JSON should pay for: the record
# codec, the column templates or the JSON parser. Prints each such header with its chain.
cmake_minimum_required(VERSION 3.25)
if(NOT ZT_ROOT)
  message(FATAL_ERROR "ZT_ROOT is not set")
endif()

set(checked_dirs src/core src/widgets src/application)
set(zt_chain_rule codec)
set(zt_forbidden "protocol/generic/column.h;protocol/generic/record_codec.h;pkg_core/json_simdjson.h")
set(zt_forbidden_system "simdjson.h")
include(${CMAKE_CURRENT_LIST_DIR}/ZtIncludeChain.cmake)

set(headers "")
foreach(dir IN LISTS checked_dirs)
  file(GLOB_RECURSE found ${ZT_ROOT}/${dir}/*.h)
  list(APPEND headers ${found})
endforeach()
list(FILTER headers EXCLUDE REGEX "/tests/")
# The protocol's value headers and the client, which those layers' sources include; the codec,
# the serialisation managers and the module's records are the protocol's own business.
file(GLOB_RECURSE protocol_headers ${ZT_ROOT}/src/protocol/include/*.h)
list(FILTER protocol_headers EXCLUDE REGEX
     "/protocol/(generic|serialization|kalvara)/|/wire/wire_columns\\.h$")
list(APPEND headers ${protocol_headers})

zt_report_chains("${headers}" failures)
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} headers reach the record codec or the JSON parser; include "
                      "the record's value header and decode in a source (docs/design/build.md)")
endif()
message("No header of ${checked_dirs} or of the protocol's values reaches the record codec or the JSON parser")

# cmake -DZT_ROOT=<source dir> -P ZtHeaderCheck.cmake
# Fails when a header of the client's upper layers reaches, through any chain of the project's
# own includes, a header that only code decoding or writing JSON should pay for: the record
# codec, the column templates or the JSON parser. Prints each such header with its chain.
cmake_minimum_required(VERSION 3.25)
if(NOT ZT_ROOT)
  message(FATAL_ERROR "ZT_ROOT is not set")
endif()

set(checked_dirs src/core src/widgets src/application)
set(forbidden "protocol/generic/column.h;protocol/generic/record_codec.h;pkg_core/json_simdjson.h")
set(forbidden_system "simdjson.h")

file(GLOB include_dirs LIST_DIRECTORIES true ${ZT_ROOT}/packages/*/include ${ZT_ROOT}/src/*/include
     ${ZT_ROOT}/src/*/*/include ${ZT_ROOT}/tests/*/include)

# The header that an include names: beside the including file first, then the include folders.
function(zt_resolve from name out)
  get_filename_component(dir ${from} DIRECTORY)
  if(EXISTS ${dir}/${name} AND NOT IS_DIRECTORY ${dir}/${name})
    set(${out} ${dir}/${name} PARENT_SCOPE)
    return()
  endif()
  foreach(inc IN LISTS include_dirs)
    if(EXISTS ${inc}/${name})
      set(${out} ${inc}/${name} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE) # generated or outside the project
endfunction()

# The chain from the header to the first forbidden one it reaches, or "" (memoised).
function(zt_chain header out)
  get_property(known GLOBAL PROPERTY "zt_chain:${header}" SET)
  if(known)
    get_property(chain GLOBAL PROPERTY "zt_chain:${header}")
    set(${out} "${chain}" PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL PROPERTY "zt_chain:${header}" "") # cuts include cycles
  file(STRINGS ${header} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  set(result "")
  foreach(line IN LISTS lines)
    if(line MATCHES "include[ \t]*<([^>]+)>")
      if(CMAKE_MATCH_1 IN_LIST forbidden_system)
        set(result "<${CMAKE_MATCH_1}>")
        break()
      endif()
    elseif(line MATCHES "include[ \t]*\"([^\"]+)\"")
      set(name ${CMAKE_MATCH_1})
      if(name IN_LIST forbidden)
        set(result "${name}")
        break()
      endif()
      zt_resolve(${header} ${name} path)
      if(path)
        zt_chain(${path} sub)
        if(sub)
          set(result "${name} -> ${sub}")
          break()
        endif()
      endif()
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY "zt_chain:${header}" "${result}")
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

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

set(failures 0)
foreach(header IN LISTS headers)
  zt_chain(${header} chain)
  if(chain)
    file(RELATIVE_PATH shown ${ZT_ROOT} ${header})
    message("${shown} -> ${chain}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} headers reach the record codec or the JSON parser; include "
                      "the record's value header and decode in a source (docs/design/build.md)")
endif()
message("No header of ${checked_dirs} or of the protocol's values reaches the record codec or the JSON parser")

# cmake -DZT_ROOT=<source dir> [-DZT_MAX_LINES=600] -P ZtClassSizeCheck.cmake
# Fails when a class of an application's feature folder (application/applications/<feature>)
# is over ZT_MAX_LINES lines, counting its header and its source together (files of one base
# name, the folder's private headers included). Prints each such class with its count.
cmake_minimum_required(VERSION 3.25)
if(NOT ZT_ROOT)
  message(FATAL_ERROR "ZT_ROOT is not set")
endif()
if(NOT ZT_MAX_LINES)
  set(ZT_MAX_LINES 600)
endif()

set(app ${ZT_ROOT}/src/application)
file(GLOB features LIST_DIRECTORIES true RELATIVE ${app}/src/applications
     ${app}/src/applications/*)
set(failures 0)
set(checked 0)
foreach(feature IN LISTS features)
  if(NOT IS_DIRECTORY ${app}/src/applications/${feature})
    continue()
  endif()
  file(GLOB files ${app}/src/applications/${feature}/*.cpp ${app}/src/applications/${feature}/*.h
       ${app}/include/application/applications/${feature}/*.h)
  set(names "")
  foreach(file IN LISTS files)
    get_filename_component(name ${file} NAME_WE)
    list(APPEND names ${name})
    # Lines as wc counts them: the line ends.
    file(READ ${file} text)
    string(REGEX REPLACE "[^\n]" "" ends "${text}")
    string(LENGTH "${ends}" count)
    if(NOT DEFINED lines_${feature}_${name})
      set(lines_${feature}_${name} 0)
    endif()
    math(EXPR lines_${feature}_${name} "${lines_${feature}_${name}} + ${count}")
  endforeach()
  list(REMOVE_DUPLICATES names)
  foreach(name IN LISTS names)
    math(EXPR checked "${checked} + 1")
    if(lines_${feature}_${name} GREATER ZT_MAX_LINES)
      message("${feature}/${name}: ${lines_${feature}_${name}} lines")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no class found under ${app}/src/applications/<feature>")
endif()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} classes of the applications' feature folders are over "
                      "${ZT_MAX_LINES} lines, header and source together: move a coherent "
                      "piece out (state and decisions to src/core/<feature>, a part to a class "
                      "of its own)")
endif()
message("No class of the ${checked} in the applications' feature folders is over ${ZT_MAX_LINES} lines")

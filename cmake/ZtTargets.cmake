# One helper per kind of target, so every folder's CMakeLists reads the same.
# Sources are globbed so that adding a file needs no edit of a shared list.

set(ZT_QT_DEFINES
    QT_NO_CAST_TO_ASCII
    QT_USE_QSTRINGBUILDER
    QT_NO_JAVA_STYLE_ITERATORS
    QT_NO_KEYWORDS
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_FOREACH)

set(ZT_STD_LIBRARY_FIXES "${CMAKE_CURRENT_LIST_DIR}/zt_std_library_fixes.h")

function(zt_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                         "SHELL:-include ${ZT_STD_LIBRARY_FIXES}")
  if(ZT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_compile_definitions(${target} PRIVATE ${ZT_QT_DEFINES})
endfunction()

# Not for batched targets: a batch parses its headers once anyway, and a sanitizer build's
# precompiled header costs about what it saves there.
function(zt_use_pch target)
  if(ZT_PCH AND NOT ZT_UNITY_HERE)
    target_precompile_headers(${target} PRIVATE
      <QtCore/QObject> <QtCore/QString> <QtCore/QList> <QtCore/QHash>
      <QtCore/QDateTime> <QtCore/QVariant>
      <memory> <optional> <string> <vector> <functional>)
  endif()
endfunction()

# Batches of sources for the targets of the folders that take part (ZT_UNITY, CMakeLists.txt).
function(zt_use_unity target)
  if(ZT_UNITY_HERE)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                                               UNITY_BUILD_BATCH_SIZE ${ZT_UNITY_BATCH_HERE})
  endif()
endfunction()

# zt_add_library(<name> [DEPS <targets...>] [PRIVATE_DEPS <targets...>] [EXCLUDE <files...>])
# A static library from the folder's include/ and src/, with the tests of
# tests/ (if any) in one GoogleTest executable named <name>_tests. EXCLUDE leaves out sources
# (relative to the folder) that the folder builds on its own.
function(zt_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;TEST_DEPS;TEST_LABELS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/src/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/include/*.h ${CMAKE_CURRENT_SOURCE_DIR}/src/*.qrc)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  if(NOT srcs)
    return() # a folder joins the build with its first source
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                     PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  zt_set_warnings(${name})
  zt_use_pch(${name})
  zt_use_unity(${name})
  if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    zt_add_tests(${name}_tests DIR ${CMAKE_CURRENT_SOURCE_DIR}/tests
                 DEPS ${name} ${ARG_TEST_DEPS} LABELS unit ${ARG_TEST_LABELS})
  endif()
endfunction()

# zt_add_tests(<name> DIR <folder> DEPS <targets...> [LABELS <labels...>])
# Every *.cpp of the folder in one executable; each GoogleTest suite becomes a CTest test.
# The shared main starts a QApplication on the offscreen platform.
function(zt_add_tests name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE test_srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp ${ARG_DIR}/*.h ${ARG_DIR}/*.qrc)
  if(NOT test_srcs)
    return()
  endif()
  add_executable(${name} ${test_srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} zt_test_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${ARG_DIR})
  zt_set_warnings(${name})
  zt_use_pch(${name})
  zt_use_unity(${name})
  # One CTest test per test suite, found when CTest starts (ZtTestSuites.cmake).
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake")
  file(GENERATE OUTPUT "${include_file}"
       CONTENT "include(\"${ZT_TEST_SUITES_SCRIPT}\")\nzt_add_test_suites(\"$<TARGET_FILE:${name}>\" \"${ARG_LABELS}\")\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

set(ZT_TEST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/ZtTestSuites.cmake")

# zt_add_bench(<name> SOURCES <files...> DEPS <targets...>): the program zt_bench_<name>, run by
# scripts/bench.sh. The release preset builds them to measure; the sanitizer preset builds them
# only so that CI sees them compile. The target zt_benchmarks builds them all (bench/CMakeLists.txt).
function(zt_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(zt_bench_${name} ${ARG_SOURCES})
  set_target_properties(zt_bench_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
  target_link_libraries(zt_bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  zt_set_warnings(zt_bench_${name})
  add_dependencies(zt_benchmarks zt_bench_${name})
endfunction()

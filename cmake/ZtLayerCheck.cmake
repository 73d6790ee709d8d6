# cmake -DZT_ROOT=<source dir> -DZT_QT_WIDGETS_DIR=<QtWidgets include folder> -P ZtLayerCheck.cmake
# Fails when a layer reaches, through any chain of the project's own includes, what only a
# higher layer may use: a source or header of src/core (its file_system folder included) or of
# the widget-free packages (pkg_rich_text_editor, pkg_filename_composer, pkg_pdflib_tokens,
# pkg_penrova) a Qt Widgets header, or one of src/widgets the server client. Prints each such
# file with its chain.
cmake_minimum_required(VERSION 3.25)
if(NOT ZT_ROOT OR NOT ZT_QT_WIDGETS_DIR)
  message(FATAL_ERROR "ZT_ROOT and ZT_QT_WIDGETS_DIR must be set")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/ZtIncludeChain.cmake)

function(zt_layer_files dir out)
  file(GLOB_RECURSE found ${ZT_ROOT}/${dir}/*.h ${ZT_ROOT}/${dir}/*.cpp)
  list(FILTER found EXCLUDE REGEX "/tests/")
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Core is widget-free. The one exception: an application's info keeps a guarded pointer to
# the screen built for it, and only its source needs the class for that.
file(GLOB widget_headers RELATIVE ${ZT_QT_WIDGETS_DIR} ${ZT_QT_WIDGETS_DIR}/Q*)
list(FILTER widget_headers EXCLUDE REGEX "\\.h$")
set(zt_chain_rule core)
set(zt_forbidden "")
set(zt_forbidden_system ${widget_headers})
set(zt_forbidden_system_regex "^QtWidgets(/|$)")
zt_layer_files(src/core core_files)
list(REMOVE_ITEM core_files ${ZT_ROOT}/src/core/src/apps/zt_application_info.cpp)
# The packages of models and pure functions that dialogs and editors build on; the layout
# editor's document package among them (its views come in a later layer).
foreach(package pkg_rich_text_editor pkg_filename_composer pkg_pdflib_tokens pkg_penrova)
  zt_layer_files(packages/${package} package_files)
  list(APPEND core_files ${package_files})
endforeach()
zt_report_chains("${core_files}" core_failures)

# A widget shows what services answer; it never holds the server client.
set(zt_chain_rule widgets)
set(zt_forbidden "protocol/client/client.h")
set(zt_forbidden_system "")
set(zt_forbidden_system_regex "")
zt_layer_files(src/widgets widget_files)
zt_report_chains("${widget_files}" widget_failures)

if(core_failures GREATER 0 OR widget_failures GREATER 0)
  message(FATAL_ERROR "${core_failures} core or widget-free package files reach Qt Widgets, ${widget_failures} widget "
                      "files reach the server client (docs/design/build.md)")
endif()
message("No core or widget-free package file reaches Qt Widgets and no widget file reaches the server client")

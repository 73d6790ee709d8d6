# cmake -DZT_ROOT=<source dir> -P ZtLookupCheck.cmake
# Fails when a source or header of src/core, src/widgets or src/application (tests aside) looks
# a service up through the widget tree outside the named files of docs/design.md ("Look-ups through the
# widget tree"): a screen takes its services from the context it is built with. Prints each
# file and line.
cmake_minimum_required(VERSION 3.25)
if(NOT ZT_ROOT)
  message(FATAL_ERROR "ZT_ROOT must be set")
endif()

# The named files, each with its reason in docs/design.md; keep both lists alike.
set(zt_allowed
    # The bridge that reads a filled scope into a context, once.
    src/widgets/src/common/zt_scope_context.cpp
    # The root composition fills the root scope and reads what it made.
    src/core/src/composition/zt_provide_core.cpp
    src/core/src/session/zt_sign_in_bootstrap.cpp
    src/application/src/root/server_connection_controller.cpp
    src/application/src/root/zt_provide_shell.cpp
    src/application/src/startup/zt_program.cpp
    # Layout models a form, a scaffold and a list hand down to whatever is placed in them.
    src/widgets/src/form/zt_form_field_model.cpp
    src/widgets/src/scaffold/zt_scaffold_model.cpp
    src/widgets/include/widgets/lists/zt_list_scope.h
    src/widgets/src/lists/zt_list_scope.cpp
    # A list's one set of cell states, which its cells share.
    src/widgets/src/cells/zt_record_cells.cpp
    # The button style of the nearest styled scope.
    src/widgets/src/buttons/zt_button.cpp
    # A selection dialog lies over the window, outside its opener: it links the opener's scope
    # for the form widths of its lists.
    src/widgets/src/dialogs/zt_selection_dialogs.cpp)

# maybeOf<T>, read<T>, the scope of a widget, and the old look-up helpers; a consumer or
# selector that is not handed its values reads them from the tree.
set(zt_lookup_regex
    "(maybeOf<|[^A-Za-z_]read<|ZTProvider::scopeOf|servicesAbove|ZTPlacedPartDependencies|ZTConsumer<[^>;]*>\\([^,;()]+,[ \n\t]*\\[|ZTSelector<[^>;]*>\\([^,;()]+,[ \n\t]*\\[)")

set(failures 0)
foreach(dir src/core src/widgets src/application)
  file(GLOB_RECURSE found RELATIVE ${ZT_ROOT} ${ZT_ROOT}/${dir}/*.h ${ZT_ROOT}/${dir}/*.cpp)
  list(FILTER found EXCLUDE REGEX "/tests/")
  foreach(path IN LISTS found)
    if(path IN_LIST zt_allowed)
      continue()
    endif()
    file(READ ${ZT_ROOT}/${path} text)
    string(REGEX MATCHALL "${zt_lookup_regex}" hits "${text}")
    if(hits)
      list(LENGTH hits count)
      math(EXPR failures "${failures} + ${count}")
      foreach(hit IN LISTS hits)
        string(REGEX REPLACE "[\n\t ]+" " " hit "${hit}")
        message("${path}: ${hit}")
      endforeach()
    endif()
  endforeach()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} look-ups through the widget tree outside the named files "
                      "(docs/design.md, \"Look-ups through the widget tree\")")
endif()
message("No look-up through the widget tree outside the named files")

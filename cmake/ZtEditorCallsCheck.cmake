# cmake -DZT_ROOT=<source dir> -P ZtEditorCallsCheck.cmake
# Fails when a record, file or batch editor slideout calls the server itself: a save, a
# validation, a derivation or a render goes through the editor's edit session or a core flow,
# never from the screen. Prints each call with its file and line.
cmake_minimum_required(VERSION 3.25)
if(NOT ZT_ROOT)
  message(FATAL_ERROR "ZT_ROOT is not set")
endif()

set(folders "")
foreach(editor IN ITEMS record_editors file_records batch_editor)
  list(APPEND folders ${ZT_ROOT}/src/application/src/slideouts/${editor}
       ${ZT_ROOT}/src/application/include/application/slideouts/${editor})
endforeach()
set(files "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE found ${folder}/*.h ${folder}/*.cpp)
  list(APPEND files ${found})
endforeach()
list(LENGTH files checked)
if(checked EQUAL 0)
  message(FATAL_ERROR "no editor slideout found under ${ZT_ROOT}/src/application")
endif()

# An endpoint group of the client (client->corvaneFilePersister.update(...)), the call wrapper,
# a persister's call, or the file editor's calls.
set(calls
    "corvane[A-Z][A-Za-z]*\\.[A-Za-z]+\\("
    "doClientCall"
    "[Pp]ersister(\\(\\))?\\.(validate|insert|update|read)\\("
    "ZTFileRecordCalls::(syncFields|renderVolatile)")
set(failures 0)
foreach(path IN LISTS files)
  file(STRINGS ${path} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    foreach(call IN LISTS calls)
      if(line MATCHES "${call}")
        file(RELATIVE_PATH shown ${ZT_ROOT} ${path})
        string(STRIP "${line}" text)
        message("${shown}:${number}: ${text}")
        math(EXPR failures "${failures} + 1")
        break()
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} server calls in the editor slideouts: they save through "
                      "their edit session (docs/design/record-editors.md)")
endif()
message("No server call in ${checked} files of the editor slideouts")

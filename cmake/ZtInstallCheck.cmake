# Installs the build tree into a folder of its own and checks what arrives there: exactly the
# program, its desktop entry, its icons (each PNG of its own size) and its metainfo; an entry
# and a metainfo that their validators accept; a program that runs from there. The folder is
# removed after a pass (it holds a copy of the program) and kept after a failure.
# cmake -DZT_BUILD=<build tree> -DZT_APP_ID=<id> -DZT_DESKTOP_FILE_VALIDATE=<program>
#       -DZT_APPSTREAMCLI=<program> -P ZtInstallCheck.cmake

set(prefix ${ZT_BUILD}/install-check)
set(icons share/icons/hicolor)
set(expected
    bin/zmm
    share/applications/${ZT_APP_ID}.desktop
    share/metainfo/${ZT_APP_ID}.metainfo.xml
    ${icons}/scalable/apps/${ZT_APP_ID}.svg)
set(sizes 16 22 24 32 48 64 128 256 512)
foreach(size IN LISTS sizes)
  list(APPEND expected ${icons}/${size}x${size}/apps/${ZT_APP_ID}.png)
endforeach()

file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${ZT_BUILD} --prefix ${prefix}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${prefix} ${prefix}/*)
set(unexpected ${installed})
list(REMOVE_ITEM unexpected ${expected})
set(missing ${expected})
list(REMOVE_ITEM missing ${installed})
if(unexpected OR missing)
  string(REPLACE ";" "\n  " unexpected "${unexpected}")
  string(REPLACE ";" "\n  " missing "${missing}")
  message(FATAL_ERROR "The install differs from the expected files.\n"
                      "Installed but not expected:\n  ${unexpected}\nExpected but missing:\n  ${missing}")
endif()

# A PNG's width and height are the two big-endian numbers after its signature and IHDR header.
foreach(size IN LISTS sizes)
  set(png ${prefix}/${icons}/${size}x${size}/apps/${ZT_APP_ID}.png)
  file(READ ${png} header HEX OFFSET 16 LIMIT 8)
  string(SUBSTRING "${header}" 0 8 width)
  string(SUBSTRING "${header}" 8 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT width EQUAL size OR NOT height EQUAL size)
    message(FATAL_ERROR "${png} is ${width}x${height}, not ${size}x${size}")
  endif()
endforeach()

foreach(tool ZT_DESKTOP_FILE_VALIDATE ZT_APPSTREAMCLI)
  if(NOT EXISTS "${${tool}}")
    message(FATAL_ERROR "${tool} not found (scripts/install-deps.sh installs desktop-file-utils "
                        "and appstream)")
  endif()
endforeach()
# It exits with an error only for errors; its warnings are findings too.
execute_process(COMMAND ${ZT_DESKTOP_FILE_VALIDATE} ${prefix}/share/applications/${ZT_APP_ID}.desktop
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR output MATCHES "(error|warning):")
  message(FATAL_ERROR "desktop-file-validate:\n${output}")
endif()
# The metainfo on its own, then within the tree: its launchable names the installed entry.
foreach(validation "validate;${prefix}/share/metainfo/${ZT_APP_ID}.metainfo.xml"
                   "validate-tree;${prefix}")
  execute_process(COMMAND ${ZT_APPSTREAMCLI} ${validation} --no-net
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    list(JOIN validation " " validation)
    message(FATAL_ERROR "appstreamcli ${validation}:\n${output}")
  endif()
endforeach()

execute_process(COMMAND ${prefix}/bin/zmm --help
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT output MATCHES "--host")
  message(FATAL_ERROR "the installed zmm --help ended with ${result}:\n${output}${errors}")
endif()

file(REMOVE_RECURSE ${prefix})
list(LENGTH expected count)
message(STATUS "The install holds the ${count} expected files; entry and metainfo are valid")

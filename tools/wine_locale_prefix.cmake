# SPDX-FileCopyrightText: 2026 The Varnex authors
# SPDX-License-Identifier: Apache-2.0
# Makes or removes the Wine prefix in which the tests of one user locale run
# (see tests/CMakeLists.txt: why a locale has a prefix of its own).
#
#   cmake -DWINE=... -DPREFIX=<absolute path> -DLOCALE=de_DE.UTF-8 -DACTION=create
#         -P wine_locale_prefix.cmake
#   cmake -DWINE=... -DPREFIX=<absolute path> -DACTION=remove -P wine_locale_prefix.cmake
#
# create: removes what an interrupted run left there and sets the prefix up
# with LOCALE as the user's locale (a few seconds). remove: ends the prefix's
# Wine server and deletes the prefix.
foreach(var WINE PREFIX ACTION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
if(NOT IS_ABSOLUTE "${PREFIX}")
  message(FATAL_ERROR "PREFIX must be an absolute path (Wine refuses others): ${PREFIX}")
endif()

get_filename_component(wine_dir ${WINE} DIRECTORY)
find_program(WINESERVER wineserver HINTS ${wine_dir} /usr/lib/wine)
if(NOT WINESERVER)
  message(FATAL_ERROR "wineserver not found beside ${WINE}")
endif()

function(end_server)
  if(EXISTS ${PREFIX})
    # -k ends the server and its programs; -w returns once it is gone, so that
    # nothing writes into the prefix while it is deleted.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${PREFIX} ${WINESERVER} -k
                    OUTPUT_QUIET ERROR_QUIET)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${PREFIX} ${WINESERVER} -w
                    OUTPUT_QUIET ERROR_QUIET)
    file(REMOVE_RECURSE ${PREFIX})
  endif()
endfunction()

if(ACTION STREQUAL "create")
  if(NOT DEFINED LOCALE)
    message(FATAL_ERROR "LOCALE is not set")
  endif()
  end_server()
  get_filename_component(parent ${PREFIX} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  # Without mscoree and mshtml, wineboot does not look for Wine's .NET and
  # HTML engines, which no test needs (half the setup time).
  execute_process(COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${PREFIX} LC_ALL=${LOCALE}
                          WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
                          ${WINE} wineboot -i
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0 OR NOT EXISTS ${PREFIX}/user.reg)
    message(FATAL_ERROR "wineboot failed (${result}) for ${PREFIX}:\n${output}")
  endif()
elseif(ACTION STREQUAL "remove")
  end_server()
else()
  message(FATAL_ERROR "ACTION is create or remove, not ${ACTION}")
endif()

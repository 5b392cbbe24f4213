# SPDX-FileCopyrightText: 2026 The Varnex authors
# SPDX-License-Identifier: Apache-2.0
# Icon, version information and manifest of the Windows programs.
#
#   varnex_windows_resources(<target> NAME <file name without .exe>
#                            DESCRIPTION <text> [COMMON_CONTROLS])
#
# The version is the project's one version. The icon is made at build time
# from gui/varnex.svg (rsvg-convert draws each size, icotool packs them).
# COMMON_CONTROLS: the window program's controls with the system's visual
# styles (common controls version 6).
enable_language(RC)

find_program(VARNEX_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(VARNEX_ICOTOOL icotool REQUIRED)

set(VARNEX_ICON ${PROJECT_BINARY_DIR}/windows-resources/varnex.ico CACHE INTERNAL "The Windows programs' icon")
if(NOT TARGET varnex_windows_icon)
  set(sizes 16 20 24 32 40 48 64 256)
  set(pngs "")
  foreach(size IN LISTS sizes)
    set(png ${PROJECT_BINARY_DIR}/windows-resources/varnex-${size}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${VARNEX_RSVG_CONVERT} -w ${size} -h ${size} -o ${png}
              ${PROJECT_SOURCE_DIR}/gui/varnex.svg
      DEPENDS ${PROJECT_SOURCE_DIR}/gui/varnex.svg VERBATIM)
    list(APPEND pngs ${png})
  endforeach()
  # The 256-pixel picture stays PNG inside the icon (--raw), as Windows takes it.
  list(POP_BACK pngs large)
  add_custom_command(OUTPUT ${VARNEX_ICON}
    COMMAND ${VARNEX_ICOTOOL} -c -o ${VARNEX_ICON} ${pngs} --raw=${large}
    DEPENDS ${pngs} ${large} VERBATIM)
  add_custom_target(varnex_windows_icon DEPENDS ${VARNEX_ICON})
endif()

function(varnex_windows_resources target)
  cmake_parse_arguments(RC "COMMON_CONTROLS" "NAME;DESCRIPTION" "" ${ARGN})
  set(VARNEX_RC_NAME ${RC_NAME})
  set(VARNEX_RC_DESCRIPTION ${RC_DESCRIPTION})
  set(VARNEX_RC_ICON ${VARNEX_ICON})
  set(VARNEX_RC_DEPENDENCIES "")
  if(RC_COMMON_CONTROLS)
    set(VARNEX_RC_DEPENDENCIES [[
  <dependency>
    <dependentAssembly>
      <assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls" version="6.0.0.0"
                        processorArchitecture="*" publicKeyToken="6595b64144ccf1df" language="*"/>
    </dependentAssembly>
  </dependency>
]])
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}-resources)
  set(VARNEX_RC_MANIFEST ${dir}/${RC_NAME}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/program.manifest.in ${VARNEX_RC_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/program.rc.in ${dir}/${RC_NAME}.rc @ONLY)
  set_source_files_properties(${dir}/${RC_NAME}.rc PROPERTIES
    OBJECT_DEPENDS "${VARNEX_ICON};${VARNEX_RC_MANIFEST}")
  target_sources(${target} PRIVATE ${dir}/${RC_NAME}.rc)
  add_dependencies(${target} varnex_windows_icon)
endfunction()

# SPDX-FileCopyrightText: 2026 The Varnex authors
# SPDX-License-Identifier: Apache-2.0
# The ZIP for Windows users (cpack in the windows build; tools/run-windows-tests):
# varnex-<version>-windows-x64.zip with varnexcl.exe, varnex.exe, the README, the user
# guide, the licence (LICENSE, NOTICE) and the third-party notices at the top
# of the ZIP. Only the component below goes in: the library, headers
# and manual pages of the Linux install stay out.
set(VARNEX_ZIP_COMPONENT windows_zip)
install(TARGETS varnexcl varnex RUNTIME DESTINATION . COMPONENT ${VARNEX_ZIP_COMPONENT})
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/user-guide.md
              ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/NOTICE
              ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES
        DESTINATION . COMPONENT ${VARNEX_ZIP_COMPONENT})

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME varnex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Varnex project")
set(CPACK_PACKAGE_FILE_NAME varnex-${PROJECT_VERSION}-windows-x64)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${VARNEX_ZIP_COMPONENT})
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_STRIP_FILES ON)
include(CPack)

# The installer (packaging/windows/varnex.nsi, built with NSIS's makensis):
# build/windows/varnex-<version>-windows-x64-setup.exe, from the stripped
# programs and the same documents as the ZIP.
find_program(VARNEX_MAKENSIS makensis)
find_program(VARNEX_MINGW_STRIP ${VARNEX_MINGW_TRIPLET}-strip)
if(VARNEX_MAKENSIS AND VARNEX_MINGW_STRIP)
  set(stage ${PROJECT_BINARY_DIR}/installer-stage)
  set(setup ${PROJECT_BINARY_DIR}/varnex-${PROJECT_VERSION}-windows-x64-setup.exe)
  set(documents ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/user-guide.md
                ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/NOTICE
                ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES)
  add_custom_command(OUTPUT ${setup}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
    COMMAND ${VARNEX_MINGW_STRIP} -o ${stage}/varnex.exe $<TARGET_FILE:varnex>
    COMMAND ${VARNEX_MINGW_STRIP} -o ${stage}/varnexcl.exe $<TARGET_FILE:varnexcl>
    COMMAND ${CMAKE_COMMAND} -E copy ${documents} ${stage}
    COMMAND ${VARNEX_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION}
            -DDISPLAY_VERSION=${VARNEX_DISPLAY_VERSION} -DSTAGE=${stage} -DICON=${VARNEX_ICON}
            -DOUTFILE=${setup} ${CMAKE_CURRENT_SOURCE_DIR}/windows/varnex.nsi
    DEPENDS varnex varnexcl varnex_windows_icon ${documents}
            ${CMAKE_CURRENT_SOURCE_DIR}/windows/varnex.nsi
    VERBATIM)
  add_custom_target(windows_installer DEPENDS ${setup})
endif()

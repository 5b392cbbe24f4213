# SPDX-FileCopyrightText: 2026 The Varnex authors
# SPDX-License-Identifier: Apache-2.0
# The ZIP for Windows users (cpack in the windows build; tools/run-windows-tests):
# varnex-<version>-windows-x64.zip with varnexcl.exe, the README, the user
# guide, the licence (LICENSE, NOTICE) and the third-party notices at the top
# of the ZIP. Only the component below goes in: the library, headers
# and manual pages of the Linux install stay out.
set(VARNEX_ZIP_COMPONENT windows_zip)
install(TARGETS varnexcl RUNTIME DESTINATION . COMPONENT ${VARNEX_ZIP_COMPONENT})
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

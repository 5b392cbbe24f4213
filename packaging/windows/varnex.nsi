; SPDX-FileCopyrightText: 2026 The Varnex authors
; SPDX-License-Identifier: Apache-2.0
; The Windows installer: varnex-<version>-windows-x64-setup.exe.
;
; Installs for the current user only, without administrator rights, into
; %LOCALAPPDATA%\Programs\Varnex: the window program varnex.exe, the console
; program varnexcl.exe and the documents. A Start menu entry opens the window;
; .jvb files open with Varnex and Varnex is offered under "Open with" for
; them (HKCU\Software\Classes). The uninstaller removes all of it, the
; window's settings (HKCU\Software\Varnex) too. /S installs and uninstalls
; silently; /D=<folder> (last on the command line) picks another folder.
;
; Built by packaging/windows_installer.cmake, which defines VERSION,
; DISPLAY_VERSION, STAGE (the folder holding the files to install), ICON and
; OUTFILE.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define PRODUCT "Varnex"
!define PROGID "Varnex.Backup"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Varnex"
!define CLASSES "Software\Classes"

Name "${PRODUCT} ${DISPLAY_VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Varnex"
InstallDirRegKey HKCU "Software\Varnex" "InstallFolder"
BrandingText "${PRODUCT} ${DISPLAY_VERSION}"

VIProductVersion "${VERSION}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "Varnex project"
VIAddVersionKey "FileDescription" "${PRODUCT} ${DISPLAY_VERSION} setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${DISPLAY_VERSION}"
VIAddVersionKey "LegalCopyright" "Copyright 2026 The Varnex authors, Apache License 2.0"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\varnex.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Varnex"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSE"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section "Varnex" Main
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "${STAGE}/varnex.exe"
  File "${STAGE}/varnexcl.exe"
  File "${STAGE}/README.md"
  File "${STAGE}/user-guide.md"
  File "${STAGE}/LICENSE"
  File "${STAGE}/NOTICE"
  File "${STAGE}/THIRD-PARTY-NOTICES"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortCut "$SMPROGRAMS\Varnex.lnk" "$INSTDIR\varnex.exe" "" "$INSTDIR\varnex.exe" 0 \
    SW_SHOWNORMAL "" "Convert organizer backup files"

  ; The file type of backups, opened with the window program.
  WriteRegStr HKCU "${CLASSES}\${PROGID}" "" "Organizer backup file"
  WriteRegStr HKCU "${CLASSES}\${PROGID}\DefaultIcon" "" '"$INSTDIR\varnex.exe",0'
  WriteRegStr HKCU "${CLASSES}\${PROGID}\shell\open\command" "" '"$INSTDIR\varnex.exe" "%1"'
  WriteRegStr HKCU "${CLASSES}\.jvb" "" "${PROGID}"
  WriteRegStr HKCU "${CLASSES}\.jvb\OpenWithProgids" "${PROGID}" ""
  ; "Open with" lists Varnex for .jvb files (and for any file it is chosen for).
  WriteRegStr HKCU "${CLASSES}\Applications\varnex.exe" "FriendlyAppName" "Varnex"
  WriteRegStr HKCU "${CLASSES}\Applications\varnex.exe\SupportedTypes" ".jvb" ""
  WriteRegStr HKCU "${CLASSES}\Applications\varnex.exe\shell\open\command" "" \
    '"$INSTDIR\varnex.exe" "%1"'
  WriteRegStr HKCU "Software\Varnex" "InstallFolder" "$INSTDIR"

  ; Apps & features lists Varnex for this user.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} ${DISPLAY_VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Varnex project"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\varnex.exe",0'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0

  ; Explorer shows the new file type at once (SHCNE_ASSOCCHANGED).
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
  Delete "$INSTDIR\varnex.exe"
  Delete "$INSTDIR\varnexcl.exe"
  Delete "$INSTDIR\README.md"
  Delete "$INSTDIR\user-guide.md"
  Delete "$INSTDIR\LICENSE"
  Delete "$INSTDIR\NOTICE"
  Delete "$INSTDIR\THIRD-PARTY-NOTICES"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Varnex.lnk"

  ; .jvb keeps a program another installer gave it; only Varnex's own is taken.
  ReadRegStr $0 HKCU "${CLASSES}\.jvb" ""
  StrCmp $0 "${PROGID}" 0 +2
    DeleteRegValue HKCU "${CLASSES}\.jvb" ""
  DeleteRegValue HKCU "${CLASSES}\.jvb\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty HKCU "${CLASSES}\.jvb\OpenWithProgids"
  DeleteRegKey /ifempty HKCU "${CLASSES}\.jvb"
  DeleteRegKey HKCU "${CLASSES}\${PROGID}"
  DeleteRegKey HKCU "${CLASSES}\Applications\varnex.exe"
  DeleteRegKey HKCU "Software\Varnex"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

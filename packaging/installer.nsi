; The per-user installer of QUILLET! vespera and its uninstaller. No administrator is needed:
; everything goes into the user's own folders and HKEY_CURRENT_USER.
; make_release.py passes VERSION, FULL_VERSION, FILES (the release's file lists), OUTFILE, ICON
; and MENU_SKIN (a sample skin of the release, relative to the install folder).

Unicode true
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include WinMessages.nsh

!define PRODUCT "QUILLET! vespera"
!define PUBLISHER "Vornell"
!define SETTINGS_KEY "SOFTWARE\Vornell\Q!v\3.x"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\QUILLET! vespera"
; Where the program itself writes its shortcuts: the per-user shell folders key.
!define FOLDERS_KEY "Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders"
!define GROUP "QUILLET!"
!define PROGRAM_LINK "QUILLET! vespera.lnk"
!define HELP_LINK "QUILLET! vespera Help.lnk"
!define SAMPLES "QUILLET! vespera"
!define MAIN_WINDOW "Afx Q!v"

!include "${FILES}"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
SetCompressor /SOLID lzma
ManifestSupportedOS all
BrandingText "${PRODUCT} ${FULL_VERSION}"

VIProductVersion "${FULL_VERSION}"
VIFileVersion "${FULL_VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${FULL_VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${FULL_VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=0 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\quilvesp.exe"
!define MUI_LANGDLL_ALLLANGUAGES
; The language chosen at install is kept for the uninstaller.
!define MUI_LANGDLL_REGISTRY_ROOT HKCU
!define MUI_LANGDLL_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MUI_LANGDLL_REGISTRY_VALUENAME "Installer Language"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "English"

LangString RemoveSettings ${LANG_RUSSIAN} "Удалить и настройки программы (раздел реестра)?$\r$\nВаши файлы дат, событий и афоризмов останутся в любом случае."
LangString RemoveSettings ${LANG_ENGLISH} "Remove the program's settings (its registry key) too?$\r$\nYour dates, events and aphorism files stay in any case."

Var FirstInstall
Var ProgramsFolder

; A shell folder as the program finds it (the per-user shell folders key), else as the
; installer knows it: shortcuts are looked for where the program made them.
!macro ShellFolder result name fallback
  ReadRegStr ${result} HKCU "${FOLDERS_KEY}" "${name}"
  ${If} ${result} == ""
    StrCpy ${result} "${fallback}"
  ${EndIf}
!macroend

; A running copy holds its program file open: ask it to end (it saves its settings as it does).
!macro CloseRunningProgram
  FindWindow $0 "" "${MAIN_WINDOW}"
  ${If} $0 <> 0
    SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
    StrCpy $1 0
    ${Do}
      Sleep 200
      FindWindow $0 "" "${MAIN_WINDOW}"
      IntOp $1 $1 + 1
      ${If} $1 >= 50
        ${ExitDo}
      ${EndIf}
    ${LoopUntil} $0 = 0
  ${EndIf}
!macroend

Function .onInit
  !insertmacro MUI_LANGDLL_DISPLAY
FunctionEnd

Function un.onInit
  !insertmacro MUI_UNGETLANGUAGE
FunctionEnd

Section "Install"
  SetShellVarContext current
  !insertmacro CloseRunningProgram
  ; No settings yet: the first install on this account.
  ClearErrors
  EnumRegValue $0 HKCU "${SETTINGS_KEY}" 0
  ${If} ${Errors}
  ${OrIf} $0 == ""
    StrCpy $FirstInstall 1
  ${Else}
    StrCpy $FirstInstall 0
  ${EndIf}

  !insertmacro InstallReleaseFiles
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The program group is the one the program's own switch makes; an upgrade renews it only
  ; while it exists, so a group the user switched off stays off.
  !insertmacro ShellFolder $ProgramsFolder "Programs" "$SMPROGRAMS"
  ${If} $FirstInstall = 1
  ${OrIf} ${FileExists} "$ProgramsFolder\${GROUP}\${PROGRAM_LINK}"
    CreateDirectory "$ProgramsFolder\${GROUP}"
    CreateShortcut "$ProgramsFolder\${GROUP}\${PROGRAM_LINK}" "$INSTDIR\quilvesp.exe"
    CreateShortcut "$ProgramsFolder\${GROUP}\${HELP_LINK}" "$INSTDIR\quilvesp.html"
  ${EndIf}

  ${If} $FirstInstall = 1
    ; The samples become the user's own files, so the first start shows real lines; they are
    ; never overwritten and never removed.
    SetOutPath "$DOCUMENTS\${SAMPLES}"
    SetOverwrite off
    !insertmacro InstallSamples
    SetOverwrite on
    WriteRegStr HKCU "${SETTINGS_KEY}" "DatesFile001" "$DOCUMENTS\${SAMPLES}\dates.txt"
    WriteRegStr HKCU "${SETTINGS_KEY}" "EventsFile001" "$DOCUMENTS\${SAMPLES}\events.txt"
    WriteRegStr HKCU "${SETTINGS_KEY}" "RunsFile001" "$DOCUMENTS\${SAMPLES}\aphorisms.txt"
    WriteRegStr HKCU "${SETTINGS_KEY}" "Languages" "$INSTDIR\languages"
    ; The built-in skin stays in use; the sample skins beside this one fill the skin menu.
    WriteRegStr HKCU "${SETTINGS_KEY}" "Skin" "$INSTDIR\${MENU_SKIN}"
    ; The group made above is on record, and the program is where the record says: its first
    ; start neither removes the group nor rewrites the other shell items.
    WriteRegBin HKCU "${SETTINGS_KEY}" "UseGroup" 01000000
    WriteRegStr HKCU "${SETTINGS_KEY}" "Location" "$INSTDIR\quilvesp.exe"
  ${EndIf}
  SetOutPath "$INSTDIR"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${FULL_VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quilvesp.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; Removes an association key pair only while it opens this program, in both places the
; association can live for this user.
!macro RemoveAssociation root prefix
  ReadRegStr $0 ${root} "${prefix}qvsfile\shell\open\command" ""
  ${If} $0 == '"$INSTDIR\quilvesp.exe" "%1"'
    DeleteRegKey ${root} "${prefix}.QVS"
    DeleteRegKey ${root} "${prefix}qvsfile"
  ${EndIf}
!macroend

Section "Uninstall"
  SetShellVarContext current
  !insertmacro CloseRunningProgram
  !insertmacro RemoveReleaseFiles
  Delete "$INSTDIR\uninstall.exe"
  ; Only an empty folder goes: a file the user put there stays, and so does the folder.
  RMDir "$INSTDIR"

  ; The shortcuts of the installer and of the program's shell switches.
  !insertmacro ShellFolder $0 "Programs" "$SMPROGRAMS"
  Delete "$0\${GROUP}\${PROGRAM_LINK}"
  Delete "$0\${GROUP}\${HELP_LINK}"
  RMDir "$0\${GROUP}"
  !insertmacro ShellFolder $0 "Startup" "$SMSTARTUP"
  Delete "$0\${PROGRAM_LINK}"
  !insertmacro ShellFolder $0 "Desktop" "$DESKTOP"
  Delete "$0\${PROGRAM_LINK}"
  !insertmacro RemoveAssociation HKCU "Software\Classes\"
  !insertmacro RemoveAssociation HKCR ""

  ; The skin work folder: the program's own files in its fixed place under the temporary folder.
  Delete "$TEMP\quilvesp\*.*"
  RMDir "$TEMP\quilvesp"

  MessageBox MB_YESNO|MB_ICONQUESTION "$(RemoveSettings)" /SD IDNO IDNO keep_settings
    DeleteRegKey HKCU "${SETTINGS_KEY}"
    DeleteRegKey /ifempty HKCU "SOFTWARE\Vornell\Q!v"
    DeleteRegKey /ifempty HKCU "SOFTWARE\Vornell"
  keep_settings:
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

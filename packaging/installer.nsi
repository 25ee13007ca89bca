; The per-user installer of QUILLET! vespera and its uninstaller. No administrator is needed:
; everything goes into the user's own folders and HKEY_CURRENT_USER.
; make_release.py passes VERSION, FULL_VERSION, FILES (the release's file lists), OUTFILE, ICON
; and MENU_SKIN (a sample skin of the release, relative to the install folder).
; What the settings name is the user's: a data file of the release (samples, language files,
; skins) that a setting names, or whose content changed since it was installed, is neither
; replaced nor removed.

Unicode true
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include WinMessages.nsh

!define PRODUCT "QUILLET! vespera"
!define PUBLISHER "Vornell"
!define COPYRIGHT "Copyright (C) 2001-2026 Vornell. MIT License"
!define SETTINGS_KEY "SOFTWARE\Vornell\Q!v\3.x"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\QUILLET! vespera"
; Where the program itself writes its shortcuts: the per-user shell folders key.
!define FOLDERS_KEY "Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders"
!define GROUP "QUILLET!"
!define PROGRAM_LINK "QUILLET! vespera.lnk"
!define HELP_LINK "QUILLET! vespera Help.lnk"
!define SAMPLES "QUILLET! vespera"
!define MAIN_WINDOW "Afx Q!v"
; The size and time of each data file as the installer left it, by its name in the release.
!define STAMPS_KEY "SOFTWARE\Vornell\Q!v\Installed files"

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
; The version resource in Russian and in English, one per language: the shell shows the one of
; its interface language.
!macro VersionKeys lang description
  VIAddVersionKey /LANG=${lang} "ProductName" "${PRODUCT}"
  VIAddVersionKey /LANG=${lang} "ProductVersion" "${FULL_VERSION}"
  VIAddVersionKey /LANG=${lang} "FileVersion" "${FULL_VERSION}"
  VIAddVersionKey /LANG=${lang} "CompanyName" "${PUBLISHER}"
  VIAddVersionKey /LANG=${lang} "FileDescription" "${description}"
  VIAddVersionKey /LANG=${lang} "LegalCopyright" "${COPYRIGHT}"
!macroend

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\quilvesp.exe"
!define MUI_LANGDLL_ALLLANGUAGES
; The language dialog speaks the system's interface language (set in .onInit).
!define MUI_LANGDLL_WINDOWTITLE "$LangDialogTitle"
!define MUI_LANGDLL_INFO "$LangDialogText"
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
!insertmacro VersionKeys ${LANG_RUSSIAN} "Установка ${PRODUCT} ${VERSION}"
!insertmacro VersionKeys ${LANG_ENGLISH} "${PRODUCT} ${VERSION} setup"

LangString RemoveSettings ${LANG_RUSSIAN} "Удалить и настройки программы (раздел реестра)?$\r$\nВаши файлы дат, событий и афоризмов останутся в любом случае."
LangString RemoveSettings ${LANG_ENGLISH} "Remove the program's settings (its registry key) too?$\r$\nYour dates, events and aphorism files stay in any case."
LangString CloseProgram ${LANG_RUSSIAN} "QUILLET! vespera запущена, и сейчас она будет закрыта.$\r$\nЕсли открыт диалог настроек, закройте его кнопкой «OK», иначе его изменения пропадут.$\r$\n$\r$\nЗакрыть программу и продолжить?"
LangString CloseProgram ${LANG_ENGLISH} "QUILLET! vespera is running and will be closed now.$\r$\nIf its settings dialog is open, close it with OK first, or its changes are lost.$\r$\n$\r$\nClose the program and go on?"
LangString ProgramStillRunning ${LANG_RUSSIAN} "QUILLET! vespera не закрылась, и её файлы нельзя заменить.$\r$\nЗакройте программу сами (меню «Выход» или Диспетчер задач) и нажмите «Повтор»."
LangString ProgramStillRunning ${LANG_ENGLISH} "QUILLET! vespera did not close, so its files cannot be replaced.$\r$\nClose the program yourself (its Exit item, or the Task Manager) and press Retry."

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

; The program file can be opened for writing: no running copy holds it.
!macro ProgramFileFree result
  StrCpy ${result} 1
  ${If} ${FileExists} "$INSTDIR\quilvesp.exe"
    ClearErrors
    FileOpen $R9 "$INSTDIR\quilvesp.exe" a
    ${If} ${Errors}
      StrCpy ${result} 0
    ${Else}
      FileClose $R9
    ${EndIf}
  ${EndIf}
!macroend

; A running copy holds its program file open: it is told what happens, asked to end (it saves
; its settings as it does) and waited for. A copy that does not end leaves everything as it was:
; the interactive installer asks the user to close it and tries again, the silent one fails with
; exit code 2 before any file is touched.
!macro CloseRunningProgram un
  Function ${un}CloseRunningProgram
    FindWindow $0 "" "${MAIN_WINDOW}"
    ${If} $0 <> 0
      MessageBox MB_OKCANCEL|MB_ICONINFORMATION "$(CloseProgram)" /SD IDOK IDOK close
        SetErrorLevel 1
        Quit
      close:
    ${EndIf}
    ${Do}
      FindWindow $0 "" "${MAIN_WINDOW}"
      ${If} $0 <> 0
        SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
      ${EndIf}
      StrCpy $1 0
      ${Do}
        FindWindow $0 "" "${MAIN_WINDOW}"
        !insertmacro ProgramFileFree $2
        ${If} $0 = 0
        ${AndIf} $2 = 1
          Return
        ${EndIf}
        IntOp $1 $1 + 1
        ${If} $1 > 50
          ${ExitDo}
        ${EndIf}
        Sleep 200
      ${Loop}
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(ProgramStillRunning)" /SD IDCANCEL IDRETRY again
        SetErrorLevel 2
        Quit
      again:
    ${Loop}
  FunctionEnd
!macroend
!insertmacro CloseRunningProgram ""
!insertmacro CloseRunningProgram "un."

; A numeric setting as the program stores it (four bytes, binary or DWORD), 0 when missing.
!macro SettingNumber result name
  StrCpy ${result} 0
  System::Call 'advapi32::RegOpenKeyExW(p 0x80000001, w "${SETTINGS_KEY}", i 0, i 0x20019, *p .r8) i .r9'
  ${If} $9 = 0
    System::Call 'advapi32::RegQueryValueExW(p r8, w "${name}", p 0, p 0, *i 0 r7, *i 4) i .r9'
    ${If} $9 = 0
    ${AndIf} $7 > 0
      StrCpy ${result} 1
    ${EndIf}
    System::Call 'advapi32::RegCloseKey(p r8)'
  ${EndIf}
!macroend

; "size:high:low" of a file's size and last-write time, empty when it is not there.
!macro FileStamp result path
  StrCpy ${result} ""
  ClearErrors
  GetFileTime "${path}" $R7 $R8
  ${IfNot} ${Errors}
    FileOpen $R9 "${path}" r
    ${IfNot} ${Errors}
      FileSeek $R9 0 END $R6
      FileClose $R9
      StrCpy ${result} "$R6:$R7:$R8"
    ${EndIf}
  ${EndIf}
!macroend

; $R1 := 1 when a setting names the file $R0 (a dates, events or aphorism file, a sound, or the
; language file in use), else 0.
!macro NamedBySetting un
  Function ${un}NamedBySetting
    StrCpy $R1 0
    StrCpy $R2 0
    ${Do}
      ClearErrors
      EnumRegValue $R3 HKCU "${SETTINGS_KEY}" $R2
      ${If} ${Errors}
      ${OrIf} $R3 == ""
        ${ExitDo}
      ${EndIf}
      IntOp $R2 $R2 + 1
      StrCpy $R4 $R3 9
      StrCpy $R5 $R3 10
      StrCpy $R6 $R3 8
      ${If} $R4 == "DatesFile"
      ${OrIf} $R5 == "EventsFile"
      ${OrIf} $R6 == "RunsFile"
      ${OrIf} $R3 == "DatesSound"
      ${OrIf} $R3 == "EventsSound"
        ClearErrors
        ReadRegStr $R4 HKCU "${SETTINGS_KEY}" $R3
        ${If} $R4 == $R0
          StrCpy $R1 1
          ${ExitDo}
        ${EndIf}
      ${EndIf}
    ${Loop}
    ReadRegStr $R4 HKCU "${SETTINGS_KEY}" "Languages"
    ReadRegStr $R5 HKCU "${SETTINGS_KEY}" "LangFile"
    ${If} $R5 != ""
    ${AndIf} "$R4\$R5" == $R0
      StrCpy $R1 1
    ${EndIf}
  FunctionEnd
!macroend
!insertmacro NamedBySetting ""
!insertmacro NamedBySetting "un."

; $R1 := 1 when the data file $INSTDIR\name is the user's now: a setting names it, or it
; changed since this installer's last install put it there.
!macro UserOwned un
  Function ${un}UserOwned
    Exch $R0
    StrCpy $R1 0
    ${If} ${FileExists} "$INSTDIR\$R0"
      Push $R0
      StrCpy $R0 "$INSTDIR\$R0"
      Call ${un}NamedBySetting
      Pop $R0
      ${If} $R1 = 0
        ReadRegStr $R2 HKCU "${STAMPS_KEY}" $R0
        !insertmacro FileStamp $R3 "$INSTDIR\$R0"
        ; A file without a record came with a release that kept none: it is replaced as then,
        ; unless a setting names it. The uninstaller removes only what it knows it installed.
        !if "${un}" == "un."
          ${If} $R2 != $R3
        !else
          ${If} $R2 != ""
          ${AndIf} $R2 != $R3
        !endif
          StrCpy $R1 1
        ${EndIf}
      ${EndIf}
    ${EndIf}
    Pop $R0
  FunctionEnd
!macroend
!insertmacro UserOwned ""
!insertmacro UserOwned "un."

; A data file of the release: installed unless it is the user's, its stamp then recorded.
!macro InstallDataFile name source
  Push "${name}"
  Call UserOwned
  ${If} $R1 = 0
    File "${source}"
    !insertmacro FileStamp $R3 "$INSTDIR\${name}"
    WriteRegStr HKCU "${STAMPS_KEY}" "${name}" $R3
  ${EndIf}
!macroend

; A data file of the release: removed with its record unless it is the user's.
!macro RemoveDataFile name
  Push "${name}"
  Call un.UserOwned
  ${If} $R1 = 0
    Delete "$INSTDIR\${name}"
    DeleteRegValue HKCU "${STAMPS_KEY}" "${name}"
  ${EndIf}
!macroend

; The items the program's shell switches ask for, made as the program makes them, so that what
; the stored switches say exists after any install.
!macro ShellItemsOfSwitches
  !insertmacro SettingNumber $3 "UseShell"
  ${If} $3 = 1
    WriteRegStr HKCR ".QVS" "" "qvsfile"
    WriteRegStr HKCR "qvsfile" "" "QuilletSkinFile"
    WriteRegStr HKCR "qvsfile\shell\open" "" "Оpen"
    WriteRegStr HKCR "qvsfile\shell\open\command" "" '"$INSTDIR\quilvesp.exe" "%1"'
    WriteRegStr HKCR "qvsfile\DefaultIcon" "" "$INSTDIR\quilvesp.exe,0"
  ${EndIf}
  !insertmacro SettingNumber $3 "UseStartup"
  ${If} $3 = 1
    !insertmacro ShellFolder $4 "Startup" "$SMSTARTUP"
    CreateShortcut "$4\${PROGRAM_LINK}" "$INSTDIR\quilvesp.exe" "/daily"
  ${EndIf}
  !insertmacro SettingNumber $3 "UseDesktop"
  ${If} $3 = 1
    !insertmacro ShellFolder $4 "Desktop" "$DESKTOP"
    CreateShortcut "$4\${PROGRAM_LINK}" "$INSTDIR\quilvesp.exe"
  ${EndIf}
!macroend

; The language dialog's own texts, in the system's interface language.
Var LangDialogTitle
Var LangDialogText

Function .onInit
  System::Call 'kernel32::GetUserDefaultUILanguage() i .r0'
  IntOp $0 $0 & 0x3FF
  ${If} $0 = 0x19
    StrCpy $LangDialogTitle "Язык установки"
    StrCpy $LangDialogText "Выберите язык установщика."
    StrCpy $LANGUAGE ${LANG_RUSSIAN}
  ${Else}
    StrCpy $LangDialogTitle "Installer Language"
    StrCpy $LangDialogText "Please select a language."
  ${EndIf}
  !insertmacro MUI_LANGDLL_DISPLAY
FunctionEnd

Function un.onInit
  !insertmacro MUI_UNGETLANGUAGE
FunctionEnd

Section "Install"
  SetShellVarContext current
  Call CloseRunningProgram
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

  ; No dates or events file named (a first install, or settings left by a portable copy or an
  ; earlier run): the samples become the user's own files, so the first start shows real lines;
  ; they are never overwritten and never removed.
  ReadRegStr $0 HKCU "${SETTINGS_KEY}" "DatesFile001"
  ReadRegStr $1 HKCU "${SETTINGS_KEY}" "EventsFile001"
  ${If} $0 == ""
  ${AndIf} $1 == ""
    SetOutPath "$DOCUMENTS\${SAMPLES}"
    SetOverwrite off
    !insertmacro InstallSamples
    SetOverwrite on
    WriteRegStr HKCU "${SETTINGS_KEY}" "DatesFile001" "$DOCUMENTS\${SAMPLES}\dates.txt"
    WriteRegStr HKCU "${SETTINGS_KEY}" "EventsFile001" "$DOCUMENTS\${SAMPLES}\events.txt"
    ReadRegStr $0 HKCU "${SETTINGS_KEY}" "RunsFile001"
    ${If} $0 == ""
      WriteRegStr HKCU "${SETTINGS_KEY}" "RunsFile001" "$DOCUMENTS\${SAMPLES}\aphorisms.txt"
    ${EndIf}
  ${EndIf}
  ReadRegStr $0 HKCU "${SETTINGS_KEY}" "Languages"
  ${If} $0 == ""
    WriteRegStr HKCU "${SETTINGS_KEY}" "Languages" "$INSTDIR\languages"
  ${EndIf}
  ; An English install speaks English from the first start; the samples stay as they are.
  ${If} $FirstInstall = 1
  ${AndIf} $LANGUAGE = ${LANG_ENGLISH}
    WriteRegStr HKCU "${SETTINGS_KEY}" "LangFile" "english.lng"
  ${EndIf}
  ; The built-in skin stays in use; the sample skins beside this one fill the skin menu.
  ReadRegStr $0 HKCU "${SETTINGS_KEY}" "Skin"
  ${If} $0 == ""
    WriteRegStr HKCU "${SETTINGS_KEY}" "Skin" "$INSTDIR\${MENU_SKIN}"
  ${EndIf}

  ; Shortcuts start in the samples folder, where the settings' file dialogs then open.
  ${If} ${FileExists} "$DOCUMENTS\${SAMPLES}\*.*"
    SetOutPath "$DOCUMENTS\${SAMPLES}"
  ${Else}
    SetOutPath "$INSTDIR"
  ${EndIf}
  ; The installer's own start-menu group always exists after an install, and the program's
  ; switch for it says so; the other items exist as far as their switches ask for them.
  !insertmacro ShellFolder $ProgramsFolder "Programs" "$SMPROGRAMS"
  CreateDirectory "$ProgramsFolder\${GROUP}"
  CreateShortcut "$ProgramsFolder\${GROUP}\${PROGRAM_LINK}" "$INSTDIR\quilvesp.exe"
  ; The help shortcut asks the program, which opens the half of the page in the interface's
  ; language (the shell drops an anchor of a plain file link).
  CreateShortcut "$ProgramsFolder\${GROUP}\${HELP_LINK}" "$INSTDIR\quilvesp.exe" "/help"
  WriteRegBin HKCU "${SETTINGS_KEY}" "UseGroup" 01000000
  !insertmacro ShellItemsOfSwitches
  ; The items point here now, and the program is where the record says: its next start does
  ; not rebuild them.
  WriteRegStr HKCU "${SETTINGS_KEY}" "Location" "$INSTDIR\quilvesp.exe"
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
  Call un.CloseRunningProgram
  !insertmacro RemoveReleaseFiles
  DeleteRegKey /ifempty HKCU "${STAMPS_KEY}"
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

  ; No is the default button: Enter keeps the settings.
  MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "$(RemoveSettings)" /SD IDNO IDNO keep_settings
    DeleteRegKey HKCU "${SETTINGS_KEY}"
    DeleteRegKey /ifempty HKCU "SOFTWARE\Vornell\Q!v"
    DeleteRegKey /ifempty HKCU "SOFTWARE\Vornell"
  keep_settings:
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

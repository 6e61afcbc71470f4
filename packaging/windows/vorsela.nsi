; The Windows installer of vorsela, in Russian: the program and what it needs beside it into
; Program Files, a Start-menu entry (and, if chosen, a desktop shortcut) that starts it in the
; user's data folder (vorsela --home: "Документы\Ворсела"), and an entry in "Programs and
; Features" with its uninstaller. An update installs over the program and never touches the
; data folder; the uninstaller removes what it installed and leaves the data (and anything
; else in the install folder).
;   makensis -DVERSION=1.1 -DSTAGE=folder -DINSTALLED_FILES=list.nsh -DOUTFILE=vorsela-setup-1.1.exe vorsela.nsi
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "WordFunc.nsh"

!define PRODUCT "Ворсела"
!define COMPANY "Компания «Ворсела»"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vorsela"

Name "${PRODUCT} ${VERSION}"
Caption "Установка программы ${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
BrandingText "${COMPANY}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1049 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1049 "CompanyName" "${COMPANY}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка программы ${PRODUCT}"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "© ${COMPANY}"

!define MUI_ICON "${STAGE}\vorsela.ico"
!define MUI_UNICON "${STAGE}\vorsela.ico"
!define MUI_ABORTWARNING
; "Запустить программу" starts the program as the signed-in user, not as the administrator the
; installer runs as (whose Документы would get the school's data): Explorer, which runs as that
; user, opens the Start-menu entry. Wine's Explorer opens no shortcut, so this is untried
; there; the box starts unticked.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_NOTCHECKED
!define MUI_FINISHPAGE_RUN_TEXT "Запустить программу"
!define MUI_FINISHPAGE_RUN_FUNCTION startAsTheUser

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\licences\Лицензии.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "Программа ${PRODUCT} удалена"
!define MUI_FINISHPAGE_TEXT "Программа удалена с компьютера.$\r$\n$\r$\nДанные школы остались на месте: файл настроек default.zrf и реестр свидетельств register.sqlite в папке «Документы\${PRODUCT}» каждого пользователя. Удалите эту папку сами, если данные больше не нужны."
!insertmacro MUI_UNPAGE_FINISH

!insertmacro MUI_LANGUAGE "Russian"

; Installing or removing the program's files while it runs would break the running copy and
; leave files behind: both wait until every copy is closed (the program holds a named mutex
; while it runs). A silent run does not wait: it ends with code 3 and changes nothing.
!macro PROGRAM_CLOSED un
Function ${un}programClosed
  retry:
  System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "Global\Vorsela.Program") p .r0 ?e'
  Pop $1
  ${If} $0 P<> 0
    System::Call 'kernel32::CloseHandle(p r0)'
  ${ElseIf} $1 <> 5 ; a mutex of another user's copy may be closed to us, but it is there
    Return
  ${EndIf}
  IfSilent 0 +3
    SetErrorLevel 3
    Quit
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Программа ${PRODUCT} сейчас запущена. Закройте её во всех окнах (и у других пользователей этого компьютера) и нажмите «Повтор»." IDRETRY retry
  Quit
FunctionEnd
!macroend
!insertmacro PROGRAM_CLOSED ""
!insertmacro PROGRAM_CLOSED "un."

; An older version is not installed over a newer one without the user's word; a silent run
; refuses it with code 4.
Function .onInit
  Call programClosed
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
  ${If} $0 != ""
    ${VersionCompare} "$0" "${VERSION}" $1
    ${If} $1 = 1
      IfSilent 0 +3
        SetErrorLevel 4
        Quit
      MessageBox MB_YESNO|MB_ICONEXCLAMATION|MB_DEFBUTTON2 "На компьютере установлена более новая версия программы ${PRODUCT}: $0.$\r$\n$\r$\nУстановить вместо неё более старую версию ${VERSION}?" IDYES +2
      Quit
    ${EndIf}
  ${EndIf}
FunctionEnd

Function un.onInit
  Call un.programClosed
FunctionEnd

Function startAsTheUser
  SetShellVarContext all
  Exec '"$WINDIR\explorer.exe" "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"'
FunctionEnd

Section "Программа" SectionProgram
  SectionIn RO
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  ; The uninstaller and its entry come first: an install cut short (power, a killed
  ; process) leaves a program that "Programs and Features" can still remove or that the next
  ; install repairs, never files without an uninstaller.
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} — свидетельства автошколы"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" _?=$INSTDIR'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  File /r "${STAGE}\*.*"
  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\vorsela.exe" "--home" \
    "$INSTDIR\vorsela.exe" 0 SW_SHOWNORMAL "" "Заполнение и печать свидетельств автошколы"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}\Помощь.lnk" "$INSTDIR\Помощь.txt"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vorsela.exe"
  ; "Programs and Features" shows the size of what was installed, in KiB.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section /o "Ярлык на рабочем столе" SectionDesktop
  SetShellVarContext all
  CreateShortCut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\vorsela.exe" "--home" "$INSTDIR\vorsela.exe" 0
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} "Программа, её библиотеки и руководство оператора."
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionDesktop} "Значок программы на рабочем столе."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\Помощь.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"
  Delete "$DESKTOP\${PRODUCT}.lnk"
  ; Exactly what was installed (the stage's list), then the folder if nothing else is left in it.
  !include "${INSTALLED_FILES}"
  Delete "$INSTDIR\uninstall.exe"
  ${If} ${FileExists} "$INSTDIR\uninstall.exe"
    ; Started by the uninstall entry the uninstaller runs from the install folder itself (_?=),
    ; so that whoever started it waits until the program is removed; but it cannot delete its
    ; own file while it runs. A hidden command removes it, and the folder if that is then
    ; empty, two seconds after it has ended.
    ; Its working folder is elsewhere, or the folder could not be removed.
    SetOutPath "$TEMP"
    ExecShell "open" "$SYSDIR\cmd.exe" '/c ping -n 3 127.0.0.1 >nul & del /f /q "$INSTDIR\uninstall.exe" & rmdir "$INSTDIR"' SW_HIDE
  ${EndIf}
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

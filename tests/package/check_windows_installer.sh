#!/usr/bin/env bash
# Installs the Windows installer silently into a fresh Wine prefix and checks what a school's
# computer gets from it: the program and everything it loads, the Start-menu entry and the
# entry in "Programs and Features", the program started as the menu starts it (in the user's
# data folder, on an X display of the check's own), an installation over it that keeps the
# school's data byte for byte, and the uninstaller, which leaves the data. The installed
# program prints the certificate, driven by keys and clicks as an operator drives it, onto a
# CUPS queue of the check's own, and the job's ink is read back.
#   tests/package/check_windows_installer.sh SETUP LATER-SETUP CERTIFICATE-JOB INSTALLED-FILES
# SETUP is build-windows/vorsela-setup-VERSION.exe, LATER-SETUP the installer of a later version
# (scripts/package windows LATER-VERSION), which updates the installed program; CERTIFICATE-JOB
# the Linux build's reader of the printed job (tests/package/certificate_job.cpp);
# INSTALLED-FILES the list of what the install rules put into the installer
# (build-windows/installed-files.txt).
set -uo pipefail
setup=$(realpath "$1")
later_setup=$(realpath "$2")
certificate_job=$(realpath "$3")
mapfile -t installed_files <"$4"
system_dlls=$(grep -v '^#' "$(dirname "$0")/../../packaging/windows/system-dlls.txt")
version_of() { local name; name=$(basename "$1" .exe); echo "${name#vorsela-setup-}"; }
version=$(version_of "$setup")
later_version=$(version_of "$later_setup")
checkout=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=scripts/lib/session.sh
source "$checkout/scripts/lib/session.sh"
# shellcheck source=scripts/lib/display.sh
source "$checkout/scripts/lib/display.sh"
# shellcheck source=scripts/lib/wine.sh
source "$checkout/scripts/lib/wine.sh"
# shellcheck source=tests/support/cups/scheduler.sh
source "$checkout/tests/support/cups/scheduler.sh"
session_begin
root=$session_root

export HOME=$root/home
wine_environment "$root/wine"
mkdir -p "$HOME"
start_display "$root" || exit 1
# The school's printer: an A5 queue of a scheduler of the check's own, there before Wine first
# reads the printers.
start_test_scheduler "$root"
session_track "$test_scheduler_pid"
wait_for_test_scheduler || exit 1
"$certificate_job" ppd "$root/ppd/A5.ppd"
lpadmin -p A5 -E -v "file://$root/out/A5.pdf" -P "$root/ppd/A5.ppd"
lpadmin -d A5
# The school's computer: a fresh prefix with the fonts every Windows has (the certificate is set
# in Times New Roman).
make_wine_prefix >/dev/null 2>&1

subject="windows installer"
# shellcheck source=tests/package/checks.sh
source "$(dirname "$0")/checks.sh"
# A text as it stands in a Windows file (UTF-16LE), for grep.
utf16() { printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE | od -An -v -tx1 | tr -d ' \n' ; }
contains_utf16() { xxd -p "$1" | tr -d '\n' | grep -q "$(utf16 "$2")"; }
installed_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vorsela'
has_uninstall_entry() { wine reg query "$installed_key" /v DisplayVersion 2>/dev/null | grep -q DisplayVersion; }
# A command line as Windows' tools run it (the uninstall entry's), handed to cmd.exe unquoted:
# NSIS takes the rest of its line after "_?=" as the folder, spaces and all.
windows_command() { WINDOWS_COMMAND=$1 wine cmd /c '%WINDOWS_COMMAND%'; }
# The entry's quiet uninstall command, read from an export of the key (UTF-16, so that the
# Cyrillic folder comes through; reg query writes in the console's code page).
quiet_uninstall() {
  wine reg export "$installed_key" "$(winepath -w "$root/key.reg")" /y >/dev/null 2>&1
  iconv -f UTF-16LE -t UTF-8 "$root/key.reg" \
    | sed -n 's/^"QuietUninstallString"="\(.*\)"\r\{0,1\}$/\1/p' | sed 's/\\"/"/g; s/\\\\/\\/g'
}
installed_version() { wine reg query "$installed_key" /v DisplayVersion 2>/dev/null | grep -q "REG_SZ *$1"; }

install() {
  wine "$1" /S >/dev/null 2>&1
  wineserver -w
}
install "$setup"
program="$WINEPREFIX/drive_c/Program Files/Ворсела"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Ворсела"
# What the install rules hold: the program, the libraries and plug-ins it loads, Qt's
# Russian texts, the guide and the licences.
for file in vorsela.exe Qt6Core.dll Qt6PrintSupport.dll libpq.dll libstdc++-6.dll \
  platforms/qwindows.dll styles/qwindowsvistastyle.dll sqldrivers/qsqlite.dll \
  sqldrivers/qsqlpsql.dll translations/qtbase_ru.qm Помощь.txt licences/Лицензии.txt; do
  check "the install rules hold $file" grep -qxF "$file" <<<"$(printf '%s\n' "${installed_files[@]}")"
done
for file in "${installed_files[@]}" uninstall.exe; do
  check "the installed $file" test -s "$program/$file"
done
# Every import of every installed program and library is either installed beside the program
# or one of the DLLs every Windows has.
missing_imports() {
  local file dll
  while IFS= read -r -d '' file; do
    while IFS= read -r dll; do
      if ! grep -qixF "$dll" <<<"$system_dlls" && [[ -z $(find "$program" -maxdepth 1 -iname "$dll") ]]; then
        echo "${file#"$program"/} imports $dll"
      fi
    done < <(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p')
  done < <(find "$program" \( -iname '*.dll' -o -iname '*.exe' \) -print0)
}
missing=$(missing_imports)
check "every import of the installed files is installed or Windows' own" test -z "$missing"
[[ -z $missing ]] || echo "$missing"
# The command the Start-menu entry runs; the check starts the program with it.
menu_target='C:\Program Files\Ворсела\vorsela.exe'
menu_argument=--home
check "the Start-menu entry" test -f "$menu/Ворсела.lnk"
check "the guide is marked as UTF-8 for Notepad" test "$(head -c 3 "$program/Помощь.txt" | xxd -p)" = efbbbf
check "the guide's lines end in CR LF" grep -q $'\r$' "$program/Помощь.txt"
check "the menu entry starts the installed program" contains_utf16 "$menu/Ворсела.lnk" "$menu_target"
check "the menu entry starts it in the user's data folder" \
  contains_utf16 "$menu/Ворсела.lnk" "$menu_argument"
# A window program has no console of its own: its answer to --version reaches the output the
# user gave it.
check "--version answers on the output it was given" \
  grep -qx "vorsela $version" <<<"$(wine "$menu_target" --version 2>/dev/null | tr -d '\r')"
check "-home with one dash is refused" bash -c "! VORSELA_QUIT_AFTER_FIRST_PAINT=1 timeout 120 wine '$menu_target' -home"
check "the entry in Programs and Features" has_uninstall_entry
check "the entry names the installed version" installed_version "$version"
check "the entry gives the installed size" \
  bash -c "wine reg query '$installed_key' /v EstimatedSize 2>/dev/null | grep -q 'REG_DWORD *0x0*[1-9a-f]'"
check "the program's file names its company" contains_utf16 "$program/vorsela.exe" 'Компания «Ворсела»'
check "the program's file carries its manifest (common controls 6, DPI awareness)" \
  bash -c "grep -aq 'Microsoft.Windows.Common-Controls' '$program/vorsela.exe' && grep -aq PerMonitorV2 '$program/vorsela.exe'"

# Started as the menu starts it, from another folder: the data folder is made, the window shown.
mkdir -p "$root/elsewhere"
first_paint=$(cd "$root/elsewhere" && LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 \
  VORSELA_QUIT_AFTER_FIRST_PAINT=1 timeout 120 wine "$menu_target" "$menu_argument" 2>/dev/null)
check "the installed program opens its window" grep -q '^first-paint ' <<<"$first_paint"
# The user's documents, as Wine keeps them (it may link them to the Unix home folder).
data="$WINEPREFIX/drive_c/users/$(id -un)/Documents/Ворсела"
check "the user's data folder Документы\\Ворсела is made at the first start" test -d "$data"

# Started from its own folder without --home (a double-click in Explorer), the program works in
# the user's data folder too and writes nothing beside itself.
find "$program" -printf '%P\n' | LC_ALL=C sort >"$root/installed-before"
rm -rf "$data"
(cd "$program" && VORSELA_QUIT_AFTER_FIRST_PAINT=1 timeout 120 wine "$menu_target" >/dev/null 2>&1)
check "started in its own folder it works in Документы\\Ворсела" test -d "$data"
check "started in its own folder it writes nothing there" \
  bash -c "cd '$program' && find . -printf '%P\n' | LC_ALL=C sort | cmp -s - '$root/installed-before'"

# The operator's steps: the program started as the menu starts it, the first fields typed, the
# button "Печать" clicked, the preview printed with Ctrl+P and the print dialog's Enter.
window_named() { timeout 120 xdotool search --sync --onlyvisible --name "$1" | head -n 1; }
activate() {
  # Wine maps a window before it takes the focus.
  sleep 2
  xdotool windowactivate --sync "$1"
}
# A click where a real one arrives: the pointer moved there, then the button pressed (a click
# sent to a window is a synthetic event, which the program ignores).
click_at() {
  local window=$1 x=$2 y=$3 left top
  left=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *//p')
  top=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
  xdotool mousemove --sync $((left + x)) $((top + y))
  xdotool click 1
}
# The display has no Russian keyboard layout: the texts are typed in Latin letters.
typed=('Avtoshkola Start' 'Moskovskaya oblast' 'g. Tver' 'AB' 'Petrov Petr')
print_steps() {
  local window field
  (cd "$root/elsewhere" && LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 \
    wine "$menu_target" "$menu_argument" >/dev/null 2>&1 &)
  window=$(window_named 'Модуль запонения бланков')
  [[ -n $window ]] || return 1
  activate "$window"
  # A click into the school's name empties its placeholder; Tab goes on to the next field.
  click_at "$window" 362 60
  sleep 1
  xdotool type --delay 40 "${typed[0]}"
  for field in "${typed[@]:1}"; do
    xdotool key Tab
    xdotool type --delay 40 "$field"
  done
  # The button "Печать", below the form.
  click_at "$window" 578 843
  window=$(window_named '^Preview$')
  [[ -n $window ]] || return 1
  activate "$window"
  xdotool key ctrl+p
  window=$(window_named '^Print$')
  [[ -n $window ]] || return 1
  activate "$window"
  xdotool key Return
  for _ in $(seq 240); do
    if [[ -s $root/out/A5.pdf && -z $(lpstat -o 2>/dev/null) ]]; then return 0; fi
    sleep 0.5
  done
  return 1
}
print_certificate() {
  local status=0
  print_steps || status=$?
  wineserver -k 2>/dev/null
  return "$status"
}
check "the installed program prints the certificate" print_certificate
mapfile -t fields < <(seq 42)
job_faults=$("$certificate_job" check "$root/out/A5.pdf" "${fields[@]}")
check "one A5 sheet with every field's ink in its box of the blank" test $? -eq 0
grep -v ' 0 faults$' <<<"$job_faults"
sheet_text=$(pdftotext "$root/out/A5.pdf" - 2>/dev/null)
for text in "${typed[@]}"; do
  check "the sheet carries the typed \"$text\"" grep -qF "$text" <<<"$sheet_text"
done

# The school's data survive an installation over the program and its removal.
if [[ -d $data ]]; then
  printf 'settings of the school\r\n' >"$data/default.zrf"
  head -c 4096 /dev/urandom >"$data/register.sqlite"
  cp "$data/default.zrf" "$data/register.sqlite" "$root/"
fi
install "$later_setup"
check "the later version is installed" installed_version "$later_version"
check "an update keeps the settings file" cmp "$data/default.zrf" "$root/default.zrf"
check "an update keeps the register" cmp "$data/register.sqlite" "$root/register.sqlite"
check "an update keeps the program" test -s "$program/vorsela.exe"

# An older version over the newer one: a silent install refuses it (code 4) and changes nothing.
wine "$setup" /S >/dev/null 2>&1
check "an older version is refused over a newer one (code 4)" test $? -eq 4
wineserver -w
check "the newer version stays installed" installed_version "$later_version"

# While the program runs neither the installer nor the uninstaller touches its files: silent,
# they end with code 3.
(cd "$root/elsewhere" && wine "$menu_target" "$menu_argument" >/dev/null 2>&1 &)
running_window=$(window_named 'Модуль запонения бланков')
check "the program runs for the next two checks" test -n "$running_window"
cp "$program/vorsela.exe" "$root/vorsela-running.exe"
wine "$later_setup" /S >/dev/null 2>&1
check "the installer waits while the program runs (code 3)" test $? -eq 3
windows_command "$(quiet_uninstall)" >/dev/null 2>&1
check "the uninstaller waits while the program runs (code 3)" test $? -eq 3
check "the running program's files stay as they were" cmp "$program/vorsela.exe" "$root/vorsela-running.exe"
wineserver -k 2>/dev/null
wineserver -w

# A file of the school's own that lies in the install folder (a list kept beside the
# program) is not the installer's to remove.
printf 'ФИО;Серия\r\n' >"$program/ученики.csv"
# The entry's quiet uninstall, as an IT person's tools run it: its command returns once the
# program is removed.
check "the entry gives a quiet uninstall" grep -q '/S' <<<"$(quiet_uninstall)"
windows_command "$(quiet_uninstall)" >/dev/null 2>&1
check "the quiet uninstall returns once the program is removed" test ! -e "$program/vorsela.exe"
# The uninstaller's own file goes a moment after it has ended.
for _ in $(seq 30); do [[ -e $program/uninstall.exe ]] || break; sleep 0.5; done
wineserver -w
check "the uninstaller removes the program" test ! -e "$program/vorsela.exe"
check "the uninstaller removes everything it installed" \
  test "$(cd "$program" && find . -mindepth 1 -printf '%P\n')" = ученики.csv
check "the uninstaller keeps the school's own file in the install folder" \
  test -s "$program/ученики.csv"
check "the uninstaller removes the menu entry" test ! -e "$menu"
check "the uninstaller removes the entry in Programs and Features" eval '! has_uninstall_entry'
check "the uninstaller keeps the settings file" cmp "$data/default.zrf" "$root/default.zrf"
check "the uninstaller keeps the register" cmp "$data/register.sqlite" "$root/register.sqlite"

checks_done

#!/usr/bin/env bash
# Installs the Windows installer silently into a fresh Wine prefix and checks what a school's
# computer gets from it: the program and everything it loads, the Start-menu entry and the
# entry in "Programs and Features", the program started as the menu starts it (in the user's
# data folder, on an X display of the check's own), an installation over it that keeps the
# school's data byte for byte, and the uninstaller, which leaves the data.
#   tests/package/check_windows_installer.sh SETUP LATER-SETUP
# SETUP is build-windows/vorsela-setup-VERSION.exe, LATER-SETUP the installer of a later version
# (scripts/package windows LATER-VERSION), which updates the installed program.
set -uo pipefail
setup=$(realpath "$1")
later_setup=$(realpath "$2")
version_of() { local name; name=$(basename "$1" .exe); echo "${name#vorsela-setup-}"; }
version=$(version_of "$setup")
later_version=$(version_of "$later_setup")
root=$(mktemp -d)
pids=()
# shellcheck disable=SC2317 # called on exit
finish() {
  WINEPREFIX=$root/wine wineserver -k 2>/dev/null
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  rm -rf "$root"
}
trap finish EXIT

export HOME=$root/home WINEPREFIX=$root/wine WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
mkdir -p "$HOME"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$root/display" 2>/dev/null &
pids+=($!)
while [[ ! -s $root/display ]]; do sleep 0.05; done
DISPLAY=:$(cat "$root/display")
export DISPLAY
openbox >/dev/null 2>&1 &
pids+=($!)
wine wineboot --init >/dev/null 2>&1
wineserver -w

subject="windows installer"
# shellcheck source=tests/package/checks.sh
source "$(dirname "$0")/checks.sh"
# A text as it stands in a Windows file (UTF-16LE), for grep.
utf16() { printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE | od -An -v -tx1 | tr -d ' \n' ; }
contains_utf16() { xxd -p "$1" | tr -d '\n' | grep -q "$(utf16 "$2")"; }
installed_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vorsela'
has_uninstall_entry() { wine reg query "$installed_key" /v DisplayVersion 2>/dev/null | grep -q DisplayVersion; }
installed_version() { wine reg query "$installed_key" /v DisplayVersion 2>/dev/null | grep -q "REG_SZ *$1"; }

install() {
  wine "$1" /S >/dev/null 2>&1
  wineserver -w
}
install "$setup"
program="$WINEPREFIX/drive_c/Program Files/Ворсела"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Ворсела"
for file in vorsela.exe uninstall.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6PrintSupport.dll \
  Qt6Sql.dll libpq.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll platforms/qwindows.dll \
  styles/qwindowsvistastyle.dll sqldrivers/qsqlite.dll sqldrivers/qsqlpsql.dll translations/qtbase_ru.qm Помощь.txt \
  licences/Лицензии.txt licences/LGPL-3.txt licences/PostgreSQL.txt; do
  check "the installed $file" test -s "$program/$file"
done
check "the Start-menu entry" test -f "$menu/Ворсела.lnk"
check "the menu entry starts the installed program" \
  contains_utf16 "$menu/Ворсела.lnk" 'C:\Program Files\Ворсела\vorsela.exe'
check "the menu entry starts it in the user's data folder" contains_utf16 "$menu/Ворсела.lnk" '--home'
check "the entry in Programs and Features" has_uninstall_entry
check "the entry names the installed version" installed_version "$version"
check "the program's file names its company" contains_utf16 "$program/vorsela.exe" 'Компания «Ворсела»'

# Started as the menu starts it, from another folder: the data folder is made, the window shown.
mkdir -p "$root/elsewhere"
first_paint=$(cd "$root/elsewhere" && LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 \
  VORSELA_QUIT_AFTER_FIRST_PAINT=1 timeout 120 wine "C:\\Program Files\\Ворсела\\vorsela.exe" --home 2>/dev/null)
check "the installed program opens its window" grep -q '^first-paint ' <<<"$first_paint"
# The user's documents, as Wine keeps them (it may link them to the Unix home folder).
data="$WINEPREFIX/drive_c/users/$(id -un)/Documents/Ворсела"
check "the user's data folder Документы\\Ворсела is made at the first start" test -d "$data"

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

wine "C:\\Program Files\\Ворсела\\uninstall.exe" /S >/dev/null 2>&1
# The uninstaller copies itself to a temporary folder and removes the program from there.
for _ in $(seq 60); do [[ -e $program ]] || break; sleep 0.5; done
wineserver -w
check "the uninstaller removes the program" test ! -e "$program"
check "the uninstaller removes the menu entry" test ! -e "$menu"
check "the uninstaller removes the entry in Programs and Features" eval '! has_uninstall_entry'
check "the uninstaller keeps the settings file" cmp "$data/default.zrf" "$root/default.zrf"
check "the uninstaller keeps the register" cmp "$data/register.sqlite" "$root/register.sqlite"

checks_done

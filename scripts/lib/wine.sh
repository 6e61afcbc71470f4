# shellcheck shell=bash
# Wine for the Windows build's programs. Sourced.
#   wine_environment PREFIX          exports Wine's settings for PREFIX
#   wine_build_prefix                prints the build's prefix: WINEPREFIX where set, else
#                                    build-windows/wine
#   make_wine_prefix                 makes the prefix in WINEPREFIX, once
#   clone_wine_prefix TEMPLATE DEST  a prefix of a run's own, made from TEMPLATE
#   mingw_runtime_folder FILE        prints the folder of a DLL of the MinGW run-time
wine_checkout=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# No debugging output of Wine's own; a new prefix offers to install neither .NET nor the
# browser engine (mscoree, mshtml). Settings given by the caller are kept.
wine_environment() {
  export WINEPREFIX=$1
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
}

wine_build_prefix() { echo "${WINEPREFIX:-$wine_checkout/build-windows/wine}"; }

# The prefix has the fonts every Windows has, under Windows' names. It is made under a lock
# beside it, which a clone takes shared.
make_wine_prefix() {
  [[ ! -f $WINEPREFIX/system.reg ]] || return 0
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [[ ! -f $WINEPREFIX/system.reg ]]; then
      wine wineboot --init
      "$wine_checkout/scripts/wine-fonts"
    fi
  ) 9>"$WINEPREFIX.lock"
}

# The template, made once, lends its files, linked, not copied; the registry files are the
# run's own, since Wine keeps the foreground window and the printers per prefix.
clone_wine_prefix() {
  local template=$1 destination=$2 hive
  (wine_environment "$template"; make_wine_prefix)
  flock -s "$template.lock" cp -al "$template" "$destination"
  for hive in system.reg user.reg userdef.reg .update-timestamp; do
    cp --remove-destination "$template/$hive" "$destination/$hive"
  done
}

mingw_runtime_folder() { dirname "$(realpath "$(x86_64-w64-mingw32-g++-posix -print-file-name="$1")")"; }

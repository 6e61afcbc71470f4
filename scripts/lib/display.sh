# shellcheck shell=bash
# An X display of a run's own (Xvfb, on a number it finds free) with a window manager (openbox),
# so that no other program's windows take the focus from the run's windows. Sourced after
# session.sh: both processes are the session's, stopped at its end.
#   start_display FOLDER [XVFB-OPTION...]  starts them, the display's number kept in FOLDER,
#                                          and exports DISPLAY
start_display() {
  local folder=$1 xvfb
  shift
  Xvfb -displayfd 3 -screen 0 1280x1024x24 "$@" -nolisten tcp 3>"$folder/display" 2>/dev/null &
  xvfb=$!
  session_track "$xvfb"
  while [[ ! -s $folder/display ]]; do
    kill -0 "$xvfb" 2>/dev/null || { echo "the X display (Xvfb) did not start" >&2; return 1; }
    sleep 0.05
  done
  DISPLAY=:$(cat "$folder/display")
  export DISPLAY
  openbox >/dev/null 2>&1 &
  session_track $!
}

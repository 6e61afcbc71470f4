# shellcheck shell=bash
# A run's own folder and the processes started for it, cleaned up when the script exits, in
# this order: the caller's own clean-up, the Wine server of the run's prefix (the folder's
# wine/), the processes, each waited for (a CUPS scheduler writes its cache as it stops), and
# last the folder. Sourced.
#   session_begin            makes the folder (session_root) and sets the exit trap
#   session_at_exit COMMAND  the caller's own clean-up, run first at exit
#   session_track PID...     processes to stop at exit
session_begin() {
  session_root=$(mktemp -d)
  session_pids=()
  session_first=()
  trap session_end EXIT
}

session_at_exit() { session_first=("$@"); }

session_track() { session_pids+=("$@"); }

# shellcheck disable=SC2317 # called on exit
session_end() {
  local pid
  if ((${#session_first[@]})); then "${session_first[@]}" || true; fi
  if [[ -d $session_root/wine ]]; then WINEPREFIX=$session_root/wine wineserver -k 2>/dev/null || true; fi
  for pid in "${session_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${session_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$session_root"
}

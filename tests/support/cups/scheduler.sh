# shellcheck shell=bash
# A CUPS scheduler of a test run's own, in a folder of the run's (the configuration beside this
# file), for the shell set-ups of the Windows programs' tests. Sourced; the caller stops the
# scheduler (its process number is in test_scheduler_pid) and removes the folder.
#   start_test_scheduler FOLDER   starts it in the background and sets CUPS_SERVER to its socket
#   wait_for_test_scheduler       returns once it takes requests
start_test_scheduler() {
  local root=$1 configuration folder file
  configuration=$(dirname "${BASH_SOURCE[0]}")
  # The scheduler drops to group lp and its filters run as lp: its folders must be theirs.
  chmod 755 "$root"
  for folder in run spool spool/tmp cache state log out ppd; do
    mkdir -p "$root/$folder"
    chgrp lp "$root/$folder"
    chmod 775 "$root/$folder"
  done
  for file in cupsd.conf cups-files.conf; do
    sed "s|@ROOT@|$root|g" "$configuration/$file" >"$root/$file"
  done
  export CUPS_SERVER=$root/run/cups.sock
  unset PRINTER LPDEST
  /usr/sbin/cupsd -f -c "$root/cupsd.conf" -s "$root/cups-files.conf" &
  # shellcheck disable=SC2034 # read by the caller
  test_scheduler_pid=$!
}

wait_for_test_scheduler() {
  local attempt
  for attempt in $(seq 200); do
    lpstat -r 2>/dev/null | grep -q 'is running' && return 0
    sleep 0.05
  done
  echo "the test's CUPS scheduler did not start (try $attempt)" >&2
  return 1
}

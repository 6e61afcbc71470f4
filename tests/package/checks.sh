# The package checks' counting, sourced by each check script after it sets `subject`:
#   check "what is checked" COMMAND [ARGUMENTS...]   counts the command's success or failure
#   checks_done                                      prints the count, fails when one failed
passed=0
failed=0
check() {
  local what=$1
  shift
  if "$@" >/dev/null 2>&1; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "$subject: FAILED: $what"
  fi
}
checks_done() {
  echo "$subject: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

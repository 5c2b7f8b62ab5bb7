#!/usr/bin/env bash
# The lettering check fails when the game does not end well, however good
# the pictures it logged: a run that exits with a failure status, one that
# is killed, and one that hangs. A game that ends well passes.
set -u
# The drawing log is the test build's: tavlio_checked, beside the game.
bin=$(realpath "${TAVLIO_CHECKED:-$(dirname "$1")/tavlio_checked}")
src=$2
[ -x "$bin" ] || { echo "no tavlio_checked beside $1"; exit 77; }
command -v python3 >/dev/null || { echo "python3 missing"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

# wrapper NAME BODY: a stand-in for the game that runs BODY.
wrapper() {
  printf '#!/usr/bin/env bash\n%s\n' "$2" >"$work/$1"
  chmod +x "$work/$1"
}
wrapper ends_well "exec '$bin' \"\$@\""
wrapper fails "'$bin' \"\$@\"; exit 3"
wrapper killed "'$bin' \"\$@\"; kill -SEGV \$\$"
wrapper hangs "exec sleep 30"

# check NAME TIMEOUT WANT_STATUS [TEXT]: the check on the stand-in, one
# language.
check() {
  local name=$1 timeout=$2; shift 2
  local out status
  out=$(python3 "$src/tools/check_lettering.py" "$work/$name" --jobs 2 --languages da --timeout "$timeout" 2>&1)
  status=$?
  if [ "$status" != "$1" ]; then
    echo "FAIL $name: the check exited with $status, not $1"; echo "$out" | tail -5; fail=1
  elif [ -n "${2:-}" ] && ! grep -q "$2" <<<"$out"; then
    echo "FAIL $name: no finding says \"$2\""; echo "$out" | tail -5; fail=1
  else
    echo "ok $name"
  fi
}
check ends_well 120 0
check fails 120 1 "the game exited with status 3"
check killed 120 1 "the game was ended by signal 11"
check hangs 1 1 "the game did not finish within 1 s"
exit $fail

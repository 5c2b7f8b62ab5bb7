#!/usr/bin/env bash
# The sound test of the built game: TAVLIO_LYDPROEVE=file writes 60 s of raw
# sound (2,880,000 signed 16-bit samples), the same bytes on every run, and an
# unwritable file ends with a message naming it and exit status 1.
# Usage: sound_test.sh path/to/tavlio
set -u
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work
fail() { echo "FAIL: $*" >&2; exit 1; }

TAVLIO_LYDPROEVE=$work/a.raw "$game" || fail "exit status $? for the sound test"
size=$(stat -c %s "$work/a.raw")
[ "$size" -eq 5760000 ] || fail "sound test file holds $size bytes, not 5760000"
TAVLIO_LYDPROEVE=$work/b.raw "$game" || fail "second run failed"
cmp -s "$work/a.raw" "$work/b.raw" || fail "two runs wrote different sound"
# The fanfare (last 12 s) is not silence, and neither is the title tune.
silent() { cmp -s <("$@") <(head -c 1152000 /dev/zero); }
silent head -c 1152000 "$work/a.raw" && fail "tune 0 is silent"
silent tail -c 1152000 "$work/a.raw" && fail "tune 4 is silent"

bad=$work/missing/lyd.raw
message=$(TAVLIO_LYDPROEVE=$bad "$game" 2>&1 >/dev/null)
status=$?
[ "$status" -eq 1 ] || fail "exit status $status for an unwritable file"
case "$message" in
  *"$bad"*"No such file or directory"*) ;;
  *) fail "message does not name the file and the reason: $message" ;;
esac
echo "sound test ok"

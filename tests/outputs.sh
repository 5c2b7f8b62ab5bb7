#!/usr/bin/env bash
# The headless modes' files under faults: a file-size limit (a full disk
# without needing any rights), a missing directory and paths too long for
# the buffers. A file is written whole or not at all, an old picture is never
# cut short, nothing lands outside the named directory, and each failure is
# reported as "PATH: reason" with status 1. Everything in a temporary
# directory.
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
fail=0
bad() { echo "FAIL: $*"; fail=1; }
listing() { (cd "$work" && find . -printf '%p %s\n' | LC_ALL=C sort); }

# run NAME LIMIT_KB CMD...: runs the game with a file-size limit (0: none),
# SIGXFSZ ignored so that a write past it fails as on a full disk; sets $rc
# and leaves standard error in $err.
run() {
  local name=$1 limit=$2; shift 2
  err=$work/$name.err
  ( trap '' XFSZ; [ "$limit" = 0 ] || ulimit -f "$limit"; exec "$@" ) >"$work/$name.out" 2>"$err"
  rc=$?
}

# Full disk, test run: a frame picture (2.9 MB) does not fit, the sound
# (1600 bytes) does. An old picture of the same name is left whole.
mkdir -p "$work/full"
printf 'old picture\n' >"$work/full/f00000.bmp"
run full 1000 "$bin" --test 1 --ud "$work/full"
[ $rc -eq 1 ] || bad "test run on a full disk: status $rc"
grep -qx "$work/full/f00000.bmp: File too large" "$err" || bad "test run on a full disk: $(cat "$err")"
[ "$(cat "$work/full/f00000.bmp")" = "old picture" ] || bad "test run on a full disk cut the old picture"
[ "$(stat -c %s "$work/full/lyd.raw")" = 1600 ] || bad "test run on a full disk: the sound was not written"
[ "$(ls "$work/full")" = "$(printf 'f00000.bmp\nlyd.raw')" ] || bad "test run on a full disk left: $(ls "$work/full")"
grep -q '^skærm 1, ' "$work/full.out" || bad "test run on a full disk: no summary"

# Full disk, export: no 0-byte pictures, nothing left beside them.
mkdir -p "$work/export"
run export 1000 "$bin" --titelbillede "$work/export/t.bmp" --kortbillede "$work/export/k.bmp"
[ $rc -eq 1 ] || bad "export on a full disk: status $rc"
[ "$(wc -l <"$err")" = 3 ] && grep -qx "$work/export/k.bmp.valg.bmp: File too large" "$err" ||
  bad "export on a full disk: $(cat "$err")"
[ -z "$(ls "$work/export")" ] || bad "export on a full disk left: $(ls "$work/export")"

# The same with room: status 0, nothing on standard error, the pictures
# replaced whole.
printf 'old\n' >"$work/export/t.bmp"
run export_ok 0 "$bin" --titelbillede "$work/export/t.bmp" --kortbillede "$work/export/k.bmp"
[ $rc -eq 0 ] && [ ! -s "$err" ] || bad "export with room: status $rc, $(cat "$err")"
[ "$(ls "$work/export")" = "$(printf 'k.bmp\nk.bmp.valg.bmp\nt.bmp')" ] || bad "export with room: $(ls "$work/export")"
[ "$(head -c 2 "$work/export/t.bmp")" = BM ] || bad "export with room: the old title picture was not replaced"

# A missing output directory: reported for every file, nothing written.
run missing 0 "$bin" --test 2 --ud "$work/missing"
[ $rc -eq 1 ] || bad "missing directory: status $rc"
grep -qx "$work/missing/f00001.bmp: No such file or directory" "$err" &&
  grep -qx "$work/missing/lyd.raw: No such file or directory" "$err" || bad "missing directory: $(cat "$err")"

# Paths that do not fit their 600-byte buffers are not written at all, not
# cut into a name outside the directory. The directory's own name fits;
# "/f00000.bmp" and ".valg.bmp" do not.
long=$work/$(printf 'd%.0s' $(seq 200))/$(printf 'e%.0s' $(seq 200))
long=$long/$(printf 'f%.0s' $(seq $((590 - ${#long} - 1))))
mkdir -p "$long"
before=$(listing)
run long 0 "$bin" --test 1 --ud "$long"
[ $rc -eq 1 ] || bad "long --ud: status $rc"
grep -qx "$long/f00000.bmp: File name too long" "$err" || bad "long --ud: $(cut -c 1-100 "$err")"
[ "$(wc -l <"$err")" = 1 ] || bad "long --ud: $(wc -l <"$err") messages"
[ "$(diff <(echo "$before") <(listing) | grep '^>' | grep -v '/lyd.raw \|long\.')" = "" ] ||
  bad "long --ud wrote a stray file: $(diff <(echo "$before") <(listing) | grep '^>' | cut -c 1-120)"
[ -s "$long/lyd.raw" ] || bad "long --ud: lyd.raw (which fits) was not written"
before=$(listing)
run longmap 0 "$bin" --kortbillede "$long/mapx"
[ $rc -eq 1 ] || bad "long map picture: status $rc"
grep -qx "$long/mapx.valg.bmp: File name too long" "$err" || bad "long map picture: $(cut -c 1-100 "$err")"
[ "$(diff <(echo "$before") <(listing) | grep '^>' | grep -v '/mapx \|longmap\.')" = "" ] ||
  bad "long map picture wrote a stray file: $(diff <(echo "$before") <(listing) | grep '^>' | cut -c 1-120)"
[ "$(head -c 2 "$long/mapx")" = BM ] || bad "long map picture: the first picture (which fits) was not written"

# Outputs that are not regular files are written as they always were.
run devnull 0 "$bin" --titelbillede /dev/null
[ $rc -eq 0 ] && [ -c /dev/null ] || bad "export to /dev/null: status $rc, $(cat "$err")"

exit $fail

#!/usr/bin/env bash
# Saves under real faults, injected from outside: strace fails or kills the
# writing process at a chosen system call (EIO, ENOSPC, SIGKILL), a second
# process holds the data directory's lock, an unprivileged user meets a
# directory that takes no new file, a file-size limit stands for a full disk,
# and standard output is full, closed or a broken pipe. The data files are
# written by tests/save_probe (one save through the game's own code); the
# headless outputs by the game. A file on disk is always the old one or the
# new one, whole; nothing is left beside it; every failure is reported with
# the file's name, and what could not be written is written once the fault
# is gone. Everything happens in a temporary directory of the test's own.
set -u
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
probe=$(dirname "$bin")/tests/save_probe
[ -x "$probe" ] || { echo "no save_probe beside $bin"; exit 77; }
for tool in strace setpriv python3 flock; do
  command -v $tool >/dev/null || { echo "$tool missing (tools/packages/test.txt)"; exit 77; }
done
# A container may forbid tracing.
strace -qq -o /dev/null true 2>/dev/null || { echo "strace cannot trace here"; exit 77; }
work=$(mktemp -d)
chmod 755 "$work"
holder=
trap '[ -n "$holder" ] && kill $holder 2>/dev/null; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
# The leak checker stops the world with ptrace, which a traced process
# cannot; memory errors are still caught.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
fail=0
bad() { echo "FAIL: $*"; fail=1; }
nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)

# traced LOG CMD...: CMD under strace with the options in $inject; sets $rc
# and leaves standard error in $err.
traced() {
  local log=$1; shift
  err=$work/err
  # (In a subshell, so that a kill is not announced by this shell.)
  ( strace -f -qq -o "$log" "${inject[@]}" -- "$@" >"$work/stdout" 2>"$err"; exit $? ) 2>/dev/null
  rc=$?
}

# A kept-puzzles file of about 900 KB (every place, every piece count), far
# above any stdio buffer.
python3 - "$work/kept.txt" <<'EOF'
import sys
grids = {12: (4, 3), 24: (6, 4), 48: (8, 6), 96: (12, 8), 150: (15, 10)}
out = []
for place in range(50):
    for count, (columns, rows) in grids.items():
        out.append(f"puslespil {place} {count} {1000 + place}")
        for i in range(count):
            out.append(f"brik {i} {20 + (i % 3) * 40} {120 + (i % 40) * 12} {i} 0")
        out.append("stabel " + " ".join(str(i) for i in range(count)))
        out += [f"vandret {r} {c} 1 0 0" for r in range(1, rows) for c in range(columns)]
        out += [f"lodret {r} {c} 1 0 0" for r in range(rows) for c in range(1, columns)]
        out.append("")
open(sys.argv[1], "w").write("\n".join(out) + "\n")
EOF
old_size=$(stat -c %s "$work/kept.txt")
[ "$old_size" -gt 500000 ] || bad "the kept-puzzles fixture holds only $old_size bytes"

# The data directory of a player, with the fixture as its kept puzzles.
home=$work/home
data=$home/.local/share/tavlio
fresh() { rm -rf "$home"; mkdir -p "$data"; chmod 700 "$data"; cp "$work/kept.txt" "$data/puslespil.txt"; }
# What the probe's change makes of the fixture, without any fault.
fresh
"$probe" kept "$data/puslespil.txt" >/dev/null 2>&1 || bad "the probe could not save without a fault"
cp "$data/puslespil.txt" "$work/kept-new.txt"
cmp -s "$work/kept.txt" "$work/kept-new.txt" && bad "the probe's change did not change the file"

# --- The rewrite of a large file: old or new, whole, at every fault ---------
# inject NAME EXPECTED ARGS...: one save of the kept puzzles with an strace
# injection; EXPECTED is old, new or old-or-new (a kill after the rename).
inject_case() {
  local name=$1 expected=$2; shift 2
  inject=("$@")
  fresh
  traced "$work/$name.log" "$probe" kept "$data/puslespil.txt"
  if cmp -s "$data/puslespil.txt" "$work/kept.txt"; then got=old
  elif cmp -s "$data/puslespil.txt" "$work/kept-new.txt"; then got=new
  else got="$(stat -c %s "$data/puslespil.txt" 2>/dev/null) bytes of something else"; fi
  case "$expected" in old-or-new) [ "$got" = old ] || [ "$got" = new ] ;; *) [ "$got" = "$expected" ] ;; esac ||
    bad "$name: the file is $got, not $expected"
  # Nothing beside it, once start-up has tidied what a kill left.
  "$probe" start "$home" >/dev/null 2>&1
  [ "$(ls -A "$data")" = puslespil.txt ] || bad "$name: left beside the file: $(ls -A "$data" | tr '\n' ' ')"
}
for when in 1 2 40; do
  inject_case "EIO at write $when" old -e trace=write -e inject=write:error=EIO:when=$when
  [ $rc -eq 1 ] && grep -q "puslespil.txt: Input/output error" "$err" ||
    bad "EIO at write $when: status $rc, $(head -c 300 "$err")"
  inject_case "SIGKILL at write $when" old -e trace=write -e inject=write:signal=KILL:when=$when
done
inject_case "ENOSPC at write 3" old -e trace=write -e inject=write:error=ENOSPC:when=3
grep -q "puslespil.txt: No space left on device" "$err" || bad "ENOSPC: $(head -c 300 "$err")"
inject_case "EIO at fsync" old -e trace=fsync,fdatasync -e inject=fsync,fdatasync:error=EIO:when=1
inject_case "SIGKILL at the rename" old -e trace=rename,renameat,renameat2 \
  -e inject=rename,renameat,renameat2:signal=KILL
inject_case "SIGKILL after the rename" old-or-new -e trace=fsync -e inject=fsync:signal=KILL:when=2

# Where no unnamed temporary file can be linked in (no /proc, as some file
# systems give none), the temporary file has a name only the game makes: a
# kill at the rename leaves it, and the next start removes it and nothing
# else. Only where this user may mount a /proc of its own.
if unshare -m sh -c 'mount -t tmpfs none /proc' 2>/dev/null; then
  without_proc() { unshare -m sh -c 'mount -t tmpfs none /proc && exec "$@"' sh "$@"; }
  fresh
  printf 'mine\n' >"$data/.puslespil.txt.tavlio-kopi"   # not the game's name
  without_proc strace -f -qq -o "$work/named.log" -e trace=rename,renameat,renameat2 \
    -e inject=rename,renameat,renameat2:signal=KILL "$probe" kept "$data/puslespil.txt" >/dev/null 2>&1
  cmp -s "$data/puslespil.txt" "$work/kept.txt" || bad "named temporary file, killed at the rename: not the old file"
  ls -A "$data" | grep -Eq '^\.puslespil\.txt\.tavlio-[A-Za-z0-9]{6}$' ||
    bad "named temporary file, killed at the rename: no temporary file left ($(ls -A "$data" | tr '\n' ' '))"
  "$probe" start "$home" >/dev/null 2>&1
  [ "$(ls -A "$data" | tr '\n' ' ')" = ".puslespil.txt.tavlio-kopi puslespil.txt " ] ||
    bad "start-up after a killed save left: $(ls -A "$data" | tr '\n' ' ')"
  without_proc "$probe" kept "$data/puslespil.txt" >/dev/null 2>&1
  cmp -s "$data/puslespil.txt" "$work/kept-new.txt" || bad "named temporary file: the save was not made"
else
  echo "skipped: no /proc of our own to hide (named temporary files)"
fi

# The directory is made durable too: after the rename, its own fsync.
inject=(-e trace=openat,rename,renameat,renameat2,fsync)
fresh
traced "$work/sync.log" "$probe" kept "$data/puslespil.txt"
dirfd=$(grep -E "openat\(AT_FDCWD, \"$data\", [^)]*O_DIRECTORY" "$work/sync.log" | tail -n 1 | sed 's/.*= //')
renamed=$(grep -n 'rename' "$work/sync.log" | tail -n 1 | cut -d: -f1)
synced=$(grep -n "fsync($dirfd)" "$work/sync.log" | tail -n 1 | cut -d: -f1)
[ -n "$dirfd" ] && [ -n "$renamed" ] && [ -n "$synced" ] && [ "$synced" -gt "$renamed" ] ||
  bad "no fsync of the directory after the rename: $(grep -E 'rename|fsync|O_DIRECTORY' "$work/sync.log" | tail -5)"

# A directory that takes no new file, its file writable by the user (an
# ordinary user's read-only directory): the old file stays, and is reported.
fresh
chown -R 65534:65534 "$home"
chmod 555 "$data"
"${nobody[@]}" "$probe" kept "$data/puslespil.txt" >/dev/null 2>"$work/err"; rc=$?
chmod 700 "$data"
cmp -s "$data/puslespil.txt" "$work/kept.txt" || bad "read-only directory: the file was rewritten in place"
[ $rc -eq 1 ] && grep -q "puslespil.txt: Permission denied" "$work/err" ||
  bad "read-only directory: status $rc, $(head -c 300 "$work/err")"
[ "$(ls -A "$data")" = puslespil.txt ] || bad "read-only directory: left $(ls -A "$data")"

# A file of root's in the player's own directory (after a sudo run): it is
# replaced by rename, and the player owns the new one.
fresh
chown 65534:65534 "$data"
"${nobody[@]}" "$probe" kept "$data/puslespil.txt" >/dev/null 2>"$work/err"; rc=$?
cmp -s "$data/puslespil.txt" "$work/kept-new.txt" && [ "$(stat -c %u "$data/puslespil.txt")" = 65534 ] ||
  bad "root's file in the player's directory: not replaced (status $rc, $(head -c 200 "$work/err"))"

# --- The lock: never written without it, never waited for --------------------
fresh
printf 'rekord 0 12 0 100 Old\npibo 640 470\n' >"$data/resultater.txt"
# A second process holds the data directory's lock (flock, as the game's).
python3 -c 'import fcntl, os, sys, time
fcntl.flock(os.open(sys.argv[1], os.O_RDONLY), fcntl.LOCK_EX)
time.sleep(60)' "$data" >/dev/null 2>&1 &
holder=$!
for i in $(seq 50); do flock -n "$data" true || break; sleep 0.1; done
timeout 20 "$probe" results "$data/resultater.txt" >/dev/null 2>"$work/err"; rc=$?
[ "$(cat "$data/resultater.txt")" = "$(printf 'rekord 0 12 0 100 Old\npibo 640 470')" ] ||
  bad "written while another process held the lock"
[ $rc -eq 1 ] || bad "a save while the lock is held: status $rc (124: it waited)"
# Waiting for the lock to come free: written then, not before.
timeout 30 "$probe" results-retry "$data/resultater.txt" >/dev/null 2>"$work/err" &
retry=$!
sleep 0.5
kill -0 $retry 2>/dev/null || bad "the retrying save ended while the lock was held"
[ "$(head -n 1 "$data/resultater.txt")" = "rekord 0 12 0 100 Old" ] || bad "the retrying save wrote under another's lock"
kill $holder; wait $holder 2>/dev/null; holder=
wait $retry; rc=$?
[ $rc -eq 0 ] && grep -qx "rekord 0 12 0 50 Probe" "$data/resultater.txt" ||
  bad "the save was not made once the lock came free: status $rc, $(cat "$data/resultater.txt" | head -3)"

# --- The settings rewrite refuses a failed read -------------------------------
fresh
printf 'sprog da\nnavn Karen\nmusik 0\nfremtid 1\n' >"$data/indstillinger.txt"
inject=(-P "$data/indstillinger.txt" -e trace=read -e inject=read:error=EIO:when=3)
traced "$work/settings.log" "$probe" settings "$data/indstillinger.txt"
[ "$(cat "$data/indstillinger.txt")" = "$(printf 'sprog da\nnavn Karen\nmusik 0\nfremtid 1')" ] ||
  bad "settings after a failed read: $(cat "$data/indstillinger.txt" | tr '\n' ' ')"
grep -q 'INJECTED' "$work/settings.log" || bad "settings: the read fault was not injected"
[ $rc -eq 1 ] && grep -q "indstillinger.txt: Input/output error" "$err" || bad "settings: status $rc, $(cat "$err")"

# --- Moving to XDG_DATA_HOME, file by file ------------------------------------
xdg=$work/xdg
old_files="indstillinger.txt puslespil.txt resultater.txt"
fresh
printf 'sprog sv\n' >"$data/indstillinger.txt"
printf 'rekord 0 12 0 100 Old\n' >"$data/resultater.txt"
rm -rf "$xdg"
# Killed at the second file's move: the first has moved, the rest follow on
# the next start; an unreadable one follows once it can be read.
inject=(-e trace=link,linkat,rename,renameat,renameat2 -e inject=link,linkat,rename,renameat,renameat2:signal=KILL:when=2)
traced "$work/xdg.log" "$probe" start "$home" "$xdg"
[ "$(ls -A "$xdg/tavlio" | wc -l)" -le 1 ] || bad "xdg, killed: $(ls -A "$xdg/tavlio")"
chmod 000 "$data/resultater.txt"
chown -R 65534:65534 "$home" "$work/xdg"
"${nobody[@]}" "$probe" start "$home" "$xdg" >/dev/null 2>&1
[ "$(ls "$xdg/tavlio" | tr '\n' ' ')" = "indstillinger.txt puslespil.txt " ] ||
  bad "xdg, one old file unreadable: $(ls -A "$xdg/tavlio" | tr '\n' ' ')"
chmod 644 "$data/resultater.txt"
printf 'sprog de\n' >"$xdg/tavlio/indstillinger.txt"   # newer than the old one
"${nobody[@]}" "$probe" start "$home" "$xdg" >/dev/null 2>&1
for f in $old_files; do
  [ -f "$xdg/tavlio/$f" ] || bad "xdg: $f did not move"
done
cmp -s "$data/resultater.txt" "$xdg/tavlio/resultater.txt" || bad "xdg: the results moved changed"
[ "$(cat "$xdg/tavlio/indstillinger.txt")" = "sprog de" ] || bad "xdg: a newer file was overwritten"

# --- Headless outputs ---------------------------------------------------------
out=$work/out
rm -rf "$out"; mkdir -p "$out"
# Killed while writing a frame: nothing is left, the old picture is whole.
printf 'old picture\n' >"$out/f00000.bmp"
inject=(-e trace=write -e inject=write:signal=KILL:when=40)
traced "$work/kill.log" "$bin" --test 1 --ud "$out"
[ "$(ls -A "$out")" = f00000.bmp ] && [ "$(cat "$out/f00000.bmp")" = "old picture" ] ||
  bad "a killed test run left: $(ls -A "$out" | tr '\n' ' ')"

# The sound test on a full disk and killed: the old file stays whole.
printf 'old sound\n' >"$out/lyd.raw"
( trap '' XFSZ; ulimit -f 1000; exec env TAVLIO_LYDPROEVE="$out/lyd.raw" HOME="$home" "$bin" ) >/dev/null 2>"$work/err"
rc=$?
[ $rc -eq 1 ] && [ "$(cat "$out/lyd.raw")" = "old sound" ] && grep -q "lyd.raw: File too large" "$work/err" ||
  bad "sound test on a full disk: status $rc, $(cat "$work/err"), file $(head -c 20 "$out/lyd.raw" | cat -v)"
inject=(-e trace=write -e inject=write:signal=KILL:when=20)
traced "$work/kill-sound.log" env HOME="$home" TAVLIO_LYDPROEVE="$out/lyd.raw" "$bin"
[ "$(cat "$out/lyd.raw")" = "old sound" ] && [ "$(ls -A "$out" | tr '\n' ' ')" = "f00000.bmp lyd.raw " ] ||
  bad "a killed sound test left: $(ls -A "$out" | tr '\n' ' ')"

# Empty path options: the current directory for --ud, an error for a file;
# nothing anywhere else. As an unprivileged user, so that a write outside the
# directory fails instead of landing in /.
cwd=$work/cwd
rm -rf "$cwd"; mkdir -p "$cwd"; chown 65534:65534 "$cwd"
(cd "$cwd" && "${nobody[@]}" "$bin" --test 1 --ud "" >/dev/null 2>"$work/err"); rc=$?
[ $rc -eq 0 ] && [ "$(ls -A "$cwd" | tr '\n' ' ')" = "f00000.bmp lyd.raw " ] ||
  bad "--ud \"\": status $rc, wrote $(ls -A "$cwd" | tr '\n' ' '), $(head -c 200 "$work/err")"
for option in --titelbillede --kortbillede; do
  for value in "" "sub/" "."; do
    rm -rf "$cwd"/*; mkdir -p "$cwd/sub"; chown 65534:65534 "$cwd/sub"
    (cd "$cwd" && "${nobody[@]}" "$bin" $option "$value" >/dev/null 2>"$work/err"); rc=$?
    [ $rc -eq 1 ] && [ -s "$work/err" ] && [ "$(find "$cwd" -mindepth 1)" = "$cwd/sub" ] ||
      bad "$option \"$value\": status $rc, wrote $(ls -AR "$cwd" | tr '\n' ' '), $(head -c 200 "$work/err")"
  done
done

# The summary line: a full or closed standard output and a broken pipe are
# reported with status 1, never a silent 0 or a death by SIGPIPE.
rm -rf "$out"; mkdir -p "$out"
"$bin" --test 1 --ud "$out" >/dev/full 2>"$work/err"; rc=$?
[ $rc -eq 1 ] && grep -q "No space left on device" "$work/err" || bad "summary to /dev/full: status $rc, $(cat "$work/err")"
"$bin" --test 1 --ud "$out" >&- 2>"$work/err"; rc=$?
[ $rc -eq 1 ] && [ -s "$work/err" ] || bad "summary to a closed stdout: status $rc, $(cat "$work/err")"
rc=$(python3 -c '
import os, subprocess, sys
r, w = os.pipe()
os.close(r)
print(subprocess.run(sys.argv[1:], stdout=w, stderr=subprocess.DEVNULL).returncode)' "$bin" --test 1 --ud "$out")
[ "$rc" = 1 ] || bad "summary into a broken pipe: status $rc"

# A FIFO named as the kept puzzles of the export is not opened.
mkfifo "$work/fifo"
# (The hook is the test build's: tavlio_checked, beside the game.)
checked=${TAVLIO_CHECKED:-$(dirname "$bin")/tavlio_checked}
TAVLIO_TEGNLOG=$work/tegnlog.txt TAVLIO_PUSLESPIL=$work/fifo timeout 60 "$checked" --kortbillede "$out/k.bmp" \
  >/dev/null 2>&1; rc=$?
[ $rc -eq 0 ] || bad "export with a FIFO for kept puzzles: status $rc (124: it hung)"

exit $fail

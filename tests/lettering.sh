#!/usr/bin/env bash
# The lettering check on every screen in every language (tools/check_lettering.py).
set -u
# The drawing log is the test build's: tavlio_checked, beside the game.
bin=${TAVLIO_CHECKED:-$(dirname "$1")/tavlio_checked}
src=$2
[ -x "$bin" ] || { echo "no tavlio_checked beside $1"; exit 77; }
command -v python3 >/dev/null || { echo "python3 missing"; exit 77; }
exec python3 "$src/tools/check_lettering.py" "$bin" --jobs 2

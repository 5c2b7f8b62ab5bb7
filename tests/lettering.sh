#!/usr/bin/env bash
# The lettering check on every screen in every language (tools/check_lettering.py).
set -u
bin=$1
src=$2
command -v python3 >/dev/null || { echo "python3 missing"; exit 77; }
exec python3 "$src/tools/check_lettering.py" "$bin" --jobs 2

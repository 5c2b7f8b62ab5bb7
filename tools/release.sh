#!/usr/bin/env bash
# What a distribution checks before it takes a release: every file's licence
# (reuse lint), the Debian package built twice from scratch to the same bytes,
# and lintian on it with no error and no warning but those of a first upload.
# bash tools/release.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh" build package release

echo "== reuse lint"
(cd "$root" && reuse lint)

echo "== Debian package, twice"
first=$(bash "$root/tools/package.sh" | tail -n 1)
mv "$first" "$first.first"
second=$(bash "$root/tools/package.sh" | tail -n 1)
if ! cmp "$first.first" "$second"; then
  echo "FAIL: two builds of the package differ"
  exit 1
fi
rm -f "$first.first"

echo "== lintian $(basename "$second")"
# A first upload closes no ITP bug; that warning is expected.
lintian --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs "$second"
echo "release checks passed"

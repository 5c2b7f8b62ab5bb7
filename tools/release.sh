#!/usr/bin/env bash
# What a distribution checks before it takes a release: every file's licence
# (reuse lint), the Debian package built twice from scratch to the same bytes,
# its executable keeping the control-flow protection it was built with
# (readelf), lintian on it with no error, warning or unexplained hint but the
# warning of a first upload, and the package built the packager's way with
# dpkg-buildpackage and dh (tools/debian/rules), dh_auto_test included.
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

echo "== control-flow protection of the package build (readelf -n)"
bash "$root/tests/cet.sh" "$root/build-deb/build/tavlio" "$root"

echo "== lintian $(basename "$second")"
# A first upload closes no ITP bug; that warning is expected. Hints count
# too: the overrides name each spelling hit in the embedded bytes, so a new
# one fails here until it is fixed or, when it is no word at all, named.
if ! lintian -I --fail-on error,warning,info --suppress-tags initial-upload-closes-no-bugs "$second"; then
  echo "The spelling hints of this build, as override lines (tools/packages/lintian-overrides):"
  lintian -I --no-override "$second" | sed -n 's/^I: \(tavlio: spelling-error-in-binary .*\)/\1/p'
  exit 1
fi

echo "== Debian package with debhelper (dpkg-buildpackage, profile pkg.tavlio.notests)"
# Without the tests, so quick: dh_auto_test still runs (an empty suite);
# bash tools/package.sh --debhelper DIR runs the whole suite in it.
dh_deb=$(DEB_BUILD_PROFILES=pkg.tavlio.notests bash "$root/tools/package.sh" --debhelper "$root/build-deb/debhelper" 2>"$root/build-deb/debhelper.log" | tail -n 1) ||
  { tail -n 40 "$root/build-deb/debhelper.log"; echo "FAIL: dpkg-buildpackage"; exit 1; }
grep -F -e dh_auto_test -e 'ninja test' "$root/build-deb/debhelper.log"
files() { dpkg-deb -c "$1" | awk '{print $6}' | LC_ALL=C sort; }
if ! diff <(files "$second") <(files "$dh_deb"); then
  echo "FAIL: the debhelper package holds other files than tools/package.sh's"
  exit 1
fi
lintian -I --fail-on error,warning,info --suppress-tags initial-upload-closes-no-bugs "$dh_deb"
echo "release checks passed"

#!/usr/bin/env bash
# Builds the Debian package of the game: bash tools/package.sh
# Writes build-deb/tavlio_<version>-1_<arch>.deb; install it with
#   apt-get install ./build-deb/tavlio_*.deb
#
# The build uses Debian's hardening flags (dpkg-buildflags), puts the game in
# /usr/games, and takes every time stamp from the last commit
# (SOURCE_DATE_EPOCH), so two builds of one commit give the same bytes.
#
#   bash tools/package.sh --from BUILD OUTDIR
# only packs what an existing build directory installs (the tests use it).
#
#   bash tools/package.sh --debhelper OUTDIR
# builds it instead as a Debian packager would, with dpkg-buildpackage and dh
# (tools/debian/rules) on a copy of the source tree, running the test suite
# in dh_auto_test; it writes OUTDIR/tavlio_<version>-1_<arch>.deb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
umask 022
export LC_ALL=C.UTF-8 TZ=UTC
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || stat -c %Y "$root/CMakeLists.txt")
fi
export SOURCE_DATE_EPOCH

maintainer="The Tavlio team <hej@tavlio.dk>"
# debian_changelog VERSION: the Debian changelog of one release.
debian_changelog() {
  echo "tavlio ($1) unstable; urgency=medium"
  echo
  echo "  * Release ${1%-*}."
  echo
  echo " -- $maintainer  $(date -u -d "@$SOURCE_DATE_EPOCH" -R)"
}

if [ "${1:-}" = --debhelper ]; then
  bash "$root/tools/setup.sh" build package
  mkdir -p "$2"
  out=$(cd "$2" && pwd)
  version=$(sed -n 's/^project(tavlio VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  tree=$work/tavlio-$version
  mkdir -p "$tree"
  # The files of the source tree as they are now (what git tracks, and new
  # files it does not ignore), or everything but the build directories.
  if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
    (cd "$root" && git ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
      tar --null -T - -cf -) | tar -xf - -C "$tree"
  else
    tar -C "$root" --exclude='./build*' --exclude=./.flatpak-builder -cf - . | tar -xf - -C "$tree"
  fi
  mkdir -p "$tree/debian/source"
  cp "$root/tools/debian/rules" "$tree/debian/rules"
  echo "3.0 (quilt)" >"$tree/debian/source/format"
  cp "$root/.reuse/dep5" "$tree/debian/copyright"
  grep -v '^#' "$root/tools/packages/lintian-overrides" >"$tree/debian/tavlio.lintian-overrides"
  debian_changelog "${version}-1" >"$tree/debian/changelog"
  # What the game's build needs (tools/packages/build.txt), and GoogleTest
  # for the tests.
  build_depends=$(sed -e '/^#/d' -e '/^$/d' -e '/^g++$/d' "$root/tools/packages/build.txt" | paste -sd, | sed 's/,/, /g')
  cat >"$tree/debian/control" <<EOF
Source: tavlio
Section: games
Priority: optional
Maintainer: ${maintainer}
Build-Depends: debhelper-compat (= 13), ${build_depends}, libgtest-dev <!nocheck>
Standards-Version: 4.6.2
Rules-Requires-Root: no

Package: tavlio
Architecture: any
Depends: \${shlibs:Depends}, \${misc:Depends}
Description: $(cat "$root/tools/packages/description")
EOF
  (cd "$tree" && dpkg-buildpackage -b -us -uc) >&2
  deb=$(ls "$work"/tavlio_"${version}"-1_*.deb)
  cp "$deb" "$out/"
  echo "$out/$(basename "$deb")"
  exit 0
fi

if [ "${1:-}" = --from ]; then
  build=$(cd "$2" && pwd)
  out=$3
else
  bash "$root/tools/setup.sh" build package
  build=$root/build-deb/build
  out=$root/build-deb
  rm -rf "$build"
  # The flags as a Debian package build would set them; the prefix map is
  # taken relative to the source tree, so the build's place does not matter.
  eval "$(cd "$root" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
  # Control-flow protection, as a newer dpkg-buildflags adds it on these
  # architectures (the "branch" hardening feature).
  case "$(dpkg --print-architecture) $CXXFLAGS" in
    *-fcf-protection* | *-mbranch-protection*) ;;
    amd64*) CFLAGS+=" -fcf-protection" CXXFLAGS+=" -fcf-protection" ;;
    arm64*) CFLAGS+=" -mbranch-protection=standard" CXXFLAGS+=" -mbranch-protection=standard" ;;
  esac
  export CFLAGS="$CPPFLAGS $CFLAGS" CXXFLAGS="$CPPFLAGS $CXXFLAGS" LDFLAGS
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DTAVLIO_INSTALL_BINDIR=games \
    -DTAVLIO_TESTS=OFF -DTAVLIO_BENCH=OFF -DTAVLIO_TOOLS=OFF >/dev/null
  cmake --build "$build" --target tavlio
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
deb=$out/tavlio_${version}-1_${arch}.deb
stage=$out/stage
rm -rf "$stage" "$deb"
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null

# What dh_strip, dh_installman and dh_installchangelogs would do.
bindir=$(find "$stage/usr" -type f -name tavlio -perm -u+x -printf '%h\n' -quit)
strip --remove-section=.comment --remove-section=.note --strip-unneeded "$bindir/tavlio"
find "$stage/usr/share/man" -type f ! -name '*.gz' -exec gzip -9n {} +
doc=$stage/usr/share/doc/tavlio
debian_changelog "${version}-1" | gzip -9n >"$doc/changelog.Debian.gz"
overrides=$stage/usr/share/lintian/overrides
mkdir -p "$overrides"
cp "$root/tools/packages/lintian-overrides" "$overrides/tavlio"

# Dependencies of the executable, as dpkg-shlibdeps finds them; it wants a
# debian/control to stand in.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/debian"
printf 'Source: tavlio\n\nPackage: tavlio\nArchitecture: any\n' >"$work/debian/control"
depends=$(cd "$work" && dpkg-shlibdeps -O "$bindir/tavlio" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')

mkdir -p "$stage/DEBIAN"
(cd "$stage" && find usr -type f -printf '%P\n' | LC_ALL=C sort | sed 's|^|usr/|' | xargs md5sum) >"$stage/DEBIAN/md5sums"
size=$(du -s --apparent-size -k "$stage/usr" | cut -f1)
cat >"$stage/DEBIAN/control" <<EOF
Package: tavlio
Version: ${version}-1
Architecture: ${arch}
Maintainer: ${maintainer}
Installed-Size: ${size}
Depends: ${depends}
Section: games
Priority: optional
Description: $(cat "$root/tools/packages/description")
EOF
chmod 0644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"
find "$stage" -type d -exec chmod 0755 {} +
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
rm -rf "$stage"
echo "$deb"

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
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
umask 022
export LC_ALL=C.UTF-8 TZ=UTC
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || stat -c %Y "$root/CMakeLists.txt")
fi
export SOURCE_DATE_EPOCH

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
maintainer="The Tavlio team <hej@tavlio.dk>"
deb=$out/tavlio_${version}-1_${arch}.deb
stage=$out/stage
rm -rf "$stage" "$deb"
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null

# What dh_strip, dh_installman and dh_installchangelogs would do.
bindir=$(find "$stage/usr" -type f -name tavlio -perm -u+x -printf '%h\n' -quit)
strip --remove-section=.comment --remove-section=.note --strip-unneeded "$bindir/tavlio"
find "$stage/usr/share/man" -type f ! -name '*.gz' -exec gzip -9n {} +
doc=$stage/usr/share/doc/tavlio
{
  echo "tavlio (${version}-1) unstable; urgency=medium"
  echo
  echo "  * Release ${version}."
  echo
  echo " -- $maintainer  $(date -u -d "@$SOURCE_DATE_EPOCH" -R)"
} | gzip -9n >"$doc/changelog.Debian.gz"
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
Description: jigsaw puzzles with sights from all over the Danish Realm
 Tavlio is a jigsaw-puzzle game. Pick one of 50 places on a painted map of
 Denmark, Greenland and the Faroe Islands, choose 12, 24, 48, 96 or 150
 pieces and put the picture together with the mouse. The five best times of
 every place and piece count are kept, Pibo the penguin cheers you on, and
 the game speaks 32 languages. Every picture is built into the program;
 music and sound effects are made while it runs.
EOF
chmod 0644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"
find "$stage" -type d -exec chmod 0755 {} +
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
rm -rf "$stage"
echo "$deb"

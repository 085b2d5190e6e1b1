#!/usr/bin/env bash
# The Debian package dabwick_VERSION_ARCH.deb, made from a built BUILD_DIR into OUT_DIR:
# `cmake --install` to /usr in a staging folder, the man page and changelog compressed, the
# copyright file, a control file whose dependencies dpkg-shlibdeps finds from the programs, the
# files' checksums, then dpkg-deb with every file owned by root. Prints the package's path.
#
# usage: tools/make_deb.sh BUILD_DIR OUT_DIR
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
[ -n "$version" ] || { echo "make_deb: no project version in $build/CMakeCache.txt" >&2; exit 1; }

stage="$out/stage"
rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
doc="$stage/usr/share/doc/dabwick"
gzip -9n "$stage/usr/share/man/man1/dabwick.1"
gzip -9nc "$repo/packaging/changelog" >"$doc/changelog.gz"
cp "$repo/packaging/copyright" "$doc/copyright"
# The static libraries linked into dabwick (for its start time) are told to lintian and, as
# Debian asks of a program with another package's code built in, in Built-Using.
built_using=""
if ! ldd "$build/dabwick" | grep -q libpng; then
  mkdir -p "$stage/usr/share/lintian/overrides"
  cp "$repo/packaging/lintian-overrides" "$stage/usr/share/lintian/overrides/dabwick"
  built_using=$(dpkg-query -W -f='${source:Package} (= ${source:Version}), ' \
    libpng-dev libgif-dev libdeflate-dev zlib1g-dev | sed 's/, $//')
fi
chmod -R u=rwX,go=rX "$stage"

# The shared libraries the programs need, as the packages that hold them at the versions
# their symbols ask for (dpkg-shlibdeps reads the package's name from a control file).
programs=("$stage/usr/bin/dabwick")
[ -e "$stage/usr/libexec/dabwick/dabwick-window" ] && programs+=("$stage/usr/libexec/dabwick/dabwick-window")
shlibs="$out/shlibs"
rm -rf "$shlibs"
mkdir -p "$shlibs/debian"
printf 'Source: dabwick\n\nPackage: dabwick\nArchitecture: any\n' >"$shlibs/debian/control"
depends=$(cd "$shlibs" && dpkg-shlibdeps -O "${programs[@]}" 2>/dev/null |
  sed -n 's/^shlibs:Depends=//p')
rm -rf "$shlibs"
[ -n "$depends" ] || { echo "make_deb: dpkg-shlibdeps found no dependencies" >&2; exit 1; }

mkdir -p "$stage/DEBIAN"
size=$(du -sk --exclude=DEBIAN "$stage" | cut -f1)
sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@SIZE@/$size/" \
  -e "s/@DEPENDS@/$depends/" "$repo/packaging/control.in" >"$stage/DEBIAN/control"
[ -z "$built_using" ] || echo "Built-Using: $built_using" >>"$stage/DEBIAN/control"
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
chmod 0644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

deb="$out/dabwick_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
rm -rf "$stage"
echo "$deb"

#!/usr/bin/env bash
# Builds zlib, libpng, giflib and libdeflate for the browser with emcc, from Debian's own source
# packages. The deb-src entry lives in the build folder (a copy of the system's archive entry
# with Types: deb-src), so the system's apt settings stay as they are.
# usage: web/build_libraries.sh BUILD_DIR   (leaves BUILD_DIR/libs/{include,lib})
set -euo pipefail
out=$(realpath -m "$1")
libs="$out/libs"
[ -f "$libs/lib/libpng.a" ] && [ -f "$libs/lib/libz.a" ] && [ -f "$libs/lib/libgif.a" ] &&
  [ -f "$libs/lib/libdeflate.a" ] && [ -d "$libs/include/nlohmann" ] && exit 0

apt_dir="$out/apt"
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$out/sources"
# The main archive's entries only (the security archive serves no sources here), from the
# system's deb822 file or from a one-line sources.list.
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
  awk 'BEGIN { RS = ""; ORS = "\n\n" } !/security/' /etc/apt/sources.list.d/debian.sources |
    sed 's/^Types: deb$/Types: deb-src/' > "$apt_dir/parts/debian.sources"
else
  grep -E '^deb ' /etc/apt/sources.list | grep -v security | sed 's/^deb /deb-src /' \
    > "$apt_dir/parts/debian.list"
fi
apt_options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/parts"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
apt-get "${apt_options[@]}" update -qq
(cd "$out/sources" && apt-get "${apt_options[@]}" source -qq zlib libpng1.6 giflib libdeflate \
  > /dev/null 2>&1) || { echo "apt-get source failed" >&2; exit 1; }

mkdir -p "$libs/include" "$libs/lib" "$out/objects"
flags=(-O2)
# Compiles the C files given into one static library.
library() {
  local name=$1 dir=$2
  shift 2
  local objects=()
  rm -rf "$out/objects/$name" && mkdir -p "$out/objects/$name"
  for c in "$@"; do
    local o="$out/objects/$name/$(basename "${c%.c}").o"
    emcc "${flags[@]}" "${extra[@]}" -c "$dir/$c" -o "$o"
    objects+=("$o")
  done
  emar rcs "$libs/lib/lib$name.a" "${objects[@]}"
}

src="$out/sources"
zlib=$(echo "$src"/zlib-*/)
extra=(-DHAVE_UNISTD_H)
library z "$zlib" adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c gzwrite.c \
  infback.c inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c
cp "$zlib"/zlib.h "$zlib"/zconf.h "$libs/include/"

png=$(echo "$src"/libpng1.6-*/)
cp "$png/scripts/pnglibconf.h.prebuilt" "$png/pnglibconf.h"
extra=(-I"$libs/include" -DPNG_ARM_NEON_OPT=0)
library png "$png" png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c \
  pngrutil.c pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c
cp "$png"/png.h "$png"/pngconf.h "$png"/pnglibconf.h "$libs/include/"

gif=$(echo "$src"/giflib-*/)
extra=()
library gif "$gif" dgif_lib.c egif_lib.c gifalloc.c gif_err.c gif_font.c gif_hash.c \
  openbsd-reallocarray.c quantize.c
cp "$gif"/gif_lib.h "$libs/include/"

deflate=$(echo "$src"/libdeflate-*/)
extra=(-I"$deflate")
library deflate "$deflate/lib" adler32.c crc32.c deflate_compress.c deflate_decompress.c \
  gzip_compress.c gzip_decompress.c zlib_compress.c zlib_decompress.c utils.c
cp "$deflate"/libdeflate.h "$libs/include/"
# nlohmann-json is headers only: the system's serve.
cp -r /usr/include/nlohmann "$libs/include/"

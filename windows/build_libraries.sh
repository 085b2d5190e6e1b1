#!/usr/bin/env bash
# Builds libpng, giflib, libdeflate, SDL2 and Google Benchmark for Windows with the mingw-w64 cross compiler, from
# Debian's own source packages (zlib comes from libz-mingw-w64-dev), as web/build_libraries.sh
# does for the page. The deb-src entry lives in the build folder, so the system's apt settings
# stay as they are. The result is kept: a second run with the libraries there does nothing.
# usage: windows/build_libraries.sh BUILD_DIR   (leaves BUILD_DIR/libs/{include,lib})
set -euo pipefail
out=$(realpath -m "$1")
here=$(realpath "$(dirname "$0")")
libs="$out/libs"
jobs=${DABWICK_JOBS:-4}
host=x86_64-w64-mingw32
[ -f "$libs/lib/libpng.a" ] && [ -f "$libs/lib/libgif.a" ] && [ -f "$libs/lib/libdeflate.a" ] &&
  [ -f "$libs/lib/libSDL2.a" ] && [ -f "$libs/lib/libbenchmark.a" ] && exit 0

apt_dir="$out/apt"
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$out/sources"
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
  awk 'BEGIN { RS = ""; ORS = "\n\n" } !/security/' /etc/apt/sources.list.d/debian.sources |
    sed 's/^Types: deb$/Types: deb-src/' > "$apt_dir/parts/debian.sources"
else
  grep -E '^deb ' /etc/apt/sources.list | grep -v security | sed 's/^deb /deb-src /' \
    > "$apt_dir/parts/debian.list"
fi
apt_options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/parts"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
if ! ls -d "$out/sources"/libsdl2-*/ "$out/sources"/benchmark-*/ >/dev/null 2>&1; then
  apt-get "${apt_options[@]}" update -qq
  (cd "$out/sources" && apt-get "${apt_options[@]}" source -qq libpng1.6 giflib libdeflate libsdl2 benchmark \
    > /dev/null 2>&1) || { echo "apt-get source failed" >&2; exit 1; }
fi

mkdir -p "$libs/include" "$libs/lib" "$out/objects"
cc=$host-gcc
flags=(-O2)
# Compiles the C files given into one static library.
library() {
  local name=$1 dir=$2
  shift 2
  local objects=()
  rm -rf "$out/objects/$name" && mkdir -p "$out/objects/$name"
  for c in "$@"; do
    local o="$out/objects/$name/$(basename "${c%.c*}").o"
    "$cc" "${flags[@]}" "${extra[@]}" -c "$dir/$c" -o "$o" &
    objects+=("$o")
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  done
  wait
  rm -f "$libs/lib/lib$name.a"
  $host-ar rcs "$libs/lib/lib$name.a" "${objects[@]}"
}

src="$out/sources"
png=$(echo "$src"/libpng1.6-*/)
cp "$png/scripts/pnglibconf.h.prebuilt" "$png/pnglibconf.h"
extra=(-DPNG_ARM_NEON_OPT=0 -DPNG_INTEL_SSE_OPT=0)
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
  gzip_compress.c gzip_decompress.c zlib_compress.c zlib_decompress.c utils.c \
  x86/cpu_features.c
cp "$deflate"/libdeflate.h "$libs/include/"

# Google Benchmark's library, compiled as the C libraries are (its CMake build wants a version
# from git, which a source package does not have).
bench=$(echo "$src"/benchmark-*/)
cc=$host-g++
flags=(-O2 -std=c++17)
extra=(-I"$bench/include" -DHAVE_STD_REGEX -DHAVE_STEADY_CLOCK -DBENCHMARK_STATIC_DEFINE)
mapfile -t bench_sources < <(cd "$bench/src" && ls *.cc | grep -v benchmark_main)
library benchmark "$bench/src" "${bench_sources[@]}"
cp -r "$bench/include/benchmark" "$libs/include/"

# SDL2 by its own CMake build, static, with the toolchain file of this repository.
cmake_library() {  # NAME SOURCE OPTIONS...
  local name=$1 dir=$2
  shift 2
  cmake -S "$dir" -B "$out/$name-build" -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$out/$name-install" "$@" \
    > "$out/$name-configure.log" 2>&1 || { tail -30 "$out/$name-configure.log" >&2; exit 1; }
  cmake --build "$out/$name-build" -j"$jobs" > "$out/$name-build.log" 2>&1 ||
    { tail -30 "$out/$name-build.log" >&2; exit 1; }
  cmake --install "$out/$name-build" > /dev/null
}
sdl=$(echo "$src"/libsdl2-*/)
cmake_library sdl "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cp -r "$out/sdl-install/include/SDL2" "$libs/include/"
cp "$out/sdl-install/lib/libSDL2.a" "$out/sdl-install/lib/libSDL2main.a" "$libs/lib/"
# nlohmann-json is headers only: the system's serve.
cp -r /usr/include/nlohmann "$libs/include/"

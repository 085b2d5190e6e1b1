#!/usr/bin/env bash
# Set-up for a fresh Debian machine: installs what is missing, then builds the editor and starts
# it in the work folder enemies/ (`bash dev.sh start`), or builds everything and runs every test
# (`bash dev.sh test`), or builds the browser page and serves it (`bash dev.sh web`). enemies/
# lies outside the tracked files (see .gitignore); its first start fills it with the shipped
# palette, settings and name list from data/, and the enemies made and the settings changed
# there stay there, so the repository stays as it was checked out.
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake make g++ pkg-config libsdl2-dev libpng-dev libgif-dev nlohmann-json3-dev libdeflate-dev
          libgtest-dev libgmock-dev libbenchmark-dev)
# Only the tests need these: they check the desktop entry and the enemy file type, and make
# the Debian package (dpkg-shlibdeps).
test_packages=(desktop-file-utils shared-mime-info dpkg-dev)
# The browser page (`bash dev.sh web`): Debian's emscripten, dpkg-dev to unpack the source
# packages of the libraries it builds for the browser, nlohmann-json's headers, and python3 for
# the local server.
web_packages=(emscripten dpkg-dev nlohmann-json3-dev python3)
install_missing() {
  local missing=()
  # Installed means "install ok installed": a package removed with its settings kept is not.
  for p in "$@"; do
    [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

configure() {
  cmake -S . -B build "$@" >/dev/null
}

case "${1:-}" in
  start)
    install_missing "${packages[@]}"
    configure
    cmake --build build --target dabwick -j"$(nproc)"
    mkdir -p enemies
    for f in default.pal dabwik.prf names.txt; do
      [ -e "enemies/$f" ] || cp "data/$f" enemies/
    done
    cd enemies && exec ../build/dabwick
    ;;
  test)
    install_missing "${packages[@]}" "${test_packages[@]}"
    configure -DDABWICK_WERROR=ON
    cmake --build build -j"$(nproc)"
    ctest --test-dir build --output-on-failure -j"$(nproc)"
    ;;
  web)
    # The page into build-web/page (a folder to put on any static host), then served on
    # 127.0.0.1 unless --build-only is given.
    install_missing "${web_packages[@]}"
    export NODE_PATH=/usr/share/nodejs  # where Debian keeps the Node modules emscripten's tools use
    bash web/build_libraries.sh build-web
    emcmake cmake -S . -B build-web/cmake -DCMAKE_BUILD_TYPE=Release -DDABWICK_WERROR=ON \
      -DDABWICK_WEB_LIBS="$PWD/build-web/libs" -DDABWICK_WEB_PAGE="$PWD/build-web/page" >/dev/null
    cmake --build build-web/cmake -j"${DABWICK_JOBS:-$(nproc)}"
    [ "${2:-}" = "--build-only" ] && exit 0
    exec python3 web/serve.py build-web/page "${DABWICK_PORT:-8028}"
    ;;
  package)
    # The Debian package build-package/dabwick_VERSION_ARCH.deb: the programs built for it
    # alone in build-package/, installed stripped under /usr with the data, the guide and the
    # man page.
    install_missing "${packages[@]}" dpkg-dev
    cmake -S . -B build-package -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDABWICK_WERROR=ON \
      -DDABWICK_BENCH=OFF >/dev/null
    cmake --build build-package --target dabwick dabwick-window -j"${DABWICK_JOBS:-$(nproc)}"
    bash tools/make_deb.sh build-package build-package
    ;;
  *)
    echo "usage: bash dev.sh start|test|web [--build-only]" >&2
    exit 2
    ;;
esac

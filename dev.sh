#!/usr/bin/env bash
# Set-up for a fresh Debian machine: installs what is missing, builds, then starts the editor on
# the shipped data (`bash dev.sh start`) or runs every test (`bash dev.sh test`).
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake make g++ pkg-config libsdl2-dev libpng-dev libgif-dev nlohmann-json3-dev
          libgtest-dev libgmock-dev libbenchmark-dev)
install_missing() {
  local missing=()
  for p in "$@"; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

build() {
  cmake -S . -B build "$@" >/dev/null
  cmake --build build -j"$(nproc)"
}

case "${1:-}" in
  start)
    install_missing "${packages[@]}"
    build
    cd data && exec ../build/dabwick
    ;;
  test)
    install_missing "${packages[@]}"
    build -DDABWICK_WERROR=ON
    ctest --test-dir build --output-on-failure -j"$(nproc)"
    ;;
  *)
    echo "usage: bash dev.sh start|test" >&2
    exit 2
    ;;
esac

#!/usr/bin/env bash
# Real engine code from npm on the sheets `dabwick export` writes: pixi.js's sheet parser in
# Node, and Phaser's Aseprite and atlas loaders in headless Chromium. An enemy with behaviours
# and boxes is made by `dabwick import` from pictures written here, exported at scale 2, and
# each engine must find every behaviour as an animation with its frames in order, no slice key
# where a box is unused, and the bounds of the boxes in use.
# usage: tests/engines/run.sh BUILD_DIR   (needs node, npm and chromium; installs the pinned
# engines of package-lock.json into tests/engines/node_modules)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dabwick=$(cd "$1" && pwd)/dabwick
repo=$(cd "$here/../.." && pwd)

if ! (cd "$here" && npm ls --depth=0 >/dev/null 2>&1); then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi

scratch=$(mktemp -d)
server=""
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
cp "$repo"/data/{default.pal,dabwik.prf,names.txt} "$scratch/"
cd "$scratch"
node "$here/make_enemy.mjs" .
"$dabwick" import made.png --data made.json --to bat.kve >/dev/null
export_sheet() {  # NAME ARGS...: NAME.png and NAME.json at scale 2
  local name=$1
  shift
  "$dabwick" export bat.kve --sheet "$name.png" --data "$name.json" --scale 2 "$@" >/dev/null
}
export_sheet hash --format json-hash
export_sheet numbered --filename-format '{frame}'
export_sheet aseprite --filename-format '{frame}'
export_sheet atlas

# pixi.js keys its textures by the hash's member names, or by the list's indices.
node "$here/pixi_check.mjs" hash.json 'bat {frame}'
node "$here/pixi_check.mjs" numbered.json '{frame}'

# Phaser in the browser, served over HTTP as a game is.
cp "$here"/{phaser.html,phaser_check.mjs,expected.mjs} .
ln -s "$here/node_modules" node_modules
node "$here/serve.mjs" . >port.txt &
server=$!
for _ in $(seq 50); do [ -s port.txt ] && break; sleep 0.1; done
port=$(cat port.txt)
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)  # root may not use the sandbox
result=$(chromium --headless --disable-gpu --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --user-data-dir="$scratch/profile" "${sandbox[@]}" \
  --virtual-time-budget=30000 --dump-dom "http://127.0.0.1:$port/phaser.html" 2>/dev/null)
if ! grep -q '<pre id="result">PASS</pre>' <<<"$result"; then
  echo "Phaser: the check did not pass:" >&2
  sed -n '/<pre id="result">/,/<\/pre>/p' <<<"$result" >&2
  exit 1
fi
echo "Phaser: ok"
echo "engine sheets: ok"

#!/usr/bin/env bash
# Real engine code from npm on the sheets `dabwick export` writes: pixi.js's sheet parser in
# Node; Phaser 3's and Phaser 4's Aseprite and atlas loaders, melonJS's TexturePacker atlas and
# kaplay's Aseprite loader in headless Chromium; and free-tex-packer's sheets (trimmed and
# turned frames, json-array and Phaser 3 multi-atlas) imported. Two enemies with behaviours (a
# reversed run and a there-and-back run among them) and boxes are made by `dabwick import` from
# pictures written here, exported at scale 2, and each engine must play every behaviour with its
# frames in order, keep the two enemies' animations apart, and see each box on the frames that
# have it only.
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
for title in bat rat; do
  "$dabwick" import made.png --data made.json --to "$title.kve" >/dev/null
  # For the Aseprite loaders, which look frames up by their number.
  "$dabwick" export "$title.kve" --sheet "$title.png" --data "$title.json" --scale 2 \
    --filename-format '{frame}' >/dev/null
done
export_sheet() {  # NAME ARGS...: NAME.png and NAME.json at scale 2
  local name=$1
  shift
  "$dabwick" export bat.kve --sheet "$name.png" --data "$name.json" --scale 2 "$@" >/dev/null
}
export_sheet hash --format json-hash
export_sheet numbered --filename-format '{frame}'
export_sheet atlas

# pixi.js keys its textures by the hash's member names, or by the list's indices.
node "$here/pixi_check.mjs" hash.json 'bat {frame}'
node "$here/pixi_check.mjs" numbered.json '{frame}'

# Sheets a packer made, trimmed and turned, imported and checked pixel by pixel.
node "$here/packed_check.mjs" "$dabwick"

# The browser engines, served over HTTP as a game is.
cp "$here"/{phaser.html,phaser4.html,phaser_check.mjs,melonjs.html,melonjs_check.mjs} .
cp "$here"/{kaplay.html,kaplay_check.mjs,expected.mjs} .
ln -s "$here/node_modules" node_modules
node "$here/serve.mjs" . >port.txt &
server=$!
for _ in $(seq 50); do [ -s port.txt ] && break; sleep 0.1; done
port=$(cat port.txt)
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)  # root may not use the sandbox
failed=0
for page in phaser phaser4 melonjs kaplay; do
  result=$(chromium --headless --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$scratch/profile-$page" \
    "${sandbox[@]}" --virtual-time-budget=30000 --dump-dom "http://127.0.0.1:$port/$page.html" \
    2>/dev/null)
  if grep -q '<pre id="result">PASS</pre>' <<<"$result"; then
    echo "$page: ok"
  else
    echo "$page: the check did not pass:" >&2
    sed -n '/<pre id="result">/,/<\/pre>/p' <<<"$result" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1
echo "engine sheets: ok"

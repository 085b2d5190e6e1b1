#!/usr/bin/env bash
# The Aseprite export read by another's code: each enemy of enemies.mjs is made by
# `dabwick import` from pictures written here, exported with --aseprite, and read back by
# ase-parser from npm (check.mjs). The palette files of `dabwick palette` are read by Python's
# PIL (the GIMP palette) and compared with default.pal.
# usage: tests/aseprite/run.sh BUILD_DIR   (needs node, npm and python3 with PIL; installs the
# pinned reader of package-lock.json into tests/aseprite/node_modules)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dabwick=$(cd "$1" && pwd)/dabwick
repo=$(cd "$here/../.." && pwd)

if ! (cd "$here" && npm ls --depth=0 >/dev/null 2>&1); then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$repo"/data/{default.pal,dabwik.prf,names.txt} "$scratch/"
cd "$scratch"
node "$here/make.mjs" .
for name in $(node -e "import('$here/enemies.mjs').then(m => console.log(m.enemies.map(e => e.name).join(' ')))"); do
  "$dabwick" import "$name.png" --data "$name.json" --to "$name.kve" >/dev/null
  "$dabwick" export "$name.kve" --aseprite "$name.aseprite" >/dev/null
done
node "$here/check.mjs" .

# PIL's reader of GIMP palettes: 256 colours, each default.pal's widened to 8 bits.
# Debian's python3, which Debian's python3-pil goes with, before any other on the path.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$dabwick" palette --to kv.gpl >/dev/null
"$python" - <<'PY'
from PIL import GimpPaletteFile
import struct
with open("kv.gpl", "rb") as f:
    read = GimpPaletteFile.GimpPaletteFile(f).getpalette()[0]
data = open("default.pal", "rb").read()
want = bytes(((v & 63) << 2) | ((v & 63) >> 4) for v in struct.unpack_from("<768h", data, 7))
assert len(read) == 768, f"PIL read {len(read) // 3} colours"
assert read == want, "PIL's colours of kv.gpl are not default.pal's"
print("PIL: kv.gpl ok")
PY
echo "aseprite sprites: ok"

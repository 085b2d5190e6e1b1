#!/usr/bin/env bash
# Only the platform layer may know SDL or the browser: fails when any other source file includes
# SDL's or emscripten's headers.
set -euo pipefail
cd "$(dirname "$0")/.."
hits=$(grep -rlE '#\s*include\s*[<"](SDL|emscripten)' src tests bench | grep -v '^src/platform/' || true)
if [ -n "$hits" ]; then
  echo "SDL or emscripten included outside src/platform:" >&2
  echo "$hits" >&2
  exit 1
fi
echo "platform boundary: ok"

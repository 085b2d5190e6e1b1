#!/usr/bin/env bash
# Only the platform layer may know SDL: fails when any other source file includes it.
set -euo pipefail
cd "$(dirname "$0")/.."
hits=$(grep -rlE '#\s*include\s*[<"]SDL' src tests bench | grep -v '^src/platform/' || true)
if [ -n "$hits" ]; then
  echo "SDL included outside src/platform:" >&2
  echo "$hits" >&2
  exit 1
fi
echo "platform boundary: ok"

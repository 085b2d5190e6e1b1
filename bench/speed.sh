#!/usr/bin/env bash
# Every figure of the README's Speed section from one run, each beside its floor, peer or target
# measured in the same run, with the ratio: the main loop, the view aids, the kit and the
# commands (build/dabwick_bench, medians of 5, rows by bench/speed_rows.py), a command's start
# against /bin/true (bench/start_bench.sh), the GIF against gifsicle (bench/gif_bench.sh, which
# installs gifsicle with apt-get), the Aseprite sprite against the sheet
# (bench/aseprite_bench.sh), the file dialog and
# Save As in a folder of many entries against a plain program's floor
# (bench/folder_floor_bench.sh), the window against GrafX2 with its idle CPU
# (bench/window_bench.sh, which installs Xvfb and GrafX2 with apt-get), and the page against the
# native program (bench/page_bench.mjs, when build-web/page and tests/web's packages are there).
# Run by hand, not by CI; it takes some minutes.
#
# usage: bench/speed.sh [BUILD_DIR]   (default build/)
#        PARTS="bench start gif aseprite folders window page" bench/speed.sh   (default all)
#        ENTRIES=100000 bench/speed.sh                      the crowded folder's size
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
parts=${PARTS:-bench start gif aseprite folders window page}
[ -x "$build/dabwick_bench" ] || { echo "speed: no dabwick_bench in $build (build it first)" >&2; exit 1; }

has() { [[ " $parts " == *" $1 "* ]]; }

if has bench; then
  echo "== main loop, view aids, kit and commands (build/dabwick_bench, medians of 5)"
  filter='FloorTwoPageCopies|LoopPassNothingPressed|RedrawCanvasView|CopyLayer$|StampBlockScaled'
  filter+='|KitRedrawWithAids|KitPaintingPass|CraftRedrawWithBoxesAndReference|KitFill|KitFlip'
  filter+='|CraftFrameSheetDrag|HistoryHeldPass|HistoryUndoRedoEveryFrame|InMemory'
  "$build/dabwick_bench" --benchmark_filter="$filter" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null |
    python3 "$repo/bench/speed_rows.py"
  echo
fi
if has start; then
  echo "== a command's whole process against /bin/true (bench/start_bench.sh)"
  bash "$repo/bench/start_bench.sh" "$build" 100
  echo
fi
if has gif; then
  echo "== export --gif against gifsicle (bench/gif_bench.sh)"
  bash "$repo/bench/gif_bench.sh" "$build" 50
  echo
fi
if has aseprite; then
  echo "== the Aseprite sprite against the sheet (bench/aseprite_bench.sh)"
  bash "$repo/bench/aseprite_bench.sh" "$build" 50
  echo
fi
if has folders; then
  echo "== a folder of ${ENTRIES:-100000} entries against the floor (bench/folder_floor_bench.sh)"
  bash "$repo/bench/folder_floor_bench.sh" "$build" "${ENTRIES:-100000}"
  echo
fi
if has window; then
  echo "== the window against GrafX2, idle CPU in tenths (bench/window_bench.sh)"
  bash "$repo/bench/window_bench.sh" "$build"
  echo
fi
if has page; then
  echo "== the page against the native program (bench/page_bench.mjs)"
  if [ -f "$repo/build-web/page/dabwick.wasm" ] && [ -d "$repo/tests/web/node_modules" ]; then
    node "$repo/bench/page_bench.mjs" "$build" "$repo/build-web/page"
  else
    echo "not measured: build the page (bash dev.sh web --build-only) and run npm ci in tests/web"
  fi
fi

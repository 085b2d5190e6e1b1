#!/usr/bin/env python3
"""The README's Speed rows from one run of build/dabwick_bench (its JSON on stdin): each
measurement beside its floor, peer or target, measured in the same run, and the ratio.

usage: dabwick_bench --benchmark_format=json ... | bench/speed_rows.py"""
import json
import sys

# (part, row, benchmark, what it is measured against, that benchmark or a fixed time in ns)
ONE_PASS_OF_THE_WINDOW = 1e9 / 70  # the window's loop runs 70 times a second
ROWS = [
    ("main loop", "headless main-loop pass, nothing pressed", "LoopPassNothingPressed",
     "two 64,000-byte page copies", "FloorTwoPageCopies"),
    ("main loop", "canvas view redraw at zoom 1", "RedrawCanvasView/1",
     "two 64,000-byte page copies", "FloorTwoPageCopies"),
    ("main loop", "canvas view redraw at zoom 3", "RedrawCanvasView/3",
     "two 64,000-byte page copies", "FloorTwoPageCopies"),
    ("main loop", "copy_layer", "CopyLayer", "memcpy of 64,000 bytes",
     "half of FloorTwoPageCopies"),
    ("main loop", "canvas view stamp at zoom 3", "StampBlockScaled/pixel_by_pixel:0",
     "its first, pixel-by-pixel form", "StampBlockScaled/pixel_by_pixel:1"),
    ("view aids", "redraw at zoom 1, onion skin of both neighbours", "KitRedrawWithAids/1/1",
     "the plain redraw at zoom 1", "KitRedrawWithAids/1/0"),
    ("view aids", "redraw at zoom 4, onion skin of both neighbours", "KitRedrawWithAids/4/1",
     "the plain redraw at zoom 4", "KitRedrawWithAids/4/0"),
    ("view aids", "redraw at zoom 4, onion skin, checks and grid", "KitRedrawWithAids/4/2",
     "the plain redraw at zoom 4", "KitRedrawWithAids/4/0"),
    ("view aids", "redraw at zoom 1 after a neighbour changed", "KitRedrawWithAids/1/3",
     "the plain redraw at zoom 1", "KitRedrawWithAids/1/0"),
    ("view aids", "redraw at zoom 1, boxes and reference picture",
     "CraftRedrawWithBoxesAndReference/1/1", "the plain redraw at zoom 1",
     "CraftRedrawWithBoxesAndReference/1/0"),
    ("view aids", "painting pass at zoom 1, every aid on", "KitPaintingPass/1/1",
     "the plain painting pass at zoom 1", "KitPaintingPass/1/0"),
    ("view aids", "painting pass at zoom 4, every aid on", "KitPaintingPass/4/1",
     "the plain painting pass at zoom 4", "KitPaintingPass/4/0"),
    ("kit", "fill of a whole empty frame, 8-connected", "KitFillWholeEmptyFrame/8",
     "one pass of the window's loop", ONE_PASS_OF_THE_WINDOW),
    ("kit", "flip of a painted frame with the view's redraw", "KitFlip/0",
     "one pass of the window's loop", ONE_PASS_OF_THE_WINDOW),
    ("kit", "frame sheet drag, redrawn", "CraftFrameSheetDrag",
     "one pass of the window's loop", ONE_PASS_OF_THE_WINDOW),
    ("history", "a held pass of a stroke", "HistoryHeldPass",
     "two 64,000-byte page copies", "FloorTwoPageCopies"),
    ("history", "undo then redo of a change to all 42 frames", "HistoryUndoRedoEveryFrame",
     "one pass of the window's loop", ONE_PASS_OF_THE_WINDOW),
    ("commands", "check of a full 42-frame enemy (in memory)", "BM_CheckFullEnemyInMemory",
     "the target, 5 ms", 5e6),
    ("commands", "export --sheet --data (in memory)", "BM_ExportSheetAndDataInMemory",
     "the target, 5 ms", 5e6),
    ("commands", "export --frames, 42 PNGs (in memory)", "BM_ExportFramesInMemory",
     "the target, 5 ms", 5e6),
    ("commands", "export --gif of 42 full frames (in memory)", "BM_ExportGifInMemory/1",
     "the target, 5 ms", 5e6),
    ("commands", "import of a 42-frame sheet with its JSON (in memory)",
     "BM_ImportSheetAndDataInMemory", "the target, 20 ms", 20e6),
    ("commands", "save of a full 42-frame document (in memory)", "BM_SaveFullDocumentInMemory",
     "one pass of the window's loop", ONE_PASS_OF_THE_WINDOW),
]
UNITS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def shown(ns):
    for unit, scale in (("ms", 1e6), ("µs", 1e3)):
        if ns >= scale:
            return f"{ns / scale:.3g} {unit}"
    return f"{ns:.3g} ns"


def main():
    report = json.load(sys.stdin)
    times = {}
    for b in report["benchmarks"]:
        if b.get("aggregate_name", "median") != "median":
            continue
        name = b.get("run_name", b["name"])
        times[name] = b["real_time"] * UNITS[b.get("time_unit", "ns")]

    def time_of(ref):
        if not isinstance(ref, str):
            return ref
        half = ref.startswith("half of ")  # one of the two page copies
        t = times.get(ref[len("half of "):] if half else ref)
        return None if t is None else (t / 2 if half else t)

    print("| Part | Measurement | Time | Against | Its time | Ratio |")
    print("|---|---|---|---|---|---|")
    for part, row, bench, against, ref in ROWS:
        t, r = time_of(bench), time_of(ref)
        if t is None or r is None:
            print(f"| {part} | {row} | not measured | {against} | | |")
            continue
        print(f"| {part} | {row} | {shown(t)} | {against} | {shown(r)} | {t / r:.3g} |")


if __name__ == "__main__":
    main()

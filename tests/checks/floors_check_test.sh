#!/usr/bin/env bash
# The floor check passes on the tree as it stands and fails, naming the file, on a copy given
# one include from a floor above, one between the side-by-side floors and one reaching the
# operating system; and, naming the units, on a copy given a circle of units within a floor.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
check="$repo/tools/check_floors.sh"
bash "$check" "$repo/src" >/dev/null

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
expect_breach() {  # FILE LINE: the copy with LINE added to FILE must fail and name FILE
  rm -rf "$scratch/src"
  cp -r "$repo/src" "$scratch/src"
  sed -i "1i $2" "$scratch/src/$1"
  if out=$(bash "$check" "$scratch/src" 2>&1); then
    echo "no breach found for '$2' in $1" >&2
    exit 1
  fi
  grep -q "^$1: " <<<"$out" || { echo "breach not named: $out" >&2; exit 1; }
}
expect_breach core/cells.cpp '#include "shell/menu.h"'
expect_breach tools/ants.cpp '#include "effects/brush.h"'
expect_breach gamedata/behaviours.cpp '#include "shell/hot_zones.h"'
expect_breach files/items.cpp '#include <fstream>'
expect_breach files/enemy_file.cpp '#include "exchange/sheet_data.h"'
expect_breach exchange/sheet_reader.cpp '#include "gamedata/behaviours.h"'
expect_breach shell/program.cpp '#include "commands/batch_commands.h"'
expect_breach preview/preview_stage.cpp '#include "tools/ants.h"'
expect_breach timeline/frame_commands.cpp '#include "gamedata/behaviours.h"'
expect_breach preview/moving_animation.cpp '#include "files/items.h"'
expect_breach kit/flip.cpp '#include "shell/menu.h"'
expect_breach gamedata/behaviours.cpp '#include "kit/flip.h"'
expect_breach kit/fill.cpp '#include "timeline/frame_commands.h"'
# FILE LINE UNIT...: the copy with LINE added to FILE must fail naming a circle of the UNITs.
expect_circle() {
  rm -rf "$scratch/src"
  cp -r "$repo/src" "$scratch/src"
  sed -i "1i $2" "$scratch/src/$1"
  local file=$1
  shift 2
  if out=$(bash "$check" "$scratch/src" 2>&1); then
    echo "no circle found after planting one in $file" >&2
    exit 1
  fi
  local circle
  circle=$(grep '^circle' <<<"$out") || { echo "circle not named: $out" >&2; exit 1; }
  for unit in "$@"; do
    grep -q "$unit" <<<"$circle" || { echo "circle does not name $unit: $circle" >&2; exit 1; }
  done
}
# enemy_file.cpp includes save_journal.h: the journal's unit including enemy_file.h closes one.
expect_circle files/save_journal.cpp '#include "files/enemy_file.h"' files/enemy_file files/save_journal
# Through headers alone: editor.h includes game_data.h.
expect_circle core/game_data.h '#include "core/editor.h"' core/game_data core/editor
echo "floors check: ok"

#!/usr/bin/env bash
# The editor's window against GrafX2's in one X server, taking turns: CPU of the program while
# the pointer moves over it and while it paints, idle CPU, resident memory, and the median time
# from a pointer move to the window's pixels changing under the new position. Run by hand (not
# by CI); it installs what it needs with apt-get. Every process started here is ended here.
#
# usage: bench/window_bench.sh [BUILD_DIR] [ROUNDS]   (default build/, 3 rounds)
#        PROGRAMS="editor" bench/window_bench.sh ...   measures only the editor
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
rounds=${2:-3}
programs=${PROGRAMS:-editor grafx2}
editor="$build/dabwick"
driver="/usr/bin/python3 $repo/tools/x_window.py"
[ -x "$editor" ] || { echo "window bench: no editor at $editor (build it first)" >&2; exit 1; }

need=()
for p in xvfb xdotool python3-xlib grafx2; do dpkg -s "$p" >/dev/null 2>&1 || need+=("$p"); done
if [ ${#need[@]} -gt 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null
fi
grafx2=$(command -v grafx2 || echo /usr/games/grafx2)

work=$(mktemp -d /tmp/dabwick-bench-XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

exec 3<> "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  display=$(head -n 1 "$work/displayfd" 2>/dev/null || true)
  [ -n "$display" ] && break
  sleep 0.1
done
[ -n "${display:-}" ] || { echo "window bench: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"
exec 3>&-

hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_mb() { awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
# CPU percent of one core that process $1 used while the command after it ran.
cpu_during() {
  local pid=$1 t0 t1 s0 s1
  shift
  t0=$(ticks "$pid")
  s0=$(date +%s.%N)
  "$@"
  t1=$(ticks "$pid")
  s1=$(date +%s.%N)
  awk -v t="$((t1 - t0))" -v hz="$hz" -v s0="$s0" -v s1="$s1" \
    'BEGIN {printf "%.1f", 100 * t / hz / (s1 - s0)}'
}

find_window() {
  local pid=$1 name=$2 w=""
  for _ in $(seq 100); do
    w=$(xdotool search --pid "$pid" --name "$name" 2>/dev/null | head -n 1 || true)
    [ -n "$w" ] && break
    sleep 0.1
  done
  echo "$w"
}

# One turn of a program: $1 name, then the window-relative points of its layout: a quiet area
# to move over (from, to), the canvas to paint on (from, to), and the latency move (A, B, radius).
measure() {
  local who=$1 pid=$2 window=$3
  shift 3
  local quiet_a=$1 quiet_b=$2 paint_a=$3 paint_b=$4 lat_a=$5 lat_b=$6 radius=$7
  sleep 2
  local idle move paint rss lat
  idle=$(cpu_during "$pid" sleep 3)
  # shellcheck disable=SC2086
  move=$(cpu_during "$pid" $driver move "$window" 4 $quiet_a $quiet_b)
  # shellcheck disable=SC2086
  paint=$(cpu_during "$pid" $driver move "$window" 4 $paint_a $paint_b press)
  rss=$(rss_mb "$pid")
  # shellcheck disable=SC2086
  lat=$($driver latency "$window" 60 $lat_a $lat_b "$radius")
  printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$who" "$idle" "$move" "$paint" "$rss" "${lat% *}" >>"$work/results"
}

run_editor() {
  local dir="$work/editor"
  rm -rf "$dir" && mkdir -p "$dir/state"
  cp "$repo"/data/default.pal "$repo"/data/dabwik.prf "$repo"/data/names.txt "$dir"/
  # A state folder of its own each run: the recovery copies a killed run leaves would make the
  # next run open on the "Recover unsaved work?" box, and the user's own stay untouched.
  (cd "$dir" && XDG_STATE_HOME="$dir/state" exec "$editor") >"$work/editor.log" 2>&1 &
  local pid=$!
  pids+=("$pid")
  local window
  window=$(find_window "$pid" '^Dabwick 1\.0$')
  [ -n "$window" ] || { echo "window bench: no editor window" >&2; exit 1; }
  sleep 0.5
  xdotool key --window "$window" space  # past the title
  # At 3x: the quiet pointer path runs over the empty panel on the right, the stroke over the
  # canvas view, and the latency move goes between two points of the panel.
  measure editor "$pid" "$window" "450 350" "900 550" "30 30" "280 280" "450 400" "700 400" 40
  # SDL turns a plain kill into a close request, which both programs answer with a question.
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$dir"
}

run_grafx2() {
  local home="$work/grafx2-home"
  mkdir -p "$home"
  (cd "$home" && HOME="$home" exec "$grafx2") >"$work/grafx2.log" 2>&1 &
  local pid=$!
  pids+=("$pid")
  local window
  window=$(find_window "$pid" 'GrafX2')
  [ -n "$window" ] || { echo "window bench: no GrafX2 window" >&2; exit 1; }
  sleep 1
  local size w h
  size=$($driver size "$window")
  w=${size% *}
  h=${size#* }
  # Its picture area fills the window above the tool bar at the bottom.
  measure grafx2 "$pid" "$window" "$((w / 4)) $((h / 4))" "$((w * 3 / 4)) $((h / 2))" \
    "$((w / 4)) $((h / 4))" "$((w * 3 / 4)) $((h / 2))" \
    "$((w / 3)) $((h / 3))" "$((w * 2 / 3)) $((h / 3))" 40
  # SDL turns a plain kill into a close request, which both programs answer with a question.
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

: >"$work/results"
for _ in $(seq "$rounds"); do
  for who in $programs; do "run_$who"; done
done

# The median of each column over the rounds, per program.
echo "| Program | idle CPU % | CPU % while the pointer moves | CPU % while painting | RSS MB | pointer to screen, median ms |"
echo "|---|---|---|---|---|---|"
for who in $programs; do
  awk -F'\t' -v who="$who" '
    $1 == who { n++; for (c = 2; c <= 6; c++) v[c, n] = $c }
    function median(c,   i, j, t, a) {
      for (i = 1; i <= n; i++) a[i] = v[c, i]
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
      return a[int((n + 1) / 2)]
    }
    END {
      name = who == "editor" ? "Dabwick" : "GrafX2"
      printf "| %s | %s | %s | %s | %s | %s |\n", name, median(2), median(3), median(4), median(5), median(6)
    }' "$work/results"
done
echo
echo "(rounds: $rounds; each figure the median of the rounds; latency over 60 moves a round)"

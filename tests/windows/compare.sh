#!/usr/bin/env bash
# The Windows programs under Wine against the native build, on the same work from the same
# start: the scenario scripts (in the chains the page test runs, a screenshot every few lines),
# a table of commands, a folder and an enemy with names outside ASCII saved, listed and
# reopened, and a recovery copy left by a kill and offered at the next start. Files, the
# standard output and the exit status must be the same byte for byte; the standard error after
# its line ends (CR LF or LF) are read alike, and the work folder's path written as <dir>.
# Every process started here is ended here.
#
# usage: tests/windows/compare.sh NATIVE_BUILD WINDOWS_BUILD   (KEEP_WORK=1 keeps the work)
set -euo pipefail

native=$(cd "${1:?usage: compare.sh NATIVE_BUILD WINDOWS_BUILD}" && pwd)/dabwick
windows=$(cd "${2:?usage: compare.sh NATIVE_BUILD WINDOWS_BUILD}" && pwd)/dabwick.exe
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/dabwick-windows-XXXXXX)
source "$repo/tests/windows/wine.sh"
start_wine "$work"

passed=0
failed=0
expect() {  # MESSAGE COMMAND...: the command must succeed
  local message=$1
  shift
  if "$@"; then check 0 ""; else check 1 "$message"; fi
}
check() {  # condition-status message
  if [ "$1" -eq 0 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "windows compare: FAILED: $2" >&2
  fi
}

# The folder of one side of a case, made from the shipped settings the first time.
side_dir() {
  local dir="$work/$1/$2"
  if [ ! -d "$dir" ]; then
    mkdir -p "$dir"
    cp "$repo"/data/default.pal "$repo"/data/dabwik.prf "$repo"/data/names.txt "$dir"/
  fi
  echo "$dir"
}

# Runs the arguments on both sides in the case's folders (stdin from the file $input, if set),
# and compares the status, the standard output and the standard error.
run_both() {
  local case=$1 label=$2
  shift 2
  local n w
  n=$(side_dir native "$case")
  w=$(side_dir wine "$case")
  local in_file=/dev/null
  [ -n "${input:-}" ] && in_file=$input
  local ns=0 ws=0
  (cd "$n" && "$native" "$@" <"$in_file" >"$work/native.out" 2>"$work/native.err") || ns=$?
  (cd "$w" && wine "$windows" "$@" <"$in_file" >"$work/wine.out" 2>"$work/wine.err") || ws=$?
  check $((ns != ws)) "$label: exit status $ns natively, $ws under Wine"
  expect "$label: the standard output differs" cmp -s "$work/native.out" "$work/wine.out"
  local wine_dir="Z:${w//\//\\}"
  sed "s|$n|<dir>|g" "$work/native.err" >"$work/native.err.seen"
  tr -d '\r' <"$work/wine.err" | sed "s|${wine_dir//\\/\\\\}|<dir>|g; s|$w|<dir>|g" \
    >"$work/wine.err.seen"
  if ! cmp -s "$work/native.err.seen" "$work/wine.err.seen"; then
    check 1 "$label: the standard error differs"
    diff "$work/native.err.seen" "$work/wine.err.seen" | head -5 >&2 || true
  else
    check 0 ""
  fi
}

# The case's two folders hold the same names and bytes; screenshots the same but where a file
# dialog shows the system's drives and path (same_screen.py).
same_files() {
  local case=$1 line a b bad=0
  while IFS= read -r line; do
    if [[ $line =~ ^Files\ (.*/(shot-[0-9]+|end)\.png)\ and\ (.*)\ differ$ ]]; then
      a=${BASH_REMATCH[1]}
      b=${BASH_REMATCH[3]}
      python3 "$repo/tests/windows/same_screen.py" "$a" "$b" && continue
    fi
    echo "  $line" >&2
    bad=1
  done < <(diff -rq "$work/native/$case" "$work/wine/$case" 2>&1 || true)
  check $bad "$case: the folders differ"
  [ $bad -eq 0 ] && echo "  $case: $(find "$work/native/$case" -type f | wc -l) files the same"
  return 0
}

# A screenshot every few lines, so that screens along the way are compared too.
with_shots() {
  awk '{ print } !/^[[:space:]]*(#|$)/ && NR % 7 == 0 { printf "shot shot-%03d.png\n", n++ }' "$1"
}

# --- the scenario scripts ---------------------------------------------------------------------
chains=("draw_enemy.txt open_and_save_as.txt" "boxes_and_behaviours.txt open_and_save_as.txt"
        "rotate_and_blur.txt")
for chain in "${chains[@]}"; do
  case=scenario-${chain%%.txt*}
  for script in $chain; do
    for side in native wine; do
      with_shots "$repo/tests/scenarios/$script" >"$(side_dir "$side" "$case")/run.txt"
    done
    run_both "$case" "$script" --headless --script run.txt --screenshot end.png
  done
  same_files "$case"
done

# --- the commands -----------------------------------------------------------------------------
for side in native wine; do
  cp -r "$work/$side/scenario-draw_enemy/." "$(side_dir "$side" commands)/"
done
commands=(
  "check DRAGON.kve"
  "check DRAGON.kve COPY.kve missing.kve"
  "export DRAGON.kve --sheet sheet.png --data sheet.json"
  "export DRAGON.kve --sheet wide.png --columns 1 --scale 3"
  "export DRAGON.kve --frames f-{frame:02}.png --data frames.json --format json-hash"
  "export DRAGON.kve --gif anim.gif --scale 2"
  "-b DRAGON.kve --sheet dash-b.png --filename-format {frame}"
  "export DRAGON.kve --sheet -"
  "export DRAGON.kve --gif -"
  "export DRAGON.kve --gif moves.gif --behaviour 1 --moves"
  "export DRAGON.kve --sheet Out.png"
  "export DRAGON.kve --sheet sub/none.png"
  "import sheet.png --data sheet.json --to BACK.kve"
  "import sheet.png --to BACK.kve"
  "import sheet.png --to BACK.kve --force"
  "import --frames f-{frame:02}.png --data frames.json --to FRAMES.kve"
  "import wide.png --scale 3 --to WIDE.kve"
  "check BACK.kve FRAMES.kve WIDE.kve"
  "export"
  "import sheet.png"
  "frobnicate"
  "--version"
  "--help"
)
for c in "${commands[@]}"; do
  read -r -a args <<<"$c"
  run_both commands "dabwick $c" "${args[@]}"
done
input="$work/native/commands/sheet.png" run_both commands "import - (standard input)" \
  import - --to PIPED.kve
input="$work/native/commands/sheet.png" run_both commands "the sheet read back through a pipe" \
  check PIPED.kve
same_files commands

# --- names outside ASCII ----------------------------------------------------------------------
folder="données Ж"
for side in native wine; do
  dir=$(side_dir "$side" names)
  mkdir -p "$dir/$folder"
  cp "$repo"/data/default.pal "$repo"/data/dabwik.prf "$repo"/data/names.txt "$dir/$folder/"
  cp "$work/native/commands/sheet.png" "$work/native/commands/sheet.json" "$dir/"
done
run_both names "an enemy named in é and Ж saved" import sheet.png --data sheet.json \
  --to "$folder/Жé.kve"
run_both names "the enemy checked" check "$folder/Жé.kve"
run_both names "the enemy exported" export "$folder/Жé.kve" --sheet "$folder/Ж.png"
# Opened through the file dialog, where it is listed, and saved again as COPY.
for side in native wine; do
  cp "$repo/tests/scenarios/open_and_save_as.txt" "$(side_dir "$side" names)/$folder/run.txt"
done
run_both "names/$folder" "the enemy listed, reopened and saved as COPY" --headless \
  --script run.txt --screenshot end.png
same_files names

# --- a recovery copy left by a kill -----------------------------------------------------------
# An enemy saved as ORIG, then a stroke in colour 41 that is never saved and idle frames until
# the program is killed: its recovery copy is offered at the next start, taken (Yes) and saved.
cat >"$work/unsaved.txt" <<'EOF'
keydown 57
keyup 57
mouse 55 144; down left
up left
mouse 20 20; down left
mouse 40 30
up left
wait 5
mouse 140 5; down left
up left
mouse 140 48; down left
up left
text orig
char 13
wait 10
mouse 59 144; down left
up left
mouse 20 60; down left
mouse 60 70
up left
EOF
for _ in $(seq 200); do echo "wait 1000000000" >>"$work/unsaved.txt"; done
cat >"$work/recover.txt" <<'EOF'
keydown 57
keyup 57
wait 5
mouse 115 113; down left
up left
wait 5
mouse 140 5; down left
up left
mouse 140 38; down left
up left
wait 10
EOF
for side in native wine; do
  dir=$(side_dir "$side" recovery)
  cp "$work/unsaved.txt" "$work/recover.txt" "$dir/"
  if [ "$side" = native ]; then
    (cd "$dir" && exec "$native" --headless --script unsaved.txt --recovery rec) \
      >"$work/$side-kill.log" 2>&1 &
  else
    (cd "$dir" && exec wine "$windows" --headless --script unsaved.txt --recovery rec) \
      >"$work/$side-kill.log" 2>&1 &
  fi
  pid=$!
  for _ in $(seq 300); do
    [ -n "$(find "$dir/rec" -name info.txt 2>/dev/null)" ] && break
    sleep 0.1
  done
  sleep 1  # the copy's own files follow its info
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  copies=$(find "$dir/rec" -name info.txt 2>/dev/null | wc -l)
  check $((copies != 1)) "$side: $copies recovery copies after the kill, expected 1"
done
stop_wine_programs
run_both recovery "the copy offered, taken and saved" --headless --script recover.txt \
  --recovery rec --screenshot end.png
for side in native wine; do
  expect "$side: the recovered stroke is not in ORIG" python3 -c '
import sys
data = open(sys.argv[1], "rb").read()
sys.exit(not (40 in data[11:] and 41 in data[11:]))' "$work/$side/recovery/ORIG/a0.spr"
  rm -rf "$work/$side/recovery/rec"  # named by time and process: compared by what it gave
done
same_files recovery

stop_wine "$work"
if [ -n "${KEEP_WORK:-}" ]; then echo "windows compare: files kept in $work"; else rm -rf "$work"; fi
echo "windows compare: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

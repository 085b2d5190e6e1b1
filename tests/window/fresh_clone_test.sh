#!/usr/bin/env bash
# A first start from a fresh clone: `bash dev.sh start` builds the editor and opens it in the
# work folder enemies/ under an X server; the window's close button and Yes in the Quit box end
# it. The clone's `git status` must then be clean. The README's headless example runs there as
# written, and `cmake --install` installs the editor and the data it ships. Every process
# started here is ended here.
#
# usage: tests/window/fresh_clone_test.sh   (KEEP_WORK=1 keeps the scratch folder)
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/dabwick-clone-XXXXXX)
name="fresh clone test"
source "$repo/tests/window/harness.sh"
xwin="/usr/bin/python3 $repo/tools/x_window.py"

clean_status() {
  local status
  status=$(git -C "$clone" status --porcelain --untracked-files=all)
  [ -z "$status" ] || fail "$1 left the clone changed:
$status"
}

clone="$work/clone"
git clone -q "$repo" "$clone"
git -C "$clone" checkout -q "$(git -C "$repo" rev-parse HEAD)"

start_x_server

# The build comes first: the window may take minutes on a small machine.
(cd "$clone" && exec bash dev.sh start) >"$work/start.log" 2>&1 &
start_pid=$!
pids+=("$start_pid")
window=""
for _ in $(seq 1800); do
  window=$(xdotool search --name '^Dabwick 1\.0$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$start_pid" 2>/dev/null || fail "dev.sh start ended early: $(tail -n 20 "$work/start.log")"
  sleep 0.2
done
[ -n "$window" ] || fail "no editor window appeared"
[ -f "$clone/enemies/default.pal" ] && [ -f "$clone/enemies/dabwik.prf" ] &&
  [ -f "$clone/enemies/names.txt" ] || fail "enemies/ was not filled from data/"

sleep 0.5
xdotool key --window "$window" space  # past the title
sleep 0.5
$xwin close "$window"
sleep 0.5
xdotool mousemove --window "$window" $((115 * 3 + 1)) $((113 * 3 + 1))  # Yes
sleep 0.2
xdotool mousedown 1
sleep 0.1
xdotool mouseup 1
for _ in $(seq 50); do
  kill -0 "$start_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$start_pid" 2>/dev/null && fail "the editor did not quit"
wait "$start_pid" && status=0 || status=$?
[ "$status" -eq 0 ] || fail "dev.sh start ended with status $status: $(tail -n 20 "$work/start.log")"
clean_status "bash dev.sh start"

# The README's headless example, as written: the script block after "For example:" saved as
# enemies/stroke.txt, then the command the README gives, from the clone's top folder.
python3 - "$clone/README.md" "$clone/enemies/stroke.txt" "$work/readme_command" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
block = text.split("For example:\n\n", 1)[1].split("\n\n", 1)[0]
open(sys.argv[2], "w").write("\n".join(line[4:] for line in block.splitlines()) + "\n")
command = re.search(r"run it there, from the\s+repository's top folder: `([^`]+)`", text).group(1)
open(sys.argv[3], "w").write(command + "\n")
PY
(cd "$clone" && bash "$work/readme_command") >"$work/example.log" 2>&1 ||
  fail "the README's example failed: $(cat "$work/example.log")"
[ -f "$clone/enemies/stroke.png" ] || fail "the README's example wrote no stroke.png"
clean_status "the README's example"

# The install puts the editor and its three data files in place; the installed editor starts
# in a new folder of enemies made from them.
cmake --install "$clone/build" --prefix "$work/prefix" >/dev/null
for f in default.pal dabwik.prf names.txt; do
  cmp "$clone/data/$f" "$work/prefix/share/dabwick/$f" || fail "$f was not installed"
done
mkdir "$work/folder"
cp "$work/prefix/share/dabwick/"{default.pal,dabwik.prf,names.txt} "$work/folder/"
echo "wait 150" >"$work/idle.txt"
(cd "$work/folder" && "$work/prefix/bin/dabwick" --headless --script "$work/idle.txt") ||
  fail "the installed editor did not run"
clean_status "the install"
echo "fresh clone test: passed"

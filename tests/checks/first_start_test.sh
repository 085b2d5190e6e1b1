#!/usr/bin/env bash
# A first start from the desktop on a fresh install: the installed editor is run as the desktop
# entry's Exec line runs it (found on the PATH, no file for %f), in an empty home folder, with a
# script put before its "--" so that the run ends by itself, under SDL's dummy video driver. It
# must make ~/.local/share/dabwick/enemies from the installed data, say where it is once (the
# notice over the editor and a line on the error stream), and say nothing the next time. Run
# from a shell without the option, the editor keeps its rule: no palette here, so the message
# and the end, and no work folder made.
#
# usage: tests/checks/first_start_test.sh BUILD_DIR
set -euo pipefail

build=$(cd "$1" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/dabwick-first-start-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "first start test: $*" >&2; exit 1; }

prefix="$scratch/prefix" home="$scratch/home"
cmake --install "$build" --prefix "$prefix" >/dev/null
mkdir "$home"
work="$home/.local/share/dabwick/enemies"

# The pointer on the notice's OK; the screen then; a click on OK; the end.
cat >"$scratch/notice.txt" <<SCRIPT
keydown 57
keyup 57
wait 3
mouse 155 113
wait 2
shot $scratch/shown.png
down left
up left
wait 3
SCRIPT
# The same place and moment without a click.
head -n 6 "$scratch/notice.txt" | sed "s|shown.png|again.png|" >"$scratch/again.txt"

# The desktop entry's command with the script and the screenshot of the end before "--".
desktop_command() {
  local words word
  read -ra words <<<"$(sed -n 's/^Exec=//p' "$prefix/share/applications/dabwick.desktop")"
  command=()
  for word in "${words[@]}"; do
    case "$word" in
      %f) ;;
      --) command+=(--script "$1" --screenshot "$2" --) ;;
      *) command+=("$word") ;;
    esac
  done
  [ "${command[0]}" = dabwick ] && [ "${command[1]}" = --desktop ] ||
    fail "the desktop entry does not run 'dabwick --desktop': ${words[*]}"
}
run_in_home() {
  (cd "$home" && env -i HOME="$home" PATH="$prefix/bin:/usr/bin:/bin" SDL_VIDEODRIVER=dummy "$@")
}

desktop_command "$scratch/notice.txt" "$scratch/end.png"
run_in_home "${command[@]}" >"$scratch/out.txt" 2>&1 || fail "the first start failed: $(cat "$scratch/out.txt")"
[ "$(cat "$scratch/out.txt")" = "dabwick: your enemies are kept in $work" ] ||
  fail "the first start did not say where it works: $(cat "$scratch/out.txt")"
for f in default.pal dabwik.prf names.txt; do
  cmp -s "$prefix/share/dabwick/$f" "$work/$f" || fail "$f was not copied from the installed data"
done

desktop_command "$scratch/again.txt" "$scratch/end-again.png"
run_in_home "${command[@]}" >"$scratch/out.txt" 2>&1 || fail "the second start failed: $(cat "$scratch/out.txt")"
[ ! -s "$scratch/out.txt" ] || fail "the second start said: $(cat "$scratch/out.txt")"
# The notice stood over the first start's screen and went with its OK; the second has none.
! cmp -s "$scratch/shown.png" "$scratch/again.png" || fail "the first start showed no notice"
cmp -s "$scratch/end.png" "$scratch/again.png" || fail "the notice did not go with its OK"

# From a shell, without the option: the rule of the current folder.
rm -rf "$home/.local"
echo "wait 1" >"$scratch/wait.txt"
status=0
run_in_home dabwick --script "$scratch/wait.txt" >"$scratch/out.txt" 2>&1 || status=$?
[ "$status" = 1 ] || fail "a start from a shell in an empty folder ended with status $status"
grep -qx "dabwick: looked for 'default.pal' in $home" "$scratch/out.txt" ||
  fail "a start from a shell did not name the folder it looked in: $(cat "$scratch/out.txt")"
[ ! -e "$home/.local/share" ] || fail "a start from a shell made a work folder"
echo "first start test: ok"

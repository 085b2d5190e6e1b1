#!/usr/bin/env bash
# The floors of the source tree, lowest first: platform, core, then tools, effects and preview
# (the stage a behaviour moves on) side by side, files, then exchange (the sheets, pictures and
# checks of the commands), gamedata, timeline (the frame commands) and kit (the animator's
# commands: flip, fill, the view aids) side by side, shell, commands (the programs that work
# without the screen), and main.cpp on top. A file may include only from its own floor and below
# (side-by-side floors not from each other), and only src/platform may include the headers that
# reach the operating system or the window library. No unit comes back to itself through the
# headers it includes. Fails listing every breach.
# usage: tools/check_floors.sh [SOURCE_ROOT]   (default: this repository's src)
set -euo pipefail
root=${1:-"$(dirname "$0")/../src"}

floor_of() {
  case "$1" in
    platform) echo 0 ;;
    core) echo 1 ;;
    tools | effects | preview) echo 2 ;;
    files) echo 3 ;;
    exchange | gamedata | timeline | kit) echo 4 ;;
    shell) echo 5 ;;
    commands) echo 6 ;;
    *) echo 9 ;;
  esac
}

os_headers='^#\s*include\s*[<"](SDL|emscripten|fstream>|filesystem>|unistd\.h|fcntl\.h|dirent\.h|csignal>|signal\.h|sys/)'
breaches=0
while IFS= read -r file; do
  rel=${file#"$root"/}
  folder=${rel%%/*}
  [ "$folder" = "$rel" ] && folder=main  # src/main.cpp sits on top
  own=$(floor_of "$folder")
  [ "$folder" = main ] && own=7
  if [ "$folder" != platform ] && grep -qE "$os_headers" "$file"; then
    echo "$rel: uses the operating system directly (only src/platform may)" >&2
    breaches=$((breaches + 1))
  fi
  while IFS= read -r target; do
    to=${target%%/*}
    [ "$to" = "$target" ] && continue
    level=$(floor_of "$to")
    if [ "$level" -gt "$own" ] || { [ "$level" -eq "$own" ] && [ "$to" != "$folder" ]; }; then
      echo "$rel: includes $target from a floor above its own" >&2
      breaches=$((breaches + 1))
    fi
  done < <(sed -nE 's/^#\s*include\s*"([^"]+)".*/\1/p' "$file")
done < <(find "$root" -name '*.cpp' -o -name '*.h' | sort)

# No circle of units: a unit (a .cpp with its .h) that includes another's header depends on it,
# and no unit may come back to itself that way, so each can be read, built and tested on what
# lies under it.
unit_arrows() {
  while IFS= read -r file; do
    rel=${file#"$root"/}
    unit=${rel%.*}
    while IFS= read -r target; do
      [ -e "$root/$target.h" ] && echo "$unit $target"
    done < <(sed -nE 's/^#\s*include\s*"([^"]+)\.h".*/\1/p' "$file")
  done < <(find "$root" -name '*.cpp' -o -name '*.h' | sort)
}
if ! circles=$(unit_arrows | awk -f "$(dirname "$0")/unit_circles.awk"); then
  while IFS= read -r line; do echo "$line" >&2; done <<<"$circles"
  breaches=$((breaches + $(grep -c '^circle' <<<"$circles")))
fi

if [ "$breaches" -gt 0 ]; then
  echo "floors: $breaches breach(es)" >&2
  exit 1
fi
echo "floors: ok"

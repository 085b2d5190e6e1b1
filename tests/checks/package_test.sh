#!/usr/bin/env bash
# The Debian package unpacked into a scratch root (dpkg -x) and run from there: its control file
# declares what the programs load, `dabwick --version`, a headless run of a shipped scenario
# script (tests/scenarios/draw_enemy.txt, which draws and saves an enemy) in a folder made from
# the installed data, `dabwick check` of that enemy clean and of a broken copy not, and a run of
# the window program under SDL's dummy video driver. With --lintian, lintian (run offline) must
# report no error or warning.
#
# usage: tests/checks/package_test.sh PACKAGE.deb|BUILD_DIR [--lintian]
#   (given a build folder, the package is first made from it by tools/make_deb.sh)
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/dabwick-package-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }
if [ -d "$1" ]; then
  deb=$(bash "$repo/tools/make_deb.sh" "$1" "$scratch/made") || fail "the package could not be made"
else
  deb=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
fi

[[ "$(basename "$deb")" =~ ^dabwick_[0-9.]+_[a-z0-9]+\.deb$ ]] || fail "the package is not named dabwick_VERSION_ARCH.deb"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libsdl2-2.0-0 libpng16-16 libgif7 libdeflate0; do
  [[ "$depends" == *"$library "* ]] || fail "the package does not depend on $library: $depends"
done

root="$scratch/root"
dpkg -x "$deb" "$root"
bin="$root/usr/bin/dabwick"
[ "$("$bin" --version)" = "dabwick $(dpkg-deb -f "$deb" Version)" ] || fail "--version does not tell the package's version"
for f in usr/share/man/man1/dabwick.1.gz usr/share/doc/dabwick/guide.md usr/share/doc/dabwick/copyright \
  usr/share/applications/dabwick.desktop usr/libexec/dabwick/dabwick-window; do
  [ -e "$root/$f" ] || fail "$f is not in the package"
done

# A folder of enemies made from the installed data, as the README says to make one.
work="$scratch/enemies"
mkdir "$work"
cp "$root"/usr/share/dabwick/{default.pal,dabwik.prf,names.txt} "$work/"
cd "$work"
"$bin" --headless --script "$repo/tests/scenarios/draw_enemy.txt" >out.txt 2>&1 ||
  fail "the headless scenario failed: $(cat out.txt)"
[ -f DRAGON.kve ] && [ -f DRAGON/a2.spr ] || fail "the scenario saved no three-frame enemy: $(ls -R)"
"$bin" check DRAGON.kve >out.txt 2>&1 || fail "check of the saved enemy failed: $(cat out.txt)"
[ ! -s out.txt ] || fail "check of a clean enemy printed: $(cat out.txt)"
cp -r DRAGON BROKEN && cp DRAGON.kve BROKEN.kve && head -c 100 DRAGON/a1.spr >BROKEN/a1.spr
status=0
"$bin" check BROKEN.kve >out.txt 2>&1 || status=$?
[ "$status" = 1 ] && grep -q '^BROKEN.kve: a1.spr: ' out.txt || fail "check of a cut frame image: status $status, $(cat out.txt)"

# The window program, found from bin/dabwick in ../libexec/dabwick, runs a script in a window.
printf 'keydown 57\nkeyup 57\nwait 3\n' >title.txt
SDL_VIDEODRIVER=dummy "$bin" --script title.txt --screenshot shot.png >out.txt 2>&1 ||
  fail "the window program did not run: $(cat out.txt)"
[ -s shot.png ] || fail "the window run wrote no screenshot"

if [ "${2:-}" = "--lintian" ]; then
  # lintian reads the package alone; it needs no network. Errors and warnings fail.
  lintian --no-cfg --fail-on error,warning "$deb" >"$scratch/lintian.txt" 2>&1 ||
    fail "lintian: $(cat "$scratch/lintian.txt")"
fi
echo "package test: ok"

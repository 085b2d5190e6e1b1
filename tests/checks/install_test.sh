#!/usr/bin/env bash
# `cmake --install` into a scratch prefix: the program, its data, the man page, the desktop entry
# and the enemy file type. The entry must pass desktop-file-validate, and the file type, built
# into a MIME database as a desktop does it, must name *.kve files as enemies, so that a file
# manager offers the editor for them.
#
# usage: tests/checks/install_test.sh BUILD_DIR
set -euo pipefail

build=$1
prefix=$(mktemp -d "${TMPDIR:-/tmp}/dabwick-install-XXXXXX")
trap 'rm -rf "$prefix"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/dabwick share/dabwick/default.pal share/dabwick/dabwik.prf share/dabwick/names.txt \
  share/man/man1/dabwick.1 share/applications/dabwick.desktop share/mime/packages/dabwick.xml; do
  [ -f "$prefix/$f" ] || fail "$f was not installed"
done
# Where the window library is built in, its program sits where bin/dabwick looks for it.
if [ -x "$build/dabwick-window" ]; then
  [ -x "$prefix/libexec/dabwick/dabwick-window" ] || fail "libexec/dabwick/dabwick-window was not installed"
fi

entry="$prefix/share/applications/dabwick.desktop"
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
grep -qx 'Exec=dabwick -- %f' "$entry" || fail "the desktop entry does not hand the file to the editor"
grep -qx 'MimeType=application/x-kv-enemy;' "$entry" || fail "the desktop entry names no file type"

update-mime-database "$prefix/share/mime" >/dev/null 2>&1 || fail "the file type does not build into a MIME database"
grep -qx 'application/x-kv-enemy:\*\.kve' "$prefix/share/mime/globs" ||
  fail "the MIME database does not take *.kve files as enemies"
echo "install test: ok"

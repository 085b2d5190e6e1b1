#!/usr/bin/env bash
# `cmake --install` into a scratch prefix: the program, its data, the man page, the desktop entry
# and the enemy file type. The entry must pass desktop-file-validate, and the file type, built
# into a MIME database as a desktop does it, must name *.kve files as enemies, so that a file
# manager offers the editor for them. The programs are stripped (their debug information only
# in the debug component), the whole install stays under 6 MB, the guide is there with every
# picture and page it links, and the man page's SYNOPSIS is `dabwick --help`'s, line for line.
#
# usage: tests/checks/install_test.sh BUILD_DIR
set -euo pipefail

build=$1
repo=$(cd "$(dirname "$0")/../.." && pwd)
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

# Stripped: no debug sections and no symbol table left in the installed programs.
programs=("$prefix/bin/dabwick")
[ -x "$build/dabwick-window" ] && programs+=("$prefix/libexec/dabwick/dabwick-window")
for p in "${programs[@]}"; do
  if readelf -S -W "$p" | grep -Eq ' \.(debug_[a-z_]+|symtab) '; then fail "$p is not stripped"; fi
done
# A sanitizer build's programs carry its run-time library; the bound is for a build to install.
if ! grep -q '^DABWICK_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  size=$(du -sb "$prefix" | cut -f1)
  [ "$size" -lt 6000000 ] || fail "the install takes $size bytes, not under 6 MB"
fi
# The debug information is in its own component, found by build id.
cmake --install "$build" --prefix "$prefix/debug" --component debug >/dev/null
for p in "${programs[@]}"; do
  id=$(readelf -n "$p" | sed -n 's/^ *Build ID: *\([0-9a-f]*\)$/\1/p')
  debug="$prefix/debug/lib/debug/.build-id/${id:0:2}/${id:2}.debug"
  [ -n "$id" ] && [ -f "$debug" ] || fail "no debug information kept for $p"
  readelf -S -W "$debug" 2>/dev/null | grep -q ' \.debug_info ' || fail "$debug holds no debug information"
done
[ ! -e "$prefix/lib/debug" ] || fail "the debug information was installed by default"

# The guide, and every picture, page and folder it links, under share/doc/dabwick.
docs="$prefix/share/doc/dabwick"
[ -f "$docs/guide.md" ] || fail "the guide was not installed"
links=$(grep -o '](\([^)#]*\)' "$repo/docs/guide.md" | sed 's/^](//' | sort -u)
[ -n "$links" ] || fail "no links found in the guide"
for link in $links; do
  [ -e "$docs/$link" ] || fail "the guide's link $link was not installed"
done
grep -q 'share/doc/dabwick' "$prefix/share/man/man1/dabwick.1" || fail "the man page does not name the guide's folder"

# The SYNOPSIS, each entry (up to .br) made one line of plain text, against the usage lines of
# --help: the editor's "Usage:" line with its continuation, then each command's line.
man_synopsis() {
  sed -n '/^\.SH SYNOPSIS/,/^\.\(SH\|PP\)/p' "$1" | sed '1d;$d' |
    awk '/^\.br/ {print line; line=""; next} {line = line " " $0} END {print line}' |
    sed -e 's/^ *\.B //' -e 's/ \.B / /g' -e 's/\\f[BIR]//g' -e 's/\\-/-/g' |
    tr -s ' ' | sed -e 's/^ //' -e 's/ $//'
}
help_synopsis() {
  "$1" --help | awk '
    /^Usage: / {usage = 1; line = substr($0, 8); next}
    usage && /^ +\[/ {line = line " " $0; next}
    usage {print line; usage = 0}
    /^  dabwick / {sub(/   +\(.*\)$/, ""); print}' | tr -s ' ' | sed -e 's/^ //' -e 's/ $//'
}
man_synopsis "$prefix/share/man/man1/dabwick.1" >"$prefix/man.txt"
help_synopsis "$prefix/bin/dabwick" >"$prefix/help.txt"
[ "$(wc -l <"$prefix/help.txt")" -ge 8 ] || fail "--help shows too few usage lines"
diff -u "$prefix/help.txt" "$prefix/man.txt" >&2 || fail "the man page's SYNOPSIS is not --help's"

entry="$prefix/share/applications/dabwick.desktop"
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
grep -qx 'Exec=dabwick --desktop -- %f' "$entry" ||
  fail "the desktop entry does not start the editor as from the desktop, with the file"
grep -qx 'MimeType=application/x-kv-enemy;' "$entry" || fail "the desktop entry names no file type"

update-mime-database "$prefix/share/mime" >/dev/null 2>&1 || fail "the file type does not build into a MIME database"
grep -qx 'application/x-kv-enemy:\*\.kve' "$prefix/share/mime/globs" ||
  fail "the MIME database does not take *.kve files as enemies"
echo "install test: ok"

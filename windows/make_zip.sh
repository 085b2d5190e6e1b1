#!/usr/bin/env bash
# The Windows zip: the two programs, the shipped palette, settings and name list (the editor
# reads them from the folder it works in), the guide with its pictures, and the README.
# usage: windows/make_zip.sh WINDOWS_BUILD ZIP
set -euo pipefail
build=$(realpath "$1")
zip=$(realpath -m "$2")
repo=$(cd "$(dirname "$0")/.." && pwd)
stage="$build/zip/dabwick"
rm -rf "$build/zip" "$zip"
mkdir -p "$stage/docs"
cp "$build/dabwick.exe" "$build/dabwick-window.exe" "$stage/"
cp "$repo"/data/default.pal "$repo"/data/dabwik.prf "$repo"/data/names.txt "$stage/"
cp "$repo/README.md" "$stage/"
cp -r "$repo/docs/guide.md" "$repo/docs/command-line.md" "$repo/docs/images" "$stage/docs/"
(cd "$build/zip" && cmake -E tar cf "$zip" --format=zip dabwick)
echo "$zip: $(stat -c %s "$zip") bytes"

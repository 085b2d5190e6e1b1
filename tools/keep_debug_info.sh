#!/usr/bin/env bash
# Writes the debug information of PROGRAM to DEBUG_DIR/.build-id/NN/REST.debug, named by its
# build id as gdb looks it up (compressed; the program itself is installed stripped).
#
# usage: tools/keep_debug_info.sh OBJCOPY PROGRAM DEBUG_DIR
set -euo pipefail
objcopy=$1 program=$2 debug_dir=$3
id=$(readelf -n "$program" | sed -n 's/^ *Build ID: *\([0-9a-f]*\)$/\1/p')
[ -n "$id" ] || { echo "keep_debug_info: $program has no build id" >&2; exit 1; }
mkdir -p "$debug_dir/.build-id/${id:0:2}"
"$objcopy" --only-keep-debug --compress-debug-sections "$program" \
  "$debug_dir/.build-id/${id:0:2}/${id:2}.debug"
echo "-- Installing: $debug_dir/.build-id/${id:0:2}/${id:2}.debug"

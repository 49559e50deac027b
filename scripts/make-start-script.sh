#!/usr/bin/env bash
# Writes velmo.sh, the start script for a program file that may lack the execute bit, given the
# dynamic loader that program names (the same on every machine of its architecture).
#
#   scripts/make-start-script.sh <program> <out-file>
set -euo pipefail

[ $# -eq 2 ] || {
    echo "usage: make-start-script.sh <program> <out-file>" >&2
    exit 2
}
script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
loader=$(patchelf --print-interpreter "$1")
[[ $loader == /* && $loader != *[!A-Za-z0-9/._-]* ]] || {
    echo "make-start-script: $1 names no usable dynamic loader: $loader" >&2
    exit 1
}
sed "s|@LOADER@|$loader|" "$script_dir/velmo.sh" >"$2"
chmod 755 "$2"

#!/bin/sh
# Starts VELMO from the folder this script is in, also from a stick whose files have no execute
# bit (FAT32, as desktops mount it):
#
#   sh /media/$USER/STICK/VELMO/velmo.sh
#
# Without the execute bit, the program is started through the dynamic loader, which names it
# VELMO_PROGRAM_FILE so that VELMO finds its folder (its catalogue, its drive) as if started
# directly; VELMO checks that the path names the very file the loader runs.
case $0 in
*/*) folder=${0%/*}/ ;;
*) folder=. ;;
esac
# The folder as a full path with every link resolved; the x keeps a trailing line break.
folder=$(CDPATH='' cd -P -- "$folder" && pwd -P && printf x) || exit 1
folder=${folder%??}
program=$folder/velmo

if [ -x "$program" ]; then
    exec "$program" "$@"
fi
VELMO_PROGRAM_FILE=$program
export VELMO_PROGRAM_FILE
exec '@LOADER@' "$program" "$@"

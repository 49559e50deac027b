#!/usr/bin/env bash
# A cold start from a slow stick: the portable bundle's VELMO beside a plain Qt Widgets window
# (bench/plain_window.cpp) that runs with the very same bundled libraries and plugins, both on
# one stick whose reads are held to a USB 2.0 stick's pace, the page cache dropped before each
# start. The catalogue holds 10,000 shortcuts in 50 categories of 200 with Chinese names, and
# both run in LANG=zh_TW.UTF-8. It prints the time to the first painted frame and the bytes
# read from the stick (medians, and their ratio or difference to the plain window's), the files
# each start read (what of the stick is in the page cache after it), and the warm start of both
# from the same stick. It measures; it never passes or fails.
# Root, an X server on DISPLAY, cgroup v1 blkio, and the slow-stick tool:
#
#   bench/bench_coldstart.sh <build-dir> <slow-stick.sh> [starts]
#
# <build-dir> holds the bundle (cmake --build build --target bundle) and the benchmarks.
set -euo pipefail

skip() {
    echo "bench_coldstart: skipped: $*"
    exit 0
}

[ $# -ge 2 ] || { echo "usage: bench_coldstart.sh <build-dir> <slow-stick.sh> [starts]" >&2; exit 2; }
build=$(realpath "$1")
slow_stick=$(realpath "$2")
starts=${3:-3}
bundle=$build/VELMO
[ "$(id -u)" = 0 ] || skip "a slow stick needs root (a loop device and the blkio cgroup)"
[ -d /sys/fs/cgroup/blkio ] || skip "no cgroup v1 blkio controller to hold the stick's reads"
[ -n "${DISPLAY:-}" ] || skip "no X server on DISPLAY"
[ -x "$slow_stick" ] || skip "no slow-stick tool at $slow_stick"
for tool in sqlite3 fincore patchelf strip dbus-daemon; do
    command -v "$tool" >/dev/null || skip "$tool is missing (scripts/install-deps.sh installs it)"
done
[ -x "$bundle/velmo" ] || skip "no bundle in $bundle: cmake --build $build --target bundle"
first_frame=$build/bench/bench_first_frame
plain_window=$build/bench/bench_plain_window
for benchmark in "$first_frame" "$plain_window"; do
    [ -x "$benchmark" ] || skip "no $benchmark: build the benchmarks first"
done

work=$(mktemp -d /var/tmp/velmo-coldstart.XXXXXX)
device="" mount_point="" bus_pid=""
clean_up() {
    [ -z "$bus_pid" ] || kill "$bus_pid" 2>/dev/null || true
    [ -z "$device" ] || "$slow_stick" drop "$device" "$mount_point"
    rm -rf "$work"
}
trap clean_up EXIT

# The stick's folder: the bundle without its catalogue, and the plain window beside VELMO,
# finding its libraries in the bundle's lib/ and its plugins through the bundle's qt.conf.
folder=$work/VELMO
cp -a "$bundle" "$folder"
rm -rf "$folder/data"
cp "$plain_window" "$folder/plain-window"
strip --strip-unneeded "$folder/plain-window"
# shellcheck disable=SC2016 # $ORIGIN is for the dynamic loader
patchelf --set-rpath '$ORIGIN/lib' "$folder/plain-window"

# A desktop session of its own: HOME and XDG folders and a session bus.
mkdir -p "$work/home/run"
chmod 700 "$work/home/run"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache XDG_STATE_HOME=$work/home/.local/state
export XDG_RUNTIME_DIR=$work/home/run LANG=zh_TW.UTF-8
exec 3>"$work/bus"
bus_pid=$(dbus-daemon --session --fork --print-address=3 --print-pid)
export DBUS_SESSION_BUS_ADDRESS
DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus")

read -r device mount_point < <("$slow_stick" make "$folder")
on_stick=$mount_point/VELMO
min_width=300

# The first start makes the catalogue, which then gets its shortcuts.
"$first_frame" "$min_width" 500 "$on_stick/velmo" >/dev/null
{
    echo "BEGIN; DELETE FROM t_sc; DELETE FROM t_scg;"
    for category in $(seq 0 49); do
        echo "INSERT INTO t_scg VALUES ($category, '類別 $category', $((category % 45)));"
        for shortcut in $(seq 1 200); do
            echo "INSERT INTO t_sc VALUES ('類別 $category', '程式 $category-$shortcut',
                '%removedrive%/Apps/程式$category-$shortcut/program.exe', '', X'');"
        done
    done
    echo "COMMIT;"
} | sqlite3 "$on_stick/data/velmo.db"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# One cold start: "<ms> <bytes>".
cold_start() {
    local ms bytes
    ms=$("$slow_stick" run "$device" "$first_frame" "$min_width" 0 "$on_stick/$1" 2>"$work/read")
    bytes=$(sed -n 's/^read \([0-9]*\) from the stick$/\1/p' "$work/read")
    echo "$ms $bytes"
}

# What of the stick the last start read, biggest first, in KiB.
files_read() {
    find "$on_stick" -type f -print0 | xargs -0 fincore --bytes --noheadings --output RES,FILE |
        awk -v stick="$on_stick/" '$1 > 0 { sub(stick, "", $2); printf "    %6d KiB  %s\n", $1 / 1024, $2 }' |
        sort -rn | head -"${1:-12}"
}

declare -A cold_ms cold_bytes warm_ms
for program in velmo plain-window; do
    for _ in $(seq "$starts"); do
        read -r ms bytes < <(cold_start "$program")
        cold_ms[$program]+="$ms "
        cold_bytes[$program]+="$bytes "
    done
    echo "files read by the cold start of $program:"
    files_read 14
    for _ in $(seq $((starts * 3))); do
        warm_ms[$program]+="$("$first_frame" "$min_width" 0 "$on_stick/$program") "
    done
done

figure() { tr ' ' '\n' <<<"${1% }" | median; }
velmo_ms=$(figure "${cold_ms[velmo]}")
plain_ms=$(figure "${cold_ms[plain-window]}")
velmo_bytes=$(figure "${cold_bytes[velmo]}")
plain_bytes=$(figure "${cold_bytes[plain-window]}")
velmo_warm=$(figure "${warm_ms[velmo]}")
plain_warm=$(figure "${warm_ms[plain-window]}")
awk -v vm="$velmo_ms" -v pm="$plain_ms" -v vb="$velmo_bytes" -v pb="$plain_bytes" \
    -v vw="$velmo_warm" -v pw="$plain_warm" -v n="$starts" 'BEGIN {
    mib = 1048576
    printf "cold start to first frame (median of %d): VELMO %d ms, plain window %d ms, ratio %.2f (goal <= 1.1)\n", n, vm, pm, vm / pm
    printf "read from the stick: VELMO %.1f MiB, plain window %.1f MiB, %+.1f MiB (goal <= +1)\n", vb / mib, pb / mib, (vb - pb) / mib
    printf "warm start to first frame (median of %d): VELMO %d ms, plain window %d ms, ratio %.2f (goal <= 1.1)\n", 3 * n, vw, pw, vw / pw
}'

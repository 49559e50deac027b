#!/usr/bin/env bash
# Starts a VELMO bundle as a new user would on a fresh Debian desktop root that has a desktop's
# base libraries only (GTK 3, GLVND's libGL and libEGL, fontconfig with the DejaVu fonts): no Qt,
# no CJK font. It copies the bundle to a plain folder and to one whose path has blanks and
# Chinese characters, and in each starts it twice: directly, then with every execute bit
# removed through `sh .../velmo.sh` (as on a FAT32 stick). Each start must show VELMO's window,
# keep data/ beside the program and give the same title and removedrive; a shortcut must
# survive; a screenshot of each start is left to look at (the captions must read as Chinese).
# Run as root, with an X server on $DISPLAY (Xvfb :18 & DISPLAY=:18 ...):
#
#   scripts/check-bundle-chroot.sh <bundle-dir> <work-dir>
#
# <work-dir> keeps the Debian root (made once with debootstrap, a few minutes; reused after)
# and the screenshots.
set -euo pipefail
shopt -s inherit_errexit # a failure inside $(...) ends the check too

die() {
    echo "check-bundle-chroot: $*" >&2
    exit 1
}

[ $# -eq 2 ] || die "usage: check-bundle-chroot.sh <bundle-dir> <work-dir>"
bundle=$(realpath "$1")
work=$(realpath -m "$2")
root=$work/root
script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
display=${DISPLAY:?an X server on DISPLAY is needed}
display_number=${display#:}
x_socket=/tmp/.X11-unix/X${display_number%%.*}

[ "$(id -u)" = 0 ] || die "chroot needs root"
[ -x "$bundle/velmo" ] || die "no bundle at $bundle"
[ -S "$x_socket" ] || die "no X server socket $x_socket for DISPLAY=$display"
# shellcheck source-path=SCRIPTDIR source=debian-root.sh
source "$script_dir/debian-root.sh"
for tool in debootstrap sqlite3 xwininfo xprop import; do
    command -v "$tool" >/dev/null || die "$tool is missing (scripts/install-deps.sh installs it)"
done

# What a desktop has anyway: GTK 3 with its X11, Wayland, cairo and GLib stack, OpenGL through
# GLVND's libGL and libEGL (not its libOpenGL), fontconfig with the DejaVu fonts, D-Bus. Nothing
# of Qt and no CJK font.
desktop_packages=(libgtk-3-0 dbus-x11 libgl1 libegl1 libfontconfig1)
make_desktop_root() {
    [ -f "$root/.velmo-desktop" ] && return
    make_fresh_debian_root
    mount -t proc proc "$root/proc"
    chroot "$root" apt-get install -y -q --no-install-recommends "${desktop_packages[@]}" ||
        { umount "$root/proc"; die "cannot install the desktop packages"; }
    umount "$root/proc"
    touch "$root/.velmo-desktop"
}

check_bare_desktop() {
    local qt_packages qt_files cjk_fonts
    # shellcheck disable=SC2016 # dpkg-query's own field syntax
    qt_packages=$(chroot "$root" dpkg-query -W -f '${Package}\n' | grep -i qt || true)
    qt_files=$(find "$root" -xdev -name 'libQt*' -not -path "$root/stick/*" | head -5)
    [ -z "$qt_packages$qt_files" ] || die "the Debian root holds Qt: $qt_packages $qt_files"
    # 設 (U+8A2D), of the options' caption.
    cjk_fonts=$(chroot "$root" fc-list ':charset=8a2d' family)
    [ -z "$cjk_fonts" ] || die "the Debian root has a CJK font: $cjk_fonts"
    echo "ok: the Debian root has no Qt package, no Qt library and no CJK font"
}

# The root is a mount of its own and the stick a filesystem of its own, as on a desktop, so the
# program sees its drive in the mount table.
mount_all() {
    mount_in_root / --bind "$root"
    mount_in_root /proc -t proc proc
    mount_in_root /tmp/.X11-unix --bind /tmp/.X11-unix
    mount_in_root /stick -t tmpfs -o size=512m stick
}

# Starts a command inside the root as a desktop session would (its own session bus), waits
# for VELMO's window, takes a screenshot, prints the window's title and ends VELMO.
start_once() {
    local shot=$1 session window="" velmo_pid
    shift
    chroot "$root" env -i HOME=/root DISPLAY="$display" LANG=C.UTF-8 XDG_RUNTIME_DIR=/run/user/0 \
        PATH=/usr/bin:/bin XDG_CURRENT_DESKTOP=GNOME dbus-run-session -- "$@" >"$shot.log" 2>&1 &
    session=$!
    for _ in $(seq 50); do
        window=$(velmo_window)
        [ -n "$window" ] && break
        kill -0 "$session" 2>/dev/null || die "$* ended at start: $(cat "$shot.log")"
        sleep 0.2
    done
    [ -n "$window" ] || { kill "$session"; die "$* shows no window"; }
    velmo_pid=$(xprop -display "$display" -id "$window" _NET_WM_PID | awk '{ print $3 }')
    sleep 1
    import -display "$display" -window root "$shot"
    xprop -display "$display" -id "$window" _NET_WM_NAME | sed 's/^[^=]*= //'
    kill "$velmo_pid"
    wait "$session" || true
}

# Starts VELMO in a folder of the root, checks data/ beside it and prints what a start must keep
# the same: the window's title and the drive it took for removedrive.
check_start() {
    local folder=$1 shot=$2 title
    shift 2
    rm -f "$root/root/.config/environment.d/60-velmo.conf"
    title=$(start_once "$shot" "$@")
    [ -f "$root$folder/data/velmo.db" ] || die "no data/velmo.db beside the program in $folder"
    echo "$title, $(cat "$root/root/.config/environment.d/60-velmo.conf")"
}

check_folder() {
    local folder=$1 name=$2 database direct scripted
    database=$root$folder/data/velmo.db
    mkdir -p "$(dirname "$root$folder")"
    cp -a "$bundle" "$root$folder"
    cp "$script_dir/check-bundle-libraries.sh" "$root/tmp/"
    chroot "$root" bash /tmp/check-bundle-libraries.sh "$folder"

    direct=$(check_start "$folder" "$work/$name-direct.png" "$folder/velmo")
    echo "ok: velmo in $folder showed its window, data/velmo.db beside it ($direct)"
    sqlite3 "$database" "INSERT INTO t_scg VALUES (1, '工具', 3);
        INSERT INTO t_sc VALUES ('工具', '记事本', '%removedrive%/Apps/记事本/notepad', '--new 文件', X'');"

    # As on a FAT32 stick: no file may be run, so the script starts it through the loader.
    find "$root$folder" -type f -exec chmod a-x {} +
    scripted=$(check_start "$folder" "$work/$name-velmo.sh.png" sh "$folder/velmo.sh")
    [ "$scripted" = "$direct" ] ||
        die "started by velmo.sh without execute bits, VELMO took $scripted, directly $direct"
    echo "ok: sh velmo.sh without execute bits showed the same window and drive, data/ beside it"
    [ "$(sqlite3 "$database" "SELECT SCTEXT || '|' || Parameters FROM t_sc
        WHERE FileName = '%removedrive%/Apps/记事本/notepad'")" = "记事本|--new 文件" ] ||
        die "the shortcut did not survive the second start in $folder"
    [ "$(sqlite3 "$database" "PRAGMA integrity_check")" = ok ] || die "the catalogue is damaged"
    echo "ok: the shortcut kept across two starts, the catalogue passes its integrity check"
}

make_desktop_root
check_bare_desktop
trap unmount_all EXIT
mount_all
mkdir -p "$root/run/user/0"
chmod 700 "$root/run/user/0"
check_folder /stick/VELMO plain
check_folder "/stick/我的 便携 程序/VELMO" blanks-chinese
echo "all checks passed; screenshots in $work"

# shellcheck shell=bash disable=SC2154 # root and display are set by the sourcing script
# Helpers for checks that run VELMO inside a fresh Debian 12 root: sourced, not run.
# They expect `root` (the root's folder) and `display` (an X server, ":N") to be set, and a
# die function.

# A fresh minimal Debian 12 root, as `debootstrap --variant=minbase` leaves it, with the host's
# name server so apt inside it reaches the archive.
make_fresh_debian_root() {
    release_mounts_under_root
    rm -rf --one-file-system "$root"
    mkdir -p "$root"
    debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >"$root.debootstrap.log" 2>&1 ||
        die "debootstrap failed: $(tail -5 "$root.debootstrap.log")"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
}

mounted=()

# mount_in_root <path inside the root> <mount arguments...>
mount_in_root() {
    local target=$root$1
    shift
    mkdir -p "$target"
    mount "$@" "$target"
    mounted=("$target" "${mounted[@]}")
}

# What a run that was stopped left mounted in the root, so removing the root never reaches
# into the host's folders.
release_mounts_under_root() {
    findmnt -rn -o TARGET | awk -v root="$root" '$0 == root || index($0, root "/") == 1' | sort -r |
        while read -r target; do umount -l "$target"; done
}

unmount_all() {
    local target
    for target in "${mounted[@]}"; do umount "$target"; done
    mounted=()
}

# The id of VELMO's main window on the X server, or nothing.
velmo_window() {
    xwininfo -display "$display" -root -tree | awk '/\("velmo" "VELMO"\)/ { print $1; exit }'
}

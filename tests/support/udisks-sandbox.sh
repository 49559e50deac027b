#!/bin/sh
# Runs a command beside a udisks2 of its own, with a small exFAT stick on a loop device that
# udisks2 sees as a removable drive:
#   udisks-sandbox.sh <command> [argument...]
# Everything runs in a private mount namespace: a tmpfs on /run holds the private system bus,
# udev's database and a test-only udev rule, a tmpfs on /media takes udisks2's mounts, and an
# overlay on /usr/sbin adds mount.exfat, tmpfs folders take udev's links under /dev and only
# the udev rules udisks2 needs are read. Nothing of it reaches the host, which needs no systemd.
# The command sees the stick's block device in VELMO_STICK_DEVICE. Needs root, loop devices and
# mount namespaces; without them, or without udisks2, udev, dbus-daemon or exfatprogs, the
# command runs alone and VELMO_UDISKS_SANDBOX says why (its tests skip).
set -eu

missing_reason() {
    [ "$(id -u)" = 0 ] || { echo "not root"; return; }
    for tool in unshare dbus-daemon udevadm udisksctl mkfs.exfat mount.exfat-fuse gdbus; do
        command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed"; return; }
    done
    [ -x "$(udevd_path)" ] || { echo "systemd-udevd is not installed"; return; }
    [ -x /usr/libexec/udisks2/udisksd ] || { echo "udisksd is not installed"; return; }
    [ -e /dev/loop-control ] || { echo "no loop devices here"; return; }
    unshare --mount --propagation private true 2>/dev/null ||
        echo "no private mount namespace here (a chroot?)"
}

udevd_path() {
    for candidate in /usr/lib/systemd/systemd-udevd /lib/systemd/systemd-udevd; do
        [ -x "$candidate" ] && { echo "$candidate"; return; }
    done
    echo /nonexistent
}

if [ "${VELMO_UDISKS_SANDBOX:-}" != inside ]; then
    reason=$(missing_reason)
    if [ -n "$reason" ]; then
        echo "udisks-sandbox: no private udisks2 ($reason)" >&2
        VELMO_UDISKS_SANDBOX="unavailable: $reason" exec "$@"
    fi
    VELMO_UDISKS_SANDBOX=inside exec unshare --mount --propagation private "$0" "$@"
fi

# The sandbox's system bus is at the usual place, where udisks2, gdbus and VELMO look.
DBUS_SYSTEM_BUS_ADDRESS=unix:path=/run/dbus/system_bus_socket
export DBUS_SYSTEM_BUS_ADDRESS
work=$(mktemp -d /tmp/velmo-udisks.XXXXXX)
loop_device=
teardown() {
    if [ -n "$loop_device" ]; then
        udisksctl loop-delete --no-user-interaction -b "$loop_device" >/dev/null 2>&1 ||
            losetup -d "$loop_device" 2>/dev/null || true
    fi
    for pid in ${udisksd_pid:-} ${udevd_pid:-} ${bus_pid:-}; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    for folder in ${made_folders:-}; do umount "$folder" && rmdir "$folder"; done
    rm -rf "$work"
}
trap teardown EXIT
trap 'exit 1' INT TERM

mount -t tmpfs -o mode=0755 velmo-run /run
mount -t tmpfs -o mode=0755 velmo-media /media
mkdir -p /run/dbus /run/udev/rules.d "$work/sbin-upper" "$work/sbin-work" "$work/udev-rules"

# udev's links for the stick (/dev/disk/by-*, /dev/block/7:0) go to folders of the sandbox's
# own: /dev is the host's.
made_folders=
for folder in /dev/disk /dev/block; do
    [ -d "$folder" ] || { mkdir "$folder" && made_folders="$made_folders $folder"; }
    mount -t tmpfs -o mode=0755 velmo-dev "$folder"
done
# Only the rules udisks2 needs to know a stick: the host's others would set the modes of its
# device nodes (the static nodes of 50-udev-default.rules) as udev starts.
cp /usr/lib/udev/rules.d/60-persistent-storage.rules /usr/lib/udev/rules.d/80-udisks2.rules \
    "$work/udev-rules/"
mount --bind "$work/udev-rules" /usr/lib/udev/rules.d
[ ! -d /etc/udev/rules.d ] || mount -t tmpfs velmo-udev-etc /etc/udev/rules.d

# Debian's exfat-fuse ships only mount.exfat-fuse, while mount(8) asks for mount.exfat.
if ! [ -e /usr/sbin/mount.exfat ]; then
    mount -t overlay velmo-sbin -o "lowerdir=/usr/sbin,upperdir=$work/sbin-upper,workdir=$work/sbin-work" /usr/sbin
    ln -s mount.exfat-fuse /usr/sbin/mount.exfat
fi

cat >"$work/system-bus.conf" <<'CONF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=/run/dbus/system_bus_socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$work/system-bus.conf" --nofork --nopidfile --nosyslog 2>"$work/bus.log" &
bus_pid=$!

# The stick: only this image's loop device gets a serial number and the right to power off,
# which gives it a drive object in udisks2 as a USB stick would have.
image="$work/stick.img"
cat >/run/udev/rules.d/99-velmo-test-stick.rules <<RULE
SUBSYSTEM=="block", KERNEL=="loop*", ATTR{loop/backing_file}=="$image", ENV{ID_SERIAL}="VELMO_TEST_STICK", ENV{UDISKS_CAN_POWER_OFF}="1"
RULE
"$(udevd_path)" >/dev/null 2>&1 &
udevd_pid=$!

for _ in $(seq 50); do [ -S /run/dbus/system_bus_socket ] && break; sleep 0.1; done
/usr/libexec/udisks2/udisksd --no-debug >"$work/udisksd.log" 2>&1 &
udisksd_pid=$!
gdbus wait --system --timeout 20 org.freedesktop.UDisks2

truncate -s 8M "$image"
mkfs.exfat -L VELMOSTICK "$image" >/dev/null
loop_output=$(udisksctl loop-setup --no-user-interaction -f "$image")
loop_device=$(echo "$loop_output" | sed -n 's/.* as \(\/dev\/loop[0-9]*\)\.$/\1/p')
[ -n "$loop_device" ] || { echo "udisks-sandbox: loop-setup said: $loop_output" >&2; exit 1; }
udevadm trigger --action=add --settle "$loop_device"
udevadm settle --timeout=10

VELMO_STICK_DEVICE=$loop_device "$@"

#!/usr/bin/env bash
# Installs every Debian 12 package VELMO needs to build, run, test and be looked at.
set -euo pipefail
packages=(
    cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
    qt6-base-dev qt6-svg-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n opencc libqt6svg6 libqt6sql6-sqlite libsqlite3-dev
    qt6-qpa-plugins qt6-gtk-platformtheme
    fonts-noto-cjk fonts-wqy-microhei
    xvfb xauth x11-apps x11-utils imagemagick trayer xdotool
    icoutils desktop-file-utils libglib2.0-bin xdg-utils systemd
    patchelf sqlite3 debootstrap
    squashfs-tools libsquashfs-dev # AppImages: the test images, and reading them
    libglib2.0-dev # desktop entries: GLib's key-file reader
    libicu-dev # pinyin in the find box: ICU's transliterators (Qt links ICU already)
    libxcb1-dev # X11: the global key's grab, and telling the desktop that a program starts
    libxcb-damage0-dev # the cold-start benchmark: a window's first frame, seen from outside
    libwine # real Windows programs, whose icons the tests read
    udisks2 udev dbus exfat-fuse exfatprogs # removing the stick, and its tests' own udisks2
    python3-dbus python3-gi # the tests' stand-in for a drive that powers off
    libblkid-dev e2fsprogs # a stick's filesystem UUID for its backups on the computer; test sticks
    strace # the restore killed at each of its system calls, in a test
    clang-format # the style, which CI checks
)
as_root=()
[ "$(id -u)" = 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${packages[@]}"

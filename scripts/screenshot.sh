#!/usr/bin/env bash
# Starts VELMO on a demo drive under Xvfb (with a tray), opens the first category, points
# the mouse at a program and saves a screenshot; with a dialog's name, shows that dialog
# instead (editor, options, category, search or message). The language is the caller's (LANG);
# so is QT_SCALE_FACTOR (the mouse's places follow it). SCREEN sets Xvfb's screen (default
# 1024x700; e.g. SCREEN=2048x1400 at QT_SCALE_FACTOR=2). VELMO_SCREENSHOT_THEME=dark shows it in
# GTK's dark theme (Adwaita-dark) drawn by the Fusion style; =gtk-dark in GTK's dark theme with
# the style the platform theme chooses.
# Usage: [SCREEN=WxH] [QT_SCALE_FACTOR=n] scripts/screenshot.sh [build] [out.png] [dialog]
set -euo pipefail
build=${1:-build}
out=${2:-velmo-screenshot.png}
dialog=${3:-}
theme=()
style=()
case ${VELMO_SCREENSHOT_THEME:-} in
dark) style=(-style Fusion) ;&
gtk-dark) theme=(QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark) ;;
esac
screen=${SCREEN:-1024x700}
scale=${QT_SCALE_FACTOR:-1}
# A place in the window's own pixels, in the screen's pixels.
at() { awk -v s="$scale" -v x="$1" -v y="$2" 'BEGIN { printf "%d %d", x * s, y * s }'; }
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

drive="$work/STICK"
mkdir -p "$drive" "$work/runtime" "$work/config"
chmod 700 "$work/runtime"
QT_QPA_PLATFORM=offscreen "$build/tests/demo/velmo_demo_drive" "$drive"
cp "$build/velmo" "$build/tests/demo/velmo_demo_window" "$drive/"

export removedrive="$drive" DISPLAY=:57 XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" HOME="$work"
Xvfb "$DISPLAY" -screen 0 "${screen}x24" >/dev/null 2>&1 &
sleep 1
trayer --edge bottom --align right --widthtype pixel --width 120 --height 28 >/dev/null 2>&1 &
sleep 1
if [ -n "$dialog" ]; then
    (cd "$work" && env "${theme[@]}" "$drive/velmo_demo_window" "$dialog" "${style[@]}" >/dev/null 2>&1 &)
else
    (cd "$work" && env "${theme[@]}" "$drive/velmo" "${style[@]}" >/dev/null 2>&1 &)
fi
window=
for _ in $(seq 50); do
    window=$(xdotool search --onlyvisible --classname 'velmo' 2>/dev/null | head -n 1) && break
    sleep 0.2
done
xdotool windowmove "$window" 0 0
sleep 0.5
if [ -z "$dialog" ]; then
    xdotool mousemove $(at 40 120) click 1   # the first category tab
    sleep 0.5
    xdotool mousemove $(at 150 120) sleep 0.3 mousemove $(at 155 125)  # over the first program
fi
sleep 0.8
import -window root "$out"
echo "screenshot: $out"

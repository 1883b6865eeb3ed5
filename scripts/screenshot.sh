#!/bin/sh
# Makes the picture of the window that the README shows (doc/screenshot.png): builds knopfwerk,
# starts it in an Xvfb of its own (1920x1080, no window manager, so the picture is the window's
# inside without a frame) just as it comes up, and writes what its window shows.
#   scripts/screenshot.sh [OUT.png]
# At a window scale the screen must hold the larger window:
#   GDK_SCALE=2 SCREENSHOT_SCREEN=2700x1400x24 scripts/screenshot.sh doc/screenshot-scale2.png
# The GTK 3 build (the build presets' gtk3, in BUILD_DIR, default build-gtk3), in Adwaita:
#   SCREENSHOT_PRESET=gtk3 scripts/screenshot.sh doc/screenshot-gtk3.png
# Needs what ./build.sh test installs (xvfb, xdotool). /tmp/knopfwerk.sh is put back as it was.
set -eu
cd "$(dirname "$0")/.."
out="${1:-doc/screenshot.png}"
preset="${SCREENSHOT_PRESET:-normal}"
case "$preset" in
  normal) build="${BUILD_DIR:-build}" ;;
  gtk3) build="${BUILD_DIR:-build-gtk3}" ;;
  *) echo "screenshot: SCREENSHOT_PRESET is normal or gtk3" >&2; exit 2 ;;
esac

if [ "${KNOPFWERK_SCREENSHOT_DISPLAY:-}" = "" ]; then
  cmake --preset "$preset" -B "$build" >/dev/null
  cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target knopfwerk knopfwerk_window_png \
    >/dev/null
  exec env KNOPFWERK_SCREENSHOT_DISPLAY=own xvfb-run -a \
    -s "-screen 0 ${SCREENSHOT_SCREEN:-1920x1080x24} -nolisten tcp -noreset" "$0" "$out"
fi

script=/tmp/knopfwerk.sh
saved=$(mktemp -d)
[ -e "$script" ] && mv "$script" "$saved/"
pid=""
finish() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -f "$script"
  [ -e "$saved/knopfwerk.sh" ] && mv "$saved/knopfwerk.sh" "$script"
  rmdir "$saved"
}
trap finish EXIT

# A fixed language and no user theme, so that the picture does not depend on who makes it.
env LANG=C.UTF-8 LC_ALL=C.UTF-8 GTK2_RC_FILES=/dev/null GTK_THEME=Adwaita "./$build/knopfwerk" \
  >/dev/null 2>&1 &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name '^knopfwerk ' | tail -n 1)
[ -n "$window" ] || { echo "screenshot: knopfwerk showed no window within 20 s" >&2; exit 1; }
sleep 1  # until the window has drawn itself
"./$build/packaging/knopfwerk_window_png" "$window" "$out"
echo "screenshot: $out"

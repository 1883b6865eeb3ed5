#!/bin/sh
# Pictures of the command buttons whose captions are too wide for them at the panel font, as a
# knopfwerk binary draws them: each at 1:1 and enlarged four times, with two pixels around.
#
#   bench/caption_pictures.sh KNOPFWERK SHOT_TOOL PREFIX
#
# DISPLAY must be an X server of our own without a window manager (say under xvfb-run). Writes
# PREFIX-netstat.png, PREFIX-netstat-x4.png, PREFIX-dmesgErr.png and PREFIX-dmesgErr-x4.png.
set -eu
knopfwerk="$1" shot="$2" prefix="$3"
"$knopfwerk" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window="$(xdotool search --sync --onlyvisible --pid "$pid" --name knopfwerk | head -n 1)"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
# The panel stands at (8, 8) of the window; the buttons at their places on it, 104 x 25.
for button in netstat:616:80 dmesgErr:136:360; do
  name="${button%%:*}" place="${button#*:}"
  left=$((X + 8 + ${place%%:*} - 2)) top=$((Y + 8 + ${place#*:} - 2))
  "$shot" "$left" "$top" 108 29 1 "$prefix-$name.png"
  "$shot" "$left" "$top" 108 29 4 "$prefix-$name-x4.png"
done

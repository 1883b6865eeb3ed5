#!/bin/sh
# The icons the build made: each a PNG of its size holding the window icon's pixels, and the SVG,
# rendered at the window icon's 32 pixels, the same picture (needs rsvg-convert, else that part
# is skipped and says so).
#   icon_test.sh ICON_TOOL SVG PNG...
set -u
tool=$1 svg=$2
shift 2
errors=0
for png in "$@"; do
  size=$(basename "$(dirname "$png")")
  file -b "$png" | grep -q "^PNG image data, ${size%x*} x ${size#*x}," ||
    { echo "FAILED: $png is not a ${size} PNG: $(file -b "$png")" >&2; errors=1; continue; }
  "$tool" --compare "$png" || errors=1
done
[ "$errors" -eq 0 ] || exit 1
if ! command -v rsvg-convert >/dev/null 2>&1; then
  echo "SKIPPED: the PNGs are right; the SVG is not checked without rsvg-convert (package librsvg2-bin)"
  exit 77
fi
rendered=$(mktemp --suffix=.png)
trap 'rm -f "$rendered"' EXIT
rsvg-convert -w 32 -h 32 "$svg" -o "$rendered" || { echo "FAILED: rsvg-convert $svg" >&2; exit 1; }
"$tool" --compare "$rendered" || { echo "FAILED: $svg at 32 pixels is not the window icon" >&2; exit 1; }
echo "all $# PNGs and the SVG are the window icon"

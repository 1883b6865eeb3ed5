#!/bin/sh
# What a software centre gets: `appstreamcli compose` on the installed tree must put knopfwerk into
# its catalog with an icon, the name, the summary and the desktop entry's keywords; a component
# without a usable icon (64 pixels at least) is left out of the catalog altogether.
#   compose_test.sh BUILD_DIR WORK_DIR
set -u
build=$1 work=$2
fail() { echo "FAILED: $*" >&2; exit 1; }

command -v appstreamcli >/dev/null 2>&1 || { echo "SKIPPED: appstreamcli is not installed"; exit 77; }
appstreamcli compose --help >/dev/null 2>&1 ||
  { echo "SKIPPED: appstreamcli compose is not installed (package appstream-compose)"; exit 77; }

rm -rf "$work"
mkdir -p "$work"
root="$work/root"
cmake --install "$build" --prefix "$root/usr" >"$work/install.log" 2>&1 || {
  cat "$work/install.log"; fail "cmake --install"; }
appstreamcli compose --no-net --origin=knopfwerk --result-root="$work/out" "$root" \
  >"$work/compose.log" 2>&1 || { cat "$work/compose.log"; fail "appstreamcli compose"; }
cat "$work/compose.log"

# AppStream 1.0 writes below share/swcatalog, 0.16 too; older ones below share/app-info.
catalog=$(find "$work/out" -name 'knopfwerk.xml.gz' | head -n 1)
[ -n "$catalog" ] || fail "compose wrote no catalog: $(find "$work/out" -type f)"
gzip -dc "$catalog" >"$work/catalog.xml"
cat "$work/catalog.xml"

errors=0
expect() {
  grep -qF -- "$1" "$work/catalog.xml" || { echo "FAILED: the catalog lacks $1" >&2; errors=1; }
}
expect '<id>io.github.knopfwerk</id>'
expect '<name>knopfwerk</name>'
expect '<summary>Häufige System-, Festplatten- und Netzwerkbefehle per Knopfdruck</summary>'
expect '<icon type="cached" width="64" height="64">'
expect '<icon type="cached" width="128" height="128">'
expect '<lang percentage="100">de_DE</lang>'
for keyword in $(sed -n 's/^Keywords=//p' "$root/usr/share/applications/knopfwerk.desktop" | tr ';' ' '); do
  expect "<keyword>$keyword</keyword>"
done
# Every cached icon the catalog names is there, in whatever format this AppStream caches it
# (PNG; JPEG XL from AppStream 1.1 on).
sizes=0
for size in 64 128; do
  name=$(sed -n "s|.*<icon type=\"cached\" width=\"$size\" height=\"$size\">\([^<]*\)</icon>.*|\1|p" \
    "$work/catalog.xml" | head -n 1)
  [ -n "$name" ] || continue
  icon=$(find "$work/out" -path "*${size}x${size}*" -name "$name" -size +0 | head -n 1)
  if [ -n "$icon" ]; then
    sizes=$((sizes + 1))
  else
    echo "FAILED: the catalog names the ${size}x${size} icon $name, which compose did not cache" >&2
    errors=1
  fi
done
[ "$sizes" -eq 2 ] || { echo "FAILED: compose cached $sizes of the 64 and 128 pixel icons" >&2; errors=1; }

[ "$errors" -eq 0 ] && rm -rf "$work"
exit "$errors"

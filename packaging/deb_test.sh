#!/bin/sh
# Builds the Debian package with CPack and checks it without touching this machine's package
# database: its control data, Depends, maintainer scripts, contents and their checksums, the
# binary's hardening, what apt-get would do to install it (--simulate), lintian where it is
# installed, and the program started from the unpacked package under the running X server and
# closed the way a window manager does.
#   deb_test.sh CPACK_CONFIG WORK_DIR CLOSE_WINDOW_TOOL ICON_TOOL VERSION
# /tmp/knopfwerk.sh is saved and put back.
set -u
config=$1 work=$2 close_window=$3 icon_tool=$4 version=$5
package=knopfwerk
script=/tmp/knopfwerk.sh

fail() { echo "FAILED: $*" >&2; exit 1; }

command -v dpkg-deb >/dev/null 2>&1 || { echo "SKIPPED: dpkg-deb is not installed (no Debian here)"; exit 77; }
[ -n "${DISPLAY:-}" ] || fail "DISPLAY is not set; run the test through ctest, which gives it an X server"
for tool in cpack apt-get dpkg dpkg-query dpkg-parsechangelog readelf md5sum xdotool timeout; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
done

rm -rf "$work"
mkdir -p "$work"
saved="$work/saved-script"
mkdir "$saved"
had_script=no
if [ -e "$script" ] || [ -L "$script" ]; then
  cp -a "$script" "$saved/" || fail "cannot save $script"
  had_script=yes
fi

pid=""
cleanup() {
  status=$?
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid" 2>/dev/null; fi
  rm -rf "$script"
  [ "$had_script" = yes ] && cp -a "$saved/knopfwerk.sh" "$script"
  [ "$status" -eq 0 ] && rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# --- Build ----------------------------------------------------------------------------------------
cpack --config "$config" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"; fail "cpack -G DEB"; }
arch=$(dpkg --print-architecture)
deb="$work/out/${package}_${version}_${arch}.deb"
[ -f "$deb" ] || { ls -l "$work/out"; fail "cpack made no $(basename "$deb")"; }
errors=0
error() { echo "FAILED: $*" >&2; errors=1; }

# --- The control data -----------------------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
expect_field() {
  got=$(field "$1")
  [ "$got" = "$2" ] || error "$1 is '$got', expected '$2'"
}
expect_field Package "$package"
expect_field Version "$version"
expect_field Architecture "$arch"
expect_field Section utils
field Maintainer | grep -qE '^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$' ||
  error "Maintainer is '$(field Maintainer)', not 'Name <address>'"

# Names only: versions and alternatives aside. GTK 2's package is the one that holds its library
# on this release (libgtk2.0-0 on Debian 12, libgtk2.0-0t64 on 13). Essential packages (bash,
# coreutils) are never named: every system has them.
dep_names=$(field Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/^ *//; s/ *$//' | sed '/^$/d')
gtk_package=$(dpkg-query -S '*/libgtk-x11-2.0.so.0' 2>/dev/null | head -n 1 | cut -d: -f1)
[ -n "$gtk_package" ] || fail "no installed package holds libgtk-x11-2.0.so.0"
for want in "$gtk_package" xterm fonts-liberation libc6; do
  printf '%s\n' "$dep_names" | grep -qx "$want" || error "Depends lacks $want: $(field Depends)"
done
for name in $dep_names; do
  [ "$(dpkg-query -W -f='${Essential}' "$name" 2>/dev/null)" = yes ] &&
    error "Depends names the Essential package $name"
done

description=$(field Description)
summary=$(printf '%s\n' "$description" | head -n 1)
long_lines=$(printf '%s\n' "$description" | tail -n +2 | grep -c '^ [^ ]')
[ -n "$summary" ] && [ "${#summary}" -le 80 ] || error "the short description is empty or too long: '$summary'"
[ "$long_lines" -ge 3 ] || error "the long description has $long_lines lines: $description"
printf '%s\n' "$description" | grep -q 'Befehl' || error "the description is not the German one: $description"

# No maintainer scripts: installing the package only unpacks files.
dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||; /^$/d' | LC_ALL=C sort >"$work/control-files"
printf 'control\nmd5sums\n' | diff -u - "$work/control-files" ||
  error "the control archive holds more than control and md5sums (- expected, + in the .deb)"

# --- The contents ---------------------------------------------------------------------------------
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $1, $NF}' | sed 's| \./| /|' | LC_ALL=C sort -k2 >"$work/deb-files"
icons=""
for size in 16 22 24 32 48 64 128 256; do
  icons="$icons/usr/share/icons/hicolor/${size}x${size}/apps/knopfwerk.png
"
done
LC_ALL=C sort >"$work/want-files" <<LIST
/usr/bin/knopfwerk
/usr/share/applications/knopfwerk.desktop
${icons}/usr/share/icons/hicolor/scalable/apps/knopfwerk.svg
/usr/share/metainfo/io.github.knopfwerk.metainfo.xml
/usr/share/man/man1/knopfwerk.1.gz
/usr/share/doc/knopfwerk/copyright
/usr/share/doc/knopfwerk/changelog.gz
/usr/share/doc/knopfwerk/NEWS.gz
/usr/share/lintian/overrides/knopfwerk
LIST
sed -i '/^$/d' "$work/want-files"
awk '{print $2}' "$work/deb-files" | diff -u "$work/want-files" - ||
  error "the package's files differ from the expected ones (- expected, + in the .deb)"
awk '($2 == "/usr/bin/knopfwerk") != ($1 == "-rwxr-xr-x") {print "FAILED: mode " $1 " of " $2}' \
  "$work/deb-files" | grep . >&2 && errors=1

root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
dpkg-deb -e "$deb" "$work/control" || fail "dpkg-deb -e"
(cd "$root" && md5sum --quiet -c "$work/control/md5sums") || error "md5sums does not match the files"

doc="$root/usr/share/doc/$package"
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright" &&
  grep -qx 'License: Expat' "$doc/copyright" && grep -q '^Copyright: 2026 das knopfwerk-Team$' "$doc/copyright" ||
  error "the copyright file is not the machine-readable MIT (Expat) one"
gzip -dc "$doc/changelog.gz" >"$work/changelog" || error "changelog.gz is not gzip"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version 2>&1)" = "$version" ] ||
  error "the changelog's latest entry is not $version: $(dpkg-parsechangelog -l "$work/changelog" 2>&1)"
for gz in "$doc/changelog.gz" "$doc/NEWS.gz" "$root/usr/share/man/man1/knopfwerk.1.gz"; do
  # gzip -n: no file name, no time stamp (bytes 4 to 7 of the header are zero, flag 0x08 unset).
  header=$(od -An -tx1 -N8 "$gz" | tr -d ' \n')
  case "$header" in
    1f8b080000000000) ;;
    *) error "$gz is not compressed with gzip -n (header $header)" ;;
  esac
done
gzip -dc "$root/usr/share/man/man1/knopfwerk.1.gz" | grep -q '^\.TH KNOPFWERK 1' ||
  error "the manual page is not knopfwerk(1)"
for png in $(printf '%s' "$icons"); do
  "$icon_tool" --compare "$root$png" || error "$png is not the window icon at its size"
done

# The binary: stripped without .comment, position independent, with read-only relocations bound
# at start-up, a stack protector and fortified functions.
binary="$root/usr/bin/$package"
readelf -S -W "$binary" >"$work/sections"
grep -qE '\] \.(comment|symtab|debug_info) ' "$work/sections" &&
  error "the binary keeps .comment, symbols or debug information"
readelf -h "$binary" | grep -q 'Type: *DYN' || error "the binary is not position independent"
readelf -l -W "$binary" | grep -q GNU_RELRO || error "the binary has no RELRO segment"
readelf -d "$binary" | grep -qE 'BIND_NOW|FLAGS.*NOW' || error "the binary is not bound at start-up (-z now)"
readelf --dyn-syms -W "$binary" >"$work/symbols"
grep -q '__stack_chk_fail' "$work/symbols" || error "the binary has no stack protector"
grep -q '__[a-z]*_chk@' "$work/symbols" || error "the binary calls no fortified function"
if command -v hardening-check >/dev/null 2>&1; then
  hardening-check "$binary" >"$work/hardening" 2>&1
  cat "$work/hardening"
  # Control-flow integrity stays "no" while the C library's start-up files lack the marking.
  grep -E '^ (Position Independent|Stack protected|Fortify|Read-only|Immediate)' "$work/hardening" |
    grep -v ': yes' | grep . >&2 && error "hardening-check says no above"
fi

# --- What an install would do ---------------------------------------------------------------------
apt-get install --simulate -q "$deb" >"$work/simulate.log" 2>&1 || {
  cat "$work/simulate.log"; error "apt-get install --simulate $deb"; }
grep -qE "^(Inst|Reinst) $package |is already the newest version" "$work/simulate.log" || {
  cat "$work/simulate.log"; error "apt-get --simulate would not install $package"; }

if command -v lintian >/dev/null 2>&1; then
  lintian --pedantic --display-info "$deb" >"$work/lintian.log" 2>&1
  grep -v '^running with root privileges' "$work/lintian.log"
  grep -qE '^[EWIP]: ' "$work/lintian.log" && error "lintian has something to say about the package"
fi
[ "$errors" -eq 0 ] || exit 1

# --- Run from the unpacked package ----------------------------------------------------------------
rm -rf "$script"
(cd "$work" && exec "$binary") >"$work/run.log" 2>&1 &
pid=$!
caption_re="^knopfwerk   \\(V\\. $(printf '%s' "$version" | sed 's/\./\\./g')\\)\$"
window=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$pid" --name "$caption_re" |
  head -n 1)
[ -n "$window" ] || { cat "$work/run.log"; fail "no window '$caption_re' of pid $pid within 20 s"; }
echo "window $window: $(xdotool getwindowname "$window")"
kill -0 "$pid" 2>/dev/null || fail "knopfwerk ended while its window was up"

# The start-up writes the bare script and makes it executable (through chmod on the PATH).
n=0
until [ -f "$script" ] && [ "$(stat -c %a "$script")" = 700 ]; do
  n=$((n + 1))
  [ "$n" -le 50 ] || fail "$script is not a mode 700 file 5 s after the start: $(ls -l "$script" 2>&1)"
  sleep 0.1
done
[ "$(cat "$script")" = '#!/bin/bash' ] || { cat "$script"; fail "$script after the start-up is not the bare script"; }

"$close_window" "$window" || fail "could not send WM_DELETE_WINDOW"
n=0
while kill -0 "$pid" 2>/dev/null; do
  n=$((n + 1))
  [ "$n" -le 100 ] || { cat "$work/run.log"; fail "knopfwerk still runs 10 s after its window was closed"; }
  sleep 0.1
done
wait "$pid"
run_status=$?
pid=""
[ "$run_status" -eq 0 ] || { cat "$work/run.log"; fail "knopfwerk ended with status $run_status after the close"; }
echo "knopfwerk closed, exit status 0"
exit 0

#!/bin/sh
# Builds the Debian package with CPack, installs it into this machine with apt-get, starts the
# installed program under the running X server, closes its window the way a window manager
# does, and purges the package again, checking that nothing of it is left.
#   deb_test.sh CPACK_CONFIG WORK_DIR CLOSE_WINDOW_TOOL ICON_TOOL VERSION
# Needs root; exits 77 (skipped) otherwise. /tmp/knopfwerk.sh is saved and put back.
set -u
config=$1 work=$2 close_window=$3 icon_tool=$4 version=$5
package=knopfwerk
script=/tmp/knopfwerk.sh

fail() { echo "FAILED: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || { echo "SKIPPED: installing the package needs root"; exit 77; }
[ -n "${DISPLAY:-}" ] || fail "DISPLAY is not set; run the tests under xvfb-run"
for tool in cpack apt-get dpkg dpkg-deb dpkg-query xdotool flock timeout; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed"
done

# One run at a time on this machine, whichever build folder it comes from. The lock lives with
# the system's other lock files, so that /tmp is left as the test found it.
lock=/run/lock/knopfwerk-deb-test.lock
[ -d /run/lock ] || lock="$work.lock"
exec 9>"$lock"
flock -w 100 9 || fail "another run of this test holds $lock"

installed() {
  dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed
}
installed && fail "$package is already installed here; remove it first (apt-get purge $package)"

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
we_installed=no
cleanup() {
  status=$?
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid" 2>/dev/null; fi
  if [ "$we_installed" = yes ] && installed; then
    echo "cleaning up: purging $package"
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -q -o DPkg::Lock::Timeout=60 "$package" \
      >"$work/cleanup-purge.log" 2>&1 || cat "$work/cleanup-purge.log"
  fi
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
deb="$work/out/${package}_${version}-1_${arch}.deb"
[ -f "$deb" ] || { ls -l "$work/out"; fail "cpack made no $(basename "$deb")"; }

# --- The control data -----------------------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
errors=0
expect_field() {
  got=$(field "$1")
  [ "$got" = "$2" ] || { echo "FAILED: $1 is '$got', expected '$2'" >&2; errors=1; }
}
expect_field Package "$package"
expect_field Version "${version}-1"
expect_field Architecture "$arch"
expect_field Section utils
field Maintainer | grep -qE '^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$' ||
  { echo "FAILED: Maintainer is '$(field Maintainer)', not 'Name <address>'" >&2; errors=1; }

# Names only: versions and alternatives aside. GTK 2's package is the one that holds its library
# on this release (libgtk2.0-0 on Debian 12, libgtk2.0-0t64 on 13).
dep_names=$(field Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/^ *//; s/ *$//' | sed '/^$/d')
gtk_package=$(dpkg-query -S '*/libgtk-x11-2.0.so.0' 2>/dev/null | head -n 1 | cut -d: -f1)
[ -n "$gtk_package" ] || fail "no installed package holds libgtk-x11-2.0.so.0"
for want in "$gtk_package" xterm bash coreutils fonts-liberation libc6; do
  printf '%s\n' "$dep_names" | grep -qx "$want" ||
    { echo "FAILED: Depends lacks $want: $(field Depends)" >&2; errors=1; }
done

description=$(field Description)
summary=$(printf '%s\n' "$description" | head -n 1)
long_lines=$(printf '%s\n' "$description" | tail -n +2 | grep -c '^ [^ ]')
[ -n "$summary" ] && [ "${#summary}" -le 80 ] ||
  { echo "FAILED: the short description is empty or too long: '$summary'" >&2; errors=1; }
[ "$long_lines" -ge 3 ] ||
  { echo "FAILED: the long description has $long_lines lines:" >&2; echo "$description" >&2; errors=1; }
printf '%s\n' "$description" | grep -q 'Befehl' ||
  { echo "FAILED: the description is not the German one:" >&2; echo "$description" >&2; errors=1; }

# --- The contents ---------------------------------------------------------------------------------
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|; s|/$||' | sed '/^$/d' |
  LC_ALL=C sort >"$work/deb-paths"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./|/|' | LC_ALL=C sort >"$work/deb-files"
LC_ALL=C sort >"$work/want-files" <<'LIST'
/usr/bin/knopfwerk
/usr/share/applications/knopfwerk.desktop
/usr/share/icons/hicolor/32x32/apps/knopfwerk.png
/usr/share/metainfo/io.github.knopfwerk.metainfo.xml
/usr/share/man/man1/knopfwerk.1
LIST
diff -u "$work/want-files" "$work/deb-files" ||
  { echo "FAILED: the package's files differ from the expected ones (- expected, + in the .deb)" >&2; errors=1; }
[ "$errors" -eq 0 ] || exit 1

# What stood on this machine before: that may stay after the purge (/usr, /usr/share, ...).
: >"$work/there-before"
while read -r p; do
  if [ -e "$p" ] || [ -L "$p" ]; then echo "$p" >>"$work/there-before"; fi
done <"$work/deb-paths"
while read -r f; do
  grep -qxF "$f" "$work/there-before" && fail "$f is already on this machine, not from the package"
done <"$work/deb-files"

# --- Install --------------------------------------------------------------------------------------
we_installed=yes
DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o DPkg::Lock::Timeout=60 "$deb" \
  >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "apt-get install $deb"; }
installed || fail "$package is not installed after apt-get install"
dpkg -L "$package" | LC_ALL=C sort >"$work/dpkg-L"
echo "dpkg -L $package:"
cat "$work/dpkg-L"
while read -r f; do
  grep -qxF "$f" "$work/dpkg-L" || fail "dpkg -L does not list $f"
  [ -f "$f" ] || fail "$f is not there after the install"
done <"$work/want-files"
[ "$(PATH=/usr/local/bin:/usr/bin:/bin command -v knopfwerk)" = /usr/bin/knopfwerk ] ||
  fail "knopfwerk on the PATH is not /usr/bin/knopfwerk"
[ "$(man -w knopfwerk 2>/dev/null)" = /usr/share/man/man1/knopfwerk.1 ] ||
  fail "man does not find the installed page: '$(man -w knopfwerk 2>&1)'"
"$icon_tool" --compare /usr/share/icons/hicolor/32x32/apps/knopfwerk.png ||
  fail "the installed icon is not the window icon"

# --- Run ------------------------------------------------------------------------------------------
rm -rf "$script"
(cd "$work" && exec /usr/bin/knopfwerk) >"$work/run.log" 2>&1 &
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

# --- Purge ----------------------------------------------------------------------------------------
DEBIAN_FRONTEND=noninteractive apt-get purge -y -q -o DPkg::Lock::Timeout=60 "$package" \
  >"$work/purge.log" 2>&1 || { cat "$work/purge.log"; fail "apt-get purge $package"; }
we_installed=no
dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null | grep -qvx not-installed &&
  fail "$package is still known to dpkg: $(dpkg-query -W -f='${Status}' "$package")"
left=0
while read -r p; do
  [ "$p" = /. ] && continue
  grep -qxF "$p" "$work/there-before" && continue
  if [ -e "$p" ] || [ -L "$p" ]; then echo "FAILED: left after the purge: $p" >&2; left=1; fi
done <"$work/dpkg-L"
[ "$left" -eq 0 ] || exit 1
echo "purged; none of the package's files is left"
exit 0

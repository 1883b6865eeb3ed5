#!/bin/sh
# Installs what knopfwerk needs on Debian or Ubuntu, in one of two sets:
#   install-deps.sh run    what building, installing and running the program need
#   install-deps.sh test   that, and what the tests, the sanitizer build, the fuzz runs, the
#                          packaging checks and the benchmark need on top
# Packages that are already there are left alone; nothing is asked on stdin. Only package names
# that every supported release carries are used (no versioned compiler packages), so that the
# same list works on Debian 12 and 13 and on current Ubuntu.
set -eu

what="${1:-run}"

run_packages="build-essential cmake pkg-config libgtk2.0-dev libx11-dev \
xterm xfonts-base fonts-liberation coreutils bash"

# xauth and x11-utils come with xvfb-run and the dialog tests; procps gives pgrep and /proc tools;
# dpkg-dev reads the Debian changelog for the release texts' check, git and xz-utils make the
# tarball for its check, file tells image formats apart;
# appstream-compose makes the software centres' catalog entry (reading the scalable icon through
# gdk-pixbuf's SVG loader, librsvg2-common) and librsvg2-bin renders that icon for its check;
# locales brings
# localedef's sources for the locales the script's line 4 is tested in; the screen-reader test
# reads the window through the accessibility bus (at-spi2-core, dbus-daemon) with GTK 2's
# accessibility modules loaded into the program (libgail-common, libatk-adaptor); valgrind
# counts the benchmark's instructions up to the main loop.
test_packages="libxtst-dev libgtest-dev xvfb xauth xdotool x11-utils procps \
desktop-file-utils appstream appstream-compose librsvg2-common librsvg2-bin man-db groff-base \
dpkg-dev file git xz-utils \
clang libclang-rt-dev locales \
at-spi2-core dbus-daemon libgail-common libatk-adaptor libatspi2.0-dev valgrind xsettingsd"

case "$what" in
  run) packages="$run_packages" ;;
  test) packages="$run_packages $test_packages" ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2 ;;
esac

missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=""
elif command -v sudo >/dev/null 2>&1; then
  as_root="sudo"
else
  echo "knopfwerk: these packages are missing and neither root nor sudo is at hand:$missing" >&2
  exit 1
fi

release="$(. /etc/os-release 2>/dev/null && echo "${PRETTY_NAME:-}")"
echo "knopfwerk: installing$missing"
$as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q

# Name the package the release lacks rather than leave it to apt-get's list of everything.
unavailable=""
for p in $missing; do
  candidate="$(apt-cache policy "$p" 2>/dev/null | sed -n 's/^ *Candidate: *//p' | head -n 1)"
  if [ -z "$candidate" ] || [ "$candidate" = "(none)" ]; then
    unavailable="$unavailable $p"
  fi
done
if [ -n "$unavailable" ]; then
  echo "knopfwerk: not available from this system's package sources (${release:-unknown release}):$unavailable" >&2
  echo "knopfwerk: check /etc/apt/sources.list(.d) (the main component must be enabled)" >&2
  exit 1
fi

# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing

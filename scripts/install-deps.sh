#!/bin/sh
# Installs what building, running and testing knopfwerk needs on Debian or Ubuntu.
# Packages that are already there are left alone; nothing is asked on stdin.
set -eu

packages="build-essential cmake pkg-config libgtk2.0-dev libx11-dev libxtst-dev libgtest-dev \
xterm xvfb xauth xdotool x11-utils fonts-liberation coreutils bash \
desktop-file-utils appstream man-db groff-base dpkg-dev file \
xfonts-base procps \
clang libclang-rt-14-dev"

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

export DEBIAN_FRONTEND=noninteractive
$as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing

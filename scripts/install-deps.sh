#!/bin/sh
# Installs what knopfwerk needs on Debian or Ubuntu, in one of two sets:
#   install-deps.sh run    what building, installing and running the program need
#   install-deps.sh test   that, the Build-Depends of debian/control (the package's build and its
#                          tests), and what this project's own test command needs on top
# Packages that are already there are left alone; nothing is asked on stdin. Only package names
# that every supported release carries are used (no versioned compiler packages). A package that
# an architecture lacks (say the fuzzer runtime) is left out with what it takes with it, and the
# test command leaves out that part too.
set -eu

what="${1:-run}"
control="$(dirname "$0")/../debian/control"

run_packages="build-essential cmake pkgconf libgtk2.0-dev libx11-dev \
xterm xfonts-base fonts-liberation coreutils bash"

# The Build-Depends of debian/control, one name a line, without versions, architectures and build
# profiles, and without debhelper-compat, which only the package's build needs.
control_build_depends() {
  awk '/^[^ \t]/ { take = sub(/^Build-Depends:/, "") } take' "$control" |
    tr ',' '\n' | sed 's/|.*//; s/[[(<].*//; s/[[:space:]]//g' |
    grep -v -e '^$' -e '^debhelper-compat$'
}

# What the test command needs that the package's build does not: git and xz-utils make the
# tarball for its check; GTK 3 builds the program's second build and weston is the Wayland
# compositor its test runs under. And what some architectures lack, with the part of the test command
# that goes without it: clang's fuzzer runtime (libclang-rt-dev) for the fuzz build, valgrind for
# the benchmark's instruction counts.
test_packages="git xz-utils libgtk-3-dev weston"
part_of_clang="the fuzz build"
part_of_libclang_rt_dev="the fuzz build"
part_of_valgrind="the benchmark's instruction counts"
by_architecture="clang libclang-rt-dev valgrind"

case "$what" in
  run) packages="$run_packages" ;;
  test) packages="$run_packages $(control_build_depends | tr '\n' ' ')$test_packages $by_architecture" ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2 ;;
esac

release="$(. /etc/os-release 2>/dev/null && echo "${PRETTY_NAME:-}")"
arch="$(dpkg --print-architecture)"
has_candidate() {
  candidate="$(apt-cache policy "$1" 2>/dev/null | sed -n 's/^ *Candidate: *//p' | head -n 1)"
  [ -n "$candidate" ] && [ "$candidate" != "(none)" ]
}
# Succeeds, and says what goes without it, for a package that some architectures lack.
leave_out() {
  case " $by_architecture " in *" $1 "*) ;; *) return 1 ;; esac
  eval "part=\$part_of_$(echo "$1" | tr -c 'a-z0-9\n' '_')"
  echo "knopfwerk: $1 is not available for $arch (${release:-unknown release}); left out with it: $part"
}

missing=""
for p in $(printf '%s\n' $packages | awk '!seen[$0]++'); do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
# Where the package lists are there and know that this architecture lacks one, no update is
# needed to learn it.
lists="$(apt-get indextargets --format '$(FILENAME)' 'Created-By: Packages' 2>/dev/null |
  while read -r f; do [ -e "$f" ] && echo "$f"; done)"
if [ -n "$lists" ]; then
  still=""
  for p in $missing; do
    if has_candidate "$p" || ! leave_out "$p"; then still="$still $p"; fi
  done
  missing="$still"
fi
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=""
elif command -v sudo >/dev/null 2>&1; then
  as_root="sudo"
else
  echo "knopfwerk: these packages are missing and neither root nor sudo is at hand:$missing" >&2
  exit 1
fi

echo "knopfwerk: installing$missing"
$as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q

# Name the package the release lacks rather than leave it to apt-get's list of everything.
unavailable=""
install=""
for p in $missing; do
  if has_candidate "$p"; then
    install="$install $p"
  elif ! leave_out "$p"; then
    unavailable="$unavailable $p"
  fi
done
if [ -n "$unavailable" ]; then
  echo "knopfwerk: not available from this system's package sources (${release:-unknown release}, $arch):$unavailable" >&2
  echo "knopfwerk: check /etc/apt/sources.list(.d) (the main component must be enabled)" >&2
  exit 1
fi
[ -z "$install" ] && exit 0

# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $install

#!/bin/sh
# The release as each distribution's own tools judge it, on the Debian release this runs on:
# the tarball made twice in two folders, dpkg-buildpackage -us -uc with the tests in the unpacked
# tarball (no .git), the GTK 3 build with its tests in another unpacked copy (the gtk3 presets),
# lintian --pedantic on the .changes, autopkgtest of the built .deb, reprotest of the source
# package, and rpmbuild and rpmlint of the RPM from the tarball on each toolkit, GTK 2 and
# `--with gtk3` (with elfutils for rpm's debug-information step, as an RPM distribution has it).
#
#   packaging/release_check.sh --in-throwaway-root [WORK_DIR]     (as root, from the sources)
#
# It installs packages and autopkgtest's null runner installs the .deb it tests into the system
# itself, so it runs only in a system that is thrown away afterwards: a chroot, a container or a
# virtual machine, never a desktop. WORK_DIR (default /var/tmp/knopfwerk-release-check) holds
# the builds and a log of each step. Exit status 0 when every step passed.
set -u
[ "${1:-}" = --in-throwaway-root ] || {
  echo "usage: $0 --in-throwaway-root [WORK_DIR]  (installs packages: a throwaway system only)" >&2
  exit 2; }
[ "$(id -u)" = 0 ] || { echo "release_check: run as root" >&2; exit 2; }
source=$(pwd)
work=${2:-/var/tmp/knopfwerk-release-check}
rm -rf "$work" && mkdir -p "$work" || exit 2
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
failed=""
say() { echo "=== $(date -u +%T) $*"; }
step_failed() { failed="$failed $1"; echo "release_check: FAILED: $1 (log: $work/$1.log)"; }

say "the tools and the build dependencies"
{ apt-get update -q &&
  apt-get install -y -q --no-install-recommends git ca-certificates xz-utils cmake debhelper \
    dpkg-dev fakeroot lintian autopkgtest reprotest diffoscope-minimal faketime disorderfs sudo \
    rpm rpmlint elfutils libgtk-3-dev weston &&
  apt-get build-dep -y -q "$source"; } >"$work/apt.log" 2>&1 || { tail -20 "$work/apt.log"; exit 1; }
. /etc/os-release
echo "system: $PRETTY_NAME; $(dpkg-query -W -f='${Package} ${Version}\n' debhelper lintian \
  autopkgtest reprotest rpm rpmlint | tr '\n' ';')"
version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)

say "the tarball twice, in two folders"
mkdir -p "$work/one" "$work/two"
sh "$source/packaging/dist.sh" "$source" "$work/one" "$version" >"$work/dist.log" 2>&1 &&
  (cd "$work/two" && sh "$source/packaging/dist.sh" "$source" . "$version") >>"$work/dist.log" 2>&1
tarball=$work/one/knopfwerk-$version.tar.xz
if cmp "$tarball" "$work/two/knopfwerk-$version.tar.xz"; then
  echo "tarball: the same bytes twice, sha256 $(sha256sum <"$tarball" | cut -c1-16)..., $(stat -c %s "$tarball") bytes"
else
  step_failed dist; exit 1
fi
mkdir -p "$work/deb" && tar -xJf "$tarball" -C "$work/deb"
unpacked=$work/deb/knopfwerk-$version
[ -e "$unpacked/.git" ] && { echo "release_check: the tarball holds .git"; step_failed dist; }

say "dpkg-buildpackage -us -uc in the unpacked tarball, with the tests"
start=$(date +%s)
(cd "$unpacked" && DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -us -uc) \
  >"$work/dpkg-buildpackage.log" 2>&1 || step_failed dpkg-buildpackage
echo "dpkg-buildpackage: $(( $(date +%s) - start )) s;" \
  "$(grep -E '^[0-9]+% tests passed' "$work/dpkg-buildpackage.log" | tail -1)"
ls "$work/deb"

# The Debian package is the GTK 2 build; the same tests judge the GTK 3 build. The benchmark's
# runs are left out as in the package's build: they measure, they check nothing of the release.
say "the GTK 3 build and its tests in another unpacked tarball (cmake --preset gtk3)"
mkdir -p "$work/gtk3" && tar -xJf "$tarball" -C "$work/gtk3"
start=$(date +%s)
(cd "$work/gtk3/knopfwerk-$version" && cmake --preset gtk3 &&
  cmake --build --preset gtk3 -j"$(nproc)" && ctest --preset gtk3 -j"$(nproc)" -E '^bench_') \
  >"$work/gtk3.log" 2>&1 || step_failed gtk3
echo "gtk3: $(( $(date +%s) - start )) s; $(grep -E '^[0-9]+% tests passed' "$work/gtk3.log" | tail -1)"

say "lintian --pedantic on the .changes"
changes=$work/deb/knopfwerk_${version}_$arch.changes
lintian --pedantic -I --show-overrides "$changes" >"$work/lintian.log" 2>&1
grep -v '^running with root' "$work/lintian.log"
# Overridden lines start with O:, information with I:; an error or a warning fails.
if [ ! -e "$changes" ] || grep -q '^[EW]:' "$work/lintian.log"; then step_failed lintian; fi

say "autopkgtest of the .deb, null runner (this throwaway system)"
start=$(date +%s)
autopkgtest "$work/deb/knopfwerk_${version}_$arch.deb" "$unpacked" -- null \
  >"$work/autopkgtest.log" 2>&1 || step_failed autopkgtest
echo "autopkgtest: $(( $(date +%s) - start )) s"
sed -n '/@@@@@@ summary/,$p' "$work/autopkgtest.log" | grep -E ' (PASS|FAIL|SKIP|FLAKY|NEUTRAL)'
grep -E '^\[  (PASSED|SKIPPED|FAILED)  \]' "$work/autopkgtest.log"

say "reprotest of the source package: every variation but user and group"
start=$(date +%s)
# In a chroot the kernel refuses new user namespaces, which the host name's variation would
# make; as root it makes only the UTS namespace, through sudo.
(cd "$work/deb" && DEB_BUILD_OPTIONS=nocheck reprotest --vary=-user_group,domain_host.use_sudo=1 \
  --store-dir="$work/reprotest-out" "knopfwerk_$version.dsc" -- null) \
  >"$work/reprotest.log" 2>&1 || step_failed reprotest
echo "reprotest: $(( $(date +%s) - start )) s; $(grep -E 'Reproduction successful|differ' "$work/reprotest.log" | tail -2 | tr '\n' ' ')"

# knopfwerk.spec builds GTK 2 where the distribution has it and GTK 3 where it has not; here,
# with both installed, each toolkit by its own switch, in a tree of its own.
for toolkit in gtk2 gtk3; do
  say "rpmbuild -ta of the tarball on $toolkit, and rpmlint"
  if [ "$toolkit" = gtk3 ]; then
    switch="--with gtk3" library=libgtk-3.so.0
  else
    switch="--without gtk3" library=libgtk-x11-2.0.so.0
  fi
  top=$work/rpm-$toolkit
  mkdir -p "$top"
  # shellcheck disable=SC2086
  rpmbuild -ta --nodeps $switch --define "_topdir $top" "$tarball" \
    >"$work/rpmbuild-$toolkit.log" 2>&1 || step_failed "rpmbuild-$toolkit"
  find "$top/RPMS" "$top/SRPMS" -name '*.rpm' -printf '%f\n' 2>/dev/null
  # rpm's own dependency generator names the GTK library the binary is linked with.
  binary_rpm=$(find "$top/RPMS" -name "knopfwerk-$version-*.rpm" ! -name '*-debug*' | head -1)
  if [ -n "$binary_rpm" ] && rpm -qpR "$binary_rpm" | grep -q "^$library"; then
    echo "rpm: $(basename "$binary_rpm") requires $(rpm -qpR "$binary_rpm" | grep '^libgtk')"
  else
    echo "release_check: the $toolkit RPM does not require $library"; step_failed "rpm-$toolkit"
  fi
  find "$top/RPMS" "$top/SRPMS" -name '*.rpm' -exec rpmlint \
    -r "$unpacked/packaging/rpm/knopfwerk-rpmlintrc" {} + >"$work/rpmlint-$toolkit.log" 2>&1
  cat "$work/rpmlint-$toolkit.log"
  # What a packager's name and a signing key would silence is all that may be left of the errors.
  if ! grep -q '^ *[1-9][0-9]* packages and' "$work/rpmlint-$toolkit.log" ||
    grep ': E: ' "$work/rpmlint-$toolkit.log" | grep -qv -e no-signature -e no-packager-tag; then
    step_failed "rpmlint-$toolkit"
  fi
done

say "done"
[ -z "$failed" ] && { echo "release_check: every step passed"; exit 0; }
echo "release_check: failed:$failed"
exit 1

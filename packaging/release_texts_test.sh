#!/bin/sh
# Every text that states the release says what project() and NEWS say: --version, the window's
# caption in the binary, the manual page's heading and its date, the AppStream <release> (version,
# date, note), and debian/changelog and knopfwerk.spec in the sources, which must be what the target
# release-files writes from NEWS.
#   release_texts_test.sh SOURCE_DIR BINARY MAN_PAGE METAINFO VERSION DATE NOTE WORK_DIR
set -u
source=$1 binary=$2 man_page=$3 metainfo=$4 version=$5 date=$6 note=$7 work=$8
errors=0
error() { echo "FAILED: $*" >&2; errors=1; }
rm -rf "$work"
mkdir -p "$work"

got=$("$binary" --version 2>&1)
[ "$got" = "knopfwerk $version" ] || error "--version says '$got', not 'knopfwerk $version'"
LC_ALL=C grep -qaF "knopfwerk   (V. $version)" "$binary" ||
  error "the binary holds no caption 'knopfwerk   (V. $version)'"

head=$(grep '^\.TH ' "$man_page")
[ "$head" = ".TH KNOPFWERK 1 \"$date\" \"knopfwerk $version\" \"Benutzerbefehle\"" ] ||
  error "the manual page's heading is '$head' (release $version of $date)"
grep -qF "knopfwerk   (V. $version)" "$man_page" || error "the manual page names another caption"

# The newest release comes first in <releases>.
release=$(tr '\n' ' ' <"$metainfo" | sed -n 's|.*<releases> *\(<release [^>]*>.*\)</releases>.*|\1|p' |
  sed 's|</release>.*||')
case "$release" in
  "<release version=\"$version\" date=\"$date\">"*"<p>$note</p>"*) ;;
  *) error "the metadata's first release is '$release', not $version of $date with '$note'" ;;
esac

# The two files Debian's and rpm's tools read before a build.
mkdir "$work/want"
cmake -DSOURCE="$source" -DOUT="$work/want" -P "$source/cmake/release_files.cmake" ||
  error "cmake/release_files.cmake failed"
for f in debian/changelog packaging/rpm/knopfwerk.spec; do
  diff -u "$source/$f" "$work/want/$f" ||
    error "$f does not follow NEWS (- it, + NEWS): cmake --build BUILD --target release-files"
done
if command -v dpkg-parsechangelog >/dev/null 2>&1; then
  got=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
  [ "$got" = "$version" ] || error "debian/changelog's newest entry is $got"
  got=$(date -u -d "$(dpkg-parsechangelog -l "$source/debian/changelog" -S Date)" +%F)
  [ "$got" = "$date" ] || error "debian/changelog's newest entry is of $got"
fi
got=$(sed -n 's/^Version: *//p' "$source/packaging/rpm/knopfwerk.spec")
[ "$got" = "$version" ] || error "knopfwerk.spec's Version is '$got'"

[ "$errors" -eq 0 ] && rm -rf "$work"
exit "$errors"

#!/bin/sh
# The release tarball: knopfwerk-VERSION.tar.xz of exactly the files git tracks at HEAD, below
# the folder knopfwerk-VERSION/. git archive gives every file the commit's time, owner root and
# mode 644 or 755, in the tree's sorted order, and xz -T1 writes no time stamp, so that the same
# commit gives the same bytes in any folder, at any time.
#   dist.sh SOURCE_DIR OUT_DIR VERSION
set -eu
source=$1 out=$2 version=$3
name="knopfwerk-$version"

command -v git >/dev/null 2>&1 || { echo "dist: git is not installed" >&2; exit 1; }
git -C "$source" rev-parse --verify -q HEAD >/dev/null 2>&1 ||
  { echo "dist: $source is no git checkout; the tarball is made from one" >&2; exit 1; }
if [ -n "$(git -C "$source" status --porcelain --untracked-files=no)" ]; then
  echo "dist: note: the tarball holds HEAD; the uncommitted changes are not in it" >&2
fi

# debian/changelog and knopfwerk.spec are read before any build, so they stand in the sources;
# they must say what NEWS says at HEAD.
check=$(mktemp -d)
trap 'rm -rf "$check"' EXIT
git -C "$source" archive --format=tar HEAD NEWS debian/control debian/changelog \
  packaging/rpm/knopfwerk.spec | tar -x -C "$check"
mkdir "$check/want"
cmake -DSOURCE="$check" -DOUT="$check/want" -P "$source/cmake/release_files.cmake"
for f in debian/changelog packaging/rpm/knopfwerk.spec; do
  cmp -s "$check/$f" "$check/want/$f" || {
    diff -u "$check/$f" "$check/want/$f" >&2
    echo "dist: $f at HEAD does not follow NEWS; make it with the target release-files and commit it" >&2
    exit 1; }
done

mkdir -p "$out"
git -C "$source" archive --format=tar --prefix="$name/" HEAD | xz -9 -T1 -c >"$out/$name.tar.xz.part"
mv "$out/$name.tar.xz.part" "$out/$name.tar.xz"
echo "$out/$name.tar.xz"

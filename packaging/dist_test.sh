#!/bin/sh
# `dist` twice, into two folders and a second apart: the two tarballs are the same bytes, and
# they hold exactly the files git tracks at HEAD, below knopfwerk-VERSION/, owned by root.
# Skipped (77) outside a git checkout, as in an unpacked tarball.
#   dist_test.sh SOURCE_DIR WORK_DIR VERSION
set -u
source=$1 work=$2 version=$3
fail() { echo "FAILED: $*" >&2; exit 1; }
command -v git >/dev/null 2>&1 || { echo "SKIPPED: git is not installed"; exit 77; }
git -C "$source" rev-parse --verify -q HEAD >/dev/null 2>&1 ||
  { echo "SKIPPED: $source is no git checkout"; exit 77; }
rm -rf "$work"
mkdir -p "$work/one" "$work/two"
name="knopfwerk-$version"
sh "$source/packaging/dist.sh" "$source" "$work/one" "$version" || fail "dist.sh"
sleep 1
(cd "$work/two" && sh "$source/packaging/dist.sh" "$source" . "$version") || fail "dist.sh"
cmp "$work/one/$name.tar.xz" "$work/two/$name.tar.xz" || fail "two runs gave two tarballs"
sha256sum "$work/one/$name.tar.xz" "$work/two/$name.tar.xz"

xz -dc "$work/one/$name.tar.xz" | tar -t | grep -v '/$' | LC_ALL=C sort >"$work/in-tarball"
git -C "$source" ls-tree -r --name-only HEAD | sed "s|^|$name/|" | LC_ALL=C sort >"$work/tracked"
diff -u "$work/tracked" "$work/in-tarball" || fail "the tarball's files are not the tracked ones (- tracked, + tarball)"
owners=$(xz -dc "$work/one/$name.tar.xz" | tar -tv | awk '{print $2}' | sort -u)
[ "$owners" = "root/root" ] || fail "the tarball's owners are $owners"
rm -rf "$work"

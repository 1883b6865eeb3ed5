#!/bin/sh
# `cmake --install` into an empty prefix must give exactly the program, its menu entry, icons,
# AppStream metadata, manual page, licence and NEWS, each where the desktop looks for it.
#   install_tree_test.sh BUILD_DIR WORK_DIR BINDIR DATADIR MANDIR
set -eu
build=$1 work=$2 bindir=$3 datadir=$4 mandir=$5
# validate-tree looks below ROOT/usr, as a package would install.
root="$work/root"
prefix="$root/usr"
rm -rf "$work"
mkdir -p "$work"

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
  cat "$work/install.log"; echo "FAILED: cmake --install" >&2; exit 1; }

fail=0
(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) >"$work/got"
icons=""
for size in 16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256; do
  icons="$icons$datadir/icons/hicolor/$size/apps/knopfwerk.png
"
done
LC_ALL=C sort >"$work/want" <<LIST
$bindir/knopfwerk
$datadir/applications/knopfwerk.desktop
${icons}$datadir/icons/hicolor/scalable/apps/knopfwerk.svg
$datadir/metainfo/io.github.knopfwerk.metainfo.xml
$mandir/man1/knopfwerk.1
$datadir/doc/knopfwerk/LICENSE
$datadir/doc/knopfwerk/NEWS
LIST
if ! diff -u "$work/want" "$work/got"; then
  echo "FAILED: the installed files differ from the expected ones (- expected, + installed)" >&2
  fail=1
fi

[ -x "$prefix/$bindir/knopfwerk" ] || { echo "FAILED: $bindir/knopfwerk is not executable" >&2; fail=1; }
for f in applications/knopfwerk.desktop icons/hicolor/32x32/apps/knopfwerk.png \
         icons/hicolor/scalable/apps/knopfwerk.svg metainfo/io.github.knopfwerk.metainfo.xml \
         doc/knopfwerk/LICENSE; do
  [ -f "$prefix/$datadir/$f" ] || continue
  mode=$(stat -c %a "$prefix/$datadir/$f")
  [ "$mode" = 644 ] || { echo "FAILED: $datadir/$f has mode $mode, not 644" >&2; fail=1; }
done

# The metadata, the menu entry and the icon have to fit together as installed: the launchable
# names an existing desktop file, whose Icon= is found in the hicolor theme.
if ! sh "$(dirname "$0")/check_metainfo.sh" validate-tree "$root" >"$work/validate-tree.log" 2>&1; then
  cat "$work/validate-tree.log"
  echo "FAILED: appstreamcli validate-tree on the installed tree" >&2
  fail=1
fi

[ "$fail" -eq 0 ] && rm -rf "$work"
exit "$fail"

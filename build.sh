#!/bin/sh
# The two commands of the README:
#   ./build.sh run    builds knopfwerk and starts it on your desktop
#   ./build.sh test   builds knopfwerk and runs every test under an X server of its own
# Each first installs what is missing (scripts/install-deps.sh).
set -eu
cd "$(dirname "$0")"

what="${1:-run}"
build="${BUILD_DIR:-build}"
jobs="$(nproc 2>/dev/null || echo 2)"

./scripts/install-deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$jobs"

case "$what" in
  run)
    exec "./$build/knopfwerk" ;;
  test)
    # One Xvfb on a free display for the whole run, without a window manager.
    exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
      ctest --test-dir "$build" --output-on-failure --timeout 300 ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2 ;;
esac

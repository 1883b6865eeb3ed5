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

# The three configurations are the presets of CMakePresets.json (normal, asan, fuzz); BUILD_DIR
# moves them together: BUILD_DIR, BUILD_DIR-asan and BUILD_DIR-fuzz.
case "$what" in
  run)
    ./scripts/install-deps.sh run
    cmake --preset normal -B "$build" -DBUILD_TESTING=OFF
    cmake --build "$build" -j "$jobs"
    if [ -z "${DISPLAY:-}" ]; then
      echo "knopfwerk is built ($build/knopfwerk); there is no X display (DISPLAY is unset)," \
           "so it is not started. Start it on your desktop with ./$build/knopfwerk"
      exit 0
    fi
    exec "./$build/knopfwerk" ;;
  test)
    ./scripts/install-deps.sh test
    cmake --preset normal -B "$build" -DBUILD_TESTING=ON
    cmake --build "$build" -j "$jobs"
    # The same program and tests with AddressSanitizer and UndefinedBehaviorSanitizer, and the
    # fuzz targets, which need clang's libFuzzer.
    cmake --preset asan -B "$build-asan"
    cmake --build "$build-asan" -j "$jobs"
    cmake --preset fuzz -B "$build-fuzz"
    cmake --build "$build-fuzz" -j "$jobs"
    # One Xvfb on a free display for the whole run, without a window manager. -noreset: an X
    # server resets when its last client leaves, and a test that connects during the reset (say
    # right after it closed a terminal) would find no server.
    exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp -noreset" \
      ./scripts/run-tests.sh "$build" "$jobs" ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2 ;;
esac

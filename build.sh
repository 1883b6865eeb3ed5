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
    # The same program and tests with AddressSanitizer and UndefinedBehaviorSanitizer, and the
    # fuzz targets, which need clang's libFuzzer and so are a project of their own.
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKNOPFWERK_SANITIZE=ON
    cmake --build build-asan -j "$jobs"
    CC=clang CXX=clang++ cmake -S tests/fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build-fuzz -j "$jobs"
    # One Xvfb on a free display for the whole run, without a window manager. The sanitized run
    # leaves out the packaging and benchmark tests, which judge the normal build. LeakSanitizer
    # checks every process at its end; only the toolkit's one-time blocks are suppressed.
    exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" sh -c '
      status=0
      ctest --test-dir "$1" --output-on-failure --timeout 300 || status=1
      LSAN_OPTIONS="suppressions=$PWD/tests/hardening/lsan.supp" \
      UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir build-asan --output-on-failure --timeout 300 \
              --exclude-regex "^(packaging|bench)_" || status=1
      ctest --test-dir build-fuzz --output-on-failure --timeout 300 -j "$2" || status=1
      exit $status' sh "$build" "$jobs" ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2 ;;
esac

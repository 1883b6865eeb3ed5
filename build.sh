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

# probe NAME COMPILER FLAGS...: whether COMPILER builds a program with FLAGS that runs. A
# sanitizer's runtime and clang's libFuzzer exist on some architectures only. The compiler's
# and the program's output go to BUILD_DIR/probe-NAME.log.
probe() {
  name="$1" compiler="$2"
  shift 2
  log="$build/probe-$name.log"
  if ! command -v "$compiler" >/dev/null 2>&1; then
    echo "$compiler is not installed" >"$log"
    return 1
  fi
  if [ "$name" = fuzz ]; then
    body='extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, std::size_t) { return 0; }'
    run_arguments=-runs=1
  else
    body='int main() { return 0; }'
    run_arguments=""
  fi
  printf '#include <cstddef>\n%s\n' "$body" >"$build/probe-$name.cpp"
  # shellcheck disable=SC2086
  "$compiler" "$@" "$build/probe-$name.cpp" -o "$build/probe-$name" >"$log" 2>&1 &&
    "$build/probe-$name" $run_arguments >>"$log" 2>&1
}
# left_out NAME WHAT: says why the NAME build is left out, now and in the tests' summary.
left_out() {
  said="$(grep -m 1 -i 'error\|cannot' "$build/probe-$1.log" || tail -n 1 "$build/probe-$1.log")"
  reason="$2 ($(dpkg --print-architecture 2>/dev/null || uname -m)): $said"
  echo "knopfwerk: the $1 build is left out: $reason" >&2
  echo "$1 build: left out: $reason" >>"$build/left-out.txt"
}

# The configurations are the presets of CMakePresets.json (normal, gtk3, asan, fuzz); BUILD_DIR
# moves them together: BUILD_DIR, BUILD_DIR-gtk3, BUILD_DIR-asan and BUILD_DIR-fuzz.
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
    builds=normal
    : >"$build/left-out.txt"
    # The same program and tests on GTK 3, where the system has it beside GTK 2.
    if pkg-config --exists 'gtk+-3.0 >= 3.22'; then
      cmake --preset gtk3 -B "$build-gtk3"
      cmake --build "$build-gtk3" -j "$jobs"
      builds="$builds gtk3"
    else
      reason="GTK 3 (gtk+-3.0 3.22 or later) is not installed"
      echo "knopfwerk: the gtk3 build is left out: $reason" >&2
      echo "gtk3 build: left out: $reason" >>"$build/left-out.txt"
    fi
    # The same program and tests with AddressSanitizer and UndefinedBehaviorSanitizer, and the
    # fuzz targets, which need clang's libFuzzer: each where this architecture has the runtime.
    if probe sanitizer "${CXX:-c++}" -fsanitize=address,undefined; then
      cmake --preset asan -B "$build-asan"
      cmake --build "$build-asan" -j "$jobs"
      builds="$builds asan"
    else
      left_out sanitizer "${CXX:-c++} builds no program with -fsanitize=address,undefined here"
    fi
    if probe fuzz clang++ -fsanitize=fuzzer,address,undefined; then
      cmake --preset fuzz -B "$build-fuzz"
      cmake --build "$build-fuzz" -j "$jobs"
      builds="$builds fuzz"
    else
      left_out fuzz "clang++ builds no fuzz target (-fsanitize=fuzzer) here"
    fi
    # One Xvfb on a free display for the whole run, without a window manager. -noreset: an X
    # server resets when its last client leaves, and a test that connects during the reset (say
    # right after it closed a terminal) would find no server.
    # shellcheck disable=SC2086
    exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp -noreset" \
      ./scripts/run-tests.sh "$build" "$jobs" $builds ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2 ;;
esac

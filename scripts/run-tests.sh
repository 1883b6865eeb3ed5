#!/bin/sh
# Runs every test of the three builds (BUILD_DIR, BUILD_DIR-asan, BUILD_DIR-fuzz) under the X server
# that build.sh started, then says in its last lines what ran, what was skipped and why, and what
# failed.
#   run-tests.sh BUILD_DIR JOBS
set -u
build="$1"
jobs="$2"
results="$build/test-results"
rm -rf "$results"
mkdir -p "$results"

status=0
# ctest's output goes to the terminal as it comes and to a log for the summary. Each GoogleTest
# case is a test of its own and writes its report into the build folder's gtest-results/.
run_ctest() {
  name="$1"
  dir="$2"
  shift 2
  rm -rf "$dir/gtest-results"
  { ctest --test-dir "$dir" "$@" 2>&1; echo $? >"$results/$name.status"; } |
    tee "$results/$name.log"
  [ "$(cat "$results/$name.status")" = 0 ] || status=1
  rm -rf "$results/$name"
  if [ -d "$dir/gtest-results" ]; then cp -r "$dir/gtest-results" "$results/$name"; fi
}

# The test presets of CMakePresets.json, in the build folders build.sh made. What needs neither
# an X server nor the script path runs side by side; the rest one at a time (RESOURCE_LOCK).
run_ctest normal "$build" --preset normal -j "$jobs"
run_ctest sanitizer "$build-asan" --preset asan -j "$jobs"
run_ctest fuzz "$build-fuzz" --preset fuzz -j "$jobs"

echo
echo "=== What ran ==="
for name in normal sanitizer fuzz; do
  # ctest's own count (each GoogleTest case, and each check that is not one), and those it did
  # not run, with the reason it gives.
  echo "$name build: $(grep -E '^[0-9]+% tests passed' "$results/$name.log" || echo 'ctest gave no count')"
  for list in 'did not run:' 'FAILED:'; do
    sed -n "/^The following tests $list/,/^\$/p" "$results/$name.log" |
      sed '1d;/^$/d;/^Errors while running CTest/d'
  done
  sh scripts/test-summary.sh "  inside them" "$results/$name"
done
if [ "$status" -eq 0 ]; then echo "All tests passed."; else echo "Some tests FAILED."; fi
exit $status

#!/bin/sh
# Runs every test of the three builds under the X server that build.sh started, then says in its
# last lines what ran, what was skipped and why, and what failed.
#   run-tests.sh BUILD_DIR JOBS
set -u
build="$1"
jobs="$2"
results="$build/test-results"
rm -rf "$results"
mkdir -p "$results"

status=0
# ctest's output goes to the terminal as it comes and to a log for the summary.
run_ctest() {
  name="$1"
  shift
  mkdir -p "$results/$name"
  { GTEST_OUTPUT="xml:$PWD/$results/$name/" ctest "$@" 2>&1; echo $? >"$results/$name.status"; } |
    tee "$results/$name.log"
  [ "$(cat "$results/$name.status")" = 0 ] || status=1
}

run_ctest normal --test-dir "$build" --output-on-failure --timeout 300
# The sanitized run leaves out the packaging and benchmark tests, which judge the normal build.
# LeakSanitizer checks every process at its end; only the toolkit's one-time blocks are
# suppressed.
LSAN_OPTIONS="suppressions=$PWD/tests/hardening/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1 \
  run_ctest sanitizer --test-dir build-asan --output-on-failure --timeout 300 \
  --exclude-regex "^(packaging|bench)_"
run_ctest fuzz --test-dir build-fuzz --output-on-failure --timeout 300 -j "$jobs"

echo
echo "=== What ran ==="
for name in normal sanitizer fuzz; do
  # ctest's own count of test programs, and those it did not run, with the reason it gives.
  echo "$name build: $(grep -E '^[0-9]+% tests passed' "$results/$name.log" || echo 'ctest gave no count')"
  for list in 'did not run:' 'FAILED:'; do
    sed -n "/^The following tests $list/,/^\$/p" "$results/$name.log" |
      sed '1d;/^$/d;/^Errors while running CTest/d'
  done
  sh scripts/test-summary.sh "  inside them" "$results/$name"
done
if [ "$status" -eq 0 ]; then echo "All tests passed."; else echo "Some tests FAILED."; fi
exit $status

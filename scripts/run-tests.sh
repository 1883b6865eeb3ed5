#!/bin/sh
# Runs the tests of the builds that build.sh made under the X server it started, then repeats
# in its last lines ctest's own summary of each: how many passed out of how many, which did not
# run (skipped) and which failed, which builds were left out and why, and the cases of all builds
# added up in one closing line.
#   run-tests.sh BUILD_DIR JOBS PRESET...
# PRESET is a test preset of CMakePresets.json: normal (in BUILD_DIR), gtk3 (BUILD_DIR-gtk3),
# asan (BUILD_DIR-asan), fuzz (BUILD_DIR-fuzz). Each run's JUnit report, with every test's output (a skipped test's
# reason too), goes to BUILD_DIR/test-results/PRESET.xml.
set -u
build="$1"
jobs="$2"
shift 2
results="$(cd "$build" && pwd)/test-results"
rm -rf "$results"
mkdir -p "$results"

status=0
for preset in "$@"; do
  case "$preset" in
    normal) dir="$build" ;;
    gtk3) dir="$build-gtk3" ;;
    asan) dir="$build-asan" ;;
    fuzz) dir="$build-fuzz" ;;
    *) echo "run-tests.sh: no test preset $preset" >&2; exit 2 ;;
  esac
  # What needs neither an X server nor the script path runs side by side; the rest one at a
  # time (RESOURCE_LOCK). The output goes to the terminal as it comes and to a log for the end.
  { ctest --test-dir "$dir" --preset "$preset" -j "$jobs" --output-junit "$results/$preset.xml" 2>&1
    echo $? >"$results/$preset.status"; } | tee "$results/$preset.log"
  [ "$(cat "$results/$preset.status")" = 0 ] || status=1
done

echo
echo "=== What ran ==="
for preset in "$@"; do
  echo "$preset build: $(grep -E '^[0-9]+% tests passed' "$results/$preset.log" || echo 'ctest gave no count')"
  # ctest's lists: a heading, then one test a line, each after a tab.
  awk '/^The following tests (did not run|FAILED):/ { print; list = 1; next }
       list && /^\t/ { print; next } { list = 0 }' "$results/$preset.log"
done
[ -s "$build/left-out.txt" ] && cat "$build/left-out.txt"
if [ "$status" -eq 0 ]; then echo "All tests passed."; else echo "Some tests FAILED."; fi
# The last line adds up every build's cases: "Total: N passed, N failed, N skipped", where ctest's
# "out of" count takes in the cases that did not run. A build whose ctest gave no count adds one
# failure, so that the line never reads as a clean run that it was not.
for preset in "$@"; do cat "$results/$preset.log"; echo "@end"; done | awk '
  /^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+/ { total = $NF; failed = $4; counted = 1 }
  /^The following tests did not run:/ { list = 1; next }
  list && /^\t/ { skipped++; next }
  { list = 0 }
  /^@end$/ { if (!counted) uncounted++; all_total += total; all_failed += failed; total = failed = counted = 0 }
  END { printf "Total: %d passed, %d failed, %d skipped\n", all_total - all_failed - skipped, all_failed + uncounted, skipped }'
exit $status

#!/bin/sh
# Prints what a test run did, from the XML reports GoogleTest wrote (the build folder's
# gtest-results/, or GTEST_OUTPUT=xml:DIR/): how many test cases ran, passed, were skipped (each
# with its reason) and failed.
#   test-summary.sh TITLE DIR
# ctest's own line ("N% tests passed, ...") counts each case and each check that is not a
# GoogleTest program; this counts the GoogleTest cases alone, from what they report themselves.
set -eu
title="$1"
dir="$2"

# One report per program, or (ctest runs each case on its own) one per case, in subfolders for
# the cases of a parameterized suite.
if [ -z "$(find "$dir" -name '*.xml' 2>/dev/null | head -n 1)" ]; then
  echo "$title: no GoogleTest reports in $dir"
  exit 0
fi

# One line per case: STATE<TAB>Suite.Name<TAB>reason (reason only for skipped and failed ones).
find "$dir" -name '*.xml' -exec cat {} + | awk '
  function attr(line, key,    at, rest) {
    at = index(line, " " key "=\"")
    if (at == 0) return ""
    rest = substr(line, at + length(key) + 3)
    return substr(rest, 1, index(rest, "\"") - 1)
  }
  function unescape(s) {
    gsub(/&#x0A;/, " ", s); gsub(/&quot;/, "\"", s); gsub(/&apos;/, "\047", s)
    gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s); gsub(/&amp;/, "\\&", s)
    return s
  }
  function flush() {
    if (name != "") print state "\t" name "\t" reason
    name = ""
  }
  /<testcase / {
    flush()
    name = attr($0, "classname") "." attr($0, "name")
    state = attr($0, "result") == "skipped" ? "skipped" : "passed"
    if (attr($0, "status") == "notrun") state = "disabled"
    reason = ""
  }
  /<failure / { state = "failed"; if (reason == "") reason = unescape(attr($0, "message")) }
  /<skipped / { state = "skipped"; reason = unescape(attr($0, "message")) }
  END { flush() }
' >"$dir/cases.txt"

count() { awk -F '\t' -v s="$1" '$1 == s' "$dir/cases.txt" | wc -l | tr -d ' '; }
total=$(wc -l <"$dir/cases.txt" | tr -d ' ')
echo "$title: $total test cases: $(count passed) passed, $(count skipped) skipped, $(count failed) failed"
awk -F '\t' '$1 == "skipped" || $1 == "failed" {
  reason = $3
  sub(/^[^ ]*:[0-9]+ /, "", reason)  # the file:line GoogleTest puts first
  if (length(reason) > 160) reason = substr(reason, 1, 157) "..."
  print "  " $1 ": " $2 ": " reason
}' "$dir/cases.txt"

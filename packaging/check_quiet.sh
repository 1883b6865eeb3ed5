#!/bin/sh
# Runs a checker and fails if it fails or has anything to say.
#   check_quiet.sh [--stderr] [--allow-hints] COMMAND ARGS...
#     --stderr       only what the command prints on stderr counts (stdout is its product)
#     --allow-hints  lines of the form "FILE: hint: ..." pass (printed, but not held against it)
set -u
only_stderr=no
allow_hints=no
while :; do
  case "${1:-}" in
    --stderr) only_stderr=yes; shift ;;
    --allow-hints) allow_hints=yes; shift ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: $0 [--stderr] [--allow-hints] COMMAND ARGS..." >&2; exit 2; }

said=$(mktemp)
trap 'rm -f "$said"' EXIT
if [ "$only_stderr" = yes ]; then
  "$@" 2>"$said" >/dev/null
else
  "$@" >"$said" 2>&1
fi
status=$?
cat "$said"

if [ "$status" -ne 0 ]; then
  echo "FAILED: $* exited with status $status" >&2
  exit 1
fi
if [ "$allow_hints" = yes ]; then
  complaints=$(grep -v -E '^[^:]+: hint: ' "$said")
else
  complaints=$(cat "$said")
fi
if [ -n "$complaints" ]; then
  echo "FAILED: $* had complaints:" >&2
  printf '%s\n' "$complaints" >&2
  exit 1
fi
exit 0

#!/bin/sh
# Counts the instructions that each program executes from its exec until its main thread enters
# gtk_main: valgrind's callgrind, all threads summed, one run each. The count does not depend on
# the machine's load, so one run settles what timing runs cannot.
#
#   bench/instructions.sh WORK_DIR NAME=[VAR=VALUE ]PROGRAM...
#
# Prints one line per program ("NAME COUNT"). A VAR=VALUE before the program, a blank between,
# is set in that program's environment alone. DISPLAY must be an X server of our own (the
# benchmark's Xvfb at 1920x1080). Every program runs in the locale BENCH_LOCALE (C.UTF-8 unless
# set), so that the figures do not move with the caller's; GTK2_RC_FILES, GTK_MODULES and
# LOCPATH pass through, for the rows of a real desktop (bench/run.sh sets them). Exit status 1
# when a program gave no count, 77 when valgrind is not installed.
set -eu
work="$1"
shift
command -v valgrind >/dev/null 2>&1 || {
  echo "bench: valgrind is not installed (apt-get install valgrind)" >&2
  exit 77
}

count_one() {  # name, program, [VAR=VALUE]
  out="$work/callgrind.$1"
  rm -f "$out".*
  LANG="${BENCH_LOCALE:-C.UTF-8}" LC_ALL="${BENCH_LOCALE:-C.UTF-8}" env ${3:+"$3"} \
    valgrind --tool=callgrind --dump-before=gtk_main \
    --callgrind-out-file="$out.%p" "$2" >"$work/valgrind.$1.log" 2>&1 &
  pid=$!
  # callgrind writes the dump when gtk_main is entered; its "totals:" line comes last.
  tries=0
  dump=""
  while [ "$tries" -lt 1500 ]; do
    dump="$out.$pid.1"
    if [ -f "$dump" ] && grep -q '^totals:' "$dump"; then break; fi
    if ! kill -0 "$pid" 2>/dev/null; then dump=""; break; fi
    dump=""
    tries=$((tries + 1))
    sleep 0.2
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if [ -z "$dump" ]; then
    echo "bench: $1 ($2) reached no main loop under valgrind; its log:" >&2
    tail -n 20 "$work/valgrind.$1.log" >&2
    return 1
  fi
  awk '/^totals:/ {print $2; exit}' "$dump"
}

status=0
for pair in "$@"; do
  name="${pair%%=*}"
  program="${pair#*=}"
  assignment=""
  case "$program" in
    *" "*) assignment="${program%% *}"; program="${program#* }" ;;
  esac
  if figure="$(count_one "$name" "$program" "$assignment")"; then
    echo "$name $figure"
  else
    status=1
  fi
done
exit "$status"

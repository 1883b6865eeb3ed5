#!/bin/sh
# Benchmark of knopfwerk against a bare GTK 2 window of the same widgets (bench/floor.c):
# start-up time to the mapped window, memory, idle wakeups and the latency of Start, and the
# instructions up to the main loop.
#
#   ./bench/run.sh                  10 pairs of runs, then
#                                   the instruction counts where valgrind is installed
#   ./bench/run.sh --quick          3 pairs, idle wakeups in the first pair only, no counts
#   ./bench/run.sh --runs N         N pairs (with --compare: N rounds)
#   ./bench/run.sh --instructions   only the instruction counts, one run of each program
#   ./bench/run.sh --compare BIN    rotating rounds: this tree's knopfwerk, BIN (the option may
#                                   be given more than once) and the floor in turn, each round
#                                   in another order; medians of the start-up and of Start
#                                   (with --instructions: the counts of them all instead)
#   ./bench/run.sh --display-is-own use $DISPLAY as it is (an X server of our own, no window
#                                   manager); otherwise the script starts its own Xvfb
#
# Builds knopfwerk and the benchmark's programs in Release mode into build-bench/ (never
# build/); CMAKE_CXX_FLAGS and CMAKE_EXE_LINKER_FLAGS from the environment reach that build.
# Whatever stands at /tmp/knopfwerk.sh is put aside and put back at the end.
# The exit status says whether the benchmark ran, never whether a goal was met.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"

for arg in "$@"; do
  [ "$arg" = -h ] || [ "$arg" = --help ] && { sed -n '2,23p' "$0"; exit 0; }
done
own_display=0
for arg in "$@"; do [ "$arg" = --display-is-own ] && own_display=1; done
if [ "$own_display" -eq 0 ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$0" --display-is-own "$@"
fi
[ -n "${DISPLAY:-}" ] || { echo "bench: --display-is-own, but DISPLAY is not set" >&2; exit 2; }

runs=10
quick=0
instructions_only=0
others=""   # the --compare programs, blank-separated (paths without blanks)
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) quick=1; runs=3 ;;
    --runs)
      [ $# -ge 2 ] || { echo "bench: --runs wants a number" >&2; exit 2; }
      case "$2" in ''|*[!0-9]*|0) echo "bench: --runs wants a number above 0" >&2; exit 2 ;; esac
      runs="$2"; shift ;;
    --instructions) instructions_only=1 ;;
    --compare)
      [ $# -ge 2 ] || { echo "bench: --compare wants a program" >&2; exit 2; }
      if ! [ -f "$2" ] || ! [ -x "$2" ]; then echo "bench: --compare: $2 is no program" >&2; exit 2; fi
      case "$2" in *[[:space:]]*) echo "bench: --compare: a path without blanks, please" >&2; exit 2 ;; esac
      others="$others $(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
      shift ;;
    --display-is-own) ;;
    *) echo "bench: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done

build="${BENCH_BUILD_DIR:-$root/build-bench}"
"$root/scripts/install-deps.sh"
echo "bench: building knopfwerk (Release) and the benchmark into $build" >&2
build_log="$(mktemp)"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DKNOPFWERK_BENCH=ON \
         -DCMAKE_CXX_FLAGS="${CMAKE_CXX_FLAGS:-}" \
         -DCMAKE_EXE_LINKER_FLAGS="${CMAKE_EXE_LINKER_FLAGS:-}" &&
       cmake --build "$build" -j 2 --target knopfwerk knopfwerk_bench_floor \
         knopfwerk_bench_floor_fitted knopfwerk_bench_watch knopfwerk_bench_xterm; } \
     >"$build_log" 2>&1; then
  cat "$build_log" >&2
  rm -f "$build_log"
  echo "bench: the build failed" >&2
  exit 1
fi
rm -f "$build_log"
knopfwerk="$build/knopfwerk"
floor="$build/bench/knopfwerk_bench_floor"
fitted_floor="$build/bench/knopfwerk_bench_floor_fitted"
watch="$build/bench/knopfwerk_bench_watch"

# knopfwerk writes the one script path; what stands there now comes back afterwards.
script=/tmp/knopfwerk.sh
work="$(mktemp -d /tmp/knopfwerk-bench.XXXXXX)"
saved=0
if [ -e "$script" ] || [ -L "$script" ]; then
  mv "$script" "$work/saved-script"
  saved=1
fi
restore() {
  rm -f "$script"
  if [ "$saved" -eq 1 ]; then mv "$work/saved-script" "$script"; fi
  rm -rf "$work"
}
trap restore EXIT
trap 'exit 130' INT TERM

# Start's terminal is the stand-in, first on the PATH; chmod and the rest are the real ones.
mkdir "$work/bin"
ln -s "$build/bench/knopfwerk_bench_xterm" "$work/bin/xterm"
PATH="$work/bin:$PATH"
KNOPFWERK_BENCH_STAMP="$work/xterm.stamp"
export PATH KNOPFWERK_BENCH_STAMP

results="$build/bench-results.txt"
: >"$results"

# awk functions both tables use: a figure of a result line, and quantiles of a list of figures.
awk_functions='
function field(line, name,   n, i, kv) {
  n = split(line, kv, " ")
  for (i = 1; i <= n; i++) if (index(kv[i], name "=") == 1) return substr(kv[i], length(name) + 2)
  return ""
}
function sorted(list, a,   n, i, j, t) {
  n = split(list, a, " ")
  for (i = 2; i <= n; i++) { t = a[i] + 0; for (j = i - 1; j >= 1 && a[j] + 0 > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
  return n
}
function quantile(list, q,   a, n, k) {
  n = sorted(list, a); if (n == 0) return ""
  k = (n - 1) * q + 1
  return a[int(k)] + (k - int(k)) * (a[int(k) + 1] - a[int(k)])
}
function median(list) { return quantile(list, 0.5) }
'

# The instruction counts of knopfwerk, the --compare programs and both floors, each once.
count_instructions() {
  set -- "knopfwerk=$knopfwerk"
  n=1
  for other in $others; do
    set -- "$@" "compare$n=$other"
    n=$((n + 1))
  done
  set -- "$@" "floor=$floor" "fitted_floor=$fitted_floor"
  echo "bench: counting instructions up to the main loop (valgrind, one run each)" >&2
  mkdir -p "$work/instructions"
  "$root/bench/instructions.sh" "$work/instructions" "$@" >"$work/counts"
  # shellcheck disable=SC2086
  printf '%s\n' $others | awk -v counts="$work/counts" '
    NF { other[++n] = $0 }
    END {
      while ((getline line < counts) > 0) { split(line, f, " "); count[f[1]] = f[2] }
      floor = count["floor"]
      printf "\n%-46s %10s %8s\n", "instructions from exec to gtk_main", "million", "/ floor"
      printf "%-46s %10.2f %8.3f\n", "knopfwerk", count["knopfwerk"] / 1e6, count["knopfwerk"] / floor
      for (i = 1; i <= n; i++)
        printf "%-46s %10.2f %8.3f\n", other[i], count["compare" i] / 1e6, count["compare" i] / floor
      printf "%-46s %10.2f %8.3f\n", "floor: every caption at 13 px", floor / 1e6, 1
      printf "%-46s %10.2f %8.3f\n", "floor: the two wide captions at 12 and 11 px",
        count["fitted_floor"] / 1e6, count["fitted_floor"] / floor
    }'
}

if [ "$instructions_only" -eq 1 ]; then
  count_instructions
  exit 0
fi

# Start's centre: panel origin (8,8) + the button's place (71,576) + half its size (112x26).
start_click="$((8 + 71 + 56)),$((8 + 576 + 13))"

# Rotating rounds: every round runs each program once, starting one further along the list, so
# that no program always follows the same one; the knopfwerk builds are clicked on Start.
if [ -n "$others" ]; then
  # shellcheck disable=SC2086
  set -- "$knopfwerk" $others "$floor"
  count=$#
  watch_one() {  # program, round (0: warm-up, not counted)
    if [ "$1" = "$floor" ]; then
      set -- "$2" -- "$1"
    else
      set -- "$2" --click "$start_click" --stamp "$KNOPFWERK_BENCH_STAMP" -- "$1"
    fi
    round="$1"; shift
    if ! line="$("$watch" "$@")" && ! { sleep 1; line="$("$watch" "$@")"; }; then
      echo "bench: $* gave no figures in round $round" >&2
      exit 1
    fi
    [ "$round" -gt 0 ] && echo "$program_index $round $line" >>"$results"
    sleep 0.3
  }
  echo "bench: one warm-up run each, then $runs rounds of $count programs in turn" >&2
  round=0
  while [ "$round" -le "$runs" ]; do
    i=0
    while [ "$i" -lt "$count" ]; do
      program_index=$(((round + i) % count + 1))
      program=""
      eval "program=\${$program_index}"
      watch_one "$program" "$round"
      i=$((i + 1))
    done
    round=$((round + 1))
  done
  names="$work/names"
  { echo "knopfwerk (this tree)"; for other in $others; do echo "$other"; done
    echo "floor (every caption at 13 px)"; } >"$names"
  awk -v names="$names" -v runs="$runs" "$awk_functions"'
  { map[$1] = map[$1] " " field($0, "map_ms"); c = field($0, "click_ms"); if (c != "") click[$1] = click[$1] " " c }
  END {
    while ((getline line < names) > 0) name[++n] = line
    floor = quantile(map[n], 0.5)
    printf "\n%d rounds, medians (quartiles)   exec to mapped window, ms   / floor    Start click to exec, ms\n", runs
    for (i = 1; i <= n; i++) {
      m = quantile(map[i], 0.5)
      s = i < n ? sprintf("%.2f (%.2f to %.2f)", quantile(click[i], 0.5), quantile(click[i], 0.25), quantile(click[i], 0.75)) : "-"
      printf "%s\n  %32s %10.3f %24s\n", name[i],
        sprintf("%.1f (%.1f to %.1f)", m, quantile(map[i], 0.25), quantile(map[i], 0.75)), m / floor, s
    }
  }' "$results"
  echo "bench: every run's figures are in $results" >&2
  exit 0
fi

one_run() {  # knopfwerk|floor, pair number (0: warm-up, not counted), idle 0|1
  which="$1"; pair="$2"; idle="$3"
  set -- --pss-after 300
  [ "$idle" -eq 1 ] && set -- "$@" --idle-after 1000 --idle-for 5000
  if [ "$which" = knopfwerk ]; then
    set -- "$@" --click "$start_click" --stamp "$KNOPFWERK_BENCH_STAMP" -- "$knopfwerk"
  else
    set -- "$@" -- "$floor"
  fi
  # One retry: the script path is shared with whatever else runs on this machine.
  if ! line="$("$watch" "$@")"; then
    echo "bench: the $which run of pair $pair produced no figures; once more" >&2
    sleep 1
    if ! line="$("$watch" "$@")"; then
      echo "bench: the $which run of pair $pair produced no figures" >&2
      exit 1
    fi
  fi
  [ "$pair" -gt 0 ] && echo "$which $pair $line" >>"$results"
  sleep 0.3
}

echo "bench: one warm-up run each, then $runs pairs (knopfwerk and floor alternate)" >&2
one_run knopfwerk 0 0
one_run floor 0 0
pair=1
while [ "$pair" -le "$runs" ]; do
  idle=1
  [ "$quick" -eq 1 ] && [ "$pair" -gt 1 ] && idle=0
  # The order inside a pair alternates too, so that neither always runs second.
  if [ $((pair % 2)) -eq 1 ]; then
    one_run knopfwerk "$pair" "$idle"; one_run floor "$pair" "$idle"
  else
    one_run floor "$pair" "$idle"; one_run knopfwerk "$pair" "$idle"
  fi
  pair=$((pair + 1))
done

# The table: medians over the pairs; a ratio is taken pair by pair and its median reported.
awk -v runs="$runs" "$awk_functions"'
function maximum(list,   n, a, i, m) {
  n = split(list, a, " "); m = a[1] + 0
  for (i = 2; i <= n; i++) if (a[i] + 0 > m) m = a[i] + 0
  return m
}
function count(list,   a) { return split(list, a, " ") }
{ which = $1; pair = $2
  for (f = 0; f < 6; f++) {
    name = f == 0 ? "map_ms" : f == 1 ? "pss_kb" : f == 2 ? "rss_kb" : f == 3 ? "idle_switches" : f == 4 ? "click_ms" : "threads"
    v = field($0, name)
    if (v != "") { value[which, name, pair] = v; list[which, name] = list[which, name] " " v }
  }
}
function ratios(name,   p, out) {
  out = ""
  for (p = 1; p <= runs; p++)
    if (((("knopfwerk", name, p) in value)) && (("floor", name, p) in value) && value["floor", name, p] + 0 > 0)
      out = out " " value["knopfwerk", name, p] / value["floor", name, p]
  return out
}
function verdict(ok) { return ok ? "met" : "MISSED" }
END {
  km = median(list["knopfwerk", "map_ms"]); fm = median(list["floor", "map_ms"]); rm = median(ratios("map_ms"))
  kp = median(list["knopfwerk", "pss_kb"]); fp = median(list["floor", "pss_kb"]); rp = median(ratios("pss_kb"))
  kr = median(list["knopfwerk", "rss_kb"]); fr = median(list["floor", "rss_kb"]); rr = median(ratios("rss_kb"))
  ki = list["knopfwerk", "idle_switches"]; fi = list["floor", "idle_switches"]
  kc = list["knopfwerk", "click_ms"]
  if (km == "" || fm == "" || rm == "" || kp == "" || fp == "" || ki == "" || fi == "" || kc == "") {
    print "bench: figures are missing" > "/dev/stderr"; exit 1
  }
  printf "\n%-34s %12s %12s %10s   %s\n", "figure (" runs " pairs, median)", "knopfwerk", "floor", "ratio", "goal"
  printf "%-34s %12.1f %12.1f %10.3f   %s\n", "exec to mapped window, ms", km, fm, rm, "ratio <= 1.05: " verdict(rm <= 1.05)
  printf "%-34s %12d %12d %10.3f   %s\n", "PSS 300 ms after map, KiB", kp, fp, rp, "ratio <= 1.05: " verdict(rp <= 1.05)
  printf "%-34s %12d %12d %10.3f   %s\n", "RSS 300 ms after map, KiB", kr, fr, rr, "-"
  printf "%-34s %12s %12s %10s   %s\n", "idle switches in 5 s (median/max)", median(ki) "/" maximum(ki), median(fi) "/" maximum(fi), "", "knopfwerk 0: " verdict(maximum(ki) == 0)
  printf "%-34s %12s %12s %10s   %s\n", "  over runs", count(ki), count(fi), "", ""
  printf "%-34s %12s %12s %10s   %s\n", "threads", median(list["knopfwerk", "threads"]), median(list["floor", "threads"]), "", ""
  printf "%-34s %12s %12s %10s   %s\n", "Start click to xterm exec, ms", sprintf("%.2f/%.2f", median(kc), maximum(kc)), "-", "", "median < 3.5: " verdict(median(kc) < 3.5)
  printf "%-34s\n", "  (median/max)"
}' "$results"
echo "bench: every run's figures are in $results" >&2
# The counts beside the times, where valgrind is at hand (the quick run leaves them out).
if [ "$quick" -eq 0 ] && command -v valgrind >/dev/null 2>&1; then
  count_instructions
fi

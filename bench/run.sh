#!/bin/sh
# Benchmark of knopfwerk against a bare GTK 2 window of the same widgets (bench/floor.c):
# start-up time to the mapped window, memory, idle wakeups and the latency of Start, and the
# instructions up to the main loop. With --gtk3, knopfwerk's GTK 3 build against the same window
# in plain GTK 3 (bench/floor_gtk3.c) and against the GTK 2 one, in the same run.
#
#   ./bench/run.sh                  10 pairs of runs, then
#                                   the instruction counts where valgrind is installed
#   ./bench/run.sh --quick          3 pairs, idle wakeups in the first pair only, no counts
#   ./bench/run.sh --runs N         N pairs (with --compare: N rounds)
#   ./bench/run.sh --instructions   only the instruction counts, one run of each program, on
#                                   the default theme and on a real desktop's: the Clearlooks
#                                   theme, the accessibility modules, the de_DE.UTF-8 locale
#   ./bench/run.sh --rotate         rotating rounds of knopfwerk and the floor (as --compare
#                                   without another program): the warm start-up's goal
#   ./bench/run.sh --cold           rotating rounds of knopfwerk and the floor, the page cache
#                                   dropped before every run (as root; otherwise skipped)
#   ./bench/run.sh --compare BIN    rotating rounds: this tree's knopfwerk, BIN (the option may
#                                   be given more than once) and the floor in turn, each round
#                                   in another order; medians of the start-up and of Start
#                                   (with --instructions: the counts of them all instead)
#   ./bench/run.sh --display-is-own use $DISPLAY as it is (an X server of our own, no window
#                                   manager); otherwise the script starts its own Xvfb
#   ./bench/run.sh --installed-only install nothing: what needs a missing program is skipped
#                                   with the reason (as the tests run it)
#   ./bench/run.sh --gtk3 ...       knopfwerk built on GTK 3 (into build-bench-gtk3/), in
#                                   rotating rounds with the GTK 3 floor and the GTK 2 floor (any
#                                   of the options above but --cold's goal; --quick: 3 rounds);
#                                   taken where GTK 2 is not installed
#
# Builds knopfwerk and the benchmark's programs in Release mode into build-bench/ (never
# build/; with --gtk3 build-bench-gtk3/; BENCH_BUILD_DIR elsewhere); CMAKE_CXX_FLAGS and CMAKE_EXE_LINKER_FLAGS from the environment reach that build.
# Whatever stands at /tmp/knopfwerk.sh is put aside and put back at the end. What it needs is
# installed first where it is missing (scripts/install-deps.sh test), unless --installed-only.
# The exit status says whether the benchmark ran, never whether a goal was met.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"

for arg in "$@"; do
  # The help is the comment at the head of this file, however long it grows.
  [ "$arg" = -h ] || [ "$arg" = --help ] && { awk 'NR > 1 && !/^#/ { exit } NR > 1' "$0"; exit 0; }
done
runs=10
quick=0
instructions_only=0
cold=0
rotate=0
own_display=0
installed_only=0
gtk3=0
others=""   # the --compare programs, blank-separated (paths without blanks)
read_options() {
  while [ $# -gt 0 ]; do
    case "$1" in
      --quick) quick=1; runs=3 ;;
      --runs)
        [ $# -ge 2 ] || { echo "bench: --runs wants a number" >&2; exit 2; }
        case "$2" in ''|*[!0-9]*|0) echo "bench: --runs wants a number above 0" >&2; exit 2 ;; esac
        runs="$2"; shift ;;
      --instructions) instructions_only=1 ;;
      --cold) cold=1 ;;
      --rotate) rotate=1 ;;
      --compare)
        [ $# -ge 2 ] || { echo "bench: --compare wants a program" >&2; exit 2; }
        if ! [ -f "$2" ] || ! [ -x "$2" ]; then echo "bench: --compare: $2 is no program" >&2; exit 2; fi
        case "$2" in *[[:space:]]*) echo "bench: --compare: a path without blanks, please" >&2; exit 2 ;; esac
        others="$others $(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
        shift ;;
      --display-is-own) own_display=1 ;;
      --installed-only) installed_only=1 ;;
      --gtk3) gtk3=1 ;;
      *) echo "bench: unknown option $1 (see --help)" >&2; exit 2 ;;
    esac
    shift
  done
}
read_options "$@"

# The benchmark needs what the tests need (Xvfb, XTest, valgrind), before its X server starts.
[ "$installed_only" -eq 1 ] || "$root/scripts/install-deps.sh" test
if [ "$own_display" -eq 0 ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$0" --display-is-own "$@"
fi
[ -n "${DISPLAY:-}" ] || { echo "bench: --display-is-own, but DISPLAY is not set" >&2; exit 2; }

# The GTK 3 build where the system has no GTK 2; the GTK 2 floor where it has GTK 2.
have_gtk2=0
pkg-config --exists gtk+-2.0 2>/dev/null && have_gtk2=1
if [ "$gtk3" -eq 0 ] && [ "$have_gtk2" -eq 0 ] && pkg-config --exists gtk+-3.0 2>/dev/null; then
  echo "bench: GTK 2 is not installed: measuring the GTK 3 build (--gtk3)" >&2
  gtk3=1
fi
if [ "$gtk3" -eq 1 ]; then
  build="${BENCH_BUILD_DIR:-$root/build-bench-gtk3}"
  toolkit=gtk3
  floor_targets=knopfwerk_bench_floor_gtk3
  [ "$have_gtk2" -eq 1 ] && floor_targets="$floor_targets knopfwerk_bench_floor"
  [ "$have_gtk2" -eq 1 ] || echo "bench: GTK 2 is not installed: no GTK 2 floor" >&2
else
  build="${BENCH_BUILD_DIR:-$root/build-bench}"
  toolkit=gtk2
  floor_targets="knopfwerk_bench_floor knopfwerk_bench_floor_fitted"
fi
# Figures from machines of another size do not compare: the system spreads the programs'
# threads and the X server over the processors it has (nproc counts those this run may use).
echo "bench: $(nproc) processors for this run, $(uname -sr)" >&2
echo "bench: building knopfwerk on $toolkit (Release) and the benchmark into $build" >&2
build_log="$(mktemp)"
# shellcheck disable=SC2086
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DKNOPFWERK_BENCH=ON \
         -DKNOPFWERK_TOOLKIT="$toolkit" -DCMAKE_CXX_FLAGS="${CMAKE_CXX_FLAGS:-}" \
         -DCMAKE_EXE_LINKER_FLAGS="${CMAKE_EXE_LINKER_FLAGS:-}" &&
       cmake --build "$build" -j 2 --target knopfwerk $floor_targets \
         knopfwerk_bench_watch knopfwerk_bench_xterm; } \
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
floor_gtk3="$build/bench/knopfwerk_bench_floor_gtk3"
[ "$have_gtk2" -eq 1 ] || floor=""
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

# awk functions the tables use: a figure of a result line, quantiles of a list of figures, and
# the counts' file (lines "SETTING PROGRAM COUNT") read into count[SETTING, PROGRAM] with the
# settings in their first order in setting[1..], their number returned.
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
function read_counts(file,   line, f, n) {
  while ((getline line < file) > 0) {
    split(line, f, " "); count[f[1], f[2]] = f[3]
    if (!(f[1] in seen)) { seen[f[1]] = 1; setting[++n] = f[1] }
  }
  return n
}
'

# A real desktop's settings, each a row of counts beside the default theme's: the Clearlooks
# theme (gtk2-engines), the accessibility modules that a desktop with a screen reader loads, and
# a German locale (made into the build folder where the system has none). A row whose setting
# cannot be had here is left out with the reason.
clearlooks_rc=/usr/share/themes/Clearlooks/gtk-2.0/gtkrc
desktop_locale() {  # prints the LOCPATH to use ("" for the system's), or fails
  if locale -a 2>/dev/null | grep -qix 'de_DE.utf-\{0,1\}8'; then echo ""; return 0; fi
  mkdir -p "$build/locale"
  [ -d "$build/locale/de_DE.UTF-8" ] ||
    localedef -i de_DE -f UTF-8 "$build/locale/de_DE.UTF-8" >/dev/null 2>&1 || return 1
  echo "$build/locale"
}

# The instruction counts of knopfwerk, the --compare programs and both floors, each once per
# desktop setting; ratios to the 13 px floor of the same setting. With --gtk3: the GTK 3 floor as
# a plain GTK 3 program runs, the same with GDK_GL=disable as knopfwerk sets it for itself, and
# the GTK 2 floor.
count_instructions() {
  set -- "knopfwerk=$knopfwerk"
  n=1
  for other in $others; do
    set -- "$@" "compare$n=$other"
    n=$((n + 1))
  done
  if [ "$gtk3" -eq 1 ]; then
    set -- "$@" "floor=$floor_gtk3" "floor_no_gl=GDK_GL=disable $floor_gtk3"
    if [ -n "$floor" ]; then set -- "$@" "gtk2_floor=$floor"; fi
  else
    set -- "$@" "floor=$floor" "fitted_floor=$fitted_floor"
  fi
  command -v valgrind >/dev/null 2>&1 || {
    echo "bench: valgrind is not installed (apt-get install valgrind)" >&2
    exit 77
  }
  mkdir -p "$work/instructions"
  : >"$work/counts"
  for setting in ${BENCH_SETTINGS:-default clearlooks accessibility de_DE}; do
    locpath="" rc="" modules="" lang=C.UTF-8 bus=""
    case "$setting" in
      clearlooks)
        if [ "$gtk3" -eq 1 ]; then
          echo "bench: no Clearlooks row: a theme of GTK 2's, not of the GTK 3 build's" >&2
          continue
        fi
        if ! [ -f "$clearlooks_rc" ]; then
          echo "bench: no Clearlooks row: $clearlooks_rc is missing (apt-get install gtk2-engines)" >&2
          continue
        fi
        rc="$clearlooks_rc" ;;
      accessibility)
        # GTK 3 has the bridge built in and passes over these two names in GTK_MODULES; the
        # GTK 2 floor beside it loads them where they are installed.
        if [ "$gtk3" -eq 0 ] && ! ls /usr/lib/*/gtk-2.0/modules/libatk-bridge.so >/dev/null 2>&1; then
          echo "bench: no accessibility row: GTK 2's atk-bridge module is missing (libatk-adaptor)" >&2
          continue
        fi
        # With a session bus of its own, as on a desktop: without one, the bridge looks for a
        # bus to start first, which can hold a program under valgrind for minutes.
        if ! command -v dbus-run-session >/dev/null 2>&1; then
          echo "bench: no accessibility row: dbus-run-session is missing (dbus-daemon)" >&2
          continue
        fi
        modules=gail:atk-bridge bus=dbus-run-session ;;
      de_DE)
        if ! locpath="$(desktop_locale)"; then
          echo "bench: no de_DE row: the locale is not installed and localedef could not make it" >&2
          continue
        fi
        lang=de_DE.UTF-8 ;;
    esac
    echo "bench: counting instructions up to the main loop, $setting (valgrind, one run each)" >&2
    env -u GTK2_RC_FILES -u GTK_MODULES -u LOCPATH \
      ${rc:+GTK2_RC_FILES=$rc} ${modules:+GTK_MODULES=$modules} ${locpath:+LOCPATH=$locpath} \
      BENCH_LOCALE="$lang" ${bus:+$bus --} "$root/bench/instructions.sh" "$work/instructions" \
      "$@" >"$work/counts.one" 2>>"$work/instructions.log" </dev/null || true
    # Into a file, not a pipe: a service that the session bus started may outlive the bus and
    # hold on to its output.
    sed "s/^/$setting /" "$work/counts.one" >>"$work/counts"
    if grep -q "reached no main loop" "$work/instructions.log" 2>/dev/null; then
      cat "$work/instructions.log" >&2
    fi
    : >"$work/instructions.log"
  done
  if [ "$gtk3" -eq 1 ]; then
    instructions_table_gtk3
    return
  fi
  # shellcheck disable=SC2086
  printf '%s\n' $others | awk -v counts="$work/counts" "$awk_functions"'
    NF { other[++n] = $0 }
    END {
      settings = read_counts(counts)
      for (s = 1; s <= settings; s++) {
        d = setting[s]; floor = count[d, "floor"]
        goal = 1.00
        printf "\n%-46s %10s %8s   %s\n", "instructions from exec to gtk_main, " d, "million", "/ floor", "goal"
        if (count[d, "knopfwerk"] == "" || floor == "") {
          printf "%-46s %10s %8s   %s\n", "knopfwerk", "-", "-", "no count (see above)"
          missing = 1
          continue
        }
        r = count[d, "knopfwerk"] / floor
        printf "%-46s %10.2f %8.3f   %s\n", "knopfwerk", count[d, "knopfwerk"] / 1e6, r,
          sprintf("<= %.2f: %s", goal, r <= goal ? "met" : "MISSED")
        for (i = 1; i <= n; i++)
          printf "%-46s %10.2f %8.3f\n", other[i], count[d, "compare" i] / 1e6, count[d, "compare" i] / floor
        printf "%-46s %10.2f %8.3f\n", "floor: every caption at 13 px", floor / 1e6, 1
        printf "%-46s %10.2f %8.3f\n", "floor: the two wide captions at 12 and 11 px",
          count[d, "fitted_floor"] / 1e6, count[d, "fitted_floor"] / floor
      }
      exit missing
    }'
}

# The counts' table of the GTK 3 build: the goal against the plain GTK 3 floor, and beside it the
# ratio to that floor without GL, as knopfwerk runs (so that sparing GL hides none of its own
# work), and the GTK 2 floor.
instructions_table_gtk3() {
  # shellcheck disable=SC2086
  printf '%s\n' $others | awk -v counts="$work/counts" "$awk_functions"'
    NF { other[++n] = $0 }
    END {
      settings = read_counts(counts)
      for (s = 1; s <= settings; s++) {
        d = setting[s]; floor = count[d, "floor"]; bare = count[d, "floor_no_gl"]; two = count[d, "gtk2_floor"]
        k = count[d, "knopfwerk"]
        printf "\n%-46s %10s %10s %10s   %s\n", "GTK 3 build: instructions to gtk_main, " d, "million",
          "/ floor", "/ no GL", "goal"
        if (k == "" || floor == "" || bare == "") {
          printf "%-46s %10s %10s %10s   %s\n", "knopfwerk (GTK 3)", "-", "-", "-", "no count (see above)"
          missing = 1
          continue
        }
        printf "%-46s %10.2f %10.3f %10.3f   %s\n", "knopfwerk (GTK 3)", k / 1e6, k / floor, k / bare,
          sprintf("/ floor <= 1.00: %s", k <= floor ? "met" : "MISSED")
        for (i = 1; i <= n; i++)
          printf "%-46s %10.2f %10.3f %10.3f\n", other[i], count[d, "compare" i] / 1e6,
            count[d, "compare" i] / floor, count[d, "compare" i] / bare
        printf "%-46s %10.2f %10.3f %10.3f\n", "GTK 3 floor", floor / 1e6, 1, floor / bare
        printf "%-46s %10.2f %10.3f %10.3f\n", "GTK 3 floor, GDK_GL=disable", bare / 1e6, bare / floor, 1
        if (two != "")
          printf "%-46s %10.2f %10.3f %10.3f   %s\n", "GTK 2 floor", two / 1e6, two / floor, two / bare,
            sprintf("knopfwerk (GTK 3) / GTK 2 floor: %.3f", k / two)
      }
      exit missing
    }'
}

if [ "$instructions_only" -eq 1 ]; then
  count_instructions
  exit 0
fi

# Start's centre: panel origin (8,8) + the button's place (71,576) + half its size (112x26).
start_click="$((8 + 71 + 56)),$((8 + 576 + 13))"

# Rotating rounds: every round runs each program once, starting one further along the list, so
# that no program always follows the same one; every program is clicked on Start.
# --cold: the same rounds with the page cache dropped before every run, so that each start reads
# its libraries, fonts and configuration from the disk; only root may drop it.
if [ "$cold" -eq 1 ]; then
  if [ "$(id -u)" -ne 0 ] || ! [ -w /proc/sys/vm/drop_caches ]; then
    echo "bench: --cold skipped: dropping the page cache needs root (/proc/sys/vm/drop_caches)" >&2
    exit 0
  fi
fi
drop_cache() { [ "$cold" -eq 1 ] || return 0; sync; echo 3 >/proc/sys/vm/drop_caches; }

# One run in the rounds, the watcher given ARGS: the figures of round ROUND (0: the warm-up, not
# kept), with one retry after a pause where the watcher gave none.
watch_and_record() {  # round, the watcher's arguments...
  round="$1"
  shift
  drop_cache
  if ! line="$("$watch" "$@")" && ! { drop_cache; sleep 1; line="$("$watch" "$@")"; }; then
    echo "bench: no figures in round $round from: $*" >&2
    exit 1
  fi
  [ "$round" -gt 0 ] && echo "$program_index $round $line" >>"$results"
  sleep 0.3
}

# A warm-up round, then $runs rounds of the programs given, each round starting one program
# further along: EACH PROGRAM ROUND for every one, with program_index its place in the list.
rotating_rounds() {  # each, program...
  each="$1"
  shift
  echo "bench: one warm-up run each, then $runs rounds of $# programs in turn" >&2
  round=0
  while [ "$round" -le "$runs" ]; do
    i=0
    while [ "$i" -lt "$#" ]; do
      program_index=$(((round + i) % $# + 1))
      program=""
      eval "program=\${$program_index}"
      "$each" "$program" "$round"
      i=$((i + 1))
    done
    round=$((round + 1))
  done
}

# The GTK 3 build: rotating rounds of it, the --compare programs, the GTK 3 floor and the GTK 2
# floor, every program clicked on Start; the idle wakeups in the first three rounds (the
# first alone with --quick).
if [ "$gtk3" -eq 1 ]; then
  # shellcheck disable=SC2086
  set -- "$knopfwerk" $others "$floor_gtk3" ${floor:+"$floor"}
  idle_rounds=3
  [ "$quick" -eq 1 ] && idle_rounds=1
  watch_gtk3() {  # program, round (0: warm-up, not counted)
    program="$1" round="$2"
    set -- --pss-after 300
    if [ "$round" -ge 1 ] && [ "$round" -le "$idle_rounds" ]; then
      set -- "$@" --idle-after 1000 --idle-for 5000
    fi
    watch_and_record "$round" "$@" --click "$start_click" --stamp "$KNOPFWERK_BENCH_STAMP" -- "$program"
  }
  rotating_rounds watch_gtk3 "$@"
  names="$work/names"
  { echo "knopfwerk (GTK 3)"; for other in $others; do echo "$other"; done
    echo "GTK 3 floor"; if [ -n "$floor" ]; then echo "GTK 2 floor"; fi; } >"$names"
  awk -v names="$names" -v runs="$runs" -v cold="$cold" -v two="${floor:+1}" "$awk_functions"'
  function maximum(list,   n, a, i, m) {
    n = split(list, a, " "); m = a[1] + 0
    for (i = 2; i <= n; i++) if (a[i] + 0 > m) m = a[i] + 0
    return m
  }
  function verdict(ok) { return ok ? "met" : "MISSED" }
  { p = $1
    map[p] = map[p] " " field($0, "map_ms")
    pss[p] = pss[p] " " field($0, "pss_kb"); rss[p] = rss[p] " " field($0, "rss_kb")
    v = field($0, "click_ms"); if (v != "") click[p] = click[p] " " v
    v = field($0, "idle_switches"); if (v != "") idle[p] = idle[p] " " v
    v = field($0, "gl_libs"); if (v != "" && v != "none" && index(gl[p], v) == 0) gl[p] = gl[p] (gl[p] == "" ? "" : ",") v
    if (field($0, "gl_libs") == "") nogl[p] = 1
  }
  END {
    while ((getline line < names) > 0) name[++n] = line
    f3 = n - (two ? 1 : 0); f2 = two ? n : 0
    printf "\n%d rounds%s, medians (quartiles)\n", runs, cold ? " from a cold page cache" : ""
    printf "%-30s %26s %9s %9s %9s %9s %9s %9s %12s\n", "", "exec to mapped window, ms", "/ GTK 3", "/ GTK 2",
      "PSS, KiB", "/ GTK 2", "RSS, KiB", "idle max", "Start, ms"
    for (i = 1; i <= n; i++) {
      m = median(map[i]); if (m == "") { print "bench: figures are missing" > "/dev/stderr"; exit 1 }
      printf "%-30s %26s %9.3f %9s %9d %9s %9d %9s %12s\n", name[i],
        sprintf("%.1f (%.1f to %.1f)", m, quantile(map[i], 0.25), quantile(map[i], 0.75)),
        m / median(map[f3]), f2 ? sprintf("%.3f", m / median(map[f2])) : "-",
        median(pss[i]), f2 ? sprintf("%.3f", median(pss[i]) / median(pss[f2])) : "-", median(rss[i]),
        idle[i] == "" ? "-" : maximum(idle[i]), click[i] == "" ? "-" : sprintf("%.2f", median(click[i]))
    }
    for (i = 1; i <= n; i++)
      printf "%-30s GL libraries mapped: %s\n", name[i], nogl[i] ? "not read" : gl[i] == "" ? "none" : gl[i]
    if (idle[1] == "" || click[1] == "" || nogl[1]) { print "bench: figures are missing" > "/dev/stderr"; exit 1 }
    if (f2) {
      r = median(map[1]) / median(map[f2])
      if (cold) printf "knopfwerk (GTK 3) / GTK 2 floor, cold start: %.3f (no goal)\n", r
      else printf "goal: knopfwerk (GTK 3) / GTK 2 floor <= 2.0 (warm start): %s\n", verdict(r <= 2.0)
      printf "goal: PSS knopfwerk (GTK 3) / GTK 2 floor <= 2.5: %s\n", verdict(median(pss[1]) / median(pss[f2]) <= 2.5)
    } else print "no GTK 2 floor (GTK 2 not installed): its goals are not judged"
    printf "goal: knopfwerk (GTK 3) maps no GL library: %s\n", verdict(gl[1] == "")
    printf "goal: knopfwerk (GTK 3) idle wakeups 0: %s\n", verdict(maximum(idle[1]) == 0)
    if (!cold) printf "goal: Start median < 3.5 ms: %s\n", verdict(median(click[1]) < 3.5)
  }' "$results"
  echo "bench: every run's figures are in $results" >&2
  if [ "$quick" -eq 0 ] && [ "$rotate" -eq 0 ] && [ "$cold" -eq 0 ] && [ -z "$others" ] &&
     command -v valgrind >/dev/null 2>&1; then
    count_instructions
  fi
  exit 0
fi
if [ -n "$others" ] || [ "$cold" -eq 1 ] || [ "$rotate" -eq 1 ]; then
  # shellcheck disable=SC2086
  set -- "$knopfwerk" $others "$floor"
  watch_one() {  # program, round (0: warm-up, not counted)
    watch_and_record "$2" --click "$start_click" --stamp "$KNOPFWERK_BENCH_STAMP" -- "$1"
  }
  rotating_rounds watch_one "$@"
  names="$work/names"
  { echo "knopfwerk (this tree)"; for other in $others; do echo "$other"; done
    echo "floor (every caption at 13 px)"; } >"$names"
  awk -v names="$names" -v runs="$runs" -v cold="$cold" "$awk_functions"'
  { map[$1] = map[$1] " " field($0, "map_ms"); c = field($0, "click_ms"); if (c != "") click[$1] = click[$1] " " c }
  END {
    while ((getline line < names) > 0) name[++n] = line
    floor = quantile(map[n], 0.5)
    printf "\n%d rounds%s, medians (quartiles)   exec to mapped window, ms   / floor    Start click to exec, ms\n", runs, cold ? " from a cold page cache" : ""
    for (i = 1; i <= n; i++) {
      m = quantile(map[i], 0.5)
      s = sprintf("%.2f (%.2f to %.2f)", quantile(click[i], 0.5), quantile(click[i], 0.25), quantile(click[i], 0.75))
      printf "%s\n  %32s %10.3f %24s\n", name[i],
        sprintf("%.1f (%.1f to %.1f)", m, quantile(map[i], 0.25), quantile(map[i], 0.75)), m / floor, s
    }
    r = quantile(map[1], 0.5) / floor
    printf "goal: knopfwerk / floor <= 1.05 (%s start): %s\n", cold ? "cold" : "warm", r <= 1.05 ? "met" : "MISSED"
    if (!cold) printf "goal: Start median < 3.5 ms: %s\n", quantile(click[1], 0.5) < 3.5 ? "met" : "MISSED"
  }' "$results"
  echo "bench: every run's figures are in $results" >&2
  exit 0
fi

one_run() {  # knopfwerk|floor, pair number (0: warm-up, not counted), idle 0|1
  which="$1"; pair="$2"; idle="$3"
  set -- --pss-after 300
  [ "$idle" -eq 1 ] && set -- "$@" --idle-after 1000 --idle-for 5000
  set -- "$@" --click "$start_click" --stamp "$KNOPFWERK_BENCH_STAMP"
  if [ "$which" = knopfwerk ]; then set -- "$@" -- "$knopfwerk"; else set -- "$@" -- "$floor"; fi
  # The figures' lines name the program rather than its place in a list.
  program_index="$which"
  watch_and_record "$pair" "$@"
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
function entries(list,   a) { return split(list, a, " ") }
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
  kc = list["knopfwerk", "click_ms"]; fc = list["floor", "click_ms"]; rc = median(ratios("click_ms"))
  if (km == "" || fm == "" || rm == "" || kp == "" || fp == "" || ki == "" || fi == "" || kc == "" || fc == "") {
    print "bench: figures are missing" > "/dev/stderr"; exit 1
  }
  printf "\n%-34s %12s %12s %10s   %s\n", "figure (" runs " pairs, median)", "knopfwerk", "floor", "ratio", "goal"
  printf "%-34s %12.1f %12.1f %10.3f   %s\n", "exec to mapped window, ms", km, fm, rm, "ratio <= 1.05: " verdict(rm <= 1.05)
  printf "%-34s %12d %12d %10.3f   %s\n", "PSS 300 ms after map, KiB", kp, fp, rp, "ratio <= 1.02: " verdict(rp <= 1.02)
  printf "%-34s %12d %12d %10.3f   %s\n", "RSS 300 ms after map, KiB", kr, fr, rr, "-"
  printf "%-34s %12s %12s %10s   %s\n", "idle switches in 5 s (median/max)", median(ki) "/" maximum(ki), median(fi) "/" maximum(fi), "", "knopfwerk 0: " verdict(maximum(ki) == 0)
  printf "%-34s %12s %12s %10s   %s\n", "  over runs", entries(ki), entries(fi), "", ""
  printf "%-34s %12s %12s %10s   %s\n", "threads", median(list["knopfwerk", "threads"]), median(list["floor", "threads"]), "", ""
  printf "%-34s %12s %12s %10.3f   %s\n", "Start click to xterm exec, ms", sprintf("%.2f/%.2f", median(kc), maximum(kc)), sprintf("%.2f/%.2f", median(fc), maximum(fc)), rc, "median < 3.5: " verdict(median(kc) < 3.5)
  printf "%-34s\n", "  (median/max)"
}' "$results"
echo "bench: every run's figures are in $results" >&2
# The counts beside the times, where valgrind is at hand (the quick run leaves them out).
if [ "$quick" -eq 0 ] && command -v valgrind >/dev/null 2>&1; then
  count_instructions
fi

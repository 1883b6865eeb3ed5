/* Stands in for xterm while the benchmark clicks Start: the first thing it does is read both
 * clocks, then it writes them to the file named by KNOPFWERK_BENCH_STAMP as
 * "<realtime ns> <monotonic ns>\n" (through a temporary name and a rename, so that a reader
 * never sees half a line) and exits. Linked statically, so that little lies between the exec
 * and these first instructions. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static long long ns(const struct timespec *t) { return t->tv_sec * 1000000000LL + t->tv_nsec; }

int main(void) {
  struct timespec realtime, monotonic;
  clock_gettime(CLOCK_MONOTONIC, &monotonic);
  clock_gettime(CLOCK_REALTIME, &realtime);
  const char *stamp = getenv("KNOPFWERK_BENCH_STAMP");
  if (!stamp || !*stamp) return 2;
  char temporary[4096];
  if (snprintf(temporary, sizeof temporary, "%s.part", stamp) >= (int)sizeof temporary) return 2;
  FILE *out = fopen(temporary, "w");
  if (!out) return 1;
  fprintf(out, "%lld %lld\n", ns(&realtime), ns(&monotonic));
  if (fclose(out) != 0 || rename(temporary, stamp) != 0) return 1;
  return 0;
}

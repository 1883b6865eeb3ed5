/* One run of the benchmark, watched from outside through the X server.
 *
 *   knopfwerk_bench_watch [--pss-after MS] [--idle-after MS --idle-for MS]
 *                         [--click DX,DY --stamp FILE] [--timeout MS] -- PROGRAM [ARG...]
 *
 * Selects SubstructureNotify on the root window (there is no window manager, so every toplevel
 * is a child of the root), parks the pointer in the screen's corner, forks and execs PROGRAM
 * and prints one line of figures on stdout:
 *
 *   map_ms       from the child's CLOCK_MONOTONIC reading just before its execve (handed to us
 *                through shared memory) to the moment this process reads the MapNotify of the
 *                child's toplevel: not override-redirect, _NET_WM_PID equal to the child's pid;
 *                GTK's leader window is never mapped and so never seen
 *   pss_kb rss_kb  from /proc/PID/smaps_rollup, --pss-after ms after the map
 *   gl_libs      at the same moment, the OpenGL libraries the child has mapped (/proc/PID/maps):
 *                their file names joined by commas, or "none"
 *   idle_switches  voluntary plus involuntary context switches of all the child's threads
 *                (/proc/PID/task/ * /status) from --idle-after ms after the map for --idle-for ms,
 *                with no input; threads is the thread count at the end
 *   click_ms     with --click: the pointer goes to window origin + (DX,DY) and button 1 is
 *                pressed there through XTest; 50 ms later the release is queued, the clock is
 *                read, and the release is flushed to the server. The figure runs from that
 *                reading to the CLOCK_MONOTONIC reading that the stand-in terminal takes first
 *                thing in its main and writes to the file FILE (we wait for it through inotify,
 *                without polling)
 *
 * Then the child gets SIGTERM (SIGKILL if it does not go). Any failure: a message on stderr, no
 * figures, exit status 1. */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static long long now_ns(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

static void sleep_until(long long when_ns) {
  struct timespec t = {when_ns / 1000000000LL, when_ns % 1000000000LL};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, NULL) == EINTR) {
  }
}

static pid_t child = -1;

static void fail(const char *what) {
  fprintf(stderr, "knopfwerk_bench_watch: %s\n", what);
  if (child > 0) {
    kill(child, SIGKILL);
    waitpid(child, NULL, 0);
  }
  exit(1);
}

static int ignore_x_error(Display *d, XErrorEvent *e) {
  (void)d;
  (void)e;
  return 0;
}

static long window_pid(Display *d, Window w) {
  Atom type;
  int format;
  unsigned long items, after;
  unsigned char *data = NULL;
  long pid = -1;
  Atom pid_atom = XInternAtom(d, "_NET_WM_PID", False);
  if (XGetWindowProperty(d, w, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                         &data) == Success &&
      data) {
    if (format == 32 && items == 1) pid = *(long *)data;
    XFree(data);
  }
  return pid;
}

/* A "Name: value kB" figure of a /proc file; -1 if it is not there. */
static long proc_figure(const char *path, const char *name) {
  char line[256];
  long value = -1;
  size_t n = strlen(name);
  FILE *f = fopen(path, "r");
  if (!f) return -1;
  while (fgets(line, sizeof line, f))
    if (strncmp(line, name, n) == 0 && line[n] == ':') {
      value = strtol(line + n + 1, NULL, 10);
      break;
    }
  fclose(f);
  return value;
}

/* Voluntary plus involuntary context switches over all threads; -1 if the process is gone. */
static long context_switches(pid_t pid, int *threads) {
  char path[128];
  DIR *dir;
  struct dirent *e;
  long sum = 0;
  *threads = 0;
  snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
  dir = opendir(path);
  if (!dir) return -1;
  while ((e = readdir(dir))) {
    char status[300];
    long v, nv;
    if (e->d_name[0] == '.') continue;
    snprintf(status, sizeof status, "/proc/%d/task/%s/status", (int)pid, e->d_name);
    v = proc_figure(status, "voluntary_ctxt_switches");
    nv = proc_figure(status, "nonvoluntary_ctxt_switches");
    if (v < 0 || nv < 0) continue; /* a thread that just ended */
    sum += v + nv;
    ++*threads;
  }
  closedir(dir);
  return sum;
}

/* Whether a mapped file is part of an OpenGL stack: the GL, GLX, EGL and GLES libraries and
 * their dispatchers, Mesa's drivers and the compiler they bring. libepoxy is not one of them:
 * GTK 3 links it and it loads GL itself only when asked to draw with it. */
static int is_gl_library(const char *path) {
  static const char *const prefixes[] = {"libGL.",  "libGLX",  "libEGL",     "libGLES",
                                         "libOpenGL", "libgbm", "libLLVM", "libgallium"};
  const char *base = strrchr(path, '/');
  size_t i;
  if (strstr(path, "/dri/")) return 1;
  base = base ? base + 1 : path;
  for (i = 0; i < sizeof prefixes / sizeof prefixes[0]; ++i)
    if (strncmp(base, prefixes[i], strlen(prefixes[i])) == 0) return 1;
  return 0;
}

/* Prints " gl_libs=" and the names of the GL libraries that `pid` maps, or "none". */
static void print_gl_libraries(pid_t pid) {
  char path[128], line[4608], seen[8192] = "";
  size_t used = 0;
  snprintf(path, sizeof path, "/proc/%d/maps", (int)pid);
  FILE *f = fopen(path, "r");
  if (!f) fail("cannot read the program's maps");
  while (fgets(line, sizeof line, f)) {
    char *file = strchr(line, '/'), *end;
    const char *base;
    if (!file) continue;
    if ((end = strchr(file, '\n'))) *end = '\0';
    if (!is_gl_library(file)) continue;
    base = strrchr(file, '/') + 1;
    /* Each file once, though it maps several ranges. */
    char needle[300];
    snprintf(needle, sizeof needle, ",%s,", base);
    if (strstr(seen, needle)) continue;
    const size_t n = strlen(base);
    if (used + n + 2 >= sizeof seen) break;
    if (!used) seen[used++] = ',';
    memcpy(seen + used, base, n);
    used += n;
    seen[used++] = ',';
    seen[used] = '\0';
  }
  fclose(f);
  if (!used)
    printf(" gl_libs=none");
  else {
    seen[used - 1] = '\0';
    printf(" gl_libs=%s", seen + 1);
  }
}

static long arg_ms(const char *text) {
  char *end;
  long v = strtol(text, &end, 10);
  if (*end || v < 0) fail("a time in ms must be a whole number");
  return v;
}

int main(int argc, char **argv) {
  long pss_after = 300, idle_after = -1, idle_for = -1, timeout = 30000;
  int click = 0, dx = 0, dy = 0, i;
  const char *stamp = NULL;
  for (i = 1; i < argc && strcmp(argv[i], "--") != 0; ++i) {
    if (i + 1 >= argc) fail("an option lacks its value");
    if (!strcmp(argv[i], "--pss-after"))
      pss_after = arg_ms(argv[++i]);
    else if (!strcmp(argv[i], "--idle-after"))
      idle_after = arg_ms(argv[++i]);
    else if (!strcmp(argv[i], "--idle-for"))
      idle_for = arg_ms(argv[++i]);
    else if (!strcmp(argv[i], "--timeout"))
      timeout = arg_ms(argv[++i]);
    else if (!strcmp(argv[i], "--stamp"))
      stamp = argv[++i];
    else if (!strcmp(argv[i], "--click")) {
      if (sscanf(argv[++i], "%d,%d", &dx, &dy) != 2) fail("--click wants DX,DY");
      click = 1;
    } else
      fail("unknown option");
  }
  if (i + 1 >= argc) fail("no program after --");
  char **program = argv + i + 1;
  if (click && !stamp) fail("--click needs --stamp");
  if ((idle_after < 0) != (idle_for < 0)) fail("--idle-after and --idle-for go together");

  Display *d = XOpenDisplay(NULL);
  if (!d) fail("cannot open the X display");
  XSetErrorHandler(ignore_x_error);
  Window root = DefaultRootWindow(d);
  int ev_base, err_base, major, minor;
  if (click && !XTestQueryExtension(d, &ev_base, &err_base, &major, &minor))
    fail("the X server has no XTEST");
  /* No input for the program under test: the pointer rests outside its window. */
  XWarpPointer(d, None, root, 0, 0, 0, 0, 0, 0);
  XSelectInput(d, root, SubstructureNotifyMask);
  XSync(d, False);

  volatile long long *exec_ns =
      mmap(NULL, sizeof(long long), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (exec_ns == MAP_FAILED) fail("mmap");
  *exec_ns = 0;
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) fail("pipe");
  fflush(NULL);
  child = fork();
  if (child < 0) fail("fork");
  if (child == 0) {
    int error;
    fcntl(ConnectionNumber(d), F_SETFD, FD_CLOEXEC);
    *exec_ns = now_ns();
    execvp(program[0], program);
    error = errno;
    if (write(report[1], &error, sizeof error) < 0) _exit(126);
    _exit(127);
  }
  close(report[1]);
  int exec_error = 0;
  ssize_t got;
  do got = read(report[0], &exec_error, sizeof exec_error);
  while (got < 0 && errno == EINTR);
  close(report[0]);
  if (got == (ssize_t)sizeof exec_error) {
    fprintf(stderr, "knopfwerk_bench_watch: cannot execute %s: %s\n", program[0],
            strerror(exec_error));
    waitpid(child, NULL, 0);
    return 1;
  }

  const long long started = *exec_ns;
  long long mapped = 0;
  Window toplevel = None;
  const long long give_up = started + timeout * 1000000LL;
  while (!mapped) {
    while (XPending(d)) {
      XEvent ev;
      XNextEvent(d, &ev);
      if (ev.type != MapNotify || ev.xmap.event != root || ev.xmap.override_redirect) continue;
      const long long seen = now_ns();
      if (window_pid(d, ev.xmap.window) != child) continue;
      mapped = seen;
      toplevel = ev.xmap.window;
      break;
    }
    if (mapped) break;
    if (waitpid(child, NULL, WNOHANG) == child) {
      child = -1;
      fail("the program ended before it mapped a window");
    }
    const long long left = give_up - now_ns();
    if (left <= 0) fail("no window was mapped in time");
    struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
    poll(&p, 1, left > 100000000LL ? 100 : (int)(left / 1000000) + 1);
  }
  XSelectInput(d, root, NoEventMask);
  printf("map_ms=%.3f", (mapped - started) / 1e6);

  char path[128];
  sleep_until(mapped + pss_after * 1000000LL);
  snprintf(path, sizeof path, "/proc/%d/smaps_rollup", (int)child);
  const long pss = proc_figure(path, "Pss"), rss = proc_figure(path, "Rss");
  if (pss < 0 || rss < 0) fail("cannot read smaps_rollup");
  printf(" pss_kb=%ld rss_kb=%ld", pss, rss);
  print_gl_libraries(child);

  if (idle_after >= 0) {
    int threads;
    sleep_until(mapped + idle_after * 1000000LL);
    const long before = context_switches(child, &threads);
    sleep_until(mapped + (idle_after + idle_for) * 1000000LL);
    const long after = context_switches(child, &threads);
    if (before < 0 || after < 0) fail("the program ended while idle");
    printf(" idle_switches=%ld threads=%d", after - before, threads);
  }

  if (click) {
    int x, y;
    Window ignored;
    if (!XTranslateCoordinates(d, toplevel, root, 0, 0, &x, &y, &ignored))
      fail("cannot place the window");
    unlink(stamp);
    /* The stand-in renames its finished file into place; inotify wakes us only then, so that no
     * polling of ours competes with knopfwerk for a CPU while it is measured. */
    char folder[4096];
    const char *slash = strrchr(stamp, '/');
    const char *base = slash ? slash + 1 : stamp;
    if (!slash)
      strcpy(folder, ".");
    else if ((size_t)(slash - stamp) >= sizeof folder)
      fail("the stamp path is too long");
    else {
      memcpy(folder, stamp, slash - stamp);
      folder[slash - stamp] = '\0';
      if (!folder[0]) strcpy(folder, "/");
    }
    const int watch_fd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch_fd < 0 || inotify_add_watch(watch_fd, folder, IN_MOVED_TO | IN_CLOSE_WRITE) < 0)
      fail("cannot watch the stamp's folder");
    XTestFakeMotionEvent(d, -1, x + dx, y + dy, CurrentTime);
    XSync(d, False);
    sleep_until(now_ns() + 100000000LL);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XSync(d, False);
    sleep_until(now_ns() + 50000000LL);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    const long long clicked = now_ns();
    XFlush(d);
    long long realtime = 0, monotonic = 0;
    for (;;) {
      char events[4096] __attribute__((aligned(__alignof__(struct inotify_event))));
      int arrived = 0;
      ssize_t n;
      while ((n = read(watch_fd, events, sizeof events)) > 0)
        for (char *at = events; at < events + n;) {
          const struct inotify_event *e = (const struct inotify_event *)at;
          if (e->len && !strcmp(e->name, base)) arrived = 1;
          at += sizeof *e + e->len;
        }
      if (arrived) break;
      const long long left = clicked + 5000000000LL - now_ns();
      if (left <= 0) fail("Start launched no terminal within 5 s");
      struct pollfd p = {watch_fd, POLLIN, 0};
      poll(&p, 1, (int)(left / 1000000) + 1);
    }
    close(watch_fd);
    FILE *f = fopen(stamp, "r");
    if (!f || fscanf(f, "%lld %lld", &realtime, &monotonic) != 2)
      fail("the stand-in terminal wrote no time");
    fclose(f);
    printf(" click_ms=%.3f", (monotonic - clicked) / 1e6);
  }
  printf("\n");
  fflush(stdout);

  kill(child, SIGTERM);
  for (i = 0; i < 200; ++i) {
    if (waitpid(child, NULL, WNOHANG) == child) break;
    sleep_until(now_ns() + 10000000LL);
  }
  if (i == 200) {
    kill(child, SIGKILL);
    waitpid(child, NULL, 0);
  }
  XCloseDisplay(d);
  return 0;
}

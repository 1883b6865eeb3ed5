// Preloaded into the real binary (LD_PRELOAD) by the environment race test: notes each change of
// the environment with the number of the process's threads at that moment in
// $KNOPFWERK_ENVIRONMENT_LOG, and holds fontconfig's start (FcInit, which Pango calls in a
// thread of its own) for 300 ms, so that a change made while that thread runs is seen every time.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int Threads() {
  char text[4096];
  const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  const ssize_t n = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  if (n <= 0) return -1;
  text[n] = '\0';
  const char* at = std::strstr(text, "\nThreads:");
  return at ? std::atoi(at + 9) : -1;
}

void Note(const char* call, const char* name) {
  static char path[4096];
  static bool known = false;
  if (!known) {
    const char* value = std::getenv("KNOPFWERK_ENVIRONMENT_LOG");
    std::snprintf(path, sizeof path, "%s", value ? value : "");
    known = true;
  }
  if (!*path) return;
  char line[512];
  const int length =
      std::snprintf(line, sizeof line, "%s %.200s threads=%d\n", call, name, Threads());
  const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  [[maybe_unused]] const ssize_t written = ::write(fd, line, length);
  ::close(fd);
}

template <class F>
F Next(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int setenv(const char* name, const char* value, int overwrite) {
  Note("setenv", name);
  return Next<int (*)(const char*, const char*, int)>("setenv")(name, value, overwrite);
}

int unsetenv(const char* name) {
  Note("unsetenv", name);
  return Next<int (*)(const char*)>("unsetenv")(name);
}

int putenv(char* text) {
  Note("putenv", text);
  return Next<int (*)(char*)>("putenv")(text);
}

int clearenv() {
  Note("clearenv", "");
  return Next<int (*)()>("clearenv")();
}

int FcInit() {
  ::usleep(300 * 1000);
  return Next<int (*)()>("FcInit")();
}

}  // extern "C"

// Preloaded into a program (LD_PRELOAD) by the thread test: notes every thread that the process
// makes, one line each in $KNOPFWERK_THREAD_LOG ("<pid> thread made by <maker>"), with who asked
// for it. That is the first caller on the stack that is not a layer threads are made through
// (the C library, GLib's threads, the C++ runtime): "own" where it lies in the program's
// executable, else the library's name, or "another thread" where only those layers are on the
// stack. Each process that loads the module (the programs it launches inherit LD_PRELOAD) first
// notes "<pid> watching".
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

void Write(const char* text) {
  const char* path = std::getenv("KNOPFWERK_THREAD_LOG");
  if (!path || !*path) return;
  const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  [[maybe_unused]] const ssize_t written = ::write(fd, text, std::strlen(text));
  ::close(fd);
}

// The load address of the executable, the first object the dynamic linker lists.
const void* ExecutableBase() {
  static const void* base = [] {
    const void* found = nullptr;
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
          *static_cast<const void**>(out) = reinterpret_cast<const void*>(info->dlpi_addr);
          return 1;
        },
        &found);
    return found;
  }();
  return base;
}

bool IsThreadLayer(const char* object) {
  const char* name = std::strrchr(object, '/');
  name = name ? name + 1 : object;
  for (const char* layer : {"libc.so", "libpthread.so", "libglib-2.0.so", "libgthread-2.0.so",
                            "libstdc++.so", "libgcc_s.so"})
    if (std::strncmp(name, layer, std::strlen(layer)) == 0) return true;
  return false;
}

void NoteThread() {
  void* frames[64];
  const int count = ::backtrace(frames, 64);
  Dl_info self{};
  ::dladdr(reinterpret_cast<const void*>(&NoteThread), &self);
  const char* maker = "another thread";
  // Each return address less one lies in the call that made it.
  for (int i = 1; i < count; ++i) {
    Dl_info info{};
    if (!::dladdr(static_cast<const char*>(frames[i]) - 1, &info) || !info.dli_fname) continue;
    if (info.dli_fbase == self.dli_fbase || IsThreadLayer(info.dli_fname)) continue;
    maker = info.dli_fbase == ExecutableBase() ? "own" : info.dli_fname;
    break;
  }
  char line[1200];
  std::snprintf(line, sizeof line, "%d thread made by %.1100s\n", static_cast<int>(::getpid()),
                maker);
  Write(line);
}

__attribute__((constructor)) void Loaded() {
  char line[64];
  std::snprintf(line, sizeof line, "%d watching\n", static_cast<int>(::getpid()));
  Write(line);
}

}  // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              void* (*routine)(void*), void* argument) {
  using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static const Create next = reinterpret_cast<Create>(::dlsym(RTLD_NEXT, "pthread_create"));
  const int result = next(thread, attributes, routine, argument);
  if (result == 0) NoteThread();
  return result;
}

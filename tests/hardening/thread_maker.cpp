// A program that makes two threads of its own, one each way the program's code could: the
// thread test's proof that its watch tells such threads from the toolkit's.
#include <glib.h>

#include <thread>

namespace {
gpointer Nothing(gpointer) { return nullptr; }
}  // namespace

int main() {
  std::thread([] {}).join();
  g_thread_join(g_thread_new("maker", Nothing, nullptr));
  return 0;
}

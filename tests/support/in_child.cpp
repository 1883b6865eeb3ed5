/*
 * Forks, runs the body in the child and carries its string, or the text of an escaped exception,
 * through a pipe to the parent, which reads to the end and then reaps the child.
 */
#include "support/in_child.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>

namespace testing_support {

std::string InChild(const std::function<std::string()>& body) {
  int ends[2];
  if (::pipe(ends) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid < 0) return "no fork";
  if (pid == 0) {
    ::close(ends[0]);
    std::string answer;
    try {
      answer = body();
    } catch (const std::exception& e) {
      answer = std::string("escaped: ") + e.what();
    } catch (...) {
      answer = "escaped: unknown";
    }
    // The _exit that follows skips the exit handlers and stdio buffers copied from the parent.
    [[maybe_unused]] ssize_t ignored = ::write(ends[1], answer.data(), answer.size());
    ::_exit(0);
  }
  ::close(ends[1]);
  std::string answer;
  char chunk[512];
  ssize_t n;
  // Reads before waiting: a child whose answer overfills the pipe would block in write and never
  // exit.
  while ((n = ::read(ends[0], chunk, sizeof chunk)) != 0) {
    if (n > 0)
      answer.append(chunk, static_cast<std::size_t>(n));
    else if (errno != EINTR)
      break;
  }
  ::close(ends[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // The raw wait status is shown, so an exit code of 3 reads as 768.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    answer += " (the child ended with status " + std::to_string(status) + ")";
  return answer;
}

}  // namespace testing_support

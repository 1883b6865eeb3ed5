#include "runner/read_ahead.h"

#include <fcntl.h>

#include <cstdlib>
#include <optional>
#include <system_error>

#include "runner/fd.h"
#include "runner/find_program.h"

namespace runner {

namespace {

void ReadAhead(const std::string& name, const char* path_list) {
  const std::string program = FindProgram(name, path_list);
  if (program.empty()) return;
  const Fd file(RetryOnInterrupt([&] { return ::open(program.c_str(), O_RDONLY | O_CLOEXEC); }));
  if (file.IsOpen()) ::posix_fadvise(file.Get(), 0, 0, POSIX_FADV_WILLNEED);
}

}  // namespace

ProgramReadAhead::ProgramReadAhead(std::string name) {
  // PATH is read here: the toolkit may change the environment while the thread runs.
  const char* path_list = std::getenv("PATH");
  std::optional<std::string> path;
  if (path_list) path = path_list;
  try {
    thread_ = std::thread([name = std::move(name), path = std::move(path)] {
      ReadAhead(name, path ? path->c_str() : nullptr);
    });
  } catch (const std::system_error&) {
    // No thread to spare: the launch reads the file itself, as without this.
  }
}

ProgramReadAhead::~ProgramReadAhead() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace runner

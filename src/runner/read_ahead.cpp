/*
 * Finds a program's file and advises the kernel to load it, using the constructor's copies.
 */
#include "runner/read_ahead.h"

#include <fcntl.h>

#include <cstdlib>

#include "runner/fd.h"
#include "runner/find_program.h"

namespace runner {

ProgramReadAhead::ProgramReadAhead(std::string name) : name_(std::move(name)) {
  if (const char* path_list = std::getenv("PATH")) path_list_ = path_list;
}

void ProgramReadAhead::operator()() const {
  // An unset PATH is passed on as null, so only a name with a slash can be found.
  const std::string program = FindProgram(name_, path_list_ ? path_list_->c_str() : nullptr);
  if (program.empty()) return;
  const Fd file(RetryOnInterrupt([&] { return ::open(program.c_str(), O_RDONLY | O_CLOEXEC); }));
  if (file.IsOpen()) ::posix_fadvise(file.Get(), 0, 0, POSIX_FADV_WILLNEED);
}

}  // namespace runner

/*
 * Gives tests a folder of their own and small helpers for files and shell commands. TempDir
 * creates the folder and passes it to RemoveTree at its end, which walks it twice, first to open
 * folders up and then to delete. StandInProgram builds its script through WriteFile.
 */
#include "support/temp_dir.h"

#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

TempDir::TempDir() {
  // mkdtemp writes the final name over the X's, so this must be a writable array.
  char name[] = "/tmp/knopfwerk-test.XXXXXX";
  if (!mkdtemp(name)) throw std::runtime_error("mkdtemp failed");
  path_ = name;
}

namespace {

int RemoveEntry(const char* path, const struct stat*, int type, struct FTW*) {
  // FTW_DP marks a folder whose content was visited before it, as rmdir needs it empty.
  return type == FTW_DP ? ::rmdir(path) : ::unlink(path);
}

int OpenUp(const char* path, const struct stat*, int type, struct FTW*) {
  // Deleting an entry takes write permission on its folder, not on the entry.
  if (type == FTW_D || type == FTW_DNR) ::chmod(path, 0700);
  return 0;
}

}  // namespace

void RemoveTree(const std::string& path) {
  // Folders that a test made read-only are opened up first; links are removed, not followed.
  ::nftw(path.c_str(), OpenUp, 16, FTW_PHYS);
  // FTW_DEPTH visits the content before its folder; the first removal that fails returns -1 and
  // stops the walk.
  if (::nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS) != 0)
    std::fprintf(stderr, "could not remove all of %s\n", path.c_str());
}

TempDir::~TempDir() { RemoveTree(path_); }

std::string ReadFile(const std::string& path) {
  // A file that cannot be opened gives "", the same as an empty one.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The mode is set by chmod after the write, so the umask does not trim it and a file that already
// existed gets it too.
void WriteFile(const std::string& path, const std::string& content, mode_t mode) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
  }
  ::chmod(path.c_str(), mode);
}

mode_t FileMode(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

std::string StandInProgram(const std::string& dir, const std::string& name,
                           const std::string& body) {
  const std::string path = dir + "/" + name;
  WriteFile(path, "#!/bin/sh\n" + body + "\n", 0755);
  return path;
}

std::string RunAndRead(const std::string& command_line) {
  std::string output;
  FILE* pipe = ::popen(command_line.c_str(), "r");
  // A failed popen gives "", the same as a command that prints nothing.
  if (!pipe) return output;
  char chunk[4096];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, n);
  ::pclose(pipe);
  return output;
}

}  // namespace testing_support

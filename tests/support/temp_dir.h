#pragma once

#include <sys/types.h>

#include <string>

namespace testing_support {

// A fresh folder under /tmp, removed with everything in it when the test ends.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Removes a folder and all in it, without following links.
void RemoveTree(const std::string& path);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content, mode_t mode = 0644);
mode_t FileMode(const std::string& path);  // permission bits, 0 when absent
bool Exists(const std::string& path);      // anything at the path, a dangling link too

// Writes an executable shell script `name` into `dir`, to stand in for a real program.
std::string StandInProgram(const std::string& dir, const std::string& name,
                           const std::string& body);

// Runs a shell command line and gives its standard output.
std::string RunAndRead(const std::string& command_line);

}  // namespace testing_support

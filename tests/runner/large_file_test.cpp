#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "runner/find_program.h"
#include "runner/script_file.h"
#include "support/temp_dir.h"

// Files whose size needs more than 32 bits, as any file system holds them. Where the C library's
// file offset has 32 bits, stat, lstat, fstat and open refuse such a file with EOVERFLOW, unless
// the program is built for 64-bit offsets. The files are sparse: only their size is recorded.
namespace {

using testing_support::TempDir;

constexpr std::uint64_t kBeyond4GiB = (std::uint64_t{5} << 30) + 1;

// Made with the 64-bit calls themselves, so that the file has its size however this test is
// built.
void MakeSparseFile(const std::string& path, mode_t mode) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_LARGEFILE, mode);
  ASSERT_GE(fd, 0) << path;
  const int made = ::ftruncate64(fd, static_cast<off64_t>(kBeyond4GiB));
  ::close(fd);
  ASSERT_EQ(made, 0) << "no sparse file of 5 GiB at " << path;
  struct stat64 st;
  ASSERT_EQ(::stat64(path.c_str(), &st), 0);
  ASSERT_EQ(static_cast<std::uint64_t>(st.st_size), kBeyond4GiB);
}

// The first bytes of a file, never more: where the file was left as it was, not its 5 GiB.
std::string Beginning(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_LARGEFILE);
  if (fd < 0) return "";
  char bytes[64];
  const ssize_t got = ::read(fd, bytes, sizeof bytes);
  ::close(fd);
  return got > 0 ? std::string(bytes, static_cast<std::size_t>(got)) : "";
}

// A script file of the user's own that has grown beyond 4 GiB is taken over like any other,
// whether the new content replaces it or is written into it.
TEST(LargeFiles, AScriptFileBeyond4GiBIsRewrittenLikeAnyOther) {
  const struct {
    const char* what;
    void (runner::TScriptFile::*open)();
  } cases[] = {
      {"replaced by a new file", &runner::TScriptFile::Rewrite},
      {"rewritten in place", &runner::TScriptFile::RewriteInPlace},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir.File("knopfwerk.sh");
    MakeSparseFile(path, 0700);
    runner::TScriptFile file;
    file.Bind(path);
    EXPECT_NO_THROW({
      (file.*c.open)();
      file.WriteLine("#!/bin/bash");
      file.Close();
    });
    EXPECT_EQ(Beginning(path), "#!/bin/bash\n");
  }
}

// The terminal program is looked up along the PATH by what stands there; its size is no reason
// to pass it by.
TEST(LargeFiles, AProgramBeyond4GiBIsFoundOnThePath) {
  TempDir dir;
  MakeSparseFile(dir.File("xterm"), 0755);
  EXPECT_EQ(runner::FindProgram("xterm", dir.Path().c_str()), dir.File("xterm"));
  EXPECT_EQ(runner::FindProgram(dir.File("xterm"), nullptr), dir.File("xterm"));
}

}  // namespace

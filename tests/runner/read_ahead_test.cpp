#include "runner/read_ahead.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/scoped_environment.h"

namespace {

constexpr std::size_t kFileSize = 1 << 20;

// How many of the file's pages are in memory.
std::size_t ResidentPages(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  void* map = ::mmap(nullptr, kFileSize, PROT_READ, MAP_SHARED, fd, 0);
  ::close(fd);
  if (map == MAP_FAILED) return 0;
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  std::vector<unsigned char> resident((kFileSize + page - 1) / page);
  std::size_t count = 0;
  if (::mincore(map, kFileSize, resident.data()) == 0)
    for (unsigned char r : resident) count += r & 1;
  ::munmap(map, kFileSize);
  return count;
}

// A program file on a disk-backed folder below the test's working folder (the build folder),
// with its pages put out of memory; /tmp may be a tmpfs, whose pages never leave.
class ProgramReadAheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "read-ahead-test.XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    relative_dir_ = pattern;
    dir_ = std::string(cwd) + "/" + relative_dir_;
    program_ = dir_ + "/kw-read-ahead-program";
    const int fd = ::open(program_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0755);
    ASSERT_GE(fd, 0);
    const std::vector<char> block(kFileSize, 'x');
    ASSERT_EQ(::write(fd, block.data(), block.size()), static_cast<ssize_t>(block.size()));
    ASSERT_EQ(::fdatasync(fd), 0);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
    if (ResidentPages(program_) > 0)
      GTEST_SKIP() << "this file system keeps the file's pages in memory";
  }
  void TearDown() override {
    ::unlink(program_.c_str());
    ::rmdir(dir_.c_str());
  }
  std::string relative_dir_, dir_, program_;
};

// PATH is the one of when the read-ahead was made, not of when it runs.
TEST_F(ProgramReadAheadTest, BringsTheProgramFoundAlongThePathIntoMemory) {
  std::optional<runner::ProgramReadAhead> read_ahead;
  {
    testing_support::ScopedEnvironment environment;
    environment.Set("PATH", "/nonexistent:" + dir_);
    read_ahead.emplace("kw-read-ahead-program");
  }
  (*read_ahead)();
  // The kernel reads in the background after the request.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (ResidentPages(program_) == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_GT(ResidentPages(program_), 0u);
}

TEST_F(ProgramReadAheadTest, ReadsNothingThePathDoesNotLeadTo) {
  {
    // A PATH entry relative to the working folder is no place to look, as for the launcher.
    testing_support::ScopedEnvironment environment;
    environment.Set("PATH", relative_dir_);
    runner::ProgramReadAhead("kw-read-ahead-program")();
  }
  {
    testing_support::ScopedEnvironment environment;
    environment.Unset("PATH");
    runner::ProgramReadAhead("kw-read-ahead-program")();
  }
  {
    // Made where PATH led to it, run after PATH had changed so that it would: nothing.
    std::optional<runner::ProgramReadAhead> read_ahead;
    {
      testing_support::ScopedEnvironment environment;
      environment.Set("PATH", "/nonexistent");
      read_ahead.emplace("kw-read-ahead-program");
    }
    testing_support::ScopedEnvironment environment;
    environment.Set("PATH", dir_);
    (*read_ahead)();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(ResidentPages(program_), 0u);
}

}  // namespace

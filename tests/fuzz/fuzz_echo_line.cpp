// Fuzzes line 4 of the command form against the real bash.
//
// For any valid UTF-8 text without NUL, /bin/bash running "echo Befehl: " plus the text as line 4
// gives it, in an empty working folder, must print "Befehl: " and the text byte for byte, write
// nothing to standard error, exit 0, and leave the folder empty: nothing of the text ran. Each
// text is tried in the C locale, in C.UTF-8 and in zh_TW.BIG5, whose two-byte characters can end
// in the byte of a backslash; the Big5 locale is made with localedef at the start, and without it
// the target ends with status 77, which the test counts as skipped.
#include <dirent.h>
#include <fcntl.h>
#include <glib.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "runner/echo_command_line.h"
#include "support/big5_locale.h"

namespace {

std::string root;     // this run's folder
std::string work;     // the working folder bash runs in, empty
std::string script;   // the one-line script
std::string errors;   // bash's standard error
std::string locales;  // the folder with zh_TW.BIG5

std::string Hex(const std::string& text) {
  std::string out;
  char byte[5];
  for (unsigned char c : text) {
    std::snprintf(byte, sizeof byte, "\\x%02x", c);
    out += byte;
  }
  return out;
}

[[noreturn]] void Broken(const char* what, const std::string& text, const std::string& detail) {
  std::fprintf(stderr, "property broken: %s\ntext: %s\nline 4: %s\n%s\n", what, Hex(text).c_str(),
               runner::EchoCommandLine(text).c_str(), detail.c_str());
  std::abort();
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string FolderEntries(const std::string& path) {
  std::string names;
  if (DIR* d = ::opendir(path.c_str())) {
    while (dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") names += name + " ";
    }
    ::closedir(d);
  }
  return names;
}

// Runs the script in `locale` and gives what bash printed and its exit status. posix_spawn, not
// fork: copying this sanitized process for every run would cost more than bash itself. A bash
// that hangs is caught by libFuzzer's -timeout.
std::string RunBash(const char* locale, int* status) {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) std::abort();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addchdir_np(&actions, work.c_str());
  const std::string lc = std::string("LC_ALL=") + locale;
  const std::string locpath = "LOCPATH=" + locales;
  const bool big5 = std::string(locale) == testing_support::kBig5Locale;
  char* const env[] = {const_cast<char*>("PATH=/usr/bin:/bin"), const_cast<char*>(lc.c_str()),
                       big5 ? const_cast<char*>(locpath.c_str()) : nullptr, nullptr};
  char* const argv[] = {const_cast<char*>("bash"), const_cast<char*>(script.c_str()), nullptr};
  pid_t pid;
  if (::posix_spawn(&pid, "/bin/bash", &actions, nullptr, argv, env) != 0) std::abort();
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string printed;
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(out[0], chunk, sizeof chunk);
    if (n > 0) {
      printed.append(chunk, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(out[0]);
  while (::waitpid(pid, status, 0) < 0 && errno == EINTR) {
  }
  return printed;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* base = std::getenv("KNOPFWERK_FUZZ_WORK");
  std::string parent = base ? base : "/tmp";
  ::mkdir(parent.c_str(), 0700);
  std::string name = parent + "/echo.XXXXXX";
  if (!::mkdtemp(name.data())) {
    std::perror("mkdtemp");
    std::exit(1);
  }
  root = name;
  work = root + "/work";
  script = root + "/line4.sh";
  errors = root + "/stderr";
  if (::mkdir(work.c_str(), 0700) != 0) std::exit(1);
  locales = root + "/locales";
  if (::mkdir(locales.c_str(), 0700) != 0) std::exit(1);
  const std::string why_not = testing_support::MakeBig5Locale(locales);
  if (!why_not.empty()) {
    std::fprintf(stderr, "skipped: %s\n", why_not.c_str());
    std::exit(77);
  }
  if (!testing_support::BashReadsBig5(locales)) {
    std::fprintf(stderr, "bash does not use the locale made in %s\n", locales.c_str());
    std::exit(1);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // NUL cannot be in a line of the script; invalid UTF-8 cannot be typed into the command line.
  if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return 0;

  const std::string line = runner::EchoCommandLine(text);
  if (line.find('\n') != std::string::npos) Broken("line 4 holds a line break", text, "");
  {
    std::ofstream out(script, std::ios::binary | std::ios::trunc);
    out << "#!/bin/bash\n" << line << "\n";
  }
  // An empty command never reaches the script; its line 4 would print "Befehl:" alone.
  const std::string wanted = text.empty() ? "Befehl:\n" : "Befehl: " + text + "\n";
  for (const char* locale : {"C", "C.UTF-8", testing_support::kBig5Locale}) {
    int status = 0;
    const std::string printed = RunBash(locale, &status);
    const std::string where = std::string("locale ") + locale;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      Broken("bash did not exit 0", text, where + ", status " + std::to_string(status));
    const std::string complaint = ReadAll(errors);
    if (!complaint.empty()) Broken("bash wrote to standard error", text, where + ": " + complaint);
    const std::string left = FolderEntries(work);
    if (!left.empty())
      Broken("something ran: the working folder changed", text, where + ": " + left);
    if (printed != wanted)
      Broken("bash printed another text", text,
             where + "\nprinted: " + Hex(printed) + "\nwanted:  " + Hex(wanted));
  }
  return 0;
}

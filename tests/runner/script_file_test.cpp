#include "runner/script_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fake_launcher.h"
#include "runner/echo_command_line.h"
#include "runner/script_path.h"
#include "runner/script_runner.h"
#include "support/expected_texts.h"
#include "support/process_probe.h"
#include "support/script_guard.h"
#include "support/temp_dir.h"

namespace {

using testing_support::CommandFormLines;
using testing_support::FileMode;
using testing_support::Joined;
using testing_support::kStartupForm;
using testing_support::LeftoverScriptFiles;
using testing_support::NumberedCommand;
using testing_support::PlainCommandForm;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

const std::string kDfForm = PlainCommandForm("df -h");

void WriteLines(runner::TScriptFile& file, const std::vector<std::string>& lines) {
  file.Rewrite();
  for (const std::string& line : lines) file.WriteLine(line);
  file.Close();
}

// Sets the file-creation mask for one scope.
class UmaskScope {
 public:
  explicit UmaskScope(mode_t mask) : saved_(::umask(mask)) {}
  ~UmaskScope() { ::umask(saved_); }

 private:
  mode_t saved_;
};

class ScriptFileTest : public ::testing::Test {
 protected:
  ScriptFileTest() : path_(dir_.File("knopfwerk.sh")) { file_.Bind(path_); }

  TempDir dir_;
  std::string path_;
  runner::TScriptFile file_;
};

TEST(EchoCommandLine, PlainWordsKeepTheirBytes) {
  const std::string texts[] = {
      "df -h",
      "a-b_c.d/e:f,g+h%i=j^k@l",
      "sudo apt-get install --reinstall gparted",
      "lsblk -o NAME,SIZE,FSTYPE",
      NumberedCommand(1000),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE("command: \"" + text.substr(0, 40) + "\"");
    EXPECT_EQ(runner::EchoCommandLine(text), "echo Befehl: " + text);
  }
}

// Everything else is quoted whole; what bash then prints is checked in echo_command_line_test.
TEST(EchoCommandLine, AnyOtherTextIsSingleQuotedWhole) {
  const struct {
    std::string text, line;
  } cases[] = {
      {"echo \"a  b\"", "echo Befehl: 'echo \"a  b\"'"},
      {"   ", "echo Befehl: '   '"},
      {" df -h", "echo Befehl: ' df -h'"},
      {"df -h ", "echo Befehl: 'df -h '"},
      {"ls -l /home/J\xC3\xBCrgen", "echo Befehl: 'ls -l /home/J\xC3\xBCrgen'"},
      {"true \xE4\xB8\xAD;echo INJ", "echo Befehl: 'true \xE4\xB8\xAD;echo INJ'"},
      {"ps aux | grep -i xterm", "echo Befehl: 'ps aux | grep -i xterm'"},
      {"it's", "echo Befehl: 'it'\\''s'"},
      {"'", "echo Befehl: \\'"},
      {"a\\b", "echo Befehl: 'a\\b'"},
      {"a\nb", "echo Befehl: 'a'$'\\012''b'"},
      {"tab\there", "echo Befehl: 'tab'$'\\011''here'"},
      {"\x7f", "echo Befehl: $'\\177'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("command of " + std::to_string(c.text.size()) + " bytes: " + c.text);
    EXPECT_EQ(runner::EchoCommandLine(c.text), c.line);
  }
}

TEST_F(ScriptFileTest, DfCommandFormIsWrittenByteForByte) {
  WriteLines(file_, CommandFormLines(runner::EchoCommandLine("df -h"), "df -h"));
  const std::string content = ReadFile(path_);
  EXPECT_EQ(content, kDfForm);
  EXPECT_EQ(testing_support::DescriptorsOnFileAt(path_), 0) << "the script stays open after Close";
}

TEST_F(ScriptFileTest, StartupFormIsTheInterpreterLineAlone) {
  WriteLines(file_, {"#!/bin/bash"});
  EXPECT_EQ(ReadFile(path_), kStartupForm);
}

// Up to 256 bytes go out in the single write at the close; longer forms go out in 256-byte pieces
// as the buffer fills. The lengths sit on and around those borders.
TEST_F(ScriptFileTest, ContentIsTheSameHoweverManyPiecesItGoesOutIn) {
  const std::size_t one_piece = testing_support::LongestCommandWithin(256);
  const std::size_t two_pieces = testing_support::LongestCommandWithin(512);
  const std::size_t command_sizes[] = {
      1, one_piece - 1, one_piece, one_piece + 1, two_pieces, two_pieces + 1, 290, 1000, 3000};
  for (const std::size_t size : command_sizes) {
    const std::string command = NumberedCommand(size);
    SCOPED_TRACE("command of " + std::to_string(size) + " bytes");
    ASSERT_EQ(command.size(), size);
    WriteLines(file_, CommandFormLines(runner::EchoCommandLine(command), command));
    const std::string content = ReadFile(path_);
    EXPECT_EQ(content.size(), testing_support::CommandFormFixedBytes() + 2 * size);
    EXPECT_EQ(content, PlainCommandForm(command));
  }
}

TEST_F(ScriptFileTest, SingleLineLongerThanTheBufferArrivesWhole) {
  const std::string line(1000, 'x');
  WriteLines(file_, {line, "", "end"});
  EXPECT_EQ(ReadFile(path_), line + "\n\nend\n");
}

TEST_F(ScriptFileTest, RewriteReplacesLongerContentCompletely) {
  const std::string long_command = NumberedCommand(1000);
  WriteLines(file_, CommandFormLines(runner::EchoCommandLine(long_command), long_command));
  WriteLines(file_, CommandFormLines(runner::EchoCommandLine("df -h"), "df -h"));
  EXPECT_EQ(ReadFile(path_), kDfForm) << "a rest of the longer script is left behind";
  WriteLines(file_, {"#!/bin/bash"});
  EXPECT_EQ(ReadFile(path_), kStartupForm);
}

// A bash that runs the script reads it while it runs: until the close the path keeps the
// previous script, and the new content waits in a file without a name, so that nothing of it is
// left when the program is ended while it writes.
TEST_F(ScriptFileTest, ScriptAtThePathStaysThePreviousOneUntilClose) {
  WriteFile(path_, kDfForm, 0700);
  file_.Rewrite();
  const std::string command = NumberedCommand(1000);
  for (const std::string& line : CommandFormLines(runner::EchoCommandLine(command), command))
    file_.WriteLine(line);
  EXPECT_TRUE(file_.IsOpen());
  EXPECT_EQ(ReadFile(path_), kDfForm) << "the script was changed while it was being written";
  EXPECT_TRUE(LeftoverScriptFiles(path_).empty()) << "the unfinished file has a name";
  file_.Close();
  EXPECT_EQ(ReadFile(path_), PlainCommandForm(command));
  EXPECT_TRUE(LeftoverScriptFiles(path_).empty()) << "a name of the new file was left behind";
}

TEST_F(ScriptFileTest, RewriteWhileOpenDropsTheUnfinishedFile) {
  WriteFile(path_, kStartupForm, 0700);
  file_.Rewrite();
  file_.WriteLine("echo half-written");
  file_.Rewrite();
  EXPECT_TRUE(LeftoverScriptFiles(path_).empty());
  file_.WriteLine("#!/bin/bash");
  file_.Close();
  EXPECT_EQ(ReadFile(path_), kStartupForm) << "text of the dropped operation reached the script";
  EXPECT_TRUE(LeftoverScriptFiles(path_).empty());
}

TEST_F(ScriptFileTest, PermissionBitsSurviveEveryRewrite) {
  const mode_t modes[] = {0700, 0750, 0755, 0640, 0604, 0777};
  for (const mode_t mode : modes) {
    SCOPED_TRACE("mode " + std::to_string(mode >> 6) + std::to_string((mode >> 3) & 7) +
                 std::to_string(mode & 7));
    WriteFile(path_, kStartupForm, mode);
    ASSERT_EQ(FileMode(path_), mode);
    for (int round = 0; round < 2; ++round) {
      WriteLines(file_, CommandFormLines(runner::EchoCommandLine("df -h"), "df -h"));
      EXPECT_EQ(FileMode(path_), mode) << "after rewrite " << round + 1;
    }
    EXPECT_EQ(ReadFile(path_), kDfForm);
  }
}

// A new script is what the start-up's chmod makes it, so that the terminal can run it even where
// /tmp was cleaned since the start-up.
TEST_F(ScriptFileTest, NewFileIsForItsOwnerAloneWhateverTheUmask) {
  const mode_t masks[] = {022, 027, 077, 0, 0222, 0777};
  for (const mode_t mask : masks) {
    SCOPED_TRACE("umask " + std::to_string(mask));
    ::unlink(path_.c_str());
    {
      UmaskScope scope(mask);
      WriteLines(file_, CommandFormLines(runner::EchoCommandLine("df -h"), "df -h"));
    }
    EXPECT_EQ(FileMode(path_), 0700u);
    EXPECT_EQ(ReadFile(path_), kDfForm);
    EXPECT_TRUE(LeftoverScriptFiles(path_).empty());
  }
}

// The script may have a second name, and a running bash may hold the old file open: neither
// sees the rewrite, since the new content is a new file.
TEST_F(ScriptFileTest, OtherNamesAndOpenReadersOfTheOldFileKeepItsContent) {
  const std::string other = dir_.File("second-name.sh");
  WriteFile(path_, kDfForm, 0700);
  ASSERT_EQ(::link(path_.c_str(), other.c_str()), 0);
  const int reader = ::open(path_.c_str(), O_RDONLY);
  ASSERT_GE(reader, 0);

  WriteLines(file_, {"#!/bin/bash"});

  EXPECT_EQ(ReadFile(path_), kStartupForm);
  EXPECT_EQ(ReadFile(other), kDfForm) << "the rewrite changed the file behind the other name";
  std::string seen(400, '\0');
  const ssize_t n = ::pread(reader, seen.data(), seen.size(), 0);
  ::close(reader);
  ASSERT_GE(n, 0);
  seen.resize(n);
  EXPECT_EQ(seen, kDfForm) << "a reader of the old script saw it change under it";
  struct stat st;
  ASSERT_EQ(::stat(other.c_str(), &st), 0);
  EXPECT_EQ(st.st_nlink, 1u);
}

// How many descriptors of this process hold a file that has gone from `path`: the file lives on,
// and keeps its space, while one does.
int DescriptorsOnFileGoneFrom(const std::string& path) {
  int count = 0;
  DIR* fds = ::opendir("/proc/self/fd");
  if (!fds) return count;
  while (const dirent* entry = ::readdir(fds)) {
    char target[4096];
    const std::string fd = std::string("/proc/self/fd/") + entry->d_name;
    const ssize_t n = ::readlink(fd.c_str(), target, sizeof target);
    if (n > 0 && std::string(target, n) == path + " (deleted)") ++count;
  }
  ::closedir(fds);
  return count;
}

// The replaced file lives on until it is let go of: its space is freed then and not in the
// rename. A rewrite lets go of what an earlier one held.
TEST_F(ScriptFileTest, ReplacedFileIsHeldUntilLetGo) {
  WriteFile(path_, kDfForm, 0700);
  WriteLines(file_, {"#!/bin/bash"});
  ASSERT_EQ(DescriptorsOnFileGoneFrom(path_), 1) << "the replaced file is not held";
  file_.ReleaseReplaced();
  EXPECT_EQ(DescriptorsOnFileGoneFrom(path_), 0);

  WriteLines(file_, {"#!/bin/bash", "echo 1"});
  WriteLines(file_, {"#!/bin/bash", "echo 2"});
  EXPECT_EQ(DescriptorsOnFileGoneFrom(path_), 1) << "more than the last replaced file held";
  file_.ReleaseReplaced();
  EXPECT_EQ(DescriptorsOnFileGoneFrom(path_), 0);
  EXPECT_EQ(ReadFile(path_), "#!/bin/bash\necho 2\n");

  // A rewrite that is refused lets go of what the one before it held, too.
  WriteLines(file_, {"#!/bin/bash", "echo 3"});
  ASSERT_EQ(DescriptorsOnFileGoneFrom(path_), 1);
  ASSERT_EQ(::unlink(path_.c_str()), 0);
  ASSERT_EQ(::symlink("/dev/null", path_.c_str()), 0);
  EXPECT_THROW(file_.Rewrite(), runner::ScriptOpenError);
  EXPECT_EQ(DescriptorsOnFileGoneFrom(path_), 0) << "a refused rewrite kept the old file";
}

// The runner's writers at the real path, under a guard that saves and restores it.
TEST(ScriptAtTheFixedPath, StartupAndCommandFormsAreWrittenThere) {
  testing_support::ScriptPathGuard guard;
  if (testing_support::Exists(runner::kScriptPath))
    GTEST_SKIP() << runner::kScriptPath << " is neither a file nor a link and was left alone";

  testing_support::Faked launcher;
  runner::ScriptRunner script(runner::kScriptPath, launcher.Launcher());
  {
    UmaskScope scope(027);
    script.WriteStartupScript();
  }
  EXPECT_EQ(testing_support::DescriptorsOnFileAt(runner::kScriptPath), 0);
  EXPECT_EQ(ReadFile(runner::kScriptPath), kStartupForm);
  EXPECT_EQ(FileMode(runner::kScriptPath), 0700u) << "a new script is not its owner's alone";

  // A mode the user gave the script after the start-up; the rewrites keep it.
  ASSERT_EQ(::chmod(runner::kScriptPath, 0750), 0);

  script.WriteCommandScript("df -h");
  EXPECT_EQ(ReadFile(runner::kScriptPath), kDfForm);

  const std::string commands[] = {
      "lsblk -o NAME,SIZE,FSTYPE", "ls -l /home/Jürgen/Größe_Übersicht", "   ", "  df -h  ",
      NumberedCommand(1000),
  };
  for (const std::string& command : commands) {
    SCOPED_TRACE("command: \"" + command.substr(0, 40) + "\"");
    const std::string form = Joined(CommandFormLines(runner::EchoCommandLine(command), command));
    for (int round = 0; round < 2; ++round) {
      script.WriteCommandScript(command);
      EXPECT_EQ(ReadFile(runner::kScriptPath), form) << "write " << round + 1;
    }
    EXPECT_EQ(FileMode(runner::kScriptPath), 0750u);
    EXPECT_EQ(testing_support::DescriptorsOnFileAt(runner::kScriptPath), 0);
  }

  // Line 6 carries a command with shell operators unchanged; line 4 only shows it.
  const std::string piped = "ps aux | grep -i xterm";
  script.WriteCommandScript(piped);
  EXPECT_EQ(ReadFile(runner::kScriptPath),
            Joined(CommandFormLines(runner::EchoCommandLine(piped), piped)));

  script.WriteStartupScript();
  EXPECT_EQ(ReadFile(runner::kScriptPath), kStartupForm);
  EXPECT_EQ(FileMode(runner::kScriptPath), 0750u);
  EXPECT_TRUE(LeftoverScriptFiles(runner::kScriptPath).empty());
}

// /tmp cleaned while the program runs: the next Start makes the script anew, and the terminal,
// which is given the script's path to execute, runs it.
TEST(ScriptAtTheFixedPath, ScriptRemovedAfterTheStartupIsMadeAnewForTheTerminalToRun) {
  testing_support::ScriptPathGuard guard;
  if (testing_support::Exists(runner::kScriptPath))
    GTEST_SKIP() << runner::kScriptPath << " is neither a file nor a link and was left alone";
  UmaskScope scope(022);
  testing_support::Faked launcher;
  runner::ScriptRunner script(runner::kScriptPath, launcher.Launcher());
  script.WriteStartupScript();
  ASSERT_EQ(::chmod(runner::kScriptPath, 0700), 0);
  ASSERT_EQ(::unlink(runner::kScriptPath), 0);

  script.WriteCommandScript("echo l\xC3\xA4uft");
  EXPECT_EQ(FileMode(runner::kScriptPath), 0700u) << "the new script is not its owner's alone";
  EXPECT_TRUE(LeftoverScriptFiles(runner::kScriptPath).empty());
  // The path as the terminal's -e gives it, executed the way the terminal does.
  EXPECT_EQ(testing_support::RunAndRead("/tmp/./knopfwerk.sh 2>&1"),
            "Start Skript knopfwerk.sh - Bitte haben Sie etwas Geduld!\n"
            "Befehl: echo l\xC3\xA4uft\n"
            "\n"
            "l\xC3\xA4uft\n"
            "\n"
            "Ende Skript knopfwerk.sh - Danke f\xC3\xBCr die Benutzung!\n");
}

}  // namespace

// The writers only raise: the window shows the refusal and ends the program. A directory at the
// fixed path is refused by both before anything changes (the kinds of entry refused are the
// script file's own cases).
TEST(ScriptAtTheFixedPath, RefusedPathIsRaisedToTheCallerAndNothingIsShownOrEnded) {
  testing_support::ScriptPathGuard guard;
  ASSERT_EQ(::mkdir(runner::kScriptPath, 0755), 0);
  testing_support::Faked launcher;
  runner::ScriptRunner script(runner::kScriptPath, launcher.Launcher());
  const int descriptors = testing_support::OpenDescriptors();
  EXPECT_THROW(script.WriteStartupScript(), runner::ScriptOpenError);
  EXPECT_THROW(script.WriteCommandScript("df -h"), runner::ScriptOpenError);
  EXPECT_EQ(testing_support::OpenDescriptors(), descriptors) << "a refused open left one open";
  EXPECT_TRUE(LeftoverScriptFiles(runner::kScriptPath).empty());
  ASSERT_EQ(::remove(runner::kScriptPath), 0);
}

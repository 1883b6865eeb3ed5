#include "runner/script_runner.h"

#include <array>
#include <cstdlib>

#include "runner/echo_command_line.h"
#include "runner/launch_command.h"

namespace runner {
namespace {

// Lets go of the file that the script file's last rewrite replaced when it goes out of scope,
// also when the launch before that raised: made before the rewrite, it frees the old file's space
// only after what runs the new one has been started.
class ReplacedScriptRelease {
 public:
  explicit ReplacedScriptRelease(TScriptFile& file) : file_(file) {}
  ~ReplacedScriptRelease() { file_.ReleaseReplaced(); }
  ReplacedScriptRelease(const ReplacedScriptRelease&) = delete;
  ReplacedScriptRelease& operator=(const ReplacedScriptRelease&) = delete;

 private:
  TScriptFile& file_;
};

// Whatever fails in the open, of whatever kind, is a refusal of the script path, but for a lack
// of space, which the caller may answer by rewriting in place.
template <class Open>
void OpenGuarded(Open open) {
  try {
    open();
  } catch (const ScriptOpenError&) {
    throw;
  } catch (const ScriptNoSpaceError&) {
    throw;
  } catch (const std::exception& e) {
    throw ScriptOpenError(e.what());
  } catch (...) {
    throw ScriptOpenError("the script file could not be opened");
  }
}

}  // namespace

ScriptRunner::ScriptRunner(std::string script_path, std::unique_ptr<Launcher> launcher)
    : process_(launcher ? std::move(launcher) : std::make_unique<TProcess>()),
      make_executable_(MakeExecutableCommand(script_path)) {
  script_file_.Bind(std::move(script_path));
}

template <class Lines>
void ScriptRunner::WriteOut(const Lines& lines) {
  for (const std::string& line : lines) script_file_.WriteLine(line);
  script_file_.Close();
}

template <class Lines>
void ScriptRunner::WriteForm(const Lines& lines) {
  try {
    OpenGuarded([&] { script_file_.Rewrite(); });
    WriteOut(lines);
  } catch (const ScriptNoSpaceError&) {
    // A terminal of ours that still runs may still read the old script: it is not changed under
    // it. Otherwise the old file is cut and written again, which needs no new space.
    if (process_->ProcessRunning()) throw;
    OpenGuarded([&] { script_file_.RewriteInPlace(); });
    WriteOut(lines);
  }
}

void ScriptRunner::WriteStartupScript() {
  const std::array<std::string, 1> lines = {"#!/bin/bash"};
  WriteForm(lines);
}

void ScriptRunner::WriteCommandScript(const std::string& command) {
  const std::array<std::string, 8> lines = {
      "#!/bin/bash",
      "# 03.10.2014 - Freiheit   ><>",
      "echo Start Skript knopfwerk.sh - Bitte haben Sie etwas Geduld!",
      EchoCommandLine(command),
      "echo",
      command,
      "echo",
      "echo Ende Skript knopfwerk.sh - Danke f\xC3\xBCr die Benutzung!",
  };
  WriteForm(lines);
}

void ScriptRunner::StartUp() {
  const ReplacedScriptRelease release_when_started(script_file_);
  WriteStartupScript();
  process_->LaunchProcess(make_executable_);
}

StartOutcome ScriptRunner::Start(const std::string& command, const std::function<void()>& written) {
  // Written also while the previous terminal is open: the new script is a new file put in place
  // by a rename, and the bash in that terminal goes on reading the file it opened.
  const ReplacedScriptRelease release_when_started(script_file_);
  WriteCommandScript(command);
  written();
  // The terminal is chosen at each Start, along the PATH the launcher then searches.
  if (!process_->LaunchProcess(OpenTerminalCommand(script_file_.Path(), std::getenv("PATH")))) {
    return StartOutcome::kTerminalStillOpen;
  }
  return StartOutcome::kStarted;
}

void ScriptRunner::Abort() { process_->TerminateProcess(); }

}  // namespace runner

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runner/launcher.h"
#include "runner/script_file.h"

namespace runner {

// What a Start did once the script was written.
enum class StartOutcome {
  kStarted,            // a terminal was started for the script
  kTerminalStillOpen,  // the terminal of the previous command still runs: nothing was started
};

// Runs commands through the script file: owns the script file and the launcher, writes the
// script in its two forms and starts what runs it. It shows nothing and ends nothing: its errors
// go to the caller, who decides what the user sees (runner/errors.h).
class ScriptRunner {
 public:
  // `script_path` is where the script lies; it holds no white space. The launcher is the real
  // one unless another is given.
  explicit ScriptRunner(std::string script_path, std::unique_ptr<Launcher> launcher = nullptr);
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // The start-up: the script in its start-up form, then the chmod that makes it executable
  // (which starts nothing while the last child still runs).
  void StartUp();
  // The script in its command form for `command`, then `written`, then the terminal that runs
  // it, unless the previous one still runs. A failed write raises before `written`; a failed
  // launch raises after it.
  StartOutcome Start(const std::string& command, const std::function<void()>& written);
  // Ends the running terminal, if any.
  void Abort();

  // The two forms. Each raises ScriptOpenError when the path is refused, ScriptNoSpaceError when
  // there is no space for the script, and IoError when a write or the close fails. Where no
  // space is left for a new file and nothing of ours still runs the script, it is rewritten in
  // place.
  void WriteStartupScript();
  void WriteCommandScript(const std::string& command);

  Launcher& Process() { return *process_; }

 private:
  template <class Lines>
  void WriteForm(const Lines& lines);
  template <class Lines>
  void WriteOut(const Lines& lines);

  TScriptFile script_file_;
  std::unique_ptr<Launcher> process_;
  const std::string make_executable_;
};

}  // namespace runner

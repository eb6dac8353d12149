// saldora: the program, on the terminal or in a desktop window.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "app/command_line.h"
#include "app/program.h"
#include "app/report_output.h"
#include "platform/clock.h"
#include "platform/instance_lock.h"
#include "platform/program_name.h"
#include "platform/resource.h"
#include "platform/sdl_window.h"
#include "platform/terminal.h"
#include "platform/window.h"

namespace saldora {
extern const platform::ResourceModule kResources;
}

namespace {

// The command's name: the layer's messages and the settings folder follow it.
constexpr char kCommandName[] = "saldora";

// For scripted runs and tests, which must see the same "today" every time:
// SALDORA_FIXED_CLOCK="YYYY-MM-DD HH:MM:SS" fixes the clock to that moment.
constexpr char kFixedClockVariable[] = "SALDORA_FIXED_CLOCK";

// False, after saying why, when the variable is set but unreadable.
bool FixClockFromEnvironment() {
  const char* text = std::getenv(kFixedClockVariable);
  if (text == nullptr) return true;
  platform::DOSDATETIME moment{};
  if (!platform::ParseDosDateTime(text, moment)) {
    std::fprintf(stderr, "%s: %s must read YYYY-MM-DD HH:MM:SS\n", kCommandName, kFixedClockVariable);
    return false;
  }
  platform::FixClock(moment);
  return true;
}

// Where the program shows itself when the command line does not say: in
// the terminal it was started from, else in a window where there is a
// desktop (a launcher's start, with no terminal); else on the terminal
// front end, which says why it cannot run.
bool InWindow(const app::CommandLine& line) {
  switch (line.frontEnd) {
    case app::CommandLine::FrontEnd::kWindow: return true;
    case app::CommandLine::FrontEnd::kTerminal: return false;
    case app::CommandLine::FrontEnd::kChoose: break;
  }
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) return false;
  return platform::DesktopAvailable();
}

}  // namespace

int main(int argc, char** argv) {
  platform::SetProgramName(kCommandName);
  const app::CommandLine line = app::ParseCommandLine(argc, argv);
  switch (line.action) {
    case app::CommandLine::Action::kHelp:
      std::fputs(app::HelpText().c_str(), stdout);
      return 0;
    case app::CommandLine::Action::kVersion:
      std::fputs(app::VersionText().c_str(), stdout);
      return 0;
    case app::CommandLine::Action::kUsageError:
      std::fprintf(stderr, "%s: %s\nKatso '%s --help'.\n", kCommandName, line.error.c_str(), kCommandName);
      return 2;
    case app::CommandLine::Action::kPrint:
    case app::CommandLine::Action::kJournal: {
      // No terminal: the report is all that the run writes.
      const platform::HINSTANCE instance = platform::CreateModuleInstance(&saldora::kResources);
      const int status = app::RunOutputCommand(line, instance);
      platform::DestroyModuleInstance(instance);
      return status;
    }
    case app::CommandLine::Action::kRun:
      break;
  }
  if (!FixClockFromEnvironment()) return 2;
  // A second instance while one runs starts where the system places it,
  // not at the stored position.
  platform::InstanceLock lock;
  const bool first = lock.TryLock("Saldora");
  const auto program = [&] {
    const platform::HINSTANCE instance = platform::CreateModuleInstance(&saldora::kResources);
    const int exitCode = app::RunProgram(instance, !first, line.fileName.c_str(), platform::SW_SHOWNORMAL);
    platform::DestroyModuleInstance(instance);
    return exitCode;
  };
  if (InWindow(line)) return platform::RunInDesktopWindow(program, line.scale);
  return platform::RunOnTerminal(program);
}

// saldora: the program on the terminal.
#include <cstdio>

#include "app/command_line.h"
#include "app/program.h"
#include "platform/instance_lock.h"
#include "platform/resource.h"
#include "platform/terminal.h"
#include "platform/window.h"

namespace saldora {
extern const platform::ResourceModule kResources;
}

int main(int argc, char** argv) {
  const app::CommandLine line = app::ParseCommandLine(argc, argv);
  switch (line.action) {
    case app::CommandLine::Action::kHelp:
      std::fputs(app::HelpText().c_str(), stdout);
      return 0;
    case app::CommandLine::Action::kVersion:
      std::fputs(app::VersionText().c_str(), stdout);
      return 0;
    case app::CommandLine::Action::kUsageError:
      std::fprintf(stderr, "saldora: %s\nKatso 'saldora --help'.\n", line.error.c_str());
      return 2;
    case app::CommandLine::Action::kRun:
      break;
  }
  // A second instance while one runs starts where the system places it,
  // not at the stored position.
  platform::InstanceLock lock;
  const bool first = lock.TryLock("Saldora");
  return platform::RunOnTerminal([&] {
    const platform::HINSTANCE instance = platform::CreateModuleInstance(&saldora::kResources);
    const int exitCode = app::RunProgram(instance, !first, line.fileName.c_str(), platform::SW_SHOWNORMAL);
    platform::DestroyModuleInstance(instance);
    return exitCode;
  });
}

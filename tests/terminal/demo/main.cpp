// The terminal demo's entry: the demo program on the terminal front end,
// under its own name, with the clock that the tmux test fixes through
// SALDORA_FIXED_CLOCK ("YYYY-MM-DD HH:MM:SS").
#include <cstdio>
#include <cstdlib>

#include "platform/clock.h"
#include "platform/program_name.h"
#include "platform/terminal.h"
#include "tests/terminal/demo/demo_app.h"

int main() {
  platform::SetProgramName("saldora_demo");
  if (const char* text = std::getenv("SALDORA_FIXED_CLOCK")) {
    platform::DOSDATETIME moment{};
    if (!platform::ParseDosDateTime(text, moment)) {
      std::fputs("saldora_demo: SALDORA_FIXED_CLOCK must read YYYY-MM-DD HH:MM:SS\n", stderr);
      return 2;
    }
    platform::FixClock(moment);
  }
  return platform::RunOnTerminal([] { return demo::RunDemo(); });
}

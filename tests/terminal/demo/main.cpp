// The terminal demo's entry: the demo program on the terminal front end.
#include "platform/terminal.h"
#include "tests/terminal/demo/demo_app.h"

int main() { return platform::RunOnTerminal([] { return demo::RunDemo(); }); }

// The terminal front end's start and end: sets the terminal up for ncurses,
// reads its input through the decoder, and puts the terminal back on every
// way out, signals included.
#include "platform/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/front_end.h"
#include "platform/program_name.h"
#include "platform/terminal_environment.h"
#include "platform/terminal_input.h"
#include "platform/terminal_output.h"
#include "platform/terminal_size.h"

#define NCURSES_NOMACROS
#include <curses.h>

namespace platform {
namespace {

// ncurses' own wait for the rest of an escape sequence, and ours for the key
// after an Esc (Alt+key); short, so that Esc alone answers at once.
constexpr int kEscapeDelayMs = 25;
constexpr int kAltWaitMs = 25;
// How often a blocked read looks at the signal flags.
constexpr int kPollMs = 100;

// The private modes of xterm that ncurses does not manage, set at the start
// and after a resume, put back on every way out and while suspended:
// - the mouse: 1000 clicks, 1002 motion with a button held, 1006 the SGR
//   form, which has no limit of 223 columns;
// - 1036, Esc before a key pressed with Alt (metaSendsEscape): a default
//   xterm sends Alt+K as "K" with its eighth bit set instead, which no
//   mnemonic answers. The user's own setting is saved first (XTSAVE,
//   "CSI ? 1036 s") and restored (XTRESTORE, "r"), not forced off.
// A terminal that lacks a mode ignores its sequences, as tmux does.
constexpr char kModesOn[] = "\033[?1036s\033[?1036h\033[?1000h\033[?1002h\033[?1006h";
constexpr char kModesOff[] = "\033[?1006l\033[?1002l\033[?1000l\033[?1036r";

volatile std::sig_atomic_t endRequested = 0;
volatile std::sig_atomic_t hangUpRequested = 0;
volatile std::sig_atomic_t suspendRequested = 0;

// What a fatal signal's handler writes and sets, prepared at the start, as a
// handler may only call async-signal-safe functions.
termios savedModes;
bool modesSaved = false;
char restoreSequence[512];
std::size_t restoreLength = 0;

constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL, SIGQUIT};
// SIGHUP is apart: its terminal is gone, so the program ends without a
// question; the others ask, as a session's end does.
constexpr int kEndSignals[] = {SIGTERM, SIGINT};

void WriteAll(const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(STDOUT_FILENO, text, length);
    if (written <= 0) return;
    text += written;
    length -= static_cast<std::size_t>(written);
  }
}

void OnFatalSignal(int signal) {
  if (modesSaved) tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
  WriteAll(restoreSequence, restoreLength);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void OnEndSignal(int) { endRequested = 1; }
void OnHangUpSignal(int) { hangUpRequested = 1; }
void OnSuspendSignal(int) { suspendRequested = 1; }

void Install(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

void InstallHandlers() {
  for (int s : kFatalSignals) Install(s, OnFatalSignal, SA_RESETHAND | SA_NODEFER);
  for (int s : kEndSignals) Install(s, OnEndSignal, 0);
  Install(SIGHUP, OnHangUpSignal, 0);
  // Output to a terminal that went away must fail, not kill the program
  // before it has kept the user's work.
  std::signal(SIGPIPE, SIG_IGN);
  // Installed before ncurses starts, so that ncurses leaves Ctrl+Z to us:
  // the modes it does not know of must go off while suspended.
  Install(SIGTSTP, OnSuspendSignal, 0);
}

void RemoveHandlers() {
  for (int s : kFatalSignals) std::signal(s, SIG_DFL);
  for (int s : kEndSignals) std::signal(s, SIG_DFL);
  std::signal(SIGHUP, SIG_DFL);
  std::signal(SIGPIPE, SIG_DFL);
  std::signal(SIGTSTP, SIG_DFL);
}

void AppendCapability(std::string& out, const char* name) {
  const char* value = tigetstr(name);
  if (value != nullptr && value != reinterpret_cast<char*>(-1)) out += value;
}

void PrepareRestoreSequence() {
  std::string sequence = kModesOff;
  // The keypad back in its normal mode, or the shell's arrow keys would
  // arrive in the application form.
  AppendCapability(sequence, "rmkx");
  AppendCapability(sequence, "sgr0");
  AppendCapability(sequence, "rmcup");
  AppendCapability(sequence, "cnorm");
  sequence += "\r\n";
  restoreLength = std::min(sequence.size(), sizeof restoreSequence);
  std::memcpy(restoreSequence, sequence.data(), restoreLength);
}

// raw() keeps Ctrl+C and Ctrl+S for the program; Ctrl+Z must still suspend,
// so the terminal's signal keys stay on with only the suspend key left.
void KeepSuspendKey() {
  termios modes;
  if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
  modes.c_lflag |= ISIG;
  modes.c_cc[VINTR] = _POSIX_VDISABLE;
  modes.c_cc[VQUIT] = _POSIX_VDISABLE;
  tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  def_prog_mode();
}

uint32_t NowMs() {
  static const auto start = std::chrono::steady_clock::now();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now() - start)
                                   .count());
}

bool ReadUnit(terminal::Unit& unit, int waitMs, bool& timedOut) {
  wtimeout(stdscr, waitMs);
  wint_t ch = 0;
  const int rc = wget_wch(stdscr, &ch);
  timedOut = rc == ERR;
  if (rc == ERR) return false;
  unit = terminal::Unit{};
  if (rc == KEY_CODE_YES) {
    unit.kind = terminal::Unit::Kind::kKeyCode;
    const char* name = keyname(static_cast<int>(ch));
    if (name != nullptr) unit.name = name;
  }
  unit.value = static_cast<char32_t>(ch);
  return true;
}

class AltWaitSource final : public terminal::UnitSource {
 public:
  bool More(terminal::Unit& unit) override {
    bool timedOut = false;
    return ReadUnit(unit, kAltWaitMs, timedOut);
  }
  void PutBack(const terminal::Unit& unit) override {
    if (unit.kind == terminal::Unit::Kind::kKeyCode) {
      ungetch(static_cast<int>(unit.value));
    } else {
      unget_wch(static_cast<wchar_t>(unit.value));
    }
  }
};

class CursesInput final : public InputSource {
 public:
  explicit CursesInput(terminal::SizeGuardedDisplay& display) : display_(display) {}

  bool NextEvent(InputEvent& event, const std::string&) override {
    if (ended_) return false;
    int quickFailures = 0;
    while (true) {
      if (hangUpRequested) return HangUp(event);
      if (endRequested) {
        // A signal asks: the program may refuse and go on with the
        // terminal it still has.
        endRequested = 0;
        event = InputEvent{};
        event.kind = InputEvent::Kind::kEndSession;
        return true;
      }
      if (suspendRequested) Suspend();
      const uint32_t before = NowMs();
      terminal::Unit first;
      bool timedOut = false;
      if (!ReadUnit(first, kPollMs, timedOut)) {
        // A read that fails at once, again and again, is a closed terminal.
        quickFailures = NowMs() - before < kPollMs / 2 ? quickFailures + 1 : 0;
        if (quickFailures > 20) return HangUp(event);
        continue;
      }
      if (first.kind == terminal::Unit::Kind::kKeyCode && first.value == KEY_RESIZE) {
        display_.Redraw();
        event = InputEvent{};
        // Too small, the window system keeps its size; the pass of the
        // loop that this event makes shows the notice.
        event.kind = display_.TerminalTooSmall() ? InputEvent::Kind::kNothing : InputEvent::Kind::kResize;
        event.columns = COLS;
        event.rows = LINES;
        return true;
      }
      AltWaitSource rest;
      switch (terminal::Decode(first, rest, NowMs(), event)) {
        case terminal::Decoded::kAccepted:
          // Under the notice nothing is done that the user cannot see.
          if (display_.TerminalTooSmall()) break;
          return true;
        case terminal::Decoded::kRejected: display_.Beep(); break;
        case terminal::Decoded::kIgnored: break;
      }
    }
  }

 private:
  // The terminal is gone: the session ends without a question, and
  // nothing more comes after it.
  bool HangUp(InputEvent& event) {
    ended_ = true;
    event = InputEvent{};
    event.kind = InputEvent::Kind::kHangUp;
    return true;
  }

  void Suspend() {
    suspendRequested = 0;
    WriteAll(kModesOff, sizeof kModesOff - 1);
    endwin();
    std::signal(SIGTSTP, SIG_DFL);
    std::raise(SIGTSTP);
    // Here after fg.
    Install(SIGTSTP, OnSuspendSignal, 0);
    reset_prog_mode();
    WriteAll(kModesOn, sizeof kModesOn - 1);
    display_.Redraw();
    wrefresh(stdscr);
  }

  terminal::SizeGuardedDisplay& display_;
  bool ended_ = false;
};

// Everything set up between the start and the end, undone once.
class Session {
 public:
  explicit Session(SCREEN* screen) : screen_(screen) {}
  ~Session() { End(); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void StartedWindowSystem() { windowSystem_ = true; }

  void End() {
    if (windowSystem_) {
      windowSystem_ = false;
      StopWindowSystem();
    }
    if (screen_ != nullptr) {
      WriteAll(kModesOff, sizeof kModesOff - 1);
      endwin();
      delscreen(screen_);
      screen_ = nullptr;
      if (modesSaved) tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
      RemoveHandlers();
    }
  }

 private:
  SCREEN* screen_;
  bool windowSystem_ = false;
};

// A message of the front end on standard error, under the program's name.
void Complain(const std::string& text) {
  const std::string line = GetProgramName() + ": " + text + "\n";
  std::fputs(line.c_str(), stderr);
}

}  // namespace

int RunOnTerminal(const std::function<int()>& program) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    Complain("standard input and output must be a terminal");
    return 2;
  }
  // Checked before ncurses starts: it would draw a screen of garbage on a
  // terminal that cannot place the cursor, such as TERM=dumb.
  const char* term = std::getenv("TERM");
  const std::string problem =
      terminal::TerminalTypeProblem(term, terminal::LookUpTerminalType(term));
  if (!problem.empty()) {
    Complain(problem);
    return 2;
  }
  // Only the character set comes from the environment, for ncurses and the
  // UTF-8 test below: numbers are the program's, in its own fixed formats,
  // and the other categories have nothing to say to it.
  std::setlocale(LC_CTYPE, "");
  modesSaved = tcgetattr(STDIN_FILENO, &savedModes) == 0;
  endRequested = 0;
  hangUpRequested = 0;
  suspendRequested = 0;
  InstallHandlers();
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    RemoveHandlers();
    Complain(std::string("cannot use the terminal type \"") + term + "\"");
    return 2;
  }
  Session session(screen);
  set_term(screen);
  PrepareRestoreSequence();
  set_escdelay(kEscapeDelayMs);
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  KeepSuspendKey();
  // Mouse reports reach the decoder as they come, in whichever form the
  // terminal sends, instead of through ncurses' X10-only reading of some
  // terminfo entries.
  keyok(KEY_MOUSE, FALSE);
  WriteAll(kModesOn, sizeof kModesOn - 1);

  // Without colours the look is told by attributes alone: reverse, bold,
  // dim and underline.
  terminal::ColorDepth depth = terminal::ColorDepth::kNone;
  if (!terminal::ColorsRefused(std::getenv("NO_COLOR")) && has_colors() && start_color() == OK) {
    depth = terminal::DepthOf(COLORS);
  }
  const terminal::CharacterSet characters = terminal::ChooseCharacterSet(nl_langinfo(CODESET), term);
  terminal::CursesDisplay screenCells(depth, characters);
  terminal::SizeGuardedDisplay display(screenCells, characters);
  CursesInput input(display);

  // A terminal too small at the start shows the notice until it is made
  // larger, and the program starts at the size it has then: its windows
  // take their size from the screen's when they are made. An end asked for
  // meanwhile ends it before it started.
  while (display.TerminalTooSmall()) {
    display.ShowNotice();
    InputEvent event;
    if (!input.NextEvent(event, "") || event.kind == InputEvent::Kind::kEndSession) return 0;
  }

  try {
    StartWindowSystem(display, input, COLS, LINES);
    session.StartedWindowSystem();
    const int result = program();
    session.End();
    return result;
  } catch (...) {
    // Uncaught, the exception would end the process without unwinding and
    // leave the terminal raw.
    session.End();
    throw;
  }
}

}  // namespace platform

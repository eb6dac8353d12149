// saldora_monkey [EVENTS] [SEED]: the whole program under the headless
// driver on a full ledger (1337 transactions, 1337 deleted ones, 30
// accounts), fed random keys, typed characters, clicks, double clicks,
// drags, wheel turns and resizes from a fixed seed, so that a failure
// replays. Every dialog is reachable: the program's keys and menus are in
// the mix. It fails on a crash (the sanitizers'), on a hang (the program
// takes more than a second over one step), and at the end on a ledger whose
// sums differ from a recomputation or on a ledger file it saved that does
// not load. A program that ends (by Alt+F4, "Lopeta") starts again on the
// full ledger and the events go on.
//
// The program may write only inside the run's own folder: its file dialogs
// move through the whole file system, and random names typed into the save
// dialog would otherwise make files wherever they led.
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/program.h"
#include "benchmarks/full_ledger.h"
#include "ledger/ledger_file.h"
#include "platform/charset.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/headless.h"
#include "platform/resource.h"
#include "platform/styles.h"
#include "platform/virtual_keys.h"
#include "platform/window.h"
#include "state/main_window_state.h"
#include "tests/support/sandbox_file_operations.h"
#include "tests/support/temporary_folder.h"

namespace saldora {
extern const platform::ResourceModule kResources;
}

namespace {

namespace fs = std::filesystem;
using platform::HeadlessDriver;
using platform::WORD;

constexpr platform::DOSDATETIME kToday{1992, 6, 15, 12, 0, 0};
constexpr long kDefaultEvents = 10000;
constexpr unsigned kDefaultSeed = 1992;
constexpr const char* kLedgerName = "TAYSI.SDO";

// ---- The hang watchdog -------------------------------------------------------
// Armed afresh at every step; if the program does not come back for the next
// one within the limit, the handler says what the last event was (a text
// prepared beforehand, as a handler may only write) and aborts.
char lastEvent[160] = "the program's start";

void OnHang(int) {
  static const char kPrefix[] = "saldora_monkey: a step took more than a second after ";
  (void)!write(STDERR_FILENO, kPrefix, sizeof kPrefix - 1);
  (void)!write(STDERR_FILENO, lastEvent, strnlen(lastEvent, sizeof lastEvent));
  (void)!write(STDERR_FILENO, "\n", 1);
  std::signal(SIGABRT, SIG_DFL);
  std::abort();
}

void ArmWatchdog() {
  itimerval timer{};
  timer.it_value.tv_sec = 1;
  setitimer(ITIMER_REAL, &timer, nullptr);
}

void DisarmWatchdog() {
  itimerval timer{};
  setitimer(ITIMER_REAL, &timer, nullptr);
}

// ---- The events ------------------------------------------------------------------
struct KeyChoice {
  WORD key;
  const char* name;
};

// The keys that do something in the program or its dialogs; the function
// keys come with every combination of modifiers, so every accelerator is
// met.
const KeyChoice kKeys[] = {
    {platform::VK_TAB, "Tab"},       {platform::VK_RETURN, "Enter"},   {platform::VK_ESCAPE, "Esc"},
    {platform::VK_UP, "Up"},         {platform::VK_DOWN, "Down"},      {platform::VK_LEFT, "Left"},
    {platform::VK_RIGHT, "Right"},   {platform::VK_PRIOR, "PageUp"},   {platform::VK_NEXT, "PageDown"},
    {platform::VK_HOME, "Home"},     {platform::VK_END, "End"},        {platform::VK_SPACE, "Space"},
    {platform::VK_BACK, "Backspace"}, {platform::VK_DELETE, "Delete"}, {platform::VK_F1, "F1"},
    {platform::VK_F2, "F2"},         {platform::VK_F3, "F3"},          {platform::VK_F4, "F4"},
    {platform::VK_F5, "F5"},         {platform::VK_F6, "F6"},          {platform::VK_F7, "F7"},
    {platform::VK_F8, "F8"},         {platform::VK_F9, "F9"},          {platform::VK_F10, "F10"},
    {platform::VK_F11, "F11"},       {platform::VK_F12, "F12"},
};

// What a person of this household types: digits and the signs of dates and
// amounts, letters with the Finnish ones (Windows-1252), blanks.
const char kTyped[] = "0123456789.,-+/ abcdefghijklmnopqrstuvwxyzABCKLMNOPST\xE4\xF6\xE5\xC4\xD6\xC5";

class Monkey {
 public:
  Monkey(long events, unsigned seed) : left_(events), random_(seed) {}

  long Left() const { return left_; }

  // One event of the program's input.
  void Next(HeadlessDriver& d) {
    --left_;
    const unsigned what = Pick(100);
    if (what < 40) {
      const KeyChoice& key = kKeys[Pick(std::size(kKeys))];
      const bool function = key.key >= platform::VK_F1 && key.key <= platform::VK_F12;
      const bool shift = Pick(function ? 3 : 5) == 0;
      const bool control = function && Pick(4) == 0;
      const bool alt = function ? Pick(3) == 0 : Pick(12) == 0;
      Note("key %s%s%s%s", shift ? "Shift+" : "", control ? "Ctrl+" : "", alt ? "Alt+" : "", key.name);
      d.Key(key.key, shift, control, alt);
    } else if (what < 50) {
      // A menu or a mnemonic.
      const WORD letter = static_cast<WORD>('A' + Pick(26));
      Note("key Alt+%c", letter);
      d.Key(letter, false, false, true);
    } else if (what < 75) {
      std::string text;
      for (unsigned n = 1 + Pick(8); n > 0; --n) text += kTyped[Pick(sizeof kTyped - 1)];
      Note("typing \"%s\"", text.c_str());
      d.Type(text);
    } else if (what < 85) {
      const int x = static_cast<int>(Pick(ScreenWidth()));
      const int y = static_cast<int>(Pick(ScreenHeight()));
      const int button = Pick(4) == 0 ? 1 : 0;
      Note("%s click at %d, %d", button == 0 ? "left" : "right", x, y);
      d.ClickScreen(x, y, button);
    } else if (what < 91) {
      const platform::HWND window = platform::GetActiveWindow();
      if (!window) return Next(d);
      const platform::POINT at = ClientPoint(window);
      Note("double click at %d, %d of the active window", at.x, at.y);
      d.DoubleClick(window, at.x, at.y);
    } else if (what < 95) {
      const platform::HWND window = platform::GetActiveWindow();
      if (!window) return Next(d);
      const platform::POINT from = ClientPoint(window);
      const platform::POINT to = ClientPoint(window);
      Note("drag from %d, %d to %d, %d of the active window", from.x, from.y, to.x, to.y);
      d.Drag(window, from, to);
    } else if (what < 99) {
      const platform::HWND window = platform::GetFocus() ? platform::GetFocus() : platform::GetActiveWindow();
      if (!window) return Next(d);
      const bool up = Pick(2) == 0;
      Note("wheel %s", up ? "up" : "down");
      d.Wheel(window, up);
    } else {
      const int columns = 20 + static_cast<int>(Pick(140));
      const int rows = 8 + static_cast<int>(Pick(50));
      Note("resize to %d x %d", columns, rows);
      d.Resize(columns, rows);
    }
  }

 private:
  unsigned Pick(std::size_t below) { return static_cast<unsigned>(random_() % below); }

  static unsigned ScreenWidth() { return static_cast<unsigned>(platform::GetSystemMetrics(platform::SM_CXSCREEN)); }
  static unsigned ScreenHeight() { return static_cast<unsigned>(platform::GetSystemMetrics(platform::SM_CYSCREEN)); }

  platform::POINT ClientPoint(platform::HWND window) {
    platform::RECT client;
    platform::GetClientRect(window, &client);
    return {static_cast<int>(Pick(static_cast<std::size_t>(std::max(client.right, 1)))),
            static_cast<int>(Pick(static_cast<std::size_t>(std::max(client.bottom, 1))))};
  }

  template <typename... Args>
  void Note(const char* format, Args... args) {
    char text[120];
    std::snprintf(text, sizeof text, format, args...);
    std::snprintf(lastEvent, sizeof lastEvent, "event %ld: %s", left_, text);
  }

  long left_;
  std::mt19937 random_;
};

// ---- The checks at the end -----------------------------------------------------
bool Fail(const std::string& why) {
  std::fprintf(stderr, "saldora_monkey: %s\n", why.c_str());
  return false;
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

saldora::Ledger EmptyLedger() { return saldora::Ledger(saldora::LedgerCalendar{&UGETYDAY, &UGETMONTH}); }

// The ledger's sums against those computed afresh from its transactions.
bool SumsHold(const saldora::Ledger& ledger) {
  const std::vector<uint8_t> bytes = saldora::EncodeLedgerFile(ledger);
  saldora::Ledger again = EmptyLedger();
  if (saldora::DecodeLedgerFile(bytes, again) != saldora::LoadResult::kLoaded) {
    return Fail("the program's ledger does not encode as a file that loads");
  }
  saldora::RecomputeTotals(again);
  if (saldora::EncodeLedgerFile(again) != bytes) return Fail("the ledger's sums differ from a recomputation");
  return true;
}

// Every ledger file in the run's folder, the ones the program saved among
// them, loads.
bool FilesLoad(const fs::path& folder) {
  bool ok = true;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const fs::path& path = entry.path();
    std::string extension = path.extension().string();
    for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (extension != ".SDO") continue;
    saldora::Ledger ledger = EmptyLedger();
    if (saldora::DecodeLedgerFile(ReadBytes(path), ledger) != saldora::LoadResult::kLoaded) {
      ok = Fail("a saved ledger file does not load: " + path.string());
    }
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const long events = argc > 1 ? std::strtol(argv[1], nullptr, 10) : kDefaultEvents;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : kDefaultSeed;
  if (events <= 0) {
    std::fprintf(stderr, "usage: saldora_monkey [EVENTS] [SEED]\n");
    return 2;
  }
  const test_support::TemporaryFolder folder("saldora-monkey");
  if (!folder.ok()) return Fail(folder.why()), 1;
  fs::create_directory(folder.path() / "settings");
  setenv("XDG_STATE_HOME", folder.PathOf("state").c_str(), 1);
  fs::create_directory(folder.path() / "runtime");
  setenv("XDG_RUNTIME_DIR", folder.PathOf("runtime").c_str(), 1);
  // No print job of random input reaches a real printer: the print system
  // is one that is not there.
  setenv("CUPS_SERVER", folder.PathOf("no-print-system").c_str(), 1);
  const std::string start = platform::GetCurrentDir();
  platform::SetCurrentDir(folder.path().c_str());
  test_support::SandboxFileOperations sandbox(folder.path());
  platform::ScopedFileOperations sandboxed(sandbox);
  std::signal(SIGALRM, OnHang);

  Monkey monkey(events, seed);
  bool checked = false;
  bool ok = true;
  int starts = 0;
  // How often each window was the active one when an event came: what the
  // run reached.
  std::map<std::string, long> seen;
  const auto began = std::chrono::steady_clock::now();
  while (!checked) {
    // Each start is on the full ledger as it was made, so that the events
    // always meet a full table.
    const std::vector<uint8_t> full = saldora::EncodeLedgerFile(benchmarks::FullLedger(true));
    std::ofstream(folder.PathOf(kLedgerName), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(full.data()), static_cast<std::streamsize>(full.size()));
    ++starts;
    HeadlessDriver driver(100, 40);
    driver.FixClock(kToday);
    driver.UseSettingsFolder(folder.PathOf("settings"));
    std::function<void(HeadlessDriver&)> step;
    int closing = 0;
    step = [&](HeadlessDriver& d) {
      ArmWatchdog();
      char caption[80] = {};
      platform::GetWindowText(platform::GetActiveWindow(), caption, sizeof caption);
      ++seen[caption];
      if (monkey.Left() > 0) {
        monkey.Next(d);
        d.Then(step);
        return;
      }
      // The events are spent: out of every dialog and menu, then the checks
      // on the main window's ledger.
      const bool atRest = state::mainWindow.handle && platform::IsWindowEnabled(state::mainWindow.handle) &&
                          platform::GetActiveWindow() == state::mainWindow.handle;
      if (!atRest && closing++ < 50) {
        std::snprintf(lastEvent, sizeof lastEvent, "Esc %d at the end", closing);
        d.Key(closing % 5 == 4 ? platform::VK_RETURN : platform::VK_ESCAPE);
        d.Then(step);
        return;
      }
      DisarmWatchdog();
      if (!atRest) ok = Fail("the program does not come back to its main window");
      if (state::mainWindow.data != nullptr) ok = SumsHold(state::TheLedger()) && ok;
      checked = true;
    };
    driver.Then(step);
    const platform::HINSTANCE instance = platform::CreateModuleInstance(&saldora::kResources);
    app::RunProgram(instance, false, kLedgerName, platform::SW_SHOWNORMAL);
    platform::DestroyModuleInstance(instance);
    DisarmWatchdog();
  }
  ok = FilesLoad(folder.path()) && ok;
  platform::SetCurrentDir(start.c_str());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("saldora_monkey: the windows the events met:\n");
  for (const auto& [caption, count] : seen) {
    std::printf("%8ld  %s\n", count, platform::AnsiToUtf8(caption).c_str());
  }
  std::printf("saldora_monkey: %ld events, seed %u, %d starts, %.1f s: %s\n", events, seed, starts, seconds,
              ok ? "no fault" : "FAILED");
  return ok ? 0 : 1;
}

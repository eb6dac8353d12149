// From a key to the screen: the program on a full ledger under the headless
// driver, the time from giving one key to the moment the program waits
// again, its cell grid drawn and the damaged rows known. Each iteration
// gives the key, then an untimed key that undoes it (Up after Down, Esc
// after F4), so that every iteration starts from the same screen.
//
// The same keys with "/terminal" also show the screen on the terminal front
// end's display, on an ncurses screen (xterm-256color) that writes into a
// file: their counters tell the bytes a terminal receives per key and the
// cells that changed.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "benchmarks/full_ledger_program.h"
#include "platform/headless.h"
#include "platform/terminal_output.h"
#include "platform/virtual_keys.h"

#define NCURSES_NOMACROS
#include <curses.h>

namespace {

using platform::HeadlessDriver;

constexpr int kColumns = 120;
constexpr int kRows = 45;

// A key, or with typed set the key of a character.
struct Press {
  platform::WORD key = 0;
  bool shift = false;
  char typed = 0;
};

void Give(HeadlessDriver& driver, const Press& press) {
  if (press.typed != 0) {
    driver.Type(std::string(1, press.typed));
  } else {
    driver.Key(press.key, press.shift);
  }
}

constexpr Press kF4{platform::VK_F4};
constexpr Press kF6{platform::VK_F6};
constexpr Press kShiftF6{platform::VK_F6, true};

struct KeyCase {
  std::string name;
  std::vector<Press> setup;  // once, from the transaction list as the program starts
  Press key;                 // timed
  Press undo;                // not timed
};

// F6 and Shift+F6 from each of the five views, the list's moves, the entry
// dialog's opening and closing, and a character typed into its description.
std::vector<KeyCase> Cases() {
  static const char* const kViews[] = {"list", "totals-by-month", "totals-by-account", "accounts-by-month",
                                       "monthly"};
  std::vector<KeyCase> cases;
  for (int view = 0; view < 5; ++view) {
    const std::vector<Press> setup(static_cast<std::size_t>(view), kF6);
    cases.push_back({std::string("F6/from:") + kViews[view], setup, kF6, kShiftF6});
    cases.push_back({std::string("Shift+F6/from:") + kViews[view], setup, kShiftF6, kF6});
  }
  cases.push_back({"Down/list", {}, {platform::VK_DOWN}, {platform::VK_UP}});
  cases.push_back({"PageDown/list", {}, {platform::VK_NEXT}, {platform::VK_PRIOR}});
  cases.push_back({"End/list", {}, {platform::VK_END}, {platform::VK_HOME}});
  cases.push_back({"F4/list", {}, kF4, {platform::VK_ESCAPE}});
  cases.push_back({"Esc/entry", {kF4}, {platform::VK_ESCAPE}, kF4});
  // The description is the dialog's first field; End leaves its text
  // unselected, so that the character goes after it.
  cases.push_back({"Character/entry-description",
                   {kF4, {platform::VK_END}},
                   {0, false, 'x'},
                   {platform::VK_BACK}});
  return cases;
}

// The terminal front end's display on an ncurses screen that writes into an
// unnamed file, whose size tells the bytes written; the cells that changed
// are counted by the same rule the display writes by.
class CountingTerminal final : public platform::Display {
 public:
  CountingTerminal() {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    output_ = std::tmpfile();
    input_ = std::fopen("/dev/null", "r");
    if (output_ == nullptr || input_ == nullptr) return;
    char type[] = "xterm-256color";
    screen_ = newterm(type, output_, input_);
    if (screen_ == nullptr) return;
    set_term(screen_);
    // Input from /dev/null is always ready; ncurses would take that for
    // typeahead and put its output off.
    typeahead(-1);
    resize_term(kRows, kColumns);
    start_color();
    display_.emplace(platform::terminal::DepthOf(COLORS), platform::terminal::CharacterSet::kUnicode);
  }
  ~CountingTerminal() override {
    if (screen_ != nullptr) {
      endwin();
      delscreen(screen_);
    }
    if (output_ != nullptr) std::fclose(output_);
    if (input_ != nullptr) std::fclose(input_);
  }
  CountingTerminal(const CountingTerminal&) = delete;
  CountingTerminal& operator=(const CountingTerminal&) = delete;

  bool Ready() const { return display_.has_value(); }
  long Bytes() const {
    struct stat status {};
    return fstat(fileno(output_), &status) == 0 ? static_cast<long>(status.st_size) : 0;
  }
  long ChangedCells() const { return changedCells_; }

  void Show(const platform::CellGrid& grid, const platform::DisplayState& state) override {
    changedCells_ += static_cast<long>(counted_.Update(grid).size());
    display_->Show(grid, state);
    std::fflush(output_);
  }
  void Beep() override {}

 private:
  std::FILE* output_ = nullptr;
  std::FILE* input_ = nullptr;
  SCREEN* screen_ = nullptr;
  std::optional<platform::terminal::CursesDisplay> display_;
  platform::terminal::ShownCells counted_;
  long changedCells_ = 0;
};

void BM_Key(benchmark::State& state, const KeyCase& c, bool terminal) {
  const benchmarks::FullLedgerFolder folder("saldora-key-benchmark");
  HeadlessDriver driver(kColumns, kRows);
  std::optional<CountingTerminal> counting;
  if (terminal) {
    counting.emplace();
    if (!counting->Ready()) {
      state.SkipWithError("no ncurses screen for xterm-256color");
      return;
    }
    driver.AlsoShowOn(&*counting);
  }

  using Clock = std::chrono::steady_clock;
  Clock::time_point given;
  long damagedRows = 0;
  long bytesBefore = 0;
  long cellsBefore = 0;
  long bytes = 0;
  long cells = 0;
  HeadlessDriver::Step timed;
  HeadlessDriver::Step shown;
  // Runs each time the program waits with the last key's screen shown.
  timed = [&](HeadlessDriver& d) {
    if (!state.KeepRunning()) return;  // no more steps: the program ends
    if (counting) {
      bytesBefore = counting->Bytes();
      cellsBefore = counting->ChangedCells();
    }
    d.Then(shown);
    given = Clock::now();
    Give(d, c.key);
  };
  shown = [&](HeadlessDriver& d) {
    const auto elapsed = Clock::now() - given;
    state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
    damagedRows += d.LastDamagedRows();
    if (counting) {
      bytes += counting->Bytes() - bytesBefore;
      cells += counting->ChangedCells() - cellsBefore;
    }
    Give(d, c.undo);
    d.Then(timed);
  };
  driver.Then([&](HeadlessDriver& d) {
    for (const Press& press : c.setup) Give(d, press);
    d.Then(timed);
  });
  benchmarks::RunProgramOn(folder, driver);

  const auto average = benchmark::Counter::kAvgIterations;
  state.counters["damaged_rows"] = benchmark::Counter(static_cast<double>(damagedRows), average);
  if (counting) {
    state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes), average);
    state.counters["changed_cells"] = benchmark::Counter(static_cast<double>(cells), average);
    state.counters["bytes_per_cell"] = cells > 0 ? static_cast<double>(bytes) / static_cast<double>(cells) : 0.0;
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (const KeyCase& c : Cases()) {
    for (const bool terminal : {false, true}) {
      const std::string name = "BM_Key/" + c.name + (terminal ? "/terminal" : "");
      benchmark::RegisterBenchmark(name.c_str(), BM_Key, c, terminal)
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

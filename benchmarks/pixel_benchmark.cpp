// Drawing in pixels: a line of the transaction list in the fixed font on
// the pixel surface, and the whole main window on the full ledger painted
// again, at 1x and 2x (the benchmark's argument).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "benchmarks/full_ledger.h"
#include "ledger/ledger_file.h"
#include "platform/headless.h"
#include "platform/pixel/pixel_screen.h"
#include "platform/resource.h"
#include "platform/window.h"
#include "state/main_window_state.h"

namespace saldora {
extern const platform::ResourceModule kResources;
}

namespace {

void BM_PixelTextLine(benchmark::State& state) {
  platform::pixel::PixelScreen screen(800, 600, static_cast<int>(state.range(0)));
  if (!screen.Loaded()) {
    state.SkipWithError(screen.Error().c_str());
    return;
  }
  const std::string line =
      " 347  12.31.92  Sahkolasku, Helsingin Energia, joulukuu   612.40-  Sahko              ";
  const platform::Region clip(platform::RECT{0, 0, 800, 600});
  const platform::TextStyle style{0, true, platform::RGB(255, 255, 255), -1, platform::TextFont::kFixed};
  for (auto _ : state) {
    screen.Surface().DrawText(4, 100, line, style, clip);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PixelTextLine)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The program on the full ledger on an 800 x 600 screen of pixels; each
// iteration paints the main window's client area and its transaction list
// again, a screenful of text.
void BM_PixelRepaintMainWindow(benchmark::State& state) {
  platform::pixel::PixelScreen screen(800, 600, static_cast<int>(state.range(0)));
  if (!screen.Loaded()) {
    state.SkipWithError(screen.Error().c_str());
    return;
  }
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "saldora-pixel-benchmark";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "FULL.SDO").string();
  {
    saldora::Ledger ledger = benchmarks::FullLedger();
    saldora::RecomputeTotals(ledger);
    const std::vector<uint8_t> bytes = saldora::EncodeLedgerFile(ledger);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
  }
  platform::HeadlessDriver driver(screen.Surface(), screen.Look());
  driver.UseSettingsFolder(folder.string());
  driver.Then([&state](platform::HeadlessDriver&) {
    const platform::HWND window = state::mainWindow.handle;
    const platform::HWND list = state::mainWindow.transactionList;
    for (auto _ : state) {
      platform::InvalidateRect(window, nullptr, 1);
      platform::InvalidateRect(list, nullptr, 1);
      platform::UpdateWindow(window);
      platform::UpdateWindow(list);
      benchmark::ClobberMemory();
    }
  });
  const platform::HINSTANCE instance = platform::CreateModuleInstance(&saldora::kResources);
  app::RunProgram(instance, false, path.c_str(), platform::SW_SHOWNORMAL);
  platform::DestroyModuleInstance(instance);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PixelRepaintMainWindow)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

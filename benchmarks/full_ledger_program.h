// The program on the full ledger, for the benchmarks that measure it as it
// runs: a folder with the ledger file FULL.SDO (and the settings files),
// and the program started on it under a headless driver whose steps the
// benchmark has given.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "benchmarks/full_ledger.h"
#include "ledger/ledger_file.h"
#include "platform/headless.h"
#include "platform/resource.h"
#include "platform/window.h"

namespace saldora {
extern const platform::ResourceModule kResources;
}

namespace benchmarks {

class FullLedgerFolder {
 public:
  explicit FullLedgerFolder(const std::string& name, const saldora::Ledger& ledger = FullLedger())
      : folder_(std::filesystem::temp_directory_path() / name) {
    std::filesystem::create_directories(folder_);
    const std::vector<uint8_t> bytes = saldora::EncodeLedgerFile(ledger);
    std::ofstream(LedgerPath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  ~FullLedgerFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  FullLedgerFolder(const FullLedgerFolder&) = delete;
  FullLedgerFolder& operator=(const FullLedgerFolder&) = delete;

  std::string Path() const { return folder_.string(); }
  std::string LedgerPath() const { return (folder_ / "FULL.SDO").string(); }

 private:
  std::filesystem::path folder_;
};

// Runs the program on the folder's ledger until driver's steps run out.
inline void RunProgramOn(const FullLedgerFolder& folder, platform::HeadlessDriver& driver) {
  driver.UseSettingsFolder(folder.Path());
  const platform::HINSTANCE instance = platform::CreateModuleInstance(&saldora::kResources);
  app::RunProgram(instance, false, folder.LedgerPath().c_str(), platform::SW_SHOWNORMAL);
  platform::DestroyModuleInstance(instance);
}

}  // namespace benchmarks

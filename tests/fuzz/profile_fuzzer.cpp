// Fuzzes the settings-file reader and writer with any file contents. Reading
// must stay inside its buffer; a key written must read back as written, and
// writing it again must change nothing else of the file.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/profile.h"
#include "tests/support/temporary_folder.h"

namespace {

// The settings folder of the whole run, under $TMPDIR, removed at its end.
std::string Folder() {
  static const test_support::TemporaryFolder folder("profile_fuzzer");
  static const bool set = [] {
    if (!folder.ok()) std::abort();
    platform::SetSettingsFolder(folder.path().c_str());
    return true;
  }();
  (void)set;
  return folder.path().string();
}

std::string ReadBack(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const std::string path = Folder() + "/FUZZ.INI";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  char value[16];
  std::memset(value, '#', sizeof value);
  platform::GetPrivateProfileString("Saldora", "Window", "", value, 8, "FUZZ.INI");
  for (std::size_t i = 8; i < sizeof value; ++i) {
    if (value[i] != '#') std::abort();  // written past the buffer
  }
  (void)platform::GetPrivateProfileInt("intl", "iDate", 0, "FUZZ.INI");

  if (!platform::WritePrivateProfileString("Saldora", "SaveSettings", "1", "FUZZ.INI")) return 0;
  char back[8];
  platform::GetPrivateProfileString("Saldora", "SaveSettings", "", back, sizeof back, "FUZZ.INI");
  if (std::strcmp(back, "1") != 0) std::abort();
  const std::string once = ReadBack(path);
  if (!platform::WritePrivateProfileString("Saldora", "SaveSettings", "1", "FUZZ.INI")) std::abort();
  if (ReadBack(path) != once) std::abort();
  return 0;
}

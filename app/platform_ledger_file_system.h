// The ledger's file system over the platform's file services, so that every
// failure leaves the platform's error code for the program's messages and
// tests can put faults into the calls beneath it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "ledger/ledger_file.h"

namespace app {

// Paths are the host's (UTF-8). FileError codes are the platform's
// extended error codes, the ones GetLastFileError (and so UGETERRORCODE)
// reports; a failed call leaves its code there too.
//
// A save writes a hidden temporary file beside the target (so the rename
// stays within one file system, and the file dialog does not list it),
// writes a ledger file in its five parts with one write each, flushes it to
// disk, gives it the old file's permission bits (a new file gets 0666 less
// the umask) and renames it over the target. Through a symbolic link it
// replaces the file that the link points to. Any failure removes the
// temporary file and leaves the old one as it was.
class PlatformLedgerFileSystem : public saldora::LedgerFileSystem {
 public:
  // Called with true once a file is open for reading and with false once it
  // is closed again: the span of a load that shows the busy cursor.
  using ReadingIndicator = std::function<void(bool reading)>;

  PlatformLedgerFileSystem() = default;
  explicit PlatformLedgerFileSystem(ReadingIndicator reading) : reading_(std::move(reading)) {}

  bool ReadFile(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& bytes,
                saldora::FileError& error) override;
  bool WriteAtomically(const std::string& path, std::span<const uint8_t> bytes,
                       saldora::FileError& error) override;

 private:
  ReadingIndicator reading_;
};

}  // namespace app

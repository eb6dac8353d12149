// The ledger's file system over the platform's file services, so that every
// failure leaves the platform's error code for the program's messages and
// tests can put faults into the calls beneath it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/ledger_file.h"

namespace app {

// Paths are the host's (UTF-8). FileError codes are the platform's
// extended error codes, the ones GetLastFileError (and so UGETERRORCODE)
// reports; a failed call leaves its code there too.
//
// A save writes the ledger file in its five parts with one write each and
// flushes it to disk. Through a symbolic link it saves the file that the
// link points to. A file that is there already is saved only when this user
// may write it (a folder, a device or a pipe never), whatever its folder
// allows: renaming over a file needs only the folder's leave, and must not
// replace a ledger its owner made read-only.
//
// The usual save writes a hidden temporary file beside the target (so the
// rename stays within one file system, and the file dialog does not list
// it), gives it the old file's owner, group and permission bits (a new file
// gets 0666 less the umask) and renames it over the target.
//
// Where a rename cannot stand in for the file, the save writes the file in
// place: when the file has other names (hard links) that must go on seeing
// it, when the folder may not be written (or, being a sticky shared one,
// refuses the rename), and when the temporary file cannot take the old
// owner or mode. The old bytes are first copied into the backup folder and
// flushed; should writing the file then fail, they are put back. Only a
// backup that could not be put back stays in the backup folder.
//
// Any failure leaves the old file as it was and nothing else behind.
class PlatformLedgerFileSystem : public saldora::LedgerFileSystem {
 public:
  // Called with true once a file is open for reading and with false once it
  // is closed again: the span of a load that shows the busy cursor.
  using ReadingIndicator = std::function<void(bool reading)>;

  PlatformLedgerFileSystem() = default;
  explicit PlatformLedgerFileSystem(ReadingIndicator reading) : reading_(std::move(reading)) {}
  // The folder for the old bytes of a file saved in place, made when first
  // needed. Without one, a save that would have to be made in place is
  // refused, as it could not be made safely.
  explicit PlatformLedgerFileSystem(std::string backupFolder) : backupFolder_(std::move(backupFolder)) {}

  bool ReadFile(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& bytes,
                saldora::FileError& error) override;
  bool WriteAtomically(const std::string& path, std::span<const uint8_t> bytes,
                       saldora::FileError& error) override;

 private:
  ReadingIndicator reading_;
  std::string backupFolder_;
};

// The folder where a program keeps its state of its own, named after the
// program: $XDG_STATE_HOME/<program>, else ~/.local/state/<program>. Empty
// when the environment names no absolute folder for either.
std::string UserStateFolder(std::string_view program);

}  // namespace app

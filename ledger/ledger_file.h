// The ledger file: a 15-byte header and the ledger's tables and totals as
// packed little-endian records, and loading and saving over a file system
// that the caller provides. Pure results only: the caller turns them into its
// messages.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ledger/ledger.h"
#include "ledger/records.h"

namespace saldora {

namespace ledger_file_layout {
inline constexpr std::size_t kMagic = 0;
inline constexpr std::size_t kVersion = 5;
inline constexpr std::size_t kTransactionCount = 9;
inline constexpr std::size_t kDeletedCount = 11;
inline constexpr std::size_t kAccountCount = 13;
inline constexpr std::size_t kHeaderSize = 15;
}  // namespace ledger_file_layout

inline constexpr std::array<uint8_t, 5> kLedgerFileMagic = {'S', 'L', 'D', 'W', 0};
// The single-precision 0.982, little-endian. Compared as bytes: for a normal
// number that is the same as comparing the values exactly.
inline constexpr std::array<uint8_t, 4> kLedgerFileVersion = {0x5A, 0x64, 0x7B, 0x3F};

// The byte size of a file holding tables of these counts.
constexpr std::size_t LedgerFileSize(std::size_t transactions, std::size_t deleted,
                                     std::size_t accounts) {
  return ledger_file_layout::kHeaderSize + kTransactionRecordSize * (transactions + deleted) +
         kAccountRecordSize * accounts + kLedgerTotalsSize;
}

inline constexpr std::size_t kEmptyLedgerFileSize = LedgerFileSize(0, 0, 0);
// No file that this program accepts has more meaningful bytes than this; a
// longer file's excess is never looked at.
inline constexpr std::size_t kMaxLedgerFileSize =
    LedgerFileSize(MAX_TRANSACTIONS, MAX_TRANSACTIONS, MAX_ACCOUNT_RECORDS);
static_assert(kEmptyLedgerFileSize == 233);

enum class LoadResult {
  kLoaded,
  kCannotOpen,         // error holds the file system's code
  kReadFailed,         // error holds the file system's code
  kNotForThisProgram,  // wrong magic, or a count outside the table limits
  kWrongVersion,       // any version but 0.982, older or newer
};

struct LoadOutcome {
  LoadResult result = LoadResult::kLoaded;
  int error = 0;
};

enum class SaveResult {
  kSaved,
  kCannotCreate,  // the temporary file could not be made; error holds the code
  kWriteFailed,   // a write, the flush, or the final rename failed; the code
};

struct SaveOutcome {
  SaveResult result = SaveResult::kSaved;
  int error = 0;
};

// Exactly LedgerFileSize(t, d, a) bytes. Each table's count is bounded by its
// limit and by the records the table holds, so a damaged ledger still yields a
// file this program loads. Text fields are written whole, the stale bytes
// after their NUL included, so a loaded file saves back to the same bytes.
std::vector<uint8_t> EncodeLedgerFile(const Ledger& ledger);

// Gives kLoaded, kNotForThisProgram or kWrongVersion. A file that ends early
// is no error: tables hold the whole records present and the missing part of
// the totals stays zero. Only on kLoaded is the ledger replaced, by one that
// keeps its calendar and busy indicator, starts from a full reset and has its
// date counters scanned; otherwise it is untouched.
LoadResult DecodeLedgerFile(std::span<const uint8_t> bytes, Ledger& ledger);

// Where a file operation failed, with the error code that the file system
// reports for it (its own numbering: the caller knows which).
struct FileError {
  enum Step { kNone, kOpen, kRead, kCreate, kWrite, kSync, kClose, kRename };
  Step step = kNone;
  int code = 0;
};

// The file operations of loading and saving, behind an interface so that
// tests can put faults into them.
class LedgerFileSystem {
 public:
  virtual ~LedgerFileSystem() = default;

  // Reads the file from its start, at most maxBytes. False with kOpen or
  // kRead on failure.
  virtual bool ReadFile(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& bytes,
                        FileError& error) = 0;

  // Replaces the file by exactly these bytes, or leaves the old file as it
  // was and nothing else behind. False with the step that failed.
  virtual bool WriteAtomically(const std::string& path, std::span<const uint8_t> bytes,
                               FileError& error) = 0;
};

// Reads and decodes a ledger file into the ledger; on any failure the ledger
// is untouched.
LoadOutcome LoadLedgerFile(LedgerFileSystem& files, const std::string& path, Ledger& ledger);

// Encodes the ledger and replaces the file by it; the ledger is not changed.
// A failure to make the temporary file is kCannotCreate; every later failure
// is kWriteFailed, and the old file is left as it was.
SaveOutcome SaveLedgerFile(LedgerFileSystem& files, const std::string& path, const Ledger& ledger);

}  // namespace saldora

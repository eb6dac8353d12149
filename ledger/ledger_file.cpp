// Encoding and decoding of the ledger file, and loading and saving it over a
// LedgerFileSystem.
#include "ledger/ledger_file.h"

#include <algorithm>
#include <utility>

#include "ledger/record_codec.h"

namespace saldora {
namespace {

void StoreInt16(uint8_t* out, int16_t value) {
  const auto bits = static_cast<uint16_t>(value);
  out[0] = static_cast<uint8_t>(bits);
  out[1] = static_cast<uint8_t>(bits >> 8);
}

int16_t LoadInt16(const uint8_t* in) {
  return static_cast<int16_t>(static_cast<uint16_t>(in[0] | (in[1] << 8)));
}

// A count that indexes only records the table really has, within its limit.
template <class Record>
int16_t WritableCount(int16_t count, const std::vector<Record>& table, int16_t limit) {
  const std::size_t bound = std::min<std::size_t>(table.size(), static_cast<std::size_t>(limit));
  return static_cast<int16_t>(std::clamp<std::size_t>(count < 0 ? 0 : count, 0, bound));
}

// lstrcmpi of the header, up to its first NUL, against "SLDW": equal only if
// the first four bytes are those letters in either case and the fifth is NUL.
bool MagicMatches(const uint8_t* header) {
  for (std::size_t i = 0; i < 4; ++i) {
    uint8_t c = header[i];
    if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 'a' + 'A');
    if (c != kLedgerFileMagic[i]) return false;
  }
  return header[4] == 0;
}

bool CountFits(int16_t count, int16_t limit) { return count >= 0 && count <= limit; }

// Reads through the file as successive reads of the whole sizes would: a read
// past the end delivers what is left, and every later read nothing.
class FileCursor {
 public:
  explicit FileCursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  std::span<const uint8_t> Take(std::size_t size) {
    const std::size_t available = std::min(size, bytes_.size() - position_);
    const auto taken = bytes_.subspan(position_, available);
    position_ += available;
    return taken;
  }

 private:
  std::span<const uint8_t> bytes_;
  std::size_t position_ = 0;
};

// Fills a table with the whole records of the bytes read, and leaves the
// zeroed spare record of the fresh ledger when there are none.
template <class Record, std::size_t kSize, class Decode>
void ReadTable(std::span<const uint8_t> bytes, std::vector<Record>& table, int16_t& count,
               Decode decode) {
  const std::size_t records = bytes.size() / kSize;
  if (records == 0) return;
  table.resize(records);  // within the reserved room: no reallocation
  for (std::size_t i = 0; i < records; ++i) {
    table[i] = decode(bytes.subspan(i * kSize).template first<kSize>());
  }
  count = static_cast<int16_t>(records);
}

}  // namespace

std::vector<uint8_t> EncodeLedgerFile(const Ledger& ledger) {
  const int16_t transactions =
      WritableCount(ledger.transactionCount, ledger.transactions, MAX_TRANSACTIONS);
  const int16_t deleted =
      WritableCount(ledger.deletedCount, ledger.deletedTransactions, MAX_TRANSACTIONS);
  const int16_t accounts = WritableCount(ledger.accountCount, ledger.accounts, MAX_ACCOUNT_RECORDS);

  std::vector<uint8_t> bytes(LedgerFileSize(transactions, deleted, accounts));
  uint8_t* out = bytes.data();
  std::copy(kLedgerFileMagic.begin(), kLedgerFileMagic.end(), out + ledger_file_layout::kMagic);
  std::copy(kLedgerFileVersion.begin(), kLedgerFileVersion.end(),
            out + ledger_file_layout::kVersion);
  StoreInt16(out + ledger_file_layout::kTransactionCount, transactions);
  StoreInt16(out + ledger_file_layout::kDeletedCount, deleted);
  StoreInt16(out + ledger_file_layout::kAccountCount, accounts);

  std::size_t offset = ledger_file_layout::kHeaderSize;
  auto next = [&](std::size_t size) {
    uint8_t* at = out + offset;
    offset += size;
    return at;
  };
  for (int i = 0; i < transactions; ++i) {
    EncodeTransaction(ledger.transactions[i],
                      TransactionBytes(next(kTransactionRecordSize), kTransactionRecordSize));
  }
  for (int i = 0; i < deleted; ++i) {
    EncodeTransaction(ledger.deletedTransactions[i],
                      TransactionBytes(next(kTransactionRecordSize), kTransactionRecordSize));
  }
  for (int i = 0; i < accounts; ++i) {
    EncodeAccount(ledger.accounts[i], AccountBytes(next(kAccountRecordSize), kAccountRecordSize));
  }
  EncodeTotals(ledger.totals, TotalsBytes(next(kLedgerTotalsSize), kLedgerTotalsSize));
  return bytes;
}

LoadResult DecodeLedgerFile(std::span<const uint8_t> bytes, Ledger& ledger) {
  FileCursor file(bytes);

  // Header bytes the file lacks read as zero.
  std::array<uint8_t, ledger_file_layout::kHeaderSize> header{};
  const auto headerBytes = file.Take(header.size());
  std::copy(headerBytes.begin(), headerBytes.end(), header.begin());

  if (!MagicMatches(header.data())) return LoadResult::kNotForThisProgram;
  if (!std::equal(kLedgerFileVersion.begin(), kLedgerFileVersion.end(),
                  header.begin() + ledger_file_layout::kVersion)) {
    return LoadResult::kWrongVersion;
  }
  const int16_t transactions = LoadInt16(&header[ledger_file_layout::kTransactionCount]);
  const int16_t deleted = LoadInt16(&header[ledger_file_layout::kDeletedCount]);
  const int16_t accounts = LoadInt16(&header[ledger_file_layout::kAccountCount]);
  // Reading on past an impossible count would misplace every later table.
  if (!CountFits(transactions, MAX_TRANSACTIONS) || !CountFits(deleted, MAX_TRANSACTIONS) ||
      !CountFits(accounts, MAX_ACCOUNT_RECORDS)) {
    return LoadResult::kNotForThisProgram;
  }

  Ledger loaded(ledger.calendar, ledger.busyIndicator);
  ReadTable<TransactionRecord, kTransactionRecordSize>(
      file.Take(kTransactionRecordSize * static_cast<std::size_t>(transactions)),
      loaded.transactions, loaded.transactionCount, DecodeTransaction);
  ReadTable<TransactionRecord, kTransactionRecordSize>(
      file.Take(kTransactionRecordSize * static_cast<std::size_t>(deleted)),
      loaded.deletedTransactions, loaded.deletedCount, DecodeTransaction);
  ReadTable<AccountRecord, kAccountRecordSize>(
      file.Take(kAccountRecordSize * static_cast<std::size_t>(accounts)), loaded.accounts,
      loaded.accountCount, DecodeAccount);

  std::array<uint8_t, kLedgerTotalsSize> totals{};
  const auto totalsBytes = file.Take(totals.size());
  std::copy(totalsBytes.begin(), totalsBytes.end(), totals.begin());
  loaded.totals = DecodeTotals(totals);

  ScanTransactionDates(loaded);
  ledger = std::move(loaded);
  return LoadResult::kLoaded;
}

LoadOutcome LoadLedgerFile(LedgerFileSystem& files, const std::string& path, Ledger& ledger) {
  std::vector<uint8_t> bytes;
  FileError error;
  if (!files.ReadFile(path, kMaxLedgerFileSize, bytes, error)) {
    const LoadResult result =
        error.step == FileError::kOpen ? LoadResult::kCannotOpen : LoadResult::kReadFailed;
    return {result, error.code};
  }
  return {DecodeLedgerFile(bytes, ledger), 0};
}

SaveOutcome SaveLedgerFile(LedgerFileSystem& files, const std::string& path, const Ledger& ledger) {
  const std::vector<uint8_t> bytes = EncodeLedgerFile(ledger);
  FileError error;
  if (files.WriteAtomically(path, bytes, error)) return {};
  const SaveResult result =
      error.step == FileError::kCreate ? SaveResult::kCannotCreate : SaveResult::kWriteFailed;
  return {result, error.code};
}

}  // namespace saldora

// Writes the benchmarks' full ledger (30 accounts, 1337 transactions) as a
// ledger file, for the speed script of the command-line outputs.
#include <cstdio>
#include <fstream>
#include <vector>

#include "benchmarks/full_ledger.h"
#include "ledger/ledger_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE.SDO\n", argv[0]);
    return 2;
  }
  saldora::Ledger ledger = benchmarks::FullLedger();
  saldora::RecomputeTotals(ledger);
  const std::vector<uint8_t> bytes = saldora::EncodeLedgerFile(ledger);
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return out ? 0 : 1;
}

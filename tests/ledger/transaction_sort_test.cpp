// The sort against Shell's sort done the plain way: on many random tables the
// two must leave every record in the same place, equal keys included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ledger/ledger.h"
#include "tests/ledger/ledger_fixture.h"
#include "tests/ledger/plain_ledger.h"

namespace saldora {
namespace {

using testing::CopyText;
using testing::MakeLedger;
using testing::PlainSort;

// Descriptions that compare equal without case, Finnish letters in both
// cases, the characters around z, and texts that share long beginnings.
const char* const kWords[] = {
    "Ruoka",
    "RUOKA",
    "ruoka",
    "rUoKa",
    "\xC4iti",
    "\xE4iti",
    "\xD6ljy",
    "\xF6ljy",
    "\xC5ke",
    "\xE5ke",
    "zeta",
    "Z",
    "",
    "apu",
    "{x}",
    "\x8A\x9A",
    "\x9A\x8A",
    "\xE6",
    "Vuokra tammikuu",
    "VUOKRA helmikuu",
    "Vuokra tammikuu ja helmikuu",
    "Vuokra",
    "S\xE4hk\xF6lasku",
    "s\xC4HK\xD6LASKU",
};

// How a table's descriptions are made: each kind stresses another way in
// which descriptions can be alike.
enum class Texts { kWords, kNumbered, kLongShared, kRandomBytes, kAllSame };

std::string MakeText(Texts texts, std::mt19937& random) {
  switch (texts) {
    case Texts::kWords:
      return kWords[random() % std::size(kWords)];
    case Texts::kNumbered:
      return "Tapahtuma " + std::to_string(random() % 400);
    case Texts::kLongShared: {
      // Alike through the first 20 characters and more, in both cases.
      std::string text = random() % 2 ? "Yhteinen alku on pitk\xE4 " : "YHTEINEN ALKU ON PITK\xC4 ";
      for (unsigned i = random() % 12; i > 0; --i)
        text += static_cast<char>("aA\xE4\xC4zZ"[random() % 6]);
      return text;
    }
    case Texts::kRandomBytes: {
      std::string text;
      for (unsigned i = random() % (kDescriptionSize + 1); i > 0; --i) {
        text += static_cast<char>(1 + random() % 255);
      }
      return text;
    }
    case Texts::kAllSame:
      return "sama";
  }
  return {};
}

TransactionRecord RandomRecord(Texts texts, std::mt19937& random) {
  TransactionRecord record{};
  // Few distinct values of each key, so that equal keys are common.
  const LongDate dates[] = {0,
                            -1,
                            694242000,
                            694328400,
                            700000000,
                            std::numeric_limits<LongDate>::min(),
                            std::numeric_limits<LongDate>::max()};
  record.date = random() % 3 ? dates[random() % std::size(dates)] : static_cast<LongDate>(random());
  const double amounts[] = {0.0,
                            -0.0,
                            1.0,
                            2.5,
                            1e9,
                            std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(),
                            0.01};
  record.amount = random() % 3 ? amounts[random() % std::size(amounts)] : random() % 100000 / 100.0;
  const int16_t accounts[] = {0, 1, 2, 29, -1, 32767, -32768};
  record.account = accounts[random() % std::size(accounts)];

  const std::string text = MakeText(texts, random);
  if (text.size() >= kDescriptionSize) {
    std::memcpy(record.description, text.data(), kDescriptionSize);  // no NUL, as a file may hold
  } else {
    CopyText(record.description, kDescriptionSize, text.c_str());
    // Whatever follows the NUL takes no part in the order.
    for (std::size_t i = text.size() + 1; i < kDescriptionSize; ++i) {
      if (random() % 4 == 0) record.description[i] = static_cast<char>(random());
    }
  }
  return record;
}

// Where the two tables first differ, or empty when every record is in the
// same place with the same bytes.
std::string FirstDifference(const Ledger& sorted, const Ledger& plain) {
  for (int i = 0; i < plain.transactionCount; ++i) {
    const TransactionRecord& a = sorted.transactions[i];
    const TransactionRecord& b = plain.transactions[i];
    if (a.date != b.date || a.account != b.account ||
        std::memcmp(&a.amount, &b.amount, sizeof a.amount) != 0 ||
        std::memcmp(a.description, b.description, kDescriptionSize) != 0) {
      return "record " + std::to_string(i) + ": \"" + std::string(GetDescription(a)) + "\" / \"" +
             std::string(GetDescription(b)) + "\"";
    }
  }
  return {};
}

TEST(SortAgreement, EveryKeyPlacesEveryRecordAsThePlainSort) {
  const int sizes[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 16, 31, 64, 100, 257, 640, 1000, 1336, 1337};
  const Texts kinds[] = {Texts::kWords, Texts::kNumbered, Texts::kLongShared, Texts::kRandomBytes,
                         Texts::kAllSame};
  const int16_t keys[] = {
      SORT_BY_DATE, SORT_BY_DESCRIPTION, SORT_BY_AMOUNT, SORT_BY_ACCOUNT, 4, -1};
  std::mt19937 random(20240);
  for (int size : sizes) {
    // Small tables are cheap, and most of the ways to go wrong show there.
    const int rounds = size < 500 ? 4 : 1;
    for (int round = 0; round < rounds; ++round) {
      for (Texts kind : kinds) {
        std::vector<TransactionRecord> records;
        for (int i = 0; i < size; ++i) records.push_back(RandomRecord(kind, random));
        for (int16_t key : keys) {
          SCOPED_TRACE("round " + std::to_string(round) + ", size " + std::to_string(size) +
                       ", texts " + std::to_string(static_cast<int>(kind)) + ", key " +
                       std::to_string(key));
          Ledger sorted = MakeLedger();
          Ledger plain = MakeLedger();
          for (const TransactionRecord& record : records) {
            testing::AddTransaction(sorted, record);
            testing::AddTransaction(plain, record);
          }
          SortTransactions(sorted, static_cast<SortKey>(key));
          PlainSort(plain, static_cast<SortKey>(key));
          ASSERT_EQ(FirstDifference(sorted, plain), "");
          // Sorting again exchanges equal keys again, also in the same way.
          SortTransactions(sorted, static_cast<SortKey>(key));
          PlainSort(plain, static_cast<SortKey>(key));
          ASSERT_EQ(FirstDifference(sorted, plain), "");
        }
      }
    }
  }
}

}  // namespace
}  // namespace saldora

// Sorting the transaction table. The order must be the one that Shell's sort
// with halving gaps gives when it exchanges whole records, equal keys
// included, so the same comparisons are made in the same sequence; only each
// step is cheaper. The keys are taken out of the records once (descriptions
// numbered by their order), the sort moves small entries of a key and a
// record index, and the records are put in their places once at the end.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "ledger/busy_scope.h"
#include "ledger/ledger.h"
#include "ledger/text_collation.h"

namespace saldora {
namespace {

// Shell's sort with halving gaps. Each exchange of the plain sort moves the
// same record, the one that started at i + gap, one gap down; holding it
// aside and shifting the others up makes the same comparisons in the same
// order with one move per step.
template <class Entry, class MustExchange>
void ShellSort(Entry* entries, int n, const MustExchange& mustExchange) {
  for (int gap = n / 2; gap > 0; gap /= 2) {
    for (int i = 0; i <= n - gap - 1; ++i) {
      if (!mustExchange(entries[i], entries[i + gap])) continue;  // in order: nothing moves
      const Entry moving = entries[i + gap];
      int j = i;
      do {
        entries[j + gap] = entries[j];
        j -= gap;
      } while (j >= 0 && mustExchange(entries[j], moving));
      entries[j + gap] = moving;
    }
  }
}

// Puts every record where the sort took it: the record at order[k] goes to
// k. Follows each cycle of the permutation with one record held aside, so no
// second table is needed; a done place is marked by its own index.
void PlaceRecords(std::vector<TransactionRecord>& table, int16_t* order, int n) {
  for (int start = 0; start < n; ++start) {
    if (order[start] == start) continue;
    const TransactionRecord held = table[start];
    int place = start;
    while (order[place] != start) {
      const int from = order[place];
      table[place] = table[from];
      order[place] = static_cast<int16_t>(place);
      place = from;
    }
    table[place] = held;
    order[place] = static_cast<int16_t>(place);
  }
}

template <class Key>
struct Entry {
  Key key;
  int16_t index;  // of the record in the table before the sort
};

// Dates, amounts and account indices change places only when the earlier is
// strictly greater; an amount that is not a number is never greater nor
// smaller, so it stays where the steps leave it.
template <class Key, class KeyOf>
void SortByValue(std::vector<TransactionRecord>& table, int n, KeyOf keyOf) {
  // On the stack: a sort never asks for memory.
  std::array<Entry<Key>, MAX_TRANSACTIONS> entries;
  for (int i = 0; i < n; ++i) entries[i] = Entry<Key>{keyOf(table[i]), static_cast<int16_t>(i)};
  ShellSort(entries.data(), n, [](const Entry<Key>& earlier, const Entry<Key>& later) {
    return earlier.key > later.key;
  });
  std::array<int16_t, MAX_TRANSACTIONS> order;
  for (int k = 0; k < n; ++k) order[k] = entries[k].index;
  PlaceRecords(table, order.data(), n);
}

// A description's collation key, with room to read a part of it at any place
// up to its end.
constexpr std::size_t kKeyTextSize = (kDescriptionSize + 7) / 8 * 8;
constexpr std::size_t kPartSize = 6;
using DescriptionKey = std::array<unsigned char, kKeyTextSize + kPartSize>;

// How many key bytes every description of the table begins with.
std::size_t SharedPrefix(const DescriptionKey* keys, int n) {
  for (std::size_t place = 0; place < kKeyTextSize; place += 8) {
    uint64_t first;
    std::memcpy(&first, keys[0].data() + place, 8);
    uint64_t differing = 0;
    for (int i = 1; i < n; ++i) {
      uint64_t word;
      std::memcpy(&word, keys[i].data() + place, 8);
      differing |= word ^ first;
    }
    if (differing != 0) {
      // The lowest differing byte in memory is the first differing character.
      uint8_t bytes[8];
      std::memcpy(bytes, &differing, 8);
      std::size_t same = 0;
      while (bytes[same] == 0) ++same;
      return place + same;
    }
  }
  return kKeyTextSize;
}

// A word per description: the key bytes that follow the shared beginning,
// the first highest, above the record's index. Words whose key bytes differ
// compare as the descriptions do.
constexpr int kIndexBits = 16;

uint64_t PartEntry(const DescriptionKey& key, std::size_t place, int index) {
  uint64_t word = 0;
  for (std::size_t b = 0; b < kPartSize; ++b) word = word << 8 | key[place + b];
  return word << kIndexBits | static_cast<uint16_t>(index);
}

int EntryIndex(uint64_t entry) { return static_cast<int>(entry & 0xFFFF); }
uint64_t EntryValue(uint64_t entry) { return entry >> kIndexBits; }

// Numbers the descriptions by their order, equal ones alike, so that each of
// the sort's comparisons is one of two small numbers, however alike the
// descriptions begin. The numbering orders the descriptions once by any
// method, as the order among equal ones does not matter: by the part after
// the shared beginning as plain numbers, and where parts are equal by the
// rest of their keys. A table already in order, as after most dialogs, is
// numbered in one pass.
void RankDescriptions(const DescriptionKey* keys, int n, uint64_t* rankEntries) {
  const std::size_t shared = SharedPrefix(keys, n);
  const std::size_t rest = shared + kPartSize;
  const auto restLess = [keys, rest](uint64_t a, uint64_t b) {
    return std::memcmp(keys[EntryIndex(a)].data() + rest, keys[EntryIndex(b)].data() + rest,
                       keys[0].size() - rest) < 0;
  };
  const auto less = [&restLess](uint64_t a, uint64_t b) {
    if (EntryValue(a) != EntryValue(b)) return EntryValue(a) < EntryValue(b);
    return restLess(a, b);
  };
  std::array<uint64_t, MAX_TRANSACTIONS> order;
  for (int i = 0; i < n; ++i) order[i] = PartEntry(keys[i], shared, i);
  if (!std::is_sorted(order.begin(), order.begin() + n, less)) {
    std::sort(order.begin(), order.begin() + n);
    for (int first = 0; first < n;) {
      int end = first + 1;
      while (end < n && EntryValue(order[end]) == EntryValue(order[first])) ++end;
      if (end - first > 1) std::sort(order.begin() + first, order.begin() + end, restLess);
      first = end;
    }
  }
  uint64_t rank = 0;
  for (int k = 0; k < n; ++k) {
    if (k > 0 && less(order[k - 1], order[k])) ++rank;
    const int index = EntryIndex(order[k]);
    rankEntries[index] = rank << kIndexBits | static_cast<uint16_t>(index);
  }
}

// Equal descriptions are exchanged too.
void SortByDescription(std::vector<TransactionRecord>& table, int n) {
  std::array<uint64_t, MAX_TRANSACTIONS> entries;
  {
    std::array<DescriptionKey, MAX_TRANSACTIONS> keys;
    // The key ends where the description does, at its NUL or its field's end.
    for (int i = 0; i < n; ++i) {
      CollationKey(std::string_view(table[i].description, kDescriptionSize), keys[i].data(),
                   keys[i].size());
    }
    if (n > 0) RankDescriptions(keys.data(), n, entries.data());
  }
  ShellSort(entries.data(), n, [](uint64_t earlier, uint64_t later) {
    return EntryValue(earlier) >= EntryValue(later);
  });
  std::array<int16_t, MAX_TRANSACTIONS> order;
  for (int k = 0; k < n; ++k) order[k] = static_cast<int16_t>(EntryIndex(entries[k]));
  PlaceRecords(table, order.data(), n);
}

}  // namespace

void SortTransactions(Ledger& ledger, SortKey key) {
  BusyScope busy(ledger.busyIndicator);
  std::vector<TransactionRecord>& table = ledger.transactions;
  // The count never passes the table's records nor the entries' room.
  const int n = std::clamp<int>(ledger.transactionCount, 0,
                                std::min<int>(static_cast<int>(table.size()), MAX_TRANSACTIONS));
  switch (key) {
    case SORT_BY_DESCRIPTION:
      SortByDescription(table, n);
      break;
    case SORT_BY_AMOUNT:
      SortByValue<double>(table, n, [](const TransactionRecord& r) { return r.amount; });
      break;
    case SORT_BY_ACCOUNT:
      SortByValue<int16_t>(table, n, [](const TransactionRecord& r) { return r.account; });
      break;
    default:
      SortByValue<LongDate>(table, n, [](const TransactionRecord& r) { return r.date; });
      break;
  }
}

}  // namespace saldora

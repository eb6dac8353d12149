// Sorting the transaction table. The order must be the one that Shell's sort
// with halving gaps gives when it exchanges whole records, equal keys
// included, so the same comparisons are made in the same sequence; only each
// step is cheaper. The keys are taken out of the records once (descriptions
// numbered by their order), the sort moves small entries of a key and a
// record index, and the records are put in their places once at the end.
#include <algorithm>
#include <array>
#include <bit>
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

// A description's collation key as words, each holding its first character
// in its highest byte: the words compare, one after the other, as the
// descriptions do under CompareTextIgnoreCase. A word of zeros follows, so
// that eight key bytes can be read from any place up to the key's end.
constexpr std::size_t kKeyWords = (kDescriptionSize + 7) / 8;
using DescriptionKey = std::array<uint64_t, kKeyWords + 1>;

DescriptionKey MakeDescriptionKey(const TransactionRecord& record) {
  // The key ends where the description does, at its NUL or its field's end.
  unsigned char bytes[kKeyWords * 8];
  CollationKey(std::string_view(record.description, kDescriptionSize), bytes, sizeof bytes);
  DescriptionKey key{};
  std::memcpy(key.data(), bytes, sizeof bytes);
  if constexpr (std::endian::native == std::endian::little) {
    for (std::size_t w = 0; w < kKeyWords; ++w) key[w] = __builtin_bswap64(key[w]);
  }
  return key;
}

bool KeyLess(const DescriptionKey& a, const DescriptionKey& b) {
  for (std::size_t w = 0; w < kKeyWords; ++w) {
    if (a[w] != b[w]) return a[w] < b[w];
  }
  return false;
}

uint64_t KeyHash(const DescriptionKey& key) {
  uint64_t hash = 0;
  for (std::size_t w = 0; w < kKeyWords; ++w) hash = (hash ^ key[w]) * 0x9E3779B97F4A7C15u;
  return hash ^ hash >> 29;
}

// Entries of the different descriptions while they are ordered: six key
// bytes from a place on, above the record's index, so that a plain sort of
// the numbers orders the descriptions wherever those bytes differ.
constexpr int kIndexBits = 16;

uint64_t PartEntry(const DescriptionKey& key, std::size_t place, int16_t index) {
  const std::size_t word = place / 8;
  const std::size_t shift = 8 * (place % 8);
  const uint64_t bytes =
      shift == 0 ? key[word] : key[word] << shift | key[word + 1] >> (64 - shift);
  return (bytes >> kIndexBits) << kIndexBits | static_cast<uint16_t>(index);
}

int16_t EntryIndex(uint64_t entry) { return static_cast<int16_t>(entry & 0xFFFF); }
uint64_t EntryValue(uint64_t entry) { return entry >> kIndexBits; }

// Orders different descriptions, given by their first records: by the six
// bytes that follow the beginning they all share, and where those are alike
// by their whole keys.
void OrderDifferent(const DescriptionKey* keys, int16_t* records, int count) {
  uint64_t differing[kKeyWords] = {};
  for (int k = 1; k < count; ++k) {
    for (std::size_t w = 0; w < kKeyWords; ++w)
      differing[w] |= keys[records[k]][w] ^ keys[records[0]][w];
  }
  std::size_t shared = 0;
  while (shared / 8 < kKeyWords && differing[shared / 8] == 0) shared += 8;
  if (shared / 8 < kKeyWords) shared += std::countl_zero(differing[shared / 8]) / 8;
  shared = std::min(shared, kKeyWords * 8);

  std::array<uint64_t, MAX_TRANSACTIONS> entries;
  for (int k = 0; k < count; ++k) entries[k] = PartEntry(keys[records[k]], shared, records[k]);
  std::sort(entries.begin(), entries.begin() + count);
  for (int run = 0; run < count;) {
    int runEnd = run + 1;
    while (runEnd < count && EntryValue(entries[runEnd]) == EntryValue(entries[run])) ++runEnd;
    if (runEnd - run > 1) {
      std::sort(entries.begin() + run, entries.begin() + runEnd, [keys](uint64_t a, uint64_t b) {
        return KeyLess(keys[EntryIndex(a)], keys[EntryIndex(b)]);
      });
    }
    run = runEnd;
  }
  for (int k = 0; k < count; ++k) records[k] = EntryIndex(entries[k]);
}

// Numbers the descriptions by their order, equal ones alike, so that each of
// the sort's comparisons is one of two small numbers, however alike the
// descriptions are. A table already in order, as after most dialogs, is
// numbered in one pass; otherwise equal descriptions are gathered first, so
// that only the different ones are ordered.
void RankDescriptions(const DescriptionKey* keys, int n, int16_t* ranks) {
  bool inOrder = true;
  for (int i = 1; i < n && inOrder; ++i) inOrder = !KeyLess(keys[i], keys[i - 1]);
  if (inOrder) {
    int16_t rank = 0;
    for (int i = 0; i < n; ++i) {
      if (i > 0 && keys[i] != keys[i - 1]) ++rank;
      ranks[i] = rank;
    }
    return;
  }
  // Open addressing over twice the largest table's room: a slot holds the
  // first record of a description, -1 when empty.
  constexpr std::size_t kSlots = 4096;
  static_assert(kSlots >= 2 * MAX_TRANSACTIONS && (kSlots & (kSlots - 1)) == 0);
  std::array<int16_t, kSlots> slots;
  slots.fill(-1);
  std::array<int16_t, MAX_TRANSACTIONS> firstOf;  // the first record of each one's description
  std::array<int16_t, MAX_TRANSACTIONS> different;
  int count = 0;
  for (int i = 0; i < n; ++i) {
    std::size_t slot = KeyHash(keys[i]) & (kSlots - 1);
    while (slots[slot] >= 0 && keys[slots[slot]] != keys[i]) slot = (slot + 1) & (kSlots - 1);
    if (slots[slot] < 0) {
      slots[slot] = static_cast<int16_t>(i);
      different[count++] = static_cast<int16_t>(i);
    }
    firstOf[i] = slots[slot];
  }
  OrderDifferent(keys, different.data(), count);
  for (int k = 0; k < count; ++k) ranks[different[k]] = static_cast<int16_t>(k);
  for (int i = 0; i < n; ++i) ranks[i] = ranks[firstOf[i]];
}

// Equal descriptions are exchanged too.
void SortByDescription(std::vector<TransactionRecord>& table, int n) {
  std::array<int16_t, MAX_TRANSACTIONS> ranks;
  {
    std::array<DescriptionKey, MAX_TRANSACTIONS> keys;
    for (int i = 0; i < n; ++i) keys[i] = MakeDescriptionKey(table[i]);
    RankDescriptions(keys.data(), n, ranks.data());
  }
  // An entry is one word, the rank above the record's index, which the
  // compiler keeps in a register where a pair of small fields would not be.
  std::array<uint64_t, MAX_TRANSACTIONS> entries;
  for (int i = 0; i < n; ++i) {
    entries[i] = uint64_t{static_cast<uint16_t>(ranks[i])} << kIndexBits | static_cast<uint16_t>(i);
  }
  ShellSort(entries.data(), n, [](uint64_t earlier, uint64_t later) {
    return earlier >> kIndexBits >= later >> kIndexBits;
  });
  std::array<int16_t, MAX_TRANSACTIONS> order;
  for (int k = 0; k < n; ++k) order[k] = EntryIndex(entries[k]);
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

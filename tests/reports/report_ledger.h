// The small ledger of the report tests, with sums known by heart.
#pragma once

#include "ledger/ledger.h"
#include "platform/resource.h"
#include "tests/ledger/ledger_fixture.h"

namespace saldora {
extern const platform::ResourceModule kResources;
}

namespace reports::testing {

// The program's resources, its string table among them, for as long as a
// test holds this.
class ProgramResources {
 public:
  ProgramResources() : instance_(platform::CreateModuleInstance(&saldora::kResources)) {}
  ~ProgramResources() { platform::DestroyModuleInstance(instance_); }
  ProgramResources(const ProgramResources&) = delete;
  ProgramResources& operator=(const ProgramResources&) = delete;
  platform::HINSTANCE instance() const { return instance_; }

 private:
  platform::HINSTANCE instance_;
};

// Of 1992: an income account with two salaries, two expense accounts, and
// an income account without transactions. February spends more than it
// earns, and the opening balance is negative enough for a negative close.
// The latest date is 28 March: three months and 88 days in use.
inline saldora::Ledger SmallLedger() {
  saldora::Ledger ledger = saldora::testing::MakeLedger();
  ledger.totals.year = 92;
  ledger.totals.openingBalance = -5000.0;
  saldora::testing::AddAccount(ledger, saldora::kIncomeAccount, "Palkka");
  saldora::testing::AddAccount(ledger, saldora::kExpenseAccount, "Ruoka");
  saldora::testing::AddAccount(ledger, saldora::kExpenseAccount, "Vuokra");
  saldora::testing::AddAccount(ledger, saldora::kIncomeAccount, "Lahjat");
  saldora::testing::AddTransaction(ledger, saldora::testing::Transaction("15.1.92", "Palkka", 2000.0, 0));
  saldora::testing::AddTransaction(ledger, saldora::testing::Transaction("5.1.92", "Vuokra", 800.0, 2));
  saldora::testing::AddTransaction(ledger, saldora::testing::Transaction("20.1.92", "Prisma", 250.5, 1));
  saldora::testing::AddTransaction(ledger, saldora::testing::Transaction("3.2.92", "Juhlat", 1200.25, 1));
  saldora::testing::AddTransaction(ledger, saldora::testing::Transaction("28.3.92", "Palkka", 2000.0, 0));
  saldora::RecomputeTotals(ledger);
  return ledger;
}

}  // namespace reports::testing

// The restore dialog through the headless driver, as a person works in it:
// browsing the deleted transactions, restoring one of them, leaving without
// a restore, the refusal of a full transaction table, and what the main
// window shows after it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ledger/ledger.h"
#include "tests/dialogs/dialog_steps.h"
#include "tests/ledger/ledger_fixture.h"

namespace dialog_test {
namespace {

using platform::VK_ESCAPE;
using platform::VK_F4;
using platform::VK_RETURN;
using program_test::Check;
using program_test::Press;
using saldora::kExpenseAccount;
using saldora::kIncomeAccount;
using saldora::testing::AddAccount;
using saldora::testing::AddTransaction;
using saldora::testing::Transaction;

saldora::Ledger& TheLedger() { return state::TheLedger(); }

std::string DescriptionOf(const saldora::TransactionRecord& record) {
  return std::string(saldora::GetDescription(record));
}

const Step kShiftF4 = Press(VK_F4, true);

int ListCount() {
  return static_cast<int>(platform::SendMessage(state::mainWindow.transactionList, platform::LB_GETCOUNT, 0, 0));
}

// A ledger of 1992 with two transactions and three deleted ones, in the
// order of their deletion.
saldora::Ledger ThreeDeleted() {
  saldora::Ledger ledger = saldora::testing::MakeLedger();
  ledger.totals.year = 92;
  AddAccount(ledger, kIncomeAccount, "Palkka");
  AddAccount(ledger, kExpenseAccount, "Ruoka");
  AddTransaction(ledger, Transaction("5.1.92", "Alepa", 100.0, 1));
  AddTransaction(ledger, Transaction("15.3.92", "Palkka maaliskuu", 9000.0, 0));
  ledger.deletedTransactions = {Transaction("2.2.92", "Prisma", 421.4, 1),
                                Transaction("15.2.92", "Palkka helmikuu", 8800.0, 0),
                                Transaction("20.2.92", "Lidl", 35.5, 1)};
  ledger.deletedCount = 3;
  saldora::RecomputeTotals(ledger);
  return ledger;
}

class RestoreDialog : public program_test::ProgramTest {};

// Each row goes on from where the one before left the dialog.
TEST_F(RestoreDialog, BrowsingThreeDeletedTransactionsOldestFirst) {
  WriteLedger("POISTOT.SDO", ThreeDeleted());
  struct Case {
    const char* action;
    int button;  // 0 for the state as the dialog opens
    const char* counter;
    const char* date;
    const char* description;
    const char* amount;
    const char* account;
    bool backward, forward;  // enabled
  };
  const std::vector<Case> cases = {
      {"opened", 0, "1 / 3", "02.02.92", "Prisma", "421.40", "Ruoka", false, true},
      {">>", IDC_RESTORE_NEXT, "2 / 3", "02.15.92", "Palkka helmikuu", "8800.00", "Palkka", true, true},
      {"Viimeinen", IDC_RESTORE_LAST, "3 / 3", "02.20.92", "Lidl", "35.50", "Ruoka", true, false},
      {"<<", IDC_RESTORE_PREV, "2 / 3", "02.15.92", "Palkka helmikuu", "8800.00", "Palkka", true, true},
      {"Ensimmäinen", IDC_RESTORE_FIRST, "1 / 3", "02.02.92", "Prisma", "421.40", "Ruoka", false, true},
  };
  std::vector<Step> steps{kShiftF4, Check([] { EXPECT_EQ(ActiveCaption(), "Tapahtumien palautus"); })};
  for (const Case& c : cases) {
    if (c.button != 0) steps.push_back(ClickOn(c.button));
    steps.push_back(Check([&c] {
      SCOPED_TRACE(c.action);
      EXPECT_EQ(ItemText(IDC_RESTORE_NUMBER), c.counter);
      EXPECT_EQ(ItemText(IDC_RESTORE_DATE), c.date);
      EXPECT_EQ(ItemText(IDC_RESTORE_TEXT), c.description);
      EXPECT_EQ(ItemText(IDC_RESTORE_AMOUNT), c.amount);
      EXPECT_EQ(ItemText(IDC_RESTORE_ACCOUNT), c.account);
      EXPECT_EQ(Enabled(IDC_RESTORE_FIRST), c.backward);
      EXPECT_EQ(Enabled(IDC_RESTORE_PREV), c.backward);
      EXPECT_EQ(Enabled(IDC_RESTORE_NEXT), c.forward);
      EXPECT_EQ(Enabled(IDC_RESTORE_LAST), c.forward);
      // "Palauta" keeps the focus, so Enter restores the record shown.
      EXPECT_TRUE(Focused(platform::IDOK));
    }));
  }
  steps.push_back(Keys(VK_ESCAPE));
  steps.push_back(Check([] {
    EXPECT_EQ(ActiveCaption(), "Windows-ohjelma: Saldora - POISTOT.SDO");
    EXPECT_EQ(TheLedger().deletedCount, 3);
    EXPECT_FALSE(state::mainWindow.ledgerDirty);
  }));
  Run("POISTOT.SDO", steps);
}

// Enter restores the second of three: the list shows it at its place by
// date with the sums after it, and the next opening starts again at the
// oldest with the other two in their order.
TEST_F(RestoreDialog, RestoringTheSecondOfThreeClosesItAndTheNextOpeningShowsTheOtherTwo) {
  WriteLedger("POISTOT.SDO", ThreeDeleted());
  Run("POISTOT.SDO",
      {kShiftF4, ClickOn(IDC_RESTORE_NEXT), Keys(VK_RETURN), Check([this] {
         EXPECT_EQ(ActiveCaption(), "Windows-ohjelma: Saldora - POISTOT.SDO");
         const saldora::Ledger& ledger = TheLedger();
         ASSERT_EQ(ledger.transactionCount, 3);
         EXPECT_EQ(DescriptionOf(ledger.transactions[1]), "Palkka helmikuu");
         EXPECT_EQ(ledger.transactions[1].amount, 8800.0);
         EXPECT_EQ(ledger.transactions[1].account, 0);
         EXPECT_EQ(ledger.totals.totalIncome, 9000.0 + 8800.0);
         EXPECT_EQ(ledger.totals.monthIncome[1], 8800.0);
         ASSERT_EQ(ledger.deletedCount, 2);
         EXPECT_EQ(DescriptionOf(ledger.deletedTransactions[0]), "Prisma");
         EXPECT_EQ(DescriptionOf(ledger.deletedTransactions[1]), "Lidl");
         EXPECT_TRUE(state::mainWindow.ledgerDirty);
         EXPECT_EQ(ListCount(), 3);
         EXPECT_TRUE(program_test::Shows(Screen(), "02.15.92  Palkka helmikuu")) << Screen();
       }),
       kShiftF4, Check([] {
         EXPECT_EQ(ItemText(IDC_RESTORE_NUMBER), "1 / 2");
         EXPECT_EQ(ItemText(IDC_RESTORE_TEXT), "Prisma");
       }),
       ClickOn(IDC_RESTORE_LAST), Check([] {
         EXPECT_EQ(ItemText(IDC_RESTORE_NUMBER), "2 / 2");
         EXPECT_EQ(ItemText(IDC_RESTORE_TEXT), "Lidl");
       }),
       Keys(VK_ESCAPE), program_test::CloseUnchanged()});
}

// The only deleted transaction: no browsing; after its restore the menu no
// longer offers the command, and a right click in the list opens nothing.
TEST_F(RestoreDialog, TheOnlyDeletedTransactionRestoredByAClickLeavesNothingToRestore) {
  WriteLedger("KOTI.SDO", program_test::SmallLedger());
  Run("KOTI.SDO",
      {[](HeadlessDriver& d) { d.RightClick(state::mainWindow.transactionList, 20, 20); },
       [](HeadlessDriver& d) {
         ASSERT_EQ(ActiveCaption(), "Tapahtumien palautus");
         EXPECT_EQ(ItemText(IDC_RESTORE_NUMBER), "1 / 1");
         for (int id : {IDC_RESTORE_FIRST, IDC_RESTORE_PREV, IDC_RESTORE_NEXT, IDC_RESTORE_LAST}) {
           EXPECT_FALSE(Enabled(id)) << id;
         }
         d.Click(Item(platform::IDOK));
       },
       program_test::Alt('T'),
       [](HeadlessDriver& d) {
         EXPECT_TRUE(program_test::Grayed(state::CMD_RESTORE));
         d.Key(platform::VK_F10);
         EXPECT_EQ(TheLedger().deletedCount, 0);
         EXPECT_EQ(TheLedger().transactionCount, 6);
         // 2 February, between the January ones and 3 February.
         EXPECT_EQ(DescriptionOf(TheLedger().transactions[3]), "Virhe");
         EXPECT_DOUBLE_EQ(TheLedger().totals.totalExpense, 3450.0 + 421.4 + 99.95 + 1.0);
         d.RightClick(state::mainWindow.transactionList, 20, 20);
       },
       Check([] { EXPECT_EQ(ActiveCaption(), "Windows-ohjelma: Saldora - KOTI.SDO"); }),
       program_test::CloseUnchanged()});
}

// A transaction deleted in the entry dialog and restored again: the table,
// the sums and the list's lines are as before the deletion.
TEST_F(RestoreDialog, ADeleteThenARestoreGivesBackTheSameListAndSums) {
  WriteLedger("KOTI.SDO", program_test::SmallLedger());
  std::vector<std::string> linesBefore;
  saldora::LedgerTotals totalsBefore{};
  std::vector<double> amountsBefore;
  auto lines = [] {
    std::vector<std::string> result;
    for (int i = 0; i < ListCount(); ++i) {
      char text[128] = {};
      platform::SendMessage(state::mainWindow.transactionList, platform::LB_GETTEXT, static_cast<platform::WPARAM>(i),
                            reinterpret_cast<platform::LPARAM>(text));
      result.push_back(text);
    }
    return result;
  };
  Run("KOTI.SDO",
      {[&](HeadlessDriver& d) {
         saldora::RecomputeTotals(TheLedger());  // the file's sums are the fixture's zeros
         linesBefore = lines();
         totalsBefore = TheLedger().totals;
         amountsBefore = saldora::testing::Amounts(TheLedger());
         d.Key(platform::VK_DOWN);
         d.Key(platform::VK_DOWN);
         d.Key(VK_F4);
       },
       program_test::Alt('O'),  // Poista
       Keys(VK_ESCAPE),
       Check([&] {
         EXPECT_EQ(TheLedger().transactionCount, 4);
         EXPECT_EQ(TheLedger().deletedCount, 2);
       }),
       kShiftF4, ClickOn(IDC_RESTORE_LAST),
       Check([] { EXPECT_EQ(ItemText(IDC_RESTORE_TEXT), "Prisma"); }), Keys(VK_RETURN), Check([&] {
         EXPECT_EQ(lines(), linesBefore);
         EXPECT_EQ(saldora::testing::Amounts(TheLedger()), amountsBefore);
         EXPECT_EQ(TheLedger().totals.totalExpense, totalsBefore.totalExpense);
         EXPECT_EQ(TheLedger().totals.totalIncome, totalsBefore.totalIncome);
         for (int m = 0; m < saldora::kMonths; ++m) EXPECT_EQ(TheLedger().totals.monthExpense[m], totalsBefore.monthExpense[m]);
         EXPECT_EQ(TheLedger().deletedCount, 1);
       }),
       program_test::CloseUnchanged()});
}

// Esc and "Exit" end the dialog with nothing restored: the transactions,
// out of order in the file, and its stale sums stay as they were.
TEST_F(RestoreDialog, LeavingWithoutARestoreSortsAndSumsNothing) {
  saldora::Ledger ledger = ThreeDeleted();
  std::swap(ledger.transactions[0], ledger.transactions[1]);
  ledger.totals.totalIncome = 1.0;
  WriteLedger("SEKAISIN.SDO", ledger);
  for (const Step& leave : {Keys(VK_ESCAPE), ClickOn(platform::IDCANCEL)}) {
    Run("SEKAISIN.SDO", {kShiftF4, leave, Check([] {
                           EXPECT_EQ(ActiveCaption(), "Windows-ohjelma: Saldora - SEKAISIN.SDO");
                           EXPECT_EQ(DescriptionOf(TheLedger().transactions[0]), "Palkka maaliskuu");
                           EXPECT_EQ(TheLedger().totals.totalIncome, 1.0);
                           EXPECT_EQ(TheLedger().deletedCount, 3);
                           EXPECT_FALSE(state::mainWindow.ledgerDirty);
                         }),
                         program_test::CloseUnchanged()});
  }
}

// A full transaction table refuses with a warning; both tables stay as they
// were and the dialog stays open. The widest counter and a description of
// all its 34 characters show whole.
TEST_F(RestoreDialog, AFullTransactionTableRefusesTheRestoreAndTheDialogStaysOpen) {
  saldora::Ledger full = ThreeDeleted();
  while (full.transactionCount < saldora::MAX_TRANSACTIONS) AddTransaction(full, Transaction("1.3.92", "Rivi", 1.0, 1));
  const std::string longest = "Lastenvaatteet ja keng\xE4t, syksy 92";
  ASSERT_EQ(longest.size(), saldora::kDescriptionSize - 1);
  full.deletedTransactions.assign(saldora::MAX_TRANSACTIONS, Transaction("2.3.92", "Poistettu", 1.0, 1));
  full.deletedTransactions.back() = Transaction("3.3.92", longest.c_str(), 2.0, 1);
  full.deletedCount = saldora::MAX_TRANSACTIONS;
  WriteLedger("TAYSI.SDO", full);
  Run("TAYSI.SDO",
      {kShiftF4, ClickOn(IDC_RESTORE_LAST),
       [this](HeadlessDriver& d) {
         EXPECT_TRUE(program_test::Shows(Screen(), "No:        1337 / 1337")) << Screen();
         EXPECT_TRUE(program_test::Shows(Screen(), "Tapahtuma: Lastenvaatteet ja keng\xC3\xA4t, syksy 92")) << Screen();
         d.Key(VK_RETURN);
       },
       [this](HeadlessDriver& d) {
         EXPECT_EQ(ActiveCaption(), "Saldora");
         EXPECT_TRUE(program_test::Shows(Screen(), "Tilitapahtumia ei voi en\xC3\xA4\xC3\xA4 lis\xC3\xA4t\xC3\xA4!")) << Screen();
         d.Key(VK_RETURN);
       },
       Check([this, &longest] {
         EXPECT_EQ(ActiveCaption(), "Tapahtumien palautus");
         EXPECT_EQ(ItemText(IDC_RESTORE_NUMBER), "1337 / 1337");
         EXPECT_EQ(TheLedger().transactionCount, saldora::MAX_TRANSACTIONS);
         EXPECT_EQ(TheLedger().deletedCount, saldora::MAX_TRANSACTIONS);
         EXPECT_EQ(DescriptionOf(TheLedger().deletedTransactions.back()), longest);
         EXPECT_FALSE(state::mainWindow.ledgerDirty);
         EXPECT_EQ(driver.Beeps(), 1);
       }),
       Keys(VK_ESCAPE), program_test::CloseUnchanged()});
}

}  // namespace
}  // namespace dialog_test

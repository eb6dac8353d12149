// The account-names dialog through the headless driver: creating the first
// account and the thirtieth, the refusal of the thirty-first, a change of
// kind moving the sums, renaming, names as long as they may be, and Exit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ledger/ledger.h"
#include "tests/dialogs/dialog_steps.h"
#include "tests/ledger/ledger_fixture.h"

namespace dialog_test {
namespace {

using platform::VK_DOWN;
using platform::VK_ESCAPE;
using platform::VK_F5;
using platform::VK_RETURN;
using program_test::Check;
using program_test::Press;
using saldora::kExpenseAccount;
using saldora::kIncomeAccount;
using saldora::testing::AddAccount;

// Returns the program's live ledger by reference, so a step reads what the keys sent before it
// have stored.
saldora::Ledger& TheLedger() { return state::TheLedger(); }

// Copies the name out in the ledger's own bytes, where a Finnish letter is one Windows-1252 byte;
// text read from the screen is UTF-8 and needs other literals.
std::string NameOf(int16_t index) { return std::string(saldora::GetAccountName(TheLedger(), index)); }

class AccountNamesDialog : public program_test::ProgramTest {};

// The keys that end one step have their effect checked at the start of the next. The ledger starts
// with no accounts, so the first name also shows which kind is preset and which buttons an empty
// table leaves disabled.
TEST_F(AccountNamesDialog, TheFirstAccountOfANewLedgerIsAnIncomeAccount) {
  Run("", {Press(VK_F5),
           [](HeadlessDriver& d) {
             EXPECT_EQ(ActiveCaption(), "Tilien nimet");
             EXPECT_EQ(ListCount(IDC_ACCOUNT_LIST), 0);
             // With no accounts the counter is blank, not "0 kpl".
             EXPECT_EQ(ItemText(IDC_ACCOUNT_COUNT), "");
             EXPECT_TRUE(Checked(IDC_ACCOUNT_INCOME));
             EXPECT_FALSE(Checked(IDC_ACCOUNT_EXPENSE));
             // Adding needs a name in the field, and the field is still empty; the next step finds
             // the button enabled after "Palkka" is typed.
             EXPECT_FALSE(Enabled(platform::IDOK));
             EXPECT_FALSE(Enabled(IDC_ACCOUNT_CHANGE));
             EXPECT_TRUE(Focused(IDC_ACCOUNT_NAME));
             d.Type("Palkka");
           },
           [](HeadlessDriver& d) {
             EXPECT_TRUE(Enabled(platform::IDOK));
             EXPECT_FALSE(Enabled(IDC_ACCOUNT_CHANGE)) << "there is no account to change yet";
             d.Key(VK_RETURN);
           },
           [](HeadlessDriver& d) {
             // An assertion that stops here, since the lines below read account 0 and need it to
             // exist.
             ASSERT_EQ(TheLedger().accountCount, 1);
             EXPECT_EQ(NameOf(0), "Palkka");
             EXPECT_EQ(saldora::GetAccountKind(TheLedger(), 0), kIncomeAccount);
             EXPECT_EQ(ListCount(IDC_ACCOUNT_LIST), 1);
             // The added account becomes the selected line, and its name stays in the field, so
             // the next Return adds "Palkka" once more.
             EXPECT_EQ(ListSelection(IDC_ACCOUNT_LIST), 0);
             EXPECT_EQ(ItemText(IDC_ACCOUNT_COUNT), "1 kpl");
             EXPECT_TRUE(Enabled(IDC_ACCOUNT_CHANGE));
             EXPECT_TRUE(Focused(IDC_ACCOUNT_NAME));
             EXPECT_TRUE(state::mainWindow.ledgerDirty);
             // The same name again is a second account.
             d.Key(VK_RETURN);
           },
           [](HeadlessDriver& d) {
             EXPECT_EQ(TheLedger().accountCount, 2);
             EXPECT_EQ(NameOf(1), "Palkka");
             EXPECT_EQ(ItemText(IDC_ACCOUNT_COUNT), "2 kpl");
             // The selection moves on to the second "Palkka", at index 1, so the two equal names
             // are told apart by their index.
             EXPECT_EQ(ListSelection(IDC_ACCOUNT_LIST), 1);
             d.Key(VK_ESCAPE);
           }});
}

// The limit is approached from both sides: 29 accounts come from the file, the thirtieth is added
// through the dialog, and one more try must leave the count at 30.
TEST_F(AccountNamesDialog, TheThirtiethAccountIsAddedAndTheThirtyFirstRefused) {
  saldora::Ledger ledger = saldora::testing::MakeLedger();
  // The loop runs 0 to 28 and names the accounts "Tili 1" to "Tili 29", which leaves room for
  // exactly one more.
  for (int i = 0; i < 29; ++i) AddAccount(ledger, kExpenseAccount, ("Tili " + std::to_string(i + 1)).c_str());
  WriteLedger("TILIT.SDO", ledger);
  Run("TILIT.SDO", {Press(VK_F5), Typed('N', "Kolmaskymmenes"), Press(VK_RETURN),
                    [](HeadlessDriver& d) {
                      EXPECT_EQ(TheLedger().accountCount, 30);
                      EXPECT_EQ(ItemText(IDC_ACCOUNT_COUNT), "30 kpl");
                      // Fill clears the field before it types; plain typing would add to the name
                      // already there.
                      Fill(d, 'N', "Liikaa");
                      d.Key(VK_RETURN);
                    },
                    [this](HeadlessDriver& d) {
                      // The refusal is a message box over the dialog, so the active caption
                      // changes to the program's name until Return answers it.
                      EXPECT_EQ(ActiveCaption(), "Saldora");
                      EXPECT_TRUE(program_test::Shows(Screen(), "Tilien nimi\xC3\xA4 ei voi en\xC3\xA4\xC3\xA4 lis\xC3\xA4t\xC3\xA4!"))
                          << Screen();
                      EXPECT_EQ(driver.Beeps(), 1);
                      d.Key(VK_RETURN);
                    },
                    Check([] {
                      EXPECT_EQ(TheLedger().accountCount, 30);
                      // Indexes start at 0, so the thirtieth account is at 29; the refused name
                      // overwrote nothing.
                      EXPECT_EQ(NameOf(29), "Kolmaskymmenes");
                      // The refused name is still in the field after the box closes, ready to be
                      // edited or used for a change.
                      EXPECT_EQ(ItemText(IDC_ACCOUNT_NAME), "Liikaa");
                      EXPECT_EQ(ActiveCaption(), "Tilien nimet");
                    }),
                    Keys(VK_ESCAPE)});
}

// An expense account turned into income: after the dialog its transactions
// count as income in every sum; the transactions keep their order, and the
// entry dialog's list shows the new name.
TEST_F(AccountNamesDialog, AChangeOfKindMovesTheAccountsSumsAndARenameShowsEverywhere) {
  saldora::Ledger ledger = program_test::SmallLedger();
  // Loading keeps the sums stored in the file, as the last test of this suite relies on, so they
  // must be right before the ledger is written.
  saldora::RecomputeTotals(ledger);
  WriteLedger("KOTI.SDO", ledger);
  // Declared outside Run because the first step fills it and a later one compares with it, both by
  // reference.
  std::vector<double> amounts;
  Run("KOTI.SDO",
      {[&](HeadlessDriver& d) {
         amounts = saldora::testing::Amounts(TheLedger());
         // The three expenses add up to 3971.35; 421.40 and 99.95 belong to Ruoka and are the part
         // that moves.
         EXPECT_DOUBLE_EQ(TheLedger().totals.totalExpense, 3450.0 + 421.4 + 99.95);
         d.Key(VK_F5);
       },
       [](HeadlessDriver& d) {
         // The list, by a click on its second line: Ruoka, an expense account.
         d.Click(Item(IDC_ACCOUNT_LIST), 8, platform::kCellHeight + platform::kCellHeight / 2);
       },
       [](HeadlessDriver& d) {
         // The click at one and a half cell heights hits the middle of the second line, index 1,
         // which makes that account current and loads its name and kind into the fields.
         EXPECT_EQ(TheLedger().currentAccount, 1);
         EXPECT_EQ(ItemText(IDC_ACCOUNT_NAME), "Ruoka");
         EXPECT_TRUE(Checked(IDC_ACCOUNT_EXPENSE));
         d.Click(Item(IDC_ACCOUNT_INCOME));
       },
       [](HeadlessDriver& d) {
         EXPECT_TRUE(Checked(IDC_ACCOUNT_INCOME));
         EXPECT_FALSE(Checked(IDC_ACCOUNT_EXPENSE));
         EXPECT_EQ(saldora::GetAccountKind(TheLedger(), 1), kExpenseAccount) << "nothing is stored yet";
         Fill(d, 'N', "Ruokarahat");
         // Alt+M stores the new name and the new kind together in the current account, index 1.
         d.Key('M', false, false, true);  // Muuta tämä
       },
       [](HeadlessDriver& d) {
         EXPECT_EQ(NameOf(1), "Ruokarahat");
         EXPECT_EQ(ListLine(IDC_ACCOUNT_LIST, 1), "Ruokarahat");
         // The count stays at 3, since a change rewrites the account in place and adds none.
         EXPECT_EQ(ItemText(IDC_ACCOUNT_COUNT), "3 kpl");
         EXPECT_EQ(TheLedger().accountCount, 3);
         d.Key(VK_ESCAPE);
       },
       [&](HeadlessDriver& d) {
         const saldora::Ledger& l = TheLedger();
         EXPECT_DOUBLE_EQ(l.totals.totalExpense, 3450.0);
         // Income gains what expense lost: 19700.00 + 521.35 = 20221.35, while 3450.00 of expense
         // is left on another account.
         EXPECT_DOUBLE_EQ(l.totals.totalIncome, 2 * 9850.0 + 421.4 + 99.95);
         EXPECT_DOUBLE_EQ(l.accounts[1].totalIncome, 421.4 + 99.95);
         // Compared exactly: with no expense left on the account the sum must be a true zero, with
         // no rounding remainder.
         EXPECT_EQ(l.accounts[1].totalExpense, 0.0);
         // The amounts come back equal and in the same order, so the change of kind altered
         // neither the records nor their places.
         EXPECT_EQ(saldora::testing::Amounts(l), amounts);
         d.Key(platform::VK_F4);
       },
       [](HeadlessDriver& d) {
         EXPECT_EQ(ListLine(IDC_ENTRY_ACCOUNTS, 1), "Ruokarahat");
         d.Key(VK_ESCAPE);
       }});
}

// Names are checked twice, as bytes in the ledger and as UTF-8 on the screen, so a letter lost in
// storing or in drawing would show.
TEST_F(AccountNamesDialog, ANameTakesSeventeenCharactersAndFinnishLetters) {
  saldora::Ledger ledger = saldora::testing::MakeLedger();
  AddAccount(ledger, kIncomeAccount, "Palkka");
  WriteLedger("TILI.SDO", ledger);
  Run("TILI.SDO", {Press(VK_F5),
                   [](HeadlessDriver& d) {
                     EXPECT_EQ(ItemText(IDC_ACCOUNT_NAME), "Palkka");
                     EXPECT_EQ(ItemText(IDC_ACCOUNT_COUNT), "1 kpl");
                     Fill(d, 'N', "Asuntolainan kuluer\xE4");  // 20 characters
                     d.Key(VK_RETURN);
                   },
                   [](HeadlessDriver& d) {
                     // The first 17 characters are "Asuntolainan" (12), a space and "kulu" (4);
                     // the last three typed, "er\xE4", are dropped without a message box.
                     EXPECT_EQ(NameOf(1), "Asuntolainan kulu");
                     Fill(d, 'N', "S\xE4hk\xF6 ja \xC5\xC4\xD6");
                     d.Key(VK_DOWN);  // on the name field the arrows move the caret
                     d.Key(VK_RETURN);
                   },
                   [this](HeadlessDriver& d) {
                     // The whole new name arrived under index 2, so Down neither chose another
                     // account nor refilled the field with its name.
                     EXPECT_EQ(NameOf(2), "S\xE4hk\xF6 ja \xC5\xC4\xD6");
                     EXPECT_TRUE(program_test::Shows(Screen(), "S\xC3\xA4hk\xC3\xB6 ja \xC3\x85\xC3\x84\xC3\x96"));
                     d.Key(VK_ESCAPE);
                   }});
}

// Exit without storing: no change, and the sums, stale here on purpose, are
// not rebuilt.
TEST_F(AccountNamesDialog, ExitWithoutStoringChangesNothing) {
  saldora::Ledger ledger = program_test::SmallLedger();
  // The transactions give an income of 19700.00; the false 1.0 would be replaced if leaving the
  // dialog rebuilt the sums.
  ledger.totals.totalIncome = 1.0;
  WriteLedger("KOTI.SDO", ledger);
  // Both the name and the kind are altered in the fields and then left by the button, so either
  // one leaking into the ledger is caught below.
  Run("KOTI.SDO", {Press(VK_F5), Typed('N', "Uusi nimi"), ClickOn(IDC_ACCOUNT_EXPENSE), ClickOn(platform::IDCANCEL),
                   Check([] {
                     EXPECT_FALSE(state::mainWindow.ledgerDirty);
                     EXPECT_EQ(TheLedger().totals.totalIncome, 1.0);
                     EXPECT_EQ(NameOf(0), "Palkka");
                     EXPECT_EQ(saldora::GetAccountKind(TheLedger(), 0), kIncomeAccount);
                   })});
}

}  // namespace
}  // namespace dialog_test

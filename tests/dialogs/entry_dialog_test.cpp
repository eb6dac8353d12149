// The entry dialog through the headless driver, as a person works in it:
// its fields and buttons on an empty ledger and on a small one, browsing,
// storing and deleting, the date and amount rules, the refusals at the
// tables' limits, and what the main window shows after it closes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ledger/ledger.h"
#include "tests/dialogs/dialog_steps.h"
#include "tests/ledger/ledger_fixture.h"

namespace dialog_test {
namespace {

using platform::VK_DOWN;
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

// The record the dialog shows or has just stored. The ledger must have a transaction at the
// current index, so a step that may find the table empty asserts the count first.
const saldora::TransactionRecord& Current() {
  return TheLedger().transactions[static_cast<std::size_t>(TheLedger().currentTransaction)];
}

std::string DescriptionOf(const saldora::TransactionRecord& record) {
  return std::string(saldora::GetDescription(record));
}

// A ledger of 1992 with accounts and no transactions.
saldora::Ledger AccountsOnly() {
  // Palkka gets index 0 and Ruoka index 1, the numbers the tests give as a transaction's account.
  // The year has to be set, as typed dates are completed with it and checked against it.
  saldora::Ledger ledger = saldora::testing::MakeLedger();
  ledger.totals.year = 92;
  AddAccount(ledger, kIncomeAccount, "Palkka");
  AddAccount(ledger, kExpenseAccount, "Ruoka");
  return ledger;
}

class EntryDialog : public program_test::ProgramTest {};

// Walks from nothing to one record: first the state of the controls with no record and no account,
// then the effect of a description, then the add with every other field left as it opened.
TEST_F(EntryDialog, OnALedgerWithoutTransactionsOrAccountsItShowsTheEmptySlot) {
  saldora::Ledger ledger = saldora::testing::MakeLedger();
  ledger.totals.year = 92;
  WriteLedger("TYHJA.SDO", ledger);
  Run("TYHJA.SDO",
      {Press(VK_F4),
       [](HeadlessDriver& d) {
         EXPECT_EQ(ActiveCaption(), "Tapahtumien kirjaus");
         EXPECT_EQ(ItemText(IDC_ENTRY_NUMBER), "0 / 0");
         EXPECT_EQ(ItemText(IDC_ENTRY_DATE), "");
         EXPECT_EQ(ItemText(IDC_ENTRY_TEXT), "");
         EXPECT_EQ(ItemText(IDC_ENTRY_AMOUNT), "0.00");
         // With no account to ask, the kind shown is income.
         EXPECT_EQ(ItemText(IDC_ENTRY_KIND), "Tulot");
         EXPECT_EQ(ListCount(IDC_ENTRY_ACCOUNTS), 0);
         EXPECT_TRUE(Focused(IDC_ENTRY_TEXT));
         // Nothing to browse, change or delete, and adding waits for a description.
         for (int id : {IDC_ENTRY_FIRST, IDC_ENTRY_PREV, IDC_ENTRY_NEXT, IDC_ENTRY_LAST, IDC_ENTRY_CHANGE,
                        IDC_ENTRY_DELETE, platform::IDOK}) {
           EXPECT_FALSE(Enabled(id)) << id;
         }
         EXPECT_TRUE(Enabled(IDC_ENTRY_TODAY));
         EXPECT_TRUE(Enabled(platform::IDCANCEL));
         // The text typed after this Return arrives in the same step; the count of 0 in the next
         // one shows that Return stored nothing.
         d.Key(VK_RETURN);  // the disabled default button does nothing
         d.Type("Irrallinen");
       },
       [](HeadlessDriver& d) {
         EXPECT_EQ(TheLedger().transactionCount, 0);
         // A description alone is enough to add, while changing and deleting also need an existing
         // record.
         EXPECT_TRUE(Enabled(platform::IDOK));
         EXPECT_FALSE(Enabled(IDC_ENTRY_CHANGE));
         EXPECT_FALSE(Enabled(IDC_ENTRY_DELETE));
         d.Key(VK_RETURN);
       },
       [](HeadlessDriver& d) {
         // Stored on today's date, on the account slot that the first
         // account created later takes.
         ASSERT_EQ(TheLedger().transactionCount, 1);
         EXPECT_EQ(DescriptionOf(Current()), "Irrallinen");
         EXPECT_EQ(Current().account, 0);
         // Equal to the clock's own value, which holds because the test clock stands still between
         // the add and this call.
         EXPECT_EQ(Current().date, UGETTODAY());
         EXPECT_EQ(ItemText(IDC_ENTRY_NUMBER), "1 / 1");
         // The empty date field is filled from the stored record, here in month.day.year order: 14
         // March 1992.
         EXPECT_EQ(ItemText(IDC_ENTRY_DATE), "03.14.92");
         EXPECT_TRUE(state::mainWindow.ledgerDirty);
         d.Key(VK_ESCAPE);
       },
       Check([] { EXPECT_EQ(ActiveCaption(), "Windows-ohjelma: Saldora - TYHJA.SDO"); })});
}

// Each row goes on from where the one before left the dialog.
TEST_F(EntryDialog, BrowseButtonsKeepTheIndexInsideTheTable) {
  WriteLedger("KOTI.SDO", program_test::SmallLedger());
  struct Case {
    const char* action;
    int button;  // 0 for the state as the dialog opens
    const char* counter;
    const char* description;
    bool backward, forward;  // enabled
  };
  // One continuous walk over five records: 1, forward to 2, to the last, back to 4, and to the
  // first again. Reordering the rows breaks the expected counters.
  const std::vector<Case> cases = {
      {"opened", 0, "1 / 5", "Vuokra tammikuu", false, true},
      {">>", IDC_ENTRY_NEXT, "2 / 5", "Palkka tammikuu", true, true},
      {"Viimeinen", IDC_ENTRY_LAST, "5 / 5", "Palkka helmikuu", true, false},
      {"<<", IDC_ENTRY_PREV, "4 / 5", "Alepa", true, true},
      {"Ensimmäinen", IDC_ENTRY_FIRST, "1 / 5", "Vuokra tammikuu", false, true},
  };
  std::vector<Step> steps{Press(VK_F4)};
  // The checks hold references to the rows, which works because the vector is constant and
  // outlives Run.
  for (const Case& c : cases) {
    // The opening row has no button, so the state is checked without a click before it.
    if (c.button != 0) steps.push_back(ClickOn(c.button));
    steps.push_back(Check([&c] {
      SCOPED_TRACE(c.action);
      EXPECT_EQ(ItemText(IDC_ENTRY_NUMBER), c.counter);
      EXPECT_EQ(ItemText(IDC_ENTRY_TEXT), c.description);
      // First and Previous are enabled together, when a record precedes; Next and Last together,
      // when one follows. At "2 / 5" all four are enabled, at "5 / 5" the first two.
      EXPECT_EQ(Enabled(IDC_ENTRY_FIRST), c.backward);
      EXPECT_EQ(Enabled(IDC_ENTRY_PREV), c.backward);
      EXPECT_EQ(Enabled(IDC_ENTRY_NEXT), c.forward);
      EXPECT_EQ(Enabled(IDC_ENTRY_LAST), c.forward);
      EXPECT_TRUE(Enabled(IDC_ENTRY_CHANGE) && Enabled(IDC_ENTRY_DELETE) && Enabled(platform::IDOK));
      // The record's account is selected and its kind shown; the
      // description has the focus.
      EXPECT_EQ(ListSelection(IDC_ENTRY_ACCOUNTS), Current().account);
      // Account 0, Palkka, is this ledger's income account; the records on other accounts are
      // expenses.
      EXPECT_EQ(ItemText(IDC_ENTRY_KIND), Current().account == 0 ? "Tulot" : "Menot");
      EXPECT_EQ(ItemText(IDC_ENTRY_DATE), DateText(Current().date));
      EXPECT_TRUE(Focused(IDC_ENTRY_TEXT));
    }));
  }
  steps.push_back(Keys(VK_ESCAPE));
  Run("KOTI.SDO", steps);
}

// Without a change the dialog reports none, and the list selects the record
// last shown.
TEST_F(EntryDialog, BrowsingWithoutStoringChangesNothingAndTheListFollowsTheRecordShown) {
  WriteLedger("KOTI.SDO", program_test::SmallLedger());
  // The first click shows record 2, whose description is overwritten but not stored; the second
  // moves on to record 3 and drops the typed text.
  Run("KOTI.SDO", {Press(VK_F4), ClickOn(IDC_ENTRY_NEXT), Typed('T', "Ei talletettu"), ClickOn(IDC_ENTRY_NEXT),
                   Keys(VK_ESCAPE), Check([] {
                     EXPECT_FALSE(state::mainWindow.ledgerDirty);
                     // Index 2 is the third record, the one last shown; the main window's list is
                     // moved to the same index.
                     EXPECT_EQ(TheLedger().currentTransaction, 2);
                     EXPECT_EQ(platform::SendMessage(state::mainWindow.transactionList, platform::LB_GETCURSEL, 0, 0),
                               2);
                     // The record passed with an unsaved text, at index 1, still has its own
                     // description.
                     EXPECT_EQ(DescriptionOf(TheLedger().transactions[1]), "Palkka tammikuu");
                   })});
}

TEST_F(EntryDialog, DeletingTheOnlyTransactionLeavesItInTheFieldsAndAddStoresItAgain) {
  saldora::Ledger ledger = AccountsOnly();
  // The helper takes the date as day.month, so this is 5 January, shown by the dialog as
  // "01.05.92".
  AddTransaction(ledger, Transaction("5.1.92", "Vuokra tammikuu", 3450.0, 1));
  WriteLedger("YKSI.SDO", ledger);
  Run("YKSI.SDO",
      {Press(VK_F4), program_test::Alt('O'),  // Poista
       [](HeadlessDriver& d) {
         EXPECT_EQ(TheLedger().transactionCount, 0);
         EXPECT_EQ(TheLedger().deletedCount, 1);
         // The counter says the table is empty, yet the fields keep the deleted record's values,
         // which is what lets a single Return bring it back.
         EXPECT_EQ(ItemText(IDC_ENTRY_NUMBER), "0 / 0");
         EXPECT_EQ(ItemText(IDC_ENTRY_TEXT), "Vuokra tammikuu");
         EXPECT_EQ(ItemText(IDC_ENTRY_AMOUNT), "3450.00");
         EXPECT_EQ(ItemText(IDC_ENTRY_DATE), "01.05.92");
         EXPECT_EQ(ListSelection(IDC_ENTRY_ACCOUNTS), 1);
         EXPECT_TRUE(Enabled(platform::IDOK));
         EXPECT_FALSE(Enabled(IDC_ENTRY_CHANGE));
         EXPECT_FALSE(Enabled(IDC_ENTRY_DELETE));
         d.Key(VK_RETURN);
       },
       [](HeadlessDriver& d) {
         ASSERT_EQ(TheLedger().transactionCount, 1);
         // Both references are taken after the add, so neither is affected by the table growing.
         // The deleted copy stays in its table and serves as the expected value.
         const saldora::TransactionRecord& again = TheLedger().transactions[0];
         const saldora::TransactionRecord& deleted = TheLedger().deletedTransactions[0];
         EXPECT_EQ(again.date, deleted.date);
         EXPECT_EQ(DescriptionOf(again), DescriptionOf(deleted));
         EXPECT_EQ(again.amount, deleted.amount);
         EXPECT_EQ(again.account, deleted.account);
         EXPECT_EQ(ItemText(IDC_ENTRY_NUMBER), "1 / 1");
         d.Key(VK_ESCAPE);
       },
       Check([] {
         // The main window's list and sums are read after the close: one line, and 3450.00 as
         // expense, counted once and not twice.
         EXPECT_EQ(platform::SendMessage(state::mainWindow.transactionList, platform::LB_GETCOUNT, 0, 0), 1);
         EXPECT_EQ(TheLedger().totals.totalExpense, 3450.0);
       })});
}

// Two deletions cover the two cases: at the end no record follows, so the one before is shown; in
// the middle the next record moves into the free index and the index stays.
TEST_F(EntryDialog, DeletingShowsTheRecordThatMovedIntoThePlaceOrTheNewLastOne) {
  WriteLedger("KOTI.SDO", program_test::SmallLedger());
  Run("KOTI.SDO", {Press(VK_F4), ClickOn(IDC_ENTRY_LAST), ClickOn(IDC_ENTRY_DELETE), Check([] {
                     // Record 5 of 5 is gone, and the index steps back to the fourth, now the
                     // last, with nothing after it.
                     EXPECT_EQ(ItemText(IDC_ENTRY_NUMBER), "4 / 4");
                     EXPECT_EQ(ItemText(IDC_ENTRY_TEXT), "Alepa");
                     EXPECT_FALSE(Enabled(IDC_ENTRY_NEXT));
                   }),
                   ClickOn(IDC_ENTRY_FIRST), ClickOn(IDC_ENTRY_NEXT), ClickOn(IDC_ENTRY_DELETE), Check([] {
                     // Record 2 of 4 was deleted; Prisma, formerly third, is now the second of
                     // three.
                     EXPECT_EQ(ItemText(IDC_ENTRY_NUMBER), "2 / 3");
                     EXPECT_EQ(ItemText(IDC_ENTRY_TEXT), "Prisma");
                     // The deleted table keeps the order of deletion, after
                     // the one the ledger had.
                     ASSERT_EQ(TheLedger().deletedCount, 3);
                     // The small ledger brings one deleted record at index 0, so the two deletions
                     // of this test are at 1 and 2, the first deleted first.
                     EXPECT_EQ(DescriptionOf(TheLedger().deletedTransactions[1]), "Palkka helmikuu");
                     EXPECT_EQ(DescriptionOf(TheLedger().deletedTransactions[2]), "Palkka tammikuu");
                   }),
                   Keys(VK_ESCAPE)});
}

// A date text typed and what it stores, shown day-month-year with "."
// (nullptr: "Väärä vuosi!").
struct DateCase {
  const char* typed;
  const char* stored;
};

// A fixture that turns a table of typed dates into steps for one run of the program. The rows
// share one open dialog, so a later row starts from the fields the earlier one left.
class EntryDates : public program_test::ProgramTest {
 protected:
  // Under day-month-year with ".", in a ledger of the year (years since
  // 1900) with the clock at today: what each date text stores, or the
  // refusal that leaves every field as typed.
  void ExpectStored(int16_t year, const platform::DOSDATETIME& today, const std::vector<DateCase>& cases) {
    // Settings and clock are put in place before the program starts in Run.
    WriteSettings("WIN.INI", "[intl]\niDate=1\nsDate=.\n");
    driver.FixClock(today);
    saldora::Ledger ledger = AccountsOnly();
    ledger.totals.year = year;
    WriteLedger("TILIT.SDO", ledger);
    // Counted while the steps are built, and read by the last check as the number of records and
    // of warning beeps to expect.
    int stored = 0;
    int refused = 0;
    std::vector<Step> steps{Press(VK_F4)};
    for (const DateCase& c : cases) {
      ++(c.stored == nullptr ? refused : stored);
      steps.push_back([&c](HeadlessDriver& d) {
        // The description is filled too, since the add button is disabled without one.
        Fill(d, 'T', "Ostos");
        Fill(d, 'P', c.typed);
        d.Key(VK_RETURN);
      });
      // What follows Return depends on the row: a refusal leaves a message box to be answered, a
      // stored date leaves the dialog open on the new record.
      steps.push_back([&c, this](HeadlessDriver& d) {
        SCOPED_TRACE(c.typed);
        if (c.stored == nullptr) {
          EXPECT_EQ(ActiveCaption(), "Saldora");
          EXPECT_TRUE(program_test::Shows(Screen(), "V\xC3\xA4\xC3\xA4r\xC3\xA4 vuosi!"));
          d.Key(VK_RETURN);
        } else {
          // Read both from the record and from the field, so a date stored rightly but shown
          // wrongly, or the reverse, is caught.
          EXPECT_EQ(DateText(Current().date, 1), c.stored);
          EXPECT_EQ(ItemText(IDC_ENTRY_DATE), c.stored);
        }
      });
      if (c.stored == nullptr) {
        // An extra step for a refusal, after its box is closed: the focus is back on the date and
        // the typed text is there to be corrected.
        steps.push_back(Check([&c] {
          SCOPED_TRACE(c.typed);
          EXPECT_EQ(ActiveCaption(), "Tapahtumien kirjaus");
          EXPECT_TRUE(Focused(IDC_ENTRY_DATE));
          EXPECT_EQ(ItemText(IDC_ENTRY_DATE), c.typed);
          EXPECT_EQ(ItemText(IDC_ENTRY_TEXT), "Ostos");
        }));
      }
    }
    steps.push_back(Check([&] {
      EXPECT_EQ(TheLedger().transactionCount, stored);
      // One beep for each refused row, counted over the whole run.
      EXPECT_EQ(driver.Beeps(), refused);
    }));
    steps.push_back(Keys(VK_ESCAPE));
    Run("TILIT.SDO", steps);
  }
};

// Days outside the month are carried over before the year is checked: "0.3" is the day before 1
// March, 29 February 1992, while "32.12.92" becomes 1 January 1993 and is refused.
TEST_F(EntryDates, ALedgerOf1992RefusesOtherYearsAndTakesTodayForAnEmptyDate) {
  ExpectStored(92, platform::DOSDATETIME{1993, 6, 1, 9, 30, 0},
               {
                   {"15.3", "15.03.92"},       {"15.3.92", "15.03.92"}, {"15.03.1992", "15.03.92"}, {"0.3", "29.02.92"},
                   {"15.3.91", nullptr},       {"32.12.92", nullptr},   {"1.1.2005", nullptr},     {"abc", nullptr},
                   {"", "01.06.93"},  // today, with no year check
               });
}

// The year is compared after the carry, not as typed: "0.1.2027" becomes 31 December 2026 and
// "1.13.25" becomes 1 January 2026, both stored, while "32.12" runs into 2027 and is refused.
// February has 28 days here, so "29.2" becomes 1 March.
TEST_F(EntryDates, ALedgerOf2026TakesItsYearInTwoDigitsOrFourAndRefusesOthers) {
  ExpectStored(126, platform::DOSDATETIME{2026, 12, 24, 9, 30, 0},
               {
                   {"24.12", "24.12.26"},    {"24.12.26", "24.12.26"}, {"24.12.2026", "24.12.26"}, {"1.1", "01.01.26"},
                   {"29.2", "01.03.26"},     {"29.2.2026", "01.03.26"}, {"0.1.2027", "31.12.26"},  {"1.13.25", "01.01.26"},
                   {"24.12.25", nullptr},    {"24.12.1926", nullptr},  {"24.12.126", nullptr},    {"32.12", nullptr},
                   {"24.12.92", nullptr},    {"abc", nullptr},         {"", "24.12.26"},
               });
}

// In 2024 "29.2" is a real day and is stored as typed. With 2026 behind it the same day becomes 1
// March 2026, of the wrong year, and is refused; an empty date takes the clock's day even so.
TEST_F(EntryDates, ALedgerOf2024HasItsLeapDayAndAnEmptyDateIsTodayOfAnotherYear) {
  ExpectStored(124, platform::DOSDATETIME{2026, 12, 24, 9, 30, 0},
               {{"29.2", "29.02.24"}, {"29.2.2024", "29.02.24"}, {"0.3.24", "29.02.24"}, {"29.2.2026", nullptr},
                {"", "24.12.26"}});
}

// The stored number and the text shown are checked separately, because the text has two decimals
// and the record keeps the full value.
TEST_F(EntryDialog, TheAmountIsWhatTheNumberReaderTakesWithoutItsSign) {
  WriteLedger("TILIT.SDO", AccountsOnly());
  struct Case {
    const char* typed;
    double stored;
    const char* shown;
  };
  // Reading stops at the first character that fits no number: "12,50" gives 12 and "abc" gives 0,
  // while an exponent is taken. Two decimals are a matter of display: 99.999 is shown as "100.00"
  // but stored unrounded.
  const std::vector<Case> cases = {
      {"-25.50", 25.5, "25.50"}, {"12,50", 12.0, "12.00"},    {"abc", 0.0, "0.00"},
      {"1.5e3", 1500.0, "1500.00"}, {"+0.005", 0.005, "0.01"}, {"99.999", 99.999, "100.00"},
  };
  std::vector<Step> steps{Press(VK_F4)};
  for (const Case& c : cases) {
    steps.push_back([&c](HeadlessDriver& d) {
      Fill(d, 'T', "Summa");
      Fill(d, 'S', c.typed);
      d.Key(VK_RETURN);
    });
    steps.push_back(Check([&c] {
      SCOPED_TRACE(c.typed);
      EXPECT_DOUBLE_EQ(Current().amount, c.stored);
      EXPECT_EQ(ItemText(IDC_ENTRY_AMOUNT), c.shown);
      // A negative zero compares equal to zero, so the sign bit is looked at on its own.
      EXPECT_FALSE(std::signbit(Current().amount));
    }));
  }
  steps.push_back(Keys(VK_ESCAPE));
  Run("TILIT.SDO", steps);
}

// The limit and the letters are tested in one run; the ledger is compared in Windows-1252 and the
// screen in UTF-8.
TEST_F(EntryDialog, TheDescriptionTakesThirtyFourCharactersAndFinnishLetters) {
  WriteLedger("TILIT.SDO", AccountsOnly());
  const std::string finnish = "L\xE4hikauppa: \xE4\xF6\xE5\xC4\xD6\xC5\xE9\xFC";  // Windows-1252
  Run("TILIT.SDO", {Press(VK_F4),
                    [](HeadlessDriver& d) {
                      // 36 characters are typed, and the 34 that fit are stored; "y" and "z" are
                      // refused one by one, which gives the two beeps below.
                      d.Type(std::string(34, 'x') + "yz");
                      d.Key(VK_RETURN);
                    },
                    [&](HeadlessDriver& d) {
                      EXPECT_EQ(DescriptionOf(Current()), std::string(34, 'x'));
                      EXPECT_EQ(driver.Beeps(), 2);  // each refused character
                      Fill(d, 'T', finnish);
                      d.Key(VK_RETURN);
                    },
                    Check([&] {
                      EXPECT_EQ(DescriptionOf(Current()), finnish);
                      EXPECT_EQ(ItemText(IDC_ENTRY_TEXT), finnish);
                      EXPECT_TRUE(program_test::Shows(
                          Screen(), "L\xC3\xA4hikauppa: \xC3\xA4\xC3\xB6\xC3\xA5\xC3\x84\xC3\x96\xC3\x85\xC3\xA9\xC3\xBC"));
                    }),
                    Keys(VK_ESCAPE)});
}

// Clearing the description disables the storing and deleting buttons; a
// character enables them again.
TEST_F(EntryDialog, TheStoringButtonsFollowTheDescription) {
  WriteLedger("KOTI.SDO", program_test::SmallLedger());
  // Typed with an empty text selects the description and deletes it, leaving the field empty and
  // focused, so the "a" of the next step goes there.
  Run("KOTI.SDO", {Press(VK_F4), Typed('T', ""),
                   [](HeadlessDriver& d) {
                     EXPECT_FALSE(Enabled(platform::IDOK));
                     EXPECT_FALSE(Enabled(IDC_ENTRY_CHANGE));
                     EXPECT_FALSE(Enabled(IDC_ENTRY_DELETE));
                     d.Type("a");
                   },
                   Check([] {
                     EXPECT_TRUE(Enabled(platform::IDOK));
                     EXPECT_TRUE(Enabled(IDC_ENTRY_CHANGE));
                     EXPECT_TRUE(Enabled(IDC_ENTRY_DELETE));
                   }),
                   Keys(VK_ESCAPE)});
}

// Opened on the third line of the list: a change and an add, the account
// chosen in the list, then the sort by date and the sums after the close,
// and the index back where it was.
TEST_F(EntryDialog, ChangesAreSortedAndSummedWhenItClosesAndTheIndexReturns) {
  saldora::Ledger ledger = program_test::SmallLedger();
  // The sums must be right in the file, because the open dialog is later expected to leave the
  // income at 19700.00.
  saldora::RecomputeTotals(ledger);
  WriteLedger("KOTI.SDO", ledger);
  // Two Downs in the main window's list move the selection from index 0 to 2, and the dialog opens
  // on that record.
  Run("KOTI.SDO",
      {Press(VK_DOWN), Press(VK_DOWN), Press(VK_F4),
       [](HeadlessDriver& d) {
         EXPECT_EQ(ItemText(IDC_ENTRY_TEXT), "Prisma");
         // Replaces Prisma's 421.40; the 500 also stays in the field and becomes the amount of
         // "Lahja" below.
         Fill(d, 'S', "500");
         d.Key('M', false, false, true);  // Muuta tämä
       },
       [](HeadlessDriver& d) {
         // The change is in the record at once, while the sums wait for the close.
         EXPECT_EQ(TheLedger().transactions[2].amount, 500.0);
         Fill(d, 'T', "Lahja");
         Fill(d, 'P', "1.1");
         d.Click(Item(IDC_ENTRY_ACCOUNTS), 8, 8);  // the first line: Palkka
       },
       [](HeadlessDriver& d) {
         // A click on a line makes its account the current one and switches the kind shown, before
         // anything is stored.
         EXPECT_EQ(TheLedger().currentAccount, 0);
         EXPECT_EQ(ItemText(IDC_ENTRY_KIND), "Tulot");
         d.Click(Item(platform::IDOK));
       },
       [](HeadlessDriver& d) {
         // The new record goes to the end, index 5, although its date of 1 January belongs first.
         EXPECT_EQ(ItemText(IDC_ENTRY_NUMBER), "6 / 6");
         // Nothing is sorted or summed while the dialog is open.
         EXPECT_EQ(DescriptionOf(TheLedger().transactions[5]), "Lahja");
         EXPECT_EQ(TheLedger().totals.totalIncome, 19700.0);
         d.Key(VK_ESCAPE);
       },
       Check([] {
         const saldora::Ledger& ledger = TheLedger();
         EXPECT_EQ(DescriptionOf(ledger.transactions[0]), "Lahja");
         // Checks neighbours in date order and allows equal dates.
         for (int i = 1; i < ledger.transactionCount; ++i) {
           EXPECT_LE(ledger.transactions[i - 1].date, ledger.transactions[i].date);
         }
         EXPECT_EQ(ledger.totals.totalIncome, 19700.0 + 500.0);
         // Prisma's new 500 stands where 421.40 was, and "Lahja" adds its 500 to income through
         // its account, Palkka.
         EXPECT_DOUBLE_EQ(ledger.totals.totalExpense, 3450.0 + 500.0 + 99.95);
         // The index is restored, not the record: "Lahja" was sorted in ahead, so index 2 can now
         // be another transaction.
         EXPECT_EQ(ledger.currentTransaction, 2);
         EXPECT_EQ(platform::SendMessage(state::mainWindow.transactionList, platform::LB_GETCOUNT, 0, 0), 6);
         EXPECT_TRUE(state::mainWindow.ledgerDirty);
       })});
}

// A table at its limit refuses with a warning and changes nothing; the
// dialog stays open with the fields as typed.
TEST_F(EntryDialog, FullTablesRefuseTheAddAndTheDelete) {
  // Filled to the last slot, so a single add must fail.
  saldora::Ledger full = AccountsOnly();
  for (int i = 0; i < saldora::MAX_TRANSACTIONS; ++i) {
    AddTransaction(full, Transaction("1.3.92", "Rivi", 1.0 + i, 1));
  }
  WriteLedger("TAYSI.SDO", full);
  saldora::Ledger deleted = AccountsOnly();
  // One live transaction is enough: deleting it needs a free slot in the deleted table, which is
  // full.
  AddTransaction(deleted, Transaction("1.3.92", "Viimeinen", 5.0, 1));
  deleted.deletedTransactions.assign(saldora::MAX_TRANSACTIONS, Transaction("2.3.92", "Poistettu", 1.0, 1));
  // The count is kept apart from the vector and has to be set to match it.
  deleted.deletedCount = saldora::MAX_TRANSACTIONS;
  WriteLedger("POISTOT.SDO", deleted);
  struct Case {
    const char* file;
    Step act;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"TAYSI.SDO",
       [](HeadlessDriver& d) {
         // Goes to the last record so that both numbers of the counter have their full width.
         d.Click(Item(IDC_ENTRY_LAST));
         Fill(d, 'T', "Uusi");
         d.Key(VK_RETURN);
       },
       "Tilitapahtumia ei voi en\xC3\xA4\xC3\xA4 lis\xC3\xA4t\xC3\xA4!"},
      {"POISTOT.SDO", [](HeadlessDriver& d) { Fill(d, 'T', "Uusi"); d.Key('O', false, false, true); },
       "Poistettuja tapahtumia ei voi en\xC3\xA4\xC3\xA4 tallettaa!"},
  };
  // Each file gets its own run in the same driver, so the beeps of both add up for the check after
  // the loop.
  for (const Case& c : cases) {
    // No real count is -1, so the comparisons below fail if the first step did not run.
    int16_t transactions = -1, deletedCount = -1;
    Run(c.file, {Press(VK_F4),
                 [&](HeadlessDriver& d) {
                   // Taken before the action, as the values the refusal has to leave unchanged.
                   transactions = TheLedger().transactionCount;
                   deletedCount = TheLedger().deletedCount;
                   c.act(d);
                 },
                 [&](HeadlessDriver& d) {
                   SCOPED_TRACE(c.file);
                   EXPECT_EQ(ActiveCaption(), "Saldora");
                   EXPECT_TRUE(program_test::Shows(Screen(), c.message)) << Screen();
                   d.Key(VK_RETURN);
                 },
                 Check([&] {
                   SCOPED_TRACE(c.file);
                   EXPECT_EQ(ActiveCaption(), "Tapahtumien kirjaus");
                   // The widest counter shows whole.
                   if (transactions == saldora::MAX_TRANSACTIONS) {
                     EXPECT_TRUE(program_test::Shows(Screen(), "No: 1337 / 1337")) << Screen();
                   }
                   // The typed description survives the refusal in both cases, even where the
                   // refused command was a delete.
                   EXPECT_EQ(ItemText(IDC_ENTRY_TEXT), "Uusi");
                   EXPECT_EQ(TheLedger().transactionCount, transactions);
                   EXPECT_EQ(TheLedger().deletedCount, deletedCount);
                   EXPECT_FALSE(state::mainWindow.ledgerDirty);
                 }),
                 Keys(VK_ESCAPE), program_test::CloseUnchanged()});
  }
  EXPECT_EQ(driver.Beeps(), 2);
}

// By the mouse alone, the text typed into fields that clicks chose: the
// entry command from the menu, the date by "Tänään", an account from the
// list after scrolling it, "Lisää".
TEST_F(EntryDialog, ATransactionEnteredByTheMouseAlone) {
  WriteLedger("KOTI.SDO", program_test::SmallLedger());
  saldora::Ledger many = program_test::SmallLedger();
  // Seven more after the ledger's own three make ten accounts, more than the list shows at once,
  // so the last can be reached only by scrolling.
  for (const char* name : {"Vaatteet", "Lehdet", "Liikenne", "Puhelin", "S\xE4hk\xF6", "Lapset", "Harrastukset"}) {
    AddAccount(many, kExpenseAccount, name);
  }
  WriteLedger("MONTA.SDO", many);
  Run("MONTA.SDO",
      {[](HeadlessDriver& d) { EXPECT_TRUE(ClickText(d, "Tilitapahtumat")); },
       [](HeadlessDriver& d) { EXPECT_TRUE(ClickText(d, "Kirjaus...")); },
       [](HeadlessDriver& d) {
         ASSERT_EQ(ActiveCaption(), "Tapahtumien kirjaus");
         d.Click(Item(IDC_ENTRY_TODAY));
         // The dialog opens with a record in its fields. Dragging selects the old text, and the
         // typing in the next step replaces it; without the drag the two would be mixed.
         DragOver(d, IDC_ENTRY_TEXT);
       },
       [](HeadlessDriver& d) {
         d.Type("Hiirell\xE4");
         DragOver(d, IDC_ENTRY_AMOUNT);
       },
       [](HeadlessDriver& d) {
         d.Type("42.10");
         // The list's scroll bar, then its last line.
         platform::RECT list;
         // Screen coordinates, as ClickScreen needs them; clicks given with a control are relative
         // to that control.
         platform::GetWindowRect(Item(IDC_ENTRY_ACCOUNTS), &list);
         // Twelve clicks on the foot of the scroll bar are more than ten lines can need, so the
         // list ends at its bottom wherever it started.
         for (int i = 0; i < 12; ++i) {
           d.ClickScreen(list.right - platform::kCellWidth / 2 - platform::kCellWidth, list.bottom - platform::kCellHeight - 4);
         }
       },
       [](HeadlessDriver& d) {
         EXPECT_GT(platform::SendDlgItemMessage(Dialog(), IDC_ENTRY_ACCOUNTS, platform::LB_GETTOPINDEX, 0, 0), 0);
         platform::RECT client;
         platform::GetClientRect(Item(IDC_ENTRY_ACCOUNTS), &client);
         // Half a cell above the lower edge is the last visible line, which after the scrolling is
         // the last account.
         d.Click(Item(IDC_ENTRY_ACCOUNTS), 8, client.bottom - platform::kCellHeight / 2);
       },
       [](HeadlessDriver& d) {
         EXPECT_EQ(ItemText(IDC_ENTRY_KIND), "Menot");
         d.Click(Item(platform::IDOK));
       },
       [](HeadlessDriver& d) {
         ASSERT_EQ(TheLedger().transactionCount, 6);
         EXPECT_EQ(DescriptionOf(Current()), "Hiirell\xE4");
         EXPECT_EQ(Current().amount, 42.1);
         // The tenth account, Harrastukset, at index 9; a list scrolled short of its end would
         // give a lower number.
         EXPECT_EQ(Current().account, 9);
         // "Tänään" wrote today's date into the field: its midnight.
         EXPECT_EQ(DateText(Current().date), DateText(UGETTODAY()));
         // Parsed from text, a date has no time of day, so equality shows that the button's date
         // was stored through the field and not as the current moment.
         EXPECT_EQ(Current().date, USTRINGTOLONGDATE("03.14.92", 0, ".", 92));
         // Leaving by this button closes the dialog and does not take back the record already
         // added.
         d.Click(Item(platform::IDCANCEL));
       },
       Check([] { EXPECT_EQ(ActiveCaption(), "Windows-ohjelma: Saldora - MONTA.SDO"); })});
}

}  // namespace
}  // namespace dialog_test

// A ledger built from nothing inside the program by the keyboard alone:
// its year with F8, its accounts with F5, its transactions with F4; then
// its list, sums and menus, saved under a new name and loaded again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ledger/ledger.h"
#include "platform/listbox.h"
#include "tests/dialogs/dialog_steps.h"
#include "tests/ledger/ledger_fixture.h"

namespace dialog_test {
namespace {

using platform::VK_DOWN;
using platform::VK_ESCAPE;
using platform::VK_F2;
using platform::VK_F4;
using platform::VK_F5;
using platform::VK_F6;
using platform::VK_F8;
using platform::VK_HOME;
using platform::VK_RETURN;
using program_test::Check;
using program_test::Grayed;
using program_test::Press;

// Reads the main window's transaction list line by line through list box messages, as bytes in
// Windows-1252. It reads the list as it is at the call, so a step must first let the program
// refill it.
std::vector<std::string> ListLines() {
  const platform::HWND list = state::mainWindow.transactionList;
  std::vector<std::string> lines;
  const auto count = platform::SendMessage(list, platform::LB_GETCOUNT, 0, 0);
  for (platform::LRESULT i = 0; i < count; ++i) {
    // LB_GETTEXT is given no buffer size, so the array has to hold the longest line and its
    // closing zero; the list's lines are well below 128 characters.
    char line[128] = {};
    platform::SendMessage(list, platform::LB_GETTEXT, static_cast<platform::WPARAM>(i),
                          reinterpret_cast<platform::LPARAM>(line));
    lines.push_back(line);
  }
  return lines;
}

// A transaction as typed: description, amount, date (month.day), and the
// account's line in the list, reached from the first by Down.
void Enter(HeadlessDriver& d, const std::string& description, const std::string& amount, const std::string& date,
           int accountLine) {
  // Description, amount and date are replaced whole, so nothing from the record shown before gets
  // into the new one.
  Fill(d, 'T', description);
  Fill(d, 'S', amount);
  Fill(d, 'P', date);
  d.Key('N', false, false, true);
  // Home first puts the selection on the top line, which makes accountLine count from 0 whatever
  // account was selected: 2 means Home, Down, Down, the third line.
  d.Key(VK_HOME);
  for (int i = 0; i < accountLine; ++i) d.Key(VK_DOWN);
  // Return presses the default button, which adds the record; an empty date text is stored as
  // today.
  d.Key(VK_RETURN);
}

class BuildLedger : public program_test::ProgramTest {};

// The transactions are typed out of date order, and the same four lines are then expected three
// times: after the entry, after the reload and against the fixed text.
TEST_F(BuildLedger, ALedgerBuiltByKeysIsSavedAndLoadsBackTheSame) {
  // Lines sorted by date in month.day.year order. A minus after the amount marks an expense
  // account, a blank an income account; the amount itself is stored without a sign.
  const std::vector<std::string> expectedLines = {
      "  1  01.01.92  Vuokra tammikuu                         3450.00- Vuokra           ",
      "  2  01.15.92  Palkka tammikuu                         9850.00  Palkka           ",
      "  3  03.02.92  L\xE4hikauppa, maito                         12.40- Ruoka            ",
      "  4  03.02.92  Kirpputori                                 2.00  Sivutulot        ",
  };
  // These outlive Run because the steps fill them by reference and the comparison comes after the
  // program has ended.
  std::vector<std::string> linesBefore, linesAfter;
  // A copy, not a reference: the new and the reopened ledger replace the sums it is compared with.
  saldora::LedgerTotals totalsBefore{};
  // An empty file name starts the program without a ledger file. Return accepts the year F8
  // suggests, and that year is what the dates typed later are completed with.
  Run("",
      {Press(VK_F8), Press(VK_RETURN), Press(VK_F5),
       [](HeadlessDriver& d) {
         // Typed without choosing the field, since the name field has the focus when the dialog
         // opens.
         d.Type("Palkka");
         d.Key(VK_RETURN);
         Fill(d, 'N', "Ruoka");
         d.Key('T', false, false, true);  // the kinds' group: Tulotili
         d.Key(VK_DOWN);                  // Menotili
         d.Key(VK_RETURN);
         Fill(d, 'N', "Vuokra");  // the kind stays expense
         d.Key(VK_RETURN);
         Fill(d, 'N', "Sivutulot");
         d.Key('T', false, false, true);  // onto the checked Menotili
         d.Key(platform::VK_UP);          // back to Tulotili
         d.Key(VK_RETURN);
       },
       [](HeadlessDriver& d) {
         EXPECT_EQ(ItemText(IDC_ACCOUNT_COUNT), "4 kpl");
         d.Key(VK_ESCAPE);
       },
       Press(VK_F4),
       [](HeadlessDriver& d) {
         // The date is month.day here, so "1.15" is 15 January.
         Enter(d, "Palkka tammikuu", "9850", "1.15", 0);
         // The typed minus is dropped and 12.4 is stored; the list's trailing minus comes from
         // Ruoka being an expense account.
         Enter(d, "L\xE4hikauppa, maito", "-12.40", "3.2", 1);
         Enter(d, "Vuokra tammikuu", "3450", "1.1", 2);
         Enter(d, "Kirpputori", "2", "3.2", 3);
       },
       [](HeadlessDriver& d) {
         // The latest record added is the current one, and the table still has the order of
         // typing; the sorted order appears in the main window's list.
         EXPECT_EQ(ItemText(IDC_ENTRY_NUMBER), "4 / 4");
         d.Key(VK_ESCAPE);
       },
       Press(VK_F6),
       [&](HeadlessDriver& d) {
         linesBefore = ListLines();
         EXPECT_EQ(linesBefore, expectedLines);
         const saldora::Ledger& ledger = state::TheLedger();
         // Taken before saving, as the values the reopened file must give back.
         totalsBefore = ledger.totals;
         EXPECT_EQ(ledger.totals.totalIncome, 9852.0);
         EXPECT_DOUBLE_EQ(ledger.totals.totalExpense, 3462.4);
         // Months are indexed from 0, so 2 is March, where the 12.40 of 2 March belongs.
         EXPECT_DOUBLE_EQ(ledger.totals.monthExpense[2], 12.4);
         // Counted up to the latest month with a transaction: January and March are used, February
         // is empty, and the result is 3.
         EXPECT_EQ(ledger.monthsInUse, 3);
         EXPECT_TRUE(state::mainWindow.ledgerDirty);
         d.Key('I', false, false, true);  // Tiedosto
       },
       [](HeadlessDriver& d) {
         for (platform::UINT item : {state::CMD_SAVE, state::CMD_SAVE_AS, state::CMD_PRINT}) {
           EXPECT_FALSE(Grayed(item)) << item;
         }
         d.Key(platform::VK_F10);
         d.Key('T', false, false, true);  // Tilitapahtumat
       },
       [](HeadlessDriver& d) {
         // Restoring needs a deleted transaction and this ledger has none, while finding works on
         // the four that exist.
         EXPECT_TRUE(Grayed(state::CMD_RESTORE));  // nothing deleted
         EXPECT_FALSE(Grayed(state::CMD_FIND));
         d.Key(platform::VK_F10);
         d.Key(VK_F2, false, false, true);  // Talleta tiedostoon
       },
       program_test::TypeName("KOTI"),
       Check([] {
         // "KOTI" was typed without an extension; the program adds .SDO and shows the full name in
         // the caption.
         EXPECT_EQ(program_test::ActiveCaption(), "Windows-ohjelma: Saldora - KOTI.SDO");
         EXPECT_FALSE(state::mainWindow.ledgerDirty);
       }),
       Press(platform::VK_F1, false, true),  // Uusi
       Check([] { EXPECT_EQ(state::TheLedger().transactionCount, 0); }),
       Press(VK_F2, false, true),  // Avaa
       program_test::TypeName("KOTI.SDO"),
       [&](HeadlessDriver&) {
         // Read after the new, empty ledger took the screen, so these lines can come only from the
         // file.
         linesAfter = ListLines();
         const saldora::LedgerTotals& totals = state::TheLedger().totals;
         // Compared exactly, since a sum that went through the file must return with no bit lost.
         EXPECT_EQ(totals.totalIncome, totalsBefore.totalIncome);
         EXPECT_EQ(totals.totalExpense, totalsBefore.totalExpense);
         // The year is kept as years since 1900, so 92 is 1992.
         EXPECT_EQ(totals.year, 92);
         EXPECT_EQ(state::TheLedger().accountCount, 4);
       }});
  EXPECT_EQ(linesAfter, linesBefore);
  EXPECT_EQ(linesAfter, expectedLines);

  // The file's stored sums are those its transactions give.
  saldora::Ledger stored = program_test::ReadLedger(PathOf("KOTI.SDO"));
  // Stops here when the file did not give the expected year; comparing two ledgers that were not
  // read properly would prove nothing.
  ASSERT_EQ(stored.totals.year, 92);
  // A second reading, because recomputing overwrites the sums; the stored ones must stay untouched
  // beside them.
  saldora::Ledger rebuilt = program_test::ReadLedger(PathOf("KOTI.SDO"));
  saldora::RecomputeTotals(rebuilt);
  EXPECT_EQ(stored.totals.totalIncome, rebuilt.totals.totalIncome);
  EXPECT_EQ(stored.totals.totalExpense, rebuilt.totals.totalExpense);
  // Exact again: both sides add the same amounts, so even the rounding has to agree, month by
  // month and then account by account.
  for (int m = 0; m < saldora::kMonths; ++m) {
    EXPECT_EQ(stored.totals.monthIncome[m], rebuilt.totals.monthIncome[m]) << m;
    EXPECT_EQ(stored.totals.monthExpense[m], rebuilt.totals.monthExpense[m]) << m;
  }
  for (int a = 0; a < stored.accountCount; ++a) {
    EXPECT_EQ(stored.accounts[a].totalIncome, rebuilt.accounts[a].totalIncome) << a;
    EXPECT_EQ(stored.accounts[a].totalExpense, rebuilt.accounts[a].totalExpense) << a;
    EXPECT_EQ(stored.accounts[a].kind, rebuilt.accounts[a].kind) << a;
  }
  // Typed second but stored third: the file holds the records in date order, after 1 and 15
  // January.
  EXPECT_EQ(std::string(saldora::GetDescription(stored.transactions[2])), "L\xE4hikauppa, maito");
}

// A ledger of this year, 2026, built on 24 December by the keyboard: the
// suggested year, two accounts, dates of two and four digits and none, and
// two refused; saved, and loaded again in a program started in 2027. The
// averages cover the days and months up to the latest transaction, in 2026
// as in 2027.
TEST_F(BuildLedger, ALedgerOf2026IsBuiltSavedAndLoadedAgainInTheNextYear) {
  // Day-month-year with a dot, written before Run so that the program starts with it; "24.12" is
  // then 24 December, not a month 24.
  WriteSettings("WIN.INI", "[intl]\niDate=1\nsDate=.\n");
  // A fixed clock decides the suggested year and what an empty date means, so the test gives the
  // same result on any day.
  driver.FixClock(platform::DOSDATETIME{2026, 12, 24, 9, 30, 0});
  // The order within one day is not that of typing: Joulukinkku was entered before Joulukukat and
  // is listed after it. Compare with this table, not with the order of the Enter calls below.
  const std::vector<std::string> expectedLines = {
      "  1  01.01.26  Palkka tammikuu                         2500.00  Palkka           ",
      "  2  24.12.26  Joulukukat                                12.00- Ruoka            ",
      "  3  24.12.26  Joulukinkku                               45.90- Ruoka            ",
      "  4  24.12.26  Joululahja                               100.00  Palkka           ",
      "  5  24.12.26  Kahvi                                      3.50- Ruoka            ",
  };
  // A date of another year typed, and the refusal answered.
  const auto refused = [](const char* date) {
    // Returns two steps, because the message box opened by the first one's Return can be examined
    // only in the next. The date is a literal captured as a pointer, so it outlives the call.
    return std::vector<Step>{[date](HeadlessDriver& d) {
                               Fill(d, 'T', "Vanha");
                               Fill(d, 'P', date);
                               d.Key(VK_RETURN);
                             },
                             [date](HeadlessDriver& d) {
                               EXPECT_EQ(ActiveCaption(), "Saldora") << date;
                               EXPECT_TRUE(program_test::Shows(test_support::ScreenText(d),
                                                               "V\xC3\xA4\xC3\xA4r\xC3\xA4 vuosi!"))
                                   << date;
                               d.Key(VK_RETURN);
                             }};
  };
  // Income is 2500 + 100 = 2600: divided by 12 months it is 216.67, and by 358 days 7.26. Both
  // runs use this check, so the clock of 2027 must not change the divisors.
  const auto showsAverages = [](HeadlessDriver& d) {
    const std::string screen = test_support::ScreenText(d);
    EXPECT_TRUE(program_test::Shows(screen, "Keskim/kk:         216.67 ( 12 kk)")) << screen;
    EXPECT_TRUE(program_test::Shows(screen, "Keskim/pv:           7.26 (358 pv)")) << screen;
  };
  // The steps are gathered in a vector because the refused dates are inserted in the middle by a
  // loop.
  std::vector<Step> steps = {
      Press(VK_F8), Check([] { EXPECT_EQ(ItemText(IDC_YEAR), "2026"); }), Press(VK_RETURN),
      Check([] { EXPECT_EQ(saldora::GetLedgerYear(state::TheLedger()), 126); }), Press(VK_F5),
      [](HeadlessDriver& d) {
        d.Type("Palkka");
        d.Key(VK_RETURN);
        Fill(d, 'N', "Ruoka");
        d.Key('T', false, false, true);
        d.Key(VK_DOWN);  // Menotili
        d.Key(VK_RETURN);
        d.Key(VK_ESCAPE);
      },
      Press(VK_F4),
      [](HeadlessDriver& d) {
        // The same day in three forms, without a year, with two digits and with four; all three
        // must be stored as 24 December 2026.
        Enter(d, "Joulukinkku", "45.90", "24.12", 1);
        Enter(d, "Joulukukat", "12", "24.12.26", 1);
        Enter(d, "Joululahja", "100", "24.12.2026", 0);
      }};
  // The second date ends in 26 as the ledger's year does, but its century is wrong, so a check of
  // the last two digits alone would let it through.
  for (const char* date : {"24.12.25", "24.12.1926"}) {
    for (Step& step : refused(date)) steps.push_back(std::move(step));
  }
  const std::vector<Step> rest = {
      [](HeadlessDriver& d) {
        // Still three: neither refused date added a record, and the dialog stayed on the last one
        // stored.
        EXPECT_EQ(ItemText(IDC_ENTRY_NUMBER), "3 / 3");
        Enter(d, "Kahvi", "3.50", "", 1);  // today
        Enter(d, "Palkka tammikuu", "2500", "1.1", 0);
      },
      [](HeadlessDriver& d) {
        EXPECT_EQ(ItemText(IDC_ENTRY_NUMBER), "5 / 5");
        d.Key(VK_ESCAPE);
      },
      Press(VK_F6),
      [&](HeadlessDriver& d) {
        EXPECT_EQ(ListLines(), expectedLines);
        // 24 December is day 358 of a year of 365 days, seven before its end; this is the divisor
        // of the daily average.
        EXPECT_EQ(state::TheLedger().lastDayOfYear, 358);
        EXPECT_EQ(state::TheLedger().monthsInUse, 12);
        // Three more presses of F6 bring the averages to the screen.
        for (int i = 0; i < 3; ++i) d.Key(VK_F6);
      },
      showsAverages,
      Press(VK_F2, false, false, true),
      program_test::TypeName("KOTI26"),
      Check([] { EXPECT_FALSE(state::mainWindow.ledgerDirty); }),
      program_test::CloseUnchanged()};
  steps.insert(steps.end(), rest.begin(), rest.end());
  Run("", steps);
  // Read from the file itself: 126 is 2026 counted from 1900, so the year did not wrap to two
  // digits.
  ASSERT_EQ(program_test::ReadLedger(PathOf("KOTI26.SDO")).totals.year, 126);

  // In January of the next year an average taken from the clock would divide by other days and
  // months.
  driver.FixClock(platform::DOSDATETIME{2027, 1, 10, 12, 0, 0});
  std::vector<std::string> linesAfter;
  Run("KOTI26.SDO", {[&](HeadlessDriver& d) {
                       linesAfter = ListLines();
                       for (int i = 0; i < 3; ++i) d.Key(VK_F6);
                     },
                     showsAverages, Press(VK_F8), Check([] {
                       // The ledger's own year is shown, not the clock's 2027, and the disabled
                       // field keeps it from being changed.
                       EXPECT_EQ(ItemText(IDC_YEAR), "2026");
                       EXPECT_FALSE(Enabled(IDC_YEAR));
                     }),
                     Keys(VK_ESCAPE)});
  EXPECT_EQ(linesAfter, expectedLines);
}

}  // namespace
}  // namespace dialog_test

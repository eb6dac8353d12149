// The settings dialog: the year probe under every date setting, the year
// typed and refused, the year that is set already, the opening balance
// that stays stored, Kumoa putting the sort key back, and OK sorting.
#include "dialogs/settings_dialog.h"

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
using platform::VK_F8;
using platform::VK_RETURN;
using program_test::Check;
using program_test::Press;
using saldora::testing::AddTransaction;
using saldora::testing::Amounts;
using saldora::testing::Transaction;

saldora::Ledger& TheLedger() { return state::TheLedger(); }

// The same years pass under each of the three orders and with either
// separator: those whose 1 January is a date.
TEST(SettingsYear, TheSameYearsPassUnderEveryDateOrderAndSeparator) {
  struct Case {
    int16_t year;  // years since 1900
    bool accepted;
  };
  const std::vector<Case> cases = {
      {70, true},   {71, true},   {92, true},  {99, true},  {100, true}, {126, true},
      {137, true},  {0, false},   {5, false},  {69, false}, {138, false}, {-1, false},
  };
  for (int16_t order : {0, 1, 2}) {
    for (const char* separator : {".", "-"}) {
      state::DateSettings dates;
      dates.order = order;
      dates.separator[0] = separator[0];
      for (const Case& c : cases) {
        EXPECT_EQ(dialogs::IsLedgerYear(c.year, dates), c.accepted)
            << "year " << c.year << ", order " << order << ", separator " << separator;
      }
    }
  }
}

class SettingsDialog : public program_test::ProgramTest {};

TEST_F(SettingsDialog, ANewLedgerGetsThisYearByOkAndIsNotMarkedChanged) {
  Run("", {Press(VK_F8),
           [](HeadlessDriver& d) {
             EXPECT_EQ(ActiveCaption(), "M\xE4\xE4ritykset");
             EXPECT_EQ(ItemText(IDC_YEAR), "1992");
             EXPECT_TRUE(Enabled(IDC_YEAR));
             EXPECT_EQ(ItemText(IDC_BALANCE), "0.00");
             EXPECT_TRUE(Checked(IDC_SORT_DATE));
             EXPECT_TRUE(Focused(IDC_BALANCE));
             d.Key(VK_RETURN);
           },
           [](HeadlessDriver& d) {
             EXPECT_EQ(saldora::GetLedgerYear(TheLedger()), 92);
             EXPECT_FALSE(state::mainWindow.ledgerDirty);
             d.Key(VK_F4);  // entries may be made now
           },
           [](HeadlessDriver& d) {
             EXPECT_EQ(ActiveCaption(), "Tapahtumien kirjaus");
             d.Key(VK_ESCAPE);
           },
           Press(VK_F8),
           Check([] {
             EXPECT_EQ(ItemText(IDC_YEAR), "1992");
             EXPECT_FALSE(Enabled(IDC_YEAR)) << "a year once set stays";
           }),
           Press(VK_RETURN), Check([] { EXPECT_EQ(saldora::GetLedgerYear(TheLedger()), 92); })});
}

// Each row in a dialog of its own on a ledger without a year, under each
// date order with either separator: the text typed into the year field, and
// the year stored (0: refused, the field back at this year, 1992).
TEST_F(SettingsDialog, TheYearTypedIsStoredAsYearsSince1900OrRefusedWithABeep) {
  struct Case {
    const char* typed;
    int16_t stored;
  };
  const std::vector<Case> cases = {
      {"1969", 0},   {"1970", 70}, {"1971", 71}, {"1999", 99}, {"2000", 100}, {"2026", 126},
      {"2037", 137}, {"2038", 0},  {"99", 99},   {"00", 100},  {"26", 126},   {"37", 137},
      {"38", 0},     {"69", 0},    {"2070", 0},  {"170", 0},   {"abc", 0},    {"-95", 0},
      {"", 0},
  };
  int refused = 0;
  std::vector<Step> steps;
  for (const char* settings : {"iDate=0\nsDate=.", "iDate=0\nsDate=-", "iDate=1\nsDate=.", "iDate=1\nsDate=-",
                               "iDate=2\nsDate=.", "iDate=2\nsDate=-"}) {
    steps.push_back(Check([this, settings] { WriteSettings("WIN.INI", std::string("[intl]\n") + settings + "\n"); }));
    for (const Case& c : cases) {
      refused += c.stored == 0;
      steps.push_back(Press(VK_F8));
      steps.push_back([&c](HeadlessDriver& d) {
        Fill(d, 'V', c.typed);
        d.Key(VK_RETURN);
      });
      steps.push_back([&c, settings](HeadlessDriver& d) {
        SCOPED_TRACE(std::string(c.typed) + " under " + settings);
        if (c.stored != 0) {
          EXPECT_NE(ActiveCaption(), "M\xE4\xE4ritykset");
          EXPECT_EQ(saldora::GetLedgerYear(TheLedger()), c.stored);
          TheLedger().totals.year = 0;  // for the next row
          return;
        }
        EXPECT_EQ(ActiveCaption(), "M\xE4\xE4ritykset");
        EXPECT_EQ(saldora::GetLedgerYear(TheLedger()), 0);
        EXPECT_EQ(ItemText(IDC_YEAR), "1992");
        EXPECT_TRUE(Focused(IDC_YEAR));
        const platform::LRESULT selection = platform::SendDlgItemMessage(Dialog(), IDC_YEAR, platform::EM_GETSEL, 0, 0);
        EXPECT_EQ(platform::LOWHALF(selection), 0u);
        EXPECT_EQ(platform::HIGHHALF(selection), 4u);
        EXPECT_TRUE(Enabled(IDC_YEAR));
        d.Key(VK_ESCAPE);
      });
    }
  }
  Run("", steps);
  EXPECT_EQ(driver.Beeps(), refused);
}

// Today's year, suggested to a new ledger, is taken as it stands, and shown
// in four digits once it is set.
TEST_F(SettingsDialog, TheSuggestionOfAYearAfter1999IsTakenAndShownInFourDigits) {
  driver.FixClock(platform::DOSDATETIME{2026, 12, 24, 8, 0, 0});
  Run("", {Press(VK_F8), Check([] { EXPECT_EQ(ItemText(IDC_YEAR), "2026"); }), Press(VK_RETURN),
           Check([] {
             EXPECT_NE(ActiveCaption(), "M\xE4\xE4ritykset");
             EXPECT_EQ(saldora::GetLedgerYear(TheLedger()), 126);
           }),
           Press(VK_F8),
           Check([] {
             EXPECT_EQ(ItemText(IDC_YEAR), "2026");
             EXPECT_FALSE(Enabled(IDC_YEAR));
           }),
           Press(VK_RETURN), Check([] { EXPECT_EQ(saldora::GetLedgerYear(TheLedger()), 126); })});
  EXPECT_EQ(driver.Beeps(), 0);
}

// The balance is stored by OK at once, also when the year is then refused,
// and Kumoa does not take it back; it does put the sort key back.
TEST_F(SettingsDialog, KumoaKeepsABalanceStoredBeforeARefusedYearButRestoresTheSortKey) {
  Run("", {Press(VK_F8),
           [](HeadlessDriver& d) {
             Fill(d, 'A', "1000");
             Fill(d, 'V', "2038");
             d.Click(Item(IDC_SORT_AMOUNT));
             d.Key(VK_RETURN);
           },
           [](HeadlessDriver& d) {
             EXPECT_EQ(TheLedger().totals.openingBalance, 1000.0);
             EXPECT_EQ(TheLedger().sortKey, saldora::SORT_BY_AMOUNT);
             d.Click(Item(platform::IDCANCEL));
           },
           [](HeadlessDriver& d) {
             EXPECT_EQ(TheLedger().totals.openingBalance, 1000.0);
             EXPECT_TRUE(state::mainWindow.ledgerDirty);
             EXPECT_EQ(TheLedger().sortKey, saldora::SORT_BY_DATE);
             EXPECT_EQ(saldora::GetLedgerYear(TheLedger()), 0);
             d.Key(VK_F8);
           },
           Check([] { EXPECT_EQ(ItemText(IDC_BALANCE), "1000.00"); }), Keys(VK_ESCAPE)});
}

// Five records whose amounts number them in the order of their dates.
saldora::Ledger FiveInDateOrder() {
  saldora::Ledger ledger = saldora::testing::MakeLedger();
  ledger.totals.year = 92;
  saldora::testing::AddAccount(ledger, saldora::kExpenseAccount, "Ruoka");
  AddTransaction(ledger, Transaction("1.1.92", "E", 3.0, 0));
  AddTransaction(ledger, Transaction("2.1.92", "D", 1.0, 0));
  AddTransaction(ledger, Transaction("3.1.92", "C", 5.0, 0));
  AddTransaction(ledger, Transaction("4.1.92", "B", 2.0, 0));
  AddTransaction(ledger, Transaction("5.1.92", "A", 4.0, 0));
  return ledger;
}

TEST_F(SettingsDialog, KumoaSortsNothingAndOkSortsByTheKeyChosenAlsoAfterLaterEntries) {
  WriteLedger("VIISI.SDO", FiveInDateOrder());
  const std::vector<double> dateOrder{3, 1, 5, 2, 4};
  Run("VIISI.SDO",
      {Press(VK_F8), ClickOn(IDC_SORT_AMOUNT),
       Check([] {
         EXPECT_TRUE(Checked(IDC_SORT_AMOUNT));
         EXPECT_FALSE(Checked(IDC_SORT_DATE));
       }),
       Keys(VK_ESCAPE),
       [&](HeadlessDriver& d) {
         EXPECT_EQ(TheLedger().sortKey, saldora::SORT_BY_DATE);
         EXPECT_EQ(Amounts(TheLedger()), dateOrder);
         d.Key(VK_F8);
       },
       [](HeadlessDriver& d) {
         // By keys: Tab passes the disabled year and lands on the checked
         // button, Down moves to Tapahtuma and Down again to Summa.
         d.Key(platform::VK_TAB);
         d.Key(platform::VK_DOWN);
         d.Key(platform::VK_DOWN);
       },
       [](HeadlessDriver& d) {
         EXPECT_TRUE(Checked(IDC_SORT_AMOUNT));
         d.Key(VK_RETURN);
       },
       [](HeadlessDriver& d) {
         EXPECT_EQ(Amounts(TheLedger()), (std::vector<double>{1, 2, 3, 4, 5}));
         EXPECT_EQ(platform::SendMessage(state::mainWindow.transactionList, platform::LB_GETCOUNT, 0, 0), 5);
         d.Key(VK_F4);
       },
       [](HeadlessDriver& d) {
         Fill(d, 'T', "F");
         Fill(d, 'S', "2.5");
         d.Key(VK_RETURN);
         d.Key(VK_ESCAPE);
       },
       Check([] { EXPECT_EQ(Amounts(TheLedger()), (std::vector<double>{1, 2, 2.5, 3, 4, 5})); })});
}

// A ledger saved in another order loads as it was saved, under the key
// "date"; OK without a change sorts it by date.
TEST_F(SettingsDialog, OkWithoutAChangeSortsByTheKeyInForce) {
  saldora::Ledger ledger = FiveInDateOrder();
  saldora::SortTransactions(ledger, saldora::SORT_BY_DESCRIPTION);
  WriteLedger("VIISI.SDO", ledger);
  Run("VIISI.SDO", {Check([] { EXPECT_EQ(Amounts(TheLedger()), (std::vector<double>{4, 2, 5, 1, 3})); }),
                    Press(VK_F8), Press(VK_RETURN), Check([] {
                      EXPECT_EQ(Amounts(TheLedger()), (std::vector<double>{3, 1, 5, 2, 4}));
                      EXPECT_FALSE(state::mainWindow.ledgerDirty);
                    })});
}

}  // namespace
}  // namespace dialog_test

// The views as CSV and the ledger as a journal for a small ledger: fields
// quoted as RFC 4180 has them, texts kept from a spreadsheet's formulas,
// signed amounts and the totals' labels; the journal's signs, its opening
// entry and the names it makes safe for the plain-text accounting tools.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/resource.h"
#include "reports/journal.h"
#include "reports/view_csv.h"
#include "tests/ledger/ledger_fixture.h"
#include "tests/reports/report_ledger.h"

namespace reports {
namespace {

using reports::testing::SmallLedger;
using saldora::testing::AddAccount;
using saldora::testing::AddTransaction;
using saldora::testing::Transaction;

// The order of the members matters: `resources_` is declared before `texts`, so it is built first
// and its instance is ready when the texts are loaded from it. It is also destroyed last. Moving
// the private section below the texts would load them from an object not yet constructed.
class CsvTest : public ::testing::Test {
 protected:

  // The index is the account or the month, depending on the view, and stands before the rarely
  // used graphics flag here. ViewChoice has these two in the other order.
  std::string Csv(const saldora::Ledger& ledger, state::ViewKind view, int16_t index = 0, bool graphics = false) {
    return RenderViewCsv(ledger, texts, ViewChoice{view, graphics, index});
  }

 private:
  testing::ProgramResources resources_;

 protected:
  ViewTexts texts = ViewTexts::Load(resources_.instance());
};

// A comma, a quote, a carriage return or a line feed makes a field need quotes, and a quote inside
// is doubled. So "Iso" at the start gives three quotes in a row: the one that opens the field and
// the doubled one. Semicolons, percent signs and apostrophes do not.
TEST(CsvFieldTest, QuotesOnlyWhatNeedsIt) {
  const struct {
    const char* text;
    const char* field;
  } cases[] = {
      {"Prisma", "Prisma"},
      {"", ""},
      {"Ruoka, juoma", "\"Ruoka, juoma\""},
      {"\"Iso\" lasku", "\"\"\"Iso\"\" lasku\""},
      {"rivi\nrivi", "\"rivi\nrivi\""},
      {"a\rb", "\"a\rb\""},
      {"50 % alennus; 'lainaus'", "50 % alennus; 'lainaus'"},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvField(c.text), c.field) << c.text;
}

// The list keeps the ledger's own order, with 15 January before the 5th, and gives expenses a
// minus. The views by account leave expenses positive and name the kind in a column instead.
// Totals leave the percentage empty but keep its comma, so each record has four fields. The texts
// come out as UTF-8, with \xE4 as two bytes.
TEST_F(CsvTest, EachViewHasItsHeaderRowAndItsRowsFigures) {
  const saldora::Ledger ledger = SmallLedger();
  const struct {
    state::ViewKind view;
    int16_t index;
    const char* csv;
  } cases[] = {
      {221, 0,
       "no,pvm,Tapahtuma,Summa,Tili\r\n"
       "1,1992-01-15,Palkka,2000.00,Palkka\r\n"
       "2,1992-01-05,Vuokra,-800.00,Vuokra\r\n"
       "3,1992-01-20,Prisma,-250.50,Ruoka\r\n"
       "4,1992-02-03,Juhlat,-1200.25,Ruoka\r\n"
       "5,1992-03-28,Palkka,2000.00,Palkka\r\n"},
      {223, 0,
       "Tili,Laji,mk,%\r\n"
       "Palkka,Tulot,4000.00,100.00\r\n"
       "Ruoka,Menot,1450.75,64.46\r\n"
       "Vuokra,Menot,800.00,35.54\r\n"
       "Lahjat,Tulot,0.00,0.00\r\n"},
      {225, 1,
       "Tili,Laji,mk,%\r\n"
       "Palkka,Tulot,0.00,0.00\r\n"
       "Ruoka,Menot,1200.25,100.00\r\n"
       "Vuokra,Menot,0.00,0.00\r\n"
       "Lahjat,Tulot,0.00,0.00\r\n"
       "Tulot yhteens\xC3\xA4,,0.00,\r\n"
       "Menot yhteens\xC3\xA4,,1200.25,\r\n"
       "Kuukauden saldo,,-1200.25,\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.view);
    EXPECT_EQ(Csv(ledger, c.view, c.index), c.csv);
  }
  // The months' view ends with the year's totals and both balances, whose
  // figure stands in the first column of figures.
  const std::string months = Csv(ledger, 222);
  // Searching backwards from position 0 can match only at the start, so this checks what the text
  // begins with.
  EXPECT_EQ(months.rfind("Kuukausi,Tulot,Menot,Erotus\r\nTammikuu,2000.00,1050.50,949.50\r\n", 0), 0u) << months;
  // The line ends on both sides make sure that a whole record matches and not a part of a longer
  // one.
  EXPECT_NE(months.find("\r\nHelmikuu,0.00,1200.25,-1200.25\r\n"), std::string::npos) << months;
  EXPECT_NE(months.find("\r\nJoulukuu,0.00,0.00,0.00\r\nYhteens\xC3\xA4,4000.00,2250.75,1749.25\r\n"
                        "Alkusaldo,-5000.00,,\r\nLoppusaldo,-3250.75,,\r\n"),
            std::string::npos)
      << months;
  // An account's months, its total and the averages with their divisors.
  const std::string account = Csv(ledger, 224, 1);
  // The labels lose the colon they have on the screen, and the divisor, there written as "(  3
  // kk)", gets a column of its own. The column for percentages stays empty between them.
  EXPECT_NE(account.find("Yhteens\xC3\xA4,1450.75,,\r\nKeskim/kk,483.58,,3\r\nKeskim/pv,16.49,,88\r\n"),
            std::string::npos)
      << account;
  // The bars change nothing in a spreadsheet's figures.
  EXPECT_EQ(Csv(ledger, 223, 0, true), Csv(ledger, 223, 0, false));
}

// A text that begins with =, +, - or @ gets an apostrophe in front, so that a spreadsheet takes it
// as text. This comes before the quoting, which is why the apostrophe stands inside the quotes in
// the second record. The sums keep their bare minus, because they are meant to be read as numbers.
TEST_F(CsvTest, TextsAreQuotedAndKeptFromFormulas) {
  saldora::Ledger ledger = saldora::testing::MakeLedger();
  ledger.totals.year = 92;
  AddAccount(ledger, saldora::kExpenseAccount, "=Kulut");
  AddTransaction(ledger, Transaction("2.1.92", "Kahvi, pulla", 4.5, 0));
  AddTransaction(ledger, Transaction("3.1.92", "+2 \"ilmaista\"", 1.0, 0));
  AddTransaction(ledger, Transaction("4.1.92", "@koti", 1.0, 0));
  AddTransaction(ledger, Transaction("5.1.92", "-alennus", 1.0, 0));
  saldora::RecomputeTotals(ledger);
  EXPECT_EQ(Csv(ledger, 221),
            "no,pvm,Tapahtuma,Summa,Tili\r\n"
            "1,1992-01-02,\"Kahvi, pulla\",-4.50,'=Kulut\r\n"
            "2,1992-01-03,\"'+2 \"\"ilmaista\"\"\",-1.00,'=Kulut\r\n"
            "3,1992-01-04,'@koti,-1.00,'=Kulut\r\n"
            "4,1992-01-05,'-alennus,-1.00,'=Kulut\r\n");
}

// Unlike the CSV list, the journal is sorted by date, so the rent of 5 January precedes the salary
// of the 15th. The two amounts of an entry cancel out: an expense is positive on its account and
// negative on Vastatili, and income is the reverse. The opening balance of -5000.00 goes to
// Vastatili on the year's first day, with the opposite sum on Alkusaldo.
TEST(JournalTest, EntriesInDateOrderWithTheirSignsAndTheOpeningBalance) {
  const saldora::Ledger ledger = SmallLedger();
  EXPECT_EQ(RenderJournal(ledger),
            "1992-01-01 Alkusaldo\n"
            "    Vastatili                                   -5000.00\n"
            "    Alkusaldo                                    5000.00\n"
            "\n"
            "1992-01-05 Vuokra\n"
            "    Menot:Vuokra                                  800.00\n"
            "    Vastatili                                    -800.00\n"
            "\n"
            "1992-01-15 Palkka\n"
            "    Tulot:Palkka                                -2000.00\n"
            "    Vastatili                                    2000.00\n"
            "\n"
            "1992-01-20 Prisma\n"
            "    Menot:Ruoka                                   250.50\n"
            "    Vastatili                                    -250.50\n"
            "\n"
            "1992-02-03 Juhlat\n"
            "    Menot:Ruoka                                  1200.25\n"
            "    Vastatili                                   -1200.25\n"
            "\n"
            "1992-03-28 Palkka\n"
            "    Tulot:Palkka                                -2000.00\n"
            "    Vastatili                                    2000.00\n"
            "\n");
}

TEST(JournalTest, NamesAndDescriptionsAreMadeSafeForTheTools) {
  saldora::Ledger ledger = saldora::testing::MakeLedger();
  ledger.totals.year = 92;
  AddAccount(ledger, saldora::kIncomeAccount, "Palkka:  Matti\t ");
  AddAccount(ledger, saldora::kIncomeAccount, "");
  AddAccount(ledger, saldora::kExpenseAccount, "Ruoka");
  AddAccount(ledger, saldora::kExpenseAccount, "Ruoka");
  AddAccount(ledger, saldora::kIncomeAccount, "Ruoka");
  AddAccount(ledger, saldora::kExpenseAccount, "S\xE4hk\xF6");
  // A colon becomes a hyphen, runs of blanks become one and those at the end go. An empty name is
  // replaced by the account's number, counted from 1, so index 1 gives "Tili 2". When two accounts
  // of one kind share a name, both get their number, not only the second.
  const struct {
    int16_t account;
    const char* name;
  } names[] = {
      {0, "Tulot:Palkka- Matti"},  // a sub-account's colon and a name's end
      {1, "Tulot:Tili 2"},
      {2, "Menot:Ruoka (tili 3)"},  // the same name twice in one kind
      {3, "Menot:Ruoka (tili 4)"},
      {4, "Tulot:Ruoka"},           // in the other kind it is another account
      {5, "Menot:S\xC3\xA4hk\xC3\xB6"},
  };
  for (const auto& n : names) EXPECT_EQ(JournalAccountName(ledger, n.account), n.name) << n.account;

  // After the date, plain-text accounting tools read a leading * as a status mark and a leading (
  // as the start of a code. The empty code "()" in front keeps such a description whole.
  AddTransaction(ledger, Transaction("1.2.92", "*t\xE4hti", 1.0, 2));
  AddTransaction(ledger, Transaction("2.2.92", "(koodi)  ja  muuta", 2.0, 2));
  // An empty description leaves the date alone on its line, with no blank after it.
  AddTransaction(ledger, Transaction("3.2.92", "", 3.0, 2));
  saldora::RecomputeTotals(ledger);
  const std::string journal = RenderJournal(ledger);
  // No opening entry for a balance of 0.
  EXPECT_EQ(journal.rfind("1992-02-01 () *t\xC3\xA4hti\n", 0), 0u) << journal;
  EXPECT_NE(journal.find("\n1992-02-02 () (koodi) ja muuta\n"), std::string::npos) << journal;
  EXPECT_NE(journal.find("\n1992-02-03\n"), std::string::npos) << journal;
}

TEST(JournalTest, AnAmountThatIsNoNumberBecomesACommentThatTheToolsPassOver) {
  // Two amounts are spoiled: the opening balance and the rent, which is the second record but the
  // first by date. Each entry is replaced as a whole, postings included, by one line starting with
  // a semicolon. The comment keeps the entry's place in the order of dates, and the entries after
  // it are written as usual.
  saldora::Ledger ledger = SmallLedger();
  ledger.totals.openingBalance = std::nan("");
  ledger.transactions[1].amount = -std::numeric_limits<double>::infinity();
  const std::string journal = RenderJournal(ledger);
  EXPECT_EQ(journal.rfind("; 1992-01-01 Alkusaldo: nan ei ole luku, ei kirjattu\n\n"
                          "; 1992-01-05 Menot:Vuokra Vuokra: -inf ei ole luku, ei kirjattu\n\n"
                          "1992-01-15 Palkka\n",
                          0),
            0u)
      << journal;
}

}  // namespace
}  // namespace reports

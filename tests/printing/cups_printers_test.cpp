// The print system through a scheduler of the tests' own: its printers and
// the default among them, none at all, no scheduler, and a job that arrives
// at a printer whole or is refused with the scheduler's reason.
#include "printing/cups_printers.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "printing/pdf_pages.h"
#include "tests/printing/pdf_reading.h"
#include "tests/support/private_cups.h"

namespace print_test {
namespace {

using test_support::CupsPrinter;
using test_support::ListeningPrinter;
using test_support::PrivateCups;

#define START_OR_SKIP(cups) \
  if (!(cups).ok()) GTEST_SKIP() << "no scheduler of the test's own: " << (cups).why()

// The user's own choice of a default, which every client honours, stays out
// of the tests unless one sets it.
class PrintSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("LPDEST");
    unsetenv("PRINTER");
  }
};

TEST_F(PrintSystem, NoSchedulerMeansNoPrintSystem) {
  test_support::NoPrintSystem none;
  const printing::PrinterList list = printing::ListPrinters();
  EXPECT_FALSE(list.reachable);
  EXPECT_TRUE(list.names.empty());
  const printing::JobResult job = printing::SubmitPdf("Kirjoitin", "Testi", std::vector<uint8_t>{'%'});
  EXPECT_FALSE(job.sent);
  EXPECT_FALSE(job.reason.empty()) << "a failure without a reason";
}

TEST_F(PrintSystem, ASchedulerWithoutPrintersHasNone) {
  PrivateCups cups({}, "");
  START_OR_SKIP(cups);
  const printing::PrinterList list = printing::ListPrinters();
  EXPECT_TRUE(list.reachable);
  EXPECT_TRUE(list.names.empty());
  EXPECT_EQ(list.defaultIndex, -1);
}

TEST_F(PrintSystem, ThePrintersWithTheDefaultTheUserChoosesElseTheSchedulers) {
  PrivateCups cups({{"Alakerta", "socket://127.0.0.1:9", true, ""},
                    {"Toimisto", "socket://127.0.0.1:9", true, ""},
                    {"Yl\xC3\xA4kerta", "socket://127.0.0.1:9", true, ""}},
                   "Toimisto");
  START_OR_SKIP(cups);
  struct Case {
    const char* lpdest;  // nullptr: unset
    int defaultIndex;
  };
  const std::vector<Case> cases = {{nullptr, 1}, {"Alakerta", 0}, {"Yl\xC3\xA4kerta", 2}, {"Kadonnut", -1}};
  // A default of the user's own lpoptions comes before the scheduler's.
  const char* home = std::getenv("HOME");
  const bool ownDefault =
      home != nullptr && ReadText(std::string(home) + "/.cups/lpoptions").find("Default ") != std::string::npos;
  for (const Case& c : cases) {
    if (c.lpdest == nullptr && ownDefault) continue;
    if (c.lpdest != nullptr) {
      setenv("LPDEST", c.lpdest, 1);
    } else {
      unsetenv("LPDEST");
    }
    const printing::PrinterList list = printing::ListPrinters();
    EXPECT_TRUE(list.reachable);
    EXPECT_EQ(list.names, (std::vector<std::string>{"Alakerta", "Toimisto", "Yl\xC3\xA4kerta"}));
    EXPECT_EQ(list.defaultIndex, c.defaultIndex) << "LPDEST " << (c.lpdest ? c.lpdest : "unset");
  }
  unsetenv("LPDEST");
}

TEST_F(PrintSystem, TheJobArrivesWholeAtThePrinter) {
  ListeningPrinter printer;
  PrivateCups cups({{"Toimisto", printer.DeviceUri(), true, ""}}, "Toimisto");
  START_OR_SKIP(cups);
  reports::ViewText view;
  view.title = "Vuosiraportti vuodelta 1992: Tilien kokonaissaldot:";
  view.lines = {{"Palkka                 221180.00   89.89", std::nullopt}};
  const printing::PdfResult pdf = printing::DrawPdf(view);
  ASSERT_TRUE(pdf.ok);
  const printing::JobResult job = printing::SubmitPdf("Toimisto", "1992.SDO", pdf.bytes);
  ASSERT_TRUE(job.sent) << job.reason;
  EXPECT_GT(job.job, 0);
  const std::vector<uint8_t> arrived = printer.NextJob();
  EXPECT_EQ(arrived, pdf.bytes) << cups.ErrorLog();
}

TEST_F(PrintSystem, ARefusedJobSaysWhyInTheSchedulersWords) {
  ListeningPrinter printer;
  PrivateCups cups({{"Toimisto", printer.DeviceUri(), false, "Huollossa"}}, "Toimisto");
  START_OR_SKIP(cups);
  struct Case {
    const char* printer;
    const char* reasonHas;
  };
  // The scheduler's texts follow the locale; these are its own in English.
  setenv("LANG", "C", 1);
  // A printer that is not there: libcups tells of it in the system's words.
  const std::vector<Case> cases = {{"Toimisto", "not accepting"}, {"Kadonnut", "No such"}};
  for (const Case& c : cases) {
    const printing::JobResult job = printing::SubmitPdf(c.printer, "1992.SDO", std::vector<uint8_t>{'%', 'P'});
    EXPECT_FALSE(job.sent) << c.printer;
    EXPECT_NE(job.reason.find(c.reasonHas), std::string::npos) << c.printer << ": " << job.reason;
  }
  EXPECT_EQ(printer.JobCount(), 0u);
}

}  // namespace
}  // namespace print_test

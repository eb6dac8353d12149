// The program's start and end through the headless driver: the caption, the
// initial size, the ledger of the command line, and closing with and
// without unsaved changes.
#include <gtest/gtest.h>

#include "app/main_window_state.h"
#include "app/program.h"
#include "tests/app/program_fixture.h"

namespace program_test {
namespace {

using platform::VK_F4;
using platform::VK_RETURN;

class ProgramStart : public ProgramTest {};

TEST_F(ProgramStart, GoodLedgerStartsInTheTransactionViewWithItsNameInTheCaption) {
  const std::string path = WriteLedger("KOTI.SDO", SmallLedger());
  std::string screen;
  Run("KOTI.SDO", {[&](HeadlessDriver&) {
        screen = Screen();
        EXPECT_EQ(Caption(Main()), "Windows-ohjelma: Saldora - KOTI.SDO");
        EXPECT_EQ(app::mainWindow.currentView, app::CMD_VIEW_TRANSACTIONS);
        EXPECT_FALSE(app::mainWindow.ledgerDirty);
        EXPECT_STREQ(app::TheLedgerFile().ledgerPath, path.c_str());
      }});
  EXPECT_TRUE(Shows(screen, "no   pvm       Tapahtuma                                 Summa  Tili")) << screen;
  EXPECT_TRUE(Shows(screen, "  1  01.05.92  Vuokra tammikuu                         3450.00- Vuokra")) << screen;
  EXPECT_TRUE(Shows(screen, "  2  01.15.92  Palkka tammikuu                         9850.00  Palkka")) << screen;
}

TEST_F(ProgramStart, WithoutAFileTheCaptionSaysUnnamed) {
  Run("", {Check([] {
        EXPECT_EQ(Caption(Main()), "Windows-ohjelma: Saldora - (nimet\xF6n)");
        EXPECT_EQ(app::mainWindow.currentView, app::kNoView);
      })});
}

TEST_F(ProgramStart, AltF4ClosesAnUnchangedLedgerWithExitCodeZero) {
  WriteLedger("KOTI.SDO", SmallLedger());
  const int exitCode = Run("KOTI.SDO", {[](HeadlessDriver& d) { d.Key(VK_F4, false, false, true); }});
  EXPECT_FALSE(driver.Ended()) << driver.EndedWaitingIn();
  EXPECT_EQ(exitCode, 0);
}

}  // namespace
}  // namespace program_test

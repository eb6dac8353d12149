// The info and about boxes: what the info box shows of a new and of a
// loaded ledger, its file's path cut at the start to its field, and the
// keys that close each box.
#include "dialogs/info_box.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/about_box.h"
#include "ledger/ledger.h"
#include "platform/charset.h"
#include "platform/gdi.h"
#include "tests/dialogs/dialog_steps.h"
#include "tests/ledger/ledger_fixture.h"

namespace dialog_test {
namespace {

using platform::VK_ESCAPE;
using platform::VK_F1;
using platform::VK_F4;
using platform::VK_F9;
using platform::VK_RETURN;
using program_test::Check;
using program_test::Press;

TEST(InfoBoxPath, APathLongerThanItsRoomKeepsItsEndBehindThreeDots) {
  struct Case {
    std::string path;
    int room;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"/home/liisa/1992.SDO", 31, "/home/liisa/1992.SDO"},
      {"/home/liisa/1992.SDO", 20, "/home/liisa/1992.SDO"},
      {"/home/liisa/1992.SDO", 19, "...e/liisa/1992.SDO"},
      {"/home/liisa/1992.SDO", 11, "...1992.SDO"},
      {".../kirjanpito/vanhat/1992.SDO", 20, "...o/vanhat/1992.SDO"},
      {"(nimet\xF6n)", 31, "(nimet\xF6n)"},
      {"/home/liisa/1992.SDO", 3, "SDO"},
      {"/home/liisa/1992.SDO", 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dialogs::FitPathToRoom(c.path, c.room), c.shown) << c.path << " in " << c.room;
  }
}

// The characters the file field holds.
int FileFieldRoom() {
  platform::RECT client;
  platform::GetClientRect(Item(IDC_INFO_FILE), &client);
  return client.right / platform::kCellWidth;
}

// A ledger of 1992 with 120 transactions on 12 accounts and 3 deleted ones.
saldora::Ledger YearLedger() {
  using namespace saldora::testing;
  saldora::Ledger ledger = MakeLedger();
  ledger.totals.year = 92;
  ledger.totals.openingBalance = 1234.5;
  for (int account = 0; account < 12; ++account) {
    AddAccount(ledger, account < 2 ? saldora::kIncomeAccount : saldora::kExpenseAccount,
               ("Tili " + std::to_string(account + 1)).c_str());
  }
  for (int i = 0; i < 120; ++i) {
    AddTransaction(ledger, Transaction("10.2.92", "Ostos", 10.0 + i, static_cast<int16_t>(i % 12)));
  }
  for (int i = 0; i < 3; ++i)
    ledger.deletedTransactions[static_cast<std::size_t>(i)] = Transaction("1.2.92", "Pois", 1.0, 0);
  ledger.deletedCount = 3;
  return ledger;
}

class InfoBox : public program_test::ProgramTest {};

TEST_F(InfoBox, AfterUusiItShowsAnUnnamedEmptyLedger) {
  WriteLedger("VUOSI.SDO", YearLedger());
  Run("VUOSI.SDO", {Press(VK_F1, false, true), Press(VK_F9),
                    [](HeadlessDriver& d) {
                      EXPECT_EQ(ActiveCaption(), "Info");
                      EXPECT_EQ(ItemText(IDC_INFO_FILE), "(nimet\xF6n)");
                      EXPECT_EQ(ItemText(IDC_BALANCE), "0.00");
                      EXPECT_EQ(ItemText(IDC_YEAR), "");
                      EXPECT_EQ(ItemText(IDC_INFO_TRANSACTIONS), "0");
                      EXPECT_EQ(ItemText(IDC_INFO_ACCOUNTS), "0");
                      d.Key(VK_ESCAPE);
                    },
                    Check([] { EXPECT_EQ(platform::GetActiveWindow(), state::mainWindow.handle); })});
}

// The deleted transactions are not counted; the path ends in the file's
// name and fits its field.
TEST_F(InfoBox, ALoadedLedgerShowsItsPathBalanceYearAndCounts) {
  const std::string path = platform::Utf8ToAnsi(WriteLedger("VUOSI.SDO", YearLedger()));
  Run("VUOSI.SDO", {Press(VK_F9),
                    [&](HeadlessDriver& d) {
                      const std::string shown = ItemText(IDC_INFO_FILE);
                      const auto room = static_cast<std::size_t>(FileFieldRoom());
                      if (path.size() <= room) {
                        EXPECT_EQ(shown, path);
                      } else {
                        EXPECT_EQ(shown, "..." + path.substr(path.size() - (room - 3)));
                      }
                      EXPECT_TRUE(program_test::Shows(Screen(), platform::AnsiToUtf8(shown)));
                      EXPECT_EQ(ItemText(IDC_BALANCE), "1234.50");
                      EXPECT_EQ(ItemText(IDC_YEAR), "1992");
                      EXPECT_EQ(ItemText(IDC_INFO_TRANSACTIONS), "120");
                      EXPECT_EQ(ItemText(IDC_INFO_ACCOUNTS), "12");
                      d.Key(VK_RETURN);
                    },
                    Check([] {
                      EXPECT_EQ(platform::GetActiveWindow(), state::mainWindow.handle);
                      EXPECT_FALSE(state::mainWindow.ledgerDirty);
                    })});
}

// A path of more than 95 characters, whose file's name holds a Finnish
// letter: the box shows its end, the name in the program's characters.
TEST_F(InfoBox, ALongPathShowsTheEndOfTheFilesOwnName) {
  // From 100 to 106 bytes, within the 127 of a ledger's path.
  const std::string name = "/\xC3\x84idin kirja.SDO";
  std::string folder = "kirjat";
  while (PathOf(folder + name).size() < 100) folder += "/vuodet";
  std::filesystem::create_directories(PathOf(folder));
  WriteLedger(folder + name, YearLedger());
  Run(folder + name, {Press(VK_F9), [](HeadlessDriver& d) {
                        const std::string shown = ItemText(IDC_INFO_FILE);
                        EXPECT_EQ(shown.substr(0, 3), "...");
                        EXPECT_EQ(shown.size(), static_cast<std::size_t>(FileFieldRoom()));
                        EXPECT_EQ(shown.substr(shown.size() - 16), "/\xC4idin kirja.SDO");
                        d.Key(VK_ESCAPE);
                      }});
}

// Each row on a box of its own: the box opened from the Help menu by its
// letter, the key pressed, and whether the box closed.
TEST_F(InfoBox, EnterAndEscCloseTheInfoBoxButOnlyOkClosesTheAboutBox) {
  struct Case {
    platform::WORD item;
    platform::WORD key;
    bool alt;
    bool closes;
  };
  const std::vector<Case> cases = {
      {'I', VK_ESCAPE, false, true},  {'I', VK_RETURN, false, true}, {'I', VK_F4, true, true},
      {'T', VK_ESCAPE, false, false}, {'T', VK_F4, true, false},     {'T', VK_RETURN, false, true},
  };
  std::vector<Step> steps;
  for (const Case& c : cases) {
    steps.push_back(program_test::Alt('H'));
    steps.push_back(Press(c.item));
    steps.push_back([&c](HeadlessDriver& d) {
      if (c.item == 'T') {
        EXPECT_EQ(ActiveCaption(), "");
        const std::string screen = test_support::ScreenText(d);
        EXPECT_TRUE(program_test::Shows(screen, "  Saldora  "));
        EXPECT_EQ(ItemText(IDC_ABOUT_VERSION), "Versio 1.23  11.5.1992");
        EXPECT_TRUE(program_test::Shows(screen, "Versio 1.23  11.5.1992"));
      } else {
        EXPECT_EQ(ActiveCaption(), "Info");
      }
      d.Key(c.key, false, false, c.alt);
    });
    steps.push_back([&c](HeadlessDriver& d) {
      SCOPED_TRACE(std::string(1, static_cast<char>(c.item)) + " key " + std::to_string(c.key));
      EXPECT_EQ(platform::GetActiveWindow() == state::mainWindow.handle, c.closes);
      if (!c.closes) d.Key(VK_RETURN);
    });
    steps.push_back(Check([] { EXPECT_EQ(platform::GetActiveWindow(), state::mainWindow.handle); }));
  }
  Run("", steps);
}

}  // namespace
}  // namespace dialog_test

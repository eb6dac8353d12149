// The search through the headless driver, as a person uses it: the dialog's
// word, case box and direction buttons, the hits one after the other by F3
// in both directions and under both case rules, the messages when nothing
// or nothing more is found, where a search starts again after the selection
// was moved, and what "Kumoa" puts back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ledger/ledger.h"
#include "tests/dialogs/dialog_steps.h"
#include "tests/ledger/ledger_fixture.h"

namespace dialog_test {
namespace {

using platform::VK_ESCAPE;
using platform::VK_F3;
using platform::VK_RETURN;
using program_test::Check;
using program_test::Press;
using saldora::testing::AddAccount;
using saldora::testing::AddTransaction;
using saldora::testing::Transaction;

saldora::Ledger& TheLedger() { return state::TheLedger(); }
state::SearchState& Search() { return state::mainWindow.search; }

constexpr int kDone = -2;  // "Haku suoritettu."

const char* const kDoneText = "(i) Haku suoritettu.";
const char* const kNotFoundText = "(!) Etsitt\xC3\xA4v\xC3\xA4\xC3\xA4 teksti\xC3\xA4 ei l\xC3\xB6ydy!";

// A ledger of 1992 whose transactions have these descriptions, one a day
// from 1 January, so that the sort by date keeps their order.
saldora::Ledger Described(const std::vector<const char*>& descriptions) {
  saldora::Ledger ledger = saldora::testing::MakeLedger();
  ledger.totals.year = 92;
  AddAccount(ledger, saldora::kExpenseAccount, "Ruoka");
  int day = 1;
  for (const char* text : descriptions) {
    AddTransaction(ledger, Transaction((std::to_string(day++) + ".1.92").c_str(), text, 10.0, 0));
  }
  return ledger;
}

int ListSelectionOfTheMainWindow() {
  return static_cast<int>(platform::SendMessage(state::mainWindow.transactionList, platform::LB_GETCURSEL, 0, 0));
}

// "&Etsi..." from the menu.
void OpenSearch(std::vector<Step>& steps) {
  steps.push_back(program_test::Alt('T'));
  steps.push_back(Press('E'));
}

// The dialog's word typed over the field's selected text, the case box set
// as asked, and the direction's button by its mnemonic.
void SearchFor(std::vector<Step>& steps, const std::string& word, bool matchCase, bool backward) {
  OpenSearch(steps);
  steps.push_back([=](HeadlessDriver& d) {
    ASSERT_EQ(ActiveCaption(), "Etsi tilitapahtuma");
    d.Type(word);
    if (Checked(IDC_SEARCH_CASE) != matchCase) d.Key('K', false, false, true);
    d.Key(backward ? 'T' : 'E', false, false, true);
  });
}

// Checks one step's outcome: the hit selected, or the message, which Enter
// closes.
Step Expect(int expected, const std::string& what) {
  return [expected, what](HeadlessDriver& d) {
    SCOPED_TRACE(what);
    if (expected >= 0) {
      EXPECT_EQ(ActiveCaption(), "Windows-ohjelma: Saldora - HAKU.SDO");
      EXPECT_EQ(TheLedger().currentTransaction, expected);
      EXPECT_EQ(ListSelectionOfTheMainWindow(), expected);
      EXPECT_EQ(Search().lastHit, expected);
      return;
    }
    EXPECT_EQ(ActiveCaption(), "Saldora");
    const std::string screen = test_support::ScreenText(d);
    EXPECT_TRUE(program_test::Shows(screen, expected == kDone ? kDoneText : kNotFoundText)) << screen;
    d.Key(VK_RETURN);
  };
}

class SearchDialog : public program_test::ProgramTest {};

TEST_F(SearchDialog, HitsOneAfterTheOtherByF3) {
  const std::vector<const char*> four = {"Ruoka", "Kauppa: ruoka", "S\xE4hk\xF6", "ruokakauppa"};
  struct Case {
    const char* name;
    std::vector<const char*> descriptions;
    const char* word;
    bool matchCase, backward;
    std::vector<int> hits;  // the search, then each F3
  };
  const std::vector<Case> cases = {
      {"forward, case ignored", four, "ruoka", false, false, {0, 1, 3, kDone, 0}},
      {"forward, case matched", four, "ruoka", true, false, {1, 3, kDone, 1}},
      {"backward, case ignored", four, "ruoka", false, true, {3, 1, 0, kDone, 3}},
      {"capitals of Finnish letters", four, "S\xC4HK\xD6", false, false, {2, kDone}},
      {"a capital \xC4 finds its small letter", {"Ostokset: kana, ruoka", "\xE4iti"}, "\xC4", false, false, {1, kDone}},
      {"oka after the a of kana", {"Ostokset: kana, ruoka", "\xE4iti"}, "oka", true, false, {0, kDone}},
  };
  for (const Case& c : cases) {
    WriteLedger("HAKU.SDO", Described(c.descriptions));
    std::vector<Step> steps;
    SearchFor(steps, c.word, c.matchCase, c.backward);
    for (std::size_t i = 0; i < c.hits.size(); ++i) {
      if (i > 0) steps.push_back(Press(VK_F3));
      steps.push_back(Expect(c.hits[i], std::string(c.name) + ", step " + std::to_string(i)));
    }
    steps.push_back(program_test::CloseUnchanged());
    const int beeps = driver.Beeps();
    Run("HAKU.SDO", steps);
    EXPECT_EQ(driver.Beeps(), beeps) << c.name;  // "Haku suoritettu." gives no beep
  }
}

TEST_F(SearchDialog, AWordInNoDescriptionIsNotFoundAgainAndAgain) {
  WriteLedger("HAKU.SDO", Described({"Ruoka", "Kauppa: ruoka"}));
  std::vector<Step> steps{Press(platform::VK_DOWN)};
  SearchFor(steps, "kala", false, false);
  steps.push_back(Expect(-1, "the search"));
  steps.push_back(Press(VK_F3));
  steps.push_back(Expect(-1, "F3"));
  steps.push_back(Check([this] {
    EXPECT_EQ(driver.Beeps(), 2);
    // The selection stays where the person put it.
    EXPECT_EQ(TheLedger().currentTransaction, 1);
    EXPECT_EQ(ListSelectionOfTheMainWindow(), 1);
  }));
  steps.push_back(program_test::CloseUnchanged());
  Run("HAKU.SDO", steps);
}

// "kala" at 1, 5, 7 and 9 of ten transactions. A selection moved to before
// the last hit starts the search again from the first transaction; one
// moved past it goes on from the hit.
TEST_F(SearchDialog, WhereTheNextSearchStartsAfterTheSelectionWasMoved) {
  std::vector<const char*> ten(10, "liha");
  for (int i : {1, 5, 7, 9}) ten[i] = "kala";
  WriteLedger("HAKU.SDO", Described(ten));
  auto moved = [](int from, int to) {
    return [=](HeadlessDriver& d) {
      for (int i = from; i != to; i += to > from ? 1 : -1) d.Key(to > from ? platform::VK_DOWN : platform::VK_UP);
    };
  };
  std::vector<Step> steps;
  SearchFor(steps, "kala", false, false);
  steps.push_back(Expect(1, "the search"));
  steps.push_back(Press(VK_F3));
  steps.push_back(Expect(5, "F3"));
  steps.push_back(moved(5, 2));
  steps.push_back(Check([] { EXPECT_EQ(TheLedger().currentTransaction, 2); }));
  steps.push_back(Press(VK_F3));
  steps.push_back(Expect(1, "F3 after a move to before the hit"));
  steps.push_back(Press(VK_F3));
  steps.push_back(Expect(5, "F3 again"));
  steps.push_back(moved(5, 8));
  steps.push_back(Press(VK_F3));
  steps.push_back(Expect(7, "F3 after a move past the hit"));
  // Moved before the hit once more, and no description holds the word any
  // longer: the search has gone past a hit, so it is done, not "not found".
  steps.push_back(moved(7, 2));
  steps.push_back([](HeadlessDriver& d) {
    for (int i = 0; i < TheLedger().transactionCount; ++i) {
      saldora::testing::CopyText(TheLedger().transactions[i].description, saldora::kDescriptionSize, "liha");
    }
    d.Key(VK_F3);
  });
  steps.push_back(Expect(kDone, "F3 with no hit left"));
  steps.push_back(program_test::CloseUnchanged());
  Run("HAKU.SDO", steps);
}

// Backward from a hit at 9, after the last four transactions were removed:
// the hit lies beyond the table, so the search starts again from its end.
TEST_F(SearchDialog, BackwardFromAHitBeyondAShrunkTableStartsAgainFromTheEnd) {
  std::vector<const char*> ten(10, "liha");
  for (int i : {1, 5, 7, 9}) ten[i] = "kala";
  WriteLedger("HAKU.SDO", Described(ten));
  std::vector<Step> steps;
  SearchFor(steps, "kala", false, true);
  steps.push_back(Expect(9, "the search"));
  steps.push_back([](HeadlessDriver& d) {
    while (TheLedger().transactionCount > 6) saldora::DeleteTransaction(TheLedger(), 6);
    platform::SendMessage(state::mainWindow.handle, platform::WM_COMMAND, state::CMD_VIEW_TRANSACTIONS, 0);
    d.Key(VK_F3);
  });
  steps.push_back(Expect(5, "F3"));
  steps.push_back(program_test::CloseUnchanged());
  Run("HAKU.SDO", steps);
}

// The dialog as it opens, its buttons following the field, "Kumoa" putting
// the case box and the direction back but not the word; a second opening
// shows the word confirmed, and Enter repeats the last direction.
TEST_F(SearchDialog, TheDialogRemembersWhatWasConfirmedAndKumoaPutsBackTheRest) {
  WriteLedger("HAKU.SDO", Described({"Ruoka", "Kauppa: ruoka", "S\xE4hk\xF6", "ruokakauppa"}));
  std::vector<Step> steps;
  OpenSearch(steps);
  steps.push_back([](HeadlessDriver& d) {
    EXPECT_EQ(ItemText(IDC_SEARCH_TEXT), "");
    EXPECT_FALSE(Checked(IDC_SEARCH_CASE));
    EXPECT_FALSE(Enabled(IDC_SEARCH_FORWARD));
    EXPECT_FALSE(Enabled(IDC_SEARCH_BACKWARD));
    EXPECT_TRUE(Focused(IDC_SEARCH_TEXT));
    d.Key(VK_RETURN);  // the disabled default button does nothing
    d.Type("ruoka");
  });
  steps.push_back([](HeadlessDriver& d) {
    EXPECT_EQ(ActiveCaption(), "Etsi tilitapahtuma");
    EXPECT_TRUE(Enabled(IDC_SEARCH_FORWARD));
    EXPECT_TRUE(Enabled(IDC_SEARCH_BACKWARD));
    d.Key('K', false, false, true);
  });
  steps.push_back([](HeadlessDriver& d) {
    EXPECT_TRUE(Checked(IDC_SEARCH_CASE));
    EXPECT_TRUE(Search().matchCase);
    d.Click(Item(platform::IDCANCEL));
  });
  steps.push_back(Check([] {
    EXPECT_FALSE(Search().matchCase);
    EXPECT_STREQ(Search().searchWord, "");
    EXPECT_TRUE(program_test::Grayed(state::CMD_FIND_NEXT));
  }));
  // Confirmed backward with the case matched.
  SearchFor(steps, "ruoka", true, true);
  steps.push_back(Expect(3, "backward"));
  OpenSearch(steps);
  steps.push_back([](HeadlessDriver& d) {
    EXPECT_EQ(ItemText(IDC_SEARCH_TEXT), "ruoka");
    EXPECT_TRUE(Checked(IDC_SEARCH_CASE));
    EXPECT_TRUE(Enabled(IDC_SEARCH_FORWARD));
    EXPECT_TRUE(Enabled(IDC_SEARCH_BACKWARD));
    d.Click(Item(IDC_SEARCH_CASE));  // off, then Kumoa
  });
  steps.push_back([](HeadlessDriver& d) {
    EXPECT_FALSE(Checked(IDC_SEARCH_CASE));
    EXPECT_FALSE(Search().matchCase);
    d.Key(VK_ESCAPE);
  });
  steps.push_back(Check([] {
    EXPECT_TRUE(Search().matchCase);
    EXPECT_EQ(Search().searchBackward, 1);
    EXPECT_FALSE(program_test::Grayed(state::CMD_FIND_NEXT));
  }));
  OpenSearch(steps);
  steps.push_back(Keys(VK_RETURN));  // a new search backward, from the end
  steps.push_back(Expect(3, "Enter repeats the direction"));
  steps.push_back(Press(VK_F3));
  steps.push_back(Expect(1, "F3"));
  // Clearing the field disables both directions again.
  OpenSearch(steps);
  steps.push_back([](HeadlessDriver& d) { d.Key(platform::VK_DELETE); });
  steps.push_back([](HeadlessDriver& d) {
    EXPECT_FALSE(Enabled(IDC_SEARCH_FORWARD));
    EXPECT_FALSE(Enabled(IDC_SEARCH_BACKWARD));
    d.Key(VK_ESCAPE);
  });
  // A new ledger keeps all of it.
  steps.push_back(Press(platform::VK_F1, false, true));
  steps.push_back(Check([] {
    EXPECT_EQ(TheLedger().transactionCount, 0);
    EXPECT_STREQ(Search().searchWord, "ruoka");
    EXPECT_TRUE(Search().matchCase);
    EXPECT_EQ(Search().searchBackward, 1);
    EXPECT_EQ(Search().lastHit, 1);
  }));
  steps.push_back(program_test::CloseUnchanged());
  Run("HAKU.SDO", steps);
}

// The word takes no more characters than a description holds, and without
// automatic scrolling no more than its field shows; a character refused
// beeps.
TEST_F(SearchDialog, TheWordTakesAtMostThirtyFourCharacters) {
  WriteLedger("HAKU.SDO", Described({"Ruoka"}));
  std::vector<Step> steps;
  OpenSearch(steps);
  steps.push_back([](HeadlessDriver& d) { d.Type(std::string(40, 'x')); });
  steps.push_back([](HeadlessDriver& d) {
    const std::string typed = ItemText(IDC_SEARCH_TEXT);
    EXPECT_LE(typed.size(), saldora::kDescriptionSize - 1) << typed.size();
    EXPECT_EQ(d.Beeps(), static_cast<int>(40 - typed.size()));
    EXPECT_EQ(typed, std::string(typed.size(), 'x'));
    d.Key('E', false, false, true);
  });
  steps.push_back(Check([] { EXPECT_LE(std::string(Search().searchWord).size(), saldora::kDescriptionSize - 1); }));
  steps.push_back(Keys(VK_RETURN));  // "Etsittävää tekstiä ei löydy!"
  steps.push_back(program_test::CloseUnchanged());
  Run("HAKU.SDO", steps);
}

}  // namespace
}  // namespace dialog_test

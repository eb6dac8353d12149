// Menu mode through the headless driver, as a person uses it: the ways into
// a window's menu bar, moving with the arrows, choosing with Enter, letters
// and clicks, backing out with Esc, what the screen shows meanwhile,
// floating popups, the system menu and switching between windows.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/menu_test_support.h"

namespace platform {
namespace {

using namespace menu_test;

using Input = std::function<void(HeadlessDriver&)>;

// Captures the vector by copy, because the returned function runs later, when the driver reaches
// its step, and the braced list at the call is gone by then. All the keys go in as one step, so
// nothing looks at the screen between them.
Input Keys(std::vector<WORD> keys) {
  return [keys](HeadlessDriver& d) {
    for (WORD key : keys) d.Key(key);
  };
}
// The fourth argument of Key is Alt held down. The tests below that press Alt and then type in the
// same step spell the call out instead of using this.
Input Alt(WORD key) {
  return [key](HeadlessDriver& d) { d.Key(key, false, false, true); };
}
Input Typed(std::string text) {
  return [text](HeadlessDriver& d) { d.Type(text); };
}
// The text is looked up when the step runs, not when it is built, so it may name an item that only
// an earlier step brings onto the screen.
Input Clicked(std::string text) {
  return [text](HeadlessDriver& d) { ClickText(d, text); };
}

// A screen line: the text and the desktop's spaces to the screen's width.
std::string Padded(const std::string& text, int columns = 60) {
  int cells = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and take no cell of their own. "▓▓ Saldora" is
  // 14 bytes but 10 cells, so padding to 40 adds 30 spaces; counting bytes would add 26.
  for (unsigned char c : text) cells += (c & 0xC0) != 0x80 ? 1 : 0;
  // The max keeps a text wider than the columns as it is. Without it the negative difference would
  // turn into a huge size_t.
  return text + std::string(static_cast<std::size_t>(std::max(columns - cells, 0)), ' ');
}

// The cells first .. first + count - 1 of a screen line.
std::string Columns(const std::string& line, int first, int count) {
  std::string part;
  // Starts before the first cell, so that the first lead byte makes it 0. Continuation bytes leave
  // the number alone and are copied along with their lead byte, which keeps each character whole.
  int cell = -1;
  for (unsigned char c : line) {
    if ((c & 0xC0) != 0x80) ++cell;
    // Checked after the count has moved on, so the loop stops at the lead byte of the first cell
    // past the range. With first 51 and count 9 the cells are 51 to 59. A line that ends earlier
    // gives a shorter result, without padding.
    if (cell >= first + count) break;
    if (cell >= first) part += static_cast<char>(c);
  }
  return part;
}

// One thing a person does and what they then see highlighted.
struct Move {
  const char* what;
  Input input;
  // From the bar inwards: the title, then the item. An empty list means that nothing is
  // highlighted, which is how the tests state that the menu has closed.
  std::vector<std::string> highlighted;
};

// Adds the moves to the script, each followed by a look at the screen.
void Play(HeadlessDriver& driver, const std::vector<Move>& moves) {
  for (const Move& move : moves) {
    // Holds a reference to the element in the caller's vector, so the vector must live until
    // RunLoop has returned. That is why the tests keep their moves in a named local.
    driver.Then([&move](HeadlessDriver& d) { move.input(d); });
    driver.Then([&move](HeadlessDriver&) {
      // Set inside the step because the step runs in RunLoop, long after the for loop here has
      // ended and taken any trace of its own with it.
      SCOPED_TRACE(move.what);
      EXPECT_EQ(HighlightedTexts(), move.highlighted);
    });
  }
}

// Keys that open a popup also highlight its first item, while a click on a title highlights the
// title alone. Hence the single text expected in the last case.
TEST_F(MenuTest, EveryWayIntoAPopupTellsTheWindowBeforeItOpens) {
  const struct {
    const char* what;
    Input open;
    std::string told;
    std::vector<std::string> highlighted;
  } cases[] = {
      {"F10, then Down", Keys({VK_F10, VK_DOWN}), "WM_INITMENUPOPUP 0", {"Tiedosto", "Uusi Ctrl+F1"}},
      {"Alt alone, then Down", [](HeadlessDriver& d) {
         d.Key(VK_MENU, false, false, true);
         d.Key(VK_DOWN);
       }, "WM_INITMENUPOPUP 0", {"Tiedosto", "Uusi Ctrl+F1"}},
      {"F10, Right, Enter", Keys({VK_F10, VK_RIGHT, VK_RETURN}), "WM_INITMENUPOPUP 1",
       {"Katselu", "Tapahtumien katselu"}},
      {"Alt+Y", Alt('Y'), "WM_INITMENUPOPUP 2", {"Ylläpito", "Tilinimet... F5"}},
      {"a click on the title", Clicked("Help"), "WM_INITMENUPOPUP 3", {"Help"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The journal belongs to the fixture and carries over from the previous case, so it is emptied
    // before the new window can write to it.
    journal.clear();
    const HWND main = MainWindow(SampleBar());
    std::vector<std::string> seen;
    // The steps refer to c and seen by reference. That holds because RunLoop runs them before this
    // pass of the loop ends.
    driver.Then([&](HeadlessDriver& d) { c.open(d); })
        .Then([&](HeadlessDriver& d) {
          seen = HighlightedTexts();
          d.Key(VK_ESCAPE);
          d.Key(VK_ESCAPE);
          d.Type("x");
        });
    RunLoop();
    EXPECT_EQ(seen, c.highlighted);
    // JournalWith picks entries by a part of their text, so "WM_INIT" finds both messages, and the
    // comparison also fixes their order: the bar is announced first, then the popup.
    EXPECT_EQ(JournalWith("WM_INIT"), (std::vector<std::string>{"WM_INITMENU", c.told}));
    // Esc, Esc left the menu: the next key is the window's.
    EXPECT_EQ(JournalWith("CHAR"), std::vector<std::string>{"WM_CHAR x"});
    EXPECT_TRUE(JournalWith("COMMAND").empty());
    DestroyWindow(main);
  }
}

// Once Down has opened a popup, Left and Right open the neighbouring one instead of merely moving
// along the bar. The system menu counts as one more stop between Help and Tiedosto, in both
// directions.
TEST_F(MenuTest, ArrowsMoveOverTitlesAndItemsPassingSeparatorsAndLabels) {
  const HWND main = MainWindow(SampleBar());
  const std::vector<Move> moves = {
      {"F10 highlights the first title", Keys({VK_F10}), {"Tiedosto"}},
      {"Right moves along the bar", Keys({VK_RIGHT}), {"Katselu"}},
      {"Down opens the popup", Keys({VK_DOWN}), {"Katselu", "Tapahtumien katselu"}},
      {"Down passes the separator and the label", Keys({VK_DOWN}), {"Katselu", "Kok. saldot kuukausittain"}},
      {"a grayed item takes the highlight", Keys({VK_DOWN}), {"Katselu", "Grafiikka ON"}},
      {"but Enter does not choose it", Keys({VK_RETURN}), {"Katselu", "Grafiikka ON"}},
      {"Down wraps to the top", Keys({VK_DOWN}), {"Katselu", "Tapahtumien katselu"}},
      {"Up wraps to the bottom", Keys({VK_UP}), {"Katselu", "Grafiikka ON"}},
      {"End goes to the last item", Keys({VK_END}), {"Katselu", "Grafiikka ON"}},
      {"Home to the first", Keys({VK_HOME}), {"Katselu", "Tapahtumien katselu"}},
      {"Right opens the next popup", Keys({VK_RIGHT}), {"Ylläpito", "Tilinimet... F5"}},
      {"Right again", Keys({VK_RIGHT}), {"Help", "Help... F1"}},
      {"past the last title: the system menu", Keys({VK_RIGHT}), {"[-]", "Palauta"}},
      {"and round to the first", Keys({VK_RIGHT}), {"Tiedosto", "Uusi Ctrl+F1"}},
      {"Left goes back", Keys({VK_LEFT, VK_LEFT}), {"Help", "Help... F1"}},
  };
  Play(driver, moves);
  // The last move was two Lefts, from Tiedosto over the system menu to Help, so Enter chooses the
  // first item there, 241.
  driver.Then([](HeadlessDriver& d) { d.Key(VK_RETURN); });
  RunLoop();
  // Starts with popup 1, because F10 and Right moved over the titles while no popup was open. The
  // last two entries come from the two Lefts; the system popup is announced though it was merely
  // passed through.
  EXPECT_EQ(JournalWith("WM_INITMENUPOPUP"),
            (std::vector<std::string>{"WM_INITMENUPOPUP 1", "WM_INITMENUPOPUP 2", "WM_INITMENUPOPUP 3",
                                      "WM_INITMENUPOPUP system", "WM_INITMENUPOPUP 0",
                                      "WM_INITMENUPOPUP system", "WM_INITMENUPOPUP 3"}));
  // One command in all, so the Enter on the grayed item sent none.
  EXPECT_EQ(JournalWith("COMMAND"), std::vector<std::string>{"WM_COMMAND 241 0"});
  (void)main;
}

TEST_F(MenuTest, EscapeBacksOutOneLevelAtATime) {
  const HWND main = MainWindow(SampleBar());
  const std::vector<Move> moves = {
      {"Alt+I opens Tiedosto", Alt('I'), {"Tiedosto", "Uusi Ctrl+F1"}},
      {"Esc closes the popup, the title stays", Keys({VK_ESCAPE}), {"Tiedosto"}},
      {"Down opens it again", Keys({VK_DOWN}), {"Tiedosto", "Uusi Ctrl+F1"}},
      {"Esc, Esc leave the menu", Keys({VK_ESCAPE, VK_ESCAPE}), {}},
  };
  Play(driver, moves);
  driver.Then([](HeadlessDriver& d) { d.Type("x"); });
  RunLoop();
  // The popup was opened twice but WM_INITMENU came once: closing a popup with Esc and opening it
  // again stays within the same visit to the menu.
  EXPECT_EQ(JournalWith("WM_INIT"),
            (std::vector<std::string>{"WM_INITMENU", "WM_INITMENUPOPUP 0", "WM_INITMENUPOPUP 0"}));
  EXPECT_EQ(JournalWith("CHAR"), std::vector<std::string>{"WM_CHAR x"});
  // Leaving the menu must also take the popup off the screen and give back the mouse capture, or
  // later clicks would still go to the menu.
  EXPECT_FALSE(FindOnScreen("Uusi"));
  EXPECT_EQ(GetCapture(), HWND{});
  (void)main;
}

TEST_F(MenuTest, LettersChooseItemsButNotGrayedOnes) {
  const HMENU bar = SampleBar();
  const HWND main = MainWindow(bar);
  // Starts as a handle that is not null, so the null check further down fails if no WM_COMMAND
  // ever arrives.
  HWND captureAtCommand{HWND(1u)};
  react = [&](HWND, UINT message, WPARAM, LPARAM) {
    if (message == WM_COMMAND) captureAtCommand = GetCapture();
  };
  const std::vector<Move> moves = {
      {"Alt+I", Alt('I'), {"Tiedosto", "Uusi Ctrl+F1"}},
      {"the grayed Talleta is only highlighted", Typed("t"), {"Tiedosto", "Talleta"}},
      {"Avaa is chosen", Typed("A"), {}},
      {"Alt+K, then a letter after spaces", [](HeadlessDriver& d) {
         d.Key('K', false, false, true);
         d.Type("u");
       }, {}},
      {"a letter that no title has beeps", Alt('Q'), {}},
      {"a letter that no item has beeps", [](HeadlessDriver& d) {
         d.Key('H', false, false, true);
         d.Type("q");
       }, {"Help", "Help... F1"}},
  };
  Play(driver, moves);
  // The unknown letter q left the Help popup open, so one Esc is needed for the popup and one for
  // the bar.
  driver.Then(Keys({VK_ESCAPE, VK_ESCAPE}));
  RunLoop();
  // 202 is Avaa and 222 the item under Katselu. The t on the grayed Talleta sent nothing, although
  // its highlight moved.
  EXPECT_EQ(JournalWith("COMMAND"), (std::vector<std::string>{"WM_COMMAND 202 0", "WM_COMMAND 222 0"}));
  // One beep for Alt+Q and one for q in the Help popup. The letter of a grayed item is known to
  // the popup and does not beep.
  EXPECT_EQ(driver.Beeps(), 2);
  // The command comes once the menu is closed and has let go of the mouse.
  EXPECT_EQ(captureAtCommand, HWND{});

  // Two items of one letter take the highlight in turn, and neither is chosen.
  ModifyMenu(bar, kOpen, MF_BYCOMMAND, kOpen, "&Uudelleen");
  // Avaa, id 202, now reads Uudelleen and shares its letter with Uusi. The search for a letter
  // begins after the highlighted item and wraps, so from Uusi the first u reaches Uudelleen and
  // the next one comes back to Uusi.
  journal.clear();
  const std::vector<Move> twins = {
      {"Alt+I", Alt('I'), {"Tiedosto", "Uusi Ctrl+F1"}},
      {"u: the second", Typed("u"), {"Tiedosto", "Uudelleen"}},
      {"u: the first again", Typed("u"), {"Tiedosto", "Uusi Ctrl+F1"}},
  };
  Play(driver, twins);
  // With two items on one letter the letters just move the highlight, so Enter has to do the
  // choosing. It takes Uusi, 201, where the second u left it.
  driver.Then([](HeadlessDriver& d) { d.Key(VK_RETURN); });
  RunLoop();
  EXPECT_EQ(JournalWith("COMMAND"), std::vector<std::string>{"WM_COMMAND 201 0"});
  (void)main;
}

TEST_F(MenuTest, ClicksOpenTitlesAndChooseItems) {
  const HWND main = MainWindow(SampleBar());
  // The two bare points are in pixels, with cells of 8 by 16. Column 30, row 8 lies inside the
  // window of 40 by 12 cells and clear of the Tiedosto popup; column 55, row 18 lies on the
  // desktop.
  const std::vector<Move> moves = {
      {"a click on a title opens it", Clicked("Katselu"), {"Katselu"}},
      {"a click on a grayed item does nothing", Clicked("Grafiikka ON"), {"Katselu", "Grafiikka ON"}},
      {"a click on an item chooses it", Clicked("Kok. saldot"), {}},
      {"another title", Clicked("Tiedosto"), {"Tiedosto"}},
      {"and another while it is open", Clicked("Help"), {"Help"}},
      {"a click on the open title closes the menu", Clicked("Help"), {}},
      {"open again", Clicked("Tiedosto"), {"Tiedosto"}},
      {"a click in the window closes it", [](HeadlessDriver& d) { d.ClickScreen(30 * 8 + 4, 8 * 16 + 8); }, {}},
      {"open again", Clicked("Tiedosto"), {"Tiedosto"}},
      {"a click on the desktop closes it", [](HeadlessDriver& d) { d.ClickScreen(55 * 8, 18 * 16); }, {}},
  };
  Play(driver, moves);
  RunLoop();
  // Six titles or items and two empty places were clicked in several orders, yet the one item that
  // was enabled gave the one command.
  EXPECT_EQ(JournalWith("COMMAND"), std::vector<std::string>{"WM_COMMAND 222 0"});
  // The clicks that closed the menu were the menu's, not the window's.
  EXPECT_TRUE(JournalWith("BUTTON").empty());
  EXPECT_EQ(GetActiveWindow(), main);

  // Pressing on a title, dragging down the popup and letting go on an item.
  journal.clear();
  driver.Then([&](HeadlessDriver& d) {
    POINT title = *FindOnScreen("Ylläpito");
    // Drag takes client points. The bar lies above the client area, so the title's y becomes
    // negative here, and adding three rows leads from it over the popup's frame and first item to
    // the second.
    ScreenToClient(main, &title);
    d.Drag(main, title, POINT{title.x, title.y + 3 * kCellHeight});  // past the frame to the second item
  });
  RunLoop();
  // The whole journal is compared, so this also shows that the window saw no button messages and
  // that the popup opened once during the drag.
  EXPECT_EQ(journal, (std::vector<std::string>{"WM_INITMENU", "WM_INITMENUPOPUP 2", "WM_COMMAND 233 0"}));
}

TEST_F(MenuTest, TheScreenShowsTheBarWithAnOpenPopupAndComesBackWhenItCloses) {
  const HWND main = MainWindow(SampleBar());
  std::vector<std::string> before, file, upkeep, after;
  // The screen is read before the key in the same step, so before holds the window with its menu
  // still closed.
  driver.Then([&](HeadlessDriver& d) {
          before = d.ScreenLines();
          d.Key('I', false, false, true);
        })
      .Then([&](HeadlessDriver& d) {
        file = d.ScreenLines();
        // The popup stays open while moving, so each Left opens another one: the system menu,
        // Help, then Ylläpito.
        for (int i = 0; i < 3; ++i) d.Key(VK_LEFT);  // past the system menu and Help
      })
      .Then([&](HeadlessDriver& d) {
        upkeep = d.ScreenLines();
        d.Key(VK_ESCAPE);
        d.Key(VK_ESCAPE);
      })
      .Then([&](HeadlessDriver& d) { after = d.ScreenLines(); });
  RunLoop();
  // The popup's frame starts one column to the left of its title, so that the item texts line up
  // under it: Tiedosto begins in column 2 and the frame in column 1.
  const std::vector<std::string> expectedFile = {
      "╔══════════════════════════════════════╗",
      "║[-]            Saldora                ║",
      "║ Tiedosto  Katselu  Ylläpito  Help    ║",
      "║┌──────────────────┐                  ║",
      "║│ Uusi     Ctrl+F1 │                  ║",
      "║│ Avaa...  Ctrl+F2 │                  ║",
      "║│ Talleta          │                  ║",
      "║│──────────────────│                  ║",
      "║│ Lopeta           │                  ║",
      "║└──────────────────┘                  ║",
      "║                                      ║",
      "╚══════════════════════════════════════╝",
  };
  const std::vector<std::string> expectedUpkeep = {
      "╔══════════════════════════════════════╗",
      "║[-]            Saldora                ║",
      "║ Tiedosto  Katselu  Ylläpito  Help    ║",
      "║                   ┌────────────────────┐",  // beyond the window's edge
      "║                   │ Tilinimet...    F5 │",
      "║                   │•Talleta näyttö     │",
      "║                   └────────────────────┘",
      "║                                      ║",
      "║                                      ║",
      "║                                      ║",
      "║                                      ║",
      "╚══════════════════════════════════════╝",
  };
  // An ASSERT, since the loop below indexes the lines and would read past the end of a shorter
  // screen.
  ASSERT_EQ(file.size(), 20u);
  for (std::size_t row = 0; row < expectedFile.size(); ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(file[row], Padded(expectedFile[row]));
    EXPECT_EQ(upkeep[row], Padded(expectedUpkeep[row]));
  }
  // Compares all the lines, so it covers the desktop cells to the right of the window too, which
  // the Ylläpito popup had drawn over.
  EXPECT_EQ(after, before);

  // Grayed items show in the gray-text colour, the mnemonics underlined.
  driver.Then([](HeadlessDriver& d) { d.Key('I', false, false, true); })
      .Then([](HeadlessDriver&) {
        const CellGrid& grid = ScreenCells();
        const POINT save = *FindOnScreen("Talleta");
        // FindOnScreen gives pixels and the grid wants cells, hence the divisions. The cell found
        // is the T, which is also the item's mnemonic and so must be underlined.
        const Cell& gray = grid.At(save.x / kCellWidth, save.y / kCellHeight);
        EXPECT_EQ(gray.foreground, GetSysColor(COLOR_GRAYTEXT));
        EXPECT_TRUE(gray.underline);
        const POINT open = *FindOnScreen("Avaa");
        EXPECT_EQ(grid.At(open.x / kCellWidth, open.y / kCellHeight).foreground, GetSysColor(COLOR_MENUTEXT));
        const POINT title = *FindOnScreen("Tiedosto");
        EXPECT_TRUE(grid.At(title.x / kCellWidth + 1, title.y / kCellHeight).underline);  // the i
      });
  RunLoop();
  (void)main;
}

TEST_F(MenuTest, APopupInsideAPopupOpensBesideIt) {
  const HMENU bar = SampleBar();
  const HMENU reports = CreatePopupMenu();
  AppendMenu(reports, MF_STRING, 601, "&Kuukausittain");
  // Menu texts are given in the single-byte code page, where ä is E4, while the screen is read
  // back as UTF-8. The expected rows therefore have a plain ä.
  AppendMenu(reports, MF_STRING, 602, "&Tileitt\xE4in");
  // Goes after Uusi, Avaa, Talleta, the separator and Lopeta, so it stands at position 5 of popup
  // 0. The journal writes that as "5 in 0".
  AppendMenu(GetSubMenu(bar, 0), MF_POPUP, reports, "&Raportit");
  const HWND main = MainWindow(bar);
  std::vector<std::string> screen;
  const std::vector<Move> moves = {
      {"Alt+I, End", [](HeadlessDriver& d) {
         d.Key('I', false, false, true);
         d.Key(VK_END);
       }, {"Tiedosto", "Raportit ►"}},
      // The inner popup's first item shows on the outer item's row.
      {"Right opens the inner popup", Keys({VK_RIGHT}), {"Tiedosto", "Raportit ► Kuukausittain"}},
      {"Left closes it again", Keys({VK_LEFT}), {"Tiedosto", "Raportit ►"}},
      {"its letter opens it too", Typed("r"), {"Tiedosto", "Raportit ► Kuukausittain"}},
      {"Esc backs out of it alone", Keys({VK_ESCAPE}), {"Tiedosto", "Raportit ►"}},
      {"Enter opens it", Keys({VK_RETURN}), {"Tiedosto", "Raportit ► Kuukausittain"}},
  };
  Play(driver, moves);
  // The last move left the inner popup open on its first item, so the screen is taken here, and
  // then Down and Enter choose the second one, 602.
  driver.Then([&](HeadlessDriver& d) {
    screen = d.ScreenLines();
    d.Key(VK_DOWN);
    d.Key(VK_RETURN);
  });
  RunLoop();
  // Right, the letter and Enter each opened the inner popup once. It is announced anew each time,
  // while the outer one stayed open throughout and is announced once.
  EXPECT_EQ(JournalWith("WM_INITMENUPOPUP"),
            (std::vector<std::string>{"WM_INITMENUPOPUP 0", "WM_INITMENUPOPUP 5 in 0", "WM_INITMENUPOPUP 5 in 0",
                                      "WM_INITMENUPOPUP 5 in 0"}));
  EXPECT_EQ(JournalWith("COMMAND"), std::vector<std::string>{"WM_COMMAND 602 0"});
  // To the right of the outer popup, its first item level with the outer
  // one, its frame over the outer frame's edge.
  ASSERT_EQ(screen.size(), 20u);
  // Screen rows 8 to 11. Lopeta is on row 8 and Raportit on row 9, so the inner frame begins one
  // row above Raportit, and its lower edge covers part of the window's own bottom frame.
  const std::vector<std::string> rows = {
      "║│ Lopeta            ┌───────────────┐ ║",
      "║│ Raportit        ► │ Kuukausittain │ ║",
      "║└───────────────────│ Tileittäin    │ ║",
      "╚════════════════════└───────────────┘═╝",
  };
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(screen[8 + i], Padded(rows[i])) << "row " << 8 + i;
  (void)main;
}

TEST_F(MenuTest, ItemsChangedBeforeThePopupOpensShowChanged) {
  // As the program does in its WM_INITMENUPOPUP: the popup shows the states
  // set there.
  const HWND main = MainWindow(SampleBar());
  // The bar's handle is enough to reach items inside popups, because MF_BYCOMMAND searches the
  // submenus as well. The position check limits the change to the Tiedosto popup.
  react = [](HWND window, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_INITMENUPOPUP || InitMenuPopupPosition(lParam) != 0) return;
    EnableMenuItem(GetMenu(window), kSave, MF_BYCOMMAND | MF_ENABLED);
    EnableMenuItem(GetMenu(window), kOpen, MF_BYCOMMAND | MF_GRAYED);
  };
  driver.Then([](HeadlessDriver& d) {
          d.Key('I', false, false, true);
          d.Type("a");  // grayed now
          d.Type("t");  // enabled now
        });
  RunLoop();
  // Had the popup used the states from before the message, the a would have chosen Avaa, 202, and
  // closed the menu before the t.
  EXPECT_EQ(JournalWith("COMMAND"), std::vector<std::string>{"WM_COMMAND 203 0"});
  (void)main;
}

TEST_F(MenuTest, FloatingPopupChoosesByKeysAndByClick) {
  const HWND main = MainWindow(SampleBar());
  HMENU tracked = GetSubMenu(GetMenu(main), 1);
  int trackAt = 3;  // rows above the click, as the program places its floating menu
  UINT flags = TPM_LEFTBUTTON;
  // Reads tracked, trackAt and flags by reference, so the later parts can change the place or the
  // button without setting a new reaction.
  react = [&](HWND window, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_RBUTTONDOWN) return;
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // The message carries client coordinates, but TrackPopupMenu places the popup in screen
    // coordinates.
    ClientToScreen(window, &at);
    const BOOL answer = TrackPopupMenu(tracked, flags, at.x - 4 * kCellWidth, at.y - trackAt * kCellHeight, 0,
                                       window, nullptr);
    // TrackPopupMenu runs its own message loop and returns when the popup has closed. The command
    // is posted, so "tracked" stands before WM_COMMAND in the expected journals. Esc gives
    // "tracked" too: the answer tells that the popup was shown, not that something was chosen.
    journal.push_back(answer ? "tracked" : "refused");
  };
  const auto rightClick = [&](HeadlessDriver& d) { d.RightClick(main, 12 * kCellWidth, 5 * kCellHeight); };
  // A floating popup opens with no item highlighted, so the first Down goes to item 221 and the
  // second, past the separator and the label, to 222. "other" marks a WM_INITMENU for a menu that
  // is not the window's bar.
  const struct {
    const char* what;
    Input then;
    std::vector<std::string> journal;
  } cases[] = {
      {"Down, Down, Enter", Keys({VK_DOWN, VK_DOWN, VK_RETURN}),
       {"WM_INITMENU other", "WM_INITMENUPOPUP 1", "tracked", "WM_COMMAND 222 0"}},
      {"a click on an item", Clicked("Tapahtumien"),
       {"WM_INITMENU other", "WM_INITMENUPOPUP 1", "tracked", "WM_COMMAND 221 0"}},
      {"Esc", Keys({VK_ESCAPE}), {"WM_INITMENU other", "WM_INITMENUPOPUP 1", "tracked"}},
      {"Left and Right have no bar to move on", Keys({VK_RIGHT, VK_LEFT, VK_DOWN, VK_RETURN}),
       {"WM_INITMENU other", "WM_INITMENUPOPUP 1", "tracked", "WM_COMMAND 221 0"}},
      {"a click beside it", [](HeadlessDriver& d) { d.ClickScreen(50 * 8, 16 * 16); },
       {"WM_INITMENU other", "WM_INITMENUPOPUP 1", "tracked"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    journal.clear();
    driver.Then(rightClick).Then(c.then);
    RunLoop();
    EXPECT_EQ(journal, c.journal);
  }

  // Its top left at x - 4 cells, y - 3 rows of the click, as asked.
  driver.Then(rightClick).Then([](HeadlessDriver& d) {
    const POINT first = *FindOnScreen("Tapahtumien katselu");
    // Client cell (12, 5) with the client area starting at cell (1, 3) is screen cell (13, 8). The
    // first item's text is then expected at column 13 - 4 + 2 = 11, row 8 - 3 + 1 = 6.
    const POINT click{1 * 8 + 12 * 8, 3 * 16 + 5 * 16};  // the click on the screen
    EXPECT_EQ(first.x / 8, click.x / 8 - 4 + 2);  // the frame and the check mark's cell
    EXPECT_EQ(first.y / 16, click.y / 16 - 3 + 1);
    d.Key(VK_ESCAPE);
  });
  RunLoop();

  // The release of the right press that opened it chooses nothing, even over
  // an item; with TPM_RIGHTBUTTON a right click on an item chooses it.
  trackAt = 1;
  // With one row instead of three the popup's frame is on row 7 and its first item on row 8, right
  // under the mouse, so the release of the opening click falls on an item.
  journal.clear();
  driver.Then(rightClick).Then(Keys({VK_ESCAPE}));
  RunLoop();
  EXPECT_TRUE(JournalWith("COMMAND").empty());
  flags = TPM_RIGHTBUTTON;
  journal.clear();
  driver.Then(rightClick).Then([](HeadlessDriver& d) {
    const POINT item = *FindOnScreen("Kok. saldot");
    // The last argument, 1, makes it the right button. As 222 is the one command expected, the
    // release that followed the opening press must not have chosen the first item, 221, here
    // either.
    d.ClickScreen(item.x, item.y, 1);
  });
  RunLoop();
  EXPECT_EQ(JournalWith("COMMAND"), std::vector<std::string>{"WM_COMMAND 222 0"});

  // A popup outside the bar, at the screen's bottom right: moved onto it.
  tracked = CreatePopupMenu();
  AppendMenu(tracked, MF_STRING, 500, "&Yksi");
  AppendMenu(tracked, MF_STRING, 501, "&Kaksi");
  flags = TPM_LEFTBUTTON;
  journal.clear();
  std::vector<std::string> screen;
  // This reaction writes no "tracked", so the journal below holds just the messages. The point
  // asked for is the last column and last row of the 60 by 20 screen.
  react = [&](HWND window, UINT message, WPARAM, LPARAM) {
    if (message == WM_RBUTTONDOWN) TrackPopupMenu(tracked, flags, 59 * 8, 19 * 16, 0, window, nullptr);
  };
  driver.Then(rightClick).Then([&](HeadlessDriver& d) {
    screen = d.ScreenLines();
    d.Type("k");
  });
  RunLoop();
  EXPECT_EQ(journal, (std::vector<std::string>{"WM_INITMENU other", "WM_INITMENUPOPUP free", "WM_COMMAND 501 0"}));
  ASSERT_EQ(screen.size(), 20u);
  // The popup is 9 cells wide and 4 rows high, so it is moved to column 60 - 9 = 51 and row 20 - 4
  // = 16, where it just fits.
  EXPECT_EQ(Columns(screen[16], 51, 9), "┌───────┐");
  EXPECT_EQ(Columns(screen[17], 51, 9), "│ Yksi  │");
  EXPECT_EQ(Columns(screen[19], 51, 9), "└───────┘");
  DestroyMenu(tracked);
  // The handle is no longer a menu, so the call must fail at once instead of entering a loop that
  // waits for input.
  EXPECT_FALSE(TrackPopupMenu(tracked, 0, 0, 0, 0, main, nullptr));
}

TEST_F(MenuTest, SystemMenuMaximizesRestoresMinimizesAndCloses) {
  const HWND main = MainWindow(SampleBar());
  std::vector<std::string> items;
  // Palauta is grayed while the window has its normal size, so its letter just leaves the
  // highlight there. Suurenna answers to r. The last click leaves the system menu open for the
  // step after the moves.
  const std::vector<Move> moves = {
      {"Alt+Space opens the system menu on Palauta, grayed", Alt(VK_SPACE), {"[-]", "Palauta"}},
      {"which does nothing", Typed("p"), {"[-]", "Palauta"}},
      {"Suurenna", Typed("r"), {}},
      {"a click on the box", Clicked("[-]"), {"[-]"}},
  };
  Play(driver, moves);
  driver.Then([&](HeadlessDriver&) {
    for (const char* text : {"Palauta", "Suurenna", "Pienennä", "Sulje", "Alt+F4"}) {
      if (FindOnScreen(text)) items.push_back(text);
    }
  });
  // The window is maximized by now, which makes Palauta available, and the click restores it.
  driver.Then(Clicked("Palauta"));
  RunLoop();
  // The texts come in the order of the list searched above, so this shows that each is on the
  // screen, not how they are arranged.
  EXPECT_EQ(items, (std::vector<std::string>{"Palauta", "Suurenna", "Pienennä", "Sulje", "Alt+F4"}));
  EXPECT_EQ(JournalWith("SYSCOMMAND"), (std::vector<std::string>{"WM_SYSCOMMAND SC_MAXIMIZE", "WM_SYSCOMMAND SC_RESTORE"}));
  EXPECT_EQ(JournalWith("system"), (std::vector<std::string>{"WM_INITMENUPOPUP system", "WM_INITMENUPOPUP system"}));
  EXPECT_FALSE(IsZoomed(main));

  // Minimizing gives the keys to the other window; closing asks the window.
  const HWND other = MainWindow(nullptr, "Toinen", 8 * 8, 4 * 16);
  // A new window becomes the active one, so main has to be activated again before Alt+Space can
  // reach its system menu.
  SetActiveWindow(main);
  journal.clear();
  driver.Then([](HeadlessDriver& d) {
    d.Key(VK_SPACE, false, false, true);
    d.Type("n");
  });
  RunLoop();
  EXPECT_TRUE(IsIconic(main));
  EXPECT_EQ(GetActiveWindow(), other);
  ShowWindow(main, SW_RESTORE);
  EXPECT_EQ(GetActiveWindow(), main);
  driver.Then([](HeadlessDriver& d) {
    d.Key(VK_SPACE, false, false, true);
    // Up from the first item wraps round to the last, as in the popups of the bar.
    d.Key(VK_UP);  // from Palauta up to Sulje, past the separator
    d.Key(VK_RETURN);
  });
  RunLoop();
  // The journal was not cleared in between, so both commands are in it. The ShowWindow call
  // restored the window without a WM_SYSCOMMAND.
  EXPECT_EQ(JournalWith("SYSCOMMAND"), (std::vector<std::string>{"WM_SYSCOMMAND SC_MINIMIZE", "WM_SYSCOMMAND SC_CLOSE"}));
  EXPECT_EQ(JournalWith("CLOSE"), (std::vector<std::string>{"WM_SYSCOMMAND SC_CLOSE", "WM_CLOSE"}));
  EXPECT_FALSE(IsWindow(main));
}

// The windows are visited in the order they were created, going round after the last. The newest,
// c, is active at the start, so the first Alt+F6 leads to a.
TEST_F(MenuTest, AltF6VisitsEveryEnabledTopLevelWindow) {
  const HWND a = MainWindow(nullptr, "a", 0, 0);
  const HWND b = MainWindow(nullptr, "b", 8 * 8, 2 * 16);
  const HWND c = MainWindow(nullptr, "c", 16 * 8, 4 * 16);
  ASSERT_EQ(GetActiveWindow(), c);
  std::vector<HWND> active;
  const auto altF6 = [&](HeadlessDriver& d) { d.Key(VK_F6, false, false, true); };
  const auto note = [&](HeadlessDriver&) { active.push_back(GetActiveWindow()); };
  for (int i = 0; i < 4; ++i) driver.Then(altF6).Then(note);
  RunLoop();
  EXPECT_EQ(active, (std::vector<HWND>{a, b, c, a}));
  EXPECT_EQ(GetFocus(), a);

  // A disabled window, as an owner under a modal dialog is, is passed over.
  EnableWindow(b, false);
  // The round goes on from a, where the first part ended. With b disabled the next one is c, then
  // a, then c again.
  active.clear();
  for (int i = 0; i < 3; ++i) driver.Then(altF6).Then(note);
  RunLoop();
  EXPECT_EQ(active, (std::vector<HWND>{c, a, c}));
}

// A double click at a point of the screen, given to the driver as a point
// of some window's client area.
void DoubleClickScreen(HeadlessDriver& driver, HWND any, POINT screen) {
  // The point is a copy, so the caller's value stays as it was. The result may lie outside the
  // window's client area, as it does for an icon on the desktop.
  ScreenToClient(any, &screen);
  driver.DoubleClick(any, screen.x, screen.y);
}

TEST_F(MenuTest, MinimizedWindowsShowAsIconsThatRestore) {
  const HWND main = MainWindow(SampleBar(), "Saldora");
  const HWND help = MainWindow(nullptr, "Ohje", 20 * 8, 2 * 16);
  SetActiveWindow(main);
  std::vector<std::string> rows;
  // Row 19 is the last of the screen, where the icons stand. Each step adds to rows in turn, so
  // the order of the steps is the order of the expected list.
  const auto bottomRow = [&](HeadlessDriver& d) { rows.push_back(Columns(d.ScreenLine(19), 0, 40)); };
  // The colour behind the first letter of the caption tells whether the icon is active. The
  // caption must be on the screen, as the result of the search is used unchecked.
  const auto iconIsActive = [](const char* caption) {
    const POINT at = *FindOnScreen(caption);
    return ScreenCells().At(at.x / kCellWidth, at.y / kCellHeight).background == GetSysColor(COLOR_ACTIVECAPTION);
  };
  driver.Then([](HeadlessDriver& d) {
          d.Key(VK_SPACE, false, false, true);
          d.Type("n");  // Pienennä
        })
      .Then([&](HeadlessDriver& d) {
        bottomRow(d);
        EXPECT_EQ(GetActiveWindow(), help);  // the other window has the keys
        EXPECT_FALSE(iconIsActive("Saldora"));
        ClickText(d, "Saldora");
      })
      .Then([&](HeadlessDriver& d) {
        EXPECT_EQ(GetActiveWindow(), main);  // a click activates the icon
        EXPECT_TRUE(iconIsActive("Saldora"));
        EXPECT_TRUE(IsIconic(main));
        d.Key(VK_RETURN);
      })
      .Then([&](HeadlessDriver& d) {
        bottomRow(d);
        EXPECT_FALSE(IsIconic(main));
        EXPECT_EQ(GetFocus(), main);
        d.Key(VK_SPACE, false, false, true);
        d.Type("n");
      })
      .Then([&](HeadlessDriver& d) {
        // Sent straight to the window, as main is already an icon and help is the last one open.
        // It stays the active window, but an icon takes no focus, so GetFocus gives null.
        SendMessage(help, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        EXPECT_EQ(GetActiveWindow(), help);  // no window left to take the keys
        EXPECT_EQ(GetFocus(), HWND{});
        d.Key(VK_F6, false, false, true);  // Alt+F6 reaches icons too
      })
      .Then([&](HeadlessDriver& d) {
        bottomRow(d);
        EXPECT_EQ(GetActiveWindow(), main);
        d.Key(VK_SPACE, false, false, true);  // the icon's system menu
      })
      .Then([&](HeadlessDriver& d) {
        // Ten rows, 9 to 18. The menu takes 10 to 18 and so ends right above the icon on row 19,
        // and the blank row 9 shows that nothing is drawn higher up.
        for (int row = 9; row <= 18; ++row) rows.push_back(Columns(d.ScreenLine(row), 0, 24));
        d.Type("p");  // Palauta
      })
      .Then([&](HeadlessDriver& d) {
        EXPECT_FALSE(IsIconic(main));
        DoubleClickScreen(d, main, *FindOnScreen("Ohje"));
      })
      .Then([&](HeadlessDriver& d) {
        EXPECT_FALSE(IsIconic(help));
        EXPECT_EQ(GetActiveWindow(), help);
        d.Key(VK_SPACE, false, false, true);
        d.Type("n");
      })
      .Then([&](HeadlessDriver& d) {
        // Two clicks, but not quick enough to be a double click.
        ClickText(d, "Ohje");
        ClickText(d, "Ohje");
      });
  RunLoop();
  EXPECT_TRUE(IsIconic(help));
  // Three bottom rows and then the ten rows of the system menu, 13 in all. The second icon begins
  // at column 18. The menu is 23 cells wide, so each of its rows ends with one space of desktop.
  const std::vector<std::string> expected = {
      Padded("▓▓ Saldora", 40),
      Padded("", 40),  // restored
      Padded("▓▓ Saldora        ▓▓ Ohje", 40),
      // The system menu, above the icon; the window of the icon is not shown.
      Padded("", 24), "┌─────────────────────┐ ", "│ Palauta             │ ", "│ Siirrä              │ ",
      "│ Muuta kokoa         │ ", "│ Suurenna            │ ", "│ Pienennä            │ ",
      "│─────────────────────│ ", "│ Sulje        Alt+F4 │ ", "└─────────────────────┘ ",
  };
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i], expected[i]);
  }
}

TEST_F(MenuTest, EndOfInputInsideTheMenuEndsTheMainLoopToo) {
  const HWND main = MainWindow(SampleBar());
  // The steps run out while the popup is still open, so the end of input reaches the menu's own
  // loop and not the main one. If that loop kept WM_QUIT to itself, RunLoop would go on waiting.
  driver.Then(Keys({VK_F10, VK_DOWN}));
  RunLoop();  // returns: the menu's loop passed WM_QUIT on
  EXPECT_TRUE(driver.Ended());
  EXPECT_EQ(driver.EndedWaitingIn(), "\"Saldora\"");
  EXPECT_TRUE(JournalWith("COMMAND").empty());
  // The menu must let go of the mouse on this way out as well, not just when it is left by Esc or
  // by a choice.
  EXPECT_EQ(GetCapture(), HWND{});
  (void)main;
}

TEST_F(MenuTest, ADisabledWindowOpensNoMenu) {
  const HWND main = MainWindow(SampleBar());
  EnableWindow(main, false);
  driver.Then([&](HeadlessDriver& d) {
    SendMessage(main, WM_SYSKEYDOWN, VK_F10, 0);
    SendMessage(main, WM_SYSKEYDOWN, 'I', MK_ALT);
    d.Key(VK_ESCAPE);
  });
  RunLoop();
  // Covers WM_INITMENU as well as WM_INITMENUPOPUP, so neither the bar nor a popup was entered.
  EXPECT_TRUE(JournalWith("WM_INIT").empty());
}

}  // namespace
}  // namespace platform

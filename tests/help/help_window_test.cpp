// The help window through the headless driver: the 44 lines it shows and
// nothing after the end marker, its scroll ranges hidden when everything
// fits, the keys and bars that scroll it, a second F1, closing it, moving
// between it and the main window, and the scroll places that carry over.
#include "help/help_window.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/charset.h"
#include "platform/surface.h"
#include "state/main_window_state.h"
#include "tests/app/program_fixture.h"
#include "tests/help/help_text_lines.h"

namespace help_test {
namespace {

using platform::HWND;
using platform::VK_DOWN;
using platform::VK_END;
using platform::VK_ESCAPE;
using platform::VK_F1;
using platform::VK_F4;
using platform::VK_F6;
using platform::VK_HOME;
using platform::VK_LEFT;
using platform::VK_NEXT;
using platform::VK_PRIOR;
using platform::VK_RIGHT;
using platform::VK_UP;
using program_test::Check;
using program_test::HeadlessDriver;
using program_test::Press;
using program_test::Step;

// Checks how the help text is cut at its end marker, then runs the whole program on a headless
// screen and compares the help window with kHelpLines. A run is a list of steps: a step mostly
// looks at what the previous key did and sends its own key last, so the order of the steps is part
// of each test. ClientRows reads what is on the screen, LineAsShown works out what should be
// there, and ExpectTextAtItsPlaces joins the two at the window's present scroll places. The
// screen's size sets the window's size, and with it every range and page the tests expect.
TEST(ShownHelpText, EndsAtTheFirstBackslashAndCountsTheLineFeedsBeforeIt) {
  struct Case {
    std::string_view text;
    std::string_view shown;
    int lines;
  };
  // The text ends at the first backslash, at a NUL or at the view's end, whichever comes first.
  // The count is of line feeds in the part shown, so a last line without one adds nothing: "Ei
  // merkki\xE4" gives 0. The row with a NUL gives its length outright, since a view made from the
  // plain literal would stop at that NUL and not test it.
  const std::vector<Case> cases = {
      {"Eka\r\nToka\r\n\\\r\nPiilossa\r\n", "Eka\r\nToka\r\n", 2},
      {"Ei merkki\xE4\r\nloppuun\r\n", "Ei merkki\xE4\r\nloppuun\r\n", 2},
      {"Ei merkki\xE4", "Ei merkki\xE4", 0},
      {"kesken \\ rivin\r\n", "kesken ", 0},
      {"\\\r\nkaikki piilossa\r\n", "", 0},
      {"", "", 0},
      {std::string_view("nolla\0\r\nsen j\xE4lkeen\r\n", 22), "nolla", 0},
  };
  for (const Case& c : cases) {
    const help::ShownHelpText shown = help::ShownPartOf(c.text);
    EXPECT_EQ(shown.text, c.shown) << c.text;
    EXPECT_EQ(shown.lineCount, c.lines) << c.text;
  }
}

// Asked afresh at each use, because a window opened again need not have the handle of the one
// before. It is null while no help window is open, which the tests of closing rely on.
HWND Help() { return help::HelpWindow(); }

int Place(int bar) { return platform::GetScrollPos(Help(), bar); }
// Both ends start at -1, so a call that filled in nothing fails the check of the minimum instead
// of passing for a range of 0. The check is an EXPECT because gtest's ASSERT macros cannot be used
// in a function that returns a value.
int Maximum(int bar) {
  int minimum = -1;
  int maximum = -1;
  platform::GetScrollRange(Help(), bar, &minimum, &maximum);
  EXPECT_EQ(minimum, 0);
  return maximum;
}

// The vertical place counts lines and the horizontal one characters. Comparing them as a pair also
// shows when scrolling one way moves the other.
struct Places {
  int vertical;
  int horizontal;
  friend bool operator==(const Places&, const Places&) = default;
};
// gtest finds this by the argument's namespace, so it has to stay in the namespace of Places.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const Places& places, std::ostream* out) {
  *out << "{" << places.vertical << ", " << places.horizontal << "}";
}
Places Now() { return {Place(platform::SB_VERT), Place(platform::SB_HORZ)}; }

// The client area's rows as the screen shows them, one Windows-1252 byte a
// cell, trailing blanks dropped.
std::vector<std::string> ClientRows(const HeadlessDriver& d) {
  // The client area's corner, turned from its own pixels into the screen's. Dividing by the cell
  // size below gives the column and row where the text area begins within the driver's screen
  // lines.
  platform::POINT origin{0, 0};
  platform::ClientToScreen(Help(), &origin);
  platform::RECT client;
  platform::GetClientRect(Help(), &client);
  const std::size_t column = static_cast<std::size_t>(origin.x / platform::kCellWidth);
  const std::size_t width = static_cast<std::size_t>(client.right / platform::kCellWidth);
  const int top = origin.y / platform::kCellHeight;
  std::vector<std::string> rows;
  // Whole rows only: the division drops a row that the client area's lower edge cuts through.
  for (int row = top; row < top + client.bottom / platform::kCellHeight; ++row) {
    // The conversion has to come before the cut. In UTF-8 an ä takes two bytes, so cutting first
    // would count bytes instead of cells and shift the rest of the row.
    std::string cells = platform::Utf8ToAnsi(d.ScreenLine(row)).substr(column, width);
    while (!cells.empty() && cells.back() == ' ') cells.pop_back();
    rows.push_back(cells);
  }
  return rows;
}

// Help line `line` (from 0) as a client row shows it with the text moved
// left by `shift` characters: one character's margin, cut to width.
std::string LineAsShown(std::size_t line, int shift, std::size_t width) {
  // The margin is part of the text that moves: shifted by 1, the line starts with its own first
  // character, and shifted by 0 with a blank.
  std::string text = " " + platform::Utf8ToAnsi(kHelpLines[line]);
  text = static_cast<std::size_t>(shift) < text.size() ? text.substr(static_cast<std::size_t>(shift)) : "";
  // Cut before the blanks are trimmed, since the cut can leave a new blank at the end, and
  // ClientRows trims its rows as well.
  text = text.substr(0, width);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Every client row against the text at the window's scroll places: the
// margin line above the first, the help lines, nothing below the last.
void ExpectTextAtItsPlaces(const HeadlessDriver& d) {
  const std::vector<std::string> rows = ClientRows(d);
  platform::RECT client;
  platform::GetClientRect(Help(), &client);
  const auto width = static_cast<std::size_t>(client.right / platform::kCellWidth);
  const Places at = Now();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const int line = static_cast<int>(row) - 1 + at.vertical;
    const std::string expected = line >= 0 && line < static_cast<int>(kHelpLines.size())
                                     ? LineAsShown(static_cast<std::size_t>(line), at.horizontal, width)
                                     : "";
    EXPECT_EQ(rows[row], expected) << "client row " << row << " at " << at.vertical << ", " << at.horizontal;
  }
}

// Looks at the whole screen, not just the help window, and within one row at a time. The text is
// compared as UTF-8, unlike the rows from ClientRows.
bool ScreenShows(const HeadlessDriver& d, std::string_view text) {
  for (const std::string& line : d.ScreenLines()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

class HelpWindow : public program_test::ProgramTest {
 protected:
  HelpWindow() : ProgramTest(80, 24) {}
};

// Alt+F6 brings the main window to the front before the second F1, because with the help window
// already on top nobody could tell whether that F1 had raised it.
TEST_F(HelpWindow, F1OpensOneWindowAndASecondF1NeitherOpensAnotherNorRaisesIt) {
  // Declared outside the steps because two of them use it: the first stores the handle, the last
  // compares with it.
  HWND first;
  Run("", {Press(VK_F1),
           [&](HeadlessDriver& d) {
             first = Help();
             ASSERT_TRUE(first);
             EXPECT_EQ(program_test::ProgramTest::Caption(first), "Saldora Help");
             EXPECT_EQ(platform::GetActiveWindow(), first);
             EXPECT_TRUE(state::mainWindow.helpOpen);
             ExpectTextAtItsPlaces(d);
             // Exactly 37 characters, the margin among them: the window's width cuts the word
             // "ohjelma" after "oh".
             EXPECT_EQ(ClientRows(d)[1], " Saldora  v 1.23    Kotikirjanpito-oh");
             d.Key(VK_F6, false, false, true);
           },
           [](HeadlessDriver& d) {
             EXPECT_EQ(platform::GetActiveWindow(), state::mainWindow.handle);
             d.Key(VK_F1);
           },
           [&](HeadlessDriver&) {
             EXPECT_EQ(platform::GetActiveWindow(), state::mainWindow.handle);
             EXPECT_EQ(platform::GetTopWindow(platform::HWND{}), state::mainWindow.handle);
             EXPECT_EQ(Help(), first);
             int helpWindows = 0;
             // Goes through the top-level windows from the top down, as the null handle stands for
             // the desktop. Counting by class finds a second help window even if Help() still
             // gives the first.
             for (HWND w = platform::GetTopWindow(platform::HWND{}); w;
                  w = platform::GetWindow(w, platform::GW_HWNDNEXT)) {
               if (platform::GetClassNameOf(w) == "SaldoraChild") ++helpWindows;
             }
             EXPECT_EQ(helpWindows, 1);
           }});
}

// At 80 x 24 the window is 40 x 12 cells: 37 characters and 8 lines of
// text. Each row: a key, and the places after it.
TEST_F(HelpWindow, TheKeysScrollByLinesPagesAndEightCharactersWithinTheRanges) {
  struct Case {
    platform::WORD key;
    Places after;
  };
  // One long run, not separate cases: each row starts from the places the row before it left. Page
  // down goes from 1 to 9, a page of 8 lines. Right goes 0, 8, 16, 24 and then 29, not 32, because
  // the range ends there; left from 29 gives 21, 13 once the page down has come between, then 5,
  // then 0. The key A moves nothing.
  const std::vector<Case> cases = {
      {VK_UP, {0, 0}},     {VK_DOWN, {1, 0}},   {VK_NEXT, {9, 0}},   {VK_END, {36, 0}},   {VK_DOWN, {36, 0}},
      {VK_NEXT, {36, 0}},  {VK_PRIOR, {28, 0}}, {VK_HOME, {0, 0}},   {VK_PRIOR, {0, 0}},  {VK_RIGHT, {0, 8}},
      {VK_RIGHT, {0, 16}}, {VK_RIGHT, {0, 24}}, {VK_RIGHT, {0, 29}}, {VK_RIGHT, {0, 29}}, {VK_LEFT, {0, 21}},
      {VK_NEXT, {8, 21}},  {'A', {8, 21}},      {VK_LEFT, {8, 13}},  {VK_LEFT, {8, 5}},   {VK_LEFT, {8, 0}},
      {VK_LEFT, {8, 0}},
  };
  std::vector<Step> steps{Press(VK_F1), Check([] {
                            // 44 lines less the 8 in sight leave 36 to scroll.
                            EXPECT_EQ(Maximum(platform::SB_VERT), 36);
                            // The widest line has 64 characters, and the range also leaves room
                            // for a blank column on each side: 66 less the 37 in sight is 29.
                            EXPECT_EQ(Maximum(platform::SB_HORZ), 29);
                          })};
  for (const Case& c : cases) {
    steps.push_back(Press(c.key));
    // The step runs later, inside Run, and holds only a reference to its row. The table therefore
    // has to live until Run returns and must not grow meanwhile.
    steps.push_back([&c](HeadlessDriver& d) {
      EXPECT_EQ(Now(), c.after) << "key " << c.key;
      ExpectTextAtItsPlaces(d);
    });
  }
  Run("", steps);
}

// The text's widest line, 64 characters, can be scrolled into sight to its
// end, and the last line of text to the window's bottom row.
TEST_F(HelpWindow, TheEndsOfTheWidestLineAndOfTheTextCanBeScrolledIntoSight) {
  Run("", {Press(VK_F1), Press(VK_NEXT), Press(VK_RIGHT), Press(VK_RIGHT), Press(VK_RIGHT), Press(VK_RIGHT),
           [](HeadlessDriver& d) {
             const std::vector<std::string> rows = ClientRows(d);
             EXPECT_EQ(rows[6], platform::Utf8ToAnsi("it ja sitten menotilit, koska tilien"));
             d.Key(VK_END);
           },
           [](HeadlessDriver& d) {
             EXPECT_EQ(ClientRows(d).back(), platform::Utf8ToAnsi("edosto uudella nimellä"));
             EXPECT_FALSE(ScreenShows(d, "\\"));
           }});
}

// Two thousand pixels across and more than 44 lines down: no bars, and
// the 44 lines exactly, one line in from the top, nothing after them.
class LargeHelpWindow : public program_test::ProgramTest {
 protected:
  LargeHelpWindow() : ProgramTest(150, 100) {}
};

TEST_F(LargeHelpWindow, WhenEverythingFitsBothBarsHideAndTheKeysMoveNothing) {
  std::string before;
  std::vector<Step> steps{Press(VK_F1), [&](HeadlessDriver& d) {
                            EXPECT_EQ(Maximum(platform::SB_VERT), 0);
                            EXPECT_EQ(Maximum(platform::SB_HORZ), 0);
                            const std::vector<std::string> rows = ClientRows(d);
                            // The margin row and 44 lines take 45 rows, and one more is needed to
                            // show that nothing follows them. It is an ASSERT because the loops
                            // below index the rows by line.
                            ASSERT_GT(rows.size(), kHelpLines.size() + 1);
                            EXPECT_EQ(rows[0], "");
                            for (std::size_t line = 0; line < kHelpLines.size(); ++line) {
                              // A width of 1000 is more than any line has, so the expected text is
                              // not cut.
                              EXPECT_EQ(rows[line + 1], LineAsShown(line, 0, 1000)) << "line " << line + 1;
                            }
                            for (std::size_t row = kHelpLines.size() + 1; row < rows.size(); ++row) {
                              EXPECT_EQ(rows[row], "") << "client row " << row;
                            }
                            EXPECT_FALSE(ScreenShows(d, "\\"));
                            before = program_test::ProgramTest::Screen();
                          }};
  for (platform::WORD key : {VK_END, VK_DOWN, VK_NEXT, VK_HOME, VK_UP, VK_RIGHT, VK_LEFT}) {
    steps.push_back(Press(key));
    // The key is copied because the loop's variable is gone by the time the step runs. The picture
    // is taken by reference because it is still empty now; the second step fills it during the
    // run.
    steps.push_back([&, key](HeadlessDriver&) {
      EXPECT_EQ(Now(), (Places{0, 0})) << "key " << key;
      EXPECT_EQ(Screen(), before) << "key " << key;
    });
  }
  Run("", steps);
}

// A page is the lines the window shows whole, and at least one.
TEST_F(HelpWindow, PageDownMovesByTheWholeLinesShownAndAtLeastOne) {
  // Half a row at the bottom does not count towards a page: ten and a half rows give 10. A client
  // area lower than one row would give 0, and page down would then stand still, hence the least
  // step of 1.
  struct Case {
    int clientHeight;
    int step;
  };
  const std::vector<Case> cases = {
      {10 * platform::kCellHeight + platform::kCellHeight / 2, 10},
      {3 * platform::kCellHeight, 3},
      {platform::kCellHeight - 1, 1},
  };
  std::vector<Step> steps{Press(VK_F1)};
  for (const Case& c : cases) {
    steps.push_back([&c](HeadlessDriver& d) {
      platform::RECT frame;
      platform::RECT client;
      platform::GetWindowRect(Help(), &frame);
      platform::GetClientRect(Help(), &client);
      // MoveWindow sets the outer height, so the caption, borders and bar around the client area
      // are measured first and added to the height wanted.
      const int around = frame.bottom - frame.top - client.bottom;
      platform::MoveWindow(Help(), frame.left, frame.top, frame.right - frame.left, around + c.clientHeight, true);
      // Back to the top, since the previous case left the window two pages down.
      d.Key(VK_HOME);
    });
    steps.push_back([&c](HeadlessDriver& d) {
      platform::RECT client;
      platform::GetClientRect(Help(), &client);
      // If the window did not take the height asked for, the step checked next would mean nothing,
      // so the case stops here.
      ASSERT_EQ(client.bottom, c.clientHeight);
      EXPECT_EQ(Place(platform::SB_VERT), 0);
      d.Key(VK_NEXT);
    });
    steps.push_back([&c](HeadlessDriver& d) {
      EXPECT_EQ(Place(platform::SB_VERT), c.step) << "client height " << c.clientHeight;
      d.Key(VK_NEXT);
    });
    // A second page of the same size, counted from a place other than 0. Even 2 * 10 = 20 is well
    // within the range, so no clamping hides a wrong step.
    steps.push_back(Check([&c] { EXPECT_EQ(Place(platform::SB_VERT), 2 * c.step); }));
  }
  Run("", steps);
}

// The text follows the thumb while it is dragged; the release is where the
// text is already, and so is the end of the scrolling. The wheel scrolls
// by lines.
TEST_F(HelpWindow, TheThumbMovesTheTextWhileDraggedAndItsReleaseMovesItNoFurther) {
  // Sent straight to the window, so the result can be checked in the same step. The messages have
  // the 16-bit layout, with the request in wParam and the position in the low word of lParam.
  auto send = [](platform::UINT message, platform::WPARAM request, int position) {
    platform::SendMessage(Help(), message, request, platform::MAKELPARAM(static_cast<uint32_t>(position), 0));
  };
  Run("", {Press(VK_F1),
           [&](HeadlessDriver& d) {
             send(platform::WM_VSCROLL, platform::SB_THUMBTRACK, 12);
             EXPECT_EQ(Now(), (Places{12, 0}));
             ExpectTextAtItsPlaces(d);
             send(platform::WM_VSCROLL, platform::SB_THUMBTRACK, 20);
             EXPECT_EQ(Now(), (Places{20, 0}));
             // A release that names a place other than the last tracked one, 30 against 20, to
             // show that the release itself moves nothing.
             send(platform::WM_VSCROLL, platform::SB_THUMBPOSITION, 30);
             send(platform::WM_VSCROLL, platform::SB_ENDSCROLL, 0);
             EXPECT_EQ(Now(), (Places{20, 0}));
             send(platform::WM_HSCROLL, platform::SB_THUMBTRACK, 5);
             EXPECT_EQ(Now(), (Places{20, 5}));
             send(platform::WM_HSCROLL, platform::SB_THUMBPOSITION, 25);
             send(platform::WM_HSCROLL, platform::SB_ENDSCROLL, 0);
             EXPECT_EQ(Now(), (Places{20, 5}));
             // Both places go back to 0 so that the drag below starts with the thumb at the top of
             // its bar.
             send(platform::WM_VSCROLL, platform::SB_TOP, 0);
             send(platform::WM_HSCROLL, platform::SB_THUMBTRACK, 0);
             // The mouse on the vertical bar, right of the client area: from
             // the thumb at its top to the row above its lower arrow.
             platform::RECT client;
             platform::GetClientRect(Help(), &client);
             // Half a cell right of the client area is the middle of the bar's one-cell column.
             const int x = client.right + platform::kCellWidth / 2;
             // One and a half cells down is the middle of the second cell, just below the upper
             // arrow; the drag ends as far from the lower edge.
             d.Drag(Help(), platform::POINT{x, platform::kCellHeight + platform::kCellHeight / 2},
                    platform::POINT{x, client.bottom - platform::kCellHeight - platform::kCellHeight / 2});
           },
           [](HeadlessDriver& d) {
             // Only a lower bound: a few rows of bar stand for 36 places, and the test does not
             // fix which one the last row gives.
             EXPECT_GT(Place(platform::SB_VERT), 20);
             EXPECT_EQ(Place(platform::SB_HORZ), 0);
             ExpectTextAtItsPlaces(d);
             d.Key(VK_HOME);
             d.Wheel(Help(), false);
           },
           [](HeadlessDriver& d) {
             EXPECT_EQ(Now(), (Places{3, 0})) << "the wheel moves three lines";
             ExpectTextAtItsPlaces(d);
           }});
}

TEST_F(HelpWindow, EscAndAltF4CloseItAndAClickOrAltF6MovesBetweenItAndTheMainWindow) {
  Run("", {Press(VK_F1),
           [](HeadlessDriver& d) {
             // The main window's lower right corner lies outside the help
             // window.
             platform::RECT client;
             platform::GetClientRect(state::mainWindow.handle, &client);
             // The click takes the cell in the corner; a whole cell is taken off both ways because
             // the client area's right and bottom edges lie just outside it.
             d.Click(state::mainWindow.handle, client.right - platform::kCellWidth,
                     client.bottom - platform::kCellHeight);
           },
           [](HeadlessDriver& d) {
             // The main window, as large as the screen, now covers the help
             // window, which only Alt+F6 brings back.
             EXPECT_EQ(platform::GetActiveWindow(), state::mainWindow.handle);
             EXPECT_FALSE(ScreenShows(d, "Saldora Help"));
             // Alt+H opens the main window's menu with the Help command, so that the next step can
             // see whether the command is grayed.
             d.Key('H', false, false, true);
           },
           [](HeadlessDriver& d) {
             EXPECT_TRUE(program_test::Grayed(state::CMD_HELP)) << "while the help window is open";
             // Two Escapes, one to close the menu and one to leave the menu bar. They reach the
             // main window, so the help window stays open.
             d.Key(VK_ESCAPE);
             d.Key(VK_ESCAPE);
             d.Key(VK_F6, false, false, true);
           },
           [](HeadlessDriver& d) {
             EXPECT_EQ(platform::GetActiveWindow(), Help());
             EXPECT_TRUE(ScreenShows(d, "Saldora Help"));
             d.Key(VK_F6, false, false, true);
           },
           [](HeadlessDriver& d) {
             EXPECT_EQ(platform::GetActiveWindow(), state::mainWindow.handle);
             d.Key(VK_F6, false, false, true);
           },
           [](HeadlessDriver& d) {
             EXPECT_EQ(platform::GetActiveWindow(), Help());
             // Alt+F4 goes to the active window. The next step checks that the main window
             // outlives it, since the same key there leaves the program.
             d.Key(VK_F4, false, false, true);
           },
           [](HeadlessDriver& d) {
             EXPECT_FALSE(Help());
             EXPECT_FALSE(state::mainWindow.helpOpen);
             EXPECT_TRUE(platform::IsWindow(state::mainWindow.handle));
             EXPECT_EQ(platform::GetActiveWindow(), state::mainWindow.handle);
             d.Key('H', false, false, true);
           },
           [](HeadlessDriver& d) {
             EXPECT_FALSE(program_test::Grayed(state::CMD_HELP));
             d.Key(VK_ESCAPE);
             d.Key(VK_ESCAPE);
             d.Key(VK_F1);
           },
           [](HeadlessDriver& d) {
             EXPECT_TRUE(Help());
             d.Key(VK_ESCAPE);
           },
           Check([] {
             EXPECT_FALSE(Help());
             EXPECT_FALSE(state::mainWindow.helpOpen);
           })});
}

// The places outlive the window until the program ends; a new window
// clamps them to its own ranges, and a new run starts them at 0.
TEST_F(HelpWindow, TheScrollPlacesCarryOverToTheNextOpeningClampedToItsSize) {
  // End and four steps right put both places at the end of their ranges, {36, 29}. The window is
  // then closed and opened at the same size, where they need no clamping.
  Run("", {Press(VK_F1), Press(VK_END), Press(VK_RIGHT), Press(VK_RIGHT), Press(VK_RIGHT), Press(VK_RIGHT),
           Press(VK_ESCAPE), Press(VK_F1),
           [](HeadlessDriver& d) {
             EXPECT_EQ(Now(), (Places{36, 29}));
             ExpectTextAtItsPlaces(d);
             d.Key(VK_ESCAPE);
             // Resized while no help window is open, so it is the opening that has to fit the old
             // places to the new size.
             d.Resize(100, 40);
           },
           Press(VK_F1),
           [](HeadlessDriver& d) {
             // 50 x 20 cells: 47 characters and 16 lines.
             EXPECT_EQ(Maximum(platform::SB_VERT), 28);
             // 66 columns less 47 in sight give 19, as 44 lines less 16 give 28. The old places,
             // 36 and 29, lie beyond both and come back as {28, 19}.
             EXPECT_EQ(Maximum(platform::SB_HORZ), 19);
             EXPECT_EQ(Now(), (Places{28, 19}));
             ExpectTextAtItsPlaces(d);
           },
           program_test::CloseUnchanged()});
  EXPECT_FALSE(Help()) << "the help window ends with the program";
  // A second run in the same process: places kept from the first would show up here as {28, 19}.
  Run("", {Press(VK_F1), Check([] { EXPECT_EQ(Now(), (Places{0, 0})); })});
}

// A help text with lines after its end marker, in place of the program's.
class HelpTextWithMore : public program_test::ProgramTest {
 protected:
  HelpTextWithMore() : ProgramTest(80, 24) {
    // A copy of the program's resources with only the custom ones replaced, so the windows and
    // menus are the program's own. The fixture keeps the copy as a member because `resources`
    // points at it for as long as the test runs.
    module_ = saldora::kResources;
    module_.customResources = kTexts;
    resources = &module_;
  }

 private:
  static constexpr platform::CustomResource kTexts[] = {
      {{0, "TEXT"}, {0, "HELPTEXT"}, "Ensimm\xE4inen rivi\r\nToinen\r\n\\\r\nPIILOSSA\r\n\\\r\nMY\xD6S PIILOSSA\r\n"},
  };
  platform::ResourceModule module_;
};

TEST_F(HelpTextWithMore, NothingAfterTheEndMarkerIsShownOrScrolledTo) {
  Run("", {Press(VK_F1),
           [](HeadlessDriver& d) {
             const std::vector<std::string> rows = ClientRows(d);
             // Three rows are compared by index, and a fourth is needed to show that the text has
             // ended.
             ASSERT_GE(rows.size(), 4u);
             EXPECT_EQ(rows[0], "");
             EXPECT_EQ(rows[1], " Ensimm\xE4inen rivi");
             EXPECT_EQ(rows[2], " Toinen");
             for (std::size_t row = 3; row < rows.size(); ++row) EXPECT_EQ(rows[row], "") << "client row " << row;
             EXPECT_FALSE(ScreenShows(d, "PIILOSSA"));
             EXPECT_FALSE(ScreenShows(d, "\\"));
             // Counting the lines after the marker would not show on the screen but could give the
             // window a range to scroll; two lines need none.
             EXPECT_EQ(Maximum(platform::SB_VERT), 0);
             d.Key(VK_END);
           },
           Check([] { EXPECT_EQ(Place(platform::SB_VERT), 0); })});
}

}  // namespace
}  // namespace help_test

// The list box through the headless driver: what it holds and in what
// order, the selection the program sets and the one the user makes (and
// which of them the parent hears of), scrolling and its scroll bars,
// suspended redrawing, its room, tab stops, and what the screen shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/headless.h"
#include "platform/listbox.h"
#include "platform/styles.h"
#include "platform/virtual_keys.h"
#include "platform/window.h"

namespace platform {
namespace {

constexpr int kListId = 212;

struct Notice {
  int id;
  WORD code;
};

std::vector<Notice> notices;
int listPaints = 0;
WNDPROC listProc = nullptr;

LRESULT ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) notices.push_back(Notice{wParam, static_cast<WORD>(HIGHHALF(lParam))});
  return DefWindowProc(window, message, wParam, lParam);
}

// A subclass that counts the list's paints and passes everything on.
LRESULT CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) ++listPaints;
  return CallWindowProc(listProc, window, message, wParam, lParam);
}

constexpr WORD kAnyCode = 0xFFFF;

// The codes the list kListId sent, all or only one kind.
std::vector<WORD> Codes(WORD only) {
  std::vector<WORD> codes;
  for (const Notice& n : notices) {
    if (n.id == kListId && (n.code == only || only == kAnyCode)) codes.push_back(n.code);
  }
  return codes;
}

class ListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    notices.clear();
    listPaints = 0;
    WNDCLASS parentClass;
    parentClass.lpfnWndProc = ParentProc;
    parentClass.lpszClassName = "Parent";
    parentClass.hbrBackground = GetSysColorBrush(COLOR_APPWORKSPACE);
    ASSERT_TRUE(RegisterClass(&parentClass));
    parent = CreateWindow("Parent", "Lista", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 40 * 8, 14 * 16,
                          nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(parent);
  }

  // A list at a cell position of the parent's client area, size in cells.
  HWND List(DWORD styles, int column, int row, int columns, int rows, int id = kListId) {
    return CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | styles, column * 8, row * 16, columns * 8,
                        rows * 16, parent, ControlId(id), nullptr, nullptr);
  }

  static LRESULT Send(HWND list, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessage(list, message, wParam, lParam);
  }
  static LRESULT Add(HWND list, const char* text) {
    return Send(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  static std::string Text(HWND list, int index) {
    const LRESULT length = Send(list, LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (length < 0) return "<none>";
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    Send(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
  }
  static std::vector<std::string> Rows(HWND list) {
    std::vector<std::string> rows;
    for (int i = 0; i < Send(list, LB_GETCOUNT); ++i) rows.push_back(Text(list, i));
    return rows;
  }
  static void Fill(HWND list, int count) {
    for (int i = 0; i < count; ++i) Add(list, ("Rivi " + std::to_string(i)).c_str());
  }
  static int ClientWidth(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return client.right;
  }
  static int ClientHeight(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return client.bottom;
  }

  int RunLoop() {
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    return msg.wParam;
  }

  // count screen rows from row, each the cells from column on.
  std::vector<std::string> Screen(int row, int count, int column = 0, int columns = 40) const {
    std::vector<std::string> lines;
    for (int r = row; r < row + count; ++r) {
      std::u32string cells;
      for (int c = column; c < column + columns; ++c) cells += ScreenCells().At(c, r).ch;
      std::string utf8;
      for (char32_t c : cells) {
        if (c < 0x80) {
          utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
          utf8 += static_cast<char>(0xC0 | (c >> 6));
          utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
          utf8 += static_cast<char>(0xE0 | (c >> 12));
          utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
          utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
      }
      lines.push_back(utf8);
    }
    return lines;
  }

  HeadlessDriver driver{40, 16};
  HWND parent;
};

// ---- What it holds ----------------------------------------------------------

TEST_F(ListBoxTest, SortedListsOrderWithoutRegardToCaseAndKeepArrivalOrderOfEquals) {
  HWND list = List(LBS_SORT, 0, 0, 20, 6);
  for (const char* text : {"menot", "Auto", "\xC4iti", "auto", "B", "a", "\xE4ij\xE4", "Zeta", ""}) {
    Add(list, text);
  }
  // Ä (0xC4) and ä (0xE4) are one letter and sort after Z, as in Finnish.
  EXPECT_EQ(Rows(list), (std::vector<std::string>{"", "a", "Auto", "auto", "B", "menot", "Zeta",
                                                  "\xE4ij\xE4", "\xC4iti"}));
  // An unsorted list keeps the order the rows came in; insertion goes where
  // it is told, even in a sorted list.
  HWND plain = List(0, 20, 0, 10, 6);
  for (const char* text : {"c", "A", "b"}) Add(plain, text);
  EXPECT_EQ(Send(plain, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("x")), 1);
  EXPECT_EQ(Send(plain, LB_INSERTSTRING, 0xFFFF, reinterpret_cast<LPARAM>("end")), 4);
  EXPECT_EQ(Send(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("\xFF")), 0);
  EXPECT_EQ(Rows(plain), (std::vector<std::string>{"c", "x", "A", "b", "end"}));
  EXPECT_EQ(Text(list, 0), "\xFF");
}

TEST_F(ListBoxTest, RequestsNamingNoRowAnswerLbErr) {
  HWND list = List(0, 0, 0, 20, 6);
  Fill(list, 3);
  RECT rect;
  char buffer[32];
  struct Case {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  } cases[] = {
      {"text of a row past the end", LB_GETTEXT, 3, reinterpret_cast<LPARAM>(buffer)},
      {"text into no buffer", LB_GETTEXT, 0, 0},
      {"length of no row", LB_GETTEXTLEN, 0xFFFF, 0},
      {"deleting past the end", LB_DELETESTRING, 3, 0},
      {"inserting beyond the end", LB_INSERTSTRING, 5, reinterpret_cast<LPARAM>("x")},
      {"adding no text", LB_ADDSTRING, 0, 0},
      {"selecting past the end", LB_SETCURSEL, 3, 0},
      {"top row past the end", LB_SETTOPINDEX, 3, 0},
      {"rectangle of a row past the end", LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&rect)},
      {"finding what no row begins with", LB_FINDSTRING, 0xFFFF, reinterpret_cast<LPARAM>("x")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Send(list, c.message, c.wParam, c.lParam), LB_ERR);
  }
  EXPECT_EQ(Send(list, LB_GETCOUNT), 3);
}

TEST_F(ListBoxTest, DeletingAndInsertingKeepTheSelectionOnItsRow) {
  HWND list = List(0, 0, 0, 20, 6);
  for (const char* text : {"a", "b", "c", "d"}) Add(list, text);
  Send(list, LB_SETCURSEL, 2);
  EXPECT_EQ(Send(list, LB_DELETESTRING, 0), 3);  // the rows left
  EXPECT_EQ(Send(list, LB_GETCURSEL), 1);
  Send(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("new"));
  EXPECT_EQ(Send(list, LB_GETCURSEL), 2);
  EXPECT_EQ(Text(list, 2), "c");
  Send(list, LB_DELETESTRING, 2);
  EXPECT_EQ(Send(list, LB_GETCURSEL), LB_ERR);  // its row went
  Send(list, LB_SETCURSEL, 1);
  EXPECT_EQ(Send(list, LB_RESETCONTENT), LB_OKAY);
  EXPECT_EQ(Send(list, LB_GETCOUNT), 0);
  EXPECT_EQ(Send(list, LB_GETCURSEL), LB_ERR);
}

TEST_F(ListBoxTest, FindStringLooksForAPrefixAfterTheStartRowAndWrapsAround) {
  HWND list = List(0, 0, 0, 20, 6);
  for (const char* text : {"Tammikuu", "Helmikuu", "Maaliskuu", "Huhtikuu", "Hein\xE4kuu"}) Add(list, text);
  struct Case {
    WPARAM after;
    const char* prefix;
    LRESULT found;
  } cases[] = {{0xFFFF, "h", 1}, {1, "H", 3}, {3, "he", 4}, {4, "HE", 1}, {0xFFFF, "", 0},
               {2, "tammikuu", 0}, {0xFFFF, "Tammikuuta", LB_ERR}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prefix) + " after " + std::to_string(c.after));
    EXPECT_EQ(Send(list, LB_FINDSTRING, c.after, reinterpret_cast<LPARAM>(c.prefix)), c.found);
  }
}

TEST_F(ListBoxTest, AddingPastTheRoomAnswersErrSpaceAndChangesNothing) {
  HWND rowsList = List(0, 0, 0, 20, 6);
  for (int i = 0; i < kListBoxMaxRows; ++i) ASSERT_EQ(Add(rowsList, ""), i);
  Send(rowsList, LB_SETCURSEL, 5);
  EXPECT_EQ(Add(rowsList, "one more"), LB_ERRSPACE);
  EXPECT_EQ(Send(rowsList, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("x")), LB_ERRSPACE);
  EXPECT_EQ(Send(rowsList, LB_GETCOUNT), kListBoxMaxRows);
  EXPECT_EQ(Send(rowsList, LB_GETCURSEL), 5);
  // Room comes back with a row taken away.
  Send(rowsList, LB_DELETESTRING, 0);
  EXPECT_EQ(Add(rowsList, "fits"), kListBoxMaxRows - 1);

  // The text bound: long rows until the next one would not fit; a shorter
  // one still does.
  HWND textList = List(0, 20, 0, 20, 6);
  const std::string row(999, 'x');
  int added = 0;
  while (Add(textList, row.c_str()) >= 0) ++added;
  EXPECT_EQ(static_cast<std::size_t>(added), kListBoxMaxText / (row.size() + 1));
  EXPECT_EQ(Send(textList, LB_GETCOUNT), added);
  EXPECT_EQ(Text(textList, added - 1), row);
  const std::size_t left = kListBoxMaxText - static_cast<std::size_t>(added) * (row.size() + 1);
  ASSERT_GT(left, 1u);
  EXPECT_EQ(Add(textList, std::string(left, 'y').c_str()), LB_ERRSPACE);  // its end takes one more
  EXPECT_EQ(Add(textList, std::string(left - 1, 'y').c_str()), added);
}

// ---- The selection ----------------------------------------------------------

TEST_F(ListBoxTest, TheProgramsSelectionIsNeverNotified) {
  HWND list = List(LBS_NOTIFY | WS_VSCROLL, 0, 0, 20, 5);
  Fill(list, 20);
  EXPECT_EQ(Send(list, LB_GETCURSEL), LB_ERR);  // none at first
  EXPECT_EQ(Send(list, LB_SETCURSEL, 12), 12);
  EXPECT_EQ(Send(list, LB_GETCURSEL), 12);
  // Brought into view: the row is the last one shown.
  EXPECT_EQ(Send(list, LB_GETTOPINDEX), 8);
  Send(list, LB_SETCURSEL, 3);
  EXPECT_EQ(Send(list, LB_GETTOPINDEX), 3);
  EXPECT_EQ(Send(list, LB_SETCURSEL, 0xFFFF), LB_ERR);  // no row selected now
  EXPECT_EQ(Send(list, LB_GETCURSEL), LB_ERR);
  RunLoop();
  EXPECT_EQ(Codes(LBN_SELCHANGE), std::vector<WORD>{});
}

TEST_F(ListBoxTest, EachSelectionKeyMovesTheSelectionAndNotifies) {
  // Five rows shown, twenty held: a page step is four rows.
  HWND list = List(LBS_NOTIFY | WS_VSCROLL, 0, 0, 20, 5);
  for (const char* text : {"Tammikuu", "Helmikuu", "Maaliskuu", "Huhtikuu", "Toukokuu", "Kes\xE4kuu",
                           "Hein\xE4kuu", "Elokuu", "Syyskuu", "Lokakuu", "Marraskuu", "Joulukuu"}) {
    Add(list, text);
  }
  SetFocus(list);
  struct Case {
    const char* what;
    int from;  // -1: no selection
    WORD key;
    const char* typed;
    int to;
    bool notified;
  } cases[] = {
      {"down", 2, VK_DOWN, nullptr, 3, true},
      {"up", 2, VK_UP, nullptr, 1, true},
      {"page down", 2, VK_NEXT, nullptr, 6, true},
      {"page down near the end", 9, VK_NEXT, nullptr, 11, true},
      {"page up", 6, VK_PRIOR, nullptr, 2, true},
      {"page up near the start", 2, VK_PRIOR, nullptr, 0, true},
      {"home", 7, VK_HOME, nullptr, 0, true},
      {"end", 1, VK_END, nullptr, 11, true},
      {"up at the first row moves nothing", 0, VK_UP, nullptr, 0, false},
      {"down at the last row moves nothing", 11, VK_DOWN, nullptr, 11, false},
      {"down from no selection takes the first row shown", -1, VK_DOWN, nullptr, 0, true},
      {"a letter: the next row beginning with it", 1, 0, "h", 3, true},
      {"a capital finds the same", 3, 0, "H", 6, true},
      {"past the last one it wraps round", 6, 0, "h", 1, true},
      {"a letter no row begins with", 4, 0, "q", 4, false},
      {"a letter from no selection finds the first such row", -1, 0, "m", 2, true},
      {"a capital from no selection", -1, 0, "K", 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Send(list, LB_SETCURSEL, c.from < 0 ? 0xFFFF : static_cast<WPARAM>(c.from));
    Send(list, LB_SETTOPINDEX, 0);
    notices.clear();
    driver.Then([&](HeadlessDriver& d) {
      if (c.typed != nullptr) {
        d.Type(c.typed);
      } else {
        d.Key(c.key);
      }
    });
    RunLoop();
    EXPECT_EQ(Send(list, LB_GETCURSEL), c.to);
    EXPECT_EQ(Codes(LBN_SELCHANGE).size(), c.notified ? 1u : 0u);
    // The selection is in view.
    const LRESULT top = Send(list, LB_GETTOPINDEX);
    EXPECT_LE(top, c.to);
    EXPECT_LT(c.to, top + 5);
  }
}

TEST_F(ListBoxTest, WithoutTheNotifyStyleTheUserSelectsSilently) {
  HWND list = List(0, 0, 0, 20, 5);
  Fill(list, 3);
  SetFocus(list);
  notices.clear();
  driver.Then([&](HeadlessDriver& d) {
    d.Key(VK_DOWN);
    d.DoubleClick(list, 8, 2 * 16 + 8);
  });
  RunLoop();
  EXPECT_EQ(Send(list, LB_GETCURSEL), 2);
  EXPECT_EQ(Codes(LBN_SELCHANGE), std::vector<WORD>{});
  EXPECT_EQ(Codes(LBN_DBLCLK), std::vector<WORD>{});
}

TEST_F(ListBoxTest, ClicksSelectTheRowUnderThePointerAndDoubleClicksNotify) {
  HWND other = List(0, 25, 0, 10, 5, kListId + 1);
  HWND list = List(LBS_NOTIFY | WS_VSCROLL, 0, 0, 20, 5);
  Fill(list, 10);
  Send(list, LB_SETTOPINDEX, 4);
  SetFocus(other);
  notices.clear();
  driver.Then([&](HeadlessDriver& d) { d.Click(list, 8, 2 * 16 + 8); })
      .Then([&](HeadlessDriver& d) {
        EXPECT_EQ(GetFocus(), list);  // the click gave it the focus
        EXPECT_EQ(Send(list, LB_GETCURSEL), 6);
        EXPECT_EQ(Codes(kAnyCode), (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE}));
        notices.clear();
        d.Click(list, 30, 2 * 16 + 3);  // the same row again: the user chose it again
      })
      .Then([&](HeadlessDriver& d) {
        EXPECT_EQ(Codes(kAnyCode), std::vector<WORD>{LBN_SELCHANGE});
        notices.clear();
        d.DoubleClick(list, 8, 16 + 8);
      })
      .Then([&](HeadlessDriver& d) {
        EXPECT_EQ(Send(list, LB_GETCURSEL), 5);
        EXPECT_EQ(Codes(kAnyCode), (std::vector<WORD>{LBN_SELCHANGE, LBN_DBLCLK}));
        notices.clear();
        Send(list, LB_RESETCONTENT);
        Fill(list, 2);
        d.DoubleClick(list, 8, 4 * 16 + 8);  // below the last row
      });
  RunLoop();
  EXPECT_EQ(Codes(kAnyCode), std::vector<WORD>{});
  EXPECT_EQ(Send(list, LB_GETCURSEL), LB_ERR);
  for (const Notice& n : notices) EXPECT_EQ(n.id, kListId);
}

TEST_F(ListBoxTest, DraggingWithTheButtonHeldSelectsTheRowsPassed) {
  HWND list = List(LBS_NOTIFY, 0, 0, 20, 6);
  Fill(list, 6);
  notices.clear();
  driver.Then([&](HeadlessDriver& d) { d.Drag(list, POINT{8, 8}, POINT{8, 4 * 16 + 8}); });
  RunLoop();
  // Down on row 0, a move over row 2, the release on row 4.
  EXPECT_EQ(Send(list, LB_GETCURSEL), 4);
  EXPECT_EQ(Codes(LBN_SELCHANGE).size(), 3u);
}

TEST_F(ListBoxTest, FocusIsNotifiedAndShownByTheCaretOnTheCurrentRow) {
  HWND list = List(LBS_NOTIFY, 0, 0, 20, 5);
  HWND other = List(0, 25, 0, 10, 5, kListId + 1);
  Fill(list, 8);
  Send(list, LB_SETCURSEL, 6);  // top row 2, the selection shown fifth
  EXPECT_EQ(Send(list, WM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTCHARS);
  notices.clear();
  SetFocus(list);
  SetFocus(other);
  SetFocus(list);
  EXPECT_EQ(Codes(kAnyCode), (std::vector<WORD>{LBN_SETFOCUS, LBN_KILLFOCUS, LBN_SETFOCUS}));
  RunLoop();
  RECT screen;
  GetWindowRect(list, &screen);
  EXPECT_TRUE(driver.LastDisplayState().caretShown);
  EXPECT_EQ(driver.LastDisplayState().caretRow, screen.top / 16 + 4);
  EXPECT_EQ(driver.LastDisplayState().caretColumn, screen.left / 8);
  // The caret goes with the focus: to the other list's first row shown, as
  // it has no selection, and away with the focus.
  SetFocus(other);
  driver.Then([](HeadlessDriver&) {});
  RunLoop();
  GetWindowRect(other, &screen);
  EXPECT_TRUE(driver.LastDisplayState().caretShown);
  EXPECT_EQ(driver.LastDisplayState().caretRow, screen.top / 16);
  EXPECT_EQ(driver.LastDisplayState().caretColumn, screen.left / 8);
  SetFocus(nullptr);
  driver.Then([](HeadlessDriver&) {});
  RunLoop();
  EXPECT_FALSE(driver.LastDisplayState().caretShown);
}

// ---- Rows on the screen and scrolling ------------------------------------------

TEST_F(ListBoxTest, ItemRectanglesFollowTheTopRowAndCountTheVisibleLines) {
  HWND list = List(WS_VSCROLL | WS_BORDER, 0, 0, 20, 7);  // five rows inside the frame
  RECT rect{-1, -1, -1, -1};
  // An empty list measures its first row too.
  ASSERT_EQ(Send(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rect)), LB_OKAY);
  EXPECT_EQ(rect.bottom - rect.top, 16);
  // The way a program counts its visible lines: height / row + 1.
  EXPECT_EQ(ClientHeight(list) / rect.bottom + 1, 6);
  Fill(list, 12);
  const int width = ClientWidth(list);
  struct Case {
    WPARAM top;
    LRESULT topAfter;
    int row;
    int y;
  } cases[] = {{0, 0, 0, 0}, {3, 3, 5, 32}, {3, 3, 1, -32}, {10, 7, 11, 64}, {7, 7, 7, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("top " + std::to_string(c.top) + ", row " + std::to_string(c.row));
    EXPECT_EQ(Send(list, LB_SETTOPINDEX, c.top), LB_OKAY);
    // The last page stays full: the top goes no further than count - shown.
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), c.topAfter);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), c.topAfter);
    ASSERT_EQ(Send(list, LB_GETITEMRECT, static_cast<WPARAM>(c.row), reinterpret_cast<LPARAM>(&rect)),
              LB_OKAY);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, c.y);
    EXPECT_EQ(rect.right, width);
    EXPECT_EQ(rect.bottom, c.y + 16);
  }
}

TEST_F(ListBoxTest, ScrollRequestsMoveTheTopRowWithinTheList) {
  HWND list = List(WS_VSCROLL, 0, 0, 20, 5);
  Fill(list, 20);  // the top goes from 0 to 15
  struct Case {
    const char* what;
    int from;
    WPARAM request;
    int position;
    int to;
  } cases[] = {
      {"line down", 4, SB_LINEDOWN, 0, 5},    {"line up", 4, SB_LINEUP, 0, 3},
      {"line up at the top", 0, SB_LINEUP, 0, 0}, {"page down", 4, SB_PAGEDOWN, 0, 8},
      {"page up", 4, SB_PAGEUP, 0, 0},        {"page down at the end", 14, SB_PAGEDOWN, 0, 15},
      {"thumb track", 4, SB_THUMBTRACK, 11, 11}, {"thumb position", 4, SB_THUMBPOSITION, 9, 9},
      {"thumb past the end", 4, SB_THUMBPOSITION, 40, 15}, {"top", 9, SB_TOP, 0, 0},
      {"bottom", 2, SB_BOTTOM, 0, 15},         {"end of scrolling", 6, SB_ENDSCROLL, 0, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Send(list, LB_SETTOPINDEX, static_cast<WPARAM>(c.from));
    Send(list, WM_VSCROLL, c.request, MAKELPARAM(static_cast<uint32_t>(c.position), 0));
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), c.to);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), c.to);
  }
  EXPECT_EQ(Send(list, LB_GETCURSEL), LB_ERR);  // scrolling selects nothing

  // The wheel and a click on the bar's down arrow come the same way.
  Send(list, LB_SETTOPINDEX, 0);
  driver.Then([&](HeadlessDriver& d) {
    d.Wheel(list, false);
    d.Click(list, ClientWidth(list) + 4, 5 * 16 - 8);
  });
  RunLoop();
  EXPECT_EQ(Send(list, LB_GETTOPINDEX), 4);
}

TEST_F(ListBoxTest, TheVerticalBarShowsOnlyWhileThereAreMoreRowsThanFit) {
  HWND list = List(WS_VSCROLL, 0, 0, 20, 5);
  EXPECT_EQ(ClientWidth(list), 20 * 8);  // no bar for an empty list
  Fill(list, 5);
  EXPECT_EQ(ClientWidth(list), 20 * 8);  // exactly full
  Add(list, "one too many");
  EXPECT_EQ(ClientWidth(list), 19 * 8);
  int minimum = -1, maximum = -1;
  GetScrollRange(list, SB_VERT, &minimum, &maximum);
  EXPECT_EQ(minimum, 0);
  EXPECT_EQ(maximum, 1);
  Send(list, LB_DELETESTRING, 0);
  EXPECT_EQ(ClientWidth(list), 20 * 8);
  Fill(list, 10);
  Send(list, LB_SETTOPINDEX, 8);
  // A taller list shows them all: the bar goes and the top comes back.
  MoveWindow(list, 0, 0, 20 * 8, 16 * 16, 1);
  EXPECT_EQ(ClientWidth(list), 20 * 8);
  EXPECT_EQ(Send(list, LB_GETTOPINDEX), 0);
  MoveWindow(list, 0, 0, 20 * 8, 5 * 16, 1);
  EXPECT_EQ(ClientWidth(list), 19 * 8);
  Send(list, LB_RESETCONTENT);
  EXPECT_EQ(ClientWidth(list), 20 * 8);
}

TEST_F(ListBoxTest, AHorizontalExtentWiderThanTheListScrollsSideways) {
  HWND list = List(WS_HSCROLL, 0, 0, 20, 5);
  Add(list, "0123456789abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(ClientHeight(list), 5 * 16);
  Send(list, LB_SETHORIZONTALEXTENT, 20 * 8);  // as wide as the list: nothing to scroll
  EXPECT_EQ(ClientHeight(list), 5 * 16);
  Send(list, LB_SETHORIZONTALEXTENT, 30 * 8);
  EXPECT_EQ(ClientHeight(list), 4 * 16);
  int minimum = -1, maximum = -1;
  GetScrollRange(list, SB_HORZ, &minimum, &maximum);
  EXPECT_EQ(maximum, 10);  // columns that can scroll into view
  Send(list, WM_HSCROLL, SB_PAGERIGHT, 0);
  EXPECT_EQ(GetScrollPos(list, SB_HORZ), 10);
  Send(list, WM_HSCROLL, SB_LINELEFT, 0);
  RunLoop();
  RECT screen;
  GetWindowRect(list, &screen);
  EXPECT_EQ(Screen(screen.top / 16, 1, screen.left / 8, 20)[0], "9abcdefghijklmnopqrs");
  // Left and Right scroll by a column from the keyboard.
  SetFocus(list);
  driver.Then([](HeadlessDriver& d) {
    d.Key(VK_LEFT);
    d.Key(VK_LEFT);
  });
  RunLoop();
  EXPECT_EQ(GetScrollPos(list, SB_HORZ), 7);
  Send(list, LB_SETHORIZONTALEXTENT, 0);
  EXPECT_EQ(ClientHeight(list), 5 * 16);
  EXPECT_EQ(GetScrollPos(list, SB_HORZ), 0);
}

TEST_F(ListBoxTest, RedrawingOffPaintsNothingUntilItIsOnAgainThenPaintsOnce) {
  HWND list = List(WS_VSCROLL, 0, 0, 20, 5);
  listProc = reinterpret_cast<WNDPROC>(SetWindowLong(list, GWL_WNDPROC, reinterpret_cast<intptr_t>(&CountingProc)));
  Add(list, "old row");
  RunLoop();
  RECT screen;
  GetWindowRect(list, &screen);
  const int row = screen.top / 16;
  const int column = screen.left / 8;
  ASSERT_EQ(Screen(row, 1, column, 20)[0], "old row             ");
  listPaints = 0;

  Send(list, WM_SETREDRAW, 0);
  Send(list, LB_RESETCONTENT);
  Fill(list, 100);
  driver.Then([](HeadlessDriver&) {});
  RunLoop();
  EXPECT_EQ(listPaints, 0);
  EXPECT_EQ(Screen(row, 1, column, 20)[0], "old row             ");
  EXPECT_EQ(ClientWidth(list), 20 * 8);  // the bar waits as well

  Send(list, WM_SETREDRAW, 1);
  driver.Then([](HeadlessDriver&) {});
  RunLoop();
  EXPECT_EQ(listPaints, 1);
  EXPECT_EQ(ClientWidth(list), 19 * 8);
  EXPECT_EQ(Screen(row, 2, column, 20), (std::vector<std::string>{"Rivi 0             ▲", "Rivi 1             ▓"}));
  // Switching it on when it is on changes nothing.
  Send(list, WM_SETREDRAW, 1);
  driver.Then([](HeadlessDriver&) {});
  RunLoop();
  EXPECT_EQ(listPaints, 1);
}

// A row that comes moves the rows after it on the screen; one that comes
// below the shown rows only lengthens the scroll bar, and the list paints
// nothing for it.
TEST_F(ListBoxTest, ARowInsertedRepaintsTheShownRowsItMovesAndNoOthers) {
  struct Case {
    int at;  // LB_INSERTSTRING's index; -1 the end
    bool paints;
    std::vector<std::string> shown;  // the list's four rows, without the bar
  };
  const Case cases[] = {
      {0, true, {"Rivi 9", "Rivi 10", "Rivi 11", "Rivi 12"}},   // above the top row
      {10, true, {"Uusi", "Rivi 10", "Rivi 11", "Rivi 12"}},     // the top row
      {12, true, {"Rivi 10", "Rivi 11", "Uusi", "Rivi 12"}},     // inside the page
      {13, true, {"Rivi 10", "Rivi 11", "Rivi 12", "Uusi"}},     // the last shown row
      {14, false, {"Rivi 10", "Rivi 11", "Rivi 12", "Rivi 13"}}, // below the page
      {-1, false, {"Rivi 10", "Rivi 11", "Rivi 12", "Rivi 13"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    HWND list = List(WS_VSCROLL, 0, 0, 12, 4);
    listProc = reinterpret_cast<WNDPROC>(SetWindowLong(list, GWL_WNDPROC, reinterpret_cast<intptr_t>(&CountingProc)));
    Fill(list, 20);
    Send(list, LB_SETTOPINDEX, 10);
    driver.Then([](HeadlessDriver&) {});
    RunLoop();
    RECT screen;
    GetWindowRect(list, &screen);
    int minimum = 0;
    int maximum = 0;
    GetScrollRange(list, SB_VERT, &minimum, &maximum);
    EXPECT_EQ(maximum, 16);
    listPaints = 0;

    Send(list, LB_INSERTSTRING, static_cast<WPARAM>(c.at < 0 ? 0xFFFF : c.at), reinterpret_cast<LPARAM>("Uusi"));
    driver.Then([](HeadlessDriver&) {});
    RunLoop();
    EXPECT_EQ(listPaints, c.paints ? 1 : 0);
    std::vector<std::string> shown;
    for (const std::string& line : Screen(screen.top / 16, 4, screen.left / 8, 11)) {
      shown.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    }
    EXPECT_EQ(shown, c.shown);
    GetScrollRange(list, SB_VERT, &minimum, &maximum);
    EXPECT_EQ(maximum, 17) << "the bar reaches the new last row";
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), 10);
    DestroyWindow(list);
  }
}

TEST_F(ListBoxTest, TabsExpandToTheStopsInDialogUnitsOfFourToACharacter) {
  struct Case {
    const char* what;
    DWORD style;
    std::vector<int> stops;  // dialog units; none: leave the default
    const char* text;
    const char* shown;
  } cases[] = {
      {"default stops every 8 characters", LBS_USETABSTOPS, {}, "ab\tc\td", "ab      c       d"},
      {"one stop repeats", LBS_USETABSTOPS, {12}, "a\tb\tc", "a  b  c"},
      {"several stops, one space past the last", LBS_USETABSTOPS, {16, 40}, "a\tb\tc\td",
       "a   b     c d"},
      {"units between characters fall back", LBS_USETABSTOPS, {10}, "\tx", "  x"},
      {"without the style a tab is a space", 0, {}, "a\tb", "a b"},
  };
  int row = 0;
  std::vector<HWND> lists;
  for (const Case& c : cases) {
    HWND list = List(c.style, 0, row, 30, 1);
    if (!c.stops.empty()) {
      EXPECT_EQ(Send(list, LB_SETTABSTOPS, static_cast<WPARAM>(c.stops.size()),
                     reinterpret_cast<LPARAM>(c.stops.data())),
                1);
    }
    Add(list, c.text);
    lists.push_back(list);
    ++row;
  }
  RunLoop();
  RECT screen;
  GetWindowRect(lists.front(), &screen);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    const std::string line = Screen(screen.top / 16 + static_cast<int>(i), 1, screen.left / 8, 30)[0];
    EXPECT_EQ(line, (cases[i].shown + std::string(30, ' ')).substr(0, 30));
  }
  // Stops that go backwards, and stops for a list that does not use them,
  // are refused.
  const int backwards[] = {40, 16};
  EXPECT_EQ(Send(lists[0], LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(backwards)), 0);
  EXPECT_EQ(Send(lists[4], LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(backwards)), 0);
}

TEST_F(ListBoxTest, TheFontIsKeptAndEveryRowIsOneCell) {
  HWND list = List(0, 0, 0, 20, 5);
  LOGFONT description;
  description.lfHeight = 30;
  const HFONT font = CreateFontIndirect(&description);
  Send(list, WM_SETFONT, 0, MAKELPARAM(font.value, 0));
  EXPECT_EQ(static_cast<uint32_t>(Send(list, WM_GETFONT)), font.value);
  Fill(list, 2);
  RECT rect;
  Send(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rect));
  EXPECT_EQ(rect.top, 16);
  EXPECT_EQ(rect.bottom, 32);
  DeleteObject(font);
}

// A step of the selection draws the row it leaves and the row it reaches,
// not the page: the screen's other rows stay as they were shown. A step
// past the page scrolls, and then the whole page is new.
TEST_F(ListBoxTest, ASelectionStepDrawsOnlyTheTwoRowsItChanges) {
  HWND list = List(WS_VSCROLL | LBS_NOTIFY, 0, 0, 12, 5);
  Fill(list, 20);
  SetFocus(list);
  Send(list, LB_SETCURSEL, 1);
  RunLoop();
  RECT screen;
  GetWindowRect(list, &screen);
  const int top = screen.top / 16;
  const int left = screen.left / 8;
  const CellGrid& grid = ScreenCells();
  struct Case {
    WORD key;
    int damaged;
    int highlighted;  // the list's row, counted from its top
  };
  const Case cases[] = {
      {VK_DOWN, 2, 2}, {VK_UP, 2, 1}, {VK_HOME, 2, 0}, {VK_END, 5, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    driver.Then([&](HeadlessDriver& d) { d.Key(c.key); });
    driver.Then([&](HeadlessDriver& d) { EXPECT_EQ(d.LastDamagedRows(), c.damaged); });
    RunLoop();
    for (int row = 0; row < 5; ++row) {
      EXPECT_EQ(grid.At(left, top + row).background == GetSysColor(COLOR_HIGHLIGHT), row == c.highlighted)
          << "row " << row;
    }
  }
  EXPECT_EQ(Screen(top + 4, 1, left, 11)[0], "Rivi 19    ");
}

TEST_F(ListBoxTest, TheScreenShowsTheRowsFrameScrollBarAndHighlightedSelection) {
  HWND list = List(WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 1, 0, 16, 6);
  for (const char* text : {"Tammikuu", "Helmikuu", "Maaliskuu: pitk\xE4 rivi", "Huhtikuu", "Toukokuu",
                           "Kes\xE4kuu"}) {
    Add(list, text);
  }
  Send(list, LB_SETCURSEL, 1);
  RunLoop();
  const std::vector<std::string> expected = {
      "║ ┌──────────────┐                     ║",
      "║ │Tammikuu     ▲│                     ║",
      "║ │Helmikuu     ▓│                     ║",
      "║ │Maaliskuu: pi░│                     ║",
      "║ │Huhtikuu     ▼│                     ║",
      "║ └──────────────┘                     ║",
  };
  EXPECT_EQ(Screen(2, 6), expected);
  // The selected row: without the focus the list's colours swapped, with
  // it the highlight; the other rows in the list's own colours.
  const CellGrid& grid = ScreenCells();
  EXPECT_EQ(grid.At(3, 4).background, GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(grid.At(3, 4).foreground, GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(grid.At(14, 4).background, GetSysColor(COLOR_WINDOWTEXT));  // the whole row
  EXPECT_EQ(grid.At(3, 3).background, GetSysColor(COLOR_WINDOW));
  SetFocus(list);
  driver.Then([](HeadlessDriver&) {});
  RunLoop();
  EXPECT_EQ(grid.At(3, 4).background, GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(grid.At(3, 4).foreground, GetSysColor(COLOR_HIGHLIGHTTEXT));
  EXPECT_EQ(grid.At(14, 4).background, GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(grid.At(3, 3).background, GetSysColor(COLOR_WINDOW));
  // Disabled, the text is grayed.
  EnableWindow(list, 0);
  driver.Then([](HeadlessDriver&) {});
  RunLoop();
  EXPECT_EQ(grid.At(3, 3).foreground, GetSysColor(COLOR_GRAYTEXT));
}

// A person goes through the months with the keyboard and the mouse and reads
// the list as it shows each time.
TEST_F(ListBoxTest, APersonMovesThroughTheMonthsAndSeesTheListFollow) {
  HWND list = List(WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 1, 0, 16, 6);
  for (const char* text : {"Tammikuu", "Helmikuu", "Maaliskuu", "Huhtikuu", "Toukokuu", "Kes\xE4kuu",
                           "Hein\xE4kuu", "Elokuu", "Syyskuu", "Lokakuu", "Marraskuu", "Joulukuu"}) {
    Add(list, text);
  }
  Send(list, LB_SETCURSEL, 0);
  SetFocus(list);
  auto rows = [&] { return Screen(3, 4, 0, 18); };
  driver
      .Then([](HeadlessDriver& d) {
        d.Key(VK_DOWN);
        d.Key(VK_DOWN);
        d.Key(VK_DOWN);
        d.Key(VK_DOWN);  // one past the last row shown: the list follows
      })
      .Then([&](HeadlessDriver& d) {
        EXPECT_EQ(rows(), (std::vector<std::string>{"║ │Helmikuu     ▲│", "║ │Maaliskuu    ▓│",
                                                    "║ │Huhtikuu     ░│", "║ │Toukokuu     ▼│"}));
        d.Key(VK_END);
      })
      .Then([&](HeadlessDriver& d) {
        EXPECT_EQ(rows(), (std::vector<std::string>{"║ │Syyskuu      ▲│", "║ │Lokakuu      ░│",
                                                    "║ │Marraskuu    ▓│", "║ │Joulukuu     ▼│"}));
        d.Type("h");  // from Joulukuu round to Helmikuu
      })
      .Then([&](HeadlessDriver& d) {
        EXPECT_EQ(Send(list, LB_GETCURSEL), 1);
        EXPECT_EQ(rows(), (std::vector<std::string>{"║ │Helmikuu     ▲│", "║ │Maaliskuu    ▓│",
                                                    "║ │Huhtikuu     ░│", "║ │Toukokuu     ▼│"}));
        d.Wheel(list, false);  // three rows on; the selection stays
      })
      .Then([&](HeadlessDriver& d) {
        EXPECT_EQ(rows(), (std::vector<std::string>{"║ │Toukokuu     ▲│", "║ │Kes\u00e4kuu      ▓│",
                                                    "║ │Hein\u00e4kuu     ░│", "║ │Elokuu       ▼│"}));
        EXPECT_EQ(Send(list, LB_GETCURSEL), 1);
        d.Click(list, 8, 2 * 16 + 8);  // Heinäkuu
      });
  RunLoop();
  EXPECT_EQ(Send(list, LB_GETCURSEL), 6);
  EXPECT_EQ(Codes(LBN_SELCHANGE).size(), 7u);  // four steps down, End, "h", the click
}

}  // namespace
}  // namespace platform

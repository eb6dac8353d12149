// The window model through the headless driver: creation and destruction,
// focus, sent and posted messages, painting after invalidation, subclassing,
// scroll bar ranges, input routing and what the screen shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/headless.h"
#include "platform/profile.h"
#include "platform/resource.h"
#include "platform/styles.h"
#include "platform/virtual_keys.h"
#include "platform/window.h"
#include "tests/support/temporary_folder.h"

namespace platform {
namespace {

// What the test windows were told, in order: "name message" lines.
std::vector<std::string> journal;

// Null for a message outside this list, and JournalProc then leaves it out of the journal. Tests
// that compare the whole journal, such as the paint test, depend on this set: a message added here
// also appears in their lists.
const char* MessageName(UINT message) {
  switch (message) {
    case WM_CREATE: return "WM_CREATE";
    case WM_DESTROY: return "WM_DESTROY";
    case WM_SIZE: return "WM_SIZE";
    case WM_SETFOCUS: return "WM_SETFOCUS";
    case WM_KILLFOCUS: return "WM_KILLFOCUS";
    case WM_PAINT: return "WM_PAINT";
    case WM_ERASEBKGND: return "WM_ERASEBKGND";
    case WM_ACTIVATE: return "WM_ACTIVATE";
    case WM_KEYDOWN: return "WM_KEYDOWN";
    case WM_SYSKEYDOWN: return "WM_SYSKEYDOWN";
    case WM_CHAR: return "WM_CHAR";
    case WM_CLOSE: return "WM_CLOSE";
    case WM_COMMAND: return "WM_COMMAND";
    case WM_LBUTTONDOWN: return "WM_LBUTTONDOWN";
    case WM_LBUTTONUP: return "WM_LBUTTONUP";
    case WM_LBUTTONDBLCLK: return "WM_LBUTTONDBLCLK";
    case WM_RBUTTONDOWN: return "WM_RBUTTONDOWN";
    case WM_VSCROLL: return "WM_VSCROLL";
    case WM_MOUSEMOVE: return "WM_MOUSEMOVE";
    case WM_USER: return "WM_USER";
    case WM_USER + 1: return "WM_USER+1";
    case WM_SYSCOLORCHANGE: return "WM_SYSCOLORCHANGE";
    case WM_QUERYENDSESSION: return "WM_QUERYENDSESSION";
    default: return nullptr;
  }
}

// Answers "?" rather than null for an unknown request, because JournalProc builds a std::string
// from the result and a null pointer must not reach that constructor.
const char* RequestName(WPARAM request) {
  switch (request) {
    case SB_LINEUP: return "SB_LINEUP";
    case SB_LINEDOWN: return "SB_LINEDOWN";
    case SB_PAGEUP: return "SB_PAGEUP";
    case SB_PAGEDOWN: return "SB_PAGEDOWN";
    case SB_THUMBTRACK: return "SB_THUMBTRACK";
    case SB_THUMBPOSITION: return "SB_THUMBPOSITION";
    case SB_ENDSCROLL: return "SB_ENDSCROLL";
    default: return "?";
  }
}

// The window's text serves as its identity in the journal, so windows in one test need different
// titles. The buffer holds 63 characters and the closing null.
std::string NameOf(HWND window) {
  char name[64];
  GetWindowText(window, name, sizeof name);
  return name;
}

// Writes its line before it passes the message on, so whatever DefWindowProc sends while handling
// it comes later in the journal. That is why "WM_PAINT" stands before "WM_ERASEBKGND" in the paint
// test.
LRESULT JournalProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (const char* name = MessageName(message)) {
    std::string line = NameOf(window) + " " + name;
    if (message == WM_SIZE) {
      // The client size is packed into lParam, width in the low half and height in the high half:
      // a client area of 160 by 96 pixels gives "160x96".
      line += " " + std::to_string(LOWHALF(lParam)) + "x" + std::to_string(HIGHHALF(lParam));
    }
    if (message == WM_CHAR) line += " " + std::string(1, static_cast<char>(wParam));
    // The whole of wParam is the request and the low half of lParam the position, as in 16-bit
    // Windows, so a thumb tracked to 40 reads "SB_THUMBTRACK@40".
    if (message == WM_VSCROLL) line += " " + std::string(RequestName(wParam)) + "@" + std::to_string(LOWHALF(lParam));
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDOWN ||
        message == WM_MOUSEMOVE || message == WM_LBUTTONUP) {
      line += " " + std::to_string(GET_X_LPARAM(lParam)) + "," + std::to_string(GET_Y_LPARAM(lParam));
    }
    // lParam names the other window of the change: the one that gains the focus for WM_KILLFOCUS,
    // the one that lost it for WM_SETFOCUS. Moving from main to a gives "main WM_KILLFOCUS a" and
    // "a WM_SETFOCUS main".
    if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
      line += " " + NameOf(HWND(static_cast<uint32_t>(lParam)));
    }
    journal.push_back(line);
  }
  // An answer that shows the procedure itself ran: SendMessage to a destroyed window gives 0, and
  // the subclass below answers 7.
  if (message == WM_USER) return 42;
  return DefWindowProc(window, message, wParam, lParam);
}

// The driver is a member, so it exists before SetUp registers the classes and outlives the locals
// of the test body. Anything a test lends it by pointer must be taken back before the body ends.
class WindowSystemTest : public ::testing::Test {
 protected:
  // The journal is a global and outlives a fixture, so it is emptied here. Both classes must
  // register, since the helpers below create windows of them by name.
  void SetUp() override {
    journal.clear();
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = JournalProc;
    windowClass.lpszClassName = "Journal";
    windowClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    ASSERT_TRUE(RegisterClass(&windowClass));
    // A copy of "Journal" that differs in name and in CS_DBLCLKS, so a difference in how the two
    // hear a double click comes from that style alone.
    WNDCLASS clicks = windowClass;
    clicks.lpszClassName = "Clicks";
    clicks.style = CS_DBLCLKS;
    ASSERT_TRUE(RegisterClass(&clicks));
  }

  // The default size is 40 x 10 cells of the 60 x 20 screen. With WS_VISIBLE in the default style
  // the window is shown and activated as it is made; a caller that wants it hidden passes a style
  // without it.
  HWND TopLevel(const char* name, int x = 0, int y = 0, int width = 320, int height = 160,
                DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE) {
    return CreateWindow("Journal", name, style, x, y, width, height, nullptr, nullptr, nullptr, nullptr);
  }

  // The id travels in the menu argument of CreateWindow, which for a child holds its control id;
  // GetDlgItem and GWL_ID read it back. The position is relative to the parent's client area.
  HWND Child(HWND parent, const char* name, int id, int x, int y, int width, int height,
             DWORD style = WS_CHILD | WS_VISIBLE, const char* className = "Journal") {
    return CreateWindow(className, name, style, x, y, width, height, parent, ControlId(id), nullptr,
                        nullptr);
  }

  // Runs the message loop until the steps run out; the exit code of WM_QUIT.
  int RunLoop() {
    MSG msg;
    // GetMessage answers false on WM_QUIT, which comes from PostQuitMessage or from the driver
    // once it has no more steps. Steps added afterwards can be run by calling RunLoop again.
    while (GetMessage(&msg, nullptr, 0, 0)) {
      // Turns key presses into WM_CHAR; without it the tests that type would find no characters in
      // the journal.
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    return msg.wParam;
  }

  // Matches any part of a line, with case: "WM_USER" also finds "WM_USER+1", and "FOCUS" finds
  // both focus messages. Window names are searched too, but a window called "button" is not caught
  // by "BUTTON".
  std::vector<std::string> JournalWith(const std::string& word) const {
    std::vector<std::string> lines;
    for (const std::string& line : journal) {
      if (line.find(word) != std::string::npos) lines.push_back(line);
    }
    return lines;
  }

  // 60 x 20 cells, which is 480 x 320 pixels at 8 x 16 a cell. The coordinates and screen rows
  // expected below are worked out from this size.
  HeadlessDriver driver{60, 20};
};

TEST_F(WindowSystemTest, CreationOrderAndDestructionParentFirstThenChildren) {
  HWND main = TopLevel("main");
  HWND first = Child(main, "first", 1, 0, 0, 80, 32);
  HWND second = Child(main, "second", 2, 0, 32, 80, 32);
  HWND grandchild = Child(first, "grandchild", 3, 0, 0, 16, 16);
  ASSERT_TRUE(main && first && second && grandchild);
  EXPECT_EQ(GetParent(first), main);
  EXPECT_EQ(GetDlgItem(main, 2), second);
  EXPECT_EQ(GetDlgItem(main, 3), HWND{});  // only direct children
  EXPECT_EQ(JournalWith("WM_CREATE"),
            (std::vector<std::string>{"main WM_CREATE", "first WM_CREATE", "second WM_CREATE",
                                      "grandchild WM_CREATE"}));

  journal.clear();
  ASSERT_TRUE(DestroyWindow(main));
  // The parent hears of its end while its children still exist.
  const std::vector<std::string> destroyed = JournalWith("WM_DESTROY");
  // Asserted rather than expected, because the next check reads the first element.
  ASSERT_EQ(destroyed.size(), 4u);
  EXPECT_EQ(destroyed[0], "main WM_DESTROY");
  EXPECT_LT(std::find(destroyed.begin(), destroyed.end(), "first WM_DESTROY"),
            std::find(destroyed.begin(), destroyed.end(), "grandchild WM_DESTROY"));
  // Each stale handle must be turned away by every call: sending answers 0 instead of the 42 a
  // living window gives, and destroying a second time fails.
  for (HWND gone : {main, first, second, grandchild}) {
    EXPECT_FALSE(IsWindow(gone));
    EXPECT_EQ(SendMessage(gone, WM_USER, 0, 0), 0);
    EXPECT_FALSE(DestroyWindow(gone));
  }
  // A handle of a destroyed window stays refused when its slot is reused.
  HWND again = TopLevel("again");
  EXPECT_TRUE(IsWindow(again));
  EXPECT_NE(again, main);
  EXPECT_FALSE(IsWindow(main));
}

TEST_F(WindowSystemTest, OwnedWindowsGoBeforeTheirOwner) {
  HWND main = TopLevel("main");
  HWND dialog = CreateWindow("Journal", "dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 10, 10, 100, 80,
                             main, nullptr, nullptr, nullptr);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(GetParent(dialog), main);
  EXPECT_EQ(GetActiveWindow(), dialog);
  // Closing an owned window gives the activation and the focus back to its
  // owner, even when another window lies above the owner.
  HWND other = TopLevel("other", 100, 100);
  SetActiveWindow(dialog);
  DestroyWindow(dialog);
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(GetFocus(), main);
  DestroyWindow(other);

  // A second dialog, left open on purpose so that destroying the owner has to take it along.
  dialog = CreateWindow("Journal", "dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 10, 10, 100, 80,
                        main, nullptr, nullptr, nullptr);
  journal.clear();
  DestroyWindow(main);
  // The reverse of parent and child: an owned window hears WM_DESTROY before its owner, whereas a
  // parent hears it before its children.
  EXPECT_EQ(JournalWith("WM_DESTROY"),
            (std::vector<std::string>{"dialog WM_DESTROY", "main WM_DESTROY"}));
}

TEST_F(WindowSystemTest, CreationFailsCleanly) {
  // Three refusals: an unknown class, a WS_CHILD window without a parent, and a class name already
  // taken. The first two give a null handle, the last one false.
  EXPECT_EQ(CreateWindow("NoSuchClass", "x", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr,
                         nullptr, nullptr),
            HWND{});
  EXPECT_EQ(CreateWindow("Journal", "orphan", WS_CHILD, 0, 0, 10, 10, nullptr, ControlId(1),
                         nullptr, nullptr),
            HWND{});
  WNDCLASS duplicate;
  duplicate.lpfnWndProc = JournalProc;
  duplicate.lpszClassName = "JOURNAL";  // class names are compared without case
  EXPECT_FALSE(RegisterClass(&duplicate));
}

TEST_F(WindowSystemTest, FocusMovesWithKillAndSetFocus) {
  HWND main = TopLevel("main");
  HWND a = Child(main, "a", 1, 0, 0, 80, 16);
  HWND b = Child(main, "b", 2, 0, 16, 80, 16);
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(GetFocus(), main);  // activation gives the window the focus

  journal.clear();
  // SetFocus answers the window that had the focus before, so the two calls chain: main, then a.
  EXPECT_EQ(SetFocus(a), main);
  EXPECT_EQ(SetFocus(b), a);
  // For each move the loser is told first, then the gainer, and each message names the other
  // window.
  EXPECT_EQ(JournalWith("FOCUS"),
            (std::vector<std::string>{"main WM_KILLFOCUS a", "a WM_SETFOCUS main",
                                      "a WM_KILLFOCUS b", "b WM_SETFOCUS a"}));
  EXPECT_EQ(GetFocus(), b);

  // No window at all may have the focus.
  EXPECT_EQ(SetFocus(nullptr), b);
  EXPECT_EQ(GetFocus(), HWND{});

  // Hiding or disabling the focused window takes the focus away from it.
  SetFocus(a);
  // Hiding and disabling differ: a hidden window's focus goes to its parent, while a disabled one
  // leaves no window with the focus.
  ShowWindow(a, SW_HIDE);
  EXPECT_EQ(GetFocus(), main);
  SetFocus(b);
  EnableWindow(b, false);
  EXPECT_EQ(GetFocus(), HWND{});

  // A stale handle is refused and changes nothing.
  SetFocus(main);
  HWND gone = Child(main, "gone", 3, 0, 0, 8, 8);
  DestroyWindow(gone);
  // A refusal answers null, just as SetFocus does when no window had the focus, so the next line
  // checks that main still has it.
  EXPECT_EQ(SetFocus(gone), HWND{});
  EXPECT_EQ(GetFocus(), main);
}

TEST_F(WindowSystemTest, SendRunsAtOncePostWaitsForTheLoop) {
  HWND main = TopLevel("main");
  journal.clear();
  EXPECT_EQ(SendMessage(main, WM_USER, 0, 0), 42);
  EXPECT_EQ(journal, std::vector<std::string>{"main WM_USER"});

  journal.clear();
  // Posted in the opposite order to their numbers, so the expected list shows that the queue keeps
  // the order of posting.
  EXPECT_TRUE(PostMessage(main, WM_USER + 1, 0, 0));
  EXPECT_TRUE(PostMessage(main, WM_USER, 0, 0));
  EXPECT_TRUE(journal.empty());
  // A handle that names no window is refused when posting, not later in the loop.
  EXPECT_FALSE(PostMessage(HWND(12345u), WM_USER, 0, 0));
  RunLoop();
  const std::vector<std::string> users = JournalWith("WM_USER");
  EXPECT_EQ(users, (std::vector<std::string>{"main WM_USER+1", "main WM_USER"}));
}

TEST_F(WindowSystemTest, PaintComesAfterQueuedMessagesAndOnlyOnce) {
  HWND main = TopLevel("main");
  // The new window still owes its first paint. Letting it happen here keeps it out of the journal
  // compared below.
  RunLoop();  // the first paint
  journal.clear();
  // The area is invalidated before the message is posted, yet the message arrives first: painting
  // waits until the queue is empty.
  driver.Then([&](HeadlessDriver&) {
    RECT part{0, 0, 40, 16};
    InvalidateRect(main, &part, true);
    PostMessage(main, WM_USER + 1, 0, 0);
  });
  RunLoop();
  const std::vector<std::string> expected{"main WM_USER+1", "main WM_PAINT", "main WM_ERASEBKGND"};
  EXPECT_EQ(journal, expected);

  // Without erasing, no WM_ERASEBKGND; UpdateWindow paints at once.
  journal.clear();
  // The last argument says whether the background is to be erased; false leaves WM_PAINT alone in
  // the journal.
  InvalidateRect(main, nullptr, false);
  UpdateWindow(main);
  EXPECT_EQ(journal, std::vector<std::string>{"main WM_PAINT"});
  journal.clear();
  // Nothing has been invalidated since the last paint, so this call must send nothing.
  UpdateWindow(main);
  EXPECT_TRUE(journal.empty());
}

TEST_F(WindowSystemTest, StepsRunWhileWaitingAndTheRunEndsWhereItWaits) {
  HWND main = TopLevel("Kotikirjanpito");
  int stepsRun = 0;
  // A step runs when the loop has nothing left to deliver. The second one types, so the loop goes
  // on to deliver both characters before it finds no more steps and ends.
  driver.Then([&](HeadlessDriver&) { ++stepsRun; })
      .Then([&](HeadlessDriver& d) {
        ++stepsRun;
        d.Type("ab");
      });
  RunLoop();
  EXPECT_EQ(stepsRun, 2);
  EXPECT_EQ(JournalWith("WM_CHAR"),
            (std::vector<std::string>{"Kotikirjanpito WM_CHAR a", "Kotikirjanpito WM_CHAR b"}));
  EXPECT_TRUE(driver.Ended());
  // The driver reports the window it was waiting in by its title, inside double quotes.
  EXPECT_EQ(driver.EndedWaitingIn(), "\"Kotikirjanpito\"");
  // Every later loop ends at once.
  MSG msg;
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_QUIT);
  (void)main;
}

// What a benchmark reads off the driver: the rows a paint changed, and the
// same screen shown on a second display as on the driver.
TEST_F(WindowSystemTest, TheDriverCountsTheChangedRowsAndShowsOnASecondDisplay) {
  // Keeps each screen as plain text, one line per row, so it can be counted against Shows() and
  // compared with the driver's own lines.
  struct Recording final : Display {
    void Show(const CellGrid& grid, const DisplayState&) override {
      std::string screen;
      for (int row = 0; row < grid.Rows(); ++row) screen += grid.RowText(row) + "\n";
      screens.push_back(screen);
    }
    void Beep() override {}
    std::vector<std::string> screens;
  } second;
  HWND main = TopLevel("main");
  // Attached before the loop runs, because its count of screens must equal the driver's; a show
  // before this point would be missing from it.
  driver.AlsoShowOn(&second);
  RunLoop();
  EXPECT_EQ(static_cast<int>(second.screens.size()), driver.Shows());
  EXPECT_EQ(driver.LastDamagedRows(), 20) << "the first screen is all new";

  // Draws straight to the window at pixel rows 0 and 32, which are text rows 0 and 2 of the client
  // area. The row between stays as it was, so two rows count as changed.
  driver.Then([&](HeadlessDriver&) {
    HDC dc = GetDC(main);
    SetBkColor(dc, RGB(255, 255, 255));
    TextOut(dc, 0, 0, "Kaksi", 5);
    TextOut(dc, 0, 32, "rivi", 4);
    ReleaseDC(main, dc);
  });
  // By the time this step runs, what the step before drew has been shown, so the count is that of
  // the two text rows.
  driver.Then([&](HeadlessDriver&) { EXPECT_EQ(driver.LastDamagedRows(), 2); });
  driver.Then([&](HeadlessDriver&) {});  // nothing changed since
  RunLoop();
  EXPECT_EQ(driver.LastDamagedRows(), 0);
  ASSERT_EQ(static_cast<int>(second.screens.size()), driver.Shows());
  std::string screen;
  for (const std::string& line : driver.ScreenLines()) screen += line + "\n";
  EXPECT_EQ(second.screens.back(), screen);
  EXPECT_NE(screen.find("Kaksi"), std::string::npos);
  // The display is a local of this test and the driver outlives it, so the driver must let go of
  // its pointer first.
  driver.AlsoShowOn(nullptr);
}

TEST_F(WindowSystemTest, QuitMessageEndsTheLoopWithItsCode) {
  HWND main = TopLevel("main");
  // The code passed here comes back as wParam of WM_QUIT, which is what RunLoop answers.
  driver.Then([&](HeadlessDriver&) { PostQuitMessage(3); });
  EXPECT_EQ(RunLoop(), 3);
  EXPECT_FALSE(driver.Ended());  // the program ended before the steps did
  (void)main;
}

// Holds the procedure that Subclass replaced. A window procedure is a plain function and cannot
// carry this itself; it must be set before Subclass passes a message on.
LRESULT (*originalProc)(HWND, UINT, WPARAM, LPARAM) = nullptr;

// Shows both ways to treat a message: WM_USER is answered here and never reaches JournalProc,
// while WM_USER+1 is noted and then handed on with the rest.
LRESULT Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER) return 7;  // taken over
  if (message == WM_USER + 1) journal.push_back("subclass saw WM_USER+1");
  return CallWindowProc(originalProc, window, message, wParam, lParam);
}

TEST_F(WindowSystemTest, SubclassingReplacesTheProcedureAndCanPassOn) {
  HWND main = TopLevel("main");
  HWND list = Child(main, "list", 212, 0, 0, 80, 48);
  // SetWindowLong answers the value it replaces, here the old procedure. The value passes through
  // intptr_t, which is wide enough for a pointer.
  originalProc = reinterpret_cast<WNDPROC>(SetWindowLong(list, GWL_WNDPROC, reinterpret_cast<intptr_t>(&Subclass)));
  EXPECT_EQ(originalProc, &JournalProc);
  EXPECT_EQ(GetWindowLong(list, GWL_WNDPROC), reinterpret_cast<intptr_t>(&Subclass));
  journal.clear();
  EXPECT_EQ(SendMessage(list, WM_USER, 0, 0), 7);
  SendMessage(list, WM_USER + 1, 0, 0);
  // No "list WM_USER" line, since the subclass kept that message. For the other one the subclass
  // line comes first because it notes before it calls the original.
  EXPECT_EQ(journal, (std::vector<std::string>{"subclass saw WM_USER+1", "list WM_USER+1"}));
  EXPECT_EQ(GetWindowLong(list, GWL_ID), 212);
}

TEST_F(WindowSystemTest, ScrollBarRangeOfNothingGivesTheRoomBack) {
  HWND main = TopLevel("main");
  HWND list = Child(main, "list", 1, 0, 0, 160, 96, WS_CHILD | WS_VISIBLE | WS_VSCROLL);
  RECT client;
  GetClientRect(list, &client);
  // The WS_VSCROLL style alone reserves the bar's width, before any range has been set.
  EXPECT_EQ(client.right, 160 - GetSystemMetrics(SM_CXVSCROLL));

  journal.clear();
  // A range from 0 to 0 leaves nothing to scroll, so the bar goes and the client area grows to the
  // full 160 pixels. The window learns of it through WM_SIZE.
  SetScrollRange(list, SB_VERT, 0, 0, true);
  GetClientRect(list, &client);
  EXPECT_EQ(client.right, 160);
  EXPECT_EQ(JournalWith("WM_SIZE"), std::vector<std::string>{"list WM_SIZE 160x96"});

  SetScrollRange(list, SB_VERT, 0, 10, true);
  GetClientRect(list, &client);
  EXPECT_EQ(client.right, 160 - GetSystemMetrics(SM_CXVSCROLL));
  // Answers the position before the call, hence 0, and not the 4 just set.
  EXPECT_EQ(SetScrollPos(list, SB_VERT, 4, true), 0);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 4);
  SetScrollPos(list, SB_VERT, 25, true);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 10);  // kept inside the range
  // Start at -1, a value the range does not have, so a call that fills in nothing would fail the
  // checks.
  int minimum = -1, maximum = -1;
  EXPECT_TRUE(GetScrollRange(list, SB_VERT, &minimum, &maximum));
  EXPECT_EQ(minimum, 0);
  EXPECT_EQ(maximum, 10);
  EXPECT_FALSE(SetScrollRange(HWND{}, SB_VERT, 0, 1, true));
}

TEST_F(WindowSystemTest, ScrollBarArrowsTrackAndThumbSendTheirRequests) {
  HWND main = TopLevel("main", 0, 0, 320, 240);
  // Ten rows: an arrow, eight track cells, an arrow.
  HWND list = Child(main, "list", 1, 0, 0, 80, 160, WS_CHILD | WS_VISIBLE | WS_VSCROLL);
  // Eight track cells give the thumb seven steps from the first to the last, so a range of 70
  // makes each step worth 10.
  SetScrollRange(list, SB_VERT, 0, 70, true);
  SetScrollPos(list, SB_VERT, 0, true);
  RECT client;
  GetClientRect(list, &client);
  const int bar = client.right + 4;  // inside the bar, in client coordinates
  journal.clear();
  // JournalProc never answers a request with SetScrollPos, so the position stays 0 and the thumb
  // is still in the first track cell when the drag begins.
  driver.Then([&](HeadlessDriver& d) {
    d.Click(list, bar, 8);              // the up arrow
    d.Click(list, bar, 160 - 8);        // the down arrow
    d.Click(list, bar, 16 * 5 + 8);     // the track below the thumb
    // The thumb, from the first track cell over the fifth to the last.
    d.Drag(list, POINT{bar, 16 + 8}, POINT{bar, 16 * 8 + 8});
  });
  RunLoop();
  // Each click sends one request and an SB_ENDSCROLL. The drag from y 24 to y 136 passes its
  // midpoint, 80, in the fifth track cell: four steps of 10 give 40, and the last cell gives 70.
  // SB_THUMBPOSITION follows on release with the final value.
  EXPECT_EQ(JournalWith("WM_VSCROLL"),
            (std::vector<std::string>{
                "list WM_VSCROLL SB_LINEUP@0", "list WM_VSCROLL SB_ENDSCROLL@0",
                "list WM_VSCROLL SB_LINEDOWN@0", "list WM_VSCROLL SB_ENDSCROLL@0",
                "list WM_VSCROLL SB_PAGEDOWN@0", "list WM_VSCROLL SB_ENDSCROLL@0",
                "list WM_VSCROLL SB_THUMBTRACK@40", "list WM_VSCROLL SB_THUMBTRACK@70",
                "list WM_VSCROLL SB_THUMBPOSITION@70", "list WM_VSCROLL SB_ENDSCROLL@0"}));
}

TEST_F(WindowSystemTest, KeysGoToTheFocusAndAltF4Closes) {
  HWND main = TopLevel("main");
  HWND edit = Child(main, "edit", 1, 0, 0, 80, 16);
  SetFocus(edit);
  journal.clear();
  driver.Then([](HeadlessDriver& d) {
    d.Type("x");
    // The last flag holds Alt. The key press goes to edit, which has the focus, but the close goes
    // to its top-level window.
    d.Key(VK_F4, false, false, true);
  });
  RunLoop();
  EXPECT_EQ(JournalWith("WM_CHAR"), std::vector<std::string>{"edit WM_CHAR x"});
  EXPECT_EQ(JournalWith("WM_SYSKEYDOWN"), std::vector<std::string>{"edit WM_SYSKEYDOWN"});
  EXPECT_EQ(JournalWith("WM_CLOSE"), std::vector<std::string>{"main WM_CLOSE"});
  // JournalProc hands WM_CLOSE to DefWindowProc, which destroys the window.
  EXPECT_FALSE(IsWindow(main));
}

TEST_F(WindowSystemTest, ClicksReachTheWindowUnderThePointerInClientCoordinates) {
  HWND main = TopLevel("main", 0, 0, 320, 200);
  HWND button = Child(main, "button", 1, 16, 32, 64, 32);
  HWND list = Child(main, "list", 2, 160, 0, 80, 64, WS_CHILD | WS_VISIBLE, "Clicks");
  journal.clear();
  driver.Then([&](HeadlessDriver& d) {
    // Points are given in the client area of the window named. The button covers 16 to 79 across
    // and 32 to 63 down in main, so the clicks at (120,100) and (8,80) fall on main itself.
    d.Click(button, 8, 16);
    d.Click(main, 120, 100);
    d.DoubleClick(list, 8, 16);
    d.DoubleClick(button, 8, 16);  // its class asks for no double clicks
    d.RightClick(main, 8, 80);
  });
  RunLoop();
  // A double click is press, release, second press, release. The second press is WM_LBUTTONDBLCLK
  // for the "Clicks" class and a plain WM_LBUTTONDOWN for the button. The right click leaves one
  // line because MessageName does not list its release.
  EXPECT_EQ(JournalWith("BUTTON"),
            (std::vector<std::string>{
                "button WM_LBUTTONDOWN 8,16", "button WM_LBUTTONUP 8,16",
                "main WM_LBUTTONDOWN 120,100", "main WM_LBUTTONUP 120,100",
                "list WM_LBUTTONDOWN 8,16", "list WM_LBUTTONUP 8,16",
                "list WM_LBUTTONDBLCLK 8,16", "list WM_LBUTTONUP 8,16",
                "button WM_LBUTTONDOWN 8,16", "button WM_LBUTTONUP 8,16",
                "button WM_LBUTTONDOWN 8,16", "button WM_LBUTTONUP 8,16",
                "main WM_RBUTTONDOWN 8,80"}));
}

TEST_F(WindowSystemTest, HeldButtonKeepsTheMouseWithThePressedWindow) {
  HWND main = TopLevel("main", 0, 0, 320, 200);
  HWND thumb = Child(main, "thumb", 1, 0, 0, 16, 16);
  journal.clear();
  // The drag reports its midpoint and its end: from (4,4) to (100,60) the midpoint is (52,32).
  // Both lie outside the 16 x 16 child and stay in its own client coordinates.
  driver.Then([&](HeadlessDriver& d) { d.Drag(thumb, POINT{4, 4}, POINT{100, 60}); });
  RunLoop();
  // Outside the child all the way, yet it hears of the moves and the release.
  EXPECT_EQ(JournalWith("MOUSE"),
            (std::vector<std::string>{"thumb WM_MOUSEMOVE 52,32", "thumb WM_MOUSEMOVE 100,60"}));
  EXPECT_EQ(JournalWith("BUTTONUP"), std::vector<std::string>{"thumb WM_LBUTTONUP 100,60"});
}

TEST_F(WindowSystemTest, ClicksOnADisabledWindowBeep) {
  HWND main = TopLevel("main");
  EnableWindow(main, false);
  journal.clear();
  driver.Then([&](HeadlessDriver& d) { d.Click(main, 8, 8); });
  RunLoop();
  // The click is swallowed whole: neither press nor release arrives, and the single beep is its
  // one effect.
  EXPECT_TRUE(JournalWith("BUTTON").empty());
  EXPECT_EQ(driver.Beeps(), 1);
}

TEST_F(WindowSystemTest, CaretShowsAtItsCellWhileShownAndBusyCursorIsRecorded) {
  HWND main = TopLevel("main", 0, 0, 320, 200);
  HWND edit = Child(main, "edit", 1, 16, 16, 160, 16);
  ASSERT_TRUE(CreateCaret(edit, nullptr, 1, 16));
  // Caret positions are pixels in the client area of edit, so 24 is its fourth cell, column 3.
  SetCaretPos(3 * 8, 0);
  RunLoop();
  EXPECT_FALSE(driver.LastDisplayState().caretShown);  // created hidden
  driver.Then([&](HeadlessDriver&) { ShowCaret(edit); });
  RunLoop();
  EXPECT_TRUE(driver.LastDisplayState().caretShown);
  // Client origin of main: one cell of frame, a caption row; the edit at 2, 1 cells in it.
  EXPECT_EQ(driver.LastDisplayState().caretColumn, 1 + 2 + 3);
  // Frame and caption take the first two rows of the screen, and edit starts one row into the
  // client area.
  EXPECT_EQ(driver.LastDisplayState().caretRow, 2 + 1);
  driver.Then([&](HeadlessDriver&) { HideCaret(edit); });
  RunLoop();
  EXPECT_FALSE(driver.LastDisplayState().caretShown);
  DestroyWindow(edit);
  EXPECT_FALSE(ShowCaret(nullptr));  // gone with its window

  const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  // A made-up handle that is not the arrow. The driver records true for it and false for the
  // arrow, which gives the sequence checked below.
  const HCURSOR busy = HCURSOR(0x7777u);
  SetCursor(arrow);
  EXPECT_EQ(SetCursor(busy), arrow);
  EXPECT_EQ(SetCursor(arrow), busy);
  EXPECT_EQ(driver.CursorChanges(), (std::vector<bool>{false, true, false}));
  // ShowCursor keeps a count and answers its new value: up from 0 to 1, then back to 0.
  EXPECT_EQ(ShowCursor(true), 1);
  EXPECT_EQ(ShowCursor(false), 0);
}

TEST(HeadlessDriverSetUp, FixesTheClockAndTheSettingsFolderForItsLife) {
  const test_support::TemporaryFolder temporary("saldora-headless");
  const std::string folder = temporary.PathOf("settings");
  {
    // The inner block ends the driver's life before the last two checks, which see that the clock
    // and the folder are no longer the ones it set.
    HeadlessDriver driver(40, 10);
    driver.FixClock({1992, 3, 15, 12, 0, 0});
    driver.UseSettingsFolder(folder);
    EXPECT_EQ(GetDosDateTime().year, 1992);
    EXPECT_EQ(GetSettingsFolder(), folder);
  }
  EXPECT_NE(GetDosDateTime().year, 1992);
  EXPECT_NE(GetSettingsFolder(), folder);
}

TEST_F(WindowSystemTest, MetricsFitTheCellGrid) {
  // The program's own arithmetic for its first window: 105 x 40 cells.
  const int width = 2 * GetSystemMetrics(SM_CXFRAME) + 102 * 8 + GetSystemMetrics(SM_CXVSCROLL);
  const int height = 2 * GetSystemMetrics(SM_CYFRAME) + 36 * 16 + GetSystemMetrics(SM_CYMENU) +
                     GetSystemMetrics(SM_CYCAPTION);
  EXPECT_EQ(width, 105 * kCellWidth);
  EXPECT_EQ(height, 40 * kCellHeight);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 60 * kCellWidth);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 20 * kCellHeight);

  HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  TEXTMETRIC metrics;
  ASSERT_TRUE(GetTextMetrics(ic, &metrics));
  EXPECT_EQ(metrics.tmAveCharWidth, 8);
  // Height and leading together must fill one cell row, or lines that a program spaces by them
  // would drift off the grid.
  EXPECT_EQ(metrics.tmHeight + metrics.tmExternalLeading, 16);
  EXPECT_EQ(metrics.tmPitchAndFamily & TMPF_VARIABLE_PITCH, 0);
  EXPECT_TRUE(DeleteDC(ic));
  EXPECT_FALSE(GetTextMetrics(ic, &metrics));  // a deleted context is refused
}

// Answers WM_PAINT itself and returns 0 without calling DefWindowProc. BeginPaint and EndPaint
// must enclose the drawing: they also mark the area as painted, so that the message does not come
// again.
LRESULT PaintingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    // Text then leaves the background of its cells as it is instead of filling it with the
    // background colour.
    SetBkMode(dc, TRANSPARENT);
    // 14 counts bytes: the text uses a single-byte character set, where 0xE4 is "ä". The screen
    // lines expected below are UTF-8.
    TextOut(dc, 0, 0, "Tulot: 12.50 \xE4", 14);
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    HGDIOBJ old = SelectObject(dc, green);
    // Cells 9 to 11 across. Down, it runs from pixel 18 to 29, inside the second text row but not
    // filling it; the screen still shows whole cells.
    Rectangle(dc, 9 * 8, 16 + 2, 12 * 8, 32 - 3);
    // The old brush goes back first, because a drawing object must not be deleted while a device
    // context has it selected.
    SelectObject(dc, old);
    DeleteObject(green);
    EndPaint(window, &paint);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(WindowSystemTest, TheScreenShowsFramesCaptionsTextAndChildrenOnTop) {
  WNDCLASS painting;
  painting.lpfnWndProc = PaintingProc;
  painting.lpszClassName = "Painting";
  painting.hbrBackground = GetSysColorBrush(COLOR_APPWORKSPACE);
  ASSERT_TRUE(RegisterClass(&painting));
  HWND main = CreateWindow("Painting", "Saldora", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 30 * 8,
                           8 * 16, nullptr, nullptr, nullptr, nullptr);
  // A child over the text cuts it off: drawing leaves children alone.
  HWND child = Child(main, "", 1, 8 * 8, 0, 3 * 8, 16, WS_CHILD | WS_VISIBLE | WS_BORDER);
  ASSERT_TRUE(child);
  // Moved before the loop paints, so the text in the first row comes out whole. The child now
  // covers client rows 3 to 5, but the client area has five rows, 0 to 4, so its lower border does
  // not show.
  MoveWindow(child, 10 * 8, 3 * 16, 5 * 8, 3 * 16, true);
  RunLoop();
  // The columns to the right of the window: it is 30 cells wide on a screen of 60.
  const std::string desktop(30, ' ');
  const std::vector<std::string> expected = {
      "╔════════════════════════════╗",
      "║[-]       Saldora           ║",  // the system-menu box at the caption's left
      "║Tulot: 12.50 ä              ║",
      "║         ███                ║",  // the bar: full blocks of its colour
      "║                            ║",
      "║          ┌───┐             ║",  // the child, cut off by the client area
      "║          │   │             ║",
      "╚════════════════════════════╝",
  };
  const std::vector<std::string> lines = driver.ScreenLines();
  for (std::size_t row = 0; row < expected.size(); ++row) {
    EXPECT_EQ(lines[row], expected[row] + desktop) << "row " << row;
  }
  EXPECT_EQ(lines[8], std::string(60, ' '));
  // The bar lies in the second text row: cells 9 .. 11 filled green.
  const CellGrid& grid = ScreenCells();
  // Checks one column on either side of the bar as well, so a bar that is too wide fails too. Row
  // 3 is frame, caption and the first text row further down.
  for (int column = 9; column <= 13; ++column) {
    SCOPED_TRACE(column);
    const bool inBar = column >= 10 && column <= 12;  // one cell of frame to the left
    EXPECT_EQ(grid.At(column, 3).background == RGB(0, 255, 0), inBar);
  }
  (void)child;
}

TEST_F(WindowSystemTest, SystemColourChangeReachesEveryTopLevelWindow) {
  HWND a = TopLevel("a");
  HWND b = TopLevel("b", 40, 40);
  journal.clear();
  const int index = COLOR_APPWORKSPACE;
  const COLORREF color = RGB(1, 2, 3);
  // SetSysColors takes arrays of indexes and colours; a count of 1 with two addresses changes a
  // single colour.
  ASSERT_TRUE(SetSysColors(1, &index, &color));
  EXPECT_EQ(GetSysColor(COLOR_APPWORKSPACE), color);
  std::vector<std::string> changes = JournalWith("WM_SYSCOLORCHANGE");
  // Sorted because the test asks that both windows are told, not in which order.
  std::sort(changes.begin(), changes.end());
  EXPECT_EQ(changes, (std::vector<std::string>{"a WM_SYSCOLORCHANGE", "b WM_SYSCOLORCHANGE"}));
  (void)a;
  (void)b;
}

TEST_F(WindowSystemTest, DrawingObjectsAreCheckedOnUse) {
  HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(brush));  // stale
  EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));  // stock: kept
  EXPECT_TRUE(GetStockObject(WHITE_BRUSH));

  LOGFONT fixed;
  // GetObject answers the number of bytes it wrote, so the full size means the whole structure was
  // filled.
  ASSERT_EQ(GetObject(GetStockObject(SYSTEM_FIXED_FONT), sizeof fixed, &fixed), static_cast<int>(sizeof fixed));
  HFONT copy = CreateFontIndirect(&fixed);
  LOGFONT again;
  ASSERT_EQ(GetObject(copy, sizeof again, &again), static_cast<int>(sizeof again));
  EXPECT_EQ(again.lfHeight, fixed.lfHeight);
  EXPECT_STREQ(again.lfFaceName, fixed.lfFaceName);
  // Handles are checked by kind as well as by life: this brush exists, but asking it for a font
  // answers 0 bytes.
  EXPECT_EQ(GetObject(GetStockObject(WHITE_BRUSH), sizeof again, &again), 0);  // not a font
  DeleteObject(copy);
}

TEST_F(WindowSystemTest, EndOfSessionAsksThenDestroysEverything) {
  HWND main = TopLevel("main");
  journal.clear();
  driver.Then([](HeadlessDriver& d) { d.EndSession(); });
  RunLoop();
  const auto asked = std::find(journal.begin(), journal.end(), "main WM_QUERYENDSESSION");
  const auto destroyed = std::find(journal.begin(), journal.end(), "main WM_DESTROY");
  EXPECT_NE(asked, journal.end());
  // A journal without WM_DESTROY would also satisfy this order, since the search then answers the
  // end; the check that main is gone covers that case.
  EXPECT_LT(asked, destroyed);
  EXPECT_FALSE(IsWindow(main));
}

// A window whose question about unsaved work was answered with Cancel.
LRESULT RefusingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_QUERYENDSESSION) {
    journal.push_back("refuser WM_QUERYENDSESSION");
    return 0;
  }
  if (message == WM_ENDSESSION) journal.push_back("refuser WM_ENDSESSION " + std::to_string(wParam));
  return JournalProc(window, message, wParam, lParam);
}

TEST_F(WindowSystemTest, OneRefusalKeepsTheSessionAndEveryWindow) {
  WNDCLASS refusing;
  refusing.lpfnWndProc = RefusingProc;
  refusing.lpszClassName = "Refusing";
  ASSERT_TRUE(RegisterClass(&refusing));
  HWND main = TopLevel("main");
  HWND refuser = CreateWindow("Refusing", "refuser", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                              nullptr, nullptr, nullptr);
  journal.clear();
  bool stillRunning = false;
  // The second step runs only if the loop is still going after the refusal, so the flag tells
  // whether the session survived.
  driver.Then([](HeadlessDriver& d) { d.EndSession(); }).Then([&](HeadlessDriver&) { stillRunning = true; });
  RunLoop();
  EXPECT_TRUE(stillRunning);
  EXPECT_TRUE(IsWindow(main));
  EXPECT_TRUE(IsWindow(refuser));
  EXPECT_EQ(JournalWith("WM_DESTROY"), std::vector<std::string>{});
  // A wParam of 0 in WM_ENDSESSION means the session is not ending after all.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "refuser WM_ENDSESSION 0"), journal.end());
  // The window goes before its class, because a class cannot be unregistered while a window of it
  // exists.
  DestroyWindow(refuser);
  UnregisterClass("Refusing", nullptr);
}

TEST_F(WindowSystemTest, ResizeKeepsWindowsOnTheScreenAndMaximizedOnesFollow) {
  // Ends at column 50 and row 15, beyond the later 40 x 12 screen, so it has to move to column 20
  // and row 7. Its size stays 20 x 5.
  HWND normal = TopLevel("normal", 30 * 8, 10 * 16, 20 * 8, 5 * 16);
  HWND big = TopLevel("big", 0, 0, 100, 100, WS_OVERLAPPEDWINDOW);
  ShowWindow(big, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(IsZoomed(big));
  driver.Then([](HeadlessDriver& d) { d.Resize(40, 12); });
  RunLoop();
  RECT r;
  GetWindowRect(big, &r);
  EXPECT_EQ(r.right, 40 * 8);
  EXPECT_EQ(r.bottom, 12 * 16);
  GetWindowRect(normal, &r);
  EXPECT_EQ(r.right, 40 * 8);
  EXPECT_EQ(r.bottom, 12 * 16);
  EXPECT_EQ(r.right - r.left, 20 * 8);
}

// A top-level window placed for a larger screen comes where it can be seen
// whole, as it is made, shown or restored, or as the screen shrinks; it is
// made smaller where it does not fit. Rectangles in cells of the 60 x 20
// screen.
TEST_F(WindowSystemTest, TopLevelWindowsComeOntoTheScreenWhole) {
  struct Cells {
    int left, top, width, height;
  };
  struct Case {
    const char* name;
    Cells made;
    DWORD style;
    std::function<void(HWND, HeadlessDriver&)> then;  // null: nothing more
    Cells expected;
    bool sized;  // it heard of a new client size after it was made
  };
  // A child keeps the place its parent gives it, inside or not.
  const HWND parent = TopLevel("parent", 0, 0, 30 * 8, 10 * 16);
  // The child starts 16 pixels left of the parent's client area, which itself starts at 8, so its
  // screen position is -8. It stays there, where a top-level window would be moved.
  const HWND child = Child(parent, "child", 1, -16, 200 * 16, 8, 16);
  RECT childRect;
  GetWindowRect(child, &childRect);
  EXPECT_EQ(childRect.left, -8);  // the client area starts inside a border a cell wide
  EXPECT_EQ(childRect.top, 200 * 16 + 2 * 16);  // and below the caption

  const DWORD shown = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
  // A window goes back just far enough to fit: 20 x 5 cells made at (70,30) lands at (60 - 20, 20
  // - 5), that is (40,15). One made above or left of the screen goes to 0, and one larger than the
  // screen is cut to 60 x 20 at the corner.
  const Case cases[] = {
      {"made off the lower right", {70, 30, 20, 5}, shown, nullptr, {40, 15, 20, 5}, false},
      {"made partly off the lower right", {50, 18, 20, 5}, shown, nullptr, {40, 15, 20, 5}, false},
      {"made above and left of the screen", {-5, -3, 20, 5}, shown, nullptr, {0, 0, 20, 5}, false},
      {"made larger than the screen", {10, 10, 80, 30}, shown, nullptr, {0, 0, 60, 20}, false},
      {"made hidden, moved off, then shown", {0, 0, 20, 5}, WS_OVERLAPPEDWINDOW,
       [](HWND w, HeadlessDriver&) {
         // While hidden the window may lie off the screen. Showing it brings column 100 back to 40
         // and leaves row 2 alone.
         MoveWindow(w, 100 * 8, 2 * 16, 20 * 8, 5 * 16, 0);
         ShowWindow(w, SW_SHOWNORMAL);
       },
       {40, 2, 20, 5}, true},
      {"restored from maximized after the screen shrank", {30, 10, 20, 5}, shown,
       [](HWND w, HeadlessDriver& d) {
         ShowWindow(w, SW_SHOWMAXIMIZED);
         d.Then([](HeadlessDriver& d) { d.Resize(40, 12); });
         // The resize is a step, so it happens only when a loop waits. This loop runs it and ends
         // once no steps are left; no keys are typed, so it needs no TranslateMessage.
         MSG msg;
         while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
         // The place kept from before maximizing, (30,10), was made for the larger screen. On 40 x
         // 12 cells it becomes (20,7).
         ShowWindow(w, SW_RESTORE);
       },
       {20, 7, 20, 5}, true},
      {"the screen shrinks below its size", {4, 2, 50, 15}, shown,
       [](HWND, HeadlessDriver& d) {
         d.Then([](HeadlessDriver& d) { d.Resize(40, 12); });
         MSG msg;
         while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
       },
       {0, 0, 40, 12}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessDriver screen{60, 20};  // a screen of its own for each case
    // A new driver starts without the fixture's classes, so "Journal" has to be registered again
    // for TopLevel to work.
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = JournalProc;
    windowClass.lpszClassName = "Journal";
    ASSERT_TRUE(RegisterClass(&windowClass));
    const HWND w =
        TopLevel("w", c.made.left * 8, c.made.top * 16, c.made.width * 8, c.made.height * 16, c.style);
    // Drops what creation itself caused, so the last check counts just the sizes heard afterwards.
    journal.clear();
    if (c.then) c.then(w, screen);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, c.expected.left * 8);
    EXPECT_EQ(r.top, c.expected.top * 16);
    EXPECT_EQ(r.right - r.left, c.expected.width * 8);
    EXPECT_EQ(r.bottom - r.top, c.expected.height * 16);
    EXPECT_EQ(!JournalWith("WM_SIZE").empty(), c.sized);
  }
}

}  // namespace
}  // namespace platform

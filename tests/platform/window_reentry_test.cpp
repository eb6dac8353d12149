// Window procedures that make and destroy windows while the window model is
// in the middle of a call: the model must not touch a window that moved or
// went away under it. Run under AddressSanitizer, a stale pointer shows as a
// heap-use-after-free; the checks below catch what survives without it.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/gdi.h"
#include "platform/handle.h"
#include "platform/headless.h"
#include "platform/styles.h"
#include "platform/window.h"

namespace platform {
namespace {

enum class Reaction { kMakeWindows, kDestroyItself };

// The one reaction a test arms: the first window of the class "Reentrant"
// that receives the message reacts, once.
struct Armed {
  UINT message = 0;
  Reaction reaction = Reaction::kMakeWindows;
  bool done = false;
  HWND reacted;
  HWND bystander;  // a window the reaction destroys, freeing its slot
  std::vector<HWND> made;
};
Armed armed;

// Enough windows that a table keeping them side by side would have to move
// them all at least once.
constexpr int kWindowsMade = 48;

void React(HWND window) {
  armed.done = true;
  armed.reacted = window;
  if (armed.reaction == Reaction::kDestroyItself) {
    DestroyWindow(window);
    return;
  }
  DestroyWindow(armed.bystander);
  for (int i = 0; i < kWindowsMade; ++i) {
    // Children of the reacting window, shown at once, and hidden top-level
    // windows; each creation sends messages of its own.
    const bool child = i % 3 == 0;
    const HWND made = child ? CreateWindow("Plain", "child", WS_CHILD | WS_VISIBLE, 0, 0, 16, 16, window,
                                           ControlId(100 + i), nullptr, nullptr)
                            : CreateWindow("Plain", "top", WS_OVERLAPPED, 0, 0, 80, 32, nullptr, nullptr,
                                           nullptr, nullptr);
    armed.made.push_back(made);
  }
}

LRESULT ReentrantProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == armed.message && !armed.done) React(window);
  if (!IsWindow(window)) return 0;
  return DefWindowProc(window, message, wParam, lParam);
}

struct Case {
  const char* message;
  UINT number;
  const char* provocation;
  // Brings the message to subject, a hidden "Reentrant" window of 20 x 8
  // cells at (2, 2), while other is shown and active; answers the window
  // that got the message's reaction (the subject unless it makes one).
  std::function<HWND(HWND subject, HWND other)> provoke;
  // Where the subject stands afterwards, when it lives: its screen rectangle.
  RECT expected;
};

// Cases print as their names, not as bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.message << " during " << c.provocation; }
void PrintTo(Reaction reaction, std::ostream* out) {
  *out << (reaction == Reaction::kMakeWindows ? "making windows" : "destroying itself");
}

HWND MakeReentrant(DWORD style) {
  return CreateWindow("Reentrant", "subject", style, 2 * kCellWidth, 2 * kCellHeight, 20 * kCellWidth,
                      8 * kCellHeight, nullptr, nullptr, nullptr, nullptr);
}

const RECT kScreen{0, 0, 60 * kCellWidth, 20 * kCellHeight};
const RECT kPlaced{2 * kCellWidth, 2 * kCellHeight, 22 * kCellWidth, 10 * kCellHeight};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"WM_CREATE", WM_CREATE, "CreateWindow of a shown window",
       [](HWND, HWND) { return MakeReentrant(WS_OVERLAPPEDWINDOW | WS_VISIBLE); }, kPlaced},
      {"WM_SIZE", WM_SIZE, "ShowWindow maximized",
       [](HWND subject, HWND) {
         ShowWindow(subject, SW_SHOWMAXIMIZED);
         return subject;
       },
       kScreen},
      {"WM_SIZE", WM_SIZE, "MoveWindow to another size",
       [](HWND subject, HWND) {
         MoveWindow(subject, 0, 0, 30 * kCellWidth, 10 * kCellHeight, 1);
         return subject;
       },
       RECT{0, 0, 30 * kCellWidth, 10 * kCellHeight}},
      {"WM_SHOWWINDOW", WM_SHOWWINDOW, "ShowWindow maximized",
       [](HWND subject, HWND) {
         ShowWindow(subject, SW_SHOWMAXIMIZED);
         return subject;
       },
       kScreen},
      {"WM_SHOWWINDOW", WM_SHOWWINDOW, "ShowWindow hiding it",
       [](HWND subject, HWND) {
         armed.done = true;  // not while it is shown
         ShowWindow(subject, SW_SHOW);
         armed.done = false;
         ShowWindow(subject, SW_HIDE);
         return subject;
       },
       kPlaced},
      {"WM_ACTIVATE", WM_ACTIVATE, "ShowWindow activating it",
       [](HWND subject, HWND) {
         ShowWindow(subject, SW_SHOWNORMAL);
         return subject;
       },
       kPlaced},
      {"WM_ACTIVATE", WM_ACTIVATE, "SetActiveWindow of another window",
       [](HWND subject, HWND other) {
         armed.done = true;
         ShowWindow(subject, SW_SHOW);
         armed.done = false;
         SetActiveWindow(other);  // the subject hears that it is no longer active
         return subject;
       },
       kPlaced},
      {"WM_SETFOCUS", WM_SETFOCUS, "SetFocus",
       [](HWND subject, HWND) {
         ShowWindow(subject, SW_SHOWNA);
         SetFocus(subject);
         return subject;
       },
       kPlaced},
      {"WM_KILLFOCUS", WM_KILLFOCUS, "SetFocus of another window",
       [](HWND subject, HWND other) {
         ShowWindow(subject, SW_SHOWNA);
         SetFocus(subject);
         SetFocus(other);
         return subject;
       },
       kPlaced},
      {"WM_PAINT", WM_PAINT, "UpdateWindow",
       [](HWND subject, HWND) {
         ShowWindow(subject, SW_SHOWNA);
         InvalidateRect(subject, nullptr, 1);
         UpdateWindow(subject);
         return subject;
       },
       kPlaced},
  };
  return cases;
}

// Each case runs in a process of its own under ctest, where the window
// table starts empty, so that the windows a reaction makes are sure to
// outgrow it.
class WindowReentry : public ::testing::TestWithParam<std::tuple<Case, Reaction>> {};

TEST_P(WindowReentry, LeavesTheModelSound) {
  const Case& c = std::get<0>(GetParam());
  const Reaction reaction = std::get<1>(GetParam());
  const bool makes = reaction == Reaction::kMakeWindows;
  HeadlessDriver driver{60, 20};
  WNDCLASS reentrant;
  reentrant.lpfnWndProc = ReentrantProc;
  reentrant.lpszClassName = "Reentrant";
  reentrant.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  ASSERT_TRUE(RegisterClass(&reentrant));
  WNDCLASS plain = reentrant;
  plain.lpfnWndProc = DefWindowProc;
  plain.lpszClassName = "Plain";
  ASSERT_TRUE(RegisterClass(&plain));

  armed = Armed{};
  armed.bystander =
      CreateWindow("Plain", "bystander", WS_OVERLAPPED, 0, 0, 80, 32, nullptr, nullptr, nullptr, nullptr);
  const HWND other = CreateWindow("Plain", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30 * kCellWidth,
                                  10 * kCellHeight, 20 * kCellWidth, 6 * kCellHeight, nullptr, nullptr,
                                  nullptr, nullptr);
  const HWND subject = c.number == WM_CREATE ? HWND{} : MakeReentrant(WS_OVERLAPPEDWINDOW);
  ASSERT_EQ(GetActiveWindow(), other);
  armed.message = c.number;
  armed.reaction = reaction;

  const HWND provoked = c.provoke(subject, other);
  ASSERT_TRUE(armed.done) << "the message never came";
  const HWND reacted = armed.reacted;
  if (c.number != WM_CREATE) {
    EXPECT_EQ(reacted, subject);
  }
  if (makes) {
    EXPECT_FALSE(IsWindow(armed.bystander));
    ASSERT_EQ(armed.made.size(), static_cast<std::size_t>(kWindowsMade));
    for (HWND made : armed.made) EXPECT_TRUE(IsWindow(made));
    ASSERT_TRUE(IsWindow(reacted));
    RECT rect;
    GetWindowRect(reacted, &rect);
    EXPECT_EQ(rect.left, c.expected.left);
    EXPECT_EQ(rect.top, c.expected.top);
    EXPECT_EQ(rect.right, c.expected.right);
    EXPECT_EQ(rect.bottom, c.expected.bottom);
    if (c.number == WM_CREATE) {
      EXPECT_EQ(provoked, reacted);
    }
  } else {
    EXPECT_FALSE(IsWindow(reacted));
    EXPECT_FALSE(provoked && IsWindow(provoked));
    EXPECT_TRUE(IsWindow(armed.bystander));
  }
  // Nothing the model keeps names a window that went.
  EXPECT_TRUE(!GetActiveWindow() || IsWindow(GetActiveWindow()));
  EXPECT_TRUE(!GetFocus() || IsWindow(GetFocus()));
  // A pass of the loop paints every window that lives.
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
  if (IsWindowVisible(reacted)) {
    EXPECT_FALSE(GetUpdateRect(reacted, nullptr, 0));
  }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Case, Reaction>>& info) {
  const Case& c = std::get<0>(info.param);
  const bool makes = std::get<1>(info.param) == Reaction::kMakeWindows;
  std::string name = std::string(c.message) + "_" + c.provocation + (makes ? "_MakingWindows" : "_DestroyingItself");
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(
    Messages, WindowReentry,
    ::testing::Combine(::testing::ValuesIn(Cases()),
                       ::testing::Values(Reaction::kMakeWindows, Reaction::kDestroyItself)),
    CaseName);

// The table itself: an object's address lasts while it lives, however many
// others come and go, and a handle of a gone object finds nothing, even
// once its slot serves another.
TEST(HandleTable, AnObjectStaysWhereItIsWhileOthersComeAndGo) {
  struct Tag {};
  HandleTable<std::string, Tag> table;
  const Handle<Tag> first = table.Create("first");
  const std::string* where = table.Find(first);
  ASSERT_NE(where, nullptr);
  std::vector<Handle<Tag>> others;
  for (int i = 0; i < 1000; ++i) others.push_back(table.Create(std::to_string(i)));
  for (std::size_t i = 0; i < others.size(); i += 2) EXPECT_TRUE(table.Destroy(others[i]));
  for (int i = 0; i < 500; ++i) table.Create("again");
  EXPECT_EQ(table.Find(first), where);
  EXPECT_EQ(*where, "first");

  // A stale handle, even with its slot reused, and handles never made.
  EXPECT_EQ(table.Find(others[0]), nullptr);
  EXPECT_FALSE(table.Destroy(others[0]));
  EXPECT_EQ(table.Find(Handle<Tag>{}), nullptr);
  EXPECT_EQ(table.Find(Handle<Tag>(0xFFFFu)), nullptr);
  EXPECT_EQ(table.Find(Handle<Tag>(first.value ^ 0x10000u)), nullptr);
  EXPECT_TRUE(table.Destroy(first));
  EXPECT_EQ(table.Find(first), nullptr);
}

}  // namespace
}  // namespace platform

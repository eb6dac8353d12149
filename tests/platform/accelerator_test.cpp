// Accelerator keys: which keys an entry takes, the menu being told before
// the command, grayed items sending nothing, and keys inside menu mode left
// to the menu.
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/resource.h"
#include "tests/platform/menu_test_support.h"

namespace test {
// The accelerator table and the menu, both numbered 101, are loaded from this module, so the
// command numbers expected below must agree with its entries.
extern const platform::ResourceModule kMenuResources;
}

namespace platform {
namespace {

using namespace menu_test;

// Adds a loaded accelerator table to the menu fixture. A test queues keys with the driver, runs
// the main loop and then compares the journal of messages the window received.
class AcceleratorTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    instance = CreateModuleInstance(&test::kMenuResources);
    // A fatal failure here keeps the test's body from running, so the tests can use both handles
    // without checking them.
    ASSERT_TRUE(instance);
    accelerators = LoadAccelerators(instance, MAKEINTRESOURCE(101));
    ASSERT_TRUE(accelerators);
  }
  void TearDown() override {
    DestroyModuleInstance(instance);
    MenuTest::TearDown();
  }

  // The program's main loop.
  void RunMainLoop(HWND window) {
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
      // A key that is taken must skip the two calls below, or the window would get the key itself
      // besides its command.
      if (TranslateAccelerator(window, accelerators, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }

  HINSTANCE instance;
  HACCEL accelerators;
};

// Messages are built by hand and given straight to TranslateAccelerator, without the driver or the
// loop, so that message, key and modifiers can be paired freely.
TEST_F(AcceleratorTest, AnEntryTakesItsKeyWithExactlyItsModifiers) {
  const HWND window = MainWindow(nullptr);
  // Each modifier is a bit of its own, so a case can join several with |.
  enum Mods { kNone = 0, kShift = 1, kControl = 2, kAlt = 4 };
  // Key codes and character codes share one range of numbers, so the kind of message decides what
  // a code means: 'k' in WM_CHAR gives 300, while 'K' in WM_KEYDOWN is a key and is not taken.
  const struct {
    const char* what;
    UINT message;
    WPARAM key;
    int modifiers;
    int command;  // 0: not taken
  } cases[] = {
      {"Ctrl+F1", WM_KEYDOWN, VK_F1, kControl, 201},
      {"F1 alone", WM_KEYDOWN, VK_F1, kNone, 0},
      {"Ctrl+Shift+F1 is another key", WM_KEYDOWN, VK_F1, kControl | kShift, 0},
      {"Alt+Shift+F2", WM_SYSKEYDOWN, VK_F2, kAlt | kShift, 203},
      {"Alt+F2", WM_SYSKEYDOWN, VK_F2, kAlt, 204},
      {"F12, a second key of the same command", WM_KEYDOWN, VK_F12, kNone, 204},
      {"Ctrl+Alt+Shift+F2", WM_SYSKEYDOWN, VK_F2, kControl | kAlt | kShift, 205},
      {"F4", WM_KEYDOWN, VK_F4, kNone, 211},
      {"Shift+F4", WM_KEYDOWN, VK_F4, kShift, 213},
      {"Shift+F6", WM_KEYDOWN, VK_F6, kShift, 245},
      {"a key going up", WM_KEYUP, VK_F4, kNone, 0},
      {"the character k", WM_CHAR, 'k', kNone, 300},
      {"the key K is no character", WM_KEYDOWN, 'K', kNone, 0},
      {"the character K is another", WM_CHAR, 'K', kShift, 0},
      {"Alt+ä", WM_SYSCHAR, 0xE4, kAlt, 301},
      {"ä without Alt", WM_CHAR, 0xE4, kNone, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    journal.clear();
    MSG msg;
    msg.hwnd = window;
    msg.message = c.message;
    msg.wParam = c.key;
    // The modifiers travel in the message's lParam. Ctrl+Shift+F1 sets MK_SHIFT and MK_CONTROL,
    // which is one more than the entry for 201 wants, so it is refused.
    msg.lParam = ((c.modifiers & kShift) ? MK_SHIFT : 0) | ((c.modifiers & kControl) ? MK_CONTROL : 0) |
                 ((c.modifiers & kAlt) ? MK_ALT : 0);
    EXPECT_EQ(TranslateAccelerator(window, accelerators, &msg) != 0, c.command != 0);
    if (c.command != 0) {
      // Comparing the whole journal also shows that the command is sent once and that, with no
      // menu on the window, no menu message goes before it.
      EXPECT_EQ(journal, std::vector<std::string>{"WM_COMMAND " + std::to_string(c.command) + " 1"});
    } else {
      EXPECT_TRUE(journal.empty());
    }
  }
  MSG msg;
  msg.message = WM_KEYDOWN;
  msg.wParam = VK_F4;
  // F4 has an entry in the loaded table, so it is the unknown handle that makes this call refuse.
  EXPECT_FALSE(TranslateAccelerator(window, HACCEL(0x999u), &msg));
  EXPECT_FALSE(TranslateAccelerator(window, accelerators, nullptr));
}

// The journals tell three outcomes apart: a command, a key taken in silence, and a key passed on.
// A grayed item's key leaves the menu messages but no key message, so it does not fall through to
// the window.
TEST_F(AcceleratorTest, TheMenuHearsFirstAndAGrayedItemsKeyDoesNothing) {
  const HMENU menu = LoadMenu(instance, MAKEINTRESOURCE(101));
  const HWND window = MainWindow(menu);
  const struct {
    const char* what;
    WORD key;
    bool shift, control, alt;
    std::vector<std::string> journal;
  } cases[] = {
      {"an item's key", VK_F1, false, true, false,
       {"WM_INITMENU", "WM_INITMENUPOPUP 0", "WM_COMMAND 201 1"}},
      {"a grayed item's key is taken and sends nothing", VK_F2, true, false, true,
       {"WM_INITMENU", "WM_INITMENUPOPUP 0"}},
      {"an item of a grayed popup", VK_F3, false, false, false, {"WM_INITMENU", "WM_INITMENUPOPUP 1"}},
      {"a command outside the menu", VK_F6, false, false, false, {"WM_COMMAND 244 1"}},
      {"a key of no entry reaches the window", VK_F5, false, false, false, {"WM_KEYDOWN 133"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    journal.clear();
    // The step holds the case by reference, which is sound because the loop on the next line runs
    // it before the case changes.
    driver.Then([&](HeadlessDriver& d) { d.Key(c.key, c.shift, c.control, c.alt); });
    RunMainLoop(window);
    EXPECT_EQ(journal, c.journal);
  }

  // What the window does in WM_INITMENUPOPUP decides: enabled there, the
  // item's key sends its command.
  react = [](HWND w, UINT message, WPARAM, LPARAM lParam) {
    // The item's state has to be read after this message. Read before it, 203 would still be
    // grayed and its key would send nothing.
    if (message == WM_INITMENUPOPUP && InitMenuPopupPosition(lParam) == 0) {
      EnableMenuItem(GetMenu(w), 203, MF_BYCOMMAND | MF_ENABLED);
    }
  };
  journal.clear();
  driver.Then([](HeadlessDriver& d) { d.Key(VK_F2, true, false, true); });
  RunMainLoop(window);
  EXPECT_EQ(JournalWith("COMMAND"), std::vector<std::string>{"WM_COMMAND 203 1"});
  // And grayed there, it sends nothing even though it was enabled before.
  react = [](HWND w, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITMENUPOPUP) EnableMenuItem(GetMenu(w), 201, MF_BYCOMMAND | MF_GRAYED);
  };
  journal.clear();
  driver.Then([](HeadlessDriver& d) { d.Key(VK_F1, false, true, false); });
  RunMainLoop(window);
  EXPECT_TRUE(JournalWith("COMMAND").empty());
}

// Were the table applied in menu mode too, the journal would hold 211, 201 and 211 instead of the
// single 211 from the last F4.
TEST_F(AcceleratorTest, KeysInsideMenuModeBelongToTheMenu) {
  const HWND window = MainWindow(SampleBar());
  driver.Then([](HeadlessDriver& d) {
    d.Key(VK_F10);
    d.Key(VK_DOWN);
    d.Key(VK_F4);                     // the table's key for 211: not translated here
    d.Key(VK_F1, false, true, false);  // nor Ctrl+F1
    d.Key(VK_ESCAPE);
    // The first Escape closes the popup that Down opened and the second leaves the menu bar. With
    // only one, the last F4 would still go to the menu.
    d.Key(VK_ESCAPE);
    d.Key(VK_F4);  // back in the main loop
  });
  RunMainLoop(window);
  EXPECT_EQ(JournalWith("COMMAND"), std::vector<std::string>{"WM_COMMAND 211 1"});
}

TEST_F(AcceleratorTest, KeysInsideAModalDialogAreNoAccelerators) {
  const HWND window = MainWindow(nullptr);
  // F4 (command 211) opens a message box, as a command opens a dialog.
  react = [](HWND w, UINT message, WPARAM wParam, LPARAM) {
    // The box runs its own message loop inside this handler, and that loop does not consult the
    // table. The main loop goes on only when MessageBox returns.
    if (message == WM_COMMAND && wParam == 211) MessageBox(w, "Kirjaus", "Saldora", MB_OK);
  };
  // Each key is a step of its own, so Ctrl+F1 comes while the box is open and Return closes it
  // before the second Ctrl+F1.
  driver.Then([](HeadlessDriver& d) { d.Key(VK_F4); })
      .Then([](HeadlessDriver& d) { d.Key(VK_F1, false, true, false); })  // in the box: not 201
      .Then([](HeadlessDriver& d) { d.Key(VK_RETURN); })
      .Then([](HeadlessDriver& d) { d.Key(VK_F1, false, true, false); });  // in the main loop again
  RunMainLoop(window);
  // The extra parentheses keep the macro from splitting the braced list at its comma.
  EXPECT_EQ(JournalWith("COMMAND"), (std::vector<std::string>{"WM_COMMAND 211 1", "WM_COMMAND 201 1"}));
}

}  // namespace
}  // namespace platform

// Menu objects: building them by hand and from MENU resources, reading their
// items back, and changing items by command and by position.
#include <gtest/gtest.h>

#include <string>

#include "platform/resource.h"
#include "tests/platform/menu_test_support.h"

namespace test {
// The menus here were compiled from a resource script. LoadMenuTest compares menu 101 of this
// module with the same expected lines as the handwritten kHandMade, so a change to either must be
// made in both, and in the expected lines.
extern const platform::ResourceModule kMenuResources;
}

namespace platform {
namespace {

using namespace menu_test;

// Reads an item's text through a 63-character buffer. A missing item gives an empty string,
// because GetMenuString then answers 0 and empties the buffer.
std::string TextOf(HMENU menu, UINT item, UINT flags) {
  char buffer[64];
  const int length = GetMenuString(menu, item, buffer, sizeof buffer, flags);
  // The count returned leaves out the terminating zero, and for a text that was cut it is the
  // count copied, so the two sizes agree in both cases.
  EXPECT_EQ(static_cast<std::size_t>(length), std::string(buffer).size());
  return buffer;
}

// Each test gets a fresh sample bar, so changes to items don't carry over from one test to the
// next. DestroyMenu takes the popups along with the bar, so a test frees by hand only menus that
// it leaves unattached.
class MenuObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { bar = SampleBar(); }
  void TearDown() override { DestroyMenu(bar); }
  // Looks in whatever bar holds at the time of the call, so a popup handle needed after the bar
  // changes or goes must be fetched first.
  HMENU Popup(int position) const { return GetSubMenu(bar, position); }
  HMENU bar;
};

TEST_F(MenuObjectTest, ItemsReadBackAsTheyWereAppended) {
  ASSERT_EQ(GetMenuItemCount(bar), 4);
  const HMENU file = Popup(0);
  ASSERT_TRUE(file);
  // Separators count as items: New, Open, Save, the separator and Exit make five, at positions 0
  // to 4, so position 5 below is the first one outside.
  EXPECT_EQ(GetMenuItemCount(file), 5);
  EXPECT_EQ(GetMenuItemID(file, 0), kNew);
  EXPECT_EQ(GetMenuItemID(file, 3), 0u);  // a separator
  EXPECT_EQ(GetMenuItemID(bar, 0), kNoMenuItem);  // a popup has no command
  EXPECT_EQ(GetMenuItemID(file, 5), kNoMenuItem);
  // A null handle answers both for an item that opens no popup and for a position past the end.
  EXPECT_EQ(GetSubMenu(file, 0), HMENU{});
  EXPECT_EQ(GetSubMenu(bar, 4), HMENU{});

  EXPECT_EQ(TextOf(file, kNew, MF_BYCOMMAND), "&Uusi\tCtrl+F1");
  EXPECT_EQ(TextOf(bar, 2, MF_BYPOSITION), "&Yll\xE4pito");
  EXPECT_EQ(TextOf(bar, kSaveDisplay, MF_BYCOMMAND), "Talleta &n\xE4ytt\xF6");  // found in a popup
  // Room for four characters and the terminating zero: the text is cut to "&Uus" and the answer is
  // 4, not the full length.
  char small[5];
  EXPECT_EQ(GetMenuString(file, kNew, small, sizeof small, MF_BYCOMMAND), 4);
  EXPECT_STREQ(small, "&Uus");
  // The buffer still holds "&Uus" here, so the empty string afterwards shows that a failed call
  // clears it.
  EXPECT_EQ(GetMenuString(file, 999, small, sizeof small, MF_BYCOMMAND), 0);
  EXPECT_STREQ(small, "");

  // States are compared whole: a popup answers MF_POPUP alone, without the item count that Windows
  // puts in the high byte.
  EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION), MF_POPUP);
  EXPECT_EQ(GetMenuState(file, 3, MF_BYPOSITION), MF_SEPARATOR);
  EXPECT_EQ(GetMenuState(bar, kSave, MF_BYCOMMAND), MF_GRAYED);
  EXPECT_EQ(GetMenuState(bar, kSaveDisplay, MF_BYCOMMAND), MF_CHECKED);
  EXPECT_EQ(GetMenuState(Popup(1), 2, MF_BYPOSITION), MF_DISABLED);  // the inactive label
  EXPECT_EQ(GetMenuState(bar, 999, MF_BYCOMMAND), kNoMenuItem);
}

TEST_F(MenuObjectTest, EnableAndCheckAnswerThePreviousStateByCommandOrByPosition) {
  const HMENU file = Popup(0);
  const HMENU view = Popup(1);
  struct Case {
    const char* what;
    bool check;  // CheckMenuItem, else EnableMenuItem
    HMENU menu;
    UINT item;
    UINT flags;
    // The state before the call, or -1 when the item isn't found, hence a signed type and the
    // casts in the table.
    int answer;
    HMENU stateMenu;
    UINT stateItem;  // a command, or a position in the bar
    UINT state;      // afterwards
  };
  // The rows run in order on one menu and lean on each other. The second expects grayed because
  // the first grayed kNew, and the last expects kTransactions still checked from an earlier row.
  // Adding, moving or removing a row can change what later rows must expect.
  const Case cases[] = {
      {"gray an item by command through the bar", false, bar, kNew, MF_BYCOMMAND | MF_GRAYED, MF_ENABLED, file,
       kNew, MF_GRAYED},
      {"enable it again, answering grayed", false, bar, kNew, MF_BYCOMMAND | MF_ENABLED,
       static_cast<int>(MF_GRAYED), file, kNew, MF_ENABLED},
      {"disable without gray", false, file, kOpen, MF_BYCOMMAND | MF_DISABLED, MF_ENABLED, file, kOpen,
       MF_DISABLED},
      {"enable by position", false, file, 2, MF_BYPOSITION | MF_ENABLED, static_cast<int>(MF_GRAYED), file,
       kSave, MF_ENABLED},
      {"gray a bar title by position", false, bar, 1, MF_BYPOSITION | MF_GRAYED, MF_ENABLED, bar, 1,
       MF_POPUP | MF_GRAYED},
      {"a position outside the menu", false, file, 9, MF_BYPOSITION | MF_GRAYED, -1, file, kNew, MF_ENABLED},
      {"a command nowhere in the menu", false, bar, 999, MF_BYCOMMAND | MF_GRAYED, -1, file, kExit, MF_ENABLED},
      {"by command 2 is an id, not a position", false, file, 2, MF_BYCOMMAND | MF_GRAYED, -1, file, kSave,
       MF_ENABLED},
      {"check by command through the bar", true, bar, kTransactions, MF_BYCOMMAND | MF_CHECKED,
       MF_UNCHECKED, view, kTransactions, MF_CHECKED},
      {"checking keeps the gray", true, view, 5, MF_BYPOSITION | MF_CHECKED, MF_UNCHECKED, view, kGraphics,
       MF_GRAYED | MF_CHECKED},
      {"uncheck answers checked", true, bar, kSaveDisplay, MF_BYCOMMAND | MF_UNCHECKED,
       static_cast<int>(MF_CHECKED), bar, kSaveDisplay, MF_UNCHECKED},
      {"check a missing item", true, view, 999, MF_BYCOMMAND | MF_CHECKED, -1, view, kTransactions,
       MF_CHECKED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int answer = c.check ? CheckMenuItem(c.menu, c.item, c.flags) : EnableMenuItem(c.menu, c.item, c.flags);
    EXPECT_EQ(answer, c.answer);
    // The bar has four titles, and the sample's command ids start at 201, so a number below 4 with
    // the bar must be a position: 1 is the view title, while kSaveDisplay (233) is looked up as a
    // command.
    const UINT by = c.stateMenu == bar && c.stateItem < 4 ? MF_BYPOSITION : MF_BYCOMMAND;
    // Read after failed calls too, to show that an answer of -1 left the item named in the row as
    // it was.
    EXPECT_EQ(GetMenuState(c.stateMenu, c.stateItem, by), c.state);
  }
}

TEST_F(MenuObjectTest, ModifyReplacesAnItemsTextIdAndState) {
  const HMENU view = Popup(1);
  // As the program switches its graphics item: same id, a new text.
  ASSERT_TRUE(ModifyMenu(bar, kGraphics, MF_BYCOMMAND | MF_STRING | MF_CHECKED, kGraphics, "&Grafiikka OFF"));
  // The change was asked of the bar but shows in the view popup: by command, ModifyMenu searches
  // the popups as well.
  EXPECT_EQ(TextOf(view, kGraphics, MF_BYCOMMAND), "&Grafiikka OFF");
  EXPECT_EQ(GetMenuState(view, kGraphics, MF_BYCOMMAND), MF_CHECKED);  // the old gray is gone

  // By position, with a new id: the old id is gone.
  ASSERT_TRUE(ModifyMenu(view, 0, MF_BYPOSITION | MF_GRAYED, 250, "&Uusi n\xE4kym\xE4"));
  EXPECT_EQ(GetMenuItemID(view, 0), 250u);
  EXPECT_EQ(GetMenuState(view, kTransactions, MF_BYCOMMAND), kNoMenuItem);
  EXPECT_EQ(GetMenuState(view, 250, MF_BYCOMMAND), MF_GRAYED);
  // Still six items, as the new item took the old one's place instead of being added.
  EXPECT_EQ(GetMenuItemCount(view), 6);

  // A popup item replaced by a command destroys the popup it opened.
  const HMENU help = Popup(3);
  // The help handle had to be taken before this call, since afterwards position 3 no longer leads
  // to it.
  ASSERT_TRUE(ModifyMenu(bar, 3, MF_BYPOSITION | MF_STRING, kHelp, "&Ohje!"));
  EXPECT_FALSE(IsMenu(help));
  EXPECT_EQ(GetMenuItemID(bar, 3), kHelp);
  // A command replaced by a popup.
  const HMENU extra = CreatePopupMenu();
  AppendMenu(extra, MF_STRING, 900, "&Lis\xE4");
  // MF_POPUP isn't passed: the menu handle given in place of an id is enough to make the item a
  // popup. From here on extra belongs to the bar and goes with it in TearDown.
  ASSERT_TRUE(ModifyMenu(bar, 3, MF_BYPOSITION, extra, "&Muuta"));
  EXPECT_EQ(GetSubMenu(bar, 3), extra);

  EXPECT_FALSE(ModifyMenu(bar, 999, MF_BYCOMMAND, 1, "x"));
  EXPECT_FALSE(ModifyMenu(bar, 0, MF_BYPOSITION, HMENU(0x12345u), "no such popup"));
  EXPECT_TRUE(IsMenu(Popup(0)));  // a refused change leaves the item alone
}

TEST_F(MenuObjectTest, DestroyedAndForeignHandlesAreRefused) {
  const HMENU file = Popup(0);
  ASSERT_TRUE(DestroyMenu(bar));
  EXPECT_FALSE(IsMenu(bar));
  EXPECT_FALSE(IsMenu(file));  // its popups went with it
  // Four kinds of bad handle: a destroyed bar, a popup destroyed through its bar, a made-up value
  // and null. Each must get the failure answer of the function called.
  for (HMENU gone : {bar, file, HMENU(0x7777u), HMENU{}}) {
    SCOPED_TRACE(gone.value);
    EXPECT_EQ(GetMenuItemCount(gone), -1);
    EXPECT_EQ(GetMenuState(gone, 0, MF_BYPOSITION), kNoMenuItem);
    EXPECT_EQ(EnableMenuItem(gone, 0, MF_BYPOSITION | MF_GRAYED), -1);
    EXPECT_FALSE(AppendMenu(gone, MF_STRING, 1, "x"));
    EXPECT_FALSE(DestroyMenu(gone));
  }
  // A new menu in the freed slot is not the old one.
  bar = CreateMenu();
  // If the new menu got the old value, a stale handle would reach it unnoticed. Storing it in bar
  // also gives TearDown a live menu to destroy.
  EXPECT_NE(bar, file);
  EXPECT_FALSE(IsMenu(file));

  const HMENU popup = CreatePopupMenu();
  // A menu inside itself would make a walk such as Describe recurse without end.
  EXPECT_FALSE(AppendMenu(popup, MF_POPUP, popup, "itself"));
  DestroyMenu(popup);
}

// A module written by hand, as the resource compiler would write it.
constexpr MenuItemTemplate kFileItems[] = {
    {"&Uusi\tCtrl+F1", 201, 0, {}},
    {"&Talleta", 203, MF_GRAYED, {}},
    {"", 0, MF_SEPARATOR, {}},
    {"&Lopeta", 208, 0, {}},
};
// Used twice: as the popup under the second bar title and, by itself, as the top level of the menu
// named PIENI.
constexpr MenuItemTemplate kViewItems[] = {
    {"&Tapahtumien katselu", 221, MF_CHECKED, {}},
    {"Vuosiraportit:", 0, MF_DISABLED, {}},
};
// The last member links a title to its popup's items, so the item arrays have to be declared
// before this one.
constexpr MenuItemTemplate kBarItems[] = {
    {"T&iedosto", 0, MF_POPUP, kFileItems},
    {"&Katselu", 0, MF_POPUP | MF_GRAYED, kViewItems},
};
// The first menu is found by its number, 101, the second by its name, with 0 in place of a number.
constexpr MenuTemplate kMenus[] = {{{101, {}}, kBarItems}, {{0, "PIENI"}, kViewItems}};
constexpr ResourceModule kHandMade{"handmade", {}, kMenus, {}, {}, {}, {}, {}};

// What a loaded menu holds, one line per item, popups indented.
void Describe(HMENU menu, const std::string& indent, std::vector<std::string>& lines) {
  // A refused handle gives a count of -1, so the loop adds no lines for it.
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    std::string line = indent + TextOf(menu, static_cast<UINT>(i), MF_BYPOSITION);
    // Popups and separators have no command to show. A label does get its id, which is why the
    // expected lines have "Vuosiraportit: #0 inactive".
    if ((state & MF_POPUP) == 0 && (state & MF_SEPARATOR) == 0) line += " #" + std::to_string(GetMenuItemID(menu, i));
    if (state & MF_SEPARATOR) line += "----";
    if (state & MF_GRAYED) line += " grayed";
    if (state & MF_DISABLED) line += " inactive";
    if (state & MF_CHECKED) line += " checked";
    lines.push_back(line);
    // The title is already in the list, so its items follow it, two spaces further in: item 203
    // becomes "  &Talleta #203 grayed".
    if (state & MF_POPUP) Describe(GetSubMenu(menu, i), indent + "  ", lines);
  }
}

TEST(LoadMenuTest, MenusComeFromTheModulesTemplates) {
  const std::vector<std::string> expected = {
      "T&iedosto",        "  &Uusi\tCtrl+F1 #201", "  &Talleta #203 grayed",  "  ----",
      "  &Lopeta #208",   "&Katselu grayed",       "  &Tapahtumien katselu #221 checked",
      "  Vuosiraportit: #0 inactive",
  };
  const struct {
    const char* what;
    const ResourceModule* module;
  } modules[] = {{"written by hand", &kHandMade}, {"compiled from a script", &test::kMenuResources}};
  for (const auto& m : modules) {
    SCOPED_TRACE(m.what);
    const HINSTANCE instance = CreateModuleInstance(m.module);
    ASSERT_TRUE(instance);
    const HMENU menu = LoadMenu(instance, MAKEINTRESOURCE(101));
    ASSERT_TRUE(menu);
    std::vector<std::string> lines;
    Describe(menu, "", lines);
    EXPECT_EQ(lines, expected);
    // Each load is a menu of its own, to change as the window likes.
    const HMENU again = LoadMenu(instance, "#101");
    ASSERT_TRUE(again);
    // "#101" and MAKEINTRESOURCE(101) name the same template, yet the handles differ. Enabling 203
    // in the second menu must leave it grayed in the first.
    EXPECT_NE(again, menu);
    EnableMenuItem(again, 203, MF_BYCOMMAND | MF_ENABLED);
    EXPECT_EQ(GetMenuState(menu, 203, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(LoadMenu(instance, "missing"), HMENU{});
    // No window has taken these menus, so the test must destroy them itself.
    DestroyMenu(menu);
    DestroyMenu(again);
    DestroyModuleInstance(instance);
  }
  const HINSTANCE instance = CreateModuleInstance(&kHandMade);
  const HMENU named = LoadMenu(instance, "pieni");  // names match without case
  EXPECT_EQ(GetMenuItemCount(named), 2);
  DestroyMenu(named);
  DestroyModuleInstance(instance);
}

// Handles no message itself, so the menu behaviour tested below comes from the platform's default
// handling.
LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

TEST(WindowMenuTest, AWindowShowsItsClassMenuAndTakesItAlongWhenDestroyed) {
  HeadlessDriver driver(60, 20);
  const HINSTANCE instance = CreateModuleInstance(&test::kMenuResources);
  WNDCLASS windowClass;
  windowClass.lpfnWndProc = PlainProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = "WithMenu";
  windowClass.lpszMenuName = MAKEINTRESOURCE(101);
  ASSERT_TRUE(RegisterClass(&windowClass));
  // The menu argument is null, so the window gets the menu named in its class, loaded from the
  // class's instance.
  const HWND window = CreateWindow("WithMenu", "Saldora", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 320, 160,
                                   nullptr, nullptr, instance, nullptr);
  const HMENU menu = GetMenu(window);
  ASSERT_TRUE(IsMenu(menu));
  EXPECT_EQ(GetMenuItemCount(menu), 2);
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(client.bottom, 160 - 4 * kCellHeight);  // frame, caption and the menu row

  // Without the menu the row goes back to the client area.
  ASSERT_TRUE(SetMenu(window, nullptr));
  GetClientRect(window, &client);
  EXPECT_EQ(client.bottom, 160 - 3 * kCellHeight);
  ASSERT_TRUE(SetMenu(window, menu));
  // A refused handle leaves the current menu in place.
  EXPECT_FALSE(SetMenu(window, HMENU(0x4444u)));
  EXPECT_EQ(GetMenu(window), menu);

  const HMENU popup = GetSubMenu(menu, 0);
  // The menu must be attached again by now, as the window takes along only the menu it has. The
  // popup handle was fetched earlier because a destroyed menu can't be asked for it.
  DestroyWindow(window);
  EXPECT_FALSE(IsMenu(menu));
  EXPECT_FALSE(IsMenu(popup));
  DestroyModuleInstance(instance);
}

}  // namespace
}  // namespace platform

// The program's resources as the program loads them from its module: the
// texts in Windows-1252, the menu bar with its items, states and keys shown
// at the right, the accelerator table, the icons and cursors and the file
// dialogs' templates.
#include "platform/resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/charset.h"
#include "platform/styles.h"
#include "platform/virtual_keys.h"
#include "state/command_ids.h"
#include "tests/help/help_text_lines.h"

namespace saldora {
// Creates the program's module instance anew for each test and compares what the platform's
// lookups give back with tables written out by hand. Handles and template pointers come from that
// one instance, so they are used only inside the test that fetched them. The menu and the
// accelerator table are checked from several sides: first against literal numbers, then against
// each other, then against the program's command constants. Changing a command number, a menu text
// or a key therefore means changing several tables here together.
extern const platform::ResourceModule kResources;
}

namespace platform {
namespace {

class SaldoraResourcesTest : public testing::Test {
 protected:
  // The assertion is fatal: gtest then skips the test's body, so no test looks anything up through
  // a null instance. TearDown still runs in that case.
  void SetUp() override {
    instance = CreateModuleInstance(&saldora::kResources);
    ASSERT_TRUE(instance);
  }
  void TearDown() override { DestroyModuleInstance(instance); }

  // The result is built from the returned length, not from a terminator in the buffer. A length of
  // 0 gives an empty string, which is how the test of missing error texts recognises an id without
  // a string.
  std::string String(UINT id) {
    char buffer[512];
    const int length = LoadString(instance, id, buffer, sizeof buffer);
    return std::string(buffer, static_cast<std::size_t>(length));
  }

  // Reports a missing menu without stopping, because gtest's fatal assertions work only in
  // functions returning void. The caller then gets an empty menu instead of a null reference:
  // loops over its popups run zero times, and the comparisons of item counts fail.
  const MenuTemplate& MainMenu() {
    const MenuTemplate* menu = FindMenuTemplate(instance, MAKEINTRESOURCE(101));
    EXPECT_NE(menu, nullptr);
    // Static, since the function returns a reference that must outlive the call.
    static const MenuTemplate kEmpty{};
    return menu ? *menu : kEmpty;
  }

  HINSTANCE instance = nullptr;
};

TEST_F(SaldoraResourcesTest, StringsArriveInWindows1252) {
  // The accented letters are single Windows-1252 bytes, \xE4 and \xF6. A hex escape swallows every
  // hex digit after it, so a text where one is followed by a digit or a letter from a to f needs
  // its literal split there. The % conversions are compared as plain text, widths included;
  // nothing is formatted here.
  const struct {
    UINT id;
    std::string_view expected;
  } cases[] = {
      {101, "Saldora"},
      {102, "Windows-ohjelma: Saldora"},
      {901, "HelpText"},
      {902, "SaldoraChild"},
      {903, "Saldora Help"},
      {600, "No room on disk for %s."},
      {602, "File %s not found."},
      {634, "Floppy disk changed Illegaly."},
      {680, "File already exists."},
      {700, "Kuukausi                      mk       %"},
      {708, std::string_view("_______________________________________________________________")},
      {709, "%3d  %-9s %-34s %12.2f%s %-17s"},
      {710, "no   pvm       Tapahtuma                                 Summa  Tili"},
      {711, "Yhteens\xE4  : %20.2f %12.2f %12.2f"},
      {715, "Keskim/kk: %14.2f (%3d kk)"},
      {720, "Vuosiraportti vuodelta %d: "},
      {729, "Ei voi avata:\n%s"},
      {734, "Tilitapahtumia ei voi lis\xE4t\xE4 ennenkuin\nkalenterivuosi on m\xE4\xE4ritelty!"},
      {736, "Tiedosto ei sovi t\xE4m\xE4n ohjelman k\xE4ytt\xF6\xF6n!"},
      {737, "Tiedosto on tehty aiemmalla versiolla!\nK\xE4yt\xE4 SDOCONV muunnosohjelmaa."},
      {739, "Tiedostolla ei ole nime\xE4,\nei voi tulostaa tekstitiedostoon!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(String(c.id), c.expected);
  }
}

// The table above holds the same string as a literal, whose length is hard to see. Building it
// from a count pins the length at 63.
TEST_F(SaldoraResourcesTest, TheUnderlineIsSixtyThreeUnderscores) {
  EXPECT_EQ(String(708), std::string(63, '_'));
}

TEST_F(SaldoraResourcesTest, ErrorCodesWithoutATextHaveNoString) {
  // The error texts are chosen as 600 + code; codes without a text fall back
  // to the caller's own wording, so these ids must stay empty.
  for (UINT id : {607u, 609u, 614u, 622u, 636u, 653u, 679u, 681u}) {
    // For example code 7 becomes id 607, for which LoadString must report length 0; code 2 becomes
    // 602, which has a text in the table above.
    SCOPED_TRACE(id);
    EXPECT_EQ(String(id), "");
  }
}

// One expected item of a popup; an empty text with id 0 and no flags
// stands for a separator.
struct Item {
  // Holds the whole item text, with the & that marks the mnemonic and, after a tab, the key shown
  // at the right.
  std::string_view text;
  UINT id;
  UINT flags;
};
constexpr Item kSeparator{"", 0, MF_SEPARATOR};

TEST_F(SaldoraResourcesTest, MenuBarHasItsPopupsInOrderWithItemsAndInitialStates) {
  // Compared by position, so the order of rows is part of what is tested. The label
  // "Vuosiraportit:" has id 0 like a separator, but carries a text and MF_DISABLED instead of
  // MF_SEPARATOR.
  const struct {
    std::string_view popup;
    std::vector<Item> items;
  } popups[] = {
      {"T&iedosto",
       {{"&Uusi\tCtrl+F1", 201, MF_ENABLED},
        {"&Avaa...\tCtrl+F2", 202, MF_ENABLED},
        {"&Talleta", 203, MF_GRAYED},
        {"Talleta t&iedostoon...\tAlt+F2", 204, MF_GRAYED},
        kSeparator,
        {"&Kirjoittimelle...", 205, MF_GRAYED},
        {"Tulosta t&ekstitiedostoon...\tShift+F7", 207, MF_GRAYED},
        kSeparator,
        {"&Lopeta", 208, MF_ENABLED}}},
      {"&Tilitapahtumat",
       {{"&Kirjaus...\tF4", 211, MF_ENABLED},
        {"&Palautus...\tShift+F4", 213, MF_GRAYED},
        kSeparator,
        {"&Etsi...", 214, MF_GRAYED},
        {"Etsi &seuraava\tF3", 215, MF_GRAYED}}},
      {"&Katselu",
       {{"&Tapahtumien katselu", 221, MF_GRAYED},
        kSeparator,
        {"Vuosiraportit:", 0, MF_DISABLED},
        {"   Kok. saldot k&uukausittain", 222, MF_GRAYED},
        {"   Kok. saldot t&ileitt\xE4in", 223, MF_GRAYED},
        {"   &Tilien saldot kuukausittain", 224, MF_GRAYED},
        kSeparator,
        {"&Kuukausiraportit", 225, MF_GRAYED},
        kSeparator,
        {"&Grafiikka ON", 313, MF_GRAYED}}},
      {"&Yll\xE4pito",
       {{"&Tilinimet...\tF5", 231, MF_ENABLED},
        {"&M\xE4\xE4ritykset...\tF8", 232, MF_ENABLED},
        {"Talleta &n\xE4ytt\xF6", 233, MF_ENABLED | MF_UNCHECKED}}},
      {"&Help",
       {{"&Help...\tF1", 241, MF_ENABLED},
        {"&Info...\tF9", 242, MF_ENABLED},
        {"&Tietoja ohjelmasta...", 243, MF_ENABLED}}},
  };

  const MenuTemplate& menu = MainMenu();
  // Fatal, as is the count of items further down: the loops index the menu and the table with the
  // same number, and unequal sizes would read past the end of one of them.
  ASSERT_EQ(menu.items.size(), std::size(popups));
  for (std::size_t p = 0; p < std::size(popups); ++p) {
    const MenuItemTemplate& popup = menu.items[p];
    SCOPED_TRACE(std::string(popups[p].popup));
    EXPECT_EQ(popup.text, popups[p].popup);
    EXPECT_EQ(popup.flags, MF_POPUP);
    ASSERT_EQ(popup.items.size(), popups[p].items.size());
    for (std::size_t i = 0; i < popup.items.size(); ++i) {
      SCOPED_TRACE(i);
      const MenuItemTemplate& item = popup.items[i];
      const Item& expected = popups[p].items[i];
      EXPECT_EQ(item.text, expected.text);
      EXPECT_EQ(item.id, expected.id);
      // The whole flag word must be equal, so a stray extra flag fails as well as a missing one.
      EXPECT_EQ(item.flags, expected.flags);
      // No item opens a further popup; the other menu tests rely on this by walking just two
      // levels.
      EXPECT_TRUE(item.items.empty());
    }
  }
}

TEST_F(SaldoraResourcesTest, KeyTextsOfTheMenuMatchTheAcceleratorTable) {
  // Every key shown after a tab in a menu item is one the accelerator table
  // translates into that item's command.
  const AcceleratorTable* table =
      FindAcceleratorTable(LoadAccelerators(instance, MAKEINTRESOURCE(101)));
  ASSERT_NE(table, nullptr);
  // Translates a shown key text into what the accelerator table stores. A menu item with a new key
  // text needs a row here, or the check of named fails.
  const struct {
    std::string_view text;
    WORD key;
    WORD modifiers;
  } names[] = {
      {"Ctrl+F1", VK_F1, FCONTROL}, {"Ctrl+F2", VK_F2, FCONTROL}, {"Alt+F2", VK_F2, FALT},
      {"Shift+F7", VK_F7, FSHIFT},  {"F4", VK_F4, 0},             {"Shift+F4", VK_F4, FSHIFT},
      {"F3", VK_F3, 0},             {"F5", VK_F5, 0},             {"F8", VK_F8, 0},
      {"F1", VK_F1, 0},             {"F9", VK_F9, 0},
  };
  for (const MenuItemTemplate& popup : MainMenu().items) {
    for (const MenuItemTemplate& item : popup.items) {
      // For "&Avaa...\tCtrl+F2" the part after the tab is "Ctrl+F2", which the names give as VK_F2
      // with FCONTROL; the table must then hold that key with FVIRTKEY | FCONTROL and command 202.
      // Items without a tab show no key and are passed over.
      const std::size_t tab = item.text.find('\t');
      if (tab == std::string_view::npos) continue;
      const std::string_view shown = item.text.substr(tab + 1);
      SCOPED_TRACE(std::string(shown));
      bool named = false;
      bool translated = false;
      for (const auto& n : names) {
        if (n.text != shown) continue;
        named = true;
        for (const AcceleratorEntry& entry : table->entries) {
          // Flags are compared for equality, not tested bit by bit, so the entry for Shift+F4
          // cannot stand in for plain F4.
          if (entry.key == n.key && entry.flags == (FVIRTKEY | n.modifiers) &&
              entry.command == item.id) {
            translated = true;
          }
        }
      }
      // Two separate results tell a key text unknown to this test from a key that the table does
      // not translate into the item's command.
      EXPECT_TRUE(named);
      EXPECT_TRUE(translated);
    }
  }
}

TEST_F(SaldoraResourcesTest, AcceleratorTableHasEveryKeyWithItsModifiersAndCommand) {
  const AcceleratorTable* table =
      FindAcceleratorTable(LoadAccelerators(instance, MAKEINTRESOURCE(101)));
  ASSERT_NE(table, nullptr);
  // Modifiers alone tell four of the commands apart: VK_F2 gives 202, 203, 204 or 205. Command 204
  // has two keys, Alt+F2 and F12, so a command may repeat while a combination may not.
  const struct {
    const char* keys;
    WORD key;
    WORD modifiers;
    WORD command;
  } cases[] = {
      {"Ctrl+F1", VK_F1, FCONTROL, 201},
      {"Ctrl+F2", VK_F2, FCONTROL, 202},
      {"Alt+Shift+F2", VK_F2, FALT | FSHIFT, 203},
      {"Alt+F2", VK_F2, FALT, 204},
      {"F12", VK_F12, 0, 204},
      {"Ctrl+Alt+Shift+F2", VK_F2, FCONTROL | FALT | FSHIFT, 205},
      {"Shift+F7", VK_F7, FSHIFT, 207},
      {"F4", VK_F4, 0, 211},
      {"Shift+F4", VK_F4, FSHIFT, 213},
      {"F3", VK_F3, 0, 215},
      {"F5", VK_F5, 0, 231},
      {"F8", VK_F8, 0, 232},
      {"F1", VK_F1, 0, 241},
      {"F9", VK_F9, 0, 242},
      {"F6", VK_F6, 0, 244},
      {"Shift+F6", VK_F6, FSHIFT, 245},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    // The search goes on after a match so that a duplicate shows as 2. With each of the 16
    // distinct combinations found exactly once, the comparison of sizes below leaves no room for
    // an extra entry.
    int found = 0;
    for (const AcceleratorEntry& entry : table->entries) {
      if (entry.key == c.key && entry.flags == (FVIRTKEY | c.modifiers)) {
        ++found;
        EXPECT_EQ(entry.command, c.command);
      }
    }
    EXPECT_EQ(found, 1) << "each key combination once";
  }
  // Nothing beyond these: Alt+F4 and F10 belong to the platform, and the
  // table holds no character keys.
  EXPECT_EQ(table->entries.size(), std::size(cases));
  for (const AcceleratorEntry& entry : table->entries) {
    EXPECT_TRUE(entry.flags & FVIRTKEY) << entry.command;
    // Tests the FALT bit alone, so Alt+F4 together with other modifiers is refused too, while F4
    // and Shift+F4 pass.
    EXPECT_FALSE(entry.key == VK_F4 && (entry.flags & FALT));
    EXPECT_NE(entry.key, VK_F10);
  }
}

// The menu and the keys send the commands the program answers: each item and
// each key against the program's constant for it.
TEST_F(SaldoraResourcesTest, EveryItemAndKeySendsTheProgramsCommand) {
  using namespace state;
  // Rows are found by the item's text, not by position, so the &, the leading spaces and the tab
  // with its key must be copied exactly from the menu.
  const struct {
    std::string_view text;
    UINT command;
  } items[] = {
      {"&Uusi\tCtrl+F1", CMD_NEW},
      {"&Avaa...\tCtrl+F2", CMD_OPEN},
      {"&Talleta", CMD_SAVE},
      {"Talleta t&iedostoon...\tAlt+F2", CMD_SAVE_AS},
      {"&Kirjoittimelle...", CMD_PRINT},
      {"Tulosta t&ekstitiedostoon...\tShift+F7", CMD_PRINT_TEXT},
      {"&Lopeta", CMD_EXIT},
      {"&Kirjaus...\tF4", CMD_ENTRY},
      {"&Palautus...\tShift+F4", CMD_RESTORE},
      {"&Etsi...", CMD_FIND},
      {"Etsi &seuraava\tF3", CMD_FIND_NEXT},
      {"&Tapahtumien katselu", CMD_VIEW_TRANSACTIONS},
      {"   Kok. saldot k&uukausittain", CMD_VIEW_TOTALS_BY_MONTH},
      {"   Kok. saldot t&ileitt\xE4in", CMD_VIEW_TOTALS_BY_ACCOUNT},
      {"   &Tilien saldot kuukausittain", CMD_VIEW_ACCOUNTS_BY_MONTH},
      {"&Kuukausiraportit", CMD_VIEW_MONTHLY},
      {"&Grafiikka ON", CMD_GRAPHICS},
      {"&Tilinimet...\tF5", CMD_ACCOUNT_NAMES},
      {"&M\xE4\xE4ritykset...\tF8", CMD_SETTINGS},
      {"Talleta &n\xE4ytt\xF6", CMD_SAVE_DISPLAY},
      {"&Help...\tF1", CMD_HELP},
      {"&Info...\tF9", CMD_INFO},
      {"&Tietoja ohjelmasta...", CMD_ABOUT},
  };
  // Counts the items that carry a command. The lookup below finds items without a row; the count
  // finds the opposite, since an item dropped from the menu leaves it below the 23 rows.
  std::size_t commands = 0;
  for (const MenuItemTemplate& popup : MainMenu().items) {
    for (const MenuItemTemplate& item : popup.items) {
      if (item.id == 0) continue;  // separators and the inactive label
      ++commands;
      SCOPED_TRACE(std::string(item.text));
      const auto* expected = std::find_if(std::begin(items), std::end(items),
                                          [&](const auto& i) { return i.text == item.text; });
      // Fatal because the next line reads through the pointer, which must not be the end of the
      // array.
      ASSERT_NE(expected, std::end(items));
      EXPECT_EQ(item.id, expected->command);
    }
  }
  EXPECT_EQ(commands, std::size(items));

  // Asks by the program's own constant, where the tests above use the literal 101, so the constant
  // has to name an existing table.
  const AcceleratorTable* table = FindAcceleratorTable(LoadAccelerators(instance, MAKEINTRESOURCE(IDM_MAIN)));
  ASSERT_NE(table, nullptr);
  const struct {
    WORD key;
    WORD modifiers;
    UINT command;
  } keys[] = {
      {VK_F1, FCONTROL, CMD_NEW},         {VK_F2, FCONTROL, CMD_OPEN},
      {VK_F2, FALT | FSHIFT, CMD_SAVE},   {VK_F2, FALT, CMD_SAVE_AS},
      {VK_F12, 0, CMD_SAVE_AS},           {VK_F2, FCONTROL | FALT | FSHIFT, CMD_PRINT},
      {VK_F7, FSHIFT, CMD_PRINT_TEXT},    {VK_F4, 0, CMD_ENTRY},
      {VK_F4, FSHIFT, CMD_RESTORE},       {VK_F3, 0, CMD_FIND_NEXT},
      {VK_F5, 0, CMD_ACCOUNT_NAMES},      {VK_F8, 0, CMD_SETTINGS},
      {VK_F1, 0, CMD_HELP},               {VK_F9, 0, CMD_INFO},
      {VK_F6, 0, CMD_NEXT_REPORT},        {VK_F6, FSHIFT, CMD_PREV_REPORT},
  };
  // Goes from the table's entries to the rows, so an entry without a row fails here. A row without
  // an entry is caught by the literal table of the test above.
  for (const AcceleratorEntry& entry : table->entries) {
    SCOPED_TRACE(testing::Message() << "key " << entry.key << " flags " << entry.flags);
    const auto* expected = std::find_if(std::begin(keys), std::end(keys), [&](const auto& k) {
      return k.key == entry.key && (FVIRTKEY | k.modifiers) == entry.flags;
    });
    ASSERT_NE(expected, std::end(keys));
    EXPECT_EQ(entry.command, expected->command);
  }
}

TEST_F(SaldoraResourcesTest, IconsAndCursorsArePresentAndDrawn) {
  const struct {
    const char* what;
    const PictureTemplate* picture;
  } cases[] = {
      {"program icon 1000", GetIconPicture(LoadIcon(instance, MAKEINTRESOURCE(1000)))},
      {"help icon 904", GetIconPicture(LoadIcon(instance, MAKEINTRESOURCE(904)))},
      {"help cursor 905", GetCursorPicture(LoadCursor(instance, MAKEINTRESOURCE(905)))},
      {"busy cursor 1003", GetCursorPicture(LoadCursor(instance, MAKEINTRESOURCE(1003)))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.picture, nullptr);
    EXPECT_GT(c.picture->width, 0);
    EXPECT_GT(c.picture->height, 0);
    // One pixel is stored for each cell: a picture of 32 by 32, say, must hold 1024.
    EXPECT_EQ(c.picture->pixels.size(),
              static_cast<std::size_t>(c.picture->width * c.picture->height));
    // A picture can have the right size and still show nothing; a single pixel that is not
    // transparent is enough to pass.
    bool drawn = false;
    for (int y = 0; y < c.picture->height; ++y) {
      for (int x = 0; x < c.picture->width; ++x) {
        if (PixelAt(*c.picture, x, y).kind != PixelKind::Transparent) drawn = true;
      }
    }
    EXPECT_TRUE(drawn);
  }
}

// The hot spot is the point of the cursor that counts as the mouse position. It has to be the top
// left pixel, and that pixel must be of the kind Color, so that the visible tip and the point
// clicked are the same.
TEST_F(SaldoraResourcesTest, HelpCursorPointsWithTheArrowsTip) {
  const PictureTemplate* cursor = GetCursorPicture(LoadCursor(instance, MAKEINTRESOURCE(905)));
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->hotX, 0);
  EXPECT_EQ(cursor->hotY, 0);
  EXPECT_EQ(PixelAt(*cursor, 0, 0).kind, PixelKind::Color);
}

// Each number asked for here does load as the other kind in the test of the pictures above, so a
// null result comes from the kind and not from an unused number.
TEST_F(SaldoraResourcesTest, IconsAndCursorsAreKeptApart) {
  // The numbers name one kind each: no icon under a cursor's number and the
  // other way round.
  EXPECT_EQ(LoadIcon(instance, MAKEINTRESOURCE(905)), nullptr);
  EXPECT_EQ(LoadIcon(instance, MAKEINTRESOURCE(1003)), nullptr);
  EXPECT_EQ(LoadCursor(instance, MAKEINTRESOURCE(1000)), nullptr);
  EXPECT_EQ(LoadCursor(instance, MAKEINTRESOURCE(904)), nullptr);
}

// These templates are found by name instead of by number. The listed control ids must be there,
// but further controls are allowed, so adding a label to a dialog does not break the test.
TEST_F(SaldoraResourcesTest, FileDialogTemplatesArePresent) {
  const struct {
    const char* name;
    std::string_view caption;
    std::vector<int> ids;
  } cases[] = {
      {"FILEOPEN", "Avaa tiedosto", {401, 402, 403, 404, IDOK, IDCANCEL}},
      {"FILESAVE", "Talleta tiedosto nimell\xE4...", {401, 402, IDOK, IDCANCEL}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DialogTemplate* dialog = FindDialogTemplate(instance, c.name);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->caption, c.caption);
    for (int id : c.ids) {
      SCOPED_TRACE(id);
      bool found = false;
      for (const DialogControlTemplate& control : dialog->controls) {
        if (control.id == id) found = true;
      }
      EXPECT_TRUE(found);
    }
  }
}

// The help window asks for its text by the name in string 901; names and
// types compare without regard to case.
TEST_F(SaldoraResourcesTest, HelpTextIsItsFortyFourLinesInWindows1252AndTheEndMarker) {
  // String 901 is "HelpText". The temporary string lives until the end of the whole expression, so
  // its c_str() stays valid during the call.
  const HRSRC found = FindResource(instance, String(901).c_str(), "text");
  ASSERT_TRUE(found);
  const HGLOBAL loaded = LoadResource(instance, found);
  const auto* bytes = static_cast<const char*>(LockResource(loaded));
  ASSERT_NE(bytes, nullptr);
  std::string expected;
  // The expected lines are kept in UTF-8 and converted one by one, so an accented letter of two
  // bytes becomes the single byte stored in the resource. Each line ends with a carriage return
  // and a line feed.
  for (std::string_view line : help_test::kHelpLines) expected += Utf8ToAnsi(line) + "\r\n";
  // The end marker is one backslash on a line of its own, three bytes with its line end.
  expected += "\\\r\n";
  // The length comes from the resource's size, taken from the found handle and not the loaded one,
  // so no terminator is needed and any surplus byte at the end fails the comparison.
  EXPECT_EQ(std::string(bytes, SizeofResource(instance, found)), expected);
  // Released only after the comparison, since bytes points into the loaded resource.
  FreeResource(loaded);
}

}  // namespace
}  // namespace platform

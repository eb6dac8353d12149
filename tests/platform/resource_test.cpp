// The resource calls over a module compiled at build time from
// tests/platform/resources/test.rc: what the compiler made of each kind of
// resource, how names are matched, and that handles of a destroyed instance
// or of another instance are refused.
#include "platform/resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/styles.h"
#include "platform/virtual_keys.h"

namespace test {
// A const object at namespace scope has internal linkage by default; extern makes this refer to
// the one shared definition. It stands outside the unnamed namespace, where it would name a
// different object.
extern const platform::ResourceModule kResources;
}

namespace platform {
namespace {

// A fresh instance of the test module for each test, ended afterwards.
class ResourceTest : public testing::Test {
 protected:
  // A fatal failure here skips the test body, though TearDown still runs.
  void SetUp() override {
    instance = CreateModuleInstance(&test::kResources);
    ASSERT_TRUE(instance);
  }
  // Ends whatever the field holds at that moment, so a test that replaces the instance must store
  // the new one in the field and end the old one itself.
  void TearDown() override { DestroyModuleInstance(instance); }

  // Loads a string by its returned length and checks that the length equals the distance to the
  // terminator, so it neither counts the NUL nor hides one inside the text. Texts must fit in 255
  // characters, or the comparison sees a cut one.
  std::string String(UINT id) {
    char buffer[256];
    const int length = LoadString(instance, id, buffer, sizeof buffer);
    EXPECT_EQ(static_cast<std::size_t>(length), std::strlen(buffer));
    return std::string(buffer, static_cast<std::size_t>(length));
  }

  HINSTANCE instance;
};

TEST_F(ResourceTest, StringsArriveInWindows1252) {
  // The expected texts are bytes: \xE4 is a single byte in 1252, where UTF-8 would give the two
  // bytes C3 A4 and fail. A hex escape swallows every hex digit after it, so a following letter
  // from a to f would need the literal split.
  const struct {
    UINT id;
    std::string_view expected;
  } cases[] = {
      {101, "Saldora"},
      {734, "Tilitapahtumia ei voi lis\xE4t\xE4 ennenkuin\nkalenterivuosi on m\xE4\xE4ritelty!"},
      {735, "V\xE4\xE4r\xE4 vuosi!"},
      {736, "T\xE4m\xE4"},
      {737, "Sanoi \"leijuvan\" ja \"x\", kenoviiva \\ ja\tsarkain"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(String(c.id), c.expected);
  }
}

// The range holds 128 byte values; without the five skipped ones, string 738 must consist of the
// remaining 123 in ascending order.
TEST_F(ResourceTest, EveryCharacterOf1252AboveAsciiSurvives) {
  std::string expected;
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    // Windows-1252 assigns no character to these five values.
    if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D) continue;
    expected += static_cast<char>(byte);
  }
  EXPECT_EQ(String(738), expected);
}

// The size includes the terminator: with 4 bytes, three characters of the four-character text fit
// and the fourth byte is the NUL. Size 1 leaves room for the NUL alone, while 5 and 9 both take
// the whole text.
TEST_F(ResourceTest, LoadStringCutsToTheBufferAndNeverWritesPastIt) {
  constexpr char kGuard = '\x5A';
  const struct {
    int size;
    int expectedLength;
    std::string_view expectedText;
  } cases[] = {
      {1, 0, ""}, {2, 1, "T"}, {4, 3, "T\xE4m"}, {5, 4, "T\xE4m\xE4"}, {9, 4, "T\xE4m\xE4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "buffer of " << c.size);
    std::array<char, 16> memory;
    memory.fill(kGuard);
    // Starting two bytes in leaves guard bytes on both sides. The largest case, 9 bytes, ends at
    // index 10, so indices 11 to 15 still stand guard.
    char* buffer = memory.data() + 2;
    EXPECT_EQ(LoadString(instance, 736, buffer, c.size), c.expectedLength);
    EXPECT_EQ(std::string_view(buffer), c.expectedText);
    EXPECT_EQ(memory[0], kGuard);
    EXPECT_EQ(memory[1], kGuard);
    // Checks from the end of the stated size, not from the end of the text; what happens to spare
    // bytes inside the buffer is left open.
    for (std::size_t i = 2 + static_cast<std::size_t>(c.size); i < memory.size(); ++i) {
      EXPECT_EQ(memory[i], kGuard) << "byte " << i - 2 << " past the buffer's start";
    }
  }
}

// The buffer is refilled before the calls that should empty it, so an empty text can only come
// from the call itself. An unknown id and a defined but empty string give the same result.
TEST_F(ResourceTest, LoadStringOfNothingLeavesAnEmptyText) {
  char buffer[8] = "xxxxxxx";
  EXPECT_EQ(LoadString(instance, 999, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
  std::strcpy(buffer, "xxxxxxx");
  EXPECT_EQ(LoadString(instance, 5, buffer, sizeof buffer), 0);  // defined, but empty
  EXPECT_STREQ(buffer, "");
  std::strcpy(buffer, "xxxxxxx");
  // With size 0 there is no room even for the terminator, so the old contents must stay as they
  // were.
  EXPECT_EQ(LoadString(instance, 101, buffer, 0), 0);
  EXPECT_STREQ(buffer, "xxxxxxx");
  // A null buffer or a null instance yields length 0, the same answer as a missing string.
  EXPECT_EQ(LoadString(instance, 101, nullptr, 8), 0);
  EXPECT_EQ(LoadString(nullptr, 101, buffer, sizeof buffer), 0);
}

// Compares the menu as stored, before any display: the & marks and the tab before a shortcut stay
// in the text, and states are plain flag bits on each item.
TEST_F(ResourceTest, MenuKeepsItsTreeTextsAndStates) {
  const MenuTemplate* menu = FindMenuTemplate(instance, MAKEINTRESOURCE(101));
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->items.size(), 2u);

  const MenuItemTemplate& file = menu->items[0];
  EXPECT_EQ(file.text, "T&iedosto");
  EXPECT_EQ(file.flags, MF_POPUP);
  const MenuItemTemplate& view = menu->items[1];
  EXPECT_EQ(view.text, "&Katselu");
  EXPECT_EQ(view.flags, MF_POPUP);

  // An ordinary item has no flags at all. The separator has neither text nor id, and a disabled
  // heading keeps its text with id 0.
  const struct {
    const MenuItemTemplate* item;
    std::string_view text;
    UINT id;
    UINT flags;
  } items[] = {
      {&file.items[0], "&Uusi\tCtrl+F1", 201, 0},
      {&file.items[1], "&Talleta", 203, MF_GRAYED},
      {&file.items[2], "", 0, MF_SEPARATOR},
      {&file.items[3], "&Lopeta", 208, 0},
      {&view.items[0], "&Tapahtumien katselu", 221, MF_CHECKED},
      {&view.items[1], "Vuosiraportit:", 0, MF_DISABLED},
      {&view.items[2], "&Grafiikka ON", 313, MF_GRAYED | MF_CHECKED},
  };
  ASSERT_EQ(file.items.size(), 4u);
  ASSERT_EQ(view.items.size(), 3u);
  for (const auto& c : items) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.item->text, c.text);
    EXPECT_EQ(c.item->id, c.id);
    EXPECT_EQ(c.item->flags, c.flags);
    // None of these entries opens a submenu, so their own item lists must be empty.
    EXPECT_TRUE(c.item->items.empty());
  }
}

// Entries are compared by index, so a reordered table fails even if it holds the same keys.
TEST_F(ResourceTest, AcceleratorsKeepKeysModifiersAndOrder) {
  const HACCEL accelerators = LoadAccelerators(instance, MAKEINTRESOURCE(101));
  const AcceleratorTable* table = FindAcceleratorTable(accelerators);
  ASSERT_NE(table, nullptr);
  // With FVIRTKEY the key is a virtual key code; without it, a character code. That is why 'a'
  // stays lowercase, and why "^C" becomes 3: 'C' is 67, less 64.
  const AcceleratorEntry expected[] = {
      {VK_F4, FVIRTKEY, 211},
      {VK_F1, FVIRTKEY | FCONTROL, 201},
      {VK_F2, FVIRTKEY | FALT | FSHIFT, 203},
      {VK_F2, FVIRTKEY | FCONTROL | FALT | FSHIFT, 205},
      {'a', 0, 300},
      {0xE4, FALT, 301},  // a 1252 character
      {3, 0, 302},        // "^C"
      {'Q', FVIRTKEY, 303},
  };
  ASSERT_EQ(table->entries.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(testing::Message() << "entry " << i);
    EXPECT_EQ(table->entries[i].key, expected[i].key);
    EXPECT_EQ(table->entries[i].flags, expected[i].flags);
    EXPECT_EQ(table->entries[i].command, expected[i].command);
  }
  // The textual form of the number leads to the same table, and loading it again returns the same
  // handle, not a new one.
  EXPECT_EQ(LoadAccelerators(instance, "#101"), accelerators);
}

// Styles are compared as whole values, so a default bit that is missing or extra fails just like a
// wrong explicit one. Controls are matched by position, which also fixes their order.
TEST_F(ResourceTest, DialogTemplateHoldsItsControlsWithTheirStyles) {
  const DialogTemplate* dialog = FindDialogTemplate(instance, "KIRJAUS");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->style, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT);
  EXPECT_EQ(dialog->x, 30);
  EXPECT_EQ(dialog->y, 40);
  EXPECT_EQ(dialog->cx, 220);
  EXPECT_EQ(dialog->cy, 140);
  EXPECT_EQ(dialog->caption, "Tapahtumien kirjaus");
  EXPECT_EQ(dialog->fontSize, 8);
  EXPECT_EQ(dialog->fontName, "Helv");

  // Shared by all controls but the last, which has WS_CHILD alone and so must arrive without
  // WS_VISIBLE.
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
  const DialogControlTemplate expected[] = {
      {"STATIC", "&Tapahtuma:", -1, kChild | SS_LEFT | WS_GROUP, 6, 25, 42, 8},
      {"EDIT", "", 303, kChild | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 50, 23, 164, 12},
      {"STATIC", "", 324, kChild | SS_RIGHT | WS_GROUP, 57, 59, 35, 8},
      {"STATIC", "", 301, kChild | SS_CENTER | WS_GROUP, 118, 59, 35, 8},
      {"LISTBOX", "", 311, kChild | LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 6, 71, 85, 63},
      {"BUTTON", "&Muuta t\xE4m\xE4", 343, kChild | BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 159, 51,
       55, 18},
      {"BUTTON", "&Lis\xE4\xE4", IDOK, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_DISABLED, 159,
       73, 55, 18},
      {"BUTTON", "Menotili", 323, kChild | BS_RADIOBUTTON, 9, 58, 40, 12},
      {"BUTTON", "&Kirjainkoko", 382, kChild | BS_CHECKBOX | WS_TABSTOP, 6, 22, 60, 12},
      {"BUTTON", " &Tililajit  ", -1, kChild | BS_GROUPBOX, 5, 26, 48, 53},
      {"STATIC", "#1000", -1, kChild | SS_ICON, 38, 11, 17, 17},
      {"BUTTON", "Grafiikka", 313, WS_CHILD | BS_CHECKBOX | WS_TABSTOP, 1, 2, 30, 10},
  };
  ASSERT_EQ(dialog->controls.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const DialogControlTemplate& got = dialog->controls[i];
    const DialogControlTemplate& want = expected[i];
    SCOPED_TRACE(testing::Message() << "control " << i << " (" << want.text << ")");
    EXPECT_EQ(got.className, want.className);
    EXPECT_EQ(got.text, want.text);
    EXPECT_EQ(got.id, want.id);
    // Style values are printed again in hexadecimal, where differing bits are easier to tell apart
    // than in decimal.
    EXPECT_EQ(got.style, want.style) << std::hex << got.style << " != " << want.style;
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.cx, want.cx);
    EXPECT_EQ(got.cy, want.cy);
  }

  // The icon control's name is one the icon call understands.
  EXPECT_NE(LoadIcon(instance, std::string(dialog->controls[10].text).c_str()), nullptr);
}

// Without a font the style must also lack DS_SETFONT, and the size stays 0; the dialog with a font
// carries both.
TEST_F(ResourceTest, DialogWithoutStyleGetsThePopupDefaults) {
  const DialogTemplate* dialog = FindDialogTemplate(instance, "aboutbox");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->style, WS_POPUP | WS_BORDER | WS_SYSMENU);
  EXPECT_TRUE(dialog->caption.empty());
  EXPECT_EQ(dialog->fontSize, 0);
}

// Each name is tried as a menu and as a dialog, since the two kinds are looked up separately.
// "#0101" is decimal despite its leading zero. "#65637" must fail: cut to 16 bits it would be
// 65637 - 65536 = 101 and hit the menu. "KIRJAU" shows that a prefix is not enough.
TEST_F(ResourceTest, NamesAreFoundByNumberOrByTextInAnyCase) {
  const struct {
    const char* name;
    bool menu;    // found as a menu
    bool dialog;  // found as a dialog
  } cases[] = {
      {MAKEINTRESOURCE(101), true, false},
      {"#101", true, false},
      {"#0101", true, false},
      {"101", false, false},  // a text, not the number
      {MAKEINTRESOURCE(102), false, false},
      {"KIRJAUS", false, true},
      {"Kirjaus", false, true},
      {"kirjaus", false, true},
      {"KIRJAU", false, false},
      {"#", false, false},
      {"#65637", false, false},
      {"", false, false},
      {nullptr, false, false},
  };
  for (const auto& c : cases) {
    // A numeric name is a number in pointer form and must not be read as text. Null counts as
    // numeric here too, so it takes the same branch.
    SCOPED_TRACE(IS_INTRESOURCE(c.name) ? "number" : c.name);
    EXPECT_EQ(FindMenuTemplate(instance, c.name) != nullptr, c.menu);
    EXPECT_EQ(FindDialogTemplate(instance, c.name) != nullptr, c.dialog);
  }
}

// 0xC4 and 0xE4 differ by 0x20, exactly the distance between ASCII cases, so folding that forgot
// to check for letters A to Z would wrongly match them.
TEST(ResourceNames, CaseFoldingIsAsciiOnly) {
  const ResourceName stored{0, "\xC4IJ\xC4"};  // "ÄIJÄ"
  EXPECT_TRUE(ResourceNameMatches(stored, "\xC4ij\xC4"));
  EXPECT_FALSE(ResourceNameMatches(stored, "\xE4ij\xE4"));  // "äijä": not an ASCII letter
  // A default-constructed name must not be reachable by asking for number zero.
  EXPECT_FALSE(ResourceNameMatches(ResourceName{}, "#0"));
}

TEST_F(ResourceTest, IconAndCursorCarryTheirPictures) {
  const HICON icon = LoadIcon(instance, MAKEINTRESOURCE(1000));
  const PictureTemplate* picture = GetIconPicture(icon);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 8);
  EXPECT_EQ(picture->height, 8);
  // The picture is 8 by 8, so valid coordinates are 0 to 7. The points (8, 0) and (0, -1) lie just
  // outside and must answer Transparent.
  const struct {
    int x, y;
    PixelKind kind;
    COLORREF color;
  } iconPixels[] = {
      {0, 0, PixelKind::Transparent, 0},      {1, 0, PixelKind::Color, RGB(0, 0, 0)},
      {1, 1, PixelKind::Color, RGB(255, 255, 255)}, {3, 1, PixelKind::Color, RGB(255, 0, 0)},
      {7, 7, PixelKind::Transparent, 0},      {8, 0, PixelKind::Transparent, 0},
      {0, -1, PixelKind::Transparent, 0},
  };
  for (const auto& p : iconPixels) {
    SCOPED_TRACE(testing::Message() << "icon pixel " << p.x << ", " << p.y);
    const Pixel pixel = PixelAt(*picture, p.x, p.y);
    EXPECT_EQ(pixel.kind, p.kind);
    // The colour means something only for this kind; the 0 in the other rows is a filler and is
    // not compared.
    if (p.kind == PixelKind::Color) {
      EXPECT_EQ(pixel.color, p.color);
    }
  }
  // Both spellings of the number give one shared handle.
  EXPECT_EQ(LoadIcon(instance, "#1000"), icon);

  const HCURSOR cursor = LoadCursor(instance, MAKEINTRESOURCE(905));
  const PictureTemplate* arrow = GetCursorPicture(cursor);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->width, 6);
  EXPECT_EQ(arrow->height, 7);
  EXPECT_EQ(arrow->hotX, 1);
  EXPECT_EQ(arrow->hotY, 0);
  // Coordinates are x, then y. In a picture 6 wide and 7 high, (5, 4) is in the last column, so
  // swapped axes would be caught by the bounds.
  EXPECT_EQ(PixelAt(*arrow, 5, 4).color, RGB(0, 0, 255));
  EXPECT_EQ(PixelAt(*arrow, 4, 5).kind, PixelKind::Invert);

  // Icons and cursors are separate kinds of resource.
  EXPECT_EQ(LoadIcon(instance, MAKEINTRESOURCE(905)), nullptr);
  EXPECT_EQ(LoadCursor(instance, MAKEINTRESOURCE(1000)), nullptr);
}

// System pictures and module pictures are kept apart in both directions: a system name fails with
// a module instance, and a module's number fails with the null instance.
TEST_F(ResourceTest, SystemCursorsAndIconsNeedTheNullInstance) {
  const char* const cursors[] = {IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_CROSS};
  std::vector<HCURSOR> seen;
  for (const char* name : cursors) {
    const HCURSOR cursor = LoadCursor(nullptr, name);
    ASSERT_TRUE(cursor);
    // Repeated loads return the same handle, while the count below requires different names to
    // give different handles.
    EXPECT_EQ(LoadCursor(nullptr, name), cursor);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), cursor), 0);
    seen.push_back(cursor);
    const PictureTemplate* picture = GetCursorPicture(cursor);
    ASSERT_NE(picture, nullptr);
    // The hot spot is an index into the picture, so it has to be below the width and height, not
    // equal to them.
    EXPECT_LT(picture->hotX, picture->width);
    EXPECT_LT(picture->hotY, picture->height);
    EXPECT_EQ(LoadCursor(instance, name), nullptr);
  }
  const char* const icons[] = {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION,
                               IDI_ASTERISK};
  for (const char* name : icons) {
    const HICON icon = LoadIcon(nullptr, name);
    ASSERT_TRUE(icon);
    EXPECT_NE(GetIconPicture(icon), nullptr);
    EXPECT_EQ(LoadIcon(instance, name), nullptr);
  }
  // The module does have a cursor 905, but the null instance must not find it.
  EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(905)), nullptr);
}

TEST_F(ResourceTest, HelpTextIsA1252TextWithCrLfLines) {
  const HRSRC found = FindResource(instance, "HelpText", "text");
  ASSERT_TRUE(found);
  // Both the name and the type ignore case, and the result is the very same handle.
  EXPECT_EQ(FindResource(instance, "HELPTEXT", "TEXT"), found);
  const std::string_view expected =
      "Saldora  v 1.23    Kotikirjanpito-ohjelma\r\n"
      "\r\n"
      "N\xE4pp\xE4imist\xF6:\r\n"
      "    hiiren n\xE4p\xE4ytys tuo esiin \"leijuvan\"\r\n"
      "\\\r\n"
      "t\xE4m\xE4n j\xE4lkeen ei n\xE4ytet\xE4\r\n";
  // The size counts the text alone, including the two bytes of each line end but not the
  // terminator checked further down.
  EXPECT_EQ(SizeofResource(instance, found), expected.size());
  const HGLOBAL loaded = LoadResource(instance, found);
  const auto* bytes = static_cast<const char*>(LockResource(loaded));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(std::string_view(bytes, SizeofResource(instance, found)), expected);
  // One byte past the reported size is readable and NUL, so the locked text can also be used as a
  // C string.
  EXPECT_EQ(bytes[expected.size()], '\0');
  // Zero is the success value here, the reverse of most calls in this test.
  EXPECT_EQ(FreeResource(loaded), 0);
}

// Every row spoils one half of a pair that would otherwise be found: another type, a shortened
// name, a null on either side, or a numeric type in place of the text.
TEST_F(ResourceTest, MissingCustomResourcesAreNotFound) {
  const struct {
    const char* name;
    const char* type;
  } cases[] = {
      {"HELPTEXT", "TEKSTI"}, {"HELP", "TEXT"}, {"HELPTEXT", nullptr},
      {nullptr, "TEXT"},      {"HELPTEXT", MAKEINTRESOURCE(10)},
  };
  for (const auto& c : cases) {
    // Streaming a null or numeric pointer as text would read an invalid address, so those cases
    // are given words instead.
    SCOPED_TRACE(testing::Message() << (c.name ? c.name : "null") << " / "
                                    << (IS_INTRESOURCE(c.type) ? "number or null" : c.type));
    EXPECT_FALSE(FindResource(instance, c.name, c.type));
  }
}

// Both loads share one handle and are counted. After the first free one load remains and the data
// can still be locked; the second free ends it, and the third finds nothing to free and returns 1.
TEST_F(ResourceTest, LoadedResourceStaysUntilEveryLoadIsFreed) {
  const HRSRC found = FindResource(instance, "HELPTEXT", "TEXT");
  const HGLOBAL first = LoadResource(instance, found);
  const HGLOBAL second = LoadResource(instance, found);
  ASSERT_TRUE(first);
  EXPECT_EQ(second, first);
  EXPECT_EQ(FreeResource(first), 0);
  EXPECT_NE(LockResource(first), nullptr);
  EXPECT_EQ(FreeResource(first), 0);
  EXPECT_EQ(LockResource(first), nullptr);
  EXPECT_EQ(FreeResource(first), 1);  // classic: nonzero when nothing was freed

  // Loading again after the last free works, under a new handle.
  const HGLOBAL again = LoadResource(instance, found);
  EXPECT_NE(LockResource(again), nullptr);
  // A new handle value keeps the old, fully freed one from coming back to life.
  EXPECT_NE(again, first);
  FreeResource(again);
}

// One handle of each kind is taken while the instance lives, then each is tried after its end. The
// refusals must come as null, zero or false results.
TEST_F(ResourceTest, HandlesOfADestroyedInstanceAreRefused) {
  const HACCEL accelerators = LoadAccelerators(instance, MAKEINTRESOURCE(101));
  const HICON icon = LoadIcon(instance, MAKEINTRESOURCE(1000));
  const HCURSOR cursor = LoadCursor(instance, MAKEINTRESOURCE(905));
  const HRSRC found = FindResource(instance, "HELPTEXT", "TEXT");
  const HGLOBAL loaded = LoadResource(instance, found);
  const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  const HINSTANCE old = instance;

  ASSERT_TRUE(DestroyModuleInstance(old));
  // Creating the new instance only after the old one has ended allows its place to be reused, so
  // stale handles must be told apart by more than position. Storing it in the field lets TearDown
  // end it.
  instance = CreateModuleInstance(&test::kResources);  // possibly in the old one's slot
  ASSERT_TRUE(instance);
  EXPECT_NE(instance, old);

  char buffer[16];
  EXPECT_EQ(LoadString(old, 101, buffer, sizeof buffer), 0);
  EXPECT_EQ(GetInstanceModule(old), nullptr);
  EXPECT_EQ(FindAcceleratorTable(accelerators), nullptr);
  EXPECT_EQ(GetIconPicture(icon), nullptr);
  EXPECT_EQ(GetCursorPicture(cursor), nullptr);
  EXPECT_EQ(LockResource(loaded), nullptr);
  // The instance is valid here and only the found resource is stale, so checking the instance
  // alone would not be enough.
  EXPECT_FALSE(LoadResource(instance, found));
  EXPECT_EQ(SizeofResource(instance, found), 0u);
  EXPECT_EQ(FindMenuTemplate(old, MAKEINTRESOURCE(101)), nullptr);
  EXPECT_EQ(FindDialogTemplate(old, "KIRJAUS"), nullptr);
  EXPECT_FALSE(LoadAccelerators(old, MAKEINTRESOURCE(101)));
  EXPECT_FALSE(LoadIcon(old, MAKEINTRESOURCE(1000)));
  // Ending an instance twice is reported as failure and must leave the new instance untouched,
  // which the last check of this test confirms.
  EXPECT_FALSE(DestroyModuleInstance(old));

  // The system's cursors belong to no instance.
  EXPECT_NE(GetCursorPicture(arrow), nullptr);
  EXPECT_EQ(GetInstanceModule(instance), &test::kResources);
}

// Both instances come from the same module, so the data behind them is identical; the handles must
// still differ and work only with the instance that produced them.
TEST_F(ResourceTest, ResourcesFoundInOneInstanceAreRefusedByAnother) {
  const HINSTANCE other = CreateModuleInstance(&test::kResources);
  ASSERT_TRUE(other);
  const HRSRC found = FindResource(instance, "HELPTEXT", "TEXT");
  const HRSRC foundInOther = FindResource(other, "HELPTEXT", "TEXT");
  ASSERT_TRUE(found);
  EXPECT_NE(found, foundInOther);
  EXPECT_FALSE(LoadResource(other, found));
  EXPECT_EQ(SizeofResource(other, found), 0u);
  // A null instance is no wildcard: it does not open a resource found in a module.
  EXPECT_FALSE(LoadResource(nullptr, found));
  EXPECT_NE(LoadAccelerators(other, MAKEINTRESOURCE(101)),
            LoadAccelerators(instance, MAKEINTRESOURCE(101)));

  // Ending the other instance leaves this one's handles alone.
  const HGLOBAL loaded = LoadResource(instance, found);
  // TearDown ends only the fixture's own instance, so the second one is ended here, while a load
  // from the first is still held.
  EXPECT_TRUE(DestroyModuleInstance(other));
  EXPECT_NE(LockResource(loaded), nullptr);
  FreeResource(loaded);
}

// Needs no fixture, because no instance ever exists. Ending a null instance returns false, as
// ending a destroyed one does.
TEST(ResourceInstances, NullModuleGivesNoInstance) {
  EXPECT_FALSE(CreateModuleInstance(nullptr));
  EXPECT_FALSE(DestroyModuleInstance(nullptr));
}

}  // namespace
}  // namespace platform

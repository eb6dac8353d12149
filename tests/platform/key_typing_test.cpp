// Which character a key types, the rule that the terminal decoder and the
// headless driver share: a table of keys with their modifiers, a table of
// characters with the keys that type them, and every character of
// Windows-1252 typed back to itself.
#include <gtest/gtest.h>

#include <string>

#include "platform/front_end.h"
#include "platform/virtual_keys.h"

namespace platform {
namespace {

// Flattens an event to one text so that a single EXPECT_EQ compares every field and a failure
// prints them all. The character goes in as a number, so Esc or a tab stays readable: K with Alt
// gives "vk 75 char 107 alt".
std::string Describe(const KeyEvent& key) {
  return "vk " + std::to_string(key.virtualKey) + " char " + std::to_string(key.character) +
         (key.shift ? " shift" : "") + (key.control ? " ctrl" : "") + (key.alt ? " alt" : "");
}

// Goes from key to character through KeyPress. Ctrl suppresses the character in each row that
// holds it, even together with Alt, while Alt alone keeps letters and digits but drops those of
// Space and Enter.
TEST(KeyTyping, TheCharacterEachKeyTypes) {
  struct Row {
    const char* name;
    WORD key;
    bool shift, control, alt;
    // 0 means that the key types no character.
    unsigned char typed;
  };
  const Row rows[] = {
      {"a letter", 'K', false, false, false, 'k'},
      {"a letter with Shift", 'K', true, false, false, 'K'},
      {"a letter with Alt is its mnemonic", 'K', false, false, true, 'k'},
      {"Alt+Shift+letter", 'K', true, false, true, 'K'},
      {"a letter with Ctrl types nothing", 'K', false, true, false, 0},
      {"Ctrl+Alt+letter types nothing", 'K', false, true, true, 0},
      {"a digit", '7', false, false, false, '7'},
      {"a digit with Shift is still the digit", '7', true, false, false, '7'},
      {"a digit with Alt", '7', false, false, true, '7'},
      {"a digit with Ctrl", '7', false, true, false, 0},
      {"Space", VK_SPACE, false, false, false, ' '},
      {"Shift+Space", VK_SPACE, true, false, false, ' '},
      {"Alt+Space types nothing: it opens the system menu", VK_SPACE, false, false, true, 0},
      {"Ctrl+Space", VK_SPACE, false, true, false, 0},
      {"Enter", VK_RETURN, false, false, false, '\r'},
      {"Alt+Enter", VK_RETURN, false, false, true, 0},
      {"Tab", VK_TAB, false, false, false, '\t'},
      {"Shift+Tab", VK_TAB, true, false, false, '\t'},
      {"Backspace", VK_BACK, false, false, false, '\b'},
      {"Esc", VK_ESCAPE, false, false, false, 0x1B},
      {"Ctrl+Esc", VK_ESCAPE, false, true, false, 0},
      {"a function key", VK_F4, false, false, false, 0},
      {"an arrow key", VK_DOWN, true, false, false, 0},
      {"Delete", VK_DELETE, false, false, false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The key and its modifiers must come back unchanged even when nothing is typed: Ctrl+Alt+K
    // has character 0 but still reports K with both flags set.
    const KeyEvent key = KeyPress(row.key, row.shift, row.control, row.alt);
    EXPECT_EQ(key.character, row.typed);
    EXPECT_EQ(key.virtualKey, row.key);
    EXPECT_EQ(key.shift, row.shift);
    EXPECT_EQ(key.control, row.control);
    EXPECT_EQ(key.alt, row.alt);
  }
}

// Goes the other way, from character to key. The caller passes only Alt; Shift has to follow from
// the character itself, so 'K' expects it and 'k' does not.
TEST(KeyTyping, TheKeyEachCharacterIsTypedWith) {
  struct Row {
    const char* name;
    unsigned char character;
    bool alt;
    // Filled in the order virtual key, character, Shift, Ctrl, Alt. A virtual key of 0 marks a
    // character without a key of its own, which then travels in the character field alone.
    KeyEvent expected;
  };
  // Bytes above 0x7F are Windows-1252. The capital 0xC4 expects no Shift, unlike 'K', because no
  // key is named that Shift could modify.
  const Row rows[] = {
      {"a small letter", 'k', false, {'K', 'k', false, false, false}},
      {"a capital needs Shift", 'K', false, {'K', 'K', true, false, false}},
      {"a letter with Alt", 'k', true, {'K', 'k', false, false, true}},
      {"a digit", '0', false, {'0', '0', false, false, false}},
      {"a blank", ' ', false, {VK_SPACE, ' ', false, false, false}},
      {"Alt and a blank: the key, no character", ' ', true, {VK_SPACE, 0, false, false, true}},
      {"a line end", '\r', false, {VK_RETURN, '\r', false, false, false}},
      {"a tab", '\t', false, {VK_TAB, '\t', false, false, false}},
      {"Esc", 0x1B, false, {VK_ESCAPE, 0x1B, false, false, false}},
      {"punctuation has no key of its own", '!', false, {0, '!', false, false, false}},
      {"a Finnish letter", 0xE4, false, {0, 0xE4, false, false, false}},
      {"a Finnish capital", 0xC4, false, {0, 0xC4, false, false, false}},
      {"a Finnish letter with Alt", 0xF6, true, {0, 0xF6, false, false, true}},
      {"the euro sign", 0x80, false, {0, 0x80, false, false, false}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Describe(KeyTyping(row.character, row.alt)), Describe(row.expected));
  }
}

// Every character comes back from the key that types it, and a key of its
// own is exactly that key as KeyPress makes it.
TEST(KeyTyping, EveryCharacterIsTypedByItsKey) {
  // Starts at 1 because 0 stands for no character. The counter is an int since an unsigned char
  // would wrap from 255 to 0 and never end the loop.
  for (int c = 1; c < 256; ++c) {
    SCOPED_TRACE(c);
    const KeyEvent key = KeyTyping(static_cast<unsigned char>(c), false);
    EXPECT_EQ(key.character, c);
    // Characters such as '!' give key 0, which leaves KeyPress nothing to rebuild them from.
    if (key.virtualKey != 0) {
      EXPECT_EQ(Describe(KeyPress(key.virtualKey, key.shift, key.control, key.alt)), Describe(key));
    }
    // Alt must not change which key is chosen. The character is left uncompared because a blank
    // (32) loses its own under Alt and comes back as 0.
    const KeyEvent withAlt = KeyTyping(static_cast<unsigned char>(c), true);
    EXPECT_TRUE(withAlt.alt);
    EXPECT_EQ(withAlt.virtualKey, key.virtualKey);
  }
}

}  // namespace
}  // namespace platform

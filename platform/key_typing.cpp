// The characters that keys type, for the terminal decoder and the headless
// driver alike.
#include "platform/front_end.h"
#include "platform/virtual_keys.h"

namespace platform {
namespace {

bool IsLetterKey(WORD key) { return key >= 'A' && key <= 'Z'; }
bool IsDigitKey(WORD key) { return key >= '0' && key <= '9'; }

// The keys that type a character of their own, not a letter or a digit.
struct TypingKey {
  WORD virtualKey;
  unsigned char character;
};
constexpr TypingKey kTypingKeys[] = {
    {VK_SPACE, ' '}, {VK_RETURN, '\r'}, {VK_TAB, '\t'}, {VK_BACK, '\b'}, {VK_ESCAPE, 0x1B},
};

}  // namespace

KeyEvent KeyPress(WORD virtualKey, bool shift, bool control, bool alt) {
  KeyEvent key{virtualKey, 0, shift, control, alt};
  if (control) return key;
  if (IsLetterKey(virtualKey)) {
    key.character = static_cast<unsigned char>(shift ? virtualKey : virtualKey - 'A' + 'a');
  } else if (IsDigitKey(virtualKey)) {
    key.character = static_cast<unsigned char>(virtualKey);
  } else if (!alt) {
    for (const TypingKey& typing : kTypingKeys) {
      if (typing.virtualKey == virtualKey) key.character = typing.character;
    }
  }
  return key;
}

KeyEvent KeyTyping(unsigned char character, bool alt) {
  if (character >= 'a' && character <= 'z') return KeyPress(static_cast<WORD>(character - 'a' + 'A'), false, false, alt);
  if (character >= 'A' && character <= 'Z') return KeyPress(character, true, false, alt);
  if (character >= '0' && character <= '9') return KeyPress(character, false, false, alt);
  for (const TypingKey& typing : kTypingKeys) {
    if (typing.character == character) return KeyPress(typing.virtualKey, false, false, alt);
  }
  return KeyEvent{0, character, false, false, alt};
}

}  // namespace platform

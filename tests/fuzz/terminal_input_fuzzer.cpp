// Fuzzes the terminal input decoder with any bytes: text (UTF-8 or broken),
// 0xFE where the Alt wait runs out, and 0xFF plus two bytes for an ncurses
// key code with one of the extended key names. Every event must be a key
// with a key or a character, typing exactly what the front ends' one rule
// says that key or character types, or a mouse event at the centre of a
// cell.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/front_end.h"
#include "platform/virtual_keys.h"
#include "tests/platform/terminal_test_support.h"

using namespace platform;
using namespace platform::terminal_test;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 512) return 0;
  static const char* const kNames[] = {"", "kUP5", "kDN3", "kLFT2", "kRIT8", "kDC", "kHOM9", "kEND0"};
  std::vector<Piece> pieces;
  std::string text;
  for (size_t i = 0; i < size; ++i) {
    const uint8_t b = data[i];
    if (b != 0xFE && b != 0xFF) {
      text += static_cast<char>(b);
      continue;
    }
    if (!text.empty()) pieces.push_back(Text(text));
    text.clear();
    if (b == 0xFE) {
      pieces.push_back(Pause());
    } else if (i + 2 < size) {
      const int code = 0x101 + data[i + 1] * 2 + (data[i + 2] & 1);
      pieces.push_back(Code(code, kNames[data[i + 2] % 8]));
      i += 2;
    }
  }
  if (!text.empty()) pieces.push_back(Text(text));

  for (const Outcome& o : DecodeAll(pieces, 77)) {
    if (o.decoded != Decoded::kAccepted) continue;
    const InputEvent& e = o.event;
    if (e.kind == InputEvent::Kind::kKey) {
      if (e.key.virtualKey == 0 && e.key.character == 0) std::abort();
      if (e.key.virtualKey > VK_F12) std::abort();
      // The headless driver makes its keys with the same rule, so the tests
      // that drive the program headless see what a terminal would deliver.
      const KeyEvent expected = e.key.virtualKey != 0
                                    ? KeyPress(e.key.virtualKey, e.key.shift, e.key.control, e.key.alt)
                                    : KeyTyping(e.key.character, e.key.alt);
      if (!(e.key == expected)) std::abort();
    } else if (e.kind == InputEvent::Kind::kMouse) {
      if (e.mouse.x < 0 || e.mouse.y < 0 || e.mouse.x % 8 != 4 || e.mouse.y % 16 != 8) std::abort();
      if (e.mouse.button != 0 && e.mouse.button != 1) std::abort();
      if (e.mouse.timeMs != 77) std::abort();
    } else {
      std::abort();
    }
  }
  return 0;
}

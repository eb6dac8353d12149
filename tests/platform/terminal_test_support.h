// Feeding the terminal input decoder without a terminal: units built from
// UTF-8 text and ncurses key codes, with the points where the Alt wait runs
// out marked, decoded to the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal_input.h"

namespace platform::terminal_test {

using terminal::Decoded;
using terminal::Unit;

// One piece of a script: text (UTF-8, one unit per character), a key code,
// or the Alt wait running out.
struct Piece {
  enum class Kind { kText, kKeyCode, kPause };
  Kind kind = Kind::kText;
  std::string text;
  int code = 0;
};

inline Piece Text(std::string_view text) { return Piece{Piece::Kind::kText, std::string(text), 0}; }
inline Piece Code(int code, std::string_view name = "") {
  return Piece{Piece::Kind::kKeyCode, std::string(name), code};
}
inline Piece Pause() { return Piece{Piece::Kind::kPause, "", 0}; }

// The code points of UTF-8 text; a broken byte stands for itself.
inline std::u32string CodePoints(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
      out += b;
      ++i;
      continue;
    }
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out += c;
    i += static_cast<std::size_t>(length);
  }
  return out;
}

// A queue of units; a pause makes the next More answer false.
class ScriptSource final : public terminal::UnitSource {
 public:
  struct Entry {
    bool pause = false;
    Unit unit;
  };
  explicit ScriptSource(const std::vector<Piece>& pieces) {
    for (const Piece& p : pieces) {
      if (p.kind == Piece::Kind::kPause) {
        entries_.push_back(Entry{true, {}});
      } else if (p.kind == Piece::Kind::kKeyCode) {
        entries_.push_back(
            Entry{false, Unit{Unit::Kind::kKeyCode, static_cast<char32_t>(p.code), p.text}});
      } else {
        for (char32_t c : CodePoints(p.text)) {
          entries_.push_back(Entry{false, Unit{Unit::Kind::kCharacter, c, ""}});
        }
      }
    }
  }
  explicit ScriptSource(std::vector<Entry> entries) : entries_(std::move(entries)) {}

  bool More(Unit& unit) override {
    if (!givenBack_.empty()) {
      unit = givenBack_.back();
      givenBack_.pop_back();
      return true;
    }
    if (next_ >= entries_.size()) return false;
    const Entry& e = entries_[next_++];
    if (e.pause) return false;
    unit = e.unit;
    return true;
  }
  // The first unit of the next event, skipping pauses between events.
  void PutBack(const Unit& unit) override { givenBack_.push_back(unit); }

  bool First(Unit& unit) {
    if (!givenBack_.empty()) {
      unit = givenBack_.back();
      givenBack_.pop_back();
      return true;
    }
    while (next_ < entries_.size()) {
      const Entry& e = entries_[next_++];
      if (!e.pause) {
        unit = e.unit;
        return true;
      }
    }
    return false;
  }

 private:
  std::vector<Entry> entries_;
  std::size_t next_ = 0;
  std::vector<Unit> givenBack_;
};

struct Outcome {
  Decoded decoded;
  InputEvent event;
};

// Decodes every event of a script, as the front end's loop does.
inline std::vector<Outcome> DecodeAll(ScriptSource& source, uint32_t nowMs = 0) {
  std::vector<Outcome> out;
  Unit first;
  while (source.First(first)) {
    InputEvent event;
    const Decoded d = terminal::Decode(first, source, nowMs, event);
    out.push_back(Outcome{d, event});
  }
  return out;
}

inline std::vector<Outcome> DecodeAll(const std::vector<Piece>& pieces, uint32_t nowMs = 0) {
  ScriptSource source(pieces);
  return DecodeAll(source, nowMs);
}

}  // namespace platform::terminal_test

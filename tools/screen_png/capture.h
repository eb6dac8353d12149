// A terminal's screen as "tmux capture-pane -p -e" writes it: UTF-8 text,
// a line per row, with the SGR sequences of the attributes that change,
// which hold from one line to the next. Read into cells for the
// screenshots' painter and for the tests that compare a screen's colours
// and underlines; standard library only, so both may have it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <istream>
#include <string>
#include <vector>

namespace screen_capture {

// A colour as the terminal was told it: kDefault for the terminal's own,
// 0..255 for xterm's numbered colours, or kDirect with 0xRRGGBB in its low
// bits.
inline constexpr int kDefault = -1;
inline constexpr int kDirect = 0x1000000;

struct Cell {
  char32_t ch = U' ';
  int foreground = kDefault;
  int background = kDefault;
  bool bold = false;
  bool dim = false;
  bool underline = false;
  bool reverse = false;
};
using Row = std::vector<Cell>;

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The RGB of one of xterm's 256: the sixteen as the look's colours that the
// terminal front end maps to them, then the 6 x 6 x 6 cube and the gray
// ramp, which no terminal theme changes.
inline Rgb RgbOf256(int color) {
  static constexpr Rgb kSixteen[16] = {
      {0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
      {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0},
      {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
  };
  static constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};
  if (color < 16) return kSixteen[color < 0 ? 0 : color];
  if (color >= 232) {
    const int level = 8 + 10 * ((color > 255 ? 255 : color) - 232);
    return {level, level, level};
  }
  const int cube = color - 16;
  return {kLevels[cube / 36], kLevels[cube / 6 % 6], kLevels[cube % 6]};
}

// The RGB of a colour of a cell, with fallback for kDefault.
inline Rgb RgbOf(int color, Rgb fallback) {
  if (color == kDefault) return fallback;
  if (color >= kDirect) return {(color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF};
  return RgbOf256(color);
}

class Reader {
 public:
  std::vector<Row> Read(std::istream& in) {
    std::vector<Row> rows(1);
    int c;
    while ((c = in.get()) != EOF) {
      if (c == '\n') {
        rows.emplace_back();
      } else if (c == 0x1B) {
        Escape(in);
      } else if (c != '\r') {
        state_.ch = Decode(static_cast<unsigned char>(c), in);
        rows.back().push_back(state_);
      }
    }
    if (rows.back().empty()) rows.pop_back();
    return rows;
  }

 private:
  // A malformed sequence becomes U+FFFD rather than a wrong character.
  static char32_t Decode(unsigned char first, std::istream& in) {
    if (first < 0x80) return first;
    const int more = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : -1;
    if (more < 0) return U'\uFFFD';
    char32_t ch = more == 3 ? first & 0x07 : more == 2 ? first & 0x0F : first & 0x1F;
    for (int i = 0; i < more; ++i) {
      if ((in.peek() & 0xC0) != 0x80) return U'\uFFFD';
      ch = (ch << 6) | (static_cast<unsigned char>(in.get()) & 0x3F);
    }
    return ch;
  }

  void Escape(std::istream& in) {
    if (in.peek() != '[') {
      // ESC, intermediate bytes (a character set's "(" and the like), one
      // final byte.
      int c = in.get();
      while (c >= 0x20 && c <= 0x2F) c = in.get();
      return;
    }
    in.get();
    std::string parameters;
    int c;
    while ((c = in.get()) != EOF && !(c >= 0x40 && c <= 0x7E)) parameters += static_cast<char>(c);
    if (c == 'm') Select(parameters);
  }

  static int Number(const std::string& text) { return text.empty() ? 0 : std::atoi(text.c_str()); }

  void Select(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text + ";") {
      if (c == ';') {
        parts.push_back(part);
        part.clear();
      } else {
        part += c;
      }
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const std::string& p = parts[i];
      const int n = Number(p);
      // A colon makes a sub-parameter, as in "4:0", the underline's form.
      if (n == 0 && p.find(':') == std::string::npos) {
        state_ = Cell{};
      } else if (n == 1) {
        state_.bold = true;
      } else if (n == 2) {
        state_.dim = true;
      } else if (n == 4) {
        state_.underline = p != "4:0";
      } else if (n == 7) {
        state_.reverse = true;
      } else if (n == 22) {
        state_.bold = false;
        state_.dim = false;
      } else if (n == 24) {
        state_.underline = false;
      } else if (n == 27) {
        state_.reverse = false;
      } else if (n >= 30 && n <= 37) {
        state_.foreground = n - 30;
      } else if (n >= 90 && n <= 97) {
        state_.foreground = n - 90 + 8;
      } else if (n == 39) {
        state_.foreground = kDefault;
      } else if (n >= 40 && n <= 47) {
        state_.background = n - 40;
      } else if (n >= 100 && n <= 107) {
        state_.background = n - 100 + 8;
      } else if (n == 49) {
        state_.background = kDefault;
      } else if ((n == 38 || n == 48) && i + 1 < parts.size()) {
        const int form = Number(parts[i + 1]);
        int color = kDefault;
        if (form == 5 && i + 2 < parts.size()) {
          color = Number(parts[i + 2]) & 0xFF;
          i += 2;
        } else if (form == 2 && i + 4 < parts.size()) {
          color = kDirect | (Number(parts[i + 2]) & 0xFF) << 16 | (Number(parts[i + 3]) & 0xFF) << 8 |
                  (Number(parts[i + 4]) & 0xFF);
          i += 4;
        }
        (n == 38 ? state_.foreground : state_.background) = color;
      }
    }
  }

  Cell state_;
};

}  // namespace screen_capture

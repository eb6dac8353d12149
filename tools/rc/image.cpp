// Reading the text image format.
#include "tools/rc/image.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "tools/rc/diagnostics.h"

namespace rc {
namespace {

// Caps a picture at 256 * 256 = 65536 symbols.
constexpr int kMaxSide = 256;

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Splits at blanks and tabs. No word is ever empty, and the words are views into the caller's
// text, which must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

std::optional<int> Integer(std::string_view word) {
  // Six digits give at most 999999, so the sum below cannot overflow an int.
  if (word.empty() || word.size() > 6) return std::nullopt;
  int value = 0;
  for (char c : word) {
    // A sign is no digit, so "-1" yields nothing and callers never see a negative number.
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Example: "#FF8000" is read as 0xFF8000 and returned as 0x0080FF, with red and blue swapped and
// green left in place.
std::optional<uint32_t> Color(std::string_view word) {
  if (word.size() != 7 || word[0] != '#') return std::nullopt;
  uint32_t rgb = 0;
  for (char c : word.substr(1)) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    // digit is still -1 when none of the three ranges matched.
    if (digit < 0) return std::nullopt;
    rgb = rgb * 16 + static_cast<uint32_t>(digit);
  }
  // Written as RRGGBB, stored with red in the low byte.
  return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

// An empty line counts as blank too.
bool Blank(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

}  // namespace

// Works in two phases over the split lines: statements up to "pixels", then as many rows as "size"
// announced. row links the two, since it stays at the index of the "pixels" line.
Picture ParsePicture(std::string_view text, const std::string& file, bool cursor) {
  std::vector<std::string_view> lines;
  // With <=, text that ends in a line feed yields one more, empty line, which is dropped after the
  // loop.
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  // Drops one empty line only, so that lines.size() is the number of the last real line in the
  // errors below.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();

  Picture picture;
  picture.palette = {{'.', PixelKind::Transparent, 0},
                     {'#', PixelKind::Color, 0x000000},
                     {'o', PixelKind::Color, 0xFFFFFF},
                     {'~', PixelKind::Invert, 0}};
  bool sized = false;
  bool hot = false;
  std::size_t row = 0;
  for (; row < lines.size(); ++row) {
    const int line = static_cast<int>(row) + 1;
    const std::string_view content = lines[row];
    // Runs before comments are skipped, so they must be ASCII as well. Picture rows are not
    // checked here, as each of their symbols must be in the palette.
    for (char c : content) {
      if (static_cast<unsigned char>(c) >= 0x80 || (static_cast<unsigned char>(c) < 0x20 && c != '\t')) {
        Fail(file, line, "an image file must be printable ASCII");
      }
    }
    const std::vector<std::string_view> words = Words(content);
    // The order of the tests matters: words[0] exists only if the line is not blank.
    if (words.empty() || words[0][0] == ';') continue;
    const std::string keyword = Lower(words[0]);
    if (keyword == "pixels") {
      if (words.size() != 1) Fail(file, line, "\"pixels\" stands alone on its line");
      // Leaves row at this line. A loop that runs to its end leaves row equal to lines.size(),
      // which is how a missing "pixels" is noticed.
      break;
    }
    if (keyword == "size") {
      if (sized) Fail(file, line, "a second \"size\"");
      // A wrong count of words and a word that is no number both end as nullopt, so one message
      // covers both.
      const auto w = words.size() == 3 ? Integer(words[1]) : std::nullopt;
      const auto h = words.size() == 3 ? Integer(words[2]) : std::nullopt;
      if (!w || !h) Fail(file, line, "\"size\" needs a width and a height");
      if (*w < 1 || *h < 1 || *w > kMaxSide || *h > kMaxSide) {
        Fail(file, line, "width and height must be 1 to " + std::to_string(kMaxSide));
      }
      picture.width = *w;
      picture.height = *h;
      sized = true;
    } else if (keyword == "hotspot") {
      if (!cursor) Fail(file, line, "an icon has no hot spot");
      if (hot) Fail(file, line, "a second \"hotspot\"");
      const auto x = words.size() == 3 ? Integer(words[1]) : std::nullopt;
      const auto y = words.size() == 3 ? Integer(words[2]) : std::nullopt;
      if (!x || !y) Fail(file, line, "\"hotspot\" needs an x and a y");
      // Not compared with the size yet, because "hotspot" may come before "size".
      picture.hotX = *x;
      picture.hotY = *y;
      hot = true;
    } else if (keyword == "color") {
      if (words.size() != 3 || words[1].size() != 1) {
        Fail(file, line, "\"color\" needs one symbol and a colour");
      }
      PaletteEntry entry{words[1][0], PixelKind::Color, 0};
      // Only the value is folded to lower case. The symbol is taken as written, so 'r' and 'R' are
      // two entries.
      const std::string value = Lower(words[2]);
      if (value == "transparent") {
        entry.kind = PixelKind::Transparent;
      } else if (value == "invert") {
        entry.kind = PixelKind::Invert;
      } else if (const auto rgb = Color(words[2])) {
        entry.color = *rgb;
      } else {
        Fail(file, line, "a colour is #RRGGBB, \"transparent\" or \"invert\"");
      }
      // Replacing an entry in place keeps one meaning per symbol, including the four predefined
      // ones.
      auto existing = std::find_if(picture.palette.begin(), picture.palette.end(),
                                   [&](const PaletteEntry& e) { return e.symbol == entry.symbol; });
      if (existing != picture.palette.end()) {
        *existing = entry;
      } else {
        picture.palette.push_back(entry);
      }
    } else {
      Fail(file, line, "unknown image statement \"" + std::string(words[0]) + "\"");
    }
  }
  if (row == lines.size()) Fail(file, static_cast<int>(lines.size()), "no \"pixels\" in the image");
  if (!sized) Fail(file, static_cast<int>(row) + 1, "\"size\" must come before \"pixels\"");
  // Positions count from 0, so a width of 16 allows 0 to 15. Without a "hotspot" statement both
  // stay 0.
  if (hot && (picture.hotX >= picture.width || picture.hotY >= picture.height)) {
    Fail(file, static_cast<int>(row) + 1, "the hot spot lies outside the picture");
  }

  const auto width = static_cast<std::size_t>(picture.width);
  for (int y = 0; y < picture.height; ++y) {
    const std::size_t index = row + 1 + static_cast<std::size_t>(y);
    // y rows were found before the text ended, so y is the count to report.
    if (index >= lines.size()) {
      Fail(file, static_cast<int>(lines.size()),
           "the picture has " + std::to_string(y) + " rows, not " + std::to_string(picture.height));
    }
    const int line = static_cast<int>(index) + 1;
    // Rows are taken whole: a ';' starts no comment here, and blanks at either end count towards
    // the width.
    const std::string_view pixels = lines[index];
    if (pixels.size() != width) {
      Fail(file, line,
           "a row of " + std::to_string(pixels.size()) + " symbols, not " + std::to_string(width));
    }
    for (char symbol : pixels) {
      const bool known = std::any_of(picture.palette.begin(), picture.palette.end(),
                                     [&](const PaletteEntry& e) { return e.symbol == symbol; });
      if (!known) Fail(file, line, "the symbol '" + std::string(1, symbol) + "' has no colour");
    }
    // After the loop pixels holds exactly width * height symbols, with the one at (x, y) at y *
    // width + x.
    picture.pixels += pixels;
  }
  // Starts just after the last expected row, as only blank lines may follow it.
  for (std::size_t index = row + 1 + static_cast<std::size_t>(picture.height); index < lines.size();
       ++index) {
    if (!Blank(lines[index])) {
      Fail(file, static_cast<int>(index) + 1, "more rows than the picture's height");
    }
  }
  return picture;
}

}  // namespace rc

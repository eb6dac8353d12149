// screen_png: draws a terminal's screen, as "tmux capture-pane -p -e"
// writes it, as a PNG picture in the glyphs of a console font.
//
//   screen_png FONT.psf CAPTURE.txt OUTPUT.png
//
// On an error it says why, exits with 1 and leaves no output behind.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "tools/screen_png/capture.h"
#include "tools/screen_png/font.h"
#include "tools/screen_png/render.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "screen_png: %s\n", message.c_str());
  return 1;
}

bool ReadFile(const std::string& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  *bytes = text.str();
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s FONT.psf CAPTURE.txt OUTPUT.png\n", argv[0]);
    return 2;
  }
  const std::string fontPath = argv[1];
  const std::string capturePath = argv[2];
  const std::string output = argv[3];

  std::string fontBytes;
  if (!ReadFile(fontPath, &fontBytes)) return Fail("cannot read the font " + fontPath);
  std::string error;
  const std::optional<screen_png::Font> font = screen_png::Font::Parse(fontBytes, &error);
  if (!font) return Fail(fontPath + ": " + error);

  std::ifstream capture(capturePath, std::ios::binary);
  if (!capture) return Fail("cannot read the screen " + capturePath);
  const std::vector<screen_capture::Row> rows = screen_capture::Reader().Read(capture);
  const std::string png = screen_png::EncodePng(screen_png::Draw(rows, *font, screen_png::Look{}), &error);
  if (png.empty()) return Fail(capturePath + ": " + error);

  // Written beside its place and renamed, so that a failure leaves no
  // broken picture behind.
  const std::string temporary = output + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << png;
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return Fail("cannot write " + output);
    }
  }
  std::error_code renamed;
  std::filesystem::rename(temporary, output, renamed);
  if (renamed) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return Fail("cannot write " + output + ": " + renamed.message());
  }
  return 0;
}

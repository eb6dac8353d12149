// icon_image: writes a picture of the resource compiler's text format as a
// square icon of the desktop, for the desktop entry.
//
//   icon_image png SIDE PICTURE.pic OUTPUT.png
//   icon_image svg PICTURE.pic OUTPUT.svg
//
// On an error it says why, exits with 1 and leaves no output behind.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "tools/icon_image/png.h"
#include "tools/icon_image/svg.h"
#include "tools/rc/diagnostics.h"
#include "tools/rc/image.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "icon_image: %s\n", message.c_str());
  return 1;
}

int Usage(const char* program) {
  std::fprintf(stderr, "usage: %s png SIDE PICTURE.pic OUTPUT.png\n       %s svg PICTURE.pic OUTPUT.svg\n",
               program, program);
  return 2;
}

// The side in pixels, or 0 when the text is not a number of them.
int Side(const std::string& text) {
  if (text.empty() || text.size() > 4) return 0;
  int side = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    side = side * 10 + (c - '0');
  }
  return side;
}

bool ReadPicture(const std::string& source, rc::Picture& picture, std::string& error) {
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    error = "cannot read " + source;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  try {
    picture = rc::ParsePicture(text.str(), source, false);
  } catch (const rc::CompileError& failure) {
    error = failure.file + ":" + std::to_string(failure.line) + ": " + failure.message;
    return false;
  }
  return true;
}

// Through a temporary file and a rename, so that a failed write leaves no
// half an icon that a later build would take for done.
bool WriteFile(const std::string& path, const std::string& content) {
  const std::string temporary = path + ".tmp";
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  out << content;
  out.close();
  std::error_code error;
  if (out) std::filesystem::rename(temporary, path, error);
  if (!out || error) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string kind = argc > 1 ? argv[1] : "";
  if (!((kind == "png" && argc == 5) || (kind == "svg" && argc == 4))) return Usage(argv[0]);
  const std::string source = argv[argc - 2];
  const std::string output = argv[argc - 1];

  rc::Picture picture;
  std::string error;
  if (!ReadPicture(source, picture, error)) return Fail(error);
  std::string image;
  if (kind == "png") {
    const int side = Side(argv[2]);
    if (side == 0) return Fail(std::string("the side must be a number of pixels: ") + argv[2]);
    image = icon_image::SquarePng(picture, side);
    if (image.empty()) return Fail(std::string("a side of ") + argv[2] + " pixels is smaller than the picture");
  } else {
    image = icon_image::SquareSvg(picture);
  }
  if (!WriteFile(output, image)) return Fail("cannot write " + output);
  return 0;
}

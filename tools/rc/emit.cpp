// The generated C++: constant arrays in an unnamed namespace and the module
// that points at them, all constant-initialised.
#include "tools/rc/emit.h"

#include <cstdio>
#include <sstream>
#include <string_view>
#include <vector>

namespace rc {
namespace {

// A C++ string literal of any bytes. Bytes outside printable ASCII become
// three-digit octal escapes, which can never swallow a following digit the
// way a hexadecimal escape would; long texts are split after line feeds.
std::string Literal(std::string_view bytes) {
  std::string out = "\"";
  std::size_t run = 0;
  char previous = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '?' && previous == '?') {
      out += "\\077";  // no "??x" sequence for a compiler that still reads trigraphs
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%03o", c);
      out += escape;
    }
    previous = static_cast<char>(c);
    ++run;
    if (i + 1 < bytes.size() && (c == '\n' || run >= 96)) {
      out += "\"\n    \"";
      run = 0;
      previous = 0;
    }
  }
  return out + "\"";
}

// Never a null view: the loading calls hand the data pointer out.
std::string View(std::string_view bytes) {
  return "std::string_view{" + Literal(bytes) + ", " + std::to_string(bytes.size()) + "}";
}

std::string NameOf(const Name& name) {
  return "{.number = " + std::to_string(name.number) + ", .text = " + View(name.text) + "}";
}

std::string Hex(uint32_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%08X", value);
  return buffer;
}

class Emitter {
 public:
  Emitter(const Script& script, std::ostringstream& out) : script_(script), out_(out) {}

  void Arrays() {
    if (!script_.strings.empty()) {
      out_ << "constexpr StringTableEntry kStrings[] = {\n";
      for (const StringEntry& entry : script_.strings) {
        out_ << "    {.id = " << entry.id << ", .text = " << View(entry.text) << "},\n";
      }
      out_ << "};\n\n";
    }
    for (std::size_t i = 0; i < script_.menus.size(); ++i) {
      MenuItems(script_.menus[i].items, "kMenu" + std::to_string(i));
    }
    if (!script_.menus.empty()) {
      out_ << "constexpr MenuTemplate kMenus[] = {\n";
      for (std::size_t i = 0; i < script_.menus.size(); ++i) {
        out_ << "    {.name = " << NameOf(script_.menus[i].name)
             << ", .items = " << Span(script_.menus[i].items.empty(), "kMenu" + std::to_string(i))
             << "},\n";
      }
      out_ << "};\n\n";
    }
    for (std::size_t i = 0; i < script_.accelerators.size(); ++i) {
      const auto& entries = script_.accelerators[i].entries;
      if (entries.empty()) continue;
      out_ << "constexpr AcceleratorEntry kAccelerators" << i << "[] = {\n";
      for (const Accelerator& a : entries) {
        out_ << "    {.key = " << a.key << ", .flags = " << a.flags << ", .command = " << a.command
             << "},\n";
      }
      out_ << "};\n\n";
    }
    if (!script_.accelerators.empty()) {
      out_ << "constexpr AcceleratorTable kAcceleratorTables[] = {\n";
      for (std::size_t i = 0; i < script_.accelerators.size(); ++i) {
        out_ << "    {.name = " << NameOf(script_.accelerators[i].name) << ", .entries = "
             << Span(script_.accelerators[i].entries.empty(), "kAccelerators" + std::to_string(i))
             << "},\n";
      }
      out_ << "};\n\n";
    }
    for (std::size_t i = 0; i < script_.dialogs.size(); ++i) {
      const Dialog& dialog = script_.dialogs[i];
      if (dialog.controls.empty()) continue;
      out_ << "constexpr DialogControlTemplate kDialog" << i << "Controls[] = {\n";
      for (const Control& c : dialog.controls) {
        out_ << "    {.className = " << View(c.className) << ", .text = " << View(c.text)
             << ", .id = " << c.id << ", .style = " << Hex(c.style) << ", .x = " << c.x
             << ", .y = " << c.y << ", .cx = " << c.cx << ", .cy = " << c.cy << "},\n";
      }
      out_ << "};\n\n";
    }
    if (!script_.dialogs.empty()) {
      out_ << "constexpr DialogTemplate kDialogs[] = {\n";
      for (std::size_t i = 0; i < script_.dialogs.size(); ++i) {
        const Dialog& d = script_.dialogs[i];
        out_ << "    {.name = " << NameOf(d.name) << ",\n     .style = " << Hex(d.style)
             << ", .x = " << d.x << ", .y = " << d.y << ", .cx = " << d.cx << ", .cy = " << d.cy
             << ",\n     .caption = " << View(d.caption) << ", .fontSize = " << d.fontSize
             << ", .fontName = " << View(d.fontName)
             << ",\n     .controls = " << Span(d.controls.empty(), "kDialog" + std::to_string(i) + "Controls")
             << "},\n";
      }
      out_ << "};\n\n";
    }
    Pictures(script_.icons, "Icon");
    Pictures(script_.cursors, "Cursor");
    if (!script_.customs.empty()) {
      out_ << "constexpr CustomResource kCustomResources[] = {\n";
      for (const Custom& c : script_.customs) {
        out_ << "    {.type = " << NameOf(c.type) << ", .name = " << NameOf(c.name)
             << ",\n     .bytes = " << View(c.bytes) << "},\n";
      }
      out_ << "};\n\n";
    }
  }

  void Module() {
    out_ << "    .strings = " << Span(script_.strings.empty(), "kStrings") << ",\n"
         << "    .menus = " << Span(script_.menus.empty(), "kMenus") << ",\n"
         << "    .acceleratorTables = " << Span(script_.accelerators.empty(), "kAcceleratorTables")
         << ",\n"
         << "    .dialogs = " << Span(script_.dialogs.empty(), "kDialogs") << ",\n"
         << "    .icons = " << Span(script_.icons.empty(), "kIcons") << ",\n"
         << "    .cursors = " << Span(script_.cursors.empty(), "kCursors") << ",\n"
         << "    .customResources = " << Span(script_.customs.empty(), "kCustomResources") << ",\n";
  }

 private:
  static std::string Span(bool empty, const std::string& array) { return empty ? "{}" : array; }

  // Children first: a popup's array must exist before the array that points at it.
  void MenuItems(const std::vector<MenuItem>& items, const std::string& array) {
    if (items.empty()) return;
    for (std::size_t i = 0; i < items.size(); ++i) {
      MenuItems(items[i].items, array + "_" + std::to_string(i));
    }
    out_ << "constexpr MenuItemTemplate " << array << "[] = {\n";
    for (std::size_t i = 0; i < items.size(); ++i) {
      const MenuItem& item = items[i];
      out_ << "    {.text = " << View(item.text) << ", .id = " << item.id
           << ", .flags = " << item.flags << ", .items = "
           << Span(item.items.empty(), array + "_" + std::to_string(i)) << "},\n";
    }
    out_ << "};\n\n";
  }

  void Pictures(const std::vector<NamedPicture>& pictures, const std::string& kind) {
    if (pictures.empty()) return;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      const Picture& p = pictures[i].picture;
      out_ << "constexpr PaletteEntry k" << kind << i << "Palette[] = {\n";
      for (const PaletteEntry& e : p.palette) {
        const char* pixelKind = e.kind == PixelKind::Color     ? "Color"
                                : e.kind == PixelKind::Invert ? "Invert"
                                                              : "Transparent";
        out_ << "    {.symbol = " << static_cast<int>(e.symbol) << ", .kind = PixelKind::" << pixelKind
             << ", .color = " << Hex(e.color) << "},\n";
      }
      out_ << "};\n\n";
      out_ << "constexpr std::string_view k" << kind << i << "Pixels =\n";
      const auto width = static_cast<std::size_t>(p.width);
      for (int y = 0; y < p.height; ++y) {
        out_ << "    " << Literal(std::string_view(p.pixels).substr(static_cast<std::size_t>(y) * width, width))
             << (y + 1 == p.height ? ";\n\n" : "\n");
      }
    }
    out_ << "constexpr PictureTemplate k" << kind << "s[] = {\n";
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      const Picture& p = pictures[i].picture;
      out_ << "    {.name = " << NameOf(pictures[i].name) << ", .width = " << p.width
           << ", .height = " << p.height << ", .hotX = " << p.hotX << ", .hotY = " << p.hotY
           << ",\n     .palette = k" << kind << i << "Palette, .pixels = k" << kind << i
           << "Pixels},\n";
    }
    out_ << "};\n\n";
  }

  const Script& script_;
  std::ostringstream& out_;
};

std::vector<std::string> Split(const std::string& qualified) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = qualified.find("::", start);
    parts.push_back(qualified.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 2;
  }
}

}  // namespace

bool ValidModuleName(const std::string& name) {
  for (const std::string& part : Split(name)) {
    if (part.empty()) return false;
    for (std::size_t i = 0; i < part.size(); ++i) {
      const char c = part[i];
      const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
      const bool digit = c >= '0' && c <= '9';
      if (!letter && !(digit && i > 0)) return false;
    }
  }
  return true;
}

std::string EmitModule(const Script& script, const std::string& moduleName,
                       const std::string& scriptName) {
  std::ostringstream out;
  out << "// Generated by saldora_rc from " << scriptName << "; do not edit.\n"
      << "#include <string_view>\n\n"
      << "#include \"platform/resource_data.h\"\n\n"
      << "namespace {\n\n"
      << "using namespace platform;\n\n";
  Emitter emitter(script, out);
  emitter.Arrays();
  out << "}  // namespace\n\n";

  std::vector<std::string> parts = Split(moduleName);
  const std::string variable = parts.back();
  parts.pop_back();
  std::string spaces;
  for (std::size_t i = 0; i < parts.size(); ++i) spaces += (i ? "::" : "") + parts[i];
  if (!spaces.empty()) out << "namespace " << spaces << " {\n\n";
  out << "extern const platform::ResourceModule " << variable << ";\n"
      << "constinit const platform::ResourceModule " << variable << " = {\n"
      << "    .name = " << View(moduleName) << ",\n";
  emitter.Module();
  out << "};\n";
  if (!spaces.empty()) out << "\n}  // namespace " << spaces << "\n";
  return out.str();
}

}  // namespace rc

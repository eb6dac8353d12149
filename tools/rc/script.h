// What a resource script defines, as the parser collects it and the emitter
// writes it out. Texts are Windows-1252 already.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/rc/image.h"

namespace rc {

struct Name {
  uint16_t number = 0;  // 0 for a text name
  std::string text;
};

struct StringEntry {
  uint32_t id = 0;
  std::string text;
};

struct MenuItem {
  std::string text;
  uint32_t id = 0;
  uint32_t flags = 0;  // platform MF_ values
  std::vector<MenuItem> items;
};

struct Menu {
  Name name;
  std::vector<MenuItem> items;
};

struct Accelerator {
  uint16_t key = 0;
  uint16_t flags = 0;  // platform FVIRTKEY, FSHIFT, FCONTROL, FALT
  uint16_t command = 0;
};

struct AcceleratorTable {
  Name name;
  std::vector<Accelerator> entries;
};

struct Control {
  std::string className;
  std::string text;
  int id = 0;
  uint32_t style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
};

struct Dialog {
  Name name;
  uint32_t style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::string caption;
  int fontSize = 0;
  std::string fontName;
  std::vector<Control> controls;
};

struct NamedPicture {
  Name name;
  Picture picture;
};

struct Custom {
  Name type;
  Name name;
  std::string bytes;
};

struct Script {
  std::vector<StringEntry> strings;  // sorted by id
  std::vector<Menu> menus;
  std::vector<AcceleratorTable> accelerators;
  std::vector<Dialog> dialogs;
  std::vector<NamedPicture> icons;
  std::vector<NamedPicture> cursors;
  std::vector<Custom> customs;
  std::vector<std::string> filesRead;  // besides the script, for the build's dependencies
};

}  // namespace rc

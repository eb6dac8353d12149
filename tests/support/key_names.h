// Keys by tmux's names, as the golden screens' scripts give them: Enter,
// Escape, Tab, Space, BSpace, the arrows, Home, End, PPage, NPage, IC, DC,
// F1 .. F12, a letter or a digit, each with C-, M- and S- prefixes.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/headless.h"
#include "platform/virtual_keys.h"

namespace test_support {

// Presses the key; false for a name it does not know.
inline bool PressKey(platform::HeadlessDriver& driver, std::string name) {
  bool shift = false, control = false, alt = false;
  while (name.size() > 2 && name[1] == '-') {
    if (name[0] == 'S') shift = true;
    else if (name[0] == 'C') control = true;
    else if (name[0] == 'M') alt = true;
    else return false;
    name.erase(0, 2);
  }
  struct Named {
    const char* name;
    platform::WORD key;
  };
  static const Named kNamed[] = {
      {"Enter", platform::VK_RETURN}, {"Escape", platform::VK_ESCAPE}, {"Tab", platform::VK_TAB},
      {"Space", platform::VK_SPACE},  {"BSpace", platform::VK_BACK},   {"Up", platform::VK_UP},
      {"Down", platform::VK_DOWN},    {"Left", platform::VK_LEFT},     {"Right", platform::VK_RIGHT},
      {"Home", platform::VK_HOME},    {"End", platform::VK_END},       {"PPage", platform::VK_PRIOR},
      {"NPage", platform::VK_NEXT},   {"IC", platform::VK_INSERT},     {"DC", platform::VK_DELETE},
  };
  for (const Named& named : kNamed) {
    if (name == named.name) {
      driver.Key(named.key, shift, control, alt);
      return true;
    }
  }
  if (name.size() >= 2 && name[0] == 'F') {
    const int number = std::atoi(name.c_str() + 1);
    if (number < 1 || number > 12) return false;
    driver.Key(static_cast<platform::WORD>(platform::VK_F1 + number - 1), shift, control, alt);
    return true;
  }
  if (name.size() != 1) return false;
  const char c = name[0];
  if (c >= 'a' && c <= 'z') driver.Key(static_cast<platform::WORD>(c - 'a' + 'A'), shift, control, alt);
  else if (c >= 'A' && c <= 'Z') driver.Key(static_cast<platform::WORD>(c), true, control, alt);
  else if (c >= '0' && c <= '9') driver.Key(static_cast<platform::WORD>(c), shift, control, alt);
  else return false;
  return true;
}

}  // namespace test_support

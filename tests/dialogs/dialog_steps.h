// What the dialogs' tests share: the open dialog's controls read as a person
// sees them, and the steps a person takes in a dialog (a field chosen by its
// mnemonic and typed into, a click on a control), on the program's fixture.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/dialog_ids.h"
#include "platform/buttons.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/styles.h"
#include "platform/surface.h"
#include "platform/virtual_keys.h"
#include "platform/window.h"
#include "state/main_window_state.h"
#include "supportlib/sdrlib11.h"
#include "tests/app/program_fixture.h"

namespace dialog_test {

using namespace dialogs;
using platform::HWND;
using program_test::HeadlessDriver;
using program_test::Step;

// The dialog the program waits in.
inline HWND Dialog() { return platform::GetActiveWindow(); }
inline HWND Item(int id) { return platform::GetDlgItem(Dialog(), id); }

inline std::string ItemText(int id) {
  char text[128] = {};
  platform::GetDlgItemText(Dialog(), id, text, sizeof text);
  return text;
}
inline bool Enabled(int id) { return platform::IsWindowEnabled(Item(id)) != 0; }
inline bool Checked(int id) { return platform::IsDlgButtonChecked(Dialog(), id) != 0; }
inline bool Focused(int id) { return platform::GetFocus() == Item(id); }
inline int ListSelection(int id) {
  return static_cast<int>(platform::SendDlgItemMessage(Dialog(), id, platform::LB_GETCURSEL, 0, 0));
}
inline int ListCount(int id) {
  return static_cast<int>(platform::SendDlgItemMessage(Dialog(), id, platform::LB_GETCOUNT, 0, 0));
}
inline std::string ListLine(int id, int index) {
  char text[128] = {};
  platform::SendDlgItemMessage(Dialog(), id, platform::LB_GETTEXT, static_cast<platform::WPARAM>(index),
                               reinterpret_cast<platform::LPARAM>(text));
  return text;
}

// Alt and the field's mnemonic (the focus selects its whole text), Delete,
// then the text.
inline void Fill(HeadlessDriver& d, platform::WORD mnemonic, const std::string& ansi) {
  d.Key(mnemonic, false, false, true);
  d.Key(platform::VK_DELETE);
  d.Type(ansi);
}
inline Step Typed(platform::WORD mnemonic, const std::string& ansi) {
  return [=](HeadlessDriver& d) { Fill(d, mnemonic, ansi); };
}
inline Step Keys(platform::WORD key, bool shift = false) {
  return [=](HeadlessDriver& d) { d.Key(key, shift); };
}
inline Step ClickOn(int id) {
  return [=](HeadlessDriver& d) { d.Click(Item(id)); };
}

// A click on the first cell of a text on the screen (UTF-8), as a person
// aims at a menu item; false when the screen does not show it.
inline bool ClickText(HeadlessDriver& d, const std::string& text) {
  const std::vector<std::string> lines = d.ScreenLines();
  for (std::size_t row = 0; row < lines.size(); ++row) {
    const std::size_t at = lines[row].find(text);
    if (at == std::string::npos) continue;
    int column = 0;
    for (std::size_t i = 0; i < at; ++i) {
      if ((static_cast<unsigned char>(lines[row][i]) & 0xC0) != 0x80) ++column;
    }
    d.ClickScreen(column * platform::kCellWidth + platform::kCellWidth / 2,
                  static_cast<int>(row) * platform::kCellHeight + platform::kCellHeight / 2);
    return true;
  }
  return false;
}

// Selects a field's whole text with the mouse, from its first cell to past
// its last, as a person drags over it.
inline void DragOver(HeadlessDriver& d, int id) {
  platform::RECT client;
  platform::GetClientRect(Item(id), &client);
  d.Drag(Item(id), platform::POINT{1, client.bottom / 2}, platform::POINT{client.right - 1, client.bottom / 2});
}

// A date as the dialogs show it under an order and a separator.
inline std::string DateText(int32_t date, int16_t order = 0, const char* separator = ".") {
  char text[16] = {};
  ULONGDATETOSTRING(text, date, order, separator);
  return text;
}

// The caption of the active window, the dialog or a message box over it.
inline std::string ActiveCaption() { return program_test::ActiveCaption(); }

}  // namespace dialog_test

// Message boxes: a small dialog made on the spot, sized to its text, with the
// layer's own Finnish button texts.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/look.h"
#include "platform/styles.h"
#include "platform/window_internal.h"

namespace platform {
namespace {

struct Button {
  const char* text;
  int id;
};

std::vector<Button> ButtonsFor(UINT type) {
  switch (type) {
    case MB_OKCANCEL: return {{"OK", IDOK}, {"Peruuta", IDCANCEL}};
    case MB_YESNOCANCEL: return {{"&Kyll\xE4", IDYES}, {"&Ei", IDNO}, {"Peruuta", IDCANCEL}};
    case MB_YESNO: return {{"&Kyll\xE4", IDYES}, {"&Ei", IDNO}};
    default: return {{"OK", IDOK}};
  }
}

// The system's icon of a box's kind, by the name an icon control reads.
const char* IconName(UINT icon) {
  switch (icon) {
    case MB_ICONHAND: return "#65026";         // IDI_HAND
    case MB_ICONQUESTION: return "#65027";     // IDI_QUESTION
    case MB_ICONEXCLAMATION: return "#65028";  // IDI_EXCLAMATION
    case MB_ICONINFORMATION: return "#65029";  // IDI_ASTERISK
    default: return nullptr;
  }
}

const char* IconText(UINT icon) {
  switch (icon) {
    case MB_ICONHAND: return "(X)";
    case MB_ICONQUESTION: return "(?)";
    case MB_ICONEXCLAMATION: return "(!)";
    case MB_ICONINFORMATION: return "(i)";
    default: return nullptr;
  }
}

// What Esc answers: Cancel where there is one, OK in a box with only OK,
// nothing in a Yes/No box.
int EscapeAnswer(UINT type) {
  switch (type) {
    case MB_OKCANCEL: case MB_YESNOCANCEL: return IDCANCEL;
    case MB_YESNO: return 0;
    default: return IDOK;
  }
}

int CellsOf(const std::string& text) {
  // A "&" marks a mnemonic and takes no cell.
  return static_cast<int>(text.size() - std::count(text.begin(), text.end(), '&'));
}

// Lines cut to at most width cells, at the last space that fits where there
// is one. A "&" takes no cell, so it is kept with the character it marks.
std::vector<std::string> WrapLines(const std::vector<std::string>& lines, int width) {
  std::vector<std::string> wrapped;
  for (std::string line : lines) {
    while (CellsOf(line) > width) {
      std::size_t cut = 0;
      int cells = 0;
      while (cut < line.size() && cells < width) {
        if (line[cut] != '&') ++cells;
        ++cut;
      }
      const std::size_t space = line.rfind(' ', cut);
      const std::size_t at = space != std::string::npos && space > 0 ? space : cut;
      wrapped.push_back(line.substr(0, at));
      line.erase(0, at < line.size() && line[at] == ' ' ? at + 1 : at);
    }
    wrapped.push_back(line);
  }
  return wrapped;
}

UINT boxType = MB_OK;  // of the box being shown; boxes do not nest here

BOOL MessageBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // The focus starts on the default button, so that Enter chooses it.
    SetFocus(GetDlgItem(dialog, static_cast<int>(lParam)));
    return 0;
  }
  if (message != WM_COMMAND) return 0;
  int answer = static_cast<int>(wParam);
  if (answer == IDCANCEL && EscapeAnswer(boxType) != IDCANCEL) answer = EscapeAnswer(boxType);
  if (answer != 0) EndDialog(dialog, answer);
  return 1;
}

}  // namespace

int MessageBox(HWND owner, const char* text, const char* caption, UINT flags) {
  const UINT type = flags & MB_TYPEMASK;
  const std::vector<Button> buttons = ButtonsFor(type);

  std::vector<std::string> lines;
  std::string all = text != nullptr ? text : "";
  for (std::size_t start = 0;;) {
    const std::size_t end = all.find('\n', start);
    lines.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }

  // Layout in cells: a margin of one all round, the icon's three cells and a
  // gap before the text, a blank row, then the buttons centred.
  const char* icon = IconText(flags & MB_ICONMASK);
  const int textLeft = icon != nullptr ? 5 : 1;
  // A line wider than the screen wraps, at a space where it has one, so the
  // whole text shows (a full path in a message, say).
  const int screenCells = GetSystemMetrics(SM_CXSCREEN) / 8;
  const int widest = std::max(8, screenCells - 2 - textLeft - 1);
  lines = WrapLines(lines, widest);
  int textWidth = 0;
  for (const std::string& line : lines) textWidth = std::max(textWidth, CellsOf(line));
  int buttonsWidth = 0;
  for (const Button& button : buttons) buttonsWidth += CellsOf(button.text) + 4 + 2;
  buttonsWidth -= 2;
  const std::string title = caption != nullptr ? caption : "";
  const int width = std::max({textLeft + textWidth + 1, buttonsWidth + 2, CellsOf(title) + 4});
  const int textRows = static_cast<int>(lines.size());
  // A picture beside the text takes two rows.
  const int rows = std::max(textRows, icon != nullptr && internal::CurrentLook().ShowsPictures() ? 2 : 1);
  // In dialog units: a row is 8, a button as high as the look draws one.
  const int buttonUnits = internal::CurrentLook().PushButtonUnits();
  const int buttonsTop = (1 + rows + 1) * 8;
  const int height = buttonsTop + buttonUnits + 8;

  std::vector<std::string> texts;
  texts.reserve(lines.size() + buttons.size() + 1);
  std::vector<DialogControlTemplate> controls;
  auto add = [&](const std::string& controlText, const char* className, int id, DWORD style, int column,
                 int top, int cells, int units) {
    texts.push_back(controlText);
    controls.push_back(DialogControlTemplate{className, texts.back(), id, style | WS_CHILD | WS_VISIBLE,
                                             column * 4, top, cells * 4, units});
  };
  if (icon != nullptr && internal::CurrentLook().ShowsPictures()) {
    // The picture, in the room of two rows beside the text.
    add(IconName(flags & MB_ICONMASK), "STATIC", -1, SS_ICON, 1, 8, 3, 16);
  } else if (icon != nullptr) {
    add(icon, "STATIC", -1, SS_LEFT, 1, 8, 3, 8);
  }
  for (int i = 0; i < textRows; ++i) add(lines[i], "STATIC", -1, SS_LEFT, textLeft, (1 + i) * 8, textWidth, 8);
  const UINT defaultIndex = std::min<UINT>((flags & MB_DEFMASK) >> 12, static_cast<UINT>(buttons.size() - 1));
  int column = (width - buttonsWidth) / 2;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const int cells = CellsOf(buttons[i].text) + 4;
    const DWORD kind = i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    add(buttons[i].text, "BUTTON", buttons[i].id, kind | WS_TABSTOP | (i == 0 ? WS_GROUP : 0), column,
        buttonsTop, cells, buttonUnits);
    column += cells + 2;
  }

  DialogTemplate box;
  box.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
  box.cx = width * 4;
  box.cy = height;
  box.caption = title;
  box.controls = controls;

  // Centred over the owner: the template's place is relative to its client
  // area, so aim the box's middle at the middle of the owner's window.
  if (IsWindow(owner)) {
    RECT ownerRect;
    GetWindowRect(owner, &ownerRect);
    const Look& look = internal::CurrentLook();
    RECT boxRect{0, 0, DialogUnitsToPixelsX(look, box.cx), DialogUnitsToPixelsY(look, box.cy)};
    AdjustWindowRect(&boxRect, box.style, false);
    POINT centre{(ownerRect.left + ownerRect.right - (boxRect.right - boxRect.left)) / 2,
                 (ownerRect.top + ownerRect.bottom - (boxRect.bottom - boxRect.top)) / 2};
    ScreenToClient(owner, &centre);
    // Back to units, rounded down as the cell look's two pixels a unit did.
    box.x = centre.x * 4 / std::max(1, look.Metrics(TextFont::kDialog).averageWidth);
    box.y = centre.y * 8 / std::max(1, look.Metrics(TextFont::kDialog).height);
  }

  const UINT outer = boxType;
  boxType = type;
  const int answer =
      DialogBoxIndirectParam(nullptr, &box, owner, MessageBoxProc, buttons[defaultIndex].id);
  boxType = outer;
  return answer;
}

}  // namespace platform

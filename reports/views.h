// The main window's views: the transaction list or one of the four reports.
// Switching shows, hides and focuses the child controls, refills the report
// list, moves the menu's check mark and keeps the graphics setting's check
// box and menu text in step. PaintMainWindow draws whatever view is shown.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "state/command_ids.h"

namespace reports {

// Index 0 is January.
inline constexpr const char* MonthNames[12] = {
    "Tammikuu", "Helmikuu", "Maaliskuu", "Huhtikuu", "Toukokuu", "Kes\xE4kuu",
    "Hein\xE4kuu", "Elokuu", "Syyskuu", "Lokakuu", "Marraskuu", "Joulukuu"};

// The report text and the bar charts start at 20 characters from the left;
// the control panel lies left of it.
inline constexpr int kReportColumn = 20;

// Removes the menu's check mark from the item of currentView, if any.
void UncheckCurrentView();

// Moves the menu's check mark from the item of currentView to the item of
// view, and makes view current.
void MarkCurrentView(state::ViewKind view);

// Sets the check box to on and makes menu item 313 an enabled item that
// names what choosing it does ("&Grafiikka OFF" while on).
void ShowGraphicsSetting(platform::HWND button, bool on);

// Refills the report list with the twelve month names (months) or the
// account names in table order, selects row selection and focuses the list.
void FillReportList(platform::HWND list, bool months, int16_t selection);

// Back to no view, as after the ledger was emptied: no check mark, no
// child control shown, only the background painted.
void ShowNoView(platform::HWND window);

// The switch to view 221.
void ShowTransactionView(platform::HWND window);

// The switch to views 222 to 225. Returns true when it has invalidated the
// whole client area already (views 224 and 225).
bool ShowReportView(platform::HWND window, state::ViewKind view, bool graphicsOn, int16_t& reportIndex,
                    int16_t& prevReportIndex);

// Shows a changed graphics setting: the check box, the menu text and the
// report area with its legend rows repainted.
void ApplyGraphicsSetting(platform::HWND window, bool on);

// A notification of the report list (command 312): a changed selection
// repaints the report; the same row again repaints nothing.
void OnReportListNotification(platform::HWND window, platform::WORD code);

// Paints the client area for currentView (the main window's WM_PAINT).
void PaintMainWindow(platform::HWND window, bool graphicsOn, int16_t reportIndex);

}  // namespace reports

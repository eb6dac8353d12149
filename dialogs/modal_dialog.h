// What the program's own modal dialogs share: running a template of the
// program's resources, its place over the main window, the flag that tells
// a runner whether its dialog changed the ledger, and how a record's
// counter, date and amount are shown.
#pragma once

#include "ledger/records.h"
#include "platform/dialog.h"
#include "platform/types.h"
#include "state/date_settings.h"

namespace dialogs {

// Set by every add, change and delete of the entry and the account-names
// dialogs, cleared by their runners before the dialog opens.
extern bool dialogChanged;

// Sets dialogChanged and the main window's ledgerDirty.
void MarkLedgerChanged();

// Runs the template of the program's resources modally over owner: the
// dialog's result, or 0 when it could not be made. initParam reaches
// WM_INITDIALOG as its lParam.
int RunModalDialog(const char* templateName, platform::DLGPROC procedure, platform::HWND owner,
                   platform::LPARAM initParam = 0);

// Moves the dialog, while its WM_INITDIALOG runs, to the middle of its
// owner on whole character cells, and then as far as needed to lie on the
// screen.
void CentreOverOwner(platform::HWND dialog);

// Gives the edit field id the focus with its whole text selected, so that
// what the person types next replaces it.
void SelectField(platform::HWND dialog, int id);

// Widens the text control id, while its dialog's WM_INITDIALOG runs, to show
// characters characters whole where its template gives it less room (a
// static text breaks its line at a blank and drops what no longer fits). A
// centred text grows by as many whole characters on each side, so that it
// stays where the template centres it; a left-aligned one grows to the
// right.
void MakeRoomForText(platform::HWND dialog, int id, int characters, bool centred);

// Shows in the text id the counter of the record at index of a table of
// count records, "index + 1 / count"; an empty table's spare record is
// "index / 0".
void ShowCounter(platform::HWND dialog, int id, int index, int count);
// A record's date and amount as the dialogs show them: the date in the
// settings' order and separator, the amount with two decimals.
void ShowDate(platform::HWND dialog, int id, saldora::LongDate date, const state::DateSettings& dates);
void ShowAmount(platform::HWND dialog, int id, double amount);
// The most characters that counter takes: a full table's "1337 / 1337".
int WidestCounterLength();

}  // namespace dialogs

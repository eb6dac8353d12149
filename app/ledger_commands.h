// LoadLedger and SaveLedger: the main window's commands that read the ledger
// file into the program and write the program's ledger out, with their file
// dialogs, questions and messages.
//
// They take the program's instance and its name (the caption of every box)
// from the program state and its error reporting from the file dialogs'
// setup; the strings they show are the program's string table: 729, 730,
// 731, 732, 736, 737 and the error texts from 600.
#pragma once

#include <cstddef>
#include <string>

#include "filedlg/file_dialogs.h"
#include "ledger/ledger.h"
#include "ledger/ledger_file.h"
#include "platform/types.h"
#include "state/ledger_file_state.h"

namespace app {

// The messages of a load that fails: 729 with the file's path for one that
// cannot be opened, 736 for a file of another program, 737 for a ledger of
// another version; a failed read shows the system's error text.
constexpr platform::UINT kCannotOpenString = filedlg::kCannotOpenString;
constexpr platform::UINT kNotForThisProgramString = 736;
constexpr platform::UINT kOtherVersionString = 737;

// Reads the ledger file name into ledger through files: name completed to
// a full path against the current folder, given back in fullPath (the name
// itself where it cannot be completed). A path that cannot be completed, or
// that is not shorter than room, is a file that cannot be opened.
saldora::LoadOutcome LoadLedgerFileNamed(const std::string& name, std::size_t room, saldora::LedgerFileSystem& files,
                                         saldora::Ledger& ledger, std::string& fullPath);

// The part of the main window's state that the two commands work on.
using state::kLedgerFileNameSize;
using state::kLedgerPathSize;
using state::LedgerFileState;

// With askName the user chooses the file in the open dialog; otherwise it is
// the file that ledgerPath names. On success the loaded ledger has replaced
// state.ledger and ledgerPath holds the file's full path; the caller sets
// ledgerFileName from it (SetLedgerFileName). On failure, after its message,
// the ledger, ledgerPath and ledgerFileName are as they were at the call.
bool LoadLedger(platform::HWND owner, bool askName, LedgerFileState& state);

// With askName the user chooses the name in the save-as dialog, and is asked
// before an existing file is replaced; otherwise the file is ledgerPath.
// On success the file holds the ledger, ledgerPath is its full path and
// ledgerFileName its name. On failure, after its message, ledgerPath and
// ledgerFileName are as they were and the file is as it was before the save.
// The ledger is never changed. Without askName, a file that another program
// has changed or replaced since this one last loaded or saved it is replaced
// only after a Yes to 771. A file this user may not write is refused
// (731), whatever its folder allows; a file saved in place keeps a copy of
// its old bytes in the program's state folder while it is written (see
// PlatformLedgerFileSystem).
bool SaveLedger(platform::HWND owner, bool askName, LedgerFileState& state);

// The question before an existing file is replaced (730, the file's host
// path shown in the program's character set): true for Yes.
bool AskToReplace(platform::HWND owner, const std::string& path);

// Sets ledgerFileName to the part of ledgerPath after its last slash, in the
// program's character set, cut to its room.
void SetLedgerFileName(LedgerFileState& state);

}  // namespace app

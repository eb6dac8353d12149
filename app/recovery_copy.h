// The recovery copy: the unsaved ledger kept in the program's state folder
// after every change, so that a terminal that goes away, a signal or a
// crash loses nothing, and the question at the next start that offers it
// back.
//
// Each ledger path has a copy of its own, and the unnamed ledger one more,
// in the state folder: NAME.HASH.recovery, where HASH tells paths of the
// same name apart, and unnamed.recovery. A copy is a ledger file,
// written safely (a new file renamed into place). It exists while the
// ledger holds changes that are not saved, and goes when the ledger is
// saved, emptied, replaced by another file, or closed by the user's leave.
#pragma once

#include <string>

#include "platform/types.h"
#include "state/ledger_file_state.h"

namespace app {

// The copy of the ledger at ledgerPath; an empty path names the unnamed
// ledger. Empty when the environment names no state folder.
std::string RecoveryCopyPath(const std::string& ledgerPath);

// The instance lock (platform/instance_lock.h) that the instance holds
// which works on the copy: another instance on the same ledger neither
// writes that copy nor offers it.
std::string RecoveryCopyLockName(const std::string& copyPath);

// Run whenever the program waits for input: writes the copy when the ledger
// has a change the copy lacks, removes it when nothing is left to save.
void KeepRecoveryCopyCurrent();

// The main window's end: without the user's leave (the session ended with
// no question) the changes stay in their copy, which is brought up to date;
// otherwise the copy goes.
void EndRecoveryCopy();

// At start, before the window shows: when the ledger the program starts on
// (its path, or none) has a copy and no other instance works on it, asks whether
// to take the changes up, with the copy's date and time. Yes makes the copy
// the program's unsaved ledger, with its file's path and name; No removes
// the copy. True when the copy was taken up.
bool OfferRecoveryCopy(platform::HWND window);

}  // namespace app

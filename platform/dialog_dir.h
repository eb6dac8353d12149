// Listing the host's folders into a dialog's list box and reading back the
// chosen entry: the helpers that file dialogs are built from.
//
// On Linux there are no drives, and names that begin with "." (hidden files
// and folders) are never listed. A folder shows as "[name]" and its parent
// as "[..]" (not at the root). Names are Windows-1252 in the list, converted
// from the host's UTF-8; a name with characters that Windows-1252 cannot hold
// shows with "?" in their place, and choosing it gives back that altered
// name, which does not name the file on the host.
#pragma once

#include "platform/types.h"

namespace platform {

// What LB_DIR and DlgDirList list (values of our own).
inline constexpr UINT DDL_READWRITE = 0x0000;  // files matching the pattern
inline constexpr UINT DDL_DIRECTORY = 0x0100;  // the folders, whatever the pattern
inline constexpr UINT DDL_DRIVES = 0x0200;     // none exist here; accepted and ignored
inline constexpr UINT DDL_EXCLUSIVE = 0x0400;  // only the kinds named, no files

// Lists into the list box listId of dialog what fileType names. pathSpec
// (Windows-1252) is a pattern with "*" and "?", matched without regard to
// case, possibly after a folder part ("../data/*.SDO"): that folder becomes
// the current directory first, and only the pattern is left in pathSpec.
// An empty pattern is "*". listId 0 lists nothing; staticId, when not 0,
// shows the current directory in that control, its start cut off when it is
// wider than the control. FALSE when the folder cannot be made current (the
// file error says why) or listId names no control; pathSpec and the current
// directory are then as they were.
int DlgDirList(HWND dialog, char* pathSpec, int listId, int staticId, UINT fileType);

// Copies the selected entry of the list box listId into buffer: a file's
// name, or a folder's name with a trailing "/" and without brackets ("../"
// for "[..]"). TRUE when it is a folder. No selection: an empty buffer and
// FALSE. The classic call has no size, so it copies at most
// kDlgDirSelectMax characters and a NUL; a longer name is cut short.
inline constexpr int kDlgDirSelectMax = 80;
BOOL DlgDirSelect(HWND dialog, char* buffer, int listId);
// The same into a buffer of size bytes.
BOOL DlgDirSelectEx(HWND dialog, char* buffer, int size, int listId);

}  // namespace platform

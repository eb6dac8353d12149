// The program's own dialogs for choosing a ledger file: "FILEOPEN" to open
// one and "FILESAVE" to save under a name. They work in the process's
// current directory and leave it where the user moved.
//
// On Linux: "/" separates folders and there are no drives. A name typed in
// the field is Windows-1252, as every text of the program; fileInfo's path
// is the host's UTF-8, as the platform keeps paths. A folder chosen in the
// directory list comes back as "name/".
//
// Bounds: the caller keeps the chosen file's full path in a buffer of
// kFullPathMax characters and its name in one of kChosenNameMax; a file whose
// path or name does not fit those, and a new pattern longer than
// kFilePatternMax, is refused with the platform's answer for a path beyond
// its limit (error 3, "Path %s not found.", with the name as typed), and
// the dialog stays open; nothing is cut.
#pragma once

#include <cstdint>

#include "filedlg/file_dialog_ids.h"
#include "platform/file.h"
#include "platform/types.h"
#include "state/ledger_file_state.h"

namespace filedlg {

// Characters before the NUL.
inline constexpr int kFilePatternMax = 15;
inline constexpr int kDefaultExtensionMax = 5;
// What the program keeps of the chosen file: its name buffer and its path
// buffer, each with the NUL.
inline constexpr int kChosenNameMax = state::kLedgerFileNameSize - 1;
inline constexpr int kFullPathMax = state::kLedgerPathSize - 1;
inline constexpr int kNameFieldMax = 80;

// A typed name with the pattern or the extension after it always fits.
static_assert(kNameFieldMax + kFilePatternMax <= kChosenNameMax);
static_assert(kNameFieldMax + kDefaultExtensionMax <= kChosenNameMax);
// fileInfo holds every path the caller may keep.
static_assert(kFullPathMax < static_cast<int>(platform::OFS_MAXPATHNAME));

// The base of the system error texts in the string table, and the text the
// save dialog shows for a name it can neither write nor create.
inline constexpr int16_t kErrorTextBase = 600;
inline constexpr int16_t kCannotCreateString = 731;
// The load's own message, for a name the open dialog finds unusable.
inline constexpr int16_t kCannotOpenString = 729;

// The room a caller gives for the chosen name, its NUL included.
inline constexpr int kNameBufferSize = kChosenNameMax + 1;

// 1 when the user chose an existing file: fileInfo holds its full path and
// name its name (Windows-1252). 0 when cancelled: fileInfo and name describe
// the file fileInfo described at the call (both empty when it described
// none). A pattern or an extension longer than its bound, or a name buffer
// of fewer than kNameBufferSize bytes, is refused with 0 before any dialog
// shows, everything as it was.
//
// When the name typed does not exist, the default extension is added; when
// that file does not exist either, a file whose name differs from it only in
// the case of the extension is the one meant. A name that is there but is no
// file the program can open (a folder, a device, a pipe, a file it may not
// read) is refused with string 729 and its full path, as a load would.
int RunFileOpenDialog(platform::HWND owner, const char* pattern, const char* defaultExtension,
                      platform::UINT attributes, char* name, int nameSize, platform::OFSTRUCT* fileInfo);

// 1 when the user chose a name: as above, and exists tells whether the file
// was there already and can be written (1), or did not exist and has just
// been created empty (0). 0 when cancelled, exists keeping the value of the
// last save dialog. A name that gets the default extension added names the
// file whose extension differs only in case, when that one exists and the
// name as completed does not.
//
// caption, when not null, replaces the template's caption (Windows-1252):
// the save of another kind of file than the ledger names itself there.
int RunFileSaveDialog(platform::HWND owner, const char* pattern, const char* defaultExtension, int16_t* exists,
                      char* name, int nameSize, platform::OFSTRUCT* fileInfo, const char* caption = nullptr);

}  // namespace filedlg

// The templates' dialog procedures, under the names the platform knows them by.
extern "C" {
platform::BOOL FILEOPENDLGPROC(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                               platform::LPARAM lParam);
platform::BOOL FILESAVEDLGPROC(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                               platform::LPARAM lParam);
}

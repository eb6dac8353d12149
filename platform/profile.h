// Settings in INI files ("profiles"): [section] headers, key=value lines and
// ';' comments. Section and key names match without regard to ASCII case;
// blanks around names and values do not count. Texts are stored as the
// program gives them, in its own character set; nothing is converted.
//
// A file named without a folder lives in the settings folder. WIN.INI, the
// system-wide profile of the old platform, is the file "WIN.INI" there.
// Writing rewrites the file through a temporary file in the same folder and a
// rename, so a reader sees the old file or the new one, never a part of it;
// every line that the write is not about stays as it was, byte for byte.
#pragma once

#include <string>

#include "platform/types.h"

namespace platform {

// The integer of a key: its leading decimal number (an optional sign, then
// digits; "12abc" is 12). The default when the file, the section or the key
// is missing, or when the value does not begin with a digit.
int GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                         const char* file);

// Copies the value of a key, or the default (null reads as empty), into the
// buffer, cut to size - 1 bytes and NUL-terminated. Returns the number of
// bytes copied before the NUL; nothing is written when size is 0.
int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                            char* buffer, int size, const char* file);

// Sets a key, creating the section and the file as needed. A null value
// deletes the key, a null key deletes the whole section with its lines.
// Names and values holding a line break, a key holding '=' and a section
// holding ']' cannot be written back readably and are refused. Returns
// whether the file now says what was asked. On failure the file is as it
// was; when the file system refused, GetLastFileError tells why.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file);

// The same over WIN.INI.
int GetProfileInt(const char* section, const char* key, int defaultValue);
int GetProfileString(const char* section, const char* key, const char* defaultValue,
                     char* buffer, int size);
BOOL WriteProfileString(const char* section, const char* key, const char* value);

// The settings folder: the one set here, else $XDG_CONFIG_HOME/NAME, else
// ~/.config/NAME, where NAME is the running program's (program_name.h). It
// is created when a file is first written there. An empty or null path puts
// the environment's folder back; for test drivers.
void SetSettingsFolder(const char* path);
std::string GetSettingsFolder();

}  // namespace platform

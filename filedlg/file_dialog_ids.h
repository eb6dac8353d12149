// The control ids of the open and save-as dialogs' templates, for the
// dialogs' code and for the resource script, which includes this header.
#pragma once

namespace filedlg {

inline constexpr int IDC_FILE_NAME = 401;
inline constexpr int IDC_FILE_DIRECTORY = 402;
inline constexpr int IDC_FILE_LIST = 403;
inline constexpr int IDC_DIRECTORY_LIST = 404;

}  // namespace filedlg

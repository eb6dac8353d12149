// The program's commands: the ids of the menu items, of the accelerator
// table and of the main window's child windows, whose notifications arrive
// as commands too; and the numbers of the resources the program loads. The
// resource script includes this header, so the menu and the keys send the
// commands the code answers.
#pragma once

#include "platform/types.h"

namespace state {

inline constexpr platform::UINT CMD_NEW = 201;
inline constexpr platform::UINT CMD_OPEN = 202;
inline constexpr platform::UINT CMD_SAVE = 203;
inline constexpr platform::UINT CMD_SAVE_AS = 204;
inline constexpr platform::UINT CMD_PRINT = 205;
inline constexpr platform::UINT CMD_PRINT_TEXT = 207;
inline constexpr platform::UINT CMD_EXIT = 208;
inline constexpr platform::UINT CMD_ENTRY = 211;
inline constexpr platform::UINT CMD_LIST_ACTION = 212;
inline constexpr platform::UINT CMD_RESTORE = 213;
inline constexpr platform::UINT CMD_FIND = 214;
inline constexpr platform::UINT CMD_FIND_NEXT = 215;
inline constexpr platform::UINT CMD_VIEW_TRANSACTIONS = 221;
inline constexpr platform::UINT CMD_VIEW_TOTALS_BY_MONTH = 222;
inline constexpr platform::UINT CMD_VIEW_TOTALS_BY_ACCOUNT = 223;
inline constexpr platform::UINT CMD_VIEW_ACCOUNTS_BY_MONTH = 224;
inline constexpr platform::UINT CMD_VIEW_MONTHLY = 225;
inline constexpr platform::UINT CMD_ACCOUNT_NAMES = 231;
inline constexpr platform::UINT CMD_SETTINGS = 232;
inline constexpr platform::UINT CMD_SAVE_DISPLAY = 233;
inline constexpr platform::UINT CMD_HELP = 241;
inline constexpr platform::UINT CMD_INFO = 242;
inline constexpr platform::UINT CMD_ABOUT = 243;
inline constexpr platform::UINT CMD_NEXT_REPORT = 244;
inline constexpr platform::UINT CMD_PREV_REPORT = 245;
inline constexpr platform::UINT CMD_MONTH_LIST = 312;
inline constexpr platform::UINT CMD_GRAPHICS = 313;

// The menu bar and the accelerator table, the icons and the cursors.
inline constexpr int IDM_MAIN = 101;
inline constexpr int IDI_PROGRAM = 1000;
inline constexpr int IDI_HELP = 904;
inline constexpr int IDC_HELP_ARROW = 905;
inline constexpr int IDC_BUSY = 1003;

// The view shown in the main window: 0 none, or the command that shows it.
using ViewKind = platform::UINT;
inline constexpr ViewKind kNoView = 0;
inline constexpr ViewKind kFirstView = CMD_VIEW_TRANSACTIONS;
inline constexpr ViewKind kLastView = CMD_VIEW_MONTHLY;

}  // namespace state

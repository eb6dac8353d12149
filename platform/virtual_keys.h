// Virtual-key codes: the keys as WM_KEYDOWN and accelerator tables name
// them. Letters and digits are their ASCII capitals ('A'..'Z', '0'..'9'),
// so no other code lies in 0x30..0x39 or 0x41..0x5A. The resource compiler
// keeps a table of these names (tools/rc/constants.cpp).
#pragma once

#include "platform/types.h"

namespace platform {

// Keys that type a control character carry that character's code.
inline constexpr WORD VK_BACK = 0x08;
inline constexpr WORD VK_TAB = 0x09;
inline constexpr WORD VK_RETURN = 0x0D;
inline constexpr WORD VK_ESCAPE = 0x1B;
inline constexpr WORD VK_SPACE = 0x20;

// Modifiers; VK_MENU is the Alt key.
inline constexpr WORD VK_SHIFT = 0x01;
inline constexpr WORD VK_CONTROL = 0x02;
inline constexpr WORD VK_MENU = 0x03;

// Moving and editing.
inline constexpr WORD VK_LEFT = 0x10;
inline constexpr WORD VK_UP = 0x11;
inline constexpr WORD VK_RIGHT = 0x12;
inline constexpr WORD VK_DOWN = 0x13;
inline constexpr WORD VK_HOME = 0x14;
inline constexpr WORD VK_END = 0x15;
inline constexpr WORD VK_PRIOR = 0x16;  // Page Up
inline constexpr WORD VK_NEXT = 0x17;   // Page Down
inline constexpr WORD VK_INSERT = 0x18;
inline constexpr WORD VK_DELETE = 0x19;

// Function keys: the key's number in the low bits.
inline constexpr WORD VK_F1 = 0x81;
inline constexpr WORD VK_F2 = 0x82;
inline constexpr WORD VK_F3 = 0x83;
inline constexpr WORD VK_F4 = 0x84;
inline constexpr WORD VK_F5 = 0x85;
inline constexpr WORD VK_F6 = 0x86;
inline constexpr WORD VK_F7 = 0x87;
inline constexpr WORD VK_F8 = 0x88;
inline constexpr WORD VK_F9 = 0x89;
inline constexpr WORD VK_F10 = 0x8A;
inline constexpr WORD VK_F11 = 0x8B;
inline constexpr WORD VK_F12 = 0x8C;

}  // namespace platform

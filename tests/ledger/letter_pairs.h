// The letters of Windows-1252 that have two cases, written out as the code
// page lists them: capitals[i] and smalls[i] are one letter. Every byte not
// in these lists is its own lower and upper case. The case tables of the
// ledger and of the windowing layer are both checked against this list.
#pragma once

namespace letter_pairs {

inline constexpr char kCapitals[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "\x8A\x8C\x8E\x9F"  // Š Œ Ž Ÿ
    "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF"  // À-Ï
    "\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD8\xD9\xDA\xDB\xDC\xDD\xDE";         // Ð-Þ without ×

inline constexpr char kSmalls[] =
    "abcdefghijklmnopqrstuvwxyz"
    "\x9A\x9C\x9E\xFF"  // š œ ž ÿ
    "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF"  // à-ï
    "\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF8\xF9\xFA\xFB\xFC\xFD\xFE";         // ð-þ without ÷

static_assert(sizeof kCapitals == sizeof kSmalls);
inline constexpr int kCount = sizeof kCapitals - 1;

}  // namespace letter_pairs

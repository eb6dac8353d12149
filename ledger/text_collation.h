// Letter case and order of Windows-1252 texts: the ledger's lower-casing
// table (the sort by description and the searches both use it) and the
// case-insensitive comparison that orders descriptions. The ledger may use
// only the standard library, so this table repeats the windowing layer's;
// a test keeps the two equal byte for byte.
#pragma once

#include <cstddef>
#include <string_view>

namespace saldora {

// The lower-case form of a Windows-1252 character: A-Z, the accented capitals
// À-Þ except ×, and Š Ž Œ Ÿ; every other character is its own lower case.
unsigned char AnsiLowerChar(unsigned char c);

// Lowers a NUL-terminated text in place.
void AnsiLowerText(char* text);

// Compares two texts without regard to letter case: negative when a comes
// first, 0 when equal, positive when b comes first. A text ends at its view's
// end or at a NUL, whichever comes first. Characters compare by their
// lower-case byte values, except that å, ä and ö come right after z, in that
// order, as in the Finnish alphabet.
int CompareTextIgnoreCase(std::string_view a, std::string_view b);

// The collation key of a text: each character's place in the order of
// CompareTextIgnoreCase as one byte (0 for the end of the text alone), then
// zeros up to keySize. Two keys compare byte by byte as CompareTextIgnoreCase
// compares their texts while the texts are shorter than keySize, so a sort
// can rank its texts once. A text ends at its view's end or at a NUL.
void CollationKey(std::string_view text, unsigned char* key, std::size_t keySize);

}  // namespace saldora

// The control ids of the print dialog's template and the strings it shows,
// for its code and for the resource script, which includes this header.
#pragma once

namespace dialogs {

// The print dialog, "KIRJOITIN".
inline constexpr int IDC_PRINT_HEADING = 351;
inline constexpr int IDC_PRINT_TARGETS = 352;

// Strings of the program's string table.
inline constexpr int kPrintHeadingString = 743;     // "Tulostus kirjoittimelle"
inline constexpr int kPrintCaptionString = 760;     // "Kirjoitintulostus %s"
inline constexpr int kPdfTargetString = 761;        // "PDF-tiedostoon"
inline constexpr int kPdfWithoutNameString = 762;   // "Tiedostolla ei ole nimeä,\nei voi tulostaa PDF-tiedostoon!"

}  // namespace dialogs

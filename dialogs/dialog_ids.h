// The control ids of the program's dialog templates, for the dialogs' code
// and for the resource script, which includes this header; and the numbers
// of the strings those dialogs show.
#pragma once

namespace dialogs {

// The entry dialog, "KIRJAUS".
inline constexpr int IDC_ENTRY_NUMBER = 301;
inline constexpr int IDC_ENTRY_DATE = 302;
inline constexpr int IDC_ENTRY_TEXT = 303;
inline constexpr int IDC_ENTRY_AMOUNT = 304;
inline constexpr int IDC_ENTRY_TODAY = 305;
inline constexpr int IDC_ENTRY_ACCOUNTS = 311;
inline constexpr int IDC_ENTRY_KIND = 324;
inline constexpr int IDC_ENTRY_PREV = 341;
inline constexpr int IDC_ENTRY_NEXT = 342;
inline constexpr int IDC_ENTRY_CHANGE = 343;
inline constexpr int IDC_ENTRY_FIRST = 344;
inline constexpr int IDC_ENTRY_LAST = 345;
inline constexpr int IDC_ENTRY_DELETE = 346;

// The restore dialog, "PALAUTUS": the entry dialog's ids for the same
// fields and browse buttons.
inline constexpr int IDC_RESTORE_NUMBER = 301;
inline constexpr int IDC_RESTORE_DATE = 302;
inline constexpr int IDC_RESTORE_TEXT = 303;
inline constexpr int IDC_RESTORE_AMOUNT = 304;
inline constexpr int IDC_RESTORE_ACCOUNT = 321;
inline constexpr int IDC_RESTORE_PREV = 341;
inline constexpr int IDC_RESTORE_NEXT = 342;
inline constexpr int IDC_RESTORE_FIRST = 344;
inline constexpr int IDC_RESTORE_LAST = 345;

// The search dialog, "SEARCH". The direction buttons' ids less the forward
// one's are the directions.
inline constexpr int IDC_SEARCH_TEXT = 381;
inline constexpr int IDC_SEARCH_CASE = 382;
inline constexpr int IDC_SEARCH_FORWARD = 383;
inline constexpr int IDC_SEARCH_BACKWARD = 384;
inline constexpr int kSearchDoneString = 724;      // "Haku suoritettu."
inline constexpr int kSearchNotFoundString = 725;  // "Etsittävää tekstiä ei löydy!"

// The account-names dialog, "TILINIMET". Its list and its change button
// have the entry dialog's ids, so that the account list's helpers serve
// both dialogs.
inline constexpr int IDC_ACCOUNT_NAME = 321;
inline constexpr int IDC_ACCOUNT_INCOME = 322;
inline constexpr int IDC_ACCOUNT_EXPENSE = 323;
inline constexpr int IDC_ACCOUNT_COUNT = 325;
inline constexpr int IDC_ACCOUNT_LIST = IDC_ENTRY_ACCOUNTS;
inline constexpr int IDC_ACCOUNT_CHANGE = IDC_ENTRY_CHANGE;

// The settings dialog, "SETTINGS"; the info box shows its balance and year
// under the same two ids.
inline constexpr int IDC_BALANCE = 331;
inline constexpr int IDC_YEAR = 332;
inline constexpr int IDC_SORT_DATE = 333;
inline constexpr int IDC_SORT_TEXT = 334;
inline constexpr int IDC_SORT_AMOUNT = 335;
inline constexpr int IDC_SORT_ACCOUNT = 336;

// The info box, "INFOBOX" (with IDC_BALANCE and IDC_YEAR above), and the
// about box, "ABOUTBOX".
inline constexpr int IDC_INFO_TRANSACTIONS = 353;
inline constexpr int IDC_INFO_ACCOUNTS = 354;
inline constexpr int IDC_INFO_FILE = 355;
inline constexpr int IDC_ABOUT_VERSION = 399;

// Strings of the program's string table.
inline constexpr int kAccountsFullString = 733;      // "Tilien nimiä ei voi enää lisätä!"
inline constexpr int kWrongYearString = 735;         // "Väärä vuosi!"
inline constexpr int kTransactionsFullString = 746;  // "Tilitapahtumia ei voi enää lisätä!"
inline constexpr int kDeletedFullString = 747;       // "Poistettuja tapahtumia ei voi enää tallettaa!"

}  // namespace dialogs

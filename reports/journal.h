// The whole ledger as a plain-text accounting journal, the format that the
// double-entry tools of the command line read (ledger, hledger), so that a
// year's data can be taken to them.
//
// Each transaction, in date order (equal dates in table order), becomes
//
//   1992-01-15 Palkka
//       Tulot:Palkka      -2000.00
//       Vastatili          2000.00
//
// an income account's amount negative and an expense account's positive,
// as those tools keep income and expense, against "Vastatili", the
// balancing account. A nonzero opening balance becomes a first entry on 1
// January, from "Alkusaldo" to "Vastatili", so that Vastatili's balance is
// the year's closing balance. Amounts have two decimals and "." as the
// point.
//
// Names are made safe for the journal: an account's name keeps single
// blanks only (two end a name there) and has "-" for ":" (which would make
// it a sub-account); an empty name is "Tili N"; a name two accounts of a
// kind share gets " (tili N)" after it, N the account's number from 1. A
// description that would read as a status or a code ("*", "!", "(") is
// written after an empty code "()". Deleted transactions are not written.
// An amount that is no number (inf or nan, which only a damaged file holds)
// makes its entry a comment line, "; DATE ACCOUNT DESCRIPTION: nan ei ole
// luku, ei kirjattu", which the tools pass over.
#pragma once

#include <string>

#include "ledger/ledger.h"

namespace reports {

inline constexpr const char* kBalancingAccount = "Vastatili";
inline constexpr const char* kOpeningAccount = "Alkusaldo";

std::string RenderJournal(const saldora::Ledger& ledger);

// The journal's name of an account (table index): "Tulot:NAME" or
// "Menot:NAME" as above.
std::string JournalAccountName(const saldora::Ledger& ledger, int16_t account);

}  // namespace reports

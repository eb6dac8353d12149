/* SDRLIB11: the support library of dates, texts and numbers.
 *
 * These prototypes are the library's interface; programs are written against
 * them, so they keep their names, argument types and order. Texts are
 * NUL-terminated single-byte Windows-1252; a LongDate is a signed count of
 * seconds since 1970-01-01 00:00:00 UTC, and -1 is the invalid date. */
#ifndef SDRLIB11_H
#define SDRLIB11_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Dates. Order: 0 month-day-year, 1 day-month-year, 2 year-month-day; any
 * other value reads as 0. Years are counted from 1900 (92 is 1992). */
char*   ULONGDATETOSTRING(char* buffer, int32_t date, int16_t order, const char* separator);
int32_t USTRINGTOLONGDATE(const char* text, int16_t order, const char* separators, int16_t defaultYear);
int32_t UGETTODAY(void);
int16_t UGETYDAY(int32_t date);
int16_t UGETMONTH(int32_t date);
int16_t UGETYEAR(int32_t date);

/* Texts and numbers. */
char*   LSTRCHR(const char* text, uint16_t ch);
char*   LSTRRCHR(const char* text, uint16_t ch);
int32_t UFILELENGTH(int handle);        /* handle: a file descriptor opened through the platform */
int32_t WATOL(const char* text);
double  WATOF(const char* text);
char*   LSTRTOK(char* text, const char* delimiters);

/* The library's exit procedure. */
int16_t WEP(int16_t exitCode);          /* returns 1 */

#ifdef __cplusplus
}
#endif

#endif /* SDRLIB11_H */

/* SDRLIB11: the support library of dates, texts, numbers, window placement
 * and message boxes.
 *
 * These prototypes are the library's interface; programs are written against
 * them, so they keep their names, argument types and order. Texts are
 * NUL-terminated single-byte Windows-1252; a LongDate is a signed count of
 * seconds since 1970-01-01 00:00:00 UTC, and -1 is the invalid date. */
#ifndef SDRLIB11_H
#define SDRLIB11_H

#include <stdint.h>

/* Window and instance handles are the windowing layer's. Code built on the
 * layer (which defines SALDORA_WINDOWING_LAYER) sees the layer's types; any
 * other caller, in C or C++, sees them as what they are underneath: one
 * 32-bit value, passed the same way. */
#if defined(__cplusplus) && defined(SALDORA_WINDOWING_LAYER)
#include "platform/types.h"
using platform::HINSTANCE;
using platform::HWND;
#else
typedef struct { uint32_t value; } HWND;
typedef struct { uint32_t value; } HINSTANCE;
#endif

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

/* Windows and messages. Texts are cut to the limits given; nothing is
 * written into the caller's texts. */
/* Sets "applicationName - fileName" as the window's text, "(nimet\xF6n)" for
 * an empty fileName; at most 49 characters, a long file name keeping its end
 * behind "...". */
void    UDOCAPTION(HWND window, const char* applicationName, const char* fileName);
/* Shows string base + errorCode of the instance's table, formatted with
 * argument, or "DOS Error %d" when the string is missing; code 53 shows
 * nothing. At most 127 characters, an OK box. */
void    UPRINTERROR(HINSTANCE instance, HWND owner, const char* caption, int16_t errorCode, const char* argument, int16_t base);
/* The extended error code of the most recent failed file call. */
int16_t UGETERRORCODE(void);
/* Reads "SaveSettings" and "Window" of the section; missing numbers read -1
 * (the maximized one 0). showCommand is read too and becomes maximized for a
 * window kept maximized, unless the start is as an icon or maximized. */
void    UGETDESK(const char* section, const char* settingsFile, int16_t* left, int16_t* top, int16_t* width, int16_t* height, int16_t* saveSettings, int16_t* showCommand);
/* Writes "SaveSettings" when it changed, and "Window" when saving is on. */
void    USAVEDESK(HWND window, const char* section, const char* settingsFile, int16_t saveSettings, int16_t saveSettingsAtStart);
/* Formats format with argument (the layer's wsprintf, at most 119
 * characters) into an OK box with the exclamation icon, after a beep when
 * beep is not 0. Returns the box's answer. */
int16_t UOKMESSAGEBOX(HWND owner, const char* caption, const char* format, uintptr_t argument, int16_t beep);
/* The same in a Yes/No box with the question icon: IDYES (6) or IDNO (7). */
int16_t UYESNOMESSAGEBOX(HWND owner, const char* caption, const char* format, uintptr_t argument);
/* Asks "Talleta muutokset: fileName" with Yes, No and Cancel. Yes sends
 * WM_COMMAND saveCommand to the window: IDYES (6) when it answered non-zero,
 * else IDCANCEL (2). No gives IDNO (7), Cancel IDCANCEL. */
int16_t UASKABOUTSAVE(HWND window, const char* caption, const char* fileName, uint16_t saveCommand);

/* The library's exit procedure. */
int16_t WEP(int16_t exitCode);          /* returns 1 */

#ifdef __cplusplus
}
#endif

#endif /* SDRLIB11_H */

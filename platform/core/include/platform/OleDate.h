#pragma once
// OLE dates (days since 30 December 1899, the time of day as the fraction) and their calendar
// parts, as the Windows variant conversions treat them: times round to the nearest second.

struct COleDateParts {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// False for a value outside the years 100 to 9999 (or not a number).
bool OleDateToParts(double date, COleDateParts& parts);
double PartsToOleDate(const COleDateParts& parts);

// The current local date and time as an OLE date. Conversions that need "now" take it from here,
// so that callers (and tests) can fix the clock. Both calls may come from any thread.
using OleDateClock = double (*)();
void SetOleDateClock(OleDateClock clock);  // null restores the system clock
double CurrentOleDate();

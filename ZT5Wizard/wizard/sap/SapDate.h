#pragma once
// The dates of a ".saphr" file: month/day/year without leading zeros.
#include "platform/CString.h"

struct CSapDate {
  int year = 0, month = 0, day = 0;
};

// False for anything but "m/d/y" with a month of 1 to 12, a day of 1 to 31 and a year from 1900;
// a day past its month's end rolls over into the next month.
bool ParseSapDate(const CString& text, CSapDate& date);
CString FormatSapDate(const CSapDate& date);

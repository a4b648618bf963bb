#include "platform/OleDate.h"

#include <atomic>
#include <cmath>
#include <ctime>

namespace {

constexpr double kFirstDate = -657434.0;  // 1 January 100
constexpr double kEndDate = 2958466.0;    // 1 January 10000
constexpr long long kEpochOffset = 25569;  // days from 30 December 1899 to 1 January 1970
constexpr long long kSecondsPerDay = 86400;

// Calendar from a day count since 1 January 1970 (proleptic Gregorian).
void civilFromDays(long long z, COleDateParts& parts) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  parts.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  parts.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  parts.year = static_cast<int>(yoe + era * 400 + (parts.month <= 2 ? 1 : 0));
}

long long daysFromCivil(int year, int month, int day) {
  const long long y = year - (month <= 2 ? 1 : 0);
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

double systemClock() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  COleDateParts parts;
  parts.year = local.tm_year + 1900;
  parts.month = local.tm_mon + 1;
  parts.day = local.tm_mday;
  parts.hour = local.tm_hour;
  parts.minute = local.tm_min;
  parts.second = local.tm_sec;
  return PartsToOleDate(parts);
}

std::atomic<OleDateClock> g_clock{systemClock};

}  // namespace

// Before the epoch of the OLE date the fraction still counts forward from midnight of the day
// that the whole part names (-1.25 is 29 December 1899, 06:00).
bool OleDateToParts(double date, COleDateParts& parts) {
  if (!(date >= kFirstDate && date < kEndDate)) return false;
  long long whole = static_cast<long long>(std::trunc(date));
  long long seconds = std::llround(std::fabs(date - static_cast<double>(whole)) * kSecondsPerDay);
  if (seconds >= kSecondsPerDay) {
    seconds -= kSecondsPerDay;
    ++whole;
  }
  civilFromDays(whole - kEpochOffset, parts);
  parts.hour = static_cast<int>(seconds / 3600);
  parts.minute = static_cast<int>(seconds / 60 % 60);
  parts.second = static_cast<int>(seconds % 60);
  return true;
}

double PartsToOleDate(const COleDateParts& parts) {
  const double days = static_cast<double>(daysFromCivil(parts.year, parts.month, parts.day) + kEpochOffset);
  const double time = (parts.hour * 3600.0 + parts.minute * 60.0 + parts.second) / kSecondsPerDay;
  return days >= 0 ? days + time : days - time;
}

void SetOleDateClock(OleDateClock clock) { g_clock.store(clock ? clock : systemClock); }

double CurrentOleDate() { return g_clock.load()(); }

#include "dbbackend/IDbBackend.h"

#include <cmath>
#include <cstdio>

#include "platform/OleDate.h"

LONG IDbBackend::begin() {
  if (m_level == 0) {
    if (!beginOuter()) return -1;
    m_rollbackOnly = false;
  } else if (!beginInner(m_level + 1)) {
    return -1;
  }
  return ++m_level;
}

bool IDbBackend::commit() {
  if (m_level == 0) return false;
  if (m_level > 1) {
    const bool ended = endInner(m_level, true);
    --m_level;
    return ended;
  }
  m_level = 0;
  if (m_rollbackOnly) {
    endOuter(false);
    setError(u"Transaction", u"an inner level was rolled back, so the transaction was rolled back");
    return false;
  }
  return endOuter(true);
}

bool IDbBackend::rollback() {
  if (m_level == 0) return false;
  if (m_level > 1) {
    if (!endInner(m_level, false)) m_rollbackOnly = true;
    --m_level;
    return true;
  }
  m_level = 0;
  return endOuter(false);
}

CString FormatDbDate(double oleDate) {
  const double days = std::floor(oleDate);
  long long ms = std::llround((oleDate - days) * 86400000.0);
  double day = days;
  if (ms >= 86400000) {
    ms -= 86400000;
    day += 1;
  }
  COleDateParts parts;
  if (!OleDateToParts(day, parts)) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02lld:%02lld:%02lld.%03lld", parts.year, parts.month, parts.day,
                ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
  return FromUtf8(text);
}

bool ParseDbDate(const CString& text, double& oleDate) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char separator = 0;
  char fraction[16] = {};
  const std::string narrow = ToUtf8(text.str());
  const int n = std::sscanf(narrow.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d.%9[0-9]", &year, &month, &day, &separator, &hour,
                            &minute, &second, fraction);
  if (n < 3 || (n > 3 && n < 7) || (n > 3 && separator != ' ' && separator != 'T')) return false;
  COleDateParts parts;
  parts.year = year;
  parts.month = month;
  parts.day = day;
  const double date = PartsToOleDate(parts);
  COleDateParts check;
  if (!OleDateToParts(date, check) || check.year != year || check.month != month || check.day != day || hour > 23 ||
      minute > 59 || second > 59)
    return false;
  double ms = 0;
  for (int i = 0, scale = 100; i < 3 && fraction[i]; ++i, scale /= 10) ms += (fraction[i] - '0') * scale;
  oleDate = date + ((hour * 60.0 + minute) * 60.0 + second + ms / 1000.0) / 86400.0;
  return true;
}

// Operations that rest on classes this library does not hold yet (style records, pictures, the
// file readers and writers, the project identity, the copy strategies). Those that would take data
// fail with kNotAvailable inside an update, so the update rolls back; those that only answer
// report that they have nothing.
#include <ctime>

#include "project/CProject.h"
#include "vlx/XIFHolder.h"
#include "vlx/XLocaleInfo.h"

namespace vlx {

LONG CProject::failNotAvailable() {
  if (m_cycle.Level() > 0) SetStatus(kNotAvailable, false);
  return kNotAvailable;
}


double CProject::currentDate() {
  if (XLocaleInfo* locale = GetIFHolder() ? GetIFHolder()->getLocaleInfo() : nullptr) return locale->CurrentDate();
  // Days since 30 December 1899 in local time, the form the locale service answers.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  constexpr double kUnixEpoch = 25569.0, kSecondsPerDay = 86400.0;
  return kUnixEpoch + static_cast<double>(now + local.tm_gmtoff) / kSecondsPerDay;
}

}  // namespace vlx

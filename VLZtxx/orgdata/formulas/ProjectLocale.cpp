#include "orgdata/formulas/ProjectLocale.h"

#include "VLZtxx/CFixedLocaleInfo.h"
#include "vlx/XIFHolder.h"

namespace vlx {

XLocaleInfo& ProjectLocale(XIFHolder* holder) {
  static CFixedLocaleInfo fallback;
  XLocaleInfo* locale = holder ? holder->getLocaleInfo() : nullptr;
  return locale ? *locale : fallback;
}

}  // namespace vlx

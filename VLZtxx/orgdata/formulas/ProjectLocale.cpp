#include "orgdata/formulas/ProjectLocale.h"

#include "VLZtxx/CLocaleService.h"
#include "vlx/XIFHolder.h"

namespace vlx {

XLocaleInfo& ProjectLocale(XIFHolder* holder) {
  static CLocaleService fallback;
  XLocaleInfo* locale = holder ? holder->getLocaleInfo() : nullptr;
  return locale ? *locale : fallback;
}

}  // namespace vlx

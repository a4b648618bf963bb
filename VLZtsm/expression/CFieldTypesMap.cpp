#include "expression/CFieldTypesMap.h"

namespace expression {

bool CFieldTypesMap::FindFieldType(vlx::XObj* field, EFieldType& type) {
  const auto found = find(field);
  if (found == end()) return false;
  type = static_cast<EFieldType>(found->second);
  return true;
}

}  // namespace expression

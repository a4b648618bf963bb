#pragma once
// A type holder over an ordered map from field object (by address) to field type, filled to
// check expressions against changed field types.
#include <cstdint>
#include <map>

#include "VLZtsm/ITypeHolder.h"

namespace expression {

class CFieldTypesMap : public ITypeHolder, public std::map<vlx::XObj*, int32_t> {
public:
  bool FindFieldType(vlx::XObj* field, EFieldType& type) override;
  bool ReservedQuery(void*, void*) override { return false; }
};

}  // namespace expression

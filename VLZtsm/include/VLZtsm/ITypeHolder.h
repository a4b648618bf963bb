#pragma once
// Answers the field type to assume for a field during checking and repair. Fields are keyed by
// the root (vlx::XObj) of their field definition.
#include "vlx/XChFieldDef.h"
#include "vlx/XObj.h"

namespace expression {

class ITypeHolder {
public:
  virtual bool FindFieldType(vlx::XObj* field, EFieldType& type) = 0;
  virtual bool ReservedQuery(void* first, void* second) = 0;  // never called by the engine

protected:
  ~ITypeHolder() = default;
};

}  // namespace expression

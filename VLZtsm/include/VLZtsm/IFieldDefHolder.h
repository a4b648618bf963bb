#pragma once
// Resolves the identifiers of a stored expression while it loads; both give a counted reference.
#include "platform/Types.h"
#include "vlx/XObj.h"

namespace expression {

class IFieldDefHolder {
public:
  virtual bool ResolveFieldDef(LONG id, vlx::XObj** field) = 0;
  virtual bool ResolveConstant(LONG id, vlx::XObj** constant) = 0;

protected:
  ~IFieldDefHolder() = default;
};

}  // namespace expression

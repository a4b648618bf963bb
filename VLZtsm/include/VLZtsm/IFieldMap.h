#pragma once
// Numbers fields for a stored layout that refers to them by number, and answers their types there.
#include "VLZtsm/ITypeHolder.h"
#include "platform/Types.h"

class XChFieldDef;

namespace expression {

class IFieldMap : public ITypeHolder {
public:
  // Negative when the layout has no number for the field.
  virtual LONG FieldToIndex(XChFieldDef* field) = 0;

protected:
  ~IFieldMap() = default;
};

}  // namespace expression

#pragma once
// A field-like object that is not a project's field definition (the entries of the field dialogs).
#include "VLZtsm/ExprTypes.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XObj.h"
#include "vlx/XVariant.h"

class XProperty;

namespace expression {

class INamed : public virtual vlx::XObj {
public:
  virtual LONG getID() = 0;
  virtual void getName(XVariant& name) = 0;  // a text
  virtual EFieldType GetFieldType(XProperty** property) = 0;
  virtual ERetValueType GetValueType() = 0;
};

}  // namespace expression

#pragma once
// The object an expression is evaluated for (usually one box of a chart).
#include <string>

#include "VLZtsm/CountOptions.h"
#include "vlx/XObj.h"
#include "vlx/XVariant.h"

class XLocaleInfo;
class XIterator;

namespace expression {

class ICountContext : public virtual vlx::XObj {
public:
  virtual XLocaleInfo* GetLocaleInfo() = 0;
  virtual bool GetAllFields(XIterator** fields) = 0;
  virtual bool IsFieldHidden(vlx::XObj* field) = 0;
  virtual bool IsFieldEmpty(vlx::XObj* field) = 0;
  virtual bool GetFieldValue(vlx::XObj* field, XVariant& value, int reserved) = 0;
  virtual bool GetFieldShownText(vlx::XObj* field, XVariant& value, int reserved) = 0;
  virtual LONG GetObjectLevel() = 0;
  virtual bool GetVariable(const std::u16string& name, XVariant& value) = 0;

  CountOptions m_options;  // set by CExpression::Count before each evaluation
};

}  // namespace expression

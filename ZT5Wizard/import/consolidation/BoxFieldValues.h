#pragma once
// A box's field values with their definitions' names, as the consolidation compares and reads them.
#include <vector>

#include "platform/CString.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XVariant.h"

namespace consolidation {

struct TFieldValue {
  CString name;
  EFieldSchema schema = EFieldSchema(0);
  XVariant value;
  XPtr<XChFieldDef> definition;
};

// Fields without a definition are left out.
std::vector<TFieldValue> FieldValues(XChPosition* box);

}  // namespace consolidation

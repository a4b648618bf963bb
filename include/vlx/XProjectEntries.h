#pragma once
// Integer values among the project's keyed entries travel as 32-bit variants.
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

// The entry's value when the project has it as a 32-bit value; otherwise the default and false.
inline bool XGetProjectLong(XChProject* project, LONG id, LONG index, LONG fallback, LONG* value) {
  XVariant entry;
  if (project && project->GetParameterValue(id, index, entry) && entry.Tag() == XVariant::kLong) {
    *value = entry.GetLong();
    return true;
  }
  *value = fallback;
  return false;
}

inline void XSetProjectLong(XChProject* project, LONG id, LONG index, LONG value) {
  XVariant entry;
  entry.SetTag5(value);
  project->SetParameterValue(id, index, entry);
}

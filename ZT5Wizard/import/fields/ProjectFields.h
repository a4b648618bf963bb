#pragma once
// The field definitions of a project, in the project's order.
#include <vector>

#include "vlx/XChFieldDef.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

inline std::vector<XPtr<XChFieldDef>> ProjectFields(XProject* project) {
  std::vector<XPtr<XChFieldDef>> fields;
  XPtr<XIterator> list;
  if (project) project->EnumFieldDefs(&list);
  XPtr<vlx::XObj> item;
  while (list && list->GetNext(&item))
    if (XChFieldDef* field = item->QueryFieldDef()) fields.emplace_back(field);
  return fields;
}

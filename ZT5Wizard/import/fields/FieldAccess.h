#pragma once
// A field definition's name, its lookup by id and its hyperlink flag.
#include "VLZtxx/records/CFieldDefStyle.h"
#include "platform/CString.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

inline CString NameOf(XChFieldDef* field) {
  auto* object = dynamic_cast<XObject*>(field);
  return object ? object->GetName() : CString();
}

inline XPtr<XChFieldDef> FieldOf(XProject* project, LONG id) {
  XPtr<XChFieldDef> field;
  if (!project || !project->GetFieldDef(id, &field)) return nullptr;
  return field;
}

inline bool HasHyperlinkFlag(XChFieldDef* field) {
  CFieldDefStyle style(CFieldDefStyle::M_HYPERLINKED);
  return field->GetFieldDefStyle(style) && (style.flags & CFieldDefStyle::F_HYPERLINKED);
}

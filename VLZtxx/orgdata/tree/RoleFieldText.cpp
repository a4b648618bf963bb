#include "orgdata/tree/RoleFieldText.h"

#include "VLZtxx/TextHelpers.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

CDataUnknown* RoleValue(XDataFactory* factory, const CChildMap& values, LONG role) {
  XProject* project = factory ? factory->GetProject() : nullptr;
  const LONG id = project ? project->GetRoleFieldDefId(role) : -1;
  return id == -1 ? nullptr : values.Find(id);
}

LONG TagOf(CDataUnknown* value) {
  XPtr<XChFieldVal> fieldVal(static_cast<XObj*>(value));
  return fieldVal ? fieldVal->GetValueTag() : 0;
}

}  // namespace

bool IsEmptyFieldValue(LONG valueTag, const XVariant& value) {
  switch (valueTag) {
    case XVariant::kObject: return value.GetObject() == nullptr;
    case XVariant::kText: return value.Tag() != XVariant::kText || value.GetText()[0] == 0;
    case XVariant::kMoney:
    case XVariant::kNumber:
    case XVariant::kDate: return value.IsEmpty();
    default: return false;
  }
}

bool HasRoleText(XDataFactory* factory, const CChildMap& values, LONG role) {
  CDataUnknown* value = RoleValue(factory, values, role);
  if (!value) return false;
  const LONG tag = TagOf(value);
  if (tag == XVariant::kObject) return false;
  XVariant read;
  value->GetValue(read);
  return !IsEmptyFieldValue(tag, read);
}

CString RoleText(XDataFactory* factory, const CChildMap& values, LONG role) {
  CDataUnknown* value = RoleValue(factory, values, role);
  if (!value) return CString();
  XVariant shown;
  value->GetValue(shown);
  XPtr<XChFieldVal> fieldVal(static_cast<XObj*>(value));
  XPtr<XChFieldDef> fieldDef;
  if (fieldVal && fieldVal->GetFieldDef(&fieldDef) && fieldDef) fieldDef->FormatValue(shown);
  if (shown.Tag() != XVariant::kText) return CString();
  CString text(shown.GetText());
  RemoveCRLF(text.GetBuffer(text.GetLength()));
  text.ReleaseBuffer();
  return text;
}

}  // namespace vlx

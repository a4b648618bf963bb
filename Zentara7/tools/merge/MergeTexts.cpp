// The texts of the change records: the manager of a box and the field values that differ.
#include <string>

#include "VLZtxx/ObjectValues.h"
#include "tools/deltareports/ReportTexts.h"
#include "tools/merge/MergeHelpers.h"
#include "tools/merge/MergeRun.h"
#include "tools/merge/MergeTexts.h"
#include "vlx/XLocaleInfo.h"

namespace MergeCharts {

namespace {
constexpr const char16_t* kNoBoxText = u"[Mgr=None, MgrPosition=None, MgrID=None]";
}

bool GetHolderPersonName(XChOffice* holder, CString& name) {
  XPtr<XChPerson> person;
  if (holder && holder->GetPerson(&person) && person && XObjectGetName(person.get(), name)) return true;
  name = CString();
  return false;
}

bool GetPositionPersonName(XChPosition* position, CString& name) {
  XPtr<XChOffice> office;
  if (position && position->GetOffice(&office) && office) return GetHolderPersonName(office.get(), name);
  name = CString();
  return false;
}

bool GetRecordPersonName(XChRecord* record, CString& name) {
  XPtr<XChOffice> office;
  if (record && record->GetOffice(&office) && office) return GetHolderPersonName(office.get(), name);
  name = CString();
  return false;
}

bool CMergeRun::FindManager(XChPosition* position, XChPosition** manager) {
  *manager = nullptr;
  XPtr<XChPosition> candidate;
  if (!position || position->GetSuperior(&candidate) < 0 || !candidate) return false;
  if (IsCloneBox(candidate.get())) {
    XPtr<XChPosition> original;
    if (candidate->GetOriginal(&original) && original) candidate = original;
  }
  if (candidate->GetKind() == kGroupBoxKind) {
    XPtr<XChPosition> parent, second;
    if (candidate->GetParent(&parent) >= 0 && parent && parent->GetChild(1, &second) >= 0 && second) candidate = second;
  }
  return XObjCopyRef(candidate.get(), manager);
}

void CMergeRun::GetManagerText(XChPosition* position, bool side1, CString& text) {
  if (!position) {
    text = kNoBoxText;
    return;
  }
  XPtr<XChPosition> manager;
  if (!FindManager(position, &manager)) {
    text = u"[TopOfChart]";
    return;
  }
  CString person, key;
  GetPositionPersonName(manager.get(), person);
  GetFieldText(manager.get(), side1 ? m_settings->uniqueField1 : m_settings->uniqueField2, key);
  const std::string id = std::to_string(manager->GetId());
  text = u"[Mgr=";
  text += person;
  text += u", MgrPosition=";
  text += CString(std::u16string(id.begin(), id.end()).c_str());
  text += u", MgrID=";
  text += key;
  text += u"]";
}

void CMergeRun::GetFieldText(XChPosition* position, LONG fieldId, CString& text) {
  if (!position) return;
  XPtr<XChField> field;
  if (!position->GetField(fieldId, &field) || !field) ThrowMergeError();
  XPtr<XChFieldVal> value;
  field->GetFieldVal(&value);
  GetValueText(value.get(), text);
}

void CMergeRun::GetValueText(XChFieldVal* value, CString& text) {
  if (!value) return;
  switch (value->GetType()) {
    case eftText:
    case eftMoney:
    case eftAmount:
    case eftDate: DeltaReports::GetFieldValueText(value, text, false); break;
    case eftName: {
      XVariant stored;
      if (!XObjectGetValue(value, stored) || stored.Tag() != XVariant::kText) break;
      std::u16string formatted = stored.GetText();
      if (XLocaleInfo* locale = ProjectLocale(Result())) locale->FormatName(formatted, stored.GetText(), 0);
      text = formatted.c_str();
      break;
    }
    default: break;
  }
}

namespace {
void AppendChange(CString& text, vlx::XObj* named, const CString& value) {
  CString name;
  XObjectGetName(named, name);
  text += name;
  text += u"=";
  text += value;
  text += u";";
}
}  // namespace

void CMergeRun::DescribePositionChanges(XChPosition* position1, XChPosition* position2, CString& text) {
  text = CString();
  for (const auto& [id1, id2] : m_fieldMap) {
    if (id1 == m_settings->uniqueField1) continue;
    XPtr<XChField> field1, field2;
    if (!position1->GetField(id1, &field1) || !field1 || !position2->GetField(id2, &field2) || !field2) continue;
    XPtr<XChFieldDef> definition;
    if (field1->GetFieldDef(&definition) && definition && definition->GetKind() == kCalculatedFieldKind) continue;
    if (field1->GetType() != field2->GetType() || field1->GetType() == eftPicture) continue;
    XVariant value1, value2;
    XGetItemValue(field1.get(), value1);
    XGetItemValue(field2.get(), value2);
    if (value1 == value2) continue;
    XPtr<XChFieldVal> shown;
    field2->GetFieldVal(&shown);
    CString valueText;
    GetValueText(shown.get(), valueText);
    AppendChange(text, field2.get(), valueText);
  }
}

void CMergeRun::DescribePersonChanges(XChPerson* person1, XChPerson* person2, CString& text) {
  text = CString();
  for (const auto& [id1, id2] : m_fieldMap) {
    if (id1 == m_settings->uniqueField1) continue;
    XPtr<XChFieldVal> value1, value2;
    if (!person1->GetFieldVal(id1, &value1) || !value1 || !person2->GetFieldVal(id2, &value2) || !value2) continue;
    if (value1->GetType() != value2->GetType() || value1->GetType() == eftPicture) continue;
    XVariant stored1, stored2;
    XObjectGetValue(value1.get(), stored1);
    XObjectGetValue(value2.get(), stored2);
    if (stored1 == stored2) continue;
    CString valueText;
    GetValueText(value2.get(), valueText);
    XPtr<XChFieldDef> definition;
    value2->GetFieldDef(&definition);
    AppendChange(text, definition.get(), valueText);
  }
}

}  // namespace MergeCharts

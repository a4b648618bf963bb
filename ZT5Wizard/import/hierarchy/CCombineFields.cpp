#include "ZT5Wizard/CCombineFields.h"

#include "ZTChart/elements/content/CComparer.h"
#include "import/hierarchy/LongBlocks.h"
#include "import/hierarchy/RecordValues.h"
#include "vlx/IPidMgr.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XVariant.h"

namespace {

constexpr int kShownFields = 1215;

}  // namespace

bool CCombineFields::CanShowField(LONG fieldId) const {
  XPtr<XChFieldDef> field;
  return m_project && m_project->GetFieldDef(fieldId, &field) && field && field->GetType() != eftPicture;
}

bool CCombineFields::AddField(LONG fieldId) {
  if (!CanShowField(fieldId)) return false;
  m_fields.push_back(fieldId);
  return true;
}

void CCombineFields::SetFields(const std::vector<LONG>& fieldIds) {
  m_fields.clear();
  for (LONG id : fieldIds) AddField(id);
}

void CCombineFields::Load(const IPidMgr& store) {
  const std::vector<int32_t> ids = ReadLongBlock(store, kShownFields);
  if (!ids.empty()) SetFields(std::vector<LONG>(ids.begin(), ids.end()));
}

void CCombineFields::Save(IPidMgr& store) const {
  if (!m_fields.empty()) WriteLongBlock(store, kShownFields, std::vector<int32_t>(m_fields.begin(), m_fields.end()));
}

void CCombineFields::BuildRecordText(XChRecord* record, CString& text) const {
  text.Empty();
  XPtr<XChOffice> office;
  if (!record || !m_project || !record->GetOffice(&office) || !office) return;
  for (LONG id : m_fields) {
    XPtr<XChFieldDef> field;
    if (!m_project->GetFieldDef(id, &field) || !field) continue;
    XPtr<XChFieldVal> value = OfficeFieldVal(office.get(), field.get());
    CString part;
    if (!value) continue;
    FieldValueToText(value.get(), part, false);
    if (!text.IsEmpty() && !part.IsEmpty()) text += u", ";
    text += part;
  }
}

bool CCombineFields::FieldValueToText(XChFieldVal* value, CString& text, bool removeLineBreaks) {
  XVariant shown;
  const bool done = value && GetFieldValDisplayValue(value, shown, removeLineBreaks) && shown.Tag() == XVariant::kText;
  text = done ? CString(shown.GetText()) : CString();
  return done;
}

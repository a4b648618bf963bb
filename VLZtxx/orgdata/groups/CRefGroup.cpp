#include "orgdata/groups/CRefGroup.h"

#include "VLZtxx/CPosCountContext.h"
#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CExpGroupStyle.h"
#include "orgdata/formulas/CExpressionOnDemand.h"

namespace vlx {

bool CRefGroup::GetExpression(CExpression** expression) {
  XVariant value;
  if (!m_criteria || !m_criteria->GetValue(value)) return XNoInterface(expression);
  return XObjCopyRef(dynamic_cast<CExpression*>(value.GetObject()), expression);
}

bool CRefGroup::ContainsBox(XChPosition* box) {
  if (!box) return false;
  XPtr<CExpression> condition;
  GetExpression(&condition);
  return vlxutils::TestPosition(box, condition.get(), nullptr);
}

bool CRefGroup::GetCriteria(XChCriteria** criteria) { return XObjCopyRef(static_cast<XChCriteria*>(m_criteria.get()), criteria); }

bool CRefGroup::GetExpGroupStyle(CExpGroupStyle& style) {
  style.expression = static_cast<CExpression*>(nullptr);
  style.members = 0;
  return false;
}

bool CRefGroup::EnumFieldDefs(XIterator** fieldDefs) { return XNoInterface(fieldDefs); }

bool CRefGroup::HasName() { return m_criteria && m_criteria->HasName(); }

CString CRefGroup::GetName() { return m_criteria ? m_criteria->GetName() : CString(); }

LONG CRefGroup::GetPropIds(const EXProperty** ids) { return XGetExpGroupPropIds(ids, 0); }

bool CRefGroup::readCondition(XProperty* property) {
  auto* style = dynamic_cast<CExpGroupStyle*>(property);
  if (!style) return false;
  XPtr<CExpression> condition;
  GetExpression(&condition);
  style->expression = condition;
  style->members = m_key != 0 ? CExpGroupStyle::M_EXPRESSION : 0;
  return true;
}

bool CRefGroup::ReadProp(XProperty* property, LONG) {
  if (readCondition(property)) return true;
  if (property) property->SetMembers(0);
  return false;
}

void CRefGroup::writeCondition(CExpGroupStyle& style) {
  if (!(style.members & CExpGroupStyle::M_EXPRESSION) || !m_criteria) return;
  XPtr<CExpression> condition(style.expression.get());
  if (!condition) condition = CExpression::New(true);
  XVariant value;
  value.SetObject(condition.get());
  m_criteria->CallSetValue(value);
}

void CRefGroup::WriteProp(XProperty* property) {
  auto* style = dynamic_cast<CExpGroupStyle*>(property);
  if (style && m_key != 0) writeCondition(*style);
}

bool CRefGroup::GetValue(XVariant& value) {
  if (!HasName()) return value.Reset(), false;
  value.SetString(GetName().GetString());
  return true;
}

void CRefGroup::SetValue(const XVariant& value) {
  if (m_key != 0 && value.Tag() == XVariant::kText && m_criteria) m_criteria->CallSetValue(value);
}

LONG CRefGroup::SetValueById(LONG valueId, const void* data, LONG length) {
  if ((valueId == CDataTNamed::kNameValue || valueId == CCriteria::kConditionValue) && m_criteria)
    m_criteria->SetValueById(valueId, data, length);
  return 0;
}

bool CRefGroup::Attach() {
  DataUseGuard guard(this);
  XPtr<XDataUnknown> criteria;
  auto* project = m_pFactory ? dynamic_cast<CDataUnknown*>(m_pFactory->GetProjectObject()) : nullptr;
  if (project) project->GetSubObject(kCriteriaClass, m_key, &criteria);
  m_criteria = dynamic_cast<CCriteria*>(criteria.get());
  return CDataHolded::Attach();
}

void CRefGroup::DropKey() {
  DataChangeGuard guard(this);
  m_criteria.Release();
  CDataHolded::DropKey();
}

DWORD CRefGroup::versionOf(XAction* visitor) {
  const DWORD* version = visitor->GetVersion();
  return version ? *version : kCurrentFileVersion;
}

// Files before 7.0 keep the name and the condition on the group itself.
void CRefGroup::EnumRefs(XAction* visitor) {
  if (!m_criteria) return;
  if (static_cast<LONG>(versionOf(visitor)) < static_cast<LONG>(kNewFileVersion)) m_criteria->EnumRefs(visitor);
  else visitor->VisitRef(static_cast<XChCriteria*>(m_criteria.get()));
}

void CRefGroup::EnumValues(XAction* visitor) {
  if (m_criteria && static_cast<LONG>(versionOf(visitor)) < static_cast<LONG>(kNewFileVersion)) {
    CExpressionOnDemand condition(CCriteria::kConditionValue, m_criteria->GetCondition());
    visitor->VisitOnDemand(&condition);
    const CString name = m_criteria->GetName();
    visitor->VisitValue(CDataTNamed::kNameValue, name.GetString(), name.GetLength());
  }
  CDataHolded::EnumValues(visitor);
}

}  // namespace vlx

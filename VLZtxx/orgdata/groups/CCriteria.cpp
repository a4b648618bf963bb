#include "orgdata/groups/CCriteria.h"

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CExpGroupStyle.h"
#include "orgdata/TCreator.h"
#include "orgdata/formulas/CExpressionOnDemand.h"
#include "orgdata/groups/CStoredCondition.h"
#include "platform/ResModule.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

constexpr UINT kAllBoxesName = 7035;

const WCHAR* AllBoxesName() {
  static const CString name = [] {
    CString text;
    AfxLoadString(kAllBoxesName, text);
    return text;
  }();
  return name.GetString();
}

void CollectRefs(XIterator* objects, XAction* visitor) {
  XPtr<XObj> object;
  while (objects && objects->GetNext(&object)) visitor->VisitRef(object.get());
}

}  // namespace

bool CCriteria::GetValue(XVariant& value) {
  value.SetObject(m_expression ? m_expression->Copy().get() : nullptr);
  return true;
}

void CCriteria::SetValue(const XVariant& value) {
  auto* expression = dynamic_cast<CExpression*>(value.GetObject());
  if (!expression) return CDataTNamed::SetValue(value);
  const std::vector<BYTE> bytes = CExpressionOnDemand::Bytes(*expression, kCurrentFileVersion);
  SetValueById(kConditionValue, bytes.data(), static_cast<LONG>(bytes.size()));
}

std::vector<BYTE> CCriteria::storedBytes() const {
  if (m_invalid) return m_kept;
  return m_expression ? CExpressionOnDemand::Bytes(*m_expression, kCurrentFileVersion) : std::vector<BYTE>();
}

void CCriteria::setCondition(const BYTE* data, LONG length) {
  const CStoredCondition::Loaded next = CStoredCondition::Load(*this, data, length, CExpression::New(true));
  if (CStoredCondition::RecordChange(*this, kConditionValue, storedBytes(), next.bytes)) {
    m_expression = next.expression;
    m_invalid = next.invalid;
    m_kept = next.invalid ? next.bytes : std::vector<BYTE>();
  }
  SetValueById(kPropagateValue, nullptr, 0);
}

// Lets the group with this id drop its listed bit when the new condition reaches a filtering
// formula, and records a step so that undo and redo repeat this.
void CCriteria::propagate() {
  if (!m_pFactory || m_pFactory->IsSuspended()) return;
  XProject* project = m_pFactory->GetProject();
  XPtr<XChExpGroup> group;
  if (project && project->GetRefGroup(m_key, &group)) {
    auto* data = dynamic_cast<CDataUnknown*>(group.get());
    if (!replaying() && data) {
      CExpGroupStyle current;
      group->GetExpGroupStyle(current);
      XPtr<CPropT<CExpGroupStyle, XP_EXP_GROUP>> style;
      CPropT<CExpGroupStyle, XP_EXP_GROUP>::Create(&style);
      style->active = group->UsesFilteringFormula() ? 0 : current.active;
      style->members = CExpGroupStyle::M_ACTIVE;
      data->CallWriteProp(style.get());
    }
    if (data) m_pFactory->NotifyChanged(data, kGroupChanged);
  }
  m_pFactory->OnValueChanged(static_cast<XDataUnknown*>(this), kPropagateValue, nullptr, nullptr, 0, 0);
}

LONG CCriteria::SetValueById(LONG valueId, const void* data, LONG length) {
  if (m_key == 0) return 0;
  if (valueId == kConditionValue) {
    setCondition(static_cast<const BYTE*>(data), length);
  } else if (valueId == kPropagateValue) {
    propagate();
  } else if (const LONG code = CDataTNamed::SetValueById(valueId, data, length); code != 0 && m_pFactory) {
    m_pFactory->NotifyChanged(this, static_cast<DWORD>(code));
  }
  return 0;
}

bool CCriteria::Attach() {
  DataUseGuard guard(this);
  if (m_key == 0 && !replaying()) CDataTNamed::SetValueById(kNameValue, AllBoxesName(), 0);
  m_expression = CExpression::New(true);
  return CDataTNamed::Attach();
}

void CCriteria::DropKey() {
  if (!replaying()) {
    XVariant always;
    always.SetObject(CExpression::New(true).get());
    SetValue(always);
  }
  DataChangeGuard guard(this);
  m_expression.Release();
  CDataTNamed::DropKey();
}

void CCriteria::ApplyTypeChanges(const CTypeChangeMap& changes) {
  if (replaying() || !m_expression || m_invalid) return;
  XPtr<XIterator> fields, constants;
  m_expression->GetFieldDefs(&fields);
  m_expression->GetConstants(&constants);
  bool concerned = false;
  XPtr<XObj> object;
  for (XIterator* list : {fields.get(), constants.get()})
    while (list && list->GetNext(&object)) concerned = concerned || changes.count(object.get()) != 0;
  if (!concerned) return;
  XPtr<CExpression> copy = m_expression->Copy();
  copy->ChangeTypes(changes);
  if (copy->IsEmpty()) return;  // an invalid result leaves the stored condition as it was
  XVariant value;
  value.SetObject(copy.get());
  SetValue(value);
}

void CCriteria::EnumRefs(XAction* visitor) {
  if (!m_expression) return;
  XPtr<XIterator> fields, constants;
  m_expression->GetFieldDefs(&fields);
  m_expression->GetConstants(&constants);
  CollectRefs(fields.get(), visitor);
  CollectRefs(constants.get(), visitor);
}

void CCriteria::EnumValues(XAction* visitor) {
  CExpressionOnDemand condition(kConditionValue, m_invalid ? nullptr : m_expression.get(), &m_kept);
  visitor->VisitOnDemand(&condition);
  CDataTNamed::EnumValues(visitor);
}

}  // namespace vlx

namespace {

vlx::TCreator<vlx::CCriteria, vlx::kCriteriaClass> g_creator VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kCriteriaClass));

}  // namespace

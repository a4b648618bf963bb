#include "orgdata/groups/CStoredCondition.h"

#include "orgdata/formulas/CExpressionOnDemand.h"
#include "orgdata/formulas/CFieldDefHolder.h"
#include "vlx/XProject.h"

namespace vlx {

CStoredCondition::Loaded CStoredCondition::Load(CDataUnknown& owner, const BYTE* data, LONG length, XPtr<CExpression> absent) {
  XDataFactory* factory = owner.GetFactory();
  Loaded out;
  if (!data || length <= 0) {
    out.expression = absent;
  } else {
    vlxutils::CFieldDefHolder holder(factory ? factory->GetProject() : nullptr);
    const BYTE* pos = data;
    bool ok = false;
    out.expression = CExpression::Load(pos, data + length, &holder, &ok);
    out.invalid = !out.expression || !ok;
    if (!out.invalid && !(factory && factory->IsReplaying())) out.expression->FixExpression(&holder);
  }
  if (out.invalid) {
    out.expression = CExpression::New(false);
    out.bytes.assign(data, data + length);
    if (factory) factory->SetStatus(kBadCondition, false);
  } else if (out.expression) {
    out.bytes = CExpressionOnDemand::Bytes(*out.expression, kCurrentFileVersion);
  }
  return out;
}

bool CStoredCondition::RecordChange(CDataUnknown& owner, LONG valueId, const std::vector<BYTE>& old, const std::vector<BYTE>& fresh) {
  if (old == fresh) return false;
  if (XDataFactory* factory = owner.GetFactory())
    factory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(&owner), valueId, static_cast<const void*>(old.data()),
                                                           static_cast<const void*>(fresh.data()), static_cast<LONG>(old.size()),
                                                           static_cast<LONG>(fresh.size()));
  return true;
}

}  // namespace vlx

#include "VLZtxx/CCopyPropSelector.h"

#include "VLZtxx/records/CPosLayout.h"
#include "vlx/XProperty.h"

namespace {
constexpr LONG kFieldValueMember = 0x1;
}

bool CCopyPropSelector::preAnalyze(XProperty* property) {
  if (!property) return true;
  if (property->GetPropId() == XP_FIELD_VAL) property->SetMembers(property->GetMembers() & ~kFieldValueMember);
  if (property->GetPropId() == XP_POS_LAYOUT) property->SetMembers(property->GetMembers() & ~CPosLayout::M_FREE_FORM);
  return true;
}

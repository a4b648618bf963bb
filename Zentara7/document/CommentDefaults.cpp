#include "document/CommentDefaults.h"

#include "VLZtxx/properties/XPropIds.h"

namespace Comment {

CDefaultProps::CDefaultProps() { m_count = XGetDrawingPropIds(&m_kinds, kDrawingType); }

LONG CDefaultProps::getPropIds(const EXProperty*& ids) {
  ids = m_kinds;
  return m_count;
}

bool CDefaultProps::preAnalyze(XProperty* property) {
  if (!property || !hasPropId(property->GetPropId())) return true;
  XPtr<XProperty> copy;
  if (!property->Duplicate(&copy) || !copy) return false;
  m_kept[property->GetPropId()] = copy;
  return true;
}

XProperty* CDefaultProps::Get(EXProperty kind) const {
  const auto found = m_kept.find(kind);
  return found == m_kept.end() ? nullptr : found->second.get();
}

}  // namespace Comment

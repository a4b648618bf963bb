#include "orgdata/tree/CBackBonePeer.h"

#include "orgdata/tree/CRecord.h"

namespace vlx {

CBackBonePeer::CBackBonePeer(CRecord& record) {
  if (record.HasName()) {  // bound to an office
    push_back(static_cast<XChRecord*>(&record));
    return;
  }
  if (record.Boxes().empty()) return;
  XPtr<XChPosition> parent;
  record.Boxes().front()->GetParentAll(&parent);
  if (!parent) return;
  LONG assistants = 0;
  const LONG children = parent->GetChildCountAll(&assistants);
  for (LONG i = 1; i < children; ++i) {
    XPtr<XChPosition> child;
    XPtr<XChRecord> peer;
    parent->GetChildAll(i, &child);
    if (child && child->GetRecord(&peer)) push_back(peer.get());
  }
}

}  // namespace vlx

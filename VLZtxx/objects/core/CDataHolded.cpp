#include "objects/core/CDataHolded.h"

namespace vlx {

void CDataHolded::Enumerate(XAction* visitor) {
  if (!visitor) return;
  EnumRefs(visitor);
  EnumValues(visitor);
  visitor->VisitValue(-1, nullptr, 0);
  EnumChildren(visitor);
}

void CDataHolded::EnumerateChildren(XAction* visitor) {
  if (visitor) EnumChildren(visitor);
}

void CDataHolded::EnumRefs(XAction*) {}

void CDataHolded::EnumValues(XAction*) {}

void CDataHolded::EnumChildren(XAction*) {}

}  // namespace vlx

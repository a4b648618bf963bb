#include "objects/core/CDataHolded.h"

#include "objects/core/XWriteOnlyPass.h"
#include "vlx/XCast.h"

namespace vlx {

namespace {

bool WritesOnly(XAction* visitor) {
  const auto* pass = XCast<const XWriteOnlyPass>(visitor);
  return pass && pass->WritesOnly();
}

}  // namespace

// A pass that only writes takes no references: they are not named to it.
void CDataHolded::Enumerate(XAction* visitor) {
  if (!visitor) return;
  if (!WritesOnly(visitor)) EnumRefs(visitor);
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

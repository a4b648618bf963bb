#include "orgdata/boxes/ConnectorState.h"

#include "objects/core/StoredValue.h"
#include "orgdata/boxes/CPosition.h"
#include "vlx/XAction.h"
#include "vlx/XChart.h"

namespace vlx {

namespace {

constexpr DWORD kBoxCarriesExtension = 0x100000;

}  // namespace

// The root box of a sub-chart's own chart keeps its lines as they are.
DWORD CConnectorState::VisibilityWord(CPosition* box, DWORD word, DWORD value) {
  DWORD next = value & kVisibilityBits;
  if (next == 0) next = 2;
  if (next == (word & kVisibilityBits)) return word;
  XChart* chart = box ? box->Chart() : nullptr;
  if (box && box->GetKind() == CPosition::kRoot && chart && chart->GetId() != -1) return word;
  return (word & ~kVisibilityBits) | next;
}

DWORD CConnectorState::ExtensionWord(CPosition* box, DWORD word, DWORD value) {
  if (!box || !(box->GetFlags(0) & kBoxCarriesExtension)) return word;
  return (word & ~kExtensionBits) | (value & kExtensionBits);
}

bool CConnectorState::TakeStoredValue(CPosition* box, LONG valueId, const void* data) {
  if (!data) return true;
  switch (valueId) {
    case kVisibilityValue: word = VisibilityWord(box, word, StoredValue<DWORD>(data)); return true;
    case kPatternValue: pattern = StoredValue<LONG>(data); return true;
    case kExtensionValue: word = ExtensionWord(box, word, StoredValue<DWORD>(data)); return true;
    case kOlderShadowValue:
    case kOlderLineValue:
    case kOlderArrow1Value:
    case kOlderArrow2Value:
    case kKeptStateValue: return false;
    default: return true;
  }
}

void CConnectorState::WriteValues(XAction* visitor, LONG id) const {
  visitor->VisitValue(kVisibilityValue, &word, 0);
  visitor->VisitValue(kPatternValue, &pattern, 0);
  if (id == 1) visitor->VisitValue(kExtensionValue, &word, 0);
}

}  // namespace vlx

#include "orgdata/boxes/ConnectorState.h"

#include "objects/core/StoredValue.h"
#include "orgdata/boxes/CPosition.h"
#include "vlx/XAction.h"
#include "vlx/XChart.h"

namespace vlx {

namespace {

constexpr DWORD kBoxCarriesExtension = 0x100000;

// The visibility bits a stored value asks for: none stands for visible.
DWORD StoredVisibility(DWORD value) {
  const DWORD bits = value & CConnectorState::kVisibilityBits;
  return bits ? bits : 2;
}

// Apart from TakeStoredValue, which hands them on as its last step: a stored pattern, and a
// visibility that stays, which most stored values are, then save no registers.
[[gnu::noinline]] bool TakeVisibility(CConnectorState& state, CPosition* box, DWORD value) {
  state.word = CConnectorState::VisibilityWord(box, state.word, value);
  return true;
}

[[gnu::noinline]] bool TakeExtension(CConnectorState& state, CPosition* box, DWORD value) {
  state.word = CConnectorState::ExtensionWord(box, state.word, value);
  return true;
}

}  // namespace

// The root box of a sub-chart's own chart keeps its lines as they are.
DWORD CConnectorState::VisibilityWord(CPosition* box, DWORD word, DWORD value) {
  const DWORD next = StoredVisibility(value);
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
    case kVisibilityValue: {
      const DWORD value = StoredValue<DWORD>(data);
      return StoredVisibility(value) == (word & kVisibilityBits) || TakeVisibility(*this, box, value);
    }
    case kPatternValue: pattern = StoredValue<LONG>(data); return true;
    case kExtensionValue: return TakeExtension(*this, box, StoredValue<DWORD>(data));
    case kOlderShadowValue:
    case kOlderLineValue:
    case kOlderArrow1Value:
    case kOlderArrow2Value:
    case kKeptStateValue: return false;
    default: return true;
  }
}

// Most connectors of a file keep the default state: they take their values without a copy or a
// call to keep them. Beside the state's own taking, which it takes inline.
bool CPosition::KeepConnectorValue(LONG id, LONG valueId, const void* data) {
  if (!KeepsConnector(id)) return false;
  CConnectorState state = m_keptConnectors.Get(id);
  if (!state.TakeStoredValue(this, valueId, data)) return false;
  m_keptConnectors.Set(id, state);
  return true;
}

size_t CConnectorState::Values(LONG id, CKeptValue* into) const {
  into[0] = {kVisibilityValue, static_cast<LONG>(word)};
  into[1] = {kPatternValue, pattern};
  if (id != 1) return 2;
  into[2] = {kExtensionValue, static_cast<LONG>(word)};
  return 3;
}

void CConnectorState::WriteValues(XAction* visitor, LONG id) const {
  CKeptValue values[3];
  const size_t count = Values(id, values);
  for (size_t i = 0; i < count; ++i) visitor->VisitValue(values[i].key, &values[i].value, 0);
}

}  // namespace vlx

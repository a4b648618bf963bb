#include "VLZtxx/ConnectorLine.h"

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CLineStyle.h"
#include "charts/connectors/COnnector.h"
#include "orgdata/boxes/CPosition.h"
#include "vlx/XCast.h"
#include "vlx/XPtr.h"

namespace vlx {

namespace {

// The box when it keeps the connector as a value, else null.
CPosition* Keeping(XChPosition* box, LONG id) {
  auto* position = XCast<CPosition>(box);
  return position && position->KeepsConnector(id) ? position : nullptr;
}

XPtr<XChConnector> Made(XChPosition* box, LONG id) {
  XPtr<XChConnector> connector;
  if (box) box->GetConnector(id, &connector);
  return connector;
}

// Sets what the setter sets on the connector, kept or made.
template <class Keep, class Make>
void Change(XChPosition* box, LONG id, Keep keep, Make make) {
  if (CPosition* keeping = Keeping(box, id)) {
    CConnectorState state = keeping->KeptConnector(id);
    const DWORD word = keep(state.word);
    // Each layout pass tells most lines again what they hold already.
    if (word == state.word) return;
    state.word = word;
    keeping->KeepConnector(id, state);
  } else if (XPtr<XChConnector> connector = Made(box, id)) {
    make(*connector);
  }
}

}  // namespace

bool CConnectorLine::Exists() const { return Keeping(m_box, m_id) || Made(m_box, m_id); }

unsigned CConnectorLine::IsHidden() const {
  if (CPosition* keeping = Keeping(m_box, m_id)) return keeping->KeptConnector(m_id).word & 1;
  const XPtr<XChConnector> connector = Made(m_box, m_id);
  return connector ? connector->IsHidden() : 0;
}

unsigned CConnectorLine::GetArrows() const {
  if (CPosition* keeping = Keeping(m_box, m_id))
    return keeping->KeptConnector(m_id).word & (CConnectorState::kStartArrow | CConnectorState::kEndArrow);
  const XPtr<XChConnector> connector = Made(m_box, m_id);
  return connector ? connector->GetArrows() : 0;
}

void CConnectorLine::SetHidden(bool hidden) const {
  Change(
      m_box, m_id, [&](DWORD word) { return CConnectorState::HiddenWord(word, hidden); },
      [&](XChConnector& connector) { connector.SetHidden(hidden); });
}

void CConnectorLine::ShowStartArrow(bool show) const {
  Change(
      m_box, m_id, [&](DWORD word) { return CConnectorState::WithBit(word, CConnectorState::kStartArrow, show); },
      [&](XChConnector& connector) { connector.ShowStartArrow(show); });
}

void CConnectorLine::ShowEndArrow(bool show) const {
  Change(
      m_box, m_id, [&](DWORD word) { return CConnectorState::WithBit(word, CConnectorState::kEndArrow, show); },
      [&](XChConnector& connector) { connector.ShowEndArrow(show); });
}

bool CConnectorLine::ReadProp(XProperty* property) const {
  if (CPosition* keeping = Keeping(m_box, m_id))
    return COnnector::ReadPropOf(keeping, m_id, keeping->KeptConnector(m_id), property, 0);
  return GetObjectProp(Made(m_box, m_id).get(), property);
}

CConnectorLine::Width CConnectorLine::ReadWidth() const {
  Width read;
  // A box that keeps its connectors as values answers without a property; a made one reads its own.
  if (CPosition* keeping = Keeping(m_box, m_id)) {
    read.exists = true;
    read.given = COnnector::WidthOf(keeping, m_id, read.width);
    return read;
  }
  const XPtr<XChConnector> made = Made(m_box, m_id);
  if (!made) return read;
  CScopedProp<CLineStyle, XP_LINE> style;
  style.SetMembers(CLineStyle::M_WIDTH);
  GetObjectProp(made.get(), &style);
  read.exists = true;
  read.given = (style.members & CLineStyle::M_WIDTH) != 0;
  read.width = style.width;
  return read;
}

}  // namespace vlx

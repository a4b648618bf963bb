#include "orgdata/tree/CRecord.h"

#include "orgdata/TCreator.h"
#include "orgdata/tree/CBackBoneDown.h"
#include "orgdata/tree/CBackBonePeer.h"
#include "orgdata/tree/COffice.h"
#include "orgdata/tree/CPerson.h"
#include "vlx/XCast.h"
#include "vlx/XChart.h"

namespace vlx {

CRecord::~CRecord() {
  if (m_office) m_office->Release();
}

LONG CRecord::EnumPeers(XIterator** peers) {
  XPtr<CStdListIterator> list(new CBackBonePeer(*this));
  XObjCopyRef(static_cast<XIterator*>(list.get()), peers);
  return list->GetSize();
}

LONG CRecord::EnumDown(XIterator** down) {
  XPtr<CStdListIterator> list(new CBackBoneDown(*this));
  XObjCopyRef(static_cast<XIterator*>(list.get()), down);
  return list->GetSize();
}

bool CRecord::GetHierarchy(XChHierarchy** hierarchy) {
  XPtr<XChHierarchy> owner(static_cast<XObj*>(m_pOwner));
  return owner ? XObjCopyRef(owner.get(), hierarchy) : XNoInterface(hierarchy);
}

bool CRecord::GetScenario(XChScenario** scenario) {
  XChScenario* found = XCast<XChScenario>(static_cast<XObj*>(m_pOwner ? m_pOwner->GetOwner() : nullptr));
  return found ? XObjCopyRef(found, scenario) : XNoInterface(scenario);
}

LONG CRecord::GetDepth() {
  LONG depth = 0;
  XPtr<XChRecord> node(static_cast<XChRecord*>(this));
  // Each step climbs one box at least, so a tree of n boxes ends within n steps.
  for (size_t guard = 0; node && guard < 1000000; ++guard) {
    ++depth;
    XPtr<XChBackBone> parent;
    node->GetParent(&parent);
    node = XPtr<XChRecord>(XCast<XChRecord>(static_cast<XObj*>(parent.get())));
  }
  return depth;
}

LONG CRecord::GetParent(XChBackBone** parent) {
  XPtr<XChPosition> superior;
  XPtr<XChRecord> record;
  if (XChPosition* box = firstBox()) {
    const LONG kind = box->GetSuperiorAll(&superior);
    if (superior && superior->GetRecord(&record)) return XObjCopyRef(static_cast<XChBackBone*>(record.get()), parent), kind;
  }
  XPtr<XChBackBone> top(static_cast<XObj*>(m_pOwner));
  XObjCopyRef(top.get(), parent);
  return -1;
}

LONG CRecord::GetKind() {
  if (!m_office) return 1;
  XChPosition* box = firstBox();
  return box ? box->GetKind() : -1;
}

// The box of this record in the given chart.
bool CRecord::GetBox(XChart* chart, XChPosition** box) {
  for (XChPosition* candidate : m_boxes) {
    XPtr<XChart> of;
    if (candidate->GetChart(&of) && of.get() == chart) return XObjCopyRef(candidate, box);
  }
  return XNoInterface(box);
}

void CRecord::EnumBoxes(XIterator** boxes) {
  XPtr<XIterator> list(new CFirstInlineListIterator<XChPosition>(static_cast<XChRecord*>(this), &m_boxes));
  XObjCopyRef(list.get(), boxes);
}

bool CRecord::GetOffice(XChOffice** office) {
  return m_office ? XObjCopyRef(static_cast<XChOffice*>(m_office), office) : XNoInterface(office);
}

XChPosition* CRecord::GetBoxIn(XChSubChart* subChart) {
  for (XChPosition* box : m_boxes) {
    XPtr<XChSubChart> of;
    if (box->GetSubChart(&of) && of.get() == subChart) return box;
  }
  return nullptr;
}

XChAuxBox* CRecord::GetAuxBoxOf(XChPosition* box) {
  XPtr<XChRecord> record;
  if (box && box->GetRecord(&record) && record)
    if (auto* end = XCast<XChAuxBox>(record.get())) return end;
  return XCast<XChAuxBox>(m_pOwner);
}

CString CRecord::GetName() {
  if (!m_office) return kInvalidName;
  const CString person = m_office->Person() ? m_office->Person()->GetName() : CString();
  const CString office = m_office->GetName();
  CString name = !person.IsEmpty() && !office.IsEmpty() ? person + u", " + office : person.IsEmpty() ? office : person;
  if (!name.IsEmpty()) name += u".";
  return name;
}

bool CRecord::Attach() {
  DataUseGuard guard(this);
  CDataUnknown* scenario = m_pOwner ? m_pOwner->GetOwner() : nullptr;
  XPtr<XDataUnknown> found;
  if (!m_office && scenario && scenario->GetSubObject(kOfficeClass, m_key, &found)) {
    if (auto* office = XCast<COffice>(found.get())) {
      office->AddRef();
      m_office = office;
      office->AddRecord(this);
    }
  }
  return CDataHolded::Attach();
}

void CRecord::DropKey() {
  if (m_lines && m_pFactory && !m_pFactory->IsReplaying()) {
    for (auto& lines : *m_lines) {
      while (!lines.empty()) {
        const XPtr<CDataUnknown> line = lines.front();
        m_pFactory->NotifyDeleted(line.get());
        if (!lines.empty() && lines.front() == line) lines.erase(lines.begin());  // it did not let go
      }
    }
  }
  {
    DataChangeGuard guard(this);
    if (COffice* office = std::exchange(m_office, nullptr)) {
      office->RemoveRecord(this);
      office->Release();
    }
  }
  CDataHolded::DropKey();
}

void CRecord::EnumRefs(XAction* visitor) {
  if (m_office) visitor->VisitRef(m_office->QueryData());
}

void CRecord::announceRecordsChanged() {
  if (m_pFactory && m_pOwner) m_pFactory->NotifyChanged(m_pOwner, kRecordsChanged);
}

void CRecord::AddBox(XChPosition* box) {
  if (m_boxes.empty()) announceRecordsChanged();
  m_boxes.push_back(box);
}

void CRecord::RemoveBox(XChPosition* box) {
  const auto before = m_boxes.size();
  m_boxes.remove(box);
  if (m_boxes.size() == before || !m_boxes.empty()) return;
  announceRecordsChanged();
  if (m_pFactory && !m_pFactory->IsReplaying()) m_pFactory->NotifyReleased(this);
}

void CRecord::AddLine(int end, CDataUnknown* line) {
  if (!m_lines) m_lines = std::make_unique<std::array<std::vector<XPtr<CDataUnknown>>, 2>>();
  (*m_lines)[end != 0].emplace_back(line);
}

void CRecord::RemoveLine(int end, CDataUnknown* line) {
  if (!m_lines) return;
  auto& lines = (*m_lines)[end != 0];
  for (auto it = lines.begin(); it != lines.end(); ++it)
    if (it->get() == line) {
      lines.erase(it);
      return;
    }
}

}  // namespace vlx

namespace {

vlx::TCreator<vlx::CRecord, vlx::kRecordClass> g_recordCreator VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kRecordClass));

}  // namespace

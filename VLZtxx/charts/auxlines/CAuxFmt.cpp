#include "charts/auxlines/CAuxFmt.h"

#include <algorithm>

#include "VLZtxx/properties/XPropT.h"
#include "VLZtxx/records/CAuxLineStyle.h"
#include "charts/auxlines/CAuxLine.h"
#include "objects/core/StoredValue.h"
#include "orgdata/TCreator.h"
#include "orgdata/profiles/ViewListing.h"
#include "orgdata/reports/ReportParts.h"
#include "orgdata/tree/CRecord.h"

namespace vlx {

namespace {

constexpr DWORD kEdgeFiveVersion = 0x600F2;
constexpr signed char kEdgeFive = 5;
constexpr signed char kOlderEdge[2] = {4, 2};  // what older readers take for 5 at the start and the end
constexpr LONG kConnectionFields = 0xF00;
constexpr LONG kEdgeValue[2] = {CAuxFmt::kStartEdgeValue, CAuxFmt::kEndEdgeValue};
constexpr LONG kRecordValue[2] = {CAuxFmt::kStartRecordValue, CAuxFmt::kEndRecordValue};
constexpr LONG kEdgeBit[2] = {CAuxLineStyle::M_EDGE_ONE, CAuxLineStyle::M_EDGE_TWO};
constexpr LONG kRecordBit[2] = {CAuxLineStyle::M_POSITION_ONE, CAuxLineStyle::M_POSITION_TWO};

LONG idOf(CRecord* record) { return record ? record->GetKey() : -1; }

}  // namespace

bool CAuxFmt::ReadProp(XProperty* property, LONG) {
  auto* style = dynamic_cast<XPropT<CAuxLineStyle>*>(property);
  if (!style || property->GetPropId() != XP_AUX_LINE) {
    if (property) property->SetMembers(0);
    return false;
  }
  const LONG asked = style->members ? style->members : CAuxLineStyle::kAllMembers;
  style->members = 0;
  for (int end = 0; end < 2; ++end) {
    if (asked & kEdgeBit[end]) (end ? style->edgeTwo : style->edgeOne) = static_cast<EBoxEdge>(m_edges[end]), style->members |= kEdgeBit[end];
    if (!(asked & kRecordBit[end])) continue;
    // A missing record is answered as the hierarchy, the fallback end point.
    CDataUnknown* point = m_records[end] ? static_cast<CDataUnknown*>(m_records[end]) : m_pOwner;
    (end ? style->positionTwo : style->positionOne) = XPtr<XObj>(point ? static_cast<XObj*>(static_cast<XDataUnknown*>(point)) : nullptr);
    style->members |= kRecordBit[end];
  }
  property->AllMembers = kConnectionFields;
  return true;
}

void CAuxFmt::WriteProp(XProperty* property) {
  auto* style = dynamic_cast<XPropT<CAuxLineStyle>*>(property);
  if (!style || property->GetPropId() != XP_AUX_LINE) return;
  for (int end = 0; end < 2; ++end) {
    if (style->members & kEdgeBit[end]) setEdge(end, static_cast<signed char>(end ? style->edgeTwo : style->edgeOne));
    if (!(style->members & kRecordBit[end])) continue;
    XPtr<XChRecord> record((end ? style->positionTwo : style->positionOne).get());
    setRecord(end, record ? record->GetId() : -1);
  }
}

LONG CAuxFmt::SetValueById(LONG valueId, const void* data, LONG) {
  if (!data) return 0;
  for (int end = 0; end < 2; ++end) {
    if (valueId == kEdgeValue[end]) setEdge(end, StoredValue<signed char>(data));
    if (valueId == kRecordValue[end]) setRecord(end, StoredValue<LONG>(data));
  }
  return 0;
}

void CAuxFmt::setEdge(int end, signed char next) {
  if (next == m_edges[end]) return;
  reportparts::RecordValue(*this, kEdgeValue[end], m_edges[end], next);
  m_edges[end] = next;
  tellHierarchy();
}

// An id the hierarchy does not know leaves the end without a record.
void CAuxFmt::setRecord(int end, LONG recordId) {
  XPtr<XDataUnknown> found;
  if (recordId != -1 && m_pOwner) m_pOwner->FindRelated(kRecordClass, recordId, &found);
  auto* next = dynamic_cast<CRecord*>(found.get());
  CRecord* old = m_records[end];
  if (next == old) return;
  XDataUnknown* self = static_cast<XDataUnknown*>(this);
  if (old) old->RemoveLine(end, this);
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::RecordReferenceChange>(self, kRecordValue[end], static_cast<XDataUnknown*>(old),
                                                                     static_cast<XDataUnknown*>(next));
  if (next) next->AddLine(end, this);
  m_records[end] = next;
  tellHierarchy();
}

void CAuxFmt::tellHierarchy() {
  if (m_pFactory && m_pOwner && !IsNotAttached()) m_pFactory->NotifyChanged(static_cast<XDataUnknown*>(m_pOwner), kLinesChanged);
}

void CAuxFmt::AddLine(CDataUnknown* line) {
  if (line && std::find(m_lines.begin(), m_lines.end(), line) == m_lines.end()) m_lines.emplace_back(line);
}

void CAuxFmt::RemoveLine(CDataUnknown* line) { std::erase(m_lines, line); }

bool CAuxFmt::Attach() {
  if (m_pFactory && !m_pFactory->IsReplaying()) m_edges[0] = m_edges[1] = 0;
  DataChangeGuard guard(this);
  if (!CDataHolded::Attach()) return false;
  reconnectLines();
  return true;
}

// Undo brings the charts' parts back before the connection they share.
void CAuxFmt::reconnectLines() {
  XPtr<XIterator> charts;
  if (!m_pOwner || !m_pOwner->EnumRelated(kChartClass, &charts) || !charts) return;
  charts->Restart();
  for (XPtr<XObj> chart; charts->GetNext(&chart) && chart;) {
    auto* data = dynamic_cast<CDataUnknown*>(XPtr<XDataUnknown>(chart.get()).get());
    XPtr<XDataUnknown> part;
    if (data && data->FindRelated(kAuxLineClass, m_key, &part))
      if (auto* line = dynamic_cast<CAuxLine*>(part.get())) line->Reconnect(this);
  }
}

// The charts' parts go first; both records then let go of the line, so nothing names it.
void CAuxFmt::DropKey() {
  if (m_pFactory && !m_pFactory->IsReplaying()) {
    while (!m_lines.empty()) {
      const XPtr<CDataUnknown> line(m_lines.front());
      m_pFactory->Delete(static_cast<XDataUnknown*>(line.get()));
      RemoveLine(line.get());  // a part that did not leave the list would loop for ever
    }
    for (int end = 0; end < 2; ++end) setRecord(end, -1);
  }
  DataChangeGuard guard(this);
  CDataHolded::DropKey();
}

void CAuxFmt::EnumValues(XAction* visitor) {
  const bool older = viewlisting::Before(viewlisting::VersionOf(visitor), kEdgeFiveVersion);
  for (int end = 0; end < 2; ++end) {
    const signed char edge = older && m_edges[end] == kEdgeFive ? kOlderEdge[end] : m_edges[end];
    const LONG record = idOf(m_records[end]);
    visitor->VisitValue(kEdgeValue[end], &edge, 0);
    visitor->VisitValue(kRecordValue[end], &record, 0);
  }
}

}  // namespace vlx

namespace {

vlx::TCreator<vlx::CAuxFmt, vlx::kAuxLineFormatClass> g_auxFmtCreator
    VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kAuxLineFormatClass));

}  // namespace

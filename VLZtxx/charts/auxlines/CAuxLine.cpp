#include "charts/auxlines/CAuxLine.h"

#include <algorithm>
#include <cstring>

#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CAuxLineStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "charts/drawings/DrawingRecords.h"
#include "orgdata/TCreator.h"

namespace vlx {

namespace {

constexpr LONG kAuxLineList = -1;
constexpr LONG kRecordClasses[] = {kArrowFmtClass, kArrowFmtClass, kLineFmtClass, kShadowFmtClass};
constexpr LONG kLineFields = 0xF;
constexpr LONG kLineTriggers = CLineStyle::M_STYLE | CLineStyle::M_COLOR | CLineStyle::M_WIDTH;
constexpr LONG kLineOffered = 0x3D;  // the direction is no auxiliary line's
constexpr LONG kShadowFields = 0x3F;
constexpr LONG kConnectionFields = 0xF00;
constexpr LONG kOwnFields = CAuxLineStyle::M_AUX_FLAG | CAuxLineStyle::M_DISPLACEMENT;
constexpr LONG kAuxLineOffered = kOwnFields | kConnectionFields;

}  // namespace

CAuxLine::~CAuxLine() {
  if (m_connection) m_connection->RemoveLine(this);
}

// --- Styles ---

bool CAuxLine::GetAuxLineStyle(CAuxLineStyle& style) { return drawing::ReadStyle(*this, style, XP_AUX_LINE); }
bool CAuxLine::GetShadowStyle(CShadowStyle& style) { return drawing::ReadStyle(*this, style, XP_LINE_SHADOW); }
bool CAuxLine::GetLineStyle(CLineStyle& style) { return drawing::ReadStyle(*this, style, XP_LINE); }

LONG CAuxLine::GetPropIds(const EXProperty** ids) { return XGetAuxLinePropIds(ids, 0); }

CDataUnknown* CAuxLine::Record(LONG valueId) const {
  for (LONG i = 0; i < kRecordCount; ++i)
    if (valueIdOf(i) == valueId) return m_records[i].get();
  return nullptr;
}

bool CAuxLine::ReadProp(XProperty* property, LONG) {
  if (!property) return false;
  LONG asked = property->GetMembers();
  if (!asked) asked = property->GetAllMembers();
  property->SetMembers(0);
  property->AllMembers = 0;
  switch (property->GetPropId()) {
    case XP_LINE: readLine(*property, asked); return true;
    case XP_LINE_SHADOW: {
      LONG defined = 0;
      property->SetMembers(drawing::FillFromRecord(m_records[kShadow].get(), *property, asked & kShadowFields, defined));
      property->AllMembers = defined;
      return true;
    }
    case XP_AUX_LINE: return readAuxLine(*property, asked);
    default: return false;
  }
}

void CAuxLine::readLine(XProperty& property, LONG asked) {
  LONG defined = 0;
  drawing::FillFromRecord(m_records[kStartArrow].get(), property, asked & CLineStyle::M_START_ARROW, defined);
  drawing::FillFromRecord(m_records[kEndArrow].get(), property, asked & CLineStyle::M_END_ARROW, defined);
  drawing::FillFromRecord(m_records[kLine].get(), property, asked & kLineFields, defined);
  if (asked & CLineStyle::M_LINE_KIND) dynamic_cast<CLineStyle&>(property).lineKind = 0;  // answered, never offered
  property.SetMembers(asked & CLineStyle::kAllMembers);
  property.AllMembers = kLineOffered;
}

// Without a connection only the chart's own fields are answered.
bool CAuxLine::readAuxLine(XProperty& property, LONG asked) {
  auto* style = dynamic_cast<CAuxLineStyle*>(&property);
  if (!style) return false;
  LONG set = 0;
  if ((asked & kConnectionFields) && m_connection) {
    property.SetMembers(asked & kConnectionFields);
    if (m_connection->ReadProp(&property, 0)) set = property.GetMembers() & kConnectionFields;
  }
  if (asked & CAuxLineStyle::M_AUX_FLAG) style->auxFlag = m_switch, set |= CAuxLineStyle::M_AUX_FLAG;
  if (asked & CAuxLineStyle::M_DISPLACEMENT) {
    style->displacement.SetArray(static_cast<DWORD>(m_points.size()), m_points.data());
    set |= CAuxLineStyle::M_DISPLACEMENT;
  }
  property.SetMembers(set);
  property.AllMembers = kAuxLineOffered;
  return true;
}

void CAuxLine::WriteProp(XProperty* property) {
  if (!property) return;
  switch (property->GetPropId()) {
    case XP_LINE:
      applyMasked(*property, CLineStyle::M_START_ARROW, kStartArrow, kArrowFmtClass, CLineStyle::M_START_ARROW);
      applyMasked(*property, CLineStyle::M_END_ARROW, kEndArrow, kArrowFmtClass, CLineStyle::M_END_ARROW);
      applyMasked(*property, kLineTriggers, kLine, kLineFmtClass, kLineFields);
      break;
    case XP_LINE_SHADOW: applyMasked(*property, kShadowFields, kShadow, kShadowFmtClass, kShadowFields); break;
    case XP_AUX_LINE: writeAuxLine(*property); break;
    default: break;
  }
}

// Only the set fields in `narrowed` start the change; the record's other fields stay as they are.
void CAuxLine::applyMasked(XProperty& property, LONG narrowed, LONG index, LONG classId, LONG mask) {
  const LONG saved = property.GetMembers();
  property.SetMembers(saved & narrowed);
  ApplyProp(&property, static_cast<XObject*>(m_records[index].get()), valueIdOf(index), classId, mask);
  property.SetMembers(saved);
}

void CAuxLine::writeAuxLine(XProperty& property) {
  auto* style = dynamic_cast<CAuxLineStyle*>(&property);
  const LONG mask = property.GetMembers();
  if (!style) return;
  if ((mask & kConnectionFields) && m_connection) m_connection->WriteProp(&property);
  if (mask & CAuxLineStyle::M_AUX_FLAG) setSwitch(style->auxFlag);
  if (mask & CAuxLineStyle::M_DISPLACEMENT) {
    const double* points = style->displacement.GetArray();
    setPoints(points, points ? static_cast<LONG>(style->displacement.GetLength()) : 0);
  }
}

// --- Stored values ---

LONG CAuxLine::SetValueById(LONG valueId, const void* data, LONG length) {
  for (LONG i = 0; i < kRecordCount; ++i)
    if (valueId == valueIdOf(i)) setRecord(i, drawing::ReadValue<LONG>(data, -1));
  if (valueId == kSwitchValue && data) setSwitch(drawing::ReadValue<BYTE>(data));
  if (valueId == kPointsValue) setPoints(data, length);
  return 0;
}

// An id the project does not know leaves an empty reference.
void CAuxLine::setRecord(LONG index, LONG recordId) {
  XPtr<CDataUnknown> next = recordId == -1 ? XPtr<CDataUnknown>() : drawing::ProjectObject(*this, kRecordClasses[index], recordId);
  if (next.get() == m_records[index].get()) return;
  drawing::RecordReference(*this, valueIdOf(index), m_records[index].get(), next.get());
  m_records[index] = next;
  tellHierarchy();
}

void CAuxLine::setSwitch(BYTE next) {
  if (next == m_switch) return;
  drawing::RecordValue(*this, kSwitchValue, &m_switch, &next, 0, 0);
  m_switch = next;
  tellHierarchy();
}

void CAuxLine::setPoints(const void* data, LONG count) {
  if (count < 0 || (count > 0 && !data)) return;
  std::vector<double> next(static_cast<size_t>(count));
  if (count > 0) std::memcpy(next.data(), data, next.size() * sizeof(double));
  if (std::equal(next.begin(), next.end(), m_points.begin(), m_points.end(), IsNearlyEqual)) return;
  drawing::RecordValue(*this, kPointsValue, m_points.data(), next.data(), static_cast<LONG>(m_points.size()), count);
  m_points = std::move(next);
  tellHierarchy();
}

void CAuxLine::tellHierarchy() {
  CDataUnknown* hierarchy = m_pOwner ? m_pOwner->GetOwner() : nullptr;
  if (m_pFactory && hierarchy && !IsNotAttached()) m_pFactory->NotifyChanged(static_cast<XDataUnknown*>(hierarchy), kLinesChanged);
}

// --- Life cycle ---

void CAuxLine::takeDefaults() {
  m_records[kShadow] = drawing::DefaultRecord(*this, kAuxLineList, XP_LINE_SHADOW, 0);
  m_records[kStartArrow] = drawing::DefaultRecord(*this, kAuxLineList, XP_LINE, 0);
  m_records[kEndArrow] = drawing::DefaultRecord(*this, kAuxLineList, XP_LINE, 1);
  m_records[kLine] = drawing::DefaultRecord(*this, kAuxLineList, XP_LINE, 2);
  m_points.clear();
  m_switch = 0;
}

CAuxFmt* CAuxLine::findConnection() const {
  CDataUnknown* hierarchy = m_pOwner ? m_pOwner->GetOwner() : nullptr;
  XPtr<XDataUnknown> found;
  if (hierarchy) hierarchy->FindRelated(kAuxLineFormatClass, m_key, &found);
  auto* connection = dynamic_cast<CAuxFmt*>(found.get());
  return connection && !connection->IsDeleted() ? connection : nullptr;
}

void CAuxLine::Reconnect(CAuxFmt* connection) {
  if (m_connection || !connection || connection->GetKey() != m_key) return;
  m_connection = XPtr<CAuxFmt>(connection);
  connection->AddLine(this);
}

bool CAuxLine::Attach() {
  DataChangeGuard guard(this);
  if (m_pFactory && !m_pFactory->IsReplaying()) takeDefaults();
  Reconnect(findConnection());
  if (CDataHolded::Attach()) return true;
  // Refused by the chart: the connection must not keep a part that is nowhere.
  if (m_connection) m_connection->RemoveLine(this);
  m_connection = XPtr<CAuxFmt>();
  return false;
}

void CAuxLine::DropKey() {
  DataChangeGuard guard(this);
  if (m_connection) m_connection->RemoveLine(this);
  m_connection = XPtr<CAuxFmt>();
  CDataHolded::DropKey();
}

void CAuxLine::EnumRefs(XAction* visitor) {
  if (m_connection) visitor->VisitRef(static_cast<XDataUnknown*>(m_connection.get()));
  for (const auto& record : m_records)
    if (record) visitor->VisitRef(static_cast<XDataUnknown*>(record.get()));
}

void CAuxLine::EnumValues(XAction* visitor) {
  for (LONG i = 0; i < kRecordCount; ++i) {
    const LONG id = m_records[i] ? m_records[i]->GetKey() : -1;
    visitor->VisitValue(valueIdOf(i), &id, 0);
  }
  visitor->VisitValue(kSwitchValue, &m_switch, 0);
  visitor->VisitValue(kPointsValue, m_points.data(), static_cast<LONG>(m_points.size()));
}

}  // namespace vlx

namespace {

vlx::TCreator<vlx::CAuxLine, vlx::kAuxLineClass> g_auxLineCreator VLX_LOAD_STEP(vlx::load::CreatorPriority(vlx::kAuxLineClass));

}  // namespace

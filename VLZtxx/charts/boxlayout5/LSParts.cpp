#include "charts/boxlayout5/LSParts.h"

#include "VLZtxx/records/CLineStyle.h"
#include "charts/boxlayout5/CBoxLayout.h"
#include "charts/designs/DesignDefaults.h"
#include "objects/core/ReadStyle.h"
#include "objects/core/RecordReference.h"
#include "vlx/XProperty.h"
#include "vlx/XVariant.h"

namespace vlx {

namespace {

constexpr LONG kRecordLineMembers = CLineStyle::M_STYLE | CLineStyle::M_DIRECTION | CLineStyle::M_COLOR | CLineStyle::M_WIDTH;
constexpr LONG kAppliedLineMembers = CLineStyle::M_STYLE | CLineStyle::M_COLOR | CLineStyle::M_WIDTH;

}  // namespace

CBoxLayout* CLSPart::Layout() const {
  for (CDataUnknown* up = m_pOwner; up; up = up->GetOwner())
    if (auto* layout = dynamic_cast<CBoxLayout*>(up)) return layout;
  return nullptr;
}

bool CLSPart::Editable() const {
  const CBoxLayout* layout = Layout();
  return layout && !layout->IsSealed();
}

XPtr<CDataUnknown> CLSPart::ProjectRecord(LONG classId, const void* data) const {
  LONG id = -1;
  return ReadStored(data, id) ? FindProjectObject(m_pFactory, classId, id) : XPtr<CDataUnknown>();
}

XPtr<CDataUnknown> CLSPart::DefaultRecord(XProperty* property, LONG classId) const {
  XDataUnknown* found = m_pFactory && property ? m_pFactory->GetCached(property, classId) : nullptr;
  return XPtr<CDataUnknown>(dynamic_cast<CDataUnknown*>(found));
}

bool CLineRef::Fill(XProperty* property) const {
  auto* line = dynamic_cast<CLineStyle*>(property);
  if (!line) return false;
  const LONG asked = property->GetMembers() ? property->GetMembers() : CLineStyle::kAllMembers;
  if (asked & CLineStyle::M_START_ARROW) line->startArrow = CArrowStyle();
  if (asked & CLineStyle::M_END_ARROW) line->endArrow = CArrowStyle();
  if (asked & CLineStyle::M_LINE_KIND) line->lineKind = 0;
  if (m_record && (asked & kRecordLineMembers)) {
    property->SetMembers(asked & kRecordLineMembers);
    XVariant value;
    value.SetObject(property);
    m_record->GetValue(value);
  }
  property->SetMembers(asked);
  return true;
}

void CLineRef::Apply(CDataUnknown& owner, XProperty* property, LONG valueId) const {
  const LONG given = property->GetMembers();
  property->SetMembers(given & kAppliedLineMembers);
  owner.ApplyProp(property, dynamic_cast<XObject*>(m_record.get()), valueId, kLineFmtClass, kAppliedLineMembers);
  property->SetMembers(given);
}

void CLineRef::VisitRef(XAction* visitor) const {
  if (m_record) visitor->VisitRef(static_cast<XDataUnknown*>(m_record.get()));
}

// Grid lines

namespace {

enum : LONG { kSwitchId = 16, kLineId = 26 };

const EXProperty kLineKinds[] = {XP_LINE};

}  // namespace

CGridLine::CGridLine(CDataUnknown* owner, LONG key) : CLSPart(owner, key) {
  XPtr<XProperty> defaults;
  if (!XCreateProp(&defaults, XP_LINE)) return;
  FillDesignDefaults(defaults.get(), m_pFactory ? m_pFactory->GetProject() : nullptr);
  auto& line = dynamic_cast<CLineStyle&>(*defaults);
  line.style = LINE_NONE;
  line.direction = (key >> 16) ? 5 : 3;
  line.color = 0xFF000000;
  line.startArrow = line.endArrow = CArrowStyle();
  defaults->SetMembers(CLineStyle::kAllMembers);
  m_line.Set(DefaultRecord(defaults.get(), kLineFmtClass));
}

LONG CGridLine::GetPropIds(const EXProperty** ids) {
  *ids = kLineKinds;
  return 1;
}

bool CGridLine::ReadProp(XProperty* property, LONG) { return property && property->GetPropId() == XP_LINE && m_line.Fill(property); }

void CGridLine::WriteProp(XProperty* property) {
  if (property && property->GetPropId() == XP_LINE && Editable()) m_line.Apply(*this, property, kLineId);
}

bool CGridLine::GetValue(XVariant& value) {
  value.SetTag5(m_visible);
  return true;
}

void CGridLine::SetValue(const XVariant& value) {
  if (!Editable()) return;
  BYTE next = m_visible;
  if (value.Tag() == XVariant::kByte) next = value.GetByte() ? (next | 1) : (next & ~1);
  else if (value.Tag() == XVariant::kLong) next = (next & ~1) | (value.GetLong() & 1);
  SetValueById(kSwitchId, &next, 0);
}

LONG CGridLine::SetValueById(LONG valueId, const void* data, LONG) {
  if (valueId == kSwitchId) ReadStored(data, m_visible);
  if (valueId == kLineId) m_line.Set(ProjectRecord(kLineFmtClass, data));
  return 0;
}

void CGridLine::Enumerate(XAction* visitor) {
  m_line.VisitRef(visitor);
  const LONG id = m_line.Id();
  visitor->VisitValue(kLineId, &id, 0);
  visitor->VisitValue(kSwitchId, &m_visible, 0);
  visitor->VisitValue(-1, nullptr, 0);
}

void CGridLine::OnLastRelease() {
  m_line.Set({});
  CLSPart::OnLastRelease();
}

bool CGridLine::IsEqual(vlxls::ILSInfo* other) {
  auto* line = dynamic_cast<CGridLine*>(other);
  return line && line->m_visible == m_visible && line->m_line.Get() == m_line.Get();
}

bool CGridLine::CopyFrom(vlxls::ILSInfo* other) {
  auto* line = dynamic_cast<CGridLine*>(other);
  if (!line) return false;
  m_line.Set(XPtr<CDataUnknown>(line->m_line.Get()));
  m_visible = line->m_visible;
  return true;
}

bool CGridLine::GetLineStyle(CLineStyle& style) { return ReadStyle<CLineStyle, XP_LINE>(*this, style); }

// Separators

CSeparator::CSeparator(CDataUnknown* owner, LONG key) : CLSPart(owner, key) {
  XPtr<XProperty> defaults;
  if (!XCreateProp(&defaults, XP_LS_ITEM_LINE1)) return;
  FillDesignDefaults(defaults.get(), m_pFactory ? m_pFactory->GetProject() : nullptr);
  auto& line = dynamic_cast<CLineStyle&>(*defaults);
  line.style = LINE_SOLID;
  line.color = 0xFF000000;
  defaults->SetMembers(CLineStyle::kAllMembers);
  m_line.Set(DefaultRecord(defaults.get(), kLineFmtClass));
}

LONG CSeparator::GetPropIds(const EXProperty** ids) {
  *ids = kLineKinds;
  return 1;
}

bool CSeparator::ReadProp(XProperty* property, LONG) { return property && property->GetPropId() == XP_LINE && m_line.Fill(property); }

void CSeparator::WriteProp(XProperty* property) {
  if (property && property->GetPropId() == XP_LINE && Editable()) m_line.Apply(*this, property, kLineId);
}

LONG CSeparator::SetValueById(LONG valueId, const void* data, LONG) {
  if (valueId == kLineId) m_line.Set(ProjectRecord(kLineFmtClass, data));
  return 0;
}

void CSeparator::Enumerate(XAction* visitor) {
  m_line.VisitRef(visitor);
  const LONG id = m_line.Id();
  visitor->VisitValue(kLineId, &id, 0);
  visitor->VisitValue(-1, nullptr, 0);
}

void CSeparator::OnLastRelease() {
  m_line.Set({});
  CLSPart::OnLastRelease();
}

bool CSeparator::IsEqual(vlxls::ILSInfo* other) {
  auto* separator = dynamic_cast<CSeparator*>(other);
  return separator && separator->m_line.Get() == m_line.Get();
}

bool CSeparator::CopyFrom(vlxls::ILSInfo* other) {
  auto* separator = dynamic_cast<CSeparator*>(other);
  if (!separator) return false;
  m_line.Set(XPtr<CDataUnknown>(separator->m_line.Get()));
  return true;
}

bool CSeparator::GetLineStyle(CLineStyle& style) { return ReadStyle<CLineStyle, XP_LINE>(*this, style); }

}  // namespace vlx

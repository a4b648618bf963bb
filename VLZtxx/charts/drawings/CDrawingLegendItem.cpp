#include "charts/drawings/CDrawingLegendItem.h"

#include <cstring>
#include <optional>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CDateTimeStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "charts/drawings/CDrawing.h"
#include "charts/drawings/CDrawingLegend.h"
#include "charts/drawings/DrawingRecords.h"
#include "objects/core/XPlacePair.h"
#include "VLZtxx/records/CDrawingLegendItemStyle.h"
#include "orgdata/TCreator.h"
#include "vlx/XChDesign.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

struct RecordSlot {
  LONG valueId;
  LONG classId;
};
constexpr RecordSlot kSlots[CDrawingLegendItem::kRecordCount] = {
    {26, kFontFmtClass}, {42, kTextFmtClass}, {58, kShadowFmtClass}, {74, kBckFmtClass}, {122, kBoxFmtClass}, {138, kShadowFmtClass}};
constexpr LONG kPlainTextKind = 3;
constexpr LONG kGeneralList = -1;
constexpr LONG kBoxFields = 0x1F;
constexpr LONG kShadowFields = 0x3F;


}  // namespace

bool CDrawingLegendItem::GetDrawingStyle(CDrawingStyle& style) {
  const LONG asked = style.members ? style.members : LONG{CDrawingStyle::kAllMembers};
  if (!(asked & CDrawingStyle::M_DRAWING_TYPE)) return style.members = 0, false;
  style.drawingType = kPlainTextKind;
  style.members = CDrawingStyle::M_DRAWING_TYPE;
  return true;
}

bool CDrawingLegendItem::GetLineShadow(CShadowStyle& style) { return style.members = 0, false; }
bool CDrawingLegendItem::GetLineStyle(CLineStyle& style) { return style.members = 0, false; }
bool CDrawingLegendItem::GetPictureShadow(CShadowStyle& style) { return style.members = 0, false; }
bool CDrawingLegendItem::GetImageStyle(CZtImageStyle& style) { return style.members = 0, false; }
bool CDrawingLegendItem::GetDateTimeStyle(CDateTimeStyle& style) { return style.members = 0, false; }
bool CDrawingLegendItem::GetBoxShadow(CShadowStyle& style) { return drawing::ReadStyle(*this, style, XP_BOX_SHADOW); }
bool CDrawingLegendItem::GetBoxStyle(CBoxStyle& style) { return drawing::ReadStyle(*this, style, XP_BOX); }
bool CDrawingLegendItem::GetTextShadow(CShadowStyle& style) { return drawing::ReadStyle(*this, style, XP_TEXT_SHADOW); }
bool CDrawingLegendItem::GetTextStyle(CTextStyle& style) { return drawing::ReadStyle(*this, style, XP_TEXT); }
bool CDrawingLegendItem::GetLegendItemStyle(CDrawingLegendItemStyle& style) {
  return drawing::ReadStyle(*this, style, XP_DRAWING_LEGEND_ITEM);
}

XChart* CDrawingLegendItem::GetChart() { return dynamic_cast<XChart*>(static_cast<XObj*>(drawing::Ancestor(*this, kChartClass))); }

CString CDrawingLegendItem::GetName() {
  if (m_rule && (m_inherit & kInheritText)) return static_cast<XObject*>(m_rule.get())->GetName();
  return CDataTNamed::GetName();
}

LONG CDrawingLegendItem::GetPropIds(const EXProperty** ids) { return XGetLegendPropIds(ids, 0); }

CDrawingLegend* CDrawingLegendItem::legend() const { return dynamic_cast<CDrawingLegend*>(m_pOwner); }

// The chart's clamping group, which holds the rule items.
CDataUnknown* CDrawingLegendItem::ruleGroup() const {
  CDataUnknown* chart = drawing::Ancestor(*this, kChartClass);
  XPtr<XDataUnknown> group;
  if (chart) chart->GetSubObject(kClampingClass, 0, &group);
  return dynamic_cast<CDataUnknown*>(group.get());  // the chart keeps it
}

LONG CDrawingLegendItem::fill(ERecord record, XProperty& property, LONG asked, LONG& defined) {
  return drawing::FillFromRecord(m_records[record].get(), property, asked, defined);
}

// The fields that the rule item's design sets and the entry inherits; they are no longer the
// entry's own to edit.
void CDrawingLegendItem::readInherited(XProperty& property, LONG asked, LONG inheritable, LONG& defined) {
  XPtr<XChClampingItem> rule(static_cast<XObj*>(m_rule.get()));
  XPtr<XChBoxDesign> design;
  XPtr<XChDesignList> list;
  XPtr<XChDesignItem> item;
  XPtr<XProperty> held;
  if (!rule || !inheritable || !rule->GetBoxDesign(&design) || !design->GetDesignList(kGeneralList, &list) ||
      !list->GetItem(property.GetPropId(), &item) || !XCreateProp(&held, property.GetPropId()) || !GetObjectProp(item.get(), held.get()))
    return property.SetMembers(0), void();
  const LONG sets = held->GetMembers() & inheritable;
  property.SetMembers(0);
  property.CompleteFrom(*held, sets & asked);
  property.SetMembers(sets & asked);
  defined &= ~sets;
}

bool CDrawingLegendItem::ReadProp(XProperty* property, LONG) {
  if (!property) return false;
  LONG asked = property->GetMembers();
  if (!asked) asked = property->GetAllMembers();
  property->SetMembers(0);
  property->AllMembers = 0;
  LONG defined = 0;
  LONG filled = 0;
  switch (property->GetPropId()) {
    case XP_DRAWING_LEGEND_ITEM: {
      auto& style = dynamic_cast<CDrawingLegendItemStyle&>(*property);
      style.entryParts = m_rule ? m_inherit : 0;
      style.entrySource = XPtr<XObj>(static_cast<XObj*>(m_rule.get()));
      style.members = asked & CDrawingLegendItemStyle::kAllMembers;
      return true;
    }
    case XP_TEXT: filled = fill(kTextFormat, *property, asked & 0x3BE, defined) | fill(kFont, *property, asked & 0x41, defined); break;
    case XP_TEXT_SHADOW: filled = fill(kTextShadow, *property, asked & kShadowFields, defined); break;
    case XP_BOX_SHADOW: {
      defined = kShadowFields;
      readInherited(*property, asked, (m_inherit & kInheritShadow) ? kShadowFields : 0, defined);
      const LONG inherited = property->GetMembers();
      LONG unused = 0;
      filled = inherited | fill(kBoxShadow, *property, asked & kShadowFields & ~inherited, unused);
      break;
    }
    case XP_BOX: {
      defined = kBoxFields;
      readInherited(*property, asked, m_inherit & kBoxFields, defined);
      const LONG inherited = property->GetMembers();
      LONG unused = 0;
      filled = inherited | fill(kBackground, *property, asked & CBoxStyle::M_BACKGROUND & ~inherited, unused) |
               fill(kBoxFrame, *property, asked & 0x1D & ~inherited, unused);
      break;
    }
    default: return false;
  }
  property->SetMembers(filled);
  property->AllMembers = defined;
  return true;
}

void CDrawingLegendItem::apply(XProperty& property, ERecord record, LONG mask) {
  ApplyProp(&property, static_cast<XObject*>(m_records[record].get()), kSlots[record].valueId, kSlots[record].classId, mask);
}

void CDrawingLegendItem::WriteProp(XProperty* property) {
  if (!property) return;
  std::optional<CDrawingLegend::CEditScope> scope;
  if (CDrawingLegend* owner = legend()) scope.emplace(*owner);
  switch (property->GetPropId()) {
    case XP_BOX: apply(*property, kBackground, CBoxStyle::M_BACKGROUND), apply(*property, kBoxFrame, 0x1D); break;
    case XP_BOX_SHADOW: apply(*property, kBoxShadow, kShadowFields); break;
    case XP_TEXT: apply(*property, kFont, 0x41), apply(*property, kTextFormat, 0x3BE); break;
    case XP_TEXT_SHADOW: apply(*property, kTextShadow, kShadowFields); break;
    case XP_DRAWING_LEGEND_ITEM: {
      const auto& style = dynamic_cast<const CDrawingLegendItemStyle&>(*property);
      if (style.members & CDrawingLegendItemStyle::M_ENTRY_PARTS) SetValueById(kInheritValue, &style.entryParts, 0);
      if (style.members & CDrawingLegendItemStyle::M_ENTRY_SOURCE) {
        auto* rule = dynamic_cast<XChClampingItem*>(style.entrySource.get());
        const LONG id = rule ? rule->GetId() : -1;
        SetValueById(kRuleValue, &id, 0);
      }
      break;
    }
    default: break;
  }
}

void CDrawingLegendItem::SetValue(const XVariant& value) {
  std::optional<CDrawingLegend::CEditScope> scope;
  if (CDrawingLegend* owner = legend()) scope.emplace(*owner);
  CDataTNamed::SetValue(value);
}

LONG CDrawingLegendItem::SetValueById(LONG valueId, const void* data, LONG length) {
  bool changed = false;
  if (valueId == kInheritValue) {
    const LONG next = drawing::ReadValue<LONG>(data, 0);
    changed = next != m_inherit;
    if (changed) drawing::RecordValue(*this, kInheritValue, &m_inherit, &next, 0, 0), m_inherit = next;
  } else if (valueId == kRuleValue) {
    setRule(drawing::ReadValue<LONG>(data, -1));
  } else {
    LONG record = 0;
    while (record < kRecordCount && kSlots[record].valueId != valueId) ++record;
    if (record < kRecordCount) setRecord(ERecord(record), drawing::ReadValue<LONG>(data, -1));
    else changed = CDataTNamed::SetValueById(valueId, data, length) != 0;
  }
  if (changed)
    if (CDrawing* shown = legend() ? legend()->Drawing() : nullptr) shown->NotifyAnchorSide();
  return 0;
}

void CDrawingLegendItem::setRule(LONG id) {
  CDataUnknown* group = ruleGroup();
  XPtr<XDataUnknown> found;
  if (group && id != -1) group->GetSubObject(kClampingItemClass, id, &found);
  XPtr<CDataUnknown> next(dynamic_cast<CDataUnknown*>(found.get()));
  if (next.get() == m_rule.get()) return;
  drawing::RecordReference(*this, kRuleValue, m_rule.get(), next.get());
  m_rule = next;
  if (CDrawing* shown = legend() ? legend()->Drawing() : nullptr) shown->NotifyAnchorSide();
}

void CDrawingLegendItem::setRecord(ERecord record, LONG id) {
  XPtr<CDataUnknown> next = drawing::ProjectObject(*this, kSlots[record].classId, id);
  if (next.get() == m_records[record].get()) return;
  drawing::RecordReference(*this, kSlots[record].valueId, m_records[record].get(), next.get());
  m_records[record] = next;
  if (CDrawing* shown = legend() ? legend()->Drawing() : nullptr) shown->NotifyAnchorSide();
}

bool CDrawingLegendItem::Attach() {
  DataChangeGuard guard(this);
  if (m_pFactory && !m_pFactory->IsReplaying()) {
    m_inherit = 0;
    takeDefaults();
    takeSwatch();
  }
  return CDataTNamed::Attach();
}

void CDrawingLegendItem::takeDefaults() {
  const auto take = [&](ERecord record, EXProperty kind, LONG ref) {
    m_records[record] = drawing::DefaultRecord(*this, kPlainTextKind, kind, ref);
  };
  take(kFont, XP_TEXT, 0);
  take(kTextFormat, XP_TEXT, 1);
  take(kTextShadow, XP_TEXT_SHADOW, 0);
  take(kBackground, XP_BOX, 0);
  take(kBoxFrame, XP_BOX, 1);
  take(kBoxShadow, XP_BOX_SHADOW, 0);
}

// A solid swatch that stands out against the legend drawing's own background.
void CDrawingLegendItem::takeSwatch() {
  CBoxStyle drawn(CBoxStyle::M_BACKGROUND);
  CDrawing* shown = legend() ? legend()->Drawing() : nullptr;
  const bool solid = shown && shown->GetBoxStyle(drawn) && (drawn.members & CBoxStyle::M_BACKGROUND) &&
                     drawn.background.style == CBackground::STYLE_SIMPLE;
  XPropAuto<CPropT<CBoxStyle, XP_BOX>> swatch(kBoxFields);
  if (solid) swatch.background = drawn.background;
  else swatch.background.SetStyle(CBackground::STYLE_SIMPLE);
  swatch.background.color = solid ? ~drawn.background.color & 0xFFFFFF : 0;
  swatch.shape = SHAPE_RECTANGLE;
  swatch.style = BORDER_NONE;
  swatch.lineColor = swatch.background.color;
  swatch.lineStyle = LINE_SOLID;
  WriteProp(&swatch);
}

void CDrawingLegendItem::DropKey() {
  if (m_pFactory && !m_pFactory->IsReplaying()) {
    const LONG none = 0;
    const LONG noRule = -1;
    SetValueById(kInheritValue, &none, 0);
    SetValueById(kRuleValue, &noRule, 0);
    const XPlacePair pair{static_cast<XDataUnknown*>(this), nullptr};
    if (m_pOwner) m_pOwner->SetValueById(-20, &pair, kClassId);
  }
  DataChangeGuard guard(this);
  CDataTNamed::DropKey();
}

void CDrawingLegendItem::EnumRefs(XAction* visitor) {
  if (m_rule) {
    XProject* project = GetProject();
    XPtr<XIterator> fieldDefs;
    if (project) project->EnumFieldDefs(&fieldDefs);
    for (XPtr<XObj> fieldDef; fieldDefs && fieldDefs->GetNext(&fieldDef);) visitor->VisitRef(fieldDef.get());
    if (m_rule->GetOwner()) visitor->VisitRef(static_cast<XDataUnknown*>(m_rule->GetOwner()));
  }
  for (const auto& held : m_records)
    if (held) visitor->VisitRef(static_cast<XDataUnknown*>(held.get()));
}

void CDrawingLegendItem::EnumValues(XAction* visitor) {
  visitor->VisitValue(kInheritValue, &m_inherit, 0);
  if (m_rule) {
    const LONG id = m_rule->GetKey();
    visitor->VisitValue(kRuleValue, &id, 0);
  }
  for (LONG i = 0; i < kRecordCount; ++i) {
    const LONG id = m_records[i] ? m_records[i]->GetKey() : -1;
    visitor->VisitValue(kSlots[i].valueId, &id, 0);
  }
  CDataTNamed::EnumValues(visitor);
}

void CDrawingLegendItem::Recache(XRecache* mapper) {
  RemapHeld(m_records[kFont], mapper);
  RemapHeld(m_records[kTextFormat], mapper);
}

}  // namespace vlx

namespace {
vlx::TCreator<vlx::CDrawingLegendItem, vlx::kLegendItemClass> g_drawingLegendItemCreator;
}

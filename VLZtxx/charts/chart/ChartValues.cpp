// The chart's values by id, its properties and what it writes.
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "VLZtsm/CExpression.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CExpGroupStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CSplitStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "charts/chart/CChart.h"
#include "objects/core/CAutoUpdate.h"
#include "objects/core/ReadStyle.h"
#include "objects/core/RecordReference.h"
#include "objects/core/StoredValue.h"
#include "objects/core/XPlacePair.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "orgdata/formulas/CExpressionOnDemand.h"
#include "orgdata/formulas/CFieldDefHolder.h"
#include "vlx/XCast.h"
#include "vlx/XChDesign.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

constexpr DWORD kVersion6 = 0x600F2;
constexpr DWORD kVersion7 = 0x700F2;

// The binary form 600 by which formulas are recorded and compared; empty without a formula.
std::vector<BYTE> FormulaBytes(const CExpression* formula) {
  return formula ? CExpressionOnDemand::Bytes(*formula, kCurrentFileVersion) : std::vector<BYTE>();
}
constexpr COLORREF kAutomatic = 0xFF000000;
constexpr LONG kTextFontMask = 0x41, kTextFmtMask = 0x3BE, kShadowMask = 0x3F;
constexpr LONG kNewProfileKind = 3;
constexpr LONG kDrawingTypesBefore7 = 7;

LONG IdOf(const XPtr<CDataUnknown>& object) { return object ? object->GetKey() : -1; }

LONG ProfileKind(CDataUnknown* profile) {
  XPtr<XChProfile> typed(profile ? static_cast<XObj*>(static_cast<XDataUnknown*>(profile)) : nullptr);
  CProfileStyle style;
  return typed && typed->GetProfileStyle(style) ? static_cast<LONG>(style.profileType) : 0;
}

bool ProfileFlagged(CDataUnknown* profile) {
  XPtr<XChProfile> typed(profile ? static_cast<XObj*>(static_cast<XDataUnknown*>(profile)) : nullptr);
  CProfileStyle style;
  return typed && typed->GetProfileStyle(style) && (style.flags & CProfileStyle::M_EXCLUDE_FROM_SELECTOR);
}

XPtr<XObj> AsObject(CDataUnknown* object) {
  return XPtr<XObj>(object ? static_cast<XObj*>(static_cast<XDataUnknown*>(object)) : nullptr);
}

}  // namespace

DWORD CChart::version(XAction* visitor) const {
  const DWORD* asked = visitor ? visitor->GetVersion() : nullptr;
  return asked ? *asked : kVersion7;
}

// --- Values by id ---

template <class T>
LONG CChart::setPlain(LONG valueId, T& place, const void* data, DWORD notice) {
  const T next = data ? StoredValue<T>(data) : T{};
  if (next == place) return 0;
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(this), valueId,
                                                              static_cast<const void*>(&place),
                                                              static_cast<const void*>(&next), 0, 0);
  place = next;
  announce(notice);
  return 0;
}

LONG CChart::setReference(LONG valueId, Held& place, LONG classId, const void* data, DWORD notice) {
  const LONG id = data ? StoredValue<LONG>(data) : -1;
  Held next = id == -1 ? Held() : FindProjectObject(m_pFactory, classId, id);
  if (ReplaceReference(*this, valueId, place, std::move(next))) announce(notice);
  return 0;
}

LONG CChart::setColours(const void* data) {
  const ULONGLONG both = data ? StoredValue<ULONGLONG>(data) : 0;
  const ULONGLONG old = (static_cast<ULONGLONG>(m_colour2) << 32) | m_colour1;
  if (both == old) return 0;
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(this), kColoursValue,
                                                              static_cast<const void*>(&old),
                                                              static_cast<const void*>(&both), 0, 0);
  m_colour1 = static_cast<COLORREF>(both);
  m_colour2 = static_cast<COLORREF>(both >> 32);
  announce(kLookChanged);
  return 0;
}

LONG CChart::setDisplayMode(const void* data) {
  const BYTE next = data ? StoredValue<BYTE>(data) : 0;
  if (next == m_displayMode) return 0;
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(this), kDisplayModeValue,
                                                              static_cast<const void*>(&m_displayMode),
                                                              static_cast<const void*>(&next), 0, 0);
  if (m_displayMode == 2) announce(kLookChanged);
  m_displayMode = next;
  if (m_displayMode == 2) announce(kLookChanged);
  return 0;
}

// The parameter before a mode change, recorded under its own id so that undo gives it back.
void CChart::recordSplitParameter() {
  if (!m_pFactory) return;
  auto* self = static_cast<XDataUnknown*>(this);
  switch (m_splitMode) {
    case 3:
      if (const CExpression* formula = splitFormula()) {
        const std::vector<BYTE> bytes = FormulaBytes(formula);
        m_pFactory->NotifyIfActive<&XDataFactory::RecordOldValue>(self, kSplitFormulaValue, static_cast<const void*>(bytes.data()),
                                                                  static_cast<LONG>(bytes.size()));
      }
      break;
    case 2: {
      const WCHAR* text = m_splitParam.GetText();
      m_pFactory->NotifyIfActive<&XDataFactory::RecordOldValue>(
          self, kSplitTextValue, static_cast<const void*>(text), static_cast<LONG>(std::char_traits<WCHAR>::length(text)));
      break;
    }
    case 1: {
      XPtr<XDataUnknown> field(m_splitParam.GetObject());
      m_pFactory->NotifyIfActive<&XDataFactory::RecordOldReference>(self, kSplitFieldValue, field.get());
      break;
    }
    case 0: {
      const LONG number = m_splitParam.GetLong();
      m_pFactory->NotifyIfActive<&XDataFactory::RecordOldValue>(self, kSplitNumberValue,
                                                                static_cast<const void*>(&number), 0);
      break;
    }
    default: break;
  }
}

LONG CChart::setSplitMode(const void* data) {
  const LONG next = data ? StoredValue<LONG>(data) : -1;
  if (next == m_splitMode) return 0;
  recordSplitParameter();
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(this), kSplitModeValue,
                                                              static_cast<const void*>(&m_splitMode),
                                                              static_cast<const void*>(&next), 0, 0);
  m_splitMode = next;
  m_splitParam.Reset();
  if (next == 0) m_splitParam.SetTag5(2);
  else if (next == 2) m_splitParam.SetString(u"");
  announce(kSettingsChanged);
  return 0;
}

LONG CChart::setSplitText(const void* data, LONG length) {
  const WCHAR* text = static_cast<const WCHAR*>(data);
  const size_t count = !text ? 0 : (length > 0 ? static_cast<size_t>(length) : std::char_traits<WCHAR>::length(text));
  const std::u16string next(text ? text : u"", count);
  const std::u16string old = m_splitParam.GetText();
  if (m_splitParam.Tag() == XVariant::kText && next == old) return 0;
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(
        static_cast<XDataUnknown*>(this), kSplitTextValue, static_cast<const void*>(old.c_str()),
        static_cast<const void*>(next.c_str()), static_cast<LONG>(old.size()), static_cast<LONG>(next.size()));
  m_splitParam.SetString(next.c_str());
  announce(kSettingsChanged);
  return 0;
}

LONG CChart::setSplitNumber(const void* data) {
  const LONG next = data ? StoredValue<LONG>(data) : 0;
  if (m_splitParam.Tag() == XVariant::kLong && m_splitParam.GetLong() == next) return 0;
  const LONG old = m_splitParam.GetLong();
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(static_cast<XDataUnknown*>(this), kSplitNumberValue,
                                                              static_cast<const void*>(&old),
                                                              static_cast<const void*>(&next), 0, 0);
  m_splitParam.SetTag5(next);
  announce(kSettingsChanged);
  return 0;
}

LONG CChart::setSplitField(const void* data) {
  const LONG id = data ? StoredValue<LONG>(data) : -1;
  XPtr<CDataUnknown> next = id == -1 ? XPtr<CDataUnknown>() : FindProjectObject(m_pFactory, kFieldDefClass, id);
  XPtr<XDataUnknown> old(m_splitParam.GetObject());
  if (static_cast<XDataUnknown*>(next.get()) == old.get() && m_splitParam.Tag() == XVariant::kObject) return 0;
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::RecordReferenceChange>(static_cast<XDataUnknown*>(this), kSplitFieldValue,
                                                                     old.get(), static_cast<XDataUnknown*>(next.get()));
  m_splitParam.SetObject(AsObject(next.get()).get());
  announce(kSettingsChanged);
  return 0;
}

CExpression* CChart::splitFormula() const {
  return m_splitParam.Tag() == XVariant::kObject ? XCast<CExpression>(m_splitParam.GetObject()) : nullptr;
}

// The stored form is loaded against the project's field definitions; a form that is empty, does
// not load or loads empty counts as no formula.
LONG CChart::setSplitFormula(const void* data, LONG length) {
  XPtr<CExpression> next;
  if (data && length > 0) {
    vlxutils::CFieldDefHolder holder(project());
    const auto* pos = static_cast<const BYTE*>(data);
    bool ok = false;
    next = CExpression::Load(pos, pos + length, &holder, &ok);
    if (!ok || !next || next->IsEmpty()) next = nullptr;
    else next->FixExpression(&holder);
  }
  const std::vector<BYTE> old = FormulaBytes(splitFormula());
  const std::vector<BYTE> fresh = FormulaBytes(next.get());
  if (old == fresh && (next != nullptr) == (splitFormula() != nullptr)) return 0;
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::OnValueChanged>(
        static_cast<XDataUnknown*>(this), kSplitFormulaValue, static_cast<const void*>(old.data()),
        static_cast<const void*>(fresh.data()), static_cast<LONG>(old.size()), static_cast<LONG>(fresh.size()));
  if (next) m_splitParam.SetObject(next.get());
  else m_splitParam.Reset();
  announce(kSettingsChanged);
  return 0;
}

// A flagged profile in use clears that flag on every profile first, as one undoable command.
LONG CChart::setProfile(const void* data) {
  const LONG id = data ? StoredValue<LONG>(data) : -1;
  XPtr<CDataUnknown> next = id == -1 ? XPtr<CDataUnknown>() : FindProjectObject(m_pFactory, kProfileClass, id);
  if (next.get() == m_profile.get()) return 0;
  XProject* p = project();
  if (p && next && !suspended() && ProfileFlagged(next.get())) {
    XPtr<CPropT<CProfileStyle, XP_PROFILE>> cleared;
    XPtr<XIterator> profiles;
    p->EnumProfiles(&profiles);
    if (CPropT<CProfileStyle, XP_PROFILE>::Create(&cleared) && profiles) {
      cleared->flags = 0;
      cleared->SetMembers(CProfileStyle::M_EXCLUDE_FROM_SELECTOR);
      p->ExecuteCommand(XCommand(static_cast<XObj*>(cleared.get()), static_cast<XObj*>(profiles.get())));
    }
  }
  return setReference(kProfileValue, m_profile, kProfileClass, data, kSettingsChanged);
}

LONG CChart::linkByClass(const void* data, LONG classId) {
  auto* object = static_cast<XDataUnknown*>(const_cast<void*>(data));
  const LONG id = object ? object->GetKey() : (classId == kRefGroupClass ? 0 : -1);
  switch (classId) {
    case kIndexClass: return SetValueById(kIndexValue, &id, 0);
    case kReportClass: return SetValueById(kReportValue, &id, 0);
    case kProfileClass: return SetValueById(kProfileValue, &id, 0);
    case kRefGroupClass: return SetValueById(kFilterValue, &id, 0);
    default: return 0;
  }
}

LONG CChart::SetValueById(LONG valueId, const void* data, LONG length) {
  switch (valueId) {
    case kBefore:
    case kAfter: moveDrawing(data, length, valueId == kBefore); return 0;
    case kPassOn: {
      std::vector<Held> targets;
      for (const auto& [level, design] : m_boxDesigns) targets.push_back(design);
      for (const auto& [id, subChart] : m_subCharts) targets.push_back(subChart);
      if (m_unassigned) targets.push_back(m_unassigned);
      for (const Held& target : targets) target->SetValueById(valueId, data, length);
      return 0;
    }
    case kLinkByClass: return linkByClass(data, length);
    case kFilterValue: {
      const LONG id = data ? StoredValue<LONG>(data) : 0;
      const LONG stored = id > 0 ? id : -1;
      return setReference(kFilterValue, m_filterGroup, kRefGroupClass, &stored, kFilterChanged);
    }
    case kProfileValue: return setProfile(data);
    case kReportValue: return setReference(valueId, m_report, kReportClass, data, kSettingsChanged);
    case kIndexValue: return setReference(valueId, m_index, kIndexClass, data, kSettingsChanged);
    case kFlagsValue: {
      const DWORD old = m_flags;
      setPlain(valueId, m_flags, data, 0);
      return old != m_flags ? static_cast<LONG>(kFlagsChanged) : 0;
    }
    case kStyle1Value: return setPlain(valueId, m_style1, data, kLookChanged);
    case kStyle2Value: return setPlain(valueId, m_style2, data, kLookChanged);
    case kStyle3Value: return setPlain(valueId, m_style3, data, kLookChanged);
    case kColoursValue: return setColours(data);
    case kSplitModeValue: return setSplitMode(data);
    case kSplitFormulaValue: return setSplitFormula(data, length);
    case kSplitTextValue: return setSplitText(data, length);
    case kSplitNumberValue: return setSplitNumber(data);
    case kSplitFieldValue: return setSplitField(data);
    case kSplitRefValue: return setReference(valueId, m_splitRef, kFieldDefClass, data, kSettingsChanged);
    case kSplitExtraValue: return setPlain(valueId, m_splitExtra, data, kSettingsChanged);
    case kByte1Value: return setPlain(valueId, m_byte1, data, kLookChanged);
    case kByte2Value: return setPlain(valueId, m_byte2, data, kLookChanged);
    case kFontValue: return setReference(valueId, m_font, kFontFmtClass, data, kLookChanged);
    case kTextFmtValue: return setReference(valueId, m_textFmt, kTextFmtClass, data, kLookChanged);
    case kDisplayModeValue: return setDisplayMode(data);
    case kFont2Value: return setReference(valueId, m_font2, kFontFmtClass, data, lookNotice());
    case kTextFmt2Value: return setReference(valueId, m_textFmt2, kTextFmtClass, data, lookNotice());
    case kField1Value: return setReference(valueId, m_field1, kFieldDefClass, data, lookNotice());
    case kField2Value: return setReference(valueId, m_field2, kFieldDefClass, data, lookNotice());
    case kShadowValue: return setReference(valueId, m_shadow, kShadowFmtClass, data, lookNotice());
    default:
      if (SetBoxGroupValue(valueId, data, length)) return 0;
      announce(static_cast<DWORD>(CDataTNamed::SetValueById(valueId, data, length)));
      return 0;
  }
}

// --- Moving drawings ---

CChart::HeldList& CChart::drawingListOf(CDataUnknown* drawing) {
  XPtr<CPropT<CDrawingStyle, XP_DRAWING>> style;
  if (drawing && CPropT<CDrawingStyle, XP_DRAWING>::Create(&style)) {
    style->SetMembers(CDrawingStyle::M_BINDING);
    if (drawing->GetProp(0, style.get()) && style->binding != 0 && style->binding != -1) return m_boundDrawings;
  }
  return m_freeDrawings;
}

void CChart::moveDrawing(const void* data, LONG length, bool before) {
  if (!data || length != kDrawingClass) return;
  const auto& place = *static_cast<const XPlacePair*>(data);
  auto* drawing = XCast<CDataUnknown>(place.object);
  auto* anchor = XCast<CDataUnknown>(place.anchor);
  HeldList& list = drawingListOf(drawing);
  const auto at = std::find(list.begin(), list.end(), drawing);
  if (!drawing || at == list.end() || drawing == anchor) return;
  if (anchor && std::find(list.begin(), list.end(), anchor) == list.end()) anchor = nullptr;
  const size_t index = static_cast<size_t>(at - list.begin());
  CDataUnknown* predecessor = index > 0 ? list[index - 1].get() : nullptr;
  CDataUnknown* successor = index + 1 < list.size() ? list[index + 1].get() : nullptr;
  if (before ? successor == anchor : predecessor == anchor) return;
  const Held held(drawing);
  list.erase(at);
  auto to = anchor ? std::find(list.begin(), list.end(), anchor) : (before ? list.end() : list.begin());
  if (anchor && !before) ++to;
  list.insert(to, held);
  if (m_pFactory)
    m_pFactory->NotifyIfActive<&XDataFactory::RecordReferenceSwap>(
        static_cast<XDataUnknown*>(drawing), before ? kBefore : kAfter, static_cast<XDataUnknown*>(anchor),
        static_cast<XDataUnknown*>(predecessor));
  // Either list's order is the drawing order its views show.
  announce(kFreeDrawingsMoved);
}

void CChart::MoveDrawingToList(XChDrawing* drawing, bool bound) {
  auto* data = XCast<CDataUnknown>(drawing);
  HeldList& from = bound ? m_freeDrawings : m_boundDrawings;
  const auto at = std::find(from.begin(), from.end(), data);
  if (!data || at == from.end()) return;
  const Held held = *at;
  from.erase(at);
  (bound ? m_boundDrawings : m_freeDrawings).push_back(held);
}

void CChart::DeleteDrawingsBoundTo(XChSubChart* subChart) {
  HeldList bound;
  for (const Held& drawing : m_boundDrawings) {
    XPtr<CPropT<CDrawingStyle, XP_DRAWING>> style;
    if (!CPropT<CDrawingStyle, XP_DRAWING>::Create(&style)) continue;
    style->SetMembers(CDrawingStyle::M_BINDING);
    if (drawing->GetProp(0, style.get()) && XPtr<XChSubChart>(style->anchor.get()).get() == subChart) bound.push_back(drawing);
  }
  for (const Held& drawing : bound) deleteThroughProject(drawing.get());
}

// --- Properties ---

LONG CChart::GetPropIds(const EXProperty** ids) { return XGetChartPropIds(ids, 0); }

bool CChart::GetChartStyle(CChartStyle& style) { return ReadStyle<CChartStyle, XP_CHART>(*this, style); }
bool CChart::GetSplitStyle(CSplitStyle& style) { return ReadStyle<CSplitStyle, XP_SPLIT>(*this, style); }
bool CChart::GetShadowStyle(CShadowStyle& style) { return ReadStyle<CShadowStyle, XP_LABEL_SHADOW>(*this, style); }
bool CChart::GetTextStyle2(CTextStyle& style) { return ReadStyle<CTextStyle, XP_LABEL_TEXT>(*this, style); }
bool CChart::GetTextStyle(CTextStyle& style) { return ReadStyle<CTextStyle, XP_TEXT>(*this, style); }

// The automatic colours are the main sub-chart's box colours, read as the sub-chart design holds them.
void CChart::readAutomaticColours(COLORREF& first, COLORREF& second) {
  first = 0xFFFFFF;
  second = 0;
  XProject* p = project();
  XPtr<XChSubChart> main;
  if (!p || !mainOf(m_second, &main) || !main) return;
  const LONG mode = p->SetMode(2);
  CBoxStyle box(CBoxStyle::M_BACKGROUND | CBoxStyle::M_LINE_COLOR);
  if (main->GetBoxStyle(box)) {
    first = box.background.color == 0 ? 0xFFFFFF : box.background.color;
    second = box.lineColor;
  }
  p->SetMode(mode);
}

bool CChart::readChartStyle(XProperty* property, LONG asked) {
  auto* style = XCast<CChartStyle>(property);
  if (!style) return false;
  XPtr<XChExpGroup> group(static_cast<XObj*>(static_cast<XDataUnknown*>(m_filterGroup.get())));
  CExpGroupStyle groupStyle;
  style->chartFlag0 = group && group->GetExpGroupStyle(groupStyle) && (groupStyle.displayOptions & 6) ? 1 : 0;
  style->chartFlag1 = (m_flags & kMultiSubCharts) ? 1 : 0;
  style->mapOrientation = m_style1;
  style->boxAlignment = m_style2;
  style->arrowStyle = m_style3;
  style->useBoxColors = m_colour1 == kAutomatic && m_colour2 == kAutomatic;
  if (style->useBoxColors && (asked & CChartStyle::M_USE_BOX_COLORS)) {
    readAutomaticColours(style->arrowFillColor, style->arrowBorderColor);
  } else {
    style->arrowFillColor = m_colour1;
    style->arrowBorderColor = m_colour2;
  }
  style->drillLabel = static_cast<CChartStyle::DrillLabelType>(static_cast<int8_t>(m_byte1));
  style->labelRight = m_byte2 & 1;
  style->dottedReport = static_cast<CChartStyle::DottedReportType>(static_cast<int8_t>(m_displayMode));
  style->dottedField1 = AsObject(m_field1.get());
  style->dottedField2 = AsObject(m_field2.get());
  property->SetMembers(asked & 0x3FF);
  return true;
}

bool CChart::readSplitStyle(XProperty* property, LONG asked) {
  auto* style = XCast<CSplitStyle>(property);
  if (!style) return false;
  style->splitMode = m_splitMode;
  style->splitValue = m_splitParam;
  if (const CExpression* formula = splitFormula()) style->splitValue.SetObject(formula->Copy().get());
  style->splitRef = AsObject(m_splitRef.get());
  style->splitParam = m_splitExtra;
  property->SetMembers(asked & 0xF);
  return true;
}

bool CChart::ReadProp(XProperty* property, LONG) {
  if (!property) return false;
  const LONG asked = property->GetMembers() ? property->GetMembers() : -1;
  switch (property->GetPropId()) {
    case XP_CHART: return readChartStyle(property, asked);
    case XP_SPLIT: return readSplitStyle(property, asked);
    case XP_TEXT: return ReadRecords(property, {m_font.get(), m_textFmt.get()});
    case XP_LABEL_TEXT: return ReadRecords(property, {m_font2.get(), m_textFmt2.get()});
    case XP_LABEL_SHADOW: return ReadRecords(property, {m_shadow.get()});
    default: property->SetMembers(0); return false;
  }
}

// The first chart-style value is set with the project out of the sub-chart design's mode.
void CChart::applyToSubCharts(LONG style1) {
  XProject* p = project();
  const LONG mode = p ? p->SetMode(0) : 0;
  SetValueById(kStyle1Value, &style1, 0);
  if (p) p->SetMode(mode);
}

void CChart::writeChartStyle(XProperty* property) {
  auto* style = XCast<CChartStyle>(property);
  if (!style) return;
  const LONG members = property->GetMembers();
  if (members & CChartStyle::M_CHART_FLAG1) {
    const DWORD flags = style->chartFlag1 ? (m_flags | kMultiSubCharts) : (m_flags & ~kMultiSubCharts);
    SetValueById(kFlagsValue, &flags, 0);
  }
  if ((members & CChartStyle::M_MAP_ORIENTATION) && style->mapOrientation != m_style1) applyToSubCharts(style->mapOrientation);
  if (members & CChartStyle::M_BOX_ALIGNMENT) SetValueById(kStyle2Value, &style->boxAlignment, 0);
  if (members & CChartStyle::M_ARROW_STYLE) SetValueById(kStyle3Value, &style->arrowStyle, 0);
  if (members & CChartStyle::M_USE_BOX_COLORS) {
    const ULONGLONG both = style->useBoxColors ? ((static_cast<ULONGLONG>(kAutomatic) << 32) | kAutomatic)
                                                : ((static_cast<ULONGLONG>(style->arrowBorderColor) << 32) | style->arrowFillColor);
    SetValueById(kColoursValue, &both, 0);
  }
  if (members & CChartStyle::M_DRILL_LABEL) {
    const BYTE low = static_cast<BYTE>(style->drillLabel);
    SetValueById(kByte1Value, &low, 0);
  }
  if (members & CChartStyle::M_LABEL_RIGHT) {
    const BYTE next = static_cast<BYTE>((m_byte2 & ~1) | (style->labelRight & 1));
    SetValueById(kByte2Value, &next, 0);
  }
  if (members & CChartStyle::M_DOTTED_REPORT) {
    const BYTE low = static_cast<BYTE>(style->dottedReport);
    SetValueById(kDisplayModeValue, &low, 0);
  }
  if (members & CChartStyle::M_DOTTED_FIELDS) {
    XPtr<XDataUnknown> first(style->dottedField1.get()), second(style->dottedField2.get());
    const LONG ids[] = {first ? first->GetKey() : -1, second ? second->GetKey() : -1};
    SetValueById(kField1Value, &ids[0], 0);
    SetValueById(kField2Value, &ids[1], 0);
  }
}

// The parameter is stored only when it fits the mode the chart has now.
void CChart::writeSplitParameter(const XVariant& parameter) {
  switch (m_splitMode) {
    case 3:
      if (parameter.Tag() != XVariant::kObject && parameter.Tag() != XVariant::kEmpty) break;
      if (const std::vector<BYTE> bytes = FormulaBytes(XCast<CExpression>(parameter.GetObject())); !bytes.empty())
        SetValueById(kSplitFormulaValue, bytes.data(), static_cast<LONG>(bytes.size()));
      else
        SetValueById(kSplitFormulaValue, nullptr, 0);
      break;
    case 2:
      if (parameter.Tag() == XVariant::kText) SetValueById(kSplitTextValue, parameter.GetText(), 0);
      break;
    case 1:
      if (XPtr<XDataUnknown> field(parameter.GetObject()); field) {
        const LONG id = field->GetKey();
        SetValueById(kSplitFieldValue, &id, 0);
      }
      break;
    case 0:
      if (parameter.Tag() == XVariant::kLong) {
        const LONG number = parameter.GetLong();
        SetValueById(kSplitNumberValue, &number, 0);
      }
      break;
    default: break;
  }
}

void CChart::writeSplitStyle(XProperty* property) {
  auto* style = XCast<CSplitStyle>(property);
  if (!style) return;
  const LONG members = property->GetMembers();
  if (members & CSplitStyle::M_SPLIT_MODE) SetValueById(kSplitModeValue, &style->splitMode, 0);
  if (members & CSplitStyle::M_SPLIT_VALUE) writeSplitParameter(style->splitValue);
  if (members & CSplitStyle::M_SPLIT_REF) {
    XPtr<XDataUnknown> ref(style->splitRef.get());
    const LONG id = ref ? ref->GetKey() : -1;
    SetValueById(kSplitRefValue, &id, 0);
  }
  if (members & CSplitStyle::M_SPLIT_PARAM) SetValueById(kSplitExtraValue, &style->splitParam, 0);
}

void CChart::WriteProp(XProperty* property) {
  if (!property) return;
  auto current = [](const Held& record) { return static_cast<XObject*>(record.get()); };
  switch (property->GetPropId()) {
    case XP_CHART: writeChartStyle(property); break;
    case XP_SPLIT: writeSplitStyle(property); break;
    case XP_TEXT:
      ApplyProp(property, current(m_font), kFontValue, kFontFmtClass, kTextFontMask);
      ApplyProp(property, current(m_textFmt), kTextFmtValue, kTextFmtClass, kTextFmtMask);
      break;
    case XP_LABEL_TEXT:
      ApplyProp(property, current(m_font2), kFont2Value, kFontFmtClass, kTextFontMask);
      ApplyProp(property, current(m_textFmt2), kTextFmt2Value, kTextFmtClass, kTextFmtMask);
      break;
    case XP_LABEL_SHADOW: ApplyProp(property, current(m_shadow), kShadowValue, kShadowFmtClass, kShadowMask); break;
    default: break;
  }
}

// --- Writing ---

namespace {

void Ref(XAction* visitor, const XPtr<CDataUnknown>& object) {
  if (object) visitor->VisitRef(static_cast<XDataUnknown*>(object.get()));
}

void Id(XAction* visitor, LONG valueId, const XPtr<CDataUnknown>& object) {
  const LONG id = IdOf(object);
  visitor->VisitValue(valueId, &id, 0);
}

}  // namespace

// An older file cannot read a profile of the new kind.
bool CChart::profileWritable(DWORD target) const {
  return m_profile && (target >= kVersion7 || ProfileKind(m_profile.get()) != kNewProfileKind);
}

void CChart::EnumRefs(XAction* visitor) {
  const DWORD target = version(visitor);
  Ref(visitor, m_index);
  Ref(visitor, m_report);
  if (profileWritable(target)) Ref(visitor, m_profile);
  Ref(visitor, m_filterGroup);
  if (target >= kVersion6) {
    Ref(visitor, m_splitRef);
    if (const CExpression* formula = splitFormula()) {
      XPtr<XIterator> used;
      for (bool constants : {true, false}) {
        constants ? formula->GetConstants(&used) : formula->GetFieldDefs(&used);
        if (used) used->Restart();
        for (XPtr<XObj> item; used && used->GetNext(&item) && item;) visitor->VisitRef(item.get());
      }
    } else if (XObj* object = m_splitParam.GetObject()) {
      visitor->VisitRef(object);
    }
  }
  if (target >= kVersion7)
    for (const Held* record : {std::addressof(m_font), std::addressof(m_textFmt), std::addressof(m_font2),
                               std::addressof(m_textFmt2), std::addressof(m_field1), std::addressof(m_field2),
                               std::addressof(m_shadow)})
      Ref(visitor, *record);
}

void CChart::Recache(XRecache* recache) {
  for (Held* record : {std::addressof(m_font), std::addressof(m_textFmt), std::addressof(m_font2), std::addressof(m_textFmt2),
                       std::addressof(m_shadow)})
    RemapHeld(*record, recache);
}

// Before the new profile kinds: the first saved profile an older file can read, or none.
LONG CChart::olderProfileId(DWORD target) {
  if (!m_profile || profileWritable(target)) return IdOf(m_profile);
  XProject* p = project();
  XPtr<XIterator> list;
  if (p) p->EnumProfiles(&list);
  if (list) list->Restart();
  for (XPtr<XObj> item; list && list->GetNext(&item) && item;) {
    XPtr<CDataUnknown> profile = [&] {
      XPtr<XDataUnknown> data(item.get());
      return XPtr<CDataUnknown>(XCast<CDataUnknown>(data.get()));
    }();
    if (profile && !profile->IsNotAttached() && ProfileKind(profile.get()) != kNewProfileKind && !ProfileFlagged(profile.get()))
      return profile->GetKey();
  }
  return -1;
}

void CChart::writeSplit(XAction* visitor) {
  visitor->VisitValue(kStyle3Value, &m_style3, 0);
  const ULONGLONG both = (static_cast<ULONGLONG>(m_colour2) << 32) | m_colour1;
  visitor->VisitValue(kColoursValue, &both, 0);
  visitor->VisitValue(kSplitModeValue, &m_splitMode, 0);
  switch (m_splitMode) {
    case 0: {
      const LONG number = m_splitParam.GetLong();
      visitor->VisitValue(kSplitNumberValue, &number, 0);
      break;
    }
    case 1: {
      XPtr<XDataUnknown> field(m_splitParam.GetObject());
      const LONG id = field ? field->GetKey() : -1;
      visitor->VisitValue(kSplitFieldValue, &id, 0);
      break;
    }
    case 2: {
      const WCHAR* text = m_splitParam.GetText();
      visitor->VisitValue(kSplitTextValue, text, static_cast<LONG>(std::char_traits<WCHAR>::length(text)));
      break;
    }
    case 3: {
      const std::vector<BYTE> none;
      CExpressionOnDemand formula(kSplitFormulaValue, splitFormula(), &none);
      visitor->VisitOnDemand(&formula);
      break;
    }
    default: break;
  }
  Id(visitor, kSplitRefValue, m_splitRef);
  visitor->VisitValue(kSplitExtraValue, &m_splitExtra, 0);
}

void CChart::EnumValues(XAction* visitor) {
  const DWORD target = version(visitor);
  Id(visitor, kIndexValue, m_index);
  Id(visitor, kReportValue, m_report);
  const LONG profile = olderProfileId(target);
  visitor->VisitValue(kProfileValue, &profile, 0);
  Id(visitor, kFilterValue, m_filterGroup);
  visitor->VisitValue(kFlagsValue, &m_flags, 0);
  visitor->VisitValue(kStyle1Value, &m_style1, 0);
  visitor->VisitValue(kStyle2Value, &m_style2, 0);
  if (target >= kVersion6) writeSplit(visitor);
  WriteBoxGroups(visitor);
  if (target >= kVersion7) {
    visitor->VisitValue(kByte1Value, &m_byte1, 0);
    visitor->VisitValue(kByte2Value, &m_byte2, 0);
    Id(visitor, kFontValue, m_font);
    Id(visitor, kTextFmtValue, m_textFmt);
    visitor->VisitValue(kDisplayModeValue, &m_displayMode, 0);
    Id(visitor, kFont2Value, m_font2);
    Id(visitor, kTextFmt2Value, m_textFmt2);
    Id(visitor, kShadowValue, m_shadow);
    Id(visitor, kField1Value, m_field1);
    Id(visitor, kField2Value, m_field2);
  }
  CDataTNamed::EnumValues(visitor);
}

// Older files know fewer drawing types, and the oldest no legends or tables.
bool CChart::drawingWritable(CDataUnknown* drawing, DWORD target) {
  if (target >= kVersion7) return true;
  XPtr<CPropT<CDrawingStyle, XP_DRAWING>> style;
  if (!CPropT<CDrawingStyle, XP_DRAWING>::Create(&style)) return false;
  style->SetMembers(CDrawingStyle::M_DRAWING_TYPE);
  if (!drawing->GetProp(0, style.get()) || style->drawingType >= kDrawingTypesBefore7) return false;
  if (target >= kVersion6) return true;
  XPtr<XIterator> parts;
  for (LONG cls : {kLegendClass, kTableClass})
    if (drawing->GetSubObjects(cls, &parts) && parts && parts->GetSize() > 0) return false;
  return true;
}

void CChart::EnumChildren(XAction* visitor) {
  const DWORD target = version(visitor);
  auto child = [visitor](CDataUnknown* object) {
    if (object) visitor->VisitChild(static_cast<XDataUnknown*>(object));
  };
  child(m_subChartDesign.get());
  child(m_clamping.get());
  for (const auto& [level, design] : m_boxDesigns) child(design.get());
  for (CDataUnknown* subChart : m_first.subCharts) child(subChart);
  for (const HeldList* list : {&m_freeDrawings, &m_boundDrawings})
    for (const Held& drawing : *list)
      if (drawingWritable(drawing.get(), target)) child(drawing.get());
  for (const Held& line : m_auxLines) child(line.get());
}

// --- Defaults ---

void CChart::GetDrawingDefaults(LONG drawingType, IXPropAnalyzer* list, IXPropSelector* selector) {
  XProject* p = project();
  XPtr<XChBoxDesign> defaults;
  XPtr<XDataUnknown> store;
  if (auto* projectData = XCast<CDataUnknown>(m_pFactory ? m_pFactory->GetProjectObject() : nullptr))
    projectData->GetSubObject(kDefaultsClass, kDrawingClass, &store);
  defaults = XPtr<XChBoxDesign>(static_cast<XObj*>(store.get()));
  XPtr<XChDesignList> designs;
  if (!p || !defaults || !defaults->GetDesignList(drawingType, &designs) || !designs) return;
  XPtr<XIterator> items;
  designs->EnumItems(&items);
  if (items) items->Restart();
  for (XPtr<XObj> item; items && items->GetNext(&item) && item;)
    if (XPtr<XDataUnknown> data(item.get()); data)
      if (auto* proped = XCast<XProped>(data.get())) proped->GetProps(0, list, selector);
}

void CChart::GetGeneralDrawingDefaults(IXPropAnalyzer* list, IXPropSelector* selector) {
  GetDrawingDefaults(-1, list, selector);
}

void CChart::GetBoxDefaults(IXPropAnalyzer* list, IXPropSelector* selector) {
  GetBoxDesign(0, nullptr);
  XPtr<XChBoxDesign> design;
  XPtr<XChDesignList> designs;
  if (!GetBoxDesign(0, &design) || !design || !design->GetDesignList(0, &designs) || !designs) return;
  XPtr<XIterator> items;
  designs->EnumItems(&items);
  if (items) items->Restart();
  for (XPtr<XObj> item; items && items->GetNext(&item) && item;)
    if (XPtr<XDataUnknown> data(item.get()); data)
      if (auto* proped = XCast<XProped>(data.get())) proped->GetProps(0, list, selector);
}

// Each list's item of the property's kind receives the property as one project command.
bool CChart::setDefault(const LONG* kinds, LONG count, XProperty* property, std::vector<XDataUnknown*> lists) {
  const LONG kind = property ? property->GetPropId() : -1;
  if (std::find(kinds, kinds + count, kind) == kinds + count) return false;
  XProject* p = project();
  for (XDataUnknown* list : lists) {
    XPtr<XChDesignList> typed(static_cast<XObj*>(list));
    XPtr<XChDesignItem> item;
    if (p && typed && typed->GetItem(kind, &item) && item)
      p->ExecuteCommand(XCommand(static_cast<XObj*>(property), static_cast<XObj*>(item.get())));
  }
  return true;
}

bool CChart::SetBoxDefault(LONG level, LONG fieldId, XProperty* property) {
  const EXProperty* ids = nullptr;
  LONG count = 0;
  XProject* p = project();
  if (fieldId == -1) {
    count = XGetPositionPropIds(&ids, 4);
  } else {
    XPtr<XChFieldDef> field;
    if (p && p->GetFieldDef(fieldId, &field) && field) count = XGetFieldPropIds(&ids, static_cast<LONG>(field->GetSchema() & 0xFF));
  }
  std::vector<LONG> kinds(ids, ids + count);
  std::vector<XPtr<XChBoxDesign>> designs;
  if (level == -1) {
    for (const auto& [lvl, design] : m_boxDesigns) designs.emplace_back(design.typed);
  } else if (XPtr<XChBoxDesign> one; GetBoxDesign(level, &one)) {
    designs.push_back(one);
  }
  std::vector<XPtr<XChDesignList>> lists;
  for (const auto& design : designs)
    if (XPtr<XChDesignList> list; design && design->GetDesignList(fieldId, &list) && list) lists.push_back(list);
  std::vector<XDataUnknown*> targets;
  for (const auto& list : lists) targets.push_back(XPtr<XDataUnknown>(list.get()).get());
  return setDefault(kinds.data(), static_cast<LONG>(kinds.size()), property, targets);
}

bool CChart::SetSubChartDefault(LONG key, XProperty* property) {
  const EXProperty* ids = nullptr;
  const LONG count = XGetSubChartPropIds(&ids, 0);
  std::vector<LONG> kinds(ids, ids + count);
  XPtr<XChBoxDesign> design(static_cast<XObj*>(static_cast<XDataUnknown*>(m_subChartDesign.get())));
  XPtr<XChDesignList> list;
  if (design) design->GetDesignList(key, &list);
  XPtr<XDataUnknown> target(list.get());
  return setDefault(kinds.data(), count, property, target ? std::vector<XDataUnknown*>{target.get()} : std::vector<XDataUnknown*>{});
}

bool CChart::SetDrawingDefault(LONG drawingType, XProperty* property) {
  const EXProperty* ids = nullptr;
  const LONG count = XGetDrawingPropIds(&ids, drawingType);
  std::vector<LONG> kinds(ids, ids + count);
  XPtr<XDataUnknown> store;
  if (auto* projectData = XCast<CDataUnknown>(m_pFactory ? m_pFactory->GetProjectObject() : nullptr))
    projectData->GetSubObject(kDefaultsClass, kDrawingClass, &store);
  XPtr<XChBoxDesign> defaults(static_cast<XObj*>(store.get()));
  XPtr<XChDesignList> list;
  if (defaults) defaults->GetDesignList(drawingType, &list);
  XPtr<XDataUnknown> target(list.get());
  return setDefault(kinds.data(), count, property, target ? std::vector<XDataUnknown*>{target.get()} : std::vector<XDataUnknown*>{});
}

bool CChart::SetGeneralDrawingDefault(XProperty* property) { return SetDrawingDefault(-1, property); }

}  // namespace vlx

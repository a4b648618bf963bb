#include "charts/drawings/CDrawing.h"

#include <algorithm>

#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CDateTimeStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "charts/designs/DesignDefaults.h"
#include "charts/drawings/DrawingRecords.h"
#include "charts/formats/CPictureUrl.h"
#include "objects/core/CAutoUpdate.h"
#include "objects/core/XPlacePair.h"
#include "orgdata/TCreator.h"
#include "orgdata/boxes/XDrawingAnchors.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChart.h"
#include "vlx/XIFHolder.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {
constexpr DWORD kSubChartNotice = 0x200;
constexpr DWORD kBoxNotice = 0x10000;
constexpr DWORD kPageNotice = 0x400000;
constexpr DWORD kCommentNotice = 0x4000;
}  // namespace

// --- Style getters: a property of the kind asked for the record's fields. ---

bool CDrawing::GetDrawingStyle(CDrawingStyle& style) { return drawing::ReadStyle(*this, style, XP_DRAWING); }
bool CDrawing::GetLineShadow(CShadowStyle& style) { return drawing::ReadStyle(*this, style, XP_LINE_SHADOW); }
bool CDrawing::GetLineStyle(CLineStyle& style) { return drawing::ReadStyle(*this, style, XP_LINE); }
bool CDrawing::GetBoxShadow(CShadowStyle& style) { return drawing::ReadStyle(*this, style, XP_BOX_SHADOW); }
bool CDrawing::GetBoxStyle(CBoxStyle& style) { return drawing::ReadStyle(*this, style, XP_BOX); }
bool CDrawing::GetTextShadow(CShadowStyle& style) { return drawing::ReadStyle(*this, style, XP_TEXT_SHADOW); }
bool CDrawing::GetTextStyle(CTextStyle& style) { return drawing::ReadStyle(*this, style, XP_TEXT); }
bool CDrawing::GetPictureShadow(CShadowStyle& style) { return drawing::ReadStyle(*this, style, XP_IMAGE_SHADOW); }
bool CDrawing::GetImageStyle(CZtImageStyle& style) { return drawing::ReadStyle(*this, style, XP_IMAGE); }
bool CDrawing::GetDateTimeStyle(CDateTimeStyle& style) { return drawing::ReadStyle(*this, style, XP_DATE_TIME); }

bool CDrawing::GetStoredTextStyle(CTextStyle& style) {
  if (!isTextKind(m_kind)) return style.members = 0, false;
  XPtr<XProperty> property;
  if (!XCreateProp(&property, XP_TEXT)) return style.members = 0, false;
  const LONG asked = style.members ? style.members : LONG{CTextStyle::kAllMembers};
  LONG defined = 0;
  const LONG filled = fillFrom(5, *property, asked & 0x3BE, defined) | fillFrom(4, *property, asked & 0x41, defined);
  property->SetMembers(filled);
  style = dynamic_cast<const CTextStyle&>(*property);
  return true;
}

bool CDrawing::GetPicture(vlxpu::IPUPicture** picture) {
  if (m_kind != kPicture) return XNoInterface(picture);
  return XObjCastAddRef(m_value.GetObject(), picture);
}

CDataUnknown* CDrawing::ChartObject() const { return drawing::Ancestor(*this, kChartClass); }

XChart* CDrawing::GetChart() { return dynamic_cast<XChart*>(static_cast<XObj*>(ChartObject())); }

CDataUnknown* CDrawing::embedded() const {
  return m_kind == kBox ? dynamic_cast<CDataUnknown*>(m_value.GetObject()) : nullptr;
}

XChDrawingTable* CDrawing::GetTable() { return dynamic_cast<XChDrawingTable*>(static_cast<XObj*>(embedded())); }

XChDrawingLegend* CDrawing::GetLegend() { return dynamic_cast<XChDrawingLegend*>(static_cast<XObj*>(embedded())); }

// --- Geometry: the old values go to the open undo step as double pairs. ---

void CDrawing::SetSize(CDSize size) {
  const double width = m_rect[2] - m_rect[0];
  const double height = m_rect[3] - m_rect[1];
  if (IsNearlyEqual(width, size.cx) && IsNearlyEqual(height, size.cy)) return;
  const double old[2] = {width, height};
  drawing::RecordOld(*this, kSizeValue, old, 2);
  m_rect[2] = m_rect[0] + size.cx;
  m_rect[3] = m_rect[1] + size.cy;
  NotifyAnchorSide();
}

void CDrawing::SetRect(CDRect rect) {
  SetSize({rect.right - rect.left, rect.bottom - rect.top});
  if (IsNearlyEqual(m_rect[0], rect.left) && IsNearlyEqual(m_rect[1], rect.top)) return;
  const double old[2] = {m_rect[1], m_rect[0]};
  drawing::RecordOld(*this, kCornerValue, old, 2);
  const double width = m_rect[2] - m_rect[0];
  const double height = m_rect[3] - m_rect[1];
  m_rect[0] = rect.left;
  m_rect[1] = rect.top;
  m_rect[2] = rect.left + width;
  m_rect[3] = rect.top + height;
  NotifyAnchorSide();
}

bool CDrawing::SetAuthorName(const WCHAR* name) {
  CAutoUpdate update(GetProject());
  const std::u16string text = name ? name : u"";
  SetValueById(kAuthorValue, text.c_str(), static_cast<LONG>(text.size()));
  return true;
}

// --- The data object ---

LONG CDrawing::GetPropIds(const EXProperty** ids) { return XGetDrawingPropIds(ids, m_kind); }

bool CDrawing::GetValue(XVariant& value) {
  if (m_kind >= kText) value = m_value;
  else value.Reset();
  return true;
}

void CDrawing::SetValue(const XVariant& value) {
  const bool wrongType = [&] {
    switch (m_kind) {
      case kText:
      case kRichText:
      case kComment: return !value.IsEmpty() && value.Tag() != XVariant::kText;
      case kDate: return value.Tag() != XVariant::kLong;
      case kPicture: return !value.IsEmpty() && !dynamic_cast<vlxpu::IPUPicture*>(value.GetObject());
      default: return false;
    }
  }();
  if (wrongType && m_pFactory) m_pFactory->SetStatus(-2, false);
  switch (m_kind) {
    case kText:
    case kRichText:
    case kComment: {
      const std::u16string text = wrongType ? u"" : value.GetText();
      SetValueById(kTextValue, text.c_str(), static_cast<LONG>(text.size()));
      break;
    }
    case kDate: {
      const LONG number = wrongType ? 0 : value.GetLong();
      SetValueById(kNumberValue, &number, 0);
      break;
    }
    case kPicture: {
      auto* picture = wrongType ? nullptr : dynamic_cast<vlxpu::IPUPicture*>(value.GetObject());
      // A picture of another project is taken over as this project's equal record.
      const XPtr<CDataUnknown> own = CPictureUrl::Adopt(*this, picture);
      const LONG id = own ? own->GetKey() : 0;
      SetValueById(kPictureValue, &id, 0);
      break;
    }
    default: break;
  }
}

bool CDrawing::FindRelated(LONG classId, LONG, XDataUnknown** out) {
  CDataUnknown* held = embedded();
  if (!held || held->GetClassId() != classId) return XNoInterface(out);
  return XObjCopyRef(static_cast<XDataUnknown*>(held), out);
}

bool CDrawing::Attach() {
  if (m_pFactory && !m_pFactory->IsReplaying()) {
    XPtr<XProperty> defaults;
    if (XCreateProp(&defaults, XP_DRAWING)) {
      FillDesignDefaults(defaults.get(), GetProject());
      const CDoubleRect& rect = dynamic_cast<const CDrawingStyle&>(*defaults).rect;
      m_rect[0] = rect.left, m_rect[1] = rect.top, m_rect[2] = rect.right, m_rect[3] = rect.bottom;
    }
    m_flags = 0;
    m_kind = kBox;
    takeDefaults(kBox, kLine);
  }
  DataChangeGuard guard(this);
  const bool loading = m_pFactory && m_pFactory->IsSuspended() && !m_pFactory->IsReplaying();
  if (loading) {
    const LONG none = -1;
    SetValueById(kBoxValue, &none, 0);
  }
  if (!CDataHolded::Attach()) return false;
  if (m_kind == kComment) commentNotice();
  return true;
}

void CDrawing::DropKey() {
  if (m_pFactory && !m_pFactory->IsReplaying()) {
    if (m_anchor && m_pOwner) {
      const XPlacePair pair{static_cast<XDataUnknown*>(this), nullptr};
      m_pOwner->SetValueById(-20, &pair, kClassId);
      SetValueById(kNoAnchorValue, nullptr, 0);
    }
    if (CDataUnknown* held = embedded()) m_pFactory->NotifyDeleted(static_cast<XDataUnknown*>(held));
  }
  if (m_kind == kComment) commentNotice();
  DataChangeGuard guard(this);
  CDataHolded::DropKey();
}

bool CDrawing::AcceptChild(CDataUnknown* child) {
  if (m_value.IsEmpty()) m_value.SetObject(static_cast<XDataUnknown*>(child));
  return true;
}

void CDrawing::ChildRemoved(CDataUnknown* child) {
  if (!m_value.GetObject()) return;
  XPtr<CDataUnknown> keep(child);
  m_value.Reset();
  child->Detach();
}

void CDrawing::OnWatchedDeleted(XDataUnknown* deleted) {
  if (!deleted || deleted->GetClassId() != kCriteriaClass) return;
  if (CDataUnknown* held = embedded(); held && held->GetClassId() == kLegendClass) held->OnWatchedDeleted(deleted);
}

void CDrawing::OnLastRelease() {
  if (auto* bind = dynamic_cast<XDrawingBind*>(static_cast<XObj*>(m_anchor.get()))) bind->RemoveAnchoredDrawing(this);
  m_anchor = XPtr<CDataUnknown>();
  for (auto& held : m_records) held = XPtr<CDataUnknown>();
  m_value.Reset();
  CDataHolded::OnLastRelease();
}

// --- Notices ---

LONG CDrawing::AnchorCodeOf(const CDataUnknown* anchor) {
  if (!anchor) return kAnchorNone;
  switch (const_cast<CDataUnknown*>(anchor)->GetClassId()) {
    case kSubChartClass: return kAnchorSubChart;
    case kPositionClass: return kAnchorBox;
    default: return kAnchorDesign;
  }
}

void CDrawing::notify(CDataUnknown* object, DWORD flags) {
  if (m_pFactory && object) m_pFactory->NotifyChanged(static_cast<XDataUnknown*>(object), flags);
}

void CDrawing::NotifyAnchorSide() {
  switch (AnchorCode()) {
    case kAnchorSubChart: return notify(m_anchor.get(), kSubChartNotice);
    case kAnchorBox: return notify(m_anchor.get(), kBoxNotice);
    case kAnchorDesign: return notify(m_anchor->GetOwner(), kPageNotice);
    default: return notify(m_pOwner, kPageNotice);
  }
}

void CDrawing::commentNotice() { notify(this, kCommentNotice); }

// --- Services ---

XRichText* CDrawing::RichText() const {
  XIFHolder* host = m_pFactory ? m_pFactory->GetIFHolder() : nullptr;
  return host ? host->getRichText() : nullptr;
}

std::u16string CDrawing::valueText() const { return m_value.Tag() == XVariant::kText ? m_value.GetText() : u""; }

bool CDrawing::dateText(std::u16string& text) {
  text.clear();
  XProject* project = GetProject();
  double date = 0;
  if (!project || !project->GetProjectDate(m_value.GetLong(), &date)) return false;
  XIFHolder* host = m_pFactory->GetIFHolder();
  XLocaleInfo* locale = host ? host->getLocaleInfo() : nullptr;
  if (locale) locale->FormatDate(text, date, m_format.c_str(), this);
  return !text.empty();
}

bool CDrawing::textOut(XVariant& out, XChSubChart* subChart, bool rich) {
  if (!isTextKind(m_kind)) return out.Reset(), false;
  std::u16string text = valueText();
  if (m_kind == kDate && !dateText(text)) return out.SetString(u""), true;
  if (m_kind == kText && text.empty()) return true;
  XRichText* service = RichText();
  if (!service) {
    out.SetString(text.c_str());  // without the service the text is taken as it stands
    return true;
  }
  CTextStyle style;
  GetStoredTextStyle(style);
  if (m_kind == kRichText || m_kind == kComment) service->SetRichText(style, text.c_str(), subChart);
  else service->SetTextW(text.c_str(), style);
  std::u16string result;
  if (rich) service->GetRichTextAndRelease(style, result);
  else service->GetTextAndRelease(result);
  out.SetString(result.c_str());
  return true;
}

// --- Undo records ---

bool CDrawing::recording() const { return m_pFactory && !m_pFactory->IsSuspended(); }

}  // namespace vlx

namespace {
vlx::TCreator<vlx::CDrawing, vlx::kDrawingClass> g_drawingCreator;
}

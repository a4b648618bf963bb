// The drawing's stored values: the setter that file reading, editing, undo and redo share, the
// kind change, the anchors and the writing of the values.
#include <array>
#include <cstring>

#include "VLZtxx/records/CTextStyle.h"
#include "charts/drawings/CDrawing.h"
#include "charts/drawings/DrawingRecords.h"
#include "charts/text/OlderFileTags.h"
#include "charts/text/RichTextStyle.h"
#include "objects/core/CDataHolder.h"
#include "orgdata/boxes/XDrawingAnchors.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XLocaleInfo.h"

namespace vlx {

namespace {

constexpr LONG kDesignKey = -41;  // the chart's sub-chart design, the chart-wide anchor
constexpr DWORD kLinkNotice = 0x8000;
constexpr DWORD kAuthorNotice = 0x4000;

bool isBound(LONG code) { return code == CDrawing::kAnchorSubChart || code == CDrawing::kAnchorBox; }

XPtr<CDataUnknown> related(CDataUnknown* owner, LONG classId, LONG key) {
  XPtr<XDataUnknown> found;
  if (owner) owner->GetSubObject(classId, key, &found);
  return XPtr<CDataUnknown>(dynamic_cast<CDataUnknown*>(found.get()));
}

// The box of the id that the sub-chart shows, found through its hierarchy.
XPtr<CDataUnknown> boxIn(CDataUnknown* subChartData, LONG id) {
  auto* subChart = dynamic_cast<XChSubChart*>(static_cast<XObj*>(subChartData));
  XPtr<XChHierarchy> hierarchy;
  XPtr<XIterator> boxes;
  if (!subChart || subChart->GetHierarchy(&hierarchy) < 0 || !hierarchy || !hierarchy->EnumRecordBoxes(id, &boxes) || !boxes)
    return {};
  boxes->Restart();
  for (XPtr<XObj> element; boxes->GetNext(&element);) {
    XPtr<CDataUnknown> box(dynamic_cast<CDataUnknown*>(element.get()));
    if (box && CDrawing::SubChartOf(box.get()).get() == subChartData) return box;
  }
  return {};
}

}  // namespace

XPtr<CDataUnknown> CDrawing::SubChartOf(CDataUnknown* box) {
  auto* position = dynamic_cast<XChPosition*>(static_cast<XObj*>(box));
  XPtr<XChSubChart> subChart;
  if (position) position->GetSubChart(&subChart);
  return XPtr<CDataUnknown>(dynamic_cast<CDataUnknown*>(static_cast<XObj*>(subChart.get())));
}

LONG CDrawing::SetValueById(LONG valueId, const void* data, LONG length) {
  switch (valueId) {
    case kKindValue:
      if (data) setKind(drawing::ReadValue<int16_t>(data));
      break;
    case kContentValue:
      if (data) setContent(drawing::ReadValue<int16_t>(data));
      break;
    case kFlagsValue:
      if (data) setFlags(drawing::ReadValue<WORD>(data));
      break;
    case kRectValue:
      if (data && length >= 4) setRect(drawing::ReadValue<std::array<double, 4>>(data).data());
      break;
    case kSubChartValue:
    case kBoxValue:
    case kNoAnchorValue: resolveAnchor(valueId, data); break;
    case kFormatValue: setOwnText(valueId, m_format, data, length, 0); break;
    case kTextValue: setText(data, length); break;
    case kPictureValue: setPicture(data ? drawing::ReadValue<LONG>(data) : 0); break;
    case kNumberValue: setNumber(data ? drawing::ReadValue<LONG>(data) : 0); break;
    case kLinkTitleValue: setOwnText(valueId, m_linkTitle, data, length, kLinkNotice); break;
    case kLinkAddressValue: setOwnText(valueId, m_linkAddress, data, length, kLinkNotice); break;
    case kAuthorValue: setOwnText(valueId, m_author, data, length, kAuthorNotice); break;
    case kSizeValue:
    case kCornerValue:
      if (data && length >= 2) setPair(valueId, drawing::ReadValue<std::array<double, 2>>(data).data());
      break;
    default:
      if (valueId >= kFirstRecordValue && valueId < kFirstRecordValue + 16 * kRecordCount && (valueId & 0xF) == 0xA)
        setRecord((valueId - kFirstRecordValue) / 16, data ? drawing::ReadValue<LONG>(data) : -1);
      break;
  }
  return 0;
}

// --- Kind change ---

void CDrawing::setKind(int16_t kind) {
  const int16_t old = m_kind;
  if (kind == old) return;
  dropValue();
  dropRecordsFor(kind, old);
  drawing::RecordValue(*this, kKindValue, &old, &kind, 0, 0);
  m_kind = kind;
  initValue(kind);
  takeDefaults(kind, old);
  NotifyAnchorSide();
  if (kind == kComment || old == kComment) commentNotice();
}

void CDrawing::dropValue() {
  if (m_kind == kText || m_kind == kRichText || m_kind == kComment) {
    const std::u16string text = valueText();
    drawing::RecordOld(*this, kTextValue, text.c_str(), static_cast<LONG>(text.size()));
  } else if (m_kind == kPicture) {
    drawing::RecordReference(*this, kPictureValue, dynamic_cast<CDataUnknown*>(m_value.GetObject()), nullptr);
  } else if (m_kind == kDate) {
    const LONG number = m_value.Tag() == XVariant::kLong ? m_value.GetLong() : 0;
    drawing::RecordOld(*this, kNumberValue, &number, 0);
  } else if (CDataUnknown* held = embedded()) {
    m_pFactory->NotifyDeleted(static_cast<XDataUnknown*>(held));
  }
  m_value.Reset();
}

void CDrawing::dropRecordsFor(int16_t kind, int16_t old) {
  const auto drop = [&](LONG first, LONG last) {
    for (LONG i = first; i <= last; ++i) {
      if (!m_records[i]) continue;
      drawing::RecordReference(*this, kFirstRecordValue + 16 * i, m_records[i].get(), nullptr);
      m_records[i] = XPtr<CDataUnknown>();
    }
  };
  if (kind == kLine && old != kLine) drop(0, 2);
  if (old == kLine && kind != kLine) drop(0, 3);
  if (isTextKind(old) && !isTextKind(kind)) drop(3, 5);
  if (old == kPicture && kind != kPicture) drop(5, 5);
  if (old == kDate && kind != kDate && !m_format.empty()) {
    drawing::RecordOld(*this, kFormatValue, m_format.c_str(), static_cast<LONG>(m_format.size()));
    m_format.clear();
  }
}

void CDrawing::initValue(int16_t kind) {
  if (kind == kText || kind == kRichText || kind == kComment) {
    m_value.SetString(u"");
  } else if (kind == kPicture) {
    XPtr<CDataUnknown> picture = drawing::ProjectObject(*this, kPictureUrlClass, 0);
    if (picture) m_value.SetObject(static_cast<XDataUnknown*>(picture.get()));
  } else if (kind == kDate) {
    m_value.SetTag5(0);
  }
}

// Records the new kind does not share with the old one come from the project's drawing defaults:
// the design list of the kind, and in it the design item of each property kind.
void CDrawing::takeDefaults(int16_t kind, int16_t old) {
  const auto take = [&](LONG index, EXProperty propertyKind, LONG ref) {
    if (XPtr<CDataUnknown> found = drawing::DefaultRecord(*this, kind, propertyKind, ref)) m_records[index] = found;
  };
  if (kind != kLine && old == kLine) take(0, XP_BOX_SHADOW, 0), take(1, XP_BOX, 0), take(2, XP_BOX, 1);
  if (kind == kLine && old != kLine) take(0, XP_LINE, 0), take(1, XP_LINE, 1), take(2, XP_LINE, 2), take(3, XP_LINE_SHADOW, 0);
  if (isTextKind(kind) && !isTextKind(old)) take(3, XP_TEXT_SHADOW, 0), take(4, XP_TEXT, 0), take(5, XP_TEXT, 1);
  if (kind == kPicture && old != kPicture) take(5, XP_IMAGE, 0);
  if (kind == kDate && old != kDate) m_format.clear();
}

void CDrawing::setContent(int16_t code) {
  const LONG classId = code == 1 ? kLegendClass : code == 2 ? kTableClass : 0;
  // A box holds one embedded object; a second content code would leave the first one orphaned.
  if (m_kind != kBox || !classId || !m_value.IsEmpty() || !m_pFactory) return;
  XPtr<XDataUnknown> made;
  CDataHolder::CreateByClassId(this, classId, m_key, &made);
  if (!made) return;
  m_pFactory->NotifyCreated(made.get());
  NotifyAnchorSide();
}

// --- Plain values ---

void CDrawing::setFlags(WORD flags) {
  // Only the bindings are stored values; the option flags stay as they are.
  const WORD next = static_cast<WORD>((m_flags & 0xFF00) | (flags & 0x00FF));
  if (next == m_flags) return;
  drawing::RecordValue(*this, kFlagsValue, &m_flags, &next, 0, 0);
  m_flags = next;
  NotifyAnchorSide();
}

void CDrawing::setRect(const double* rect) {
  bool same = true;
  for (int i = 0; i < 4; ++i) same = same && IsNearlyEqual(m_rect[i], rect[i]);
  if (same) return;
  drawing::RecordValue(*this, kRectValue, m_rect, rect, 4, 4);
  std::memcpy(m_rect, rect, sizeof m_rect);
  NotifyAnchorSide();
}

void CDrawing::setPair(LONG valueId, const double* pair) {
  if (valueId == kSizeValue) {
    if (IsNearlyEqual(m_rect[2] - m_rect[0], pair[0]) && IsNearlyEqual(m_rect[3] - m_rect[1], pair[1])) return;
    m_rect[2] = m_rect[0] + pair[0];
    m_rect[3] = m_rect[1] + pair[1];
  } else {
    if (IsNearlyEqual(m_rect[1], pair[0]) && IsNearlyEqual(m_rect[0], pair[1])) return;
    m_rect[1] = pair[0];
    m_rect[0] = pair[1];
  }
  NotifyAnchorSide();
}

void CDrawing::setOwnText(LONG valueId, std::u16string& text, const void* data, LONG length, DWORD notice) {
  const std::u16string next = drawing::ReadText(data, length);
  if (next == text) return;
  drawing::RecordValue(*this, valueId, text.c_str(), next.c_str(), static_cast<LONG>(text.size()), static_cast<LONG>(next.size()));
  text = next;
  if (notice) notify(this, notice);
  else NotifyAnchorSide();
}

void CDrawing::setText(const void* data, LONG length) {
  const std::u16string next = drawing::ReadText(data, length);
  const std::u16string current = valueText();
  if (next != current) {
    drawing::RecordValue(*this, kTextValue, current.c_str(), next.c_str(), static_cast<LONG>(current.size()), static_cast<LONG>(next.size()));
    m_value.SetString(next.c_str());
    NotifyAnchorSide();
    if (m_kind == kComment) commentNotice();
  }
  if (!next.empty()) deriveTextRecords();
}

// The font and text format records follow the character formats of the rich text.
void CDrawing::deriveTextRecords() {
  XRichText* service = RichText();
  if (!service || !isTextKind(m_kind)) return;
  CTextStyle stored;
  GetStoredTextStyle(stored);
  const CTextStyle style = DerivedTextStyle(*service, stored, valueText());
  XPtr<XProperty> property;
  if (!XCreateProp(&property, XP_TEXT)) return;
  dynamic_cast<CTextStyle&>(*property) = style;
  ApplyProp(property.get(), static_cast<XObject*>(record(4)), kFirstRecordValue + 16 * 4, kFontFmtClass, 0x41);
  ApplyProp(property.get(), static_cast<XObject*>(record(5)), kFirstRecordValue + 16 * 5, kTextFmtClass, 0x3BE);
}

void CDrawing::setNumber(LONG number) {
  const bool holds = m_value.Tag() == XVariant::kLong;
  const LONG current = holds ? m_value.GetLong() : 0;
  if (holds && current == number) return;
  drawing::RecordValue(*this, kNumberValue, &current, &number, 0, 0);
  m_value.SetTag5(number);
  NotifyAnchorSide();
}

void CDrawing::setPicture(LONG id) {
  XPtr<CDataUnknown> next = drawing::ProjectObject(*this, kPictureUrlClass, id);
  auto* current = dynamic_cast<CDataUnknown*>(m_value.GetObject());
  if (next.get() == current) return;
  drawing::RecordReference(*this, kPictureValue, current, next.get());
  if (next) m_value.SetObject(static_cast<XDataUnknown*>(next.get()));
  else m_value.Reset();
  NotifyAnchorSide();
}

LONG CDrawing::recordClass(LONG index, LONG kind) {
  const bool line = kind == kLine;
  switch (index) {
    case 0: return line ? kArrowFmtClass : kShadowFmtClass;
    case 1: return line ? kArrowFmtClass : kBckFmtClass;
    case 2: return line ? kLineFmtClass : kBoxFmtClass;
    case 3: return kShadowFmtClass;
    case 4: return isTextKind(kind) ? kFontFmtClass : 0;
    default: return isTextKind(kind) ? kTextFmtClass : kPictureFmtClass;
  }
}

void CDrawing::setRecord(LONG index, LONG id) {
  const LONG classId = recordClass(index, m_kind);
  XPtr<CDataUnknown> next = classId ? drawing::ProjectObject(*this, classId, id) : XPtr<CDataUnknown>();
  // The writer leaves an empty record out and attaching fills it again: an id that names no
  // record keeps the one held. Undo and redo restore what was held.
  if (!next && classId && !(m_pFactory && m_pFactory->IsReplaying())) return;
  if (next.get() == m_records[index].get()) return;
  drawing::RecordReference(*this, kFirstRecordValue + 16 * index, m_records[index].get(), next.get());
  m_records[index] = next;
  NotifyAnchorSide();
}

// --- Anchors ---

void CDrawing::AnchorToChartDesign() {
  const LONG none = -1;
  SetValueById(kBoxValue, &none, 0);
}

void CDrawing::resolveAnchor(LONG valueId, const void* data) {
  const LONG id = data ? drawing::ReadValue<LONG>(data) : -1;
  XPtr<CDataUnknown> old = m_anchor;
  const bool wasBound = isBound(AnchorCodeOf(old.get()));
  setAnchor(nullptr);
  recordOldAnchor(old.get());
  XPtr<CDataUnknown> next = findAnchor(valueId, id, old.get());
  const bool bound = isBound(AnchorCodeOf(next.get()));
  if (bound != wasBound)
    if (auto* host = dynamic_cast<XDrawingHost*>(static_cast<XObj*>(ChartObject()))) host->MoveDrawingToList(this, bound);
  setAnchor(next.get());
}

// The new anchor, recorded for redo. What names no sub-chart or box of the chart falls back to
// the chart design.
XPtr<CDataUnknown> CDrawing::findAnchor(LONG valueId, LONG id, CDataUnknown* old) {
  if (valueId == kNoAnchorValue) {
    drawing::RecordNew(*this, kNoAnchorValue, nullptr, 0);
    return {};
  }
  CDataUnknown* chart = ChartObject();
  if (valueId == kSubChartValue) {
    XPtr<CDataUnknown> subChart = related(chart, kSubChartClass, id == -1 && chart ? chart->GetKey() : id);
    if (subChart) {
      recordNewAnchor(kSubChartValue, subChart.get());
      return subChart;
    }
  } else if (id != -1 && old && old->GetClassId() == kSubChartClass) {
    if (XPtr<CDataUnknown> box = boxIn(old, id)) {
      recordNewAnchor(kSubChartValue, old);
      recordNewAnchor(kBoxValue, box.get());
      return box;
    }
  }
  const LONG none = -1;
  drawing::RecordNew(*this, kBoxValue, &none, 0);
  return related(chart, kDefaultsClass, kDesignKey);
}

void CDrawing::recordOldAnchor(CDataUnknown* old) {
  if (!recording()) return;
  auto* self = static_cast<XDataUnknown*>(this);
  const LONG none = -1;
  if (!old) return drawing::RecordOld(*this, kNoAnchorValue, nullptr, 0);
  switch (old->GetClassId()) {
    case kSubChartClass: return m_pFactory->RecordOldReference(self, kSubChartValue, static_cast<XDataUnknown*>(old));
    case kPositionClass:
      m_pFactory->RecordOldReference(self, kBoxValue, static_cast<XDataUnknown*>(old));
      if (XPtr<CDataUnknown> subChart = CDrawing::SubChartOf(old))
        m_pFactory->RecordOldReference(self, kSubChartValue, static_cast<XDataUnknown*>(subChart.get()));
      return;
    default: return drawing::RecordOld(*this, kBoxValue, &none, 0);
  }
}

void CDrawing::recordNewAnchor(LONG valueId, CDataUnknown* anchor) {
  if (recording()) m_pFactory->RecordNewReference(static_cast<XDataUnknown*>(this), valueId, static_cast<XDataUnknown*>(anchor));
}

void CDrawing::setAnchor(CDataUnknown* anchor) {
  if (auto* bind = dynamic_cast<XDrawingBind*>(static_cast<XObj*>(m_anchor.get()))) bind->RemoveAnchoredDrawing(this);
  if (m_anchor) NotifyAnchorSide();
  m_anchor = XPtr<CDataUnknown>(anchor);
  if (!m_anchor) return;
  if (auto* bind = dynamic_cast<XDrawingBind*>(static_cast<XObj*>(anchor))) bind->AddAnchoredDrawing(this);
  NotifyAnchorSide();
}

// --- Writing ---

void CDrawing::EnumRefs(XAction* visitor) {
  if (m_kind == kPicture && m_value.GetObject()) visitor->VisitRef(m_value.GetObject());
  for (const auto& held : m_records)
    if (held) visitor->VisitRef(static_cast<XDataUnknown*>(held.get()));
}

void CDrawing::EnumValues(XAction* visitor) {
  const DWORD* target = visitor->GetVersion();
  const DWORD version = target ? *target : kCurrentFileVersion;
  visitor->VisitValue(kKindValue, &m_kind, 0);
  if (CDataUnknown* held = embedded()) {
    const int16_t code = held->GetClassId() == kLegendClass ? 1 : 2;
    visitor->VisitValue(kContentValue, &code, 0);
  }
  visitor->VisitValue(kFlagsValue, &m_flags, 0);
  visitor->VisitValue(kRectValue, m_rect, 4);
  const LONG code = AnchorCode();
  if (code == kAnchorSubChart || code == kAnchorBox) {
    XPtr<CDataUnknown> subChart = code == kAnchorBox ? CDrawing::SubChartOf(m_anchor.get()) : m_anchor;
    const LONG subChartId = subChart ? subChart->GetKey() : -1;
    visitor->VisitValue(kSubChartValue, &subChartId, 0);
  }
  if (code == kAnchorBox || code == kAnchorDesign) {
    const LONG boxId = code == kAnchorBox ? m_anchor->GetKey() : -1;
    visitor->VisitValue(kBoxValue, &boxId, 0);
  }
  writeRecords(visitor, version);
}

void CDrawing::writeRecords(XAction* visitor, DWORD version) {
  for (LONG i = 0; i < kRecordCount; ++i) {
    if (!m_records[i]) continue;
    const LONG id = m_records[i]->GetKey();
    visitor->VisitValue(kFirstRecordValue + 16 * i, &id, 0);
  }
  const auto text = [&](LONG valueId, const std::u16string& value) {
    visitor->VisitValue(valueId, value.c_str(), static_cast<LONG>(value.size()));
  };
  if (!m_format.empty()) text(kFormatValue, m_format);
  if (m_kind == kText || m_kind == kRichText || m_kind == kComment) {
    text(kTextValue, writtenText(version));
  } else if (m_kind == kPicture) {
    auto* picture = dynamic_cast<CDataUnknown*>(m_value.GetObject());
    const LONG id = picture ? picture->GetKey() : 0;
    visitor->VisitValue(kPictureValue, &id, 0);
  } else if (m_kind == kDate) {
    const LONG number = m_value.Tag() == XVariant::kLong ? m_value.GetLong() : 0;
    visitor->VisitValue(kNumberValue, &number, 0);
  }
  if (!m_linkTitle.empty()) text(kLinkTitleValue, m_linkTitle);
  if (!m_linkAddress.empty()) text(kLinkAddressValue, m_linkAddress);
  if (m_kind == kComment && version >= kCurrentFileVersion) text(kAuthorValue, m_author);
}

std::u16string CDrawing::writtenText(DWORD version) {
  std::u16string value = valueText();
  XRichText* service = m_kind == kRichText ? RichText() : nullptr;
  if (!service) return value;
  CTextStyle style;
  GetStoredTextStyle(style);
  const LONG code = AnchorCode();
  XPtr<CDataUnknown> subChart = code == kAnchorBox ? CDrawing::SubChartOf(m_anchor.get()) : code == kAnchorSubChart ? m_anchor : XPtr<CDataUnknown>();
  XPtr<XChSubChart> shown(static_cast<XObj*>(subChart.get()));
  if (!shown)
    if (XChart* chart = GetChart()) chart->GetMainSubChart2(&shown);
  return OlderFileText(service, style, value, shown.get(), version);
}

void CDrawing::EnumChildren(XAction* visitor) {
  if (CDataUnknown* held = embedded()) visitor->VisitChild(static_cast<XDataUnknown*>(held));
}

void CDrawing::Recache(XRecache* mapper) {
  if (m_kind == kPicture) {
    XPtr<CDataUnknown> picture(dynamic_cast<CDataUnknown*>(m_value.GetObject()));
    RemapHeld(picture, mapper);
    if (picture) m_value.SetObject(static_cast<XDataUnknown*>(picture.get()));
  } else if (isTextKind(m_kind)) {
    RemapHeld(m_records[4], mapper);
    RemapHeld(m_records[5], mapper);
  }
}

}  // namespace vlx

// The drawing's typed properties: which property kinds each drawing kind carries and how their
// fields map onto the drawing's own values and its six format records.
#include <algorithm>
#include <cmath>
#include <utility>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CDateTimeStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "charts/drawings/CDrawing.h"
#include "charts/drawings/DrawingRecords.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XLocaleInfo.h"

namespace vlx {

namespace {
constexpr LONG kBackground = CBoxStyle::M_BACKGROUND;
constexpr LONG kFrame = 0x1D;  // shape and the three border fields
constexpr LONG kFontFields = 0x41;
constexpr LONG kFormatFields = 0x3BE;
constexpr LONG kShadowFields = 0x3F;
constexpr BYTE kCentred = 0x1E;
constexpr DWORD kAlignKept = 0x06;
constexpr DWORD kAlignNoted = 0x18;

LONG recordId(LONG index) { return CDrawing::kFirstRecordValue + 16 * index; }

std::u16string textOf(const XVariant& value) { return value.Tag() == XVariant::kText ? value.GetText() : u""; }

// Picture frame fields and the box-style fields they stand for.
constexpr std::pair<LONG, LONG> kFrameMap[] = {{CZtImageStyle::M_STYLE, CBoxStyle::M_STYLE},
                                               {CZtImageStyle::M_LINE_COLOR, CBoxStyle::M_LINE_COLOR},
                                               {CZtImageStyle::M_LINE_STYLE, CBoxStyle::M_LINE_STYLE},
                                               {CZtImageStyle::M_BACKGROUND, CBoxStyle::M_BACKGROUND}};
}  // namespace

bool CDrawing::carries(LONG propertyKind) const {
  const EXProperty* kinds = nullptr;
  const LONG count = XGetDrawingPropIds(&kinds, m_kind);
  return kinds && std::find(kinds, kinds + count, EXProperty(propertyKind)) != kinds + count;
}

LONG CDrawing::fillFrom(LONG index, XProperty& property, LONG asked, LONG& defined) {
  return drawing::FillFromRecord(record(index), property, asked, defined);
}

bool CDrawing::ReadProp(XProperty* property, LONG) {
  if (!property) return false;
  LONG asked = property->GetMembers();
  if (!asked) asked = property->GetAllMembers();
  property->SetMembers(0);
  property->AllMembers = 0;
  if (!carries(property->GetPropId())) return false;
  switch (property->GetPropId()) {
    case XP_LINE: readLine(*property, asked); break;
    case XP_IMAGE: readImage(*property, asked); break;
    case XP_DRAWING:
      readDrawing(dynamic_cast<CDrawingStyle&>(*property), asked);
      property->AllMembers = CDrawingStyle::kAllMembers;
      break;
    case XP_DATE_TIME: {
      auto& style = dynamic_cast<CDateTimeStyle&>(*property);
      if (asked & CDateTimeStyle::M_DATE_TIME_FORMAT) style.dateTimeFormat.SetString(m_format.c_str());
      style.members = asked & CDateTimeStyle::kAllMembers;
      property->AllMembers = CDateTimeStyle::kAllMembers;
      break;
    }
    case XP_TEXT:
      if (m_kind == kRichText || m_kind == kComment) {
        readEffectiveText(dynamic_cast<CTextStyle&>(*property), asked);
        break;
      }
      readRecords(*property, asked);
      break;
    default: readRecords(*property, asked); break;
  }
  return true;
}

void CDrawing::readRecords(XProperty& property, LONG asked) {
  LONG defined = 0;
  LONG filled = 0;
  switch (property.GetPropId()) {
    case XP_BOX: filled = fillFrom(1, property, asked & kBackground, defined) | fillFrom(2, property, asked & kFrame, defined); break;
    case XP_BOX_SHADOW:
    case XP_IMAGE_SHADOW: filled = fillFrom(0, property, asked & kShadowFields, defined); break;
    case XP_LINE_SHADOW:
    case XP_TEXT_SHADOW: filled = fillFrom(3, property, asked & kShadowFields, defined); break;
    case XP_TEXT: filled = fillFrom(5, property, asked & kFormatFields, defined) | fillFrom(4, property, asked & kFontFields, defined); break;
    default: break;
  }
  property.SetMembers(filled);
  property.AllMembers = defined;
  if (property.GetPropId() != XP_BOX) return;
  CBackground& background = dynamic_cast<CBoxStyle&>(property).background;
  if ((filled & kBackground) && (background.style == CBackground::STYLE_NONE || background.style == CBackground::STYLE_SIMPLE))
    background.fillFlags = CBackground::kAlignToBox;
  if (m_kind == kComment) property.AllMembers &= ~CBoxStyle::M_SHAPE;  // a comment's shape is fixed
}

void CDrawing::readLine(XProperty& property, LONG asked) {
  LONG defined = 0;
  fillFrom(0, property, asked & CLineStyle::M_START_ARROW, defined);
  fillFrom(1, property, asked & CLineStyle::M_END_ARROW, defined);
  fillFrom(2, property, asked & 0xF, defined);
  if (asked & CLineStyle::M_LINE_KIND) dynamic_cast<CLineStyle&>(property).lineKind = 0;  // not carried
  property.SetMembers(asked & CLineStyle::kAllMembers);
  property.AllMembers = 0x3F;
}

void CDrawing::readImage(XProperty& property, LONG asked) {
  auto& image = dynamic_cast<CZtImageStyle&>(property);
  LONG defined = 0;
  LONG got = fillFrom(5, property, asked & CZtImageStyle::M_KEEP_ASPECT_RATIO, defined);
  if (asked & 0xF0) {
    XPropAuto<CPropT<CBoxStyle, XP_BOX>> box(0);
    ReadProp(&box, 0);
    for (const auto& [imageBit, boxBit] : kFrameMap)
      if ((asked & imageBit) && (box.members & boxBit)) got |= imageBit;
    image.style = box.style;
    image.lineColor = box.lineColor;
    image.lineStyle = box.lineStyle;
    image.background = box.background;
  }
  if (asked & CZtImageStyle::M_SIZE) {
    const CDoubleRect shown = shownRect();
    image.sizeMode = 0;
    image.rect = CDoubleRect{0, 0, shown.right - shown.left, shown.bottom - shown.top};
    got |= CZtImageStyle::M_SIZE;
  }
  if (asked & CZtImageStyle::M_ALIGN) {
    image.align = kCentred;
    got |= CZtImageStyle::M_ALIGN;
  }
  property.SetMembers(got);
  property.AllMembers = 0xF6;
}

bool CDrawing::naturalSize(double& width, double& height) {
  XPtr<vlxpu::IPUPicture> picture;
  return GetPicture(&picture) && picture && picture->GetNaturalSize(width, height) && width > 0 && height > 0;
}

CDoubleRect CDrawing::shownRect() {
  CDoubleRect rect{m_rect[0], m_rect[1], m_rect[2], m_rect[3]};
  if (m_kind != kPicture) return rect;
  XPropAuto<CPropT<CZtImageStyle, XP_IMAGE>> aspect(0);
  LONG defined = 0;
  double w = 0, h = 0;
  if (!fillFrom(5, aspect, CZtImageStyle::M_KEEP_ASPECT_RATIO, defined) || !aspect.keepAspectRatio || !naturalSize(w, h))
    return rect;
  const double scale = std::sqrt((rect.right - rect.left) * (rect.bottom - rect.top) / (w * h));
  rect.right = rect.left + w * scale;
  rect.bottom = rect.top + h * scale;
  return rect;
}

void CDrawing::readDrawing(CDrawingStyle& style, LONG asked) {
  const LONG code = AnchorCode();
  style.drawingType = m_kind;
  style.horBinding = EDrawingBinding(m_flags & 0xF);
  style.vertBinding = EDrawingBinding(m_flags & 0xF0);
  style.binding = EDrawingBinding(code);
  style.anchor = XPtr<XObj>(code == kAnchorDesign ? static_cast<XObj*>(m_pOwner) : static_cast<XObj*>(m_anchor.get()));
  style.rect = shownRect();
  style.hidden = (m_flags & kOptionA) ? 1 : 0;
  style.noWrap = (m_flags & kOptionB) ? 1 : 0;
  style.linkTitle.SetString(m_linkTitle.c_str());
  style.linkAddress.SetString(m_linkAddress.c_str());
  style.members = asked & CDrawingStyle::kAllMembers;
}

// A rich text's style is the text's own; the vertical alignment and the word wrap are stored.
void CDrawing::readEffectiveText(CTextStyle& style, LONG asked) {
  CTextStyle stored;
  GetStoredTextStyle(stored);
  CTextStyle whole = stored;
  if (XRichText* service = RichText()) {
    service->SetRichText(stored, valueText().c_str(), nullptr);
    service->GetTextStyleAndRelease(whole);
  }
  style.CopyFields(whole, CTextStyle::kAllMembers);
  style.align = static_cast<uint8_t>((whole.align & kAlignKept) | (stored.align & kAlignNoted));
  style.wordWrap = stored.wordWrap;
  style.members = asked & CTextStyle::kAllMembers;
  dynamic_cast<XProperty&>(style).AllMembers = CTextStyle::kAllMembers;
}

// --- Writing properties ---

void CDrawing::applyMasked(XProperty& property, LONG narrowed, LONG index, LONG classId, LONG mask) {
  const LONG saved = property.GetMembers();
  property.SetMembers(saved & narrowed);
  ApplyProp(&property, static_cast<XObject*>(record(index)), recordId(index), classId, mask);
  property.SetMembers(saved);
}

void CDrawing::WriteProp(XProperty* property) {
  if (!property || !carries(property->GetPropId())) return;
  switch (property->GetPropId()) {
    case XP_BOX: writeBox(*property); break;
    case XP_BOX_SHADOW:
    case XP_IMAGE_SHADOW: applyMasked(*property, ~0, 0, kShadowFmtClass, kShadowFields); break;
    case XP_LINE: writeLine(*property); break;
    case XP_LINE_SHADOW:
    case XP_TEXT_SHADOW: applyMasked(*property, ~0, 3, kShadowFmtClass, kShadowFields); break;
    case XP_TEXT: writeText(*property); break;
    case XP_DRAWING: writeDrawing(dynamic_cast<const CDrawingStyle&>(*property)); break;
    case XP_IMAGE: writeImage(*property); break;
    case XP_DATE_TIME:
      if (property->GetMembers() & CDateTimeStyle::M_DATE_TIME_FORMAT) {
        const std::u16string text = textOf(dynamic_cast<const CDateTimeStyle&>(*property).dateTimeFormat);
        SetValueById(kFormatValue, text.c_str(), static_cast<LONG>(text.size()));
      }
      break;
    default: break;
  }
}

void CDrawing::writeBox(XProperty& property) {
  const LONG narrowed = m_kind == kComment ? ~LONG{CBoxStyle::M_SHAPE} : ~0;
  applyMasked(property, narrowed, 1, kBckFmtClass, kBackground);
  applyMasked(property, narrowed, 2, kBoxFmtClass, kFrame);
}

void CDrawing::writeLine(XProperty& property) {
  applyMasked(property, CLineStyle::M_START_ARROW, 0, kArrowFmtClass, CLineStyle::M_START_ARROW);
  applyMasked(property, CLineStyle::M_END_ARROW, 1, kArrowFmtClass, CLineStyle::M_END_ARROW);
  applyMasked(property, 0xF, 2, kLineFmtClass, 0xF);
}

void CDrawing::writeText(XProperty& property) {
  XRichText* service = RichText();
  if ((m_kind != kRichText && m_kind != kComment) || !service) {
    applyMasked(property, ~0, 4, kFontFmtClass, kFontFields);
    applyMasked(property, ~0, 5, kTextFmtClass, kFormatFields);
    return;
  }
  const auto& given = dynamic_cast<const CTextStyle&>(property);
  CTextStyle stored;
  GetStoredTextStyle(stored);
  service->SetRichText(stored, valueText().c_str(), nullptr);
  const uint8_t noted = (given.members & CTextStyle::M_ALIGN) ? given.align : stored.align;
  service->SetTextStyle(given);
  XPropAuto<CPropT<CTextStyle, XP_TEXT>> whole(0);
  std::u16string rich;
  service->GetRichTextAndRelease(whole, rich);
  whole.align = static_cast<uint8_t>((whole.align & kAlignKept) | (noted & kAlignNoted));
  if (given.members & CTextStyle::M_WORD_WRAP) whole.wordWrap = given.wordWrap;
  applyMasked(whole, ~0, 4, kFontFmtClass, kFontFields);
  applyMasked(whole, ~0, 5, kTextFmtClass, kFormatFields);
  SetValueById(kTextValue, rich.c_str(), static_cast<LONG>(rich.size()));
}

void CDrawing::writeDrawing(const CDrawingStyle& style) {
  const LONG set = style.members;
  if (set & CDrawingStyle::M_DRAWING_TYPE) {
    const int16_t kind = static_cast<int16_t>(style.drawingType);
    SetValueById(kKindValue, &kind, 0);
  }
  if (set & CDrawingStyle::M_BINDING) writeAnchor(style);
  if (set & (CDrawingStyle::M_HOR_BINDING | CDrawingStyle::M_VERT_BINDING)) {
    WORD flags = m_flags;
    if (set & CDrawingStyle::M_HOR_BINDING) flags = static_cast<WORD>((flags & ~0xF) | (style.horBinding & 0xF));
    if (set & CDrawingStyle::M_VERT_BINDING) flags = static_cast<WORD>((flags & ~0xF0) | (style.vertBinding & 0xF0));
    SetValueById(kFlagsValue, &flags, 0);
  }
  if (set & 0xF0) {
    double rect[4] = {m_rect[0], m_rect[1], m_rect[2], m_rect[3]};
    if (set & CDrawingStyle::M_LEFT) rect[0] = style.rect.left;
    if (set & CDrawingStyle::M_TOP) rect[1] = style.rect.top;
    if (set & CDrawingStyle::M_RIGHT) rect[2] = style.rect.right;
    if (set & CDrawingStyle::M_BOTTOM) rect[3] = style.rect.bottom;
    if (rect[2] < rect[0]) std::swap(rect[0], rect[2]);
    if (rect[3] < rect[1]) std::swap(rect[1], rect[3]);
    SetValueById(kRectValue, rect, 4);
  }
  const auto option = [&](LONG bit, WORD flag, BYTE on) {
    if (!(set & bit)) return;
    m_flags = on ? static_cast<WORD>(m_flags | flag) : static_cast<WORD>(m_flags & ~flag);
    NotifyAnchorSide();
  };
  option(CDrawingStyle::M_NO_WRAP, kOptionB, style.noWrap);
  option(CDrawingStyle::M_HIDDEN, kOptionA, style.hidden);
  const auto link = [&](LONG bit, LONG valueId, const XVariant& value) {
    if (!(set & bit)) return;
    const std::u16string text = textOf(value);
    SetValueById(valueId, text.c_str(), static_cast<LONG>(text.size()));
  };
  link(CDrawingStyle::M_LINK_TITLE, kLinkTitleValue, style.linkTitle);
  link(CDrawingStyle::M_LINK_ADDRESS, kLinkAddressValue, style.linkAddress);
}

// Only a box of kinds 2 to 4 of this chart, or a sub-chart of this chart, can be an anchor.
void CDrawing::writeAnchor(const CDrawingStyle& style) {
  XObj* given = style.anchor.get();
  auto* object = dynamic_cast<CDataUnknown*>(given);
  const LONG parentId = m_pOwner ? m_pOwner->GetKey() : -1;
  const auto subChartValue = [&](CDataUnknown* subChart) {
    LONG id = subChart ? subChart->GetKey() : -1;
    if (id == parentId) id = -1;
    SetValueById(kSubChartValue, &id, 0);
  };
  if (style.binding == BIND_BOX) {
    auto* box = dynamic_cast<XChPosition*>(given);
    XPtr<XChart> chart;
    if (!box || !object || object == m_anchor.get() || !box->GetChart(&chart)) return;
    const LONG kind = box->GetKind();
    if (dynamic_cast<CDataUnknown*>(static_cast<XObj*>(chart.get())) != m_pOwner || kind < 2 || kind > 4) return;
    subChartValue(SubChartOf(object).get());
    const LONG id = object->GetKey();
    SetValueById(kBoxValue, &id, 0);
  } else if (style.binding == BIND_SUBCHART) {
    if (!object || object->GetClassId() != kSubChartClass || object->GetOwner() != m_pOwner || object == m_anchor.get()) return;
    subChartValue(object);
  } else if (style.binding == BIND_NOTHING && (!given || given == static_cast<XObj*>(m_pOwner))) {
    if (AnchorCode() != kAnchorDesign) AnchorToChartDesign();
  }
}

// Without a natural size of its image a picture is sized from the drawing's own size.
void CDrawing::writeImage(XProperty& property) {
  auto& image = dynamic_cast<CZtImageStyle&>(property);
  const LONG set = image.members;
  if (set & 0xF0) {
    XPropAuto<CPropT<CBoxStyle, XP_BOX>> box(0);
    for (const auto& [imageBit, boxBit] : kFrameMap)
      if (set & imageBit) box.members |= boxBit;
    box.style = image.style;
    box.lineColor = image.lineColor;
    box.lineStyle = image.lineStyle;
    box.background = image.background;
    WriteProp(&box);
  }
  if (set & CZtImageStyle::M_SIZE) {
    double width = m_rect[2] - m_rect[0];
    double height = m_rect[3] - m_rect[1];
    double naturalWidth = 0, naturalHeight = 0;
    if (naturalSize(naturalWidth, naturalHeight)) width = naturalWidth, height = naturalHeight;
    const auto scaled = [](double natural, double size) { return size ? natural * size / 100 : natural; };
    const double givenWidth = image.rect.right - image.rect.left;
    const double givenHeight = image.rect.bottom - image.rect.top;
    double w = givenWidth ? givenWidth : width;
    double h = givenHeight ? givenHeight : height;
    if (image.sizeMode == 1) {
      w = scaled(width, image.scale.first);
      h = scaled(height, image.scale.second);
    } else if (image.sizeMode != 0) {
      w = givenWidth ? givenWidth : scaled(width, image.scale.first);
      h = givenHeight ? givenHeight : scaled(height, image.scale.second);
    }
    XPropAuto<CPropT<CDrawingStyle, XP_DRAWING>> place(0xF0);
    place.rect = CDoubleRect{m_rect[0], m_rect[1], m_rect[0] + w, m_rect[1] + h};
    writeDrawing(place);
  }
  if (set & CZtImageStyle::M_KEEP_ASPECT_RATIO)
    applyMasked(property, CZtImageStyle::M_KEEP_ASPECT_RATIO, 5, kPictureFmtClass, 0xE);
}

}  // namespace vlx

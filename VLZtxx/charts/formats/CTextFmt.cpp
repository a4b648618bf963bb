#include "charts/formats/CTextFmt.h"

#include <cstdlib>

#include "VLZtxx/records/CTextStyle.h"
#include "vlx/XCast.h"

namespace vlx {

namespace {
enum : LONG { kHeightId = 0x14, kWeightId = 0x24, kColorId = 0x34, kFlagsId = 0x42, kWrapId = 0x50 };
enum : uint16_t { kItalic = 0x100, kUnderline = 0x200, kStrikeOut = 0x400, kWrap = 0x800, kAlignMask = 0xFF };
}  // namespace

uint16_t CTextFmt::flagsOf(const CTextStyle& style) {
  uint16_t flags = style.align;
  if (style.font.lfItalic) flags |= kItalic;
  if (style.font.lfUnderline) flags |= kUnderline;
  if (style.font.lfStrikeOut) flags |= kStrikeOut;
  if (style.wordWrap) flags |= kWrap;
  return flags;
}

bool CTextFmt::GetValue(XVariant& value) {
  XProperty* property = PropertyOf(value);
  auto* style = XCast<CTextStyle>(property);
  if (!style) return false;
  const LONG asked = style->members;
  style->members &= ~kServed;
  if (asked & CTextStyle::M_HEIGHT) style->font.lfHeight = m_height;
  if (asked & CTextStyle::M_WEIGHT) style->font.lfWeight = static_cast<LONG>(m_weight);
  if (asked & CTextStyle::M_COLOR) style->color = m_color;
  if (asked & CTextStyle::M_ITALIC) style->font.lfItalic = (m_flags & kItalic) != 0;
  if (asked & CTextStyle::M_UNDERLINE) style->font.lfUnderline = (m_flags & kUnderline) != 0;
  if (asked & CTextStyle::M_STRIKE_OUT) style->font.lfStrikeOut = (m_flags & kStrikeOut) != 0;
  if (asked & CTextStyle::M_ALIGN) style->align = static_cast<uint8_t>(m_flags & kAlignMask);
  if (asked & CTextStyle::M_WORD_WRAP) style->wordWrap = (m_flags & kWrap) ? m_wrapMode : 0;
  style->members |= asked & kServed;
  property->AllMembers = (property->AllMembers & 0x041) | kServed;
  return true;
}

void CTextFmt::SetValue(const XVariant& value) {
  auto* style = XCast<CTextStyle>(PropertyOf(value));
  if (!style || (style->members & kServed) != kServed) return Refuse();
  m_height = -std::abs(style->font.lfHeight);
  m_weight = static_cast<uint32_t>(style->font.lfWeight);
  m_color = style->color;
  m_flags = flagsOf(*style);
  m_wrapMode = style->wordWrap;
}

bool CTextFmt::MatchesProp(XProperty* property) {
  auto* style = XCast<CTextStyle>(property);
  if (!style || std::abs(style->font.lfHeight) != std::abs(m_height)) return false;
  if (static_cast<uint32_t>(style->font.lfWeight) != m_weight || style->color != m_color) return false;
  return flagsOf(*style) == m_flags && (!style->wordWrap || style->wordWrap == m_wrapMode);
}

size_t CTextFmt::MatchHash() { return MixHash(std::abs(m_height), m_weight, m_color, m_flags); }

size_t CTextFmt::PropertyHash(XProperty* property) {
  auto* style = XCast<CTextStyle>(property);
  if (!style) return 0;
  return MixHash(static_cast<int32_t>(std::abs(style->font.lfHeight)), static_cast<uint32_t>(style->font.lfWeight),
                 static_cast<uint32_t>(style->color), flagsOf(*style));
}

void CTextFmt::WriteValues(XAction* writer) {
  writer->VisitValue(kHeightId, &m_height, 0);
  writer->VisitValue(kWeightId, &m_weight, 0);
  writer->VisitValue(kColorId, &m_color, 0);
  writer->VisitValue(kFlagsId, &m_flags, 0);
  if (TargetVersion(writer) >= kCurrentVersion) writer->VisitValue(kWrapId, &m_wrapMode, 0);
}

void CTextFmt::ReadValue(LONG valueId, const void* data, LONG) {
  switch (valueId) {
    case kHeightId:
      if (ReadStored(data, m_height)) m_height = -std::abs(m_height);
      break;
    case kWeightId: ReadStored(data, m_weight); break;
    case kColorId: ReadStored(data, m_color); break;
    case kFlagsId:
      if (ReadStored(data, m_flags)) m_wrapMode = (m_flags & kWrap) ? 1 : 0;
      break;
    case kWrapId: ReadStored(data, m_wrapMode); break;
    default: break;
  }
}

}  // namespace vlx

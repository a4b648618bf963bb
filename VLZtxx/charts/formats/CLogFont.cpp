#include "charts/formats/CLogFont.h"

#include "VLZtxx/records/CTextStyle.h"
#include "platform/FixedText.h"
#include "platform/CString.h"
#include "vlx/XCast.h"

namespace vlx {

namespace {
enum : LONG { kFaceId = 0x13, kCharSetId = 0x20 };

// Case-blind comparison over at most the style's face-name field.
bool sameFace(std::u16string_view a, std::u16string_view b) {
  const size_t limit = LF_FACESIZE;
  a = a.substr(0, std::min(a.size(), limit));
  b = b.substr(0, std::min(b.size(), limit));
  // Nearly every box asks with the face its record already holds.
  return a == b || CString(a).CompareNoCase(CString(b).GetString()) == 0;
}
}  // namespace

bool CLogFont::GetValue(XVariant& value) {
  XProperty* property = PropertyOf(value);
  auto* style = XCast<CTextStyle>(property);
  if (!style) return false;
  const LONG asked = style->members;
  style->members &= ~kServed;
  // The face name is cut to the field, which always keeps its terminator.
  if (asked & CTextStyle::M_FACE_NAME) style->SetFaceName(m_face);
  if (asked & CTextStyle::M_CHAR_SET) style->font.lfCharSet = m_charSet;
  style->members |= asked & kServed;
  property->AllMembers = (property->AllMembers & 0x3BE) | kServed;
  return true;
}

void CLogFont::SetValue(const XVariant& value) {
  auto* style = XCast<CTextStyle>(PropertyOf(value));
  if (!style || (style->members & kServed) != kServed) return Refuse();
  m_face = std::u16string(FixedTextView(style->font.lfFaceName));
  m_charSet = style->font.lfCharSet;
}

bool CLogFont::MatchesProp(XProperty* property) {
  auto* style = XCast<CTextStyle>(property);
  return style && style->font.lfCharSet == m_charSet && sameFace(FixedTextView(style->font.lfFaceName), m_face);
}

size_t CLogFont::MatchHash() { return MixHash(m_charSet); }

size_t CLogFont::PropertyHash(XProperty* property) {
  auto* style = XCast<CTextStyle>(property);
  return style ? MixHash(static_cast<uint8_t>(style->font.lfCharSet)) : 0;
}

void CLogFont::WriteValues(XAction* writer) {
  writer->VisitValue(kFaceId, m_face.c_str(), static_cast<LONG>(m_face.size()));
  writer->VisitValue(kCharSetId, &m_charSet, 0);
}

void CLogFont::ReadValue(LONG valueId, const void* data, LONG length) {
  if (valueId == kCharSetId) {
    ReadStored(data, m_charSet);
  } else if (valueId == kFaceId && data && length >= 0) {
    const auto* text = static_cast<const char16_t*>(data);
    m_face = length > 0 ? std::u16string(text, static_cast<size_t>(length)) : std::u16string(text);
  }
}

}  // namespace vlx

#include "charts/formats/CPictureUrl.h"

#include <algorithm>

#include "VLZtxx/records/CPictureImage.h"

namespace vlx {

namespace {
enum : LONG { kKindId = 0x40, kAddressId = 0x53, kFormatId = 0x10, kBytesId = 0x21, kNameId = 0x33 };

std::u16string textOf(const XVariant& value) { return value.Tag() == XVariant::kText ? value.GetText() : u""; }

std::u16string readText(const void* data, LONG length) {
  if (!data || length < 0) return {};
  const auto* text = static_cast<const char16_t*>(data);
  return length > 0 ? std::u16string(text, static_cast<size_t>(length)) : std::u16string(text);
}
}  // namespace

bool CPictureUrl::GetValue(XVariant& value) {
  auto* style = dynamic_cast<CPictureImage*>(PropertyOf(value));
  if (!style) return false;
  const LONG asked = style->members;
  style->members = 0;
  if (!(asked & kServed)) return true;
  style->storage = EImgStgType(m_kind);
  style->format = m_kind == kStored ? m_format : 0;
  style->data = XVariant();
  if (m_kind == kStored) style->data.SetBytes(static_cast<DWORD>(m_bytes.size()), m_bytes.data());
  style->name = XVariant();
  style->name.SetString(m_text.c_str());
  style->members = kServed;
  return true;
}

// A picture record is filled once.
void CPictureUrl::SetValue(const XVariant& value) {
  auto* style = dynamic_cast<CPictureImage*>(PropertyOf(value));
  if (!style || !(style->members & kServed)) return Refuse();
  if (m_kind != kNone) {
    if (m_pFactory) m_pFactory->SetStatus(kAlreadyFilled, false);
    return;
  }
  const std::u16string text = textOf(style->name);
  if (style->storage == STG_DATA) {
    const auto format = static_cast<uint8_t>(style->format);
    ReadValue(kFormatId, &format, 0);
    ReadValue(kBytesId, style->data.GetBytes(), static_cast<LONG>(style->data.GetLength()));
    ReadValue(kNameId, text.c_str(), static_cast<LONG>(text.size()));
  } else {
    const auto kind = static_cast<uint8_t>(style->storage);
    ReadValue(kKindId, &kind, 0);
    ReadValue(kAddressId, text.c_str(), static_cast<LONG>(text.size()));
  }
}

// Paths and addresses compare exactly: file names differ by case here.
bool CPictureUrl::MatchesProp(XProperty* property) {
  auto* style = dynamic_cast<CPictureImage*>(property);
  if (!style || static_cast<int32_t>(style->storage) != m_kind) return false;
  switch (m_kind) {
    case kNone: return true;
    case kFile:
    case kUrl: return textOf(style->name) == m_text;
    case kStored: {
      const BYTE* data = style->data.GetBytes();
      const size_t length = data ? style->data.GetLength() : 0;
      return style->format == m_format && length == m_bytes.size() && std::equal(m_bytes.begin(), m_bytes.end(), data);
    }
    default: return false;
  }
}

void CPictureUrl::WriteValues(XAction* writer) {
  if (m_kind == kFile || m_kind == kUrl) {
    writer->VisitValue(kKindId, &m_kind, 0);
    writer->VisitValue(kAddressId, m_text.c_str(), static_cast<LONG>(m_text.size()));
  } else if (m_kind == kStored) {
    writer->VisitValue(kFormatId, &m_format, 0);
    writer->VisitValue(kBytesId, m_bytes.data(), static_cast<LONG>(m_bytes.size()));
    writer->VisitValue(kNameId, m_text.c_str(), static_cast<LONG>(m_text.size()));
  }
}

void CPictureUrl::ReadValue(LONG valueId, const void* data, LONG length) {
  switch (valueId) {
    case kKindId:
      if (ReadStored(data, m_kind)) m_format = 0;
      break;
    case kAddressId: m_text = readText(data, length); break;
    case kFormatId:
      if (ReadStored(data, m_format)) m_kind = kStored;
      break;
    case kBytesId:
      if (data && length > 0) m_bytes.assign(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + length);
      break;
    case kNameId: m_text = readText(data, length); break;
    default: break;
  }
}

}  // namespace vlx

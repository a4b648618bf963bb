#include "charts/formats/CPictureUrl.h"

#include <algorithm>

#include "VLZtxx/properties/XPropT.h"
#include "VLZtxx/records/CPictureImage.h"
#include "objects/core/CDataFactory.h"
#include "vlx/IPUImageProvider.h"
#include "vlx/XCast.h"
#include "vlx/XIterator.h"

namespace vlx {

namespace {
enum : LONG { kKindId = 0x40, kAddressId = 0x53, kFormatId = 0x10, kBytesId = 0x21, kNameId = 0x33 };

std::u16string textOf(const XVariant& value) { return value.Tag() == XVariant::kText ? value.GetText() : u""; }

std::u16string readText(const void* data, LONG length) {
  if (!data || length < 0) return {};
  const auto* text = static_cast<const char16_t*>(data);
  return length > 0 ? std::u16string(text, static_cast<size_t>(length)) : std::u16string(text);
}

XPtr<XPropT<CPictureImage>> payload(EImgStgType kind, const WCHAR* text) {
  XPtr<XPropT<CPictureImage>> picture(new XPropT<CPictureImage>());
  picture->members = CPictureUrl::kServed;
  picture->storage = kind;
  picture->name.SetString(text);
  return picture;
}

// The bytes from the stream's position to its end; empty when the stream fails or holds none.
std::vector<BYTE> restOf(IStream& stream) {
  ULONGLONG position = 0, end = 0;
  if (FAILED(stream.Seek(0, STREAM_SEEK_CUR, &position)) || FAILED(stream.Seek(0, STREAM_SEEK_END, &end)) ||
      FAILED(stream.Seek(static_cast<LONGLONG>(position), STREAM_SEEK_SET, nullptr)) || end <= position ||
      end - position >= 0x7FFFFFFF)
    return {};
  std::vector<BYTE> bytes(static_cast<size_t>(end - position));
  ULONG read = 0;
  if (FAILED(stream.Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read)) || read != bytes.size()) return {};
  return bytes;
}
}  // namespace

bool CPictureUrl::GetValue(XVariant& value) {
  auto* style = XCast<CPictureImage>(PropertyOf(value));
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
  auto* style = XCast<CPictureImage>(PropertyOf(value));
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
  auto* style = XCast<CPictureImage>(property);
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

size_t CPictureUrl::MatchHash() { return MixHash(static_cast<int32_t>(m_kind)); }

size_t CPictureUrl::PropertyHash(XProperty* property) {
  auto* style = XCast<CPictureImage>(property);
  return style ? MixHash(static_cast<int32_t>(style->storage)) : 0;
}

vlxpu::IPUImageProvider* CPictureUrl::provider() const { return m_pFactory ? m_pFactory->GetImageProvider() : nullptr; }

IZtImage* CPictureUrl::GetImage() {
  vlxpu::IPUImageProvider* images = provider();
  if (!images || (m_text.empty() && m_kind != kStored)) return nullptr;
  switch (m_kind) {
    case kFile: return images->GetLocalImage(m_text.c_str());
    case kUrl: return images->GetURLImage(m_text.c_str());
    case kStored:
      if (!m_storageKey && !m_bytes.empty()) m_storageKey = images->StoreImage(m_bytes.data(), static_cast<DWORD>(m_bytes.size()));
      return m_storageKey ? images->GetStoredImage(m_storageKey, m_format) : nullptr;
    default: return nullptr;
  }
}

void CPictureUrl::DropKey() {
  // A stored picture that never showed has no copy in the provider to let go.
  const bool shown = m_kind != kStored || m_storageKey;
  if (IZtImage* image = shown ? GetImage() : nullptr) provider()->ReleaseImage(image);
  m_storageKey = 0;
  CDataCached::DropKey();
}

bool CPictureUrl::GetNaturalSize(double& width, double& height) {
  width = height = 0;
  IZtImage* image = GetImage();
  return image && provider()->GetNaturalSize(image, width, height);
}

LONG CPictureUrl::GetImageState() {
  IZtImage* image = GetImage();
  return image ? provider()->GetImageState(image) : -1;
}

void CPictureUrl::forEachPicture(const std::function<void(CPictureUrl&)>& visit) {
  XPtr<XIterator> pictures;
  if (!m_pOwner || !m_pOwner->GetSubObjects(kClassId, &pictures) || !pictures) return;
  XPtr<XObj> next;
  while (pictures->GetNext(&next))
    if (auto* picture = dynamic_cast<CPictureUrl*>(next.get())) visit(*picture);
}

IZtImgMgr* CPictureUrl::GetImageManager(bool loadAll) {
  if (loadAll) forEachPicture([](CPictureUrl& picture) { picture.GetImage(); });
  vlxpu::IPUImageProvider* images = provider();
  return images ? images->GetImgMgr() : nullptr;
}

bool CPictureUrl::FindStored(vlxpu::IPUPicture** out, LONG storageKey) {
  CPictureUrl* found = nullptr;
  forEachPicture([&](CPictureUrl& picture) {
    if (!found && picture.m_kind == kStored && storageKey && picture.m_storageKey == storageKey) found = &picture;
  });
  return found ? XObjCopyRef(static_cast<vlxpu::IPUPicture*>(found), out) : XNoInterface(out);
}

bool CPictureUrl::GetDefault(vlxpu::IPUPicture** out) {
  XPtr<XDataUnknown> record;
  if (!m_pOwner || !m_pOwner->GetSubObject(kClassId, 0, &record)) return XNoInterface(out);
  return XObjCastAddRef(record.get(), out);
}

bool CPictureUrl::shared(vlxpu::IPUPicture** out, XProperty* property) {
  XDataUnknown* record = m_pFactory ? m_pFactory->GetCached(property, kClassId) : nullptr;
  return record ? XObjCastAddRef(record, out) : XNoInterface(out);
}

bool CPictureUrl::FromText(vlxpu::IPUPicture** out, const WCHAR* text, LONG kind) {
  if (!text || !*text || (kind != kFile && kind != kUrl)) return XNoInterface(out);
  return shared(out, payload(EImgStgType(kind), text).get());
}

bool CPictureUrl::FromStream(vlxpu::IPUPicture** out, LONG format, IStream* stream, const WCHAR* name) {
  if (!stream || !format) return XNoInterface(out);
  const std::vector<BYTE> bytes = restOf(*stream);
  return FromBytes(out, format, static_cast<LONG>(bytes.size()), bytes.data(), name);
}

bool CPictureUrl::FromBytes(vlxpu::IPUPicture** out, LONG format, LONG length, const void* data, const WCHAR* name) {
  if (!data || length <= 0) return XNoInterface(out);
  auto picture = payload(STG_DATA, name);
  picture->format = format;
  picture->data.SetBytes(static_cast<DWORD>(length), data);
  return shared(out, picture.get());
}

IZtImgFilter* CPictureUrl::CollectPicturesInUse(LONG mode, LONG fieldId) {
  auto* factory = dynamic_cast<CDataFactory*>(m_pFactory);
  return factory ? factory->CollectPicturesInUse(mode, fieldId) : nullptr;
}

XPtr<CDataUnknown> CPictureUrl::Adopt(CDataUnknown& user, vlxpu::IPUPicture* picture) {
  auto* record = dynamic_cast<CPictureUrl*>(picture);
  XDataFactory* factory = user.GetFactory();
  if (!record || record->GetKind() == kNone) {
    XPtr<XDataUnknown> empty;
    if (auto* project = dynamic_cast<CDataUnknown*>(factory ? factory->GetProjectObject() : nullptr))
      project->GetSubObject(kClassId, 0, &empty);
    return XPtr<CDataUnknown>(dynamic_cast<CDataUnknown*>(empty.get()));
  }
  if (record->GetFactory() == factory) return XPtr<CDataUnknown>(record);
  XPtr<XPropT<CPictureImage>> copy(new XPropT<CPictureImage>());
  copy->members = kServed;
  XVariant value;
  value.SetObject(copy.get());
  record->GetValue(value);
  XDataUnknown* own = factory ? factory->GetCached(copy.get(), kClassId) : nullptr;
  return XPtr<CDataUnknown>(dynamic_cast<CDataUnknown*>(own));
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

#include "project/CProjectPictures.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/properties/XPropT.h"
#include "VLZtxx/records/CPictureImage.h"
#include "charts/formats/CPictureUrl.h"
#include "objects/core/CAutoUpdate.h"
#include "platform/ByteIO.h"
#include "project/CProject.h"

namespace vlx {

namespace {

constexpr LONG kBitmapFormat = 1;  // the image library's BMP
constexpr DWORD kFileHeaderSize = 14;
constexpr DWORD kInfoHeaderSize = 40;
constexpr DWORD kBitFields = 3;
constexpr DWORD kLargestPicture = std::numeric_limits<int32_t>::max() - kFileHeaderSize;

struct CDibHeader {
  DWORD headerSize = 0;
  int32_t width = 0;
  int32_t height = 0;
  WORD bitCount = 0;
  DWORD compression = 0;
  DWORD colours = 0;
};

std::optional<CDibHeader> ReadDibHeader(const void* dib, DWORD size) {
  CByteReader reader(dib, size);
  CDibHeader header;
  WORD planes = 0;
  const bool read = reader.U32(header.headerSize) && reader.I32(header.width) && reader.I32(header.height) &&
                    reader.U16(planes) && reader.U16(header.bitCount) && reader.U32(header.compression) &&
                    reader.Skip(12) && reader.U32(header.colours);
  if (!read) return std::nullopt;
  return header;
}

bool KnownLayout(const CDibHeader& header) {
  switch (header.bitCount) {
    case 1:
    case 4:
    case 8: return header.colours <= (DWORD{1} << header.bitCount) && header.compression != kBitFields;
    case 16:
    case 24:
    case 32: return header.compression != kBitFields || header.bitCount != 24;
    default: return false;
  }
}

// Colour-table entries after the header: the used colours, the three masks of bit fields in a
// plain header (later headers hold them), or a full palette when the count is left 0.
uint64_t TableEntries(const CDibHeader& header) {
  uint64_t entries = header.colours;
  if (header.compression == kBitFields && header.headerSize == kInfoHeaderSize) entries += 3;
  else if (header.compression != kBitFields && header.bitCount <= 8 && header.colours == 0) entries += uint64_t{1} << header.bitCount;
  return entries;
}

// Uncompressed rows must all lie in the buffer; compressed bits only need to start in it.
bool PixelsFit(const CDibHeader& header, uint64_t start, DWORD size) {
  if (start >= size) return false;
  if (header.compression != 0 && header.compression != kBitFields) return true;
  if (header.width <= 0 || header.height == 0 || header.height == std::numeric_limits<int32_t>::min()) return false;
  const uint64_t stride = (uint64_t(header.width) * header.bitCount + 31) / 32 * 4;
  const uint64_t rows = uint64_t(header.height < 0 ? -int64_t(header.height) : header.height);
  return stride * rows <= size - start;
}

// The offset of the pixel bits in the bitmap file, or nothing when the bitmap does not hold
// together: every size is checked against the buffer before it is used.
std::optional<DWORD> PixelOffset(const void* dib, DWORD size) {
  const std::optional<CDibHeader> header = dib ? ReadDibHeader(dib, size) : std::nullopt;
  if (!header || header->headerSize < kInfoHeaderSize || header->headerSize > size || !KnownLayout(*header))
    return std::nullopt;
  const uint64_t start = header->headerSize + 4 * TableEntries(*header);
  if (!PixelsFit(*header, start, size)) return std::nullopt;
  return static_cast<DWORD>(kFileHeaderSize + start);
}

// The picture's kind, text, format and bytes as its record hands them out.
bool ReadSource(vlxpu::IPUPicture& source, CPictureImage& image) {
  auto* object = dynamic_cast<XObject*>(&source);
  XPtr<XPropT<CPictureImage>> values(new XPropT<CPictureImage>());
  values->members = CPictureUrl::kServed;
  XVariant value;
  value.SetObject(values.get());
  if (!object || !object->GetValue(&value) || !(values->members & CPictureUrl::kServed)) return false;
  image = *values;
  return true;
}

}  // namespace

template <class Make>
bool CProjectPictures::make(vlxpu::IPUPicture** out, Make&& make) {
  CAutoUpdate update(static_cast<XProject*>(&m_project));
  XPtr<vlxpu::IPUPicture> store, made;
  if (!GetStore(&store) || !make(*store, &made) || !made) return XNoInterface(out);
  return XObjCopyRef(made.get(), out);
}

bool CProjectPictures::GetStore(vlxpu::IPUPicture** store) {
  XPtr<XDataUnknown> record;
  if (!m_project.GetSubObject(kPictureUrlClass, 0, &record) || !record) return XNoInterface(store);
  return XObjCastAddRef(record.get(), store);
}

bool CProjectPictures::FromFile(vlxpu::IPUPicture** picture, const WCHAR* path, LONG flags) {
  return make(picture, [&](vlxpu::IPUPicture& store, vlxpu::IPUPicture** made) { return store.FromText(made, path, flags); });
}

bool CProjectPictures::FromData(vlxpu::IPUPicture** picture, LONG format, DWORD size, const void* data) {
  if (size > kLargestPicture) return XNoInterface(picture);
  return make(picture, [&](vlxpu::IPUPicture& store, vlxpu::IPUPicture** made) {
    return store.FromBytes(made, format, static_cast<LONG>(size), data, u"");
  });
}

bool CProjectPictures::Copy(vlxpu::IPUPicture** picture, vlxpu::IPUPicture* source) {
  CAutoUpdate update(static_cast<XProject*>(&m_project));
  CPictureImage image;
  if (!source || !ReadSource(*source, image)) return XNoInterface(picture);
  const std::u16string name = image.name.Tag() == XVariant::kText ? image.name.GetText() : u"";
  switch (image.storage) {
    case STG_FILE:
    case STG_URL: return FromFile(picture, name.c_str(), image.storage);
    case STG_DATA:
      if (image.data.Tag() != XVariant::kBytes) return XNoInterface(picture);
      return make(picture, [&](vlxpu::IPUPicture& store, vlxpu::IPUPicture** made) {
        return store.FromBytes(made, image.format, static_cast<LONG>(image.data.GetLength()), image.data.GetBytes(), name.c_str());
      });
    default: return XNoInterface(picture);
  }
}

bool CProjectPictures::FromDib(vlxpu::IPUPicture** picture, DWORD size, const void* dib) {
  CAutoUpdate update(static_cast<XProject*>(&m_project));
  const std::optional<DWORD> offset = size <= kLargestPicture ? PixelOffset(dib, size) : std::nullopt;
  if (!offset) return XNoInterface(picture);
  CByteWriter file;
  file.U8('B');
  file.U8('M');
  file.U32(size + kFileHeaderSize);
  file.U32(0);
  file.U32(*offset);
  file.Bytes(dib, size);
  return FromData(picture, kBitmapFormat, static_cast<DWORD>(file.Size()), file.Data().data());
}

void CProjectPictures::Queue(XPendingItem* item) {
  if (!item) return;
  CSingleLock lock(m_pendingLock);
  m_pending.emplace_back(item);
  m_pendingCount.store(static_cast<LONG>(m_pending.size()));
}

void CProjectPictures::CompletePending() {
  std::list<XPtr<XPendingItem>> items;
  {
    CSingleLock lock(m_pendingLock);
    items.swap(m_pending);
    m_pendingCount.store(0);
  }
  // Each completion runs without the lock, so it may queue or take the lock itself.
  const bool quiet = m_project.SetQuietFlag(true);
  for (auto& item : items) item->CompletePending();
  m_project.SetQuietFlag(quiet);
}

void CProjectPictures::ForgetPending() {
  CSingleLock lock(m_pendingLock);
  m_pending.clear();
  m_pendingCount.store(0);
}

}  // namespace vlx

#include "files/earliest/PictureRecords.h"

#include <algorithm>
#include <utility>

#include "VLZtxx/properties/XPropT.h"
#include "VLZtxx/records/CPictureImage.h"
#include "files/ZTXWriter.h"
#include "files/earliest/CFixedRecord.h"
#include "files/earliest/CRecordConversions.h"
#include "vlx/XData.h"

namespace ZTX {
namespace {

constexpr LONG kJpegFormat = 4;
constexpr size_t kChunk = 0xFF00;
constexpr WORD kRunTag = 0x85, kFrameTag = 0x80;

// Width and height of a JPEG from its frame header; zero when it has none.
std::pair<WORD, WORD> jpegSize(const std::vector<BYTE>& bytes) {
  for (size_t at = 2; at + 9 <= bytes.size();) {
    if (bytes[at] != 0xFF) return {0, 0};
    const BYTE marker = bytes[at + 1];
    const size_t length = size_t(bytes[at + 2]) << 8 | bytes[at + 3];
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) return {static_cast<WORD>(bytes[at + 7] << 8 | bytes[at + 8]), static_cast<WORD>(bytes[at + 5] << 8 | bytes[at + 6])};
    at += 2 + length;
  }
  return {0, 0};
}

void writeRun(CWriter& writer, const std::vector<BYTE>& bytes) {
  const auto [width, height] = jpegSize(bytes);
  size_t at = 0;
  do {
    const size_t chunk = std::min(bytes.size() - at, kChunk);
    std::vector<BYTE> record = CFixedRecord(16, 0)
                                   .Word(2, static_cast<WORD>(chunk))
                                   .Word(4, at == 0 ? static_cast<WORD>((bytes.size() + kChunk - 1) / kChunk) : 0)
                                   .Word(12, width)
                                   .Word(14, height)
                                   .Bytes();
    record.insert(record.end(), bytes.begin() + at, bytes.begin() + at + chunk);
    writer.WriteRecord(kRunTag, record.data(), record.size());
    at += chunk;
  } while (at < bytes.size());
}

}  // namespace

std::vector<BYTE> StoredJpeg(vlxpu::IPUPicture* picture) {
  auto* object = dynamic_cast<XObject*>(picture);
  if (!object) return {};
  XPtr<XPropT<CPictureImage>> image(new XPropT<CPictureImage>());
  image->members = CPictureImage::M_PICTURE;
  XVariant value;
  value.SetObject(image.get());
  if (!object->GetValue(&value) || image->storage != STG_DATA || image->format != kJpegFormat ||
      image->data.Tag() != XVariant::kBytes)
    return {};
  return {image->data.GetBytes(), image->data.GetBytes() + image->data.GetLength()};
}

// A size in percent of the picture's own is taken as none: the engine cannot measure the
// picture without decoding it.
void WritePictureRecords(CWriter& writer, vlxpu::IPUPicture* picture, const CPictureStyle& style) {
  const std::vector<BYTE> bytes = StoredJpeg(picture);
  if (!bytes.empty()) writeRun(writer, bytes);
  const bool own = (style.placement & CPictureStyle::F_PERCENT) != 0;
  const int32_t width = own ? 0 : CRecordConversions::ToStreamUnits(style.targetSize.first);
  const int32_t height = own ? 0 : CRecordConversions::ToStreamUnits(style.targetSize.second);
  const int32_t w = width < 4 ? 40 : width, h = height < 4 ? 50 : height;
  const DWORD mode = style.placement & 6;
  CFixedRecord(40)
      .Long(2, w).Long(6, h).Long(10, w).Long(14, h)
      .Long(26, w).Long(30, h)
      .Word(34, 1)
      .Word(36, (style.placement >> 8) & 1)
      .Word(38, mode == 0 ? 0 : mode == 2 ? 2 : 1)
      .WriteAs(writer, kFrameTag);
}

}  // namespace ZTX

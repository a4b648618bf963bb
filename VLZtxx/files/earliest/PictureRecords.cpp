#include "files/earliest/PictureRecords.h"

#include <algorithm>
#include <utility>

#include "VLZtxx/properties/XPropT.h"
#include "VLZtxx/records/CPictureImage.h"
#include "files/ZTXWriter.h"
#include "files/earliest/CFixedRecord.h"
#include "files/earliest/CRecordConversions.h"
#include "objects/core/CDataUnknown.h"
#include "platform/ByteIO.h"
#include "vlx/IPUImageProvider.h"
#include "vlx/IPUPicture.h"
#include "vlx/XData.h"
#include "vlx/XDataFactory.h"

namespace ZTX {
namespace {

constexpr LONG kBitmapFormat = 1, kJpegFormat = 4, kEmfFormat = 6, kWmfFormat = 7;
constexpr size_t kChunk = 0xFF00;
constexpr WORD kRunTag = 0x85, kFrameTag = 0x80;
constexpr WORD kRasterChunk = 0, kMetafileChunk = 1;
constexpr size_t kFileHeader = 14, kInfoHeader = 40;

// The encoded picture of a run: its chunk kind and its size in pixels.
struct CRun {
  std::vector<BYTE> bytes;
  WORD kind = kRasterChunk;
  WORD width = 0, height = 0;
};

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

// A bitmap file of the plain header, as the run holds it: without its file header.
bool bitmapRun(const std::vector<BYTE>& file, CRun& run) {
  if (file.size() < kFileHeader + kInfoHeader || file[0] != 'B' || file[1] != 'M') return false;
  CByteReader header(file.data() + kFileHeader, kInfoHeader);
  uint32_t size = 0;
  int32_t width = 0, height = 0;
  if (!header.U32(size) || size != kInfoHeader || !header.I32(width) || !header.I32(height)) return false;
  const auto low16 = [](int32_t v) { return static_cast<WORD>(v < 0 ? 0 - static_cast<uint32_t>(v) : static_cast<uint32_t>(v)); };
  run = {std::vector<BYTE>(file.begin() + kFileHeader, file.end()), kRasterChunk, low16(width), low16(height)};
  return true;
}

// The bytes of a format as a run; false for a format the run does not hold.
bool runOf(std::vector<BYTE> bytes, LONG format, CRun& run) {
  if (bytes.empty()) return false;
  if (format == kBitmapFormat) return bitmapRun(bytes, run);
  if (format == kWmfFormat) {
    run = {std::move(bytes), kMetafileChunk};
    return true;
  }
  if (format != kJpegFormat) return false;
  const auto [width, height] = jpegSize(bytes);
  run = {std::move(bytes), kRasterChunk, width, height};
  return true;
}

// What the project keeps of the picture: the stored bytes and their format, else the linked
// source's own, read by the image provider.
std::pair<std::vector<BYTE>, LONG> sourceOf(vlxpu::IPUPicture* picture, vlxpu::IPUImageProvider* images) {
  auto* object = dynamic_cast<XObject*>(picture);
  if (!object) return {};
  XPtr<XPropT<CPictureImage>> image(new XPropT<CPictureImage>());
  image->members = CPictureImage::M_PICTURE;
  XVariant value;
  value.SetObject(image.get());
  if (object->GetValue(&value) && image->storage == STG_DATA && image->data.Tag() == XVariant::kBytes)
    return {{image->data.GetBytes(), image->data.GetBytes() + image->data.GetLength()}, image->format};
  std::vector<BYTE> bytes;
  LONG format = 0;
  IZtImage* shown = images ? picture->GetImage() : nullptr;
  if (!shown || !images->GetImageBytes(shown, bytes, format)) return {};
  return {std::move(bytes), format};
}

vlxpu::IPUImageProvider* imagesOf(vlxpu::IPUPicture* picture) {
  auto* data = dynamic_cast<vlx::CDataUnknown*>(picture);
  XDataFactory* factory = data ? data->GetFactory() : nullptr;
  return factory ? factory->GetImageProvider() : nullptr;
}

// The picture as the run holds it: its own bytes when their format is one the run holds, else
// written anew by the image provider: a metafile as a Windows metafile where it can be, any
// picture as a JPEG.
bool pictureRun(vlxpu::IPUPicture* picture, CRun& run) {
  vlxpu::IPUImageProvider* images = imagesOf(picture);
  auto [bytes, format] = sourceOf(picture, images);
  if (runOf(bytes, format, run)) return true;
  IZtImage* shown = images && picture ? picture->GetImage() : nullptr;
  if (!shown) return false;
  const auto encoded = [&](LONG wanted) {
    std::vector<BYTE> written;
    return images->EncodeImage(shown, wanted, written) && runOf(std::move(written), wanted, run);
  };
  return (format == kEmfFormat && encoded(kWmfFormat)) || encoded(kJpegFormat);
}

void writeRun(CWriter& writer, const CRun& run) {
  const std::vector<BYTE>& bytes = run.bytes;
  size_t at = 0;
  do {
    const size_t chunk = std::min(bytes.size() - at, kChunk);
    std::vector<BYTE> record = CFixedRecord(16, 0)
                                   .Word(2, static_cast<WORD>(chunk))
                                   .Word(4, at == 0 ? static_cast<WORD>((bytes.size() + kChunk - 1) / kChunk) : 0)
                                   .Word(6, run.kind)
                                   .Word(12, run.width)
                                   .Word(14, run.height)
                                   .Bytes();
    record.insert(record.end(), bytes.begin() + at, bytes.begin() + at + chunk);
    writer.WriteRecord(kRunTag, record.data(), record.size());
    at += chunk;
  } while (at < bytes.size());
}

}  // namespace

std::vector<BYTE> StoredJpeg(vlxpu::IPUPicture* picture) {
  auto [bytes, format] = sourceOf(picture, nullptr);
  return format == kJpegFormat ? bytes : std::vector<BYTE>();
}

// A size in percent of the picture's own is taken as none: the engine cannot measure the
// picture without decoding it.
void WritePictureRecords(CWriter& writer, vlxpu::IPUPicture* picture, const CPictureStyle& style) {
  CRun run;
  if (pictureRun(picture, run)) writeRun(writer, run);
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

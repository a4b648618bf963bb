#include "ImageCodec.h"

#include <gif_lib.h>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include "platform/gdi/Image.h"

using namespace Gdiplus;

namespace {
constexpr uint16_t kStamp2 = 0x1A04, kStamp3 = 0x11D3;
constexpr uint8_t kStamp4[8] = {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E};

const char* writerFormat(uint32_t encoder) {
  switch (encoder) {
    case CImageCodec::Bmp: return "bmp";
    case CImageCodec::Jpeg: return "jpeg";
    case CImageCodec::Tiff: return "tiff";
    case CImageCodec::Png: return "png";
    default: return nullptr;
  }
}

int writeToVector(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}
}  // namespace

CLSID CImageCodec::Clsid(Encoder encoder) {
  CLSID id;
  id.Data1 = 0x557CF400u + encoder - 1;
  id.Data2 = kStamp2;
  id.Data3 = kStamp3;
  std::copy(std::begin(kStamp4), std::end(kStamp4), id.Data4);
  return id;
}

bool CImageCodec::Available(Encoder encoder) {
  if (encoder == Gif) return true;
  const char* format = writerFormat(encoder);
  return format && QImageWriter::supportedImageFormats().contains(format);
}

Status CImageCodec::Decode(const std::vector<uint8_t>& bytes, QImage& out) {
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  if (!reader.canRead()) return UnknownImageFormat;
  if (size.isValid() && (size.width() > Image::kMaxSide || size.height() > Image::kMaxSide ||
                         int64_t(size.width()) * size.height() > Image::kMaxPixels))
    return OutOfMemory;
  reader.setAllocationLimit(int(Image::kMaxPixels * 4 / (1024 * 1024)));
  out = reader.read();
  if (out.isNull()) return reader.error() == QImageReader::InvalidDataError ? UnknownImageFormat : OutOfMemory;
  return Ok;
}

Status CImageCodec::Encode(const QImage& image, const CLSID& clsid, std::vector<uint8_t>& out) {
  out.clear();
  if (image.isNull()) return InvalidParameter;
  const uint32_t encoder = clsid.Data1 - 0x557CF400u + 1;
  if (!(clsid == Clsid(Encoder(encoder))) || !Available(Encoder(encoder))) return FileNotFound;
  if (encoder == Gif) return encodeGif(image, out) ? Ok : Win32Error;
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, writerFormat(encoder));
  const bool opaque = encoder == Jpeg || encoder == Bmp;
  if (!writer.write(opaque ? image.convertToFormat(QImage::Format_RGB32) : image)) return Win32Error;
  out.assign(data.begin(), data.end());
  return Ok;
}

// 256 colours from Qt's quantiser; fully transparent pixels get the last palette slot.
bool CImageCodec::encodeGif(const QImage& image, std::vector<uint8_t>& out) {
  QImage indexed = image.convertToFormat(QImage::Format_ARGB32).convertToFormat(QImage::Format_Indexed8, Qt::ThresholdAlphaDither);
  QList<QRgb> table = indexed.colorTable();
  if (table.isEmpty()) return false;
  int transparent = -1;
  for (int i = 0; i < table.size(); ++i)
    if (qAlpha(table[i]) == 0) transparent = i;
  int bits = 1;
  while ((1 << bits) < table.size()) ++bits;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, writeToVector, &error);
  if (!gif) return false;
  ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
  for (int i = 0; i < (1 << bits); ++i) {
    const QRgb c = i < table.size() ? table[i] : 0;
    map->Colors[i] = GifColorType{GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
  }
  bool ok = EGifPutScreenDesc(gif, indexed.width(), indexed.height(), bits, 0, map) == GIF_OK;
  if (ok && transparent >= 0) {
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, transparent};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK;
  }
  ok = ok && EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < indexed.height(); ++y)
    ok = EGifPutLine(gif, const_cast<GifPixelType*>(indexed.constScanLine(y)), indexed.width()) == GIF_OK;
  GifFreeMapObject(map);
  ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
  return ok;
}

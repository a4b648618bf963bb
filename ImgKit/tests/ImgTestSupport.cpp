#include "ImgTestSupport.h"

std::vector<BYTE> StreamContent(IStream* stream) {
  ULONGLONG size = 0;
  stream->Seek(0, STREAM_SEEK_END, &size);
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  std::vector<BYTE> bytes(size);
  ULONG read = 0;
  if (size) stream->Read(bytes.data(), ULONG(size), &read);
  bytes.resize(read);
  return bytes;
}

QImage ImageOf(const std::vector<BYTE>& bytes) {
  return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()));
}

bool SamePixels(const QImage& a, const QImage& b) {
  if (a.isNull() || a.size() != b.size()) return false;
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col)
      if ((x.pixel(col, row) & 0xFFFFFF) != (y.pixel(col, row) & 0xFFFFFF)) return false;
  return true;
}

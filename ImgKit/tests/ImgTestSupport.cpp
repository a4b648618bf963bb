#include "ImgTestSupport.h"

#include <QBuffer>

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

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

TempPicture::TempPicture(int width, int height, QRgb colour, const char* suffix) {
  std::string pattern = std::string("/tmp/zt-imgkit-test-XXXXXX") + suffix;
  const int fd = mkstemps(pattern.data(), int(std::string(suffix).size()));
  if (fd < 0) return;
  close(fd);
  if (width == 0) {
    FILE* file = std::fopen(pattern.c_str(), "wb");
    if (file && std::fputs("not a picture", file) >= 0) m_path = pattern;
    if (file) std::fclose(file);
    return;
  }
  QImage picture(width, height, QImage::Format_RGB32);
  picture.setDotsPerMeterX(3780);
  picture.setDotsPerMeterY(3780);
  picture.fill(colour);
  if (picture.save(QString::fromStdString(pattern))) m_path = pattern;
}

TempPicture::~TempPicture() {
  if (!m_path.empty()) std::remove(m_path.c_str());
}

int CountPixels(const QImage& canvas, const QRect& area, QRgb colour) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if ((canvas.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++count;
  return count;
}

std::vector<BYTE> PngBytes(int width, int height, QRgb colour) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.setDotsPerMeterX(3780);
  picture.setDotsPerMeterY(3780);
  picture.fill(colour);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return std::vector<BYTE>(buffer.data().begin(), buffer.data().end());
}
